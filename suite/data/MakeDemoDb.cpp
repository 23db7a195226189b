// krv-make-demo-db: creates the demo databases afresh.
//
//   krv-make-demo-db [--data <folder>]
//
// Without --data the data folder of the current machine is used (KRV_MACHINE_ROOT; registry
// HKLM\Software\KRV\Suite "DataPath", default C:\KRV\Data\).
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/Exceptions.h"
#include "suite/common/DataPath.h"
#include "suite/data/DemoData.h"

int main(int argc, char** argv) {
    std::filesystem::path folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--data <folder>]\n", argv[0]);
            return 2;
        }
    }
    try {
        if (folder.empty()) folder = suite::DataFolder();
        for (const auto& file : suite::CreateDemoDatabases(folder))
            std::printf("created %s\n", file.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "krv-make-demo-db: %s\n", plat::ExceptionMessage(e).c_str());
        return 1;
    }
}
