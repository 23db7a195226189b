// The leak checker of GCC 12 crashes reading the dynamic thread-local blocks of the process once a
// library with thread-local storage (the code-page library with OpenCC) has been loaded and freed
// again, which these tests do on purpose. In this test program it does not take thread-local storage
// as roots; every heap block is still checked.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}

// Without thread-local roots, the thread state OpenSSL keeps for the process (loaded with the HTTP
// library of the platform's XML HTTP request object) looks unreferenced; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libcrypto.so\n";
}
