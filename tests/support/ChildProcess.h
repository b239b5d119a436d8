#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// This process's environment with some variables set and some taken out, for a child.
class ChildEnvironment {
  public:
    ChildEnvironment& Set(const QString& name, const QString& value);
    ChildEnvironment& Unset(const QString& name);
    QProcessEnvironment Resolved() const;

  private:
    std::vector<std::pair<QString, QString>> FSet;
    QStringList FUnset;
};

// How a program ran to its end.
struct ProgramRun {
    bool finished = false;  // started and ended by itself within its time (else it was killed)
    bool crashed = false;
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error

    bool Succeeded() const { return finished && !crashed && exitCode == 0; }
    // The values of the "key: value" lines of the output with that key, in order.
    std::vector<std::string> Values(std::string_view key) const;
    // The first such value, or an empty string.
    std::string Value(std::string_view key) const;
    // How it ended and all it wrote, for failure messages.
    std::string Describe() const;
};

// A program started as a separate process for the length of one test. It dies with the test
// process, even one killed on a timeout, and is ended when this goes.
class ChildProcess {
  public:
    ChildProcess(const QString& program, const QStringList& arguments,
                 const ChildEnvironment& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Running() const { return FProcess.state() == QProcess::Running; }
    qint64 Pid() const { return FProcess.processId(); }
    // "running", "exited with N", "crashed" or why it did not start, for messages.
    std::string Status() const;
    // Both channels, all the program has written so far.
    std::string Output();
    // Asks it to end, then kills it if it is still there after `graceMs`.
    void Stop(int graceMs = 3000);
    // Waits for its end, killing it after `timeoutMs`.
    ProgramRun WaitForEnd(int timeoutMs);

  private:
    void ReadAvailable();

    QProcess FProcess;
    std::string FOutput;
    std::string FErrors;
};

// Runs a program to its end, killed after `timeoutMs`.
ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const ChildEnvironment& environment = {}, int timeoutMs = 60000);

}  // namespace testsupport
