// A library with plain C exports, loaded by name in the library tests.
extern "C" {

__attribute__((visibility("default"))) int TestAdd(int a, int b) {
    return a + b;
}

// A data export, to find the module of an address that is no code.
__attribute__((visibility("default"))) int TestLibAValue = 7;
}
