/*
 * Runs another program through QProcess and gathers what it prints and how it ends. A ChildProcess
 * starts in its constructor and can be polled with Status and Output, stopped, or waited for with
 * WaitForEnd, which packs the result into a ProgramRun. Text read so far is kept in FOutput and
 * FErrors, so polling and the final read add to the same record.
 */
#include "ChildProcess.h"

#include <csignal>
#include <sstream>

#include <sys/prctl.h>

namespace testsupport {

namespace {

constexpr int kStartTimeoutMs = 10000;

}  // namespace

ChildEnvironment& ChildEnvironment::Set(const QString& name, const QString& value) {
    FSet.emplace_back(name, value);
    return *this;
}

ChildEnvironment& ChildEnvironment::Unset(const QString& name) {
    FUnset.push_back(name);
    return *this;
}

// Removals come first, so a name both unset and set ends up set, whatever the order of the calls;
// of two values for one name the later wins.
QProcessEnvironment ChildEnvironment::Resolved() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : FUnset) {
        environment.remove(name);
    }
    for (const auto& [name, value] : FSet) {
        environment.insert(name, value);
    }
    return environment;
}

// Matches only at the start of a line of standard output: for the key "size" the line "size: 12"
// yields "12".
std::vector<std::string> ProgramRun::Values(std::string_view key) const {
    std::vector<std::string> values;
    std::istringstream lines(output);
    const std::string prefix = std::string(key) + ": ";
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(prefix)) {
            values.push_back(line.substr(prefix.size()));
        }
    }
    return values;
}

std::string ProgramRun::Value(std::string_view key) const {
    const std::vector<std::string> values = Values(key);
    return values.empty() ? std::string() : values.front();
}

std::string ProgramRun::Describe() const {
    // A child killed at the time limit also counts as crashed, so finished is looked at first.
    const std::string state = !finished ? "not ended by itself in the time allowed"
                              : crashed ? "crashed"
                                        : "exited with " + std::to_string(exitCode);
    return "child " + state + "\n--- its output:\n" + output + "--- its errors:\n" + errors;
}

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments,
                           const ChildEnvironment& environment) {
    FProcess.setProcessEnvironment(environment.Resolved());
    // Runs in the child before the program is loaded: on Linux the kernel then kills the child
    // when the thread that started it ends, even where the destructor never runs.
    FProcess.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    FProcess.start(program, arguments);
    FProcess.waitForStarted(kStartTimeoutMs);
}

ChildProcess::~ChildProcess() {
    Stop();
}

std::string ChildProcess::Status() const {
    if (FProcess.error() == QProcess::FailedToStart) {
        return "not started: " + FProcess.errorString().toStdString();
    }
    if (Running()) {
        return "running";
    }
    return FProcess.exitStatus() == QProcess::CrashExit
               ? "crashed"
               : "exited with " + std::to_string(FProcess.exitCode());
}

void ChildProcess::ReadAvailable() {
    FOutput += FProcess.readAllStandardOutput().toStdString();
    FErrors += FProcess.readAllStandardError().toStdString();
}

std::string ChildProcess::Output() {
    // A wait of zero takes in what has already arrived without blocking or needing an event loop.
    FProcess.waitForReadyRead(0);
    ReadAvailable();
    return FOutput + FErrors;
}

void ChildProcess::Stop(int graceMs) {
    if (!Running()) {
        return;
    }
    FProcess.terminate();
    if (!FProcess.waitForFinished(graceMs)) {
        FProcess.kill();
        FProcess.waitForFinished(graceMs);
    }
}

ProgramRun ChildProcess::WaitForEnd(int timeoutMs) {
    ProgramRun run;
    run.finished = FProcess.state() != QProcess::NotRunning && FProcess.waitForFinished(timeoutMs);
    if (!run.finished && Running()) {
        FProcess.kill();
        FProcess.waitForFinished(kStartTimeoutMs);
    }
    ReadAvailable();
    run.crashed = FProcess.exitStatus() == QProcess::CrashExit;
    // QProcess gives no valid exit code after a crash, so -1 stands in for it, also after the kill
    // above.
    run.exitCode = run.crashed ? -1 : FProcess.exitCode();
    run.output = FOutput;
    run.errors = FErrors;
    if (FProcess.error() == QProcess::FailedToStart) {
        run.errors += FProcess.errorString().toStdString();
    }
    return run;
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const ChildEnvironment& environment, int timeoutMs) {
    return ChildProcess(program, arguments, environment).WaitForEnd(timeoutMs);
}

}  // namespace testsupport
