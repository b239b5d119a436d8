#pragma once

#include <memory>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "Main.h"
#include "MainWindowDriver.h"

class QWindow;

namespace apptest {

// The main window, built from its description as the program builds it, shown, exposed and with
// its first frame presented, and driven through toolkit events only.
class MainWindowTest : public ::testing::Test {
  public:
    testsupport::MainWindowDriver& Driver() const { return *FDriver; }
    TfMain& Form() const { return FDriver->Form(); }
    QWindow& Viewer() const { return FDriver->Viewer(); }

    glm::vec3 CameraPosition() const;
    glm::vec3 TeapotUp() const;

  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    std::unique_ptr<testsupport::MainWindowDriver> FDriver;
};

}  // namespace apptest
