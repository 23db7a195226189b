// The krv-host program: its command line and its run.
//
//   krv-host [--script FILE|-] [--user U] [--company C] [--database D] [--machine ROOT]
//            [--extra TEXT] [--screenshot FILE.png] PLUGIN
//
// Without a script the host opens the window, prints GetInfo and closes it again (a check of the
// set-up); with one it runs the script (docs/host.md). Either way it prints every notification,
// every dialog, and at the end ResultCode and ResultValue.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "suite/host/PluginHost.h"

namespace host {

struct THostOptions {
    std::string Plugin;       // the plug-in library: a host path or a Windows path of the machine
    std::string Script;       // a script file, "-" for standard input, empty: none
    std::string MachineRoot;  // empty: KRV_MACHINE_ROOT
    std::string Extra;        // host parameter 4
    std::string Screenshot;   // a PNG file of the form in front after the script; empty: none
    THostLogin Login;
    bool Help = false;
};

// Reads the command line (without the program name); raises std::invalid_argument naming the fault.
THostOptions ParseHostOptions(const std::vector<std::string>& args);
// The usage text.
std::string HostUsage();

// Runs the host: 0 when everything went as the script says, 1 when the plug-in could not be opened
// or the script failed (the fault is written to err, naming the script line).
int RunHost(const THostOptions& options, std::istream& standardInput, std::ostream& out, std::ostream& err);

}  // namespace host
