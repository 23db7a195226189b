// krv-portald: the portal web service as a program of its own, for a demo machine whose "Portal WS"
// setting names it (company 02 of the demo data: http://127.0.0.1:8081/portal).
//
//   krv-portald [--address A] [--port N] [--data FOLDER]
//
// The port defaults to 8081, the address to 127.0.0.1, the data folder to the machine's. Once
// listening, the program writes "LISTENING <port>" on a line of its own to standard output;
// SIGTERM or SIGINT stop it.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/common/StopSignals.h"
#include "suite/portal/PortalService.h"

int main(int argc, char** argv) {
    std::string address = "127.0.0.1";
    int port = 8081;
    std::filesystem::path data;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--address" && hasValue) {
            address = argv[++i];
        } else if (arg == "--port" && hasValue) {
            port = plat::StrToIntDef(argv[++i], -1);
        } else if (arg == "--data" && hasValue) {
            data = argv[++i];
        } else {
            std::fprintf(stderr, "usage: krv-portald [--address A] [--port N] [--data FOLDER]\n");
            return 2;
        }
    }
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "krv-portald: the port must be 0 to 65535\n");
        return 2;
    }

    const sigset_t stopSignals = suite::BlockStopSignals();
    try {
        suite::PortalService service(data.empty() ? suite::DataFolder() : data, port, address);
        std::printf("LISTENING %d\n", service.Port());
        std::fflush(stdout);
        suite::WaitForStopSignal(stopSignals);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "krv-portald: %s\n", e.what());
        return 1;
    }
}
