/*
 * Passes what the GL driver reports to a single process-wide reporter, which at first fails the
 * running test. The settings carry Watch, which attaches a logger to the context it is given;
 * Report filters the logger's messages. GlMessageRecorder swaps the reporter during its lifetime.
 */
#include "GlDebugOutput.h"

#include <utility>

#include <gtest/gtest.h>
#include <QOpenGLContext>
#include <QOpenGLDebugLogger>
#include <QOpenGLDebugMessage>

#include "viewer/SceneViewer.h"

namespace testsupport {

namespace {

GlMessageReporter& Reporter() {
    static GlMessageReporter reporter = [](const std::string& message) {
        ADD_FAILURE() << "the GL driver reports: " << message;
    };
    return reporter;
}

int gWatched = 0;

bool Fails(const QOpenGLDebugMessage& message) {
    // An error counts at any severity, so one of low severity still gets through.
    return message.type() == QOpenGLDebugMessage::ErrorType ||
           message.severity() == QOpenGLDebugMessage::HighSeverity;
}

void Report(const QOpenGLDebugMessage& message) {
    if (Fails(message)) {
        Reporter()(message.message().toStdString() + " (id " + std::to_string(message.id()) + ")");
    }
}

void Watch(QOpenGLContext& context) {
    // Counted before initialize(), so a context without KHR_debug is included.
    ++gWatched;
    // Owned by the context, and gone with it.
    auto* logger = new QOpenGLDebugLogger(&context);
    if (!logger->initialize()) {
        Reporter()("no debug output from this context: the driver does not offer KHR_debug");
        return;
    }
    // Takes messages already in the context's debug log, which messageLogged would not deliver.
    for (const QOpenGLDebugMessage& message : logger->loggedMessages()) {
        Report(message);
    }
    QObject::connect(logger, &QOpenGLDebugLogger::messageLogged, &Report);
    // Synchronous logging makes Report run inside the GL call at fault.
    logger->startLogging(QOpenGLDebugLogger::SynchronousLogging);
}

}  // namespace

render::RendererSettings WatchedRendering(std::optional<render::Smoothing> smoothing) {
    return {smoothing, &Watch};
}

void WatchRendering(viewer::TGLSceneViewer* viewer) {
    if (viewer != nullptr) {
        viewer->SetRendererSettings(WatchedRendering());
    }
}

GlMessageReporter SetGlMessageReporter(GlMessageReporter reporter) {
    return std::exchange(Reporter(), std::move(reporter));
}

int WatchedContexts() {
    return gWatched;
}

// The reporter captures this, so recorders that overlap must end in reverse order of creation.
GlMessageRecorder::GlMessageRecorder()
    : FPrevious(SetGlMessageReporter(
          [this](const std::string& message) { FMessages.push_back(message); })) {}

GlMessageRecorder::~GlMessageRecorder() {
    SetGlMessageReporter(std::move(FPrevious));
}

}  // namespace testsupport
