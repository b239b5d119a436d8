#pragma once

#include <QString>

namespace packaging_test {

// The built programs under test and the committed screenshot, as the build placed them.
QString RenderSceneProgram();
QString ViewerProgram();
QString CommittedScreenshot();
QString BuildDirectory();

}  // namespace packaging_test
