// The tests see the driver's errors: each context the renderer makes is watched, and an error
// made on one reaches the reporter at once.

#include <gtest/gtest.h>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "GlDebugOutput.h"
#include "RenderFixture.h"
#include "offscreen/OffscreenRenderer.h"

namespace rendertest {
namespace {

constexpr GLenum kNoSuchCapability = 0x7FFF;

TEST_F(RenderTest, DriverErrorsOnTheRenderersContextAreReported) {
    const int watchedBefore = testsupport::WatchedContexts();
    offscreen::OffscreenRenderer renderer(
        testsupport::WatchedRendering());  // leaves its context current
    EXPECT_EQ(testsupport::WatchedContexts(), watchedBefore + 1);
    QOpenGLContext* context = QOpenGLContext::currentContext();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->format().testOption(QSurfaceFormat::DebugContext));

    testsupport::GlMessageRecorder recorder;
    context->functions()->glEnable(kNoSuchCapability);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_NE(recorder.Messages().front().find("glEnable"), std::string::npos)
        << recorder.Messages().front();
    // A call without fault reports nothing.
    context->functions()->glEnable(GL_DEPTH_TEST);
    EXPECT_EQ(recorder.Messages().size(), 1u);
}

}  // namespace
}  // namespace rendertest
