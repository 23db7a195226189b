// krv-jobrun: runs one program server package for the job worker in a process of its own.
//
//   krv-jobrun <package>
//
// The argument array comes on standard input (encoded as on the wire, docs/wire.md); the failure
// reason (database text, empty on success) goes to standard output. Exit status 0 success, 1 a
// failure answered, anything else (or a signal) an abnormal end the worker reports as such.
#include <cstdio>

#include "suite/appserver/PackageRunner.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: krv-jobrun <package>\n");
        return 2;
    }
    return suite::JobRunChildMain(argv[1], 0, 1);
}
