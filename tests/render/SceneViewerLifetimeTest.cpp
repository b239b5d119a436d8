#include <memory>

#include <gtest/gtest.h>

#include "Main.h"

namespace {

// The main window owns its viewer and its scene, and destroying it (as the program does when it
// ends) must not touch either after it is gone: the viewer is told when its scene goes and must
// not reach its camera or its native window by then. A slip shows only in the sanitizer build.
TEST(SceneViewerLifetime, MainWindowIsDestroyedCleanly) {
    auto form = std::make_unique<TfMain>();
    form->InitializeComponent();
    ASSERT_NE(form->GLSceneViewer1, nullptr);
    ASSERT_EQ(form->GLSceneViewer1->Camera(), form->GLCamera1);
    form.reset();
}

}  // namespace
