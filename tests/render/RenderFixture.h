#pragma once

#include <memory>

#include <gtest/gtest.h>
#include <QImage>
#include <glm/vec3.hpp>

#include "DesignedWindow.h"
#include "HandBuiltScene.h"
#include "Main.h"
#include "offscreen/OffscreenRenderer.h"
#include "scene/Camera.h"
#include "scene/Scene.h"

namespace rendertest {

// The kit's projection, cube corners and pixel reading, by their short names.
using namespace testsupport;

// The offscreen renderer all tests share, made on first use; null if it cannot be made.
offscreen::OffscreenRenderer* SharedRenderer();
// Destroys the shared renderer; call while the application object still exists.
void ReleaseSharedRenderer();

// Skips the test when no OpenGL 3.3 context can be made at all; fails it when the renderer
// cannot be made for any other reason (a shader that does not compile, say).
class RenderTest : public testing::Test {
  protected:
    // The viewer's designed size.
    static inline const int kDesignWidth = Designed().viewerWidth;
    static inline const int kDesignHeight = Designed().viewerHeight;

    void SetUp() override;
    offscreen::OffscreenRenderer& Renderer() { return *SharedRenderer(); }
    // Draws the camera's scene; fails the test if the renderer met a fault while preparing it.
    QImage Render(scene::TGLCamera& camera, int width = kDesignWidth, int height = kDesignHeight,
                  glm::vec3 clearColor = glm::vec3(0.0f), float pixelRatio = 1.0f);
};

// The main window's scene, built from the program's own form description and never shown.
class MainSceneTest : public RenderTest {
  protected:
    void SetUp() override;
    QImage RenderMain(int width = kDesignWidth, int height = kDesignHeight,
                      glm::vec3 clearColor = glm::vec3(0.0f), float pixelRatio = 1.0f);
    TfMain& Form() { return *FForm; }

  private:
    std::unique_ptr<TfMain> FForm;
};

}  // namespace rendertest
