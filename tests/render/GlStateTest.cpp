// GL names have one owner that deletes them, and every frame sets all the state its draws need:
// whatever state the context was left in, the picture is the same.

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>

#include "GlDebugOutput.h"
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

// A piece of state the picture could depend on, left in the context as careless code before a
// frame might leave it. Names made here belong to the case's own context and go with it.
struct LeftState {
    const char* name;
    void (*leave)(render::GlFunctions& gl);
};

// Room for the largest texture the frame or its target uploads, so that an upload reading from
// this buffer instead of its own memory finds no error to report, only the wrong texels.
constexpr GLsizeiptr kUnpackBufferBytes = 4 << 20;

const LeftState kLeftStates[] = {
    {"no program", [](render::GlFunctions& gl) { gl.glUseProgram(0); }},
    {"scissor",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_SCISSOR_TEST);
         gl.glScissor(0, 0, 10, 10);
     }},
    {"blend",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_BLEND);
         gl.glBlendFunc(GL_ONE, GL_ONE);
     }},
    {"blend function", [](render::GlFunctions& gl) { gl.glBlendFunc(GL_ZERO, GL_SRC_COLOR); }},
    {"blend equation",
     [](render::GlFunctions& gl) { gl.glBlendEquation(GL_FUNC_REVERSE_SUBTRACT); }},
    {"blend colour",
     [](render::GlFunctions& gl) {
         gl.glBlendColor(0.0f, 0.0f, 0.0f, 0.0f);
         gl.glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_ALPHA);
     }},
    {"depth test off", [](render::GlFunctions& gl) { gl.glDisable(GL_DEPTH_TEST); }},
    {"depth function", [](render::GlFunctions& gl) { gl.glDepthFunc(GL_GREATER); }},
    {"depth writes off", [](render::GlFunctions& gl) { gl.glDepthMask(GL_FALSE); }},
    {"clear depth", [](render::GlFunctions& gl) { gl.glClearDepth(0.0); }},
    {"depth range", [](render::GlFunctions& gl) { gl.glDepthRange(0.5, 0.5); }},
    {"depth clamp", [](render::GlFunctions& gl) { gl.glEnable(GL_DEPTH_CLAMP); }},
    {"culling",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_CULL_FACE);
         gl.glCullFace(GL_FRONT);
     }},
    {"front face", [](render::GlFunctions& gl) { gl.glFrontFace(GL_CW); }},
    {"line width", [](render::GlFunctions& gl) { gl.glLineWidth(3.0f); }},
    {"line smoothing",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_LINE_SMOOTH);
         gl.glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
     }},
    {"polygon mode", [](render::GlFunctions& gl) { gl.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }},
    {"polygon smoothing", [](render::GlFunctions& gl) { gl.glEnable(GL_POLYGON_SMOOTH); }},
    {"polygon offset fill",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_POLYGON_OFFSET_FILL);
         gl.glPolygonOffset(-8.0f, -4096.0f);
     }},
    {"polygon offset line",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_POLYGON_OFFSET_LINE);
         gl.glPolygonOffset(-8.0f, -4096.0f);
     }},
    {"polygon offset point",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_POLYGON_OFFSET_POINT);
         gl.glPolygonOffset(-8.0f, -4096.0f);
     }},
    {"colour mask",
     [](render::GlFunctions& gl) { gl.glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE); }},
    {"rasterizer discard", [](render::GlFunctions& gl) { gl.glEnable(GL_RASTERIZER_DISCARD); }},
    {"logic op",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_COLOR_LOGIC_OP);
         gl.glLogicOp(GL_INVERT);
     }},
    {"dither off", [](render::GlFunctions& gl) { gl.glDisable(GL_DITHER); }},
    {"sRGB writes", [](render::GlFunctions& gl) { gl.glEnable(GL_FRAMEBUFFER_SRGB); }},
    {"clip distance", [](render::GlFunctions& gl) { gl.glEnable(GL_CLIP_DISTANCE0); }},
    {"provoking vertex",
     [](render::GlFunctions& gl) { gl.glProvokingVertex(GL_FIRST_VERTEX_CONVENTION); }},
    {"primitive restart",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_PRIMITIVE_RESTART);
         gl.glPrimitiveRestartIndex(0);
     }},
    {"stencil test",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_STENCIL_TEST);
         gl.glStencilFunc(GL_NEVER, 0, 0xff);
     }},
    {"multisampling off", [](render::GlFunctions& gl) { gl.glDisable(GL_MULTISAMPLE); }},
    {"sample coverage",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_SAMPLE_COVERAGE);
         gl.glSampleCoverage(0.25f, GL_FALSE);
     }},
    {"alpha to coverage",
     [](render::GlFunctions& gl) { gl.glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE); }},
    {"sample mask",
     [](render::GlFunctions& gl) {
         gl.glEnable(GL_SAMPLE_MASK);
         gl.glSampleMaski(0, 0x1);
     }},
    {"unpack alignment", [](render::GlFunctions& gl) { gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 8); }},
    {"unpack row length",
     [](render::GlFunctions& gl) { gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 3); }},
    {"unpack skip pixels",
     [](render::GlFunctions& gl) { gl.glPixelStorei(GL_UNPACK_SKIP_PIXELS, 5); }},
    {"unpack skip rows", [](render::GlFunctions& gl) { gl.glPixelStorei(GL_UNPACK_SKIP_ROWS, 5); }},
    {"unpack image height",
     [](render::GlFunctions& gl) { gl.glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 3); }},
    {"unpack byte swapping",
     [](render::GlFunctions& gl) { gl.glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_TRUE); }},
    {"unpack buffer",
     [](render::GlFunctions& gl) {
         GLuint buffer = 0;
         gl.glGenBuffers(1, &buffer);
         gl.glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
         gl.glBufferData(GL_PIXEL_UNPACK_BUFFER, kUnpackBufferBytes, nullptr, GL_STATIC_DRAW);
     }},
    {"active texture unit", [](render::GlFunctions& gl) { gl.glActiveTexture(GL_TEXTURE3); }},
    {"texture on the normal map's unit",
     [](render::GlFunctions& gl) {
         GLuint texture = 0;
         gl.glGenTextures(1, &texture);
         gl.glActiveTexture(GL_TEXTURE0);
         gl.glBindTexture(GL_TEXTURE_2D, texture);
         const float texel[3] = {1.0f, 0.0f, 0.0f};
         gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB32F, 1, 1, 0, GL_RGB, GL_FLOAT, texel);
     }},
    {"sampler on the normal map's unit",
     [](render::GlFunctions& gl) {
         GLuint sampler = 0;
         gl.glGenSamplers(1, &sampler);
         gl.glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
         gl.glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
         gl.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
         gl.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
         gl.glBindSampler(0, sampler);
     }},
    {"vertex array",
     [](render::GlFunctions& gl) {
         GLuint array = 0;
         gl.glGenVertexArrays(1, &array);
         gl.glBindVertexArray(array);
     }},
};

int DifferentPixels(const QImage& image, const QImage& expected) {
    if (image.size() != expected.size()) {
        return image.width() * image.height();
    }
    int different = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            different += image.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        }
    }
    return different;
}

// Each case in a context of its own, left in that state before its first frame, which uploads
// the scene's geometry and textures, and again before its second, which draws from what is
// there: both must be the picture a context never touched gives. Under the program's smoothing,
// then under multisampling where the driver offers it.
TEST_F(GlStateTest, NoFrameDependsOnTheStateTheContextWasLeftIn) {
    const auto render = [&](offscreen::OffscreenRenderer& renderer) {
        QImage image = renderer.Render(*Form().GLCamera1, kDesignWidth, kDesignHeight);
        const std::vector<std::string> faults = renderer.TakeFaults();
        EXPECT_TRUE(faults.empty()) << faults.front();
        return image;
    };
    for (const std::optional<render::Smoothing> smoothing :
         {std::optional<render::Smoothing>(), std::optional(render::kGpuSmoothing)}) {
        offscreen::OffscreenRenderer clean(testsupport::WatchedRendering(smoothing));
        if (smoothing && clean.ActiveSmoothing().samples < 2) {
            continue;  // no multisampling here: the program's smoothing is all there is
        }
        SCOPED_TRACE(testing::Message() << clean.ActiveSmoothing().samples << " samples");
        const QImage expected = render(clean);
        for (const LeftState& left : kLeftStates) {
            offscreen::OffscreenRenderer renderer(testsupport::WatchedRendering(smoothing));
            render::GlFunctions& gl = *QOpenGLVersionFunctionsFactory::get<render::GlFunctions>(
                QOpenGLContext::currentContext());
            for (const char* frame : {"first", "second"}) {
                left.leave(gl);
                EXPECT_EQ(DifferentPixels(render(renderer), expected), 0)
                    << left.name << " left in the context before the " << frame << " frame";
            }
        }
    }
}

}  // namespace
}  // namespace rendertest
