// krv-host: the suite's reference client host. It opens a report plug-in's condition window and,
// with a script, drives it headless (see docs/host.md).
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "suite/host/HostProgram.h"

int main(int argc, char** argv) {
    host::THostOptions options;
    try {
        options = host::ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "krv-host: " << e.what() << "\n" << host::HostUsage();
        return 2;
    }
    if (options.Help) {
        std::cout << host::HostUsage();
        return 0;
    }
    return host::RunHost(options, std::cin, std::cout, std::cerr);
}
