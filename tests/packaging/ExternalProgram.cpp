/*
 * Hands the tests the paths that the build defines as macros, and the environment for drawing in
 * software. QStringLiteral needs each macro to expand to a quoted string literal.
 */
#include "ExternalProgram.h"

namespace packaging_test {

QString RenderSceneProgram() {
    return QStringLiteral(MIRBO_RENDER_SCENE);
}

QString ViewerProgram() {
    return QStringLiteral(MIRBO_VIEWER_PROGRAM);
}

QString GrabWindowProgram() {
    return QStringLiteral(MIRBO_GRAB_WINDOW);
}

QString CommittedScreenshot() {
    return QStringLiteral(MIRBO_COMMITTED_SCREENSHOT);
}

// The first variable turns hardware drivers off; the second picks llvmpipe among Mesa's software
// rasterisers.
testsupport::ChildEnvironment SoftwareGl() {
    return testsupport::ChildEnvironment()
        .Set("LIBGL_ALWAYS_SOFTWARE", "1")
        .Set("GALLIUM_DRIVER", "llvmpipe");
}

}  // namespace packaging_test
