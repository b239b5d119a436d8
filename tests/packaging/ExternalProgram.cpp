#include "ExternalProgram.h"

#include <QProcessEnvironment>

namespace packaging_test {

namespace {

constexpr int kStartTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 5000;

QProcessEnvironment EnvironmentWith(const QStringList& additions) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& assignment : additions) {
        const qsizetype equals = assignment.indexOf(u'=');
        environment.insert(assignment.left(equals), assignment.mid(equals + 1));
    }
    return environment;
}

}  // namespace

QString RenderSceneProgram() {
    return QStringLiteral(MIRBO_RENDER_SCENE);
}

QString ViewerProgram() {
    return QStringLiteral(MIRBO_VIEWER_PROGRAM);
}

QString CommittedScreenshot() {
    return QStringLiteral(MIRBO_COMMITTED_SCREENSHOT);
}

QString BuildDirectory() {
    return QStringLiteral(MIRBO_BUILD_DIRECTORY);
}

QString WithoutLeakCheckAtExit() {
    const QString options = qEnvironmentVariable("ASAN_OPTIONS");
    return "ASAN_OPTIONS=" + options + (options.isEmpty() ? "" : ":") + "detect_leaks=0";
}

ProgramResult RunProgram(const QString& program, const QStringList& arguments,
                         const QStringList& environment, int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(EnvironmentWith(environment));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ProgramResult result;
    if (!process.waitForStarted(kStartTimeoutMs)) {
        result.output = process.errorString();
        return result;
    }
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(kStopTimeoutMs);
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

RunningProgram::RunningProgram(const QString& program, const QStringList& environment) {
    FProcess.setProcessEnvironment(EnvironmentWith(environment));
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.start(program, {});
    FProcess.waitForStarted(kStartTimeoutMs);
}

RunningProgram::~RunningProgram() {
    if (FProcess.state() == QProcess::NotRunning) {
        return;
    }
    FProcess.terminate();
    if (!FProcess.waitForFinished(kStopTimeoutMs)) {
        FProcess.kill();
        FProcess.waitForFinished(kStopTimeoutMs);
    }
}

QString RunningProgram::Output() {
    FProcess.waitForReadyRead(0);
    return QString::fromLocal8Bit(FProcess.readAll());
}

}  // namespace packaging_test
