#include "MainWindowFixture.h"

#include "OpenGlAvailability.h"

namespace apptest {

void MainWindowTest::SetUp() {
    MIRBO_SKIP_WITHOUT_OPENGL("The main window");
    FDriver = std::make_unique<testsupport::MainWindowDriver>();
    ASSERT_TRUE(FDriver->WaitUntilViewerExposed());
    ASSERT_TRUE(FDriver->WaitForFirstFrame()) << "the viewer presented no frame";
}

void MainWindowTest::TearDown() {
    FDriver.reset();
}

glm::vec3 MainWindowTest::CameraPosition() const {
    return Form().GLCamera1->Position().AsVector3();
}

glm::vec3 MainWindowTest::TeapotUp() const {
    return Form().GLTeapot1->Up().AsVector3();
}

}  // namespace apptest
