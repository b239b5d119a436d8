/*
 * Runs a fault scenario in a second process of this same executable and reads back what it
 * printed. RunFaultChildProcess passes the scenario on the command line and copies the exit state
 * and both output streams into a ChildRun, whose methods work on those copies after the process is
 * gone.
 */
#include "ChildProcess.h"

#include <sstream>

#include <QCoreApplication>
#include <QProcess>

#include "FaultChild.h"

namespace reliability {

std::vector<std::string> ChildRun::Values(std::string_view key) const {
    std::vector<std::string> values;
    std::istringstream lines(output);
    // For key "a", the line "a: 5" yields "5", while "ab: 5" and "a:5" do not match.
    const std::string prefix = std::string(key) + ": ";
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(prefix)) {
            values.push_back(line.substr(prefix.size()));
        }
    }
    return values;
}

std::string ChildRun::Value(std::string_view key) const {
    const std::vector<std::string> values = Values(key);
    return values.empty() ? std::string() : values.front();
}

std::string ChildRun::Describe() const {
    // Tested before crashed, because a killed child can also report a crash exit.
    std::string state = !finished ? "killed after the time allowed"
                        : crashed ? "crashed"
                                  : "exited with " + std::to_string(exitCode);
    return "child " + state + "\n--- its output:\n" + output + "--- its errors:\n" + errors;
}

ChildRun RunFaultChildProcess(std::string_view scenario,
                              const std::vector<std::pair<std::string, std::string>>& environment,
                              int timeoutMs) {
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) {
        // Replaces an inherited variable of the same name.
        childEnvironment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    QProcess child;
    child.setProcessEnvironment(childEnvironment);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromStdString(std::string(kFaultChildOption) + std::string(scenario))});
    ChildRun run;
    // timeoutMs limits only the wait for the end; starting has Qt's default limit.
    run.finished = child.waitForStarted() && child.waitForFinished(timeoutMs);
    if (!run.finished) {
        child.kill();
        // Waits for the kill to take effect, so that the status and output read below are final.
        child.waitForFinished();
    }
    run.crashed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.output = child.readAllStandardOutput().toStdString();
    run.errors = child.readAllStandardError().toStdString();
    return run;
}

}  // namespace reliability
