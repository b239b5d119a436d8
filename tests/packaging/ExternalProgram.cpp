#include "ExternalProgram.h"

namespace packaging_test {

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

}  // namespace packaging_test
