#pragma once

#include <QString>

#include "ChildProcess.h"

namespace packaging_test {

// The built programs under test and the committed screenshot, as the build placed them.
QString RenderSceneProgram();
QString ViewerProgram();
QString GrabWindowProgram();
QString CommittedScreenshot();

// Mesa's software rasteriser for the programs that draw pictures, as the build and the README's
// screenshot have them: a graphics card smooths edges differently.
testsupport::ChildEnvironment SoftwareGl();

}  // namespace packaging_test
