// Program server packages run by the job worker.
#include "suite/appserver/PackageRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "condition/SvrController.h"
#include "platform/CodePage.h"
#include "platform/Library.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/CorvaneINI.h"
#include "suite/common/DbText.h"
#include "ui/Classes.h"
#include "ui/WireCodec.h"

// The environment the child is given starts from this process's environment, minus the two
// variables that are then set again with this process's values.
extern char** environ;

namespace suite {

using namespace plat::literals;

namespace {

// Joins two reasons with "; " and skips an empty side: Joined("", "b") gives "b", and Joined("a",
// "b") gives "a; b".
std::string Joined(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "; " + b;
}

// The process ID of the server program that started a package run (krv-jobrun checks it is still
// there once it has asked to end with it).
constexpr const char* kParentVariable = "KRV_JOBRUN_PARENT";

// A package counts as present under its Windows name or under the same name with the extension
// changed to .so. So "P1S.DLL" is also found as "P1S.so".
bool PackageFileExists(const std::string& windowsName) {
    return plat::FileExists(windowsName) || plat::FileExists(plat::ChangeFileExt(windowsName, ".so"));
}

// A file descriptor closed with its owner.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Close sets the descriptor to -1, so a later Close or the destructor does nothing. Callers
    // close early to give the other end of a pipe its end of file.
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

// Loops until every byte is written, because one write may take fewer. An interrupted write is
// retried, and a failed or zero-byte write raises with errno; on a pipe whose reader is gone that
// is EPIPE.
void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw plat::EInOutError(
                std::string("Cannot hand the arguments to the package run: ") + std::strerror(errno), errno);
        done += static_cast<size_t>(n);
    }
}

// Reads to end of file and returns what arrived; a read error ends the loop the same way.
std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

std::string FindProgramPackage(const std::string& programID, std::vector<std::string>* searched) {
    ui::TStringList folders;
    {
        TCorvaneIniS serverProfile;
        serverProfile.GetDLLPath(&folders);
    }
    // Folders are tried in the server profile's order, and the first one that holds the file wins.
    // The file name is appended to the folder text with no separator added, and each candidate is
    // recorded before it is tested.
    for (int i = 0; i < folders.Count(); ++i) {
        const std::string candidate = folders.Strings(i) + programID + "S.DLL";
        if (searched) searched->push_back(candidate);
        if (PackageFileExists(candidate)) return candidate;
    }
    return {};
}

std::string RunPackageInProcess(const std::string& package, const plat::Variant& arguments,
                                unsigned codePage) {
    const plat::HMODULE library = plat::LoadLibrary(package);
    if (library < 33) return "程序包无法载入: "_pt + package;
    // Collects every reason met; it stays empty only when loading, the export, the run and the
    // result text all report nothing.
    std::string failure;
    auto getController = plat::GetProcAddressAs<TGetSvrControllerProc>(library, "GetSvrController");
    if (!getController) {
        failure = "程序包没有 GetSvrController: "_pt + package;
    } else {
        TSvrController* controller = nullptr;
        try {
            controller = getController();
            if (!controller) failure = "程序包没有交出控制器: "_pt + package;
        } catch (const std::exception& e) {
            failure = plat::ExceptionMessage(e);
        }
        if (controller) {
            try {
                controller->Run(arguments);
            } catch (const std::exception& e) {
                failure = plat::ExceptionMessage(e);
                if (plat::Trim(failure).empty()) failure = "程序包运行失败: "_pt + package;
            } catch (...) {
                failure = "程序包运行失败: "_pt + package;
            }
            // The result text is read even after Run raised. It is added unless it is blank or the
            // same as the reason already held, so a package that raises with its own result text
            // reports it once.
            try {
                std::u16string result;
                controller->GetResultText(result);
                const std::string text = plat::WideToMultiByte(codePage, result);
                if (!plat::Trim(text).empty() && text != failure) failure = Joined(failure, text);
            } catch (const std::exception& e) {
                failure = Joined(failure, plat::ExceptionMessage(e));
            }
            // The controller is deleted before FreeLibrary, so its destructor runs while the
            // package is still loaded.
            delete controller;
        }
    }
    plat::FreeLibrary(library);
    return failure;
}

std::string RunPackageInChild(const ChildRunOptions& options, const std::string& package,
                              const plat::Variant& arguments, unsigned codePage) {
    int toChild[2], fromChild[2];
    // Both pipes are close-on-exec. The dup2 onto descriptors 0 and 1 makes copies without that
    // flag, so the child keeps only its standard input and output from them.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return "无法启动程序包进程: "_pt + std::strerror(errno);
    Fd childIn(toChild[0]), argsOut(toChild[1]);
    if (::pipe2(fromChild, O_CLOEXEC) != 0) return "无法启动程序包进程: "_pt + std::strerror(errno);
    Fd answerIn(fromChild[0]), childOut(fromChild[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childIn.Get(), 0);
    posix_spawn_file_actions_adddup2(&actions, childOut.Get(), 1);
    // The child works on this process's machine (a test's machine is installed in process only).
    const std::string rootVariable =
        std::string(plat::kMachineRootVariable) + "=" + plat::Machine::Current().Root().string();
    std::vector<char*> env;
    const std::string prefix = std::string(plat::kMachineRootVariable) + "=";
    const std::string parentPrefix = std::string(kParentVariable) + "=";
    // Inherited machine-root and parent variables are skipped so each appears once. The strings
    // pushed below must live until posix_spawn has copied them, which these locals ensure.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0 &&
            std::strncmp(*e, parentPrefix.c_str(), parentPrefix.size()) != 0)
            env.push_back(*e);
    env.push_back(const_cast<char*>(rootVariable.c_str()));
    const std::string parentVariable = std::string(kParentVariable) + "=" + std::to_string(::getpid());
    env.push_back(const_cast<char*>(parentVariable.c_str()));
    env.push_back(nullptr);
    const std::string program = options.Program.string();
    const std::string codePageText = std::to_string(codePage);
    // The child's command line is the program, the package path and the code page as decimal text.
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(package.c_str()),
                               const_cast<char*>(codePageText.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copies of the child's ends are closed at once. Otherwise this process would
    // still hold a write end of the answer pipe, and reading answerIn would never see end of file.
    childIn.Close();
    childOut.Close();
    if (spawned != 0) return "无法启动程序包进程 "_pt + program + ": " + std::strerror(spawned);

    std::string answer;
    bool timedOut = false;
    {
        // A child that ends before taking its arguments must not end this process by SIGPIPE: the
        // signal is held back for this thread while writing and dropped when it came.
        sigset_t pipeSignal, previous;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
        try {
            WriteAll(argsOut.Get(), ui::wire::EncodeVariant(arguments));
        } catch (const std::exception&) {
            // How the child ended says why.
            const timespec none{0, 0};
            while (sigtimedwait(&pipeSignal, nullptr, &none) == SIGPIPE) {
            }
        }
        // Closing the argument pipe gives the child the end of file that its ReadAll waits for
        // before decoding.
        argsOut.Close();
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    // With TimeoutMs 0, poll waits without limit. Otherwise each poll waits only for what is left
    // of the deadline, and the child is killed once nothing is left. Example: with TimeoutMs 5000
    // and 4200 ms gone, the poll waits 800 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.TimeoutMs);
    for (;;) {
        int wait = -1;
        if (options.TimeoutMs > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                timedOut = true;
                ::kill(pid, SIGKILL);
                break;
            }
            wait = static_cast<int>(left.count());
        }
        pollfd p{answerIn.Get(), POLLIN, 0};
        const int ready = ::poll(&p, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        // A poll that timed out goes round the loop again, so the deadline check above kills the
        // child.
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(answerIn.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // End of file ends the answer; it comes when the child has closed its output, normally by
        // ending. A read error also ends the answer.
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    // The child is reaped in every case, also after SIGKILL, so that status holds how it ended.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) return "程序包运行超时 ("_pt + std::to_string(options.TimeoutMs) + " ms), 已终止"_pt;
    if (WIFSIGNALED(status))
        return "程序包异常结束 (信号 "_pt + std::to_string(WTERMSIG(status)) + " " +
               strsignal(WTERMSIG(status)) + ")";
    // Exit 0 with no answer is success, and exit 1 with an answer makes the answer the reason. Any
    // other pair reports the exit code, or -1 when the child did not exit normally, with any
    // answer appended. Examples of other codes are 2 (the answer could not be written) and 3
    // (parent mismatch).
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 0 && answer.empty()) return {};
    if (code == 1 && !answer.empty()) return answer;
    return "程序包进程异常结束 (结束码 "_pt + std::to_string(code) + ")" +
           (answer.empty() ? "" : ": " + answer);
}

int JobRunChildMain(const std::string& package, int in, int out, unsigned codePage) {
    // The run ends with the server program: a server that is killed takes its package runs along,
    // and its next start finds their runs unfinished.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the server ended before prctl took effect, the child already has another parent and would
    // never get the signal. Comparing getppid with the ID the server set catches this, and the
    // child leaves with 3 without running. When the variable is absent, no check is made.
    const char* parent = std::getenv(kParentVariable);
    if (parent && std::to_string(::getppid()) != parent) return 3;
    std::string failure;
    try {
        // Decoding needs all of standard input, so it waits until the parent closes the argument
        // pipe.
        const plat::Variant arguments = ui::wire::DecodeVariant(ReadAll(in));
        failure = RunPackageInProcess(package, arguments, codePage);
    } catch (const std::exception& e) {
        failure = plat::ExceptionMessage(e);
        if (failure.empty()) failure = "程序包运行失败"_pt;
    }
    try {
        // The reason is written even when it is empty. The exit is 2 when it cannot be written,
        // otherwise 0 for success and 1 for an answered reason, the pairs RunPackageInChild reads.
        WriteAll(out, failure);
    } catch (const std::exception&) {
        return 2;
    }
    return failure.empty() ? 0 : 1;
}

}  // namespace suite
