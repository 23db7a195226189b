/*
 * Turns the command line into options and runs a script against a report plug-in. RunHost reads
 * and checks every step before anything is loaded, so a bad script ends with code 1 and leaves the
 * plug-in untouched. After that it optionally installs the machine root, then loads the plug-in,
 * logs in, creates the controller and runs the steps, all in that order. Finish is attempted
 * whether or not those steps failed, and any failure in either phase makes the result 1.
 */
#include "suite/host/HostProgram.h"

#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "suite/host/HostScript.h"
#include "suite/host/ScriptRunner.h"

namespace host {

std::string HostUsage() {
    return "usage: krv-host [options] PLUGIN\n"
           "  PLUGIN             the plug-in library: a host path, or a Windows path of the machine\n"
           "  --script FILE      run the script (\"-\": standard input); see docs/host.md\n"
           "  --user U           user ID (default DS)\n"
           "  --company C        company ID (default 01)\n"
           "  --database D       database name (default KRVDEMO01)\n"
           "  --machine ROOT     the machine root (default: KRV_MACHINE_ROOT)\n"
           "  --extra TEXT       element 4 of the host parameter array (default: empty text)\n"
           "  --screenshot FILE  after the script, write the window (or the form in front) as a PNG\n"
           "  --help             this text\n";
}

THostOptions ParseHostOptions(const std::vector<std::string>& args) {
    THostOptions options;
    // Each of these options takes a value, written either as "--user DS" or as "--user=DS". A
    // later occurrence overwrites an earlier one.
    const std::pair<const char*, std::string*> valued[] = {
        {"--script", &options.Script},         {"--user", &options.Login.User},
        {"--company", &options.Login.Company}, {"--database", &options.Login.Database},
        {"--machine", &options.MachineRoot},   {"--extra", &options.Extra},
        {"--screenshot", &options.Screenshot},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help does not stop parsing, so an unknown option after --help still throws.
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
            continue;
        }
        bool matched = false;
        for (const auto& [name, target] : valued) {
            const std::string prefix = std::string(name) + "=";
            if (arg == name) {
                // A valued option given as the last argument has nothing to take.
                if (i + 1 == args.size()) throw std::invalid_argument(std::string(name) + " needs a value");
                *target = args[++i];
            } else if (arg.starts_with(prefix)) {
                *target = arg.substr(prefix.size());
            } else {
                // This name does not fit, so the next table entry is tried.
                continue;
            }
            matched = true;
            break;
        }
        if (matched) continue;
        // Only arguments starting with "--" are rejected here. Anything else, "-" or "-x"
        // included, is taken as the plug-in, and a second such argument throws.
        if (arg.starts_with("--")) throw std::invalid_argument("unknown option " + arg);
        if (!options.Plugin.empty()) throw std::invalid_argument("one plug-in library only, not also " + arg);
        options.Plugin = arg;
    }
    // With help, the plug-in may be missing, because RunHost is not reached.
    if (!options.Help && options.Plugin.empty())
        throw std::invalid_argument("the plug-in library is missing");
    return options;
}

namespace {

// Without a script the window is opened, described and closed.
constexpr const char* kCheckScript = "open\ninfo\nclose\n";

// No script means the built-in check, "-" means standard input, and any other value is a file
// opened in binary mode.
std::vector<TScriptStep> ReadSteps(const THostOptions& options, std::istream& standardInput) {
    if (options.Script.empty()) {
        std::istringstream in(kCheckScript);
        return ParseScript(in);
    }
    if (options.Script == "-") return ParseScript(standardInput);
    std::ifstream in(options.Script, std::ios::binary);
    if (!in) throw std::runtime_error("the script " + options.Script + " cannot be read");
    return ParseScript(in);
}

// The script's steps; with --screenshot one more step pictures the form in front: after the
// script's last step, or, without a script, before the check closes the window again.
std::vector<TScriptStep> ReadScript(const THostOptions& options, std::istream& standardInput) {
    std::vector<TScriptStep> steps = ReadSteps(options, standardInput);
    if (options.Screenshot.empty()) return steps;
    TScriptStep picture;
    picture.Verb = "screenshot";
    picture.Words = {options.Screenshot};
    picture.Line = steps.empty() ? 1 : steps.back().Line + 1;
    // Without a script, the picture goes before the check's last step and shares its line number,
    // so the steps become open, info, screenshot, close.
    if (options.Script.empty()) {
        picture.Line = steps.back().Line;
        steps.insert(steps.end() - 1, picture);
    } else {
        steps.push_back(std::move(picture));
    }
    return steps;
}

}  // namespace

int RunHost(const THostOptions& options, std::istream& standardInput, std::ostream& out, std::ostream& err) {
    std::vector<TScriptStep> steps;
    try {
        steps = ReadScript(options, standardInput);
        // Steps are checked here so that script mistakes surface before the plug-in is loaded.
        TScriptRunner::Check(steps);
    } catch (const std::exception& e) {
        err << "krv-host: " << (options.Script.empty() ? "" : options.Script + ": ") << e.what() << "\n";
        return 1;
    }
    // A machine is installed only when a root is given.
    if (!options.MachineRoot.empty())
        plat::Machine::Install(std::make_shared<plat::Machine>(options.MachineRoot));

    int exitCode = 0;
    TPluginHost host(out);
    try {
        host.LoadPlugin(options.Plugin);
        host.Login(options.Login);
        host.CreateController();
        // The extra text is passed on as program text inside a Variant.
        TScriptRunner runner(host, out, plat::Variant(plat::ProgramText(options.Extra)));
        runner.Run(steps);
    } catch (const EScriptError& e) {
        err << "krv-host: " << (options.Script.empty() ? "" : options.Script + ": ") << e.what() << "\n";
        exitCode = 1;
    } catch (const std::exception& e) {
        err << "krv-host: " << ScreenText(e.what()) << "\n";
        exitCode = 1;
    }
    // Finish runs even after a failed load or login. Its failure is reported after any earlier
    // message and also makes the result 1.
    try {
        host.Finish();
    } catch (const std::exception& e) {
        err << "krv-host: closing the plug-in: " << ScreenText(e.what()) << "\n";
        exitCode = 1;
    }
    out.flush();
    return exitCode;
}

}  // namespace host
