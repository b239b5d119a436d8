#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace packaging_test {

// The built programs under test and the committed screenshot, as the build placed them.
QString RenderSceneProgram();
QString ViewerProgram();
QString CommittedScreenshot();
QString BuildDirectory();

struct ProgramResult {
    bool finished = false;  // false: it did not start, or ran past its time and was killed
    int exitCode = -1;
    QString output;  // standard output and standard error together
};

// An environment entry for a sanitizer build that keeps every check but the leak check at exit.
// Qt unloads Mesa's driver when the application object goes, and the memory the driver still
// points to from its own globals is then reported as leaked, with frames of an unloaded module
// that no suppression can name.
QString WithoutLeakCheckAtExit();

// Runs a program to its end, with `environment` added to this process's environment.
ProgramResult RunProgram(const QString& program, const QStringList& arguments,
                         const QStringList& environment = {}, int timeoutMs = 60000);

// A program kept running for the length of a test, ended when this goes out of scope.
class RunningProgram {
  public:
    RunningProgram(const QString& program, const QStringList& environment);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool IsRunning() const { return FProcess.state() == QProcess::Running; }
    QString Output();

  private:
    QProcess FProcess;
};

}  // namespace packaging_test
