// Running a program server package for the job worker. The package of program P is the file
// P + "S.DLL" in the first package folder of the server profile (CorvaneS.ini, GetDLLPath) that holds
// it, as the condition window's in-process run finds it; the server is the package folder itself,
// so no copy is brought up to date first. Its export GetSvrController hands out the controller whose
// run operation takes the argument array and whose result text is empty on success.
//
// A run can happen in the worker's own process or in a child process (the program krv-jobrun,
// beside the server program). In a child, a package that crashes, aborts or hangs ends only the
// child: the worker sees how it ended and fails the run with that reason, and the server with its
// connections and other jobs goes on. The server program runs packages in a child; tests may run
// them in process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Variant.h"
#include "suite/common/DbText.h"

namespace suite {

// The package file (Windows path) of a program; empty when no package folder holds it. `searched`,
// when given, receives the candidates looked at.
std::string FindProgramPackage(const std::string& programID, std::vector<std::string>* searched = nullptr);

// Loads the package, runs it with the arguments and unloads it. The failure reason as database text:
// empty when the run raised nothing and the result text is empty; otherwise what went wrong (the
// package missing its export, the run's exception, the result text). The package hands its result
// text back as wide text; it becomes text of the code page given, that of the company database the
// job runs for (a Big5 company's reason keeps its Traditional characters).
std::string RunPackageInProcess(const std::string& package, const plat::Variant& arguments,
                                unsigned codePage = kDatabaseCodePage);

struct ChildRunOptions {
    std::filesystem::path Program;  // krv-jobrun
    int TimeoutMs = 0;              // 0: no limit; beyond it the child is killed and the run fails
};

// Runs the package in a child process (krv-jobrun <package> <code page>), which gets the arguments
// on its standard input and answers the failure reason (text of the code page) on its standard
// output. The child runs on the same machine root. A child that ends by a signal or without an
// answer fails the run with a reason saying so.
std::string RunPackageInChild(const ChildRunOptions& options, const std::string& package,
                              const plat::Variant& arguments, unsigned codePage = kDatabaseCodePage);

// The child's side: reads the arguments from `in`, runs the package in process, writes the failure
// reason (text of the code page) to `out`; the exit status (0 success, 1 failure answered).
int JobRunChildMain(const std::string& package, int in, int out, unsigned codePage = kDatabaseCodePage);

}  // namespace suite
