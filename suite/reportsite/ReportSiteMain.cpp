// krv-reportsite: the web report site as a program, on the loopback address only.
//
//   krv-reportsite [--data FOLDER] [--port N]
//
// The data folder defaults to the machine's (HKLM\Software\KRV\Suite "DataPath"), the port to 8080,
// which the catalogue row CMSMA of the demo data names; port 0 lets the system choose. Once listening,
// the program writes "LISTENING <port>" on a line of its own to standard output; SIGTERM or SIGINT
// stop it.

#include <cstdio>
#include <exception>
#include <string>

#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/common/StopSignals.h"
#include "suite/reportsite/ReportSite.h"

int main(int argc, char** argv) {
    int port = suite::kDefaultReportSitePort;
    std::filesystem::path data;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            port = plat::StrToIntDef(argv[++i], -1);
        } else if (arg == "--data" && hasValue) {
            data = argv[++i];
        } else {
            std::fprintf(stderr, "usage: krv-reportsite [--data FOLDER] [--port N]\n");
            return 2;
        }
    }
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "krv-reportsite: the port must be 0 to 65535\n");
        return 2;
    }

    const sigset_t stopSignals = suite::BlockStopSignals();
    try {
        suite::ReportSite site(data.empty() ? suite::DataFolder() : data, port);
        std::printf("LISTENING %d\n", site.Port());
        std::fflush(stdout);
        suite::WaitForStopSignal(stopSignals);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "krv-reportsite: %s\n", e.what());
        return 1;
    }
}
