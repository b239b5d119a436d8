#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "render/RendererSettings.h"
#include "render/Smoothing.h"

namespace viewer {
class TGLSceneViewer;
}

namespace testsupport {

// Renderer settings under which every context is a debug context (KHR_debug) that hands each
// error, and each message of high severity, the driver reports on it to the current reporter, as
// the GL call that caused it runs. The reporter at first fails the running test. Every renderer
// and viewer the tests make draws with them.
render::RendererSettings WatchedRendering(
    std::optional<render::Smoothing> smoothing = std::nullopt);
// Makes `viewer` draw with WatchedRendering(); nothing without a viewer.
void WatchRendering(viewer::TGLSceneViewer* viewer);

using GlMessageReporter = std::function<void(const std::string& message)>;
// Puts in another reporter and gives back the one before.
GlMessageReporter SetGlMessageReporter(GlMessageReporter reporter);

// How many contexts have been watched so far.
int WatchedContexts();

// Collects the driver's messages while it exists, instead of failing the test.
class GlMessageRecorder {
  public:
    GlMessageRecorder();
    ~GlMessageRecorder();
    GlMessageRecorder(const GlMessageRecorder&) = delete;
    GlMessageRecorder& operator=(const GlMessageRecorder&) = delete;

    const std::vector<std::string>& Messages() const { return FMessages; }

  private:
    std::vector<std::string> FMessages;
    GlMessageReporter FPrevious;
};

}  // namespace testsupport
