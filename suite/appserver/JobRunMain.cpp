// krv-jobrun: runs one program server package for the job worker in a process of its own.
//
//   krv-jobrun <package> [code page]
//
// The argument array comes on standard input (encoded as on the wire, docs/wire.md); the failure
// reason (database text of the code page, that of the job's company database, 936 when not given;
// empty on success) goes to standard output. Exit status 0 success, 1 a
// failure answered, anything else (or a signal) an abnormal end the worker reports as such.
#include <cstdio>

#include "platform/CodePage.h"
#include "platform/SysUtils.h"
#include "suite/appserver/PackageRunner.h"

int main(int argc, char** argv) {
    int codePage = static_cast<int>(suite::kDatabaseCodePage);
    if ((argc != 2 && argc != 3) ||
        (argc == 3 && (!plat::TryStrToInt(argv[2], codePage) || codePage <= 0 ||
                       !plat::IsValidCodePage(static_cast<unsigned>(codePage))))) {
        std::fprintf(stderr, "usage: krv-jobrun <package> [code page]\n");
        return 2;
    }
    return suite::JobRunChildMain(argv[1], 0, 1, static_cast<unsigned>(codePage));
}
