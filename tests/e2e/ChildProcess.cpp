/*
 * Starts a program with fork and execve, watches it, and ends it. The constructor builds the
 * argument and environment arrays before it forks. After that Collect() alone calls waitpid:
 * Running() polls through it, Status() and Stop() rely on Running(), and the destructor calls
 * Stop(). Once FEnded is set, the pid is neither waited for nor signalled again.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

// An entry without '=' is returned whole, since find() then gives npos.
std::string VariableName(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& candidate : names) {
        if (candidate == name) {
            return true;
        }
    }
    return false;
}

// Inherited entries that are removed or overridden are left out before the overrides are appended.
// A name in both lists therefore ends up with its override.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides,
                                          const std::vector<std::string>& removed) {
    std::vector<std::string> replaced = removed;
    for (const std::string& entry : overrides) {
        replaced.push_back(VariableName(entry));
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!Contains(replaced, VariableName(*entry))) {
            environment.emplace_back(*entry);
        }
    }
    environment.insert(environment.end(), overrides.begin(), overrides.end());
    return environment;
}

// The pointers lead into the given strings, which must outlive the result and stay unchanged.
std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& overrides,
                           const std::vector<std::string>& removed) {
    // Everything the child needs is prepared before fork: after it only exec-safe calls run.
    std::vector<std::string> environment = ChildEnvironment(overrides, removed);
    std::vector<char*> envp = NullTerminated(environment);
    std::vector<std::string> arguments{program};
    std::vector<char*> argv = NullTerminated(arguments);
    const pid_t parent = getpid();

    FPid = fork();
    if (FPid < 0) {
        throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
    }
    if (FPid == 0) {
        // Dies with the test process, even when that one is killed on a timeout.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl() took effect, no death signal would come; a changed
        // parent pid reveals that.
        if (getppid() != parent) {
            _exit(126);
        }
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve() fails. _exit() keeps the child from running the exit handlers
        // and flushing the buffers copied from the parent.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    Stop();
}

void ChildProcess::Collect(int options) {
    if (FEnded || FPid <= 0) {
        return;
    }
    int status = 0;
    const pid_t result = waitpid(FPid, &status, options);
    // With WNOHANG a result of 0 means still running and changes nothing. ECHILD means there is no
    // child left to wait for.
    if (result == FPid || (result < 0 && errno == ECHILD)) {
        FEnded = true;
        FWaitStatus = status;
    }
}

bool ChildProcess::Running() {
    Collect(WNOHANG);
    return FPid > 0 && !FEnded;
}

std::string ChildProcess::Status() {
    if (Running()) {
        return "running";
    }
    if (WIFEXITED(FWaitStatus)) {
        return "exited with " + std::to_string(WEXITSTATUS(FWaitStatus));
    }
    if (WIFSIGNALED(FWaitStatus)) {
        return "killed by signal " + std::to_string(WTERMSIG(FWaitStatus));
    }
    return "ended";
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (!Running()) {
        return;
    }
    kill(FPid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (Running()) {
        kill(FPid, SIGKILL);
        // SIGKILL cannot be caught or ignored, so a blocking wait is acceptable here.
        Collect(0);
    }
}

}  // namespace e2e
