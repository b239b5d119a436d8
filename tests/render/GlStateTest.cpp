// GL names have one owner that deletes them, and every frame sets all the state its draws need:
// whatever state the context was left in, the picture is the same.

#include <type_traits>

#include <gtest/gtest.h>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>

#include "RenderFixture.h"
#include "render/GlFunctions.h"
#include "render/GlObject.h"

namespace rendertest {
namespace {

static_assert(!std::is_copy_constructible_v<render::GlBuffer> &&
                  !std::is_copy_assignable_v<render::GlBuffer>,
              "a GL name has one owner");
static_assert(std::is_nothrow_move_constructible_v<render::GlBuffer> &&
                  std::is_nothrow_move_assignable_v<render::GlBuffer>,
              "and can be handed on");

class GlStateTest : public MainSceneTest {
  protected:
    // The functions of the shared renderer's context, made current by drawing a frame.
    render::GlFunctions& CurrentFunctions() {
        Render(*Form().GLCamera1, 8, 8);
        QOpenGLContext* context = QOpenGLContext::currentContext();
        EXPECT_NE(context, nullptr);
        return *QOpenGLVersionFunctionsFactory::get<render::GlFunctions>(context);
    }
};

TEST_F(GlStateTest, AnOwnerDeletesItsNameOnceWhereverItIsMoved) {
    render::GlFunctions& gl = CurrentFunctions();
    GLuint name = 0;
    {
        render::GlBuffer first(gl);
        name = first.Name();
        ASSERT_NE(name, 0u);
        gl.glBindBuffer(GL_ARRAY_BUFFER, name);  // a buffer name is a buffer once bound
        gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
        ASSERT_TRUE(gl.glIsBuffer(name));

        render::GlBuffer second(std::move(first));
        EXPECT_EQ(first.Name(), 0u);  // NOLINT(bugprone-use-after-move): moved-from is empty
        EXPECT_EQ(second.Name(), name);
        render::GlBuffer third;
        third = std::move(second);
        EXPECT_TRUE(gl.glIsBuffer(name)) << "moving deletes nothing";
        EXPECT_EQ(third.Name(), name);
    }
    EXPECT_FALSE(gl.glIsBuffer(name)) << "the last owner deleted it when it went";

    render::GlVertexArray array(gl);
    const GLuint arrayName = array.Name();
    gl.glBindVertexArray(arrayName);
    gl.glBindVertexArray(0);
    ASSERT_TRUE(gl.glIsVertexArray(arrayName));
    array = render::GlVertexArray(gl);  // the old name goes when another takes its place
    EXPECT_FALSE(gl.glIsVertexArray(arrayName));
}

TEST_F(GlStateTest, NoFrameDependsOnTheStateTheContextWasLeftIn) {
    const QImage expected = RenderMain();
    render::GlFunctions& gl = CurrentFunctions();
    gl.glEnable(GL_SCISSOR_TEST);
    gl.glScissor(0, 0, 10, 10);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_ONE, GL_ONE);
    gl.glDisable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_GREATER);
    gl.glDepthMask(GL_FALSE);
    gl.glEnable(GL_CULL_FACE);
    gl.glCullFace(GL_FRONT);
    gl.glFrontFace(GL_CW);
    gl.glLineWidth(3.0f);
    gl.glEnable(GL_LINE_SMOOTH);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glUseProgram(0);
    EXPECT_EQ(RenderMain(), expected);
}

}  // namespace
}  // namespace rendertest
