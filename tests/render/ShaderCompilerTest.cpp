// The renderer lets go of the shader compiler once its programs are linked. Shaders compiled after
// that, in its context or by another renderer, are checked and linked as before, and a renderer
// made after another has let go draws the same picture.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>

#include "GlDebugOutput.h"
#include "RenderFixture.h"
#include "offscreen/OffscreenRenderer.h"
#include "render/ShaderProgram.h"

namespace rendertest {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
out vec3 vNormal;
void main() {
    vNormal = normalize(aPosition);
    gl_Position = vec4(aPosition, 1.0);
}
)";

// A fragment shader whose body is `body`, writing fragColor.
std::string Fragment(const std::string& body) {
    return "#version 330 core\nin vec3 vNormal;\nout vec4 fragColor;\nvoid main() {\n" + body +
           "\n}\n";
}

struct CompileCase {
    const char* what;
    std::string body;
    bool links;
    const char* inLog;  // a word the driver's log names, for a program that does not link
};

class ShaderCompilerTest : public MainSceneTest {};

TEST_F(ShaderCompilerTest, ShadersAreCheckedAndLinkedInTheRenderersContextAfterItsProgramsAre) {
    const std::vector<CompileCase> cases = {
        {"built-in functions, each overload as declared",
         "float d = max(dot(normalize(vNormal), vec3(0.0, 0.0, 1.0)), 0.0);\n"
         "fragColor = vec4(mix(vec3(0.2), vec3(pow(d, 32.0)), clamp(d, 0.0, 1.0)), 1.0);",
         true, ""},
        {"a built-in function called with arguments it has no overload for",
         "fragColor = vec4(normalize(1.0, 2.0));", false, "normalize"},
        {"a name never declared", "fragColor = vec4(undeclaredColour, 1.0);", false,
         "undeclaredColour"},
    };
    Render(*Form().GLCamera1, 8, 8);  // the shared renderer is made, and its programs linked
    Renderer().MakeCurrent();
    render::GlFunctions& gl = Renderer().Functions();
    // The driver reports a shader that does not compile as it compiles it, as well as in its log.
    std::vector<std::string> reported;
    const testsupport::GlMessageReporter before = testsupport::SetGlMessageReporter(
        [&reported](const std::string& message) { reported.push_back(message); });
    for (const CompileCase& c : cases) {
        SCOPED_TRACE(c.what);
        reported.clear();
        std::string failure;
        GLuint program = 0;
        try {
            const render::ShaderProgram linked(gl, kVertex, Fragment(c.body), "test");
            program = linked.Id();
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
        EXPECT_EQ(program != 0, c.links) << failure;
        EXPECT_EQ(failure.empty(), c.links) << failure;
        if (!c.links) {
            EXPECT_NE(failure.find(c.inLog), std::string::npos) << failure;
        } else {
            EXPECT_TRUE(reported.empty()) << reported.front();
        }
    }
    testsupport::SetGlMessageReporter(before);
}

TEST_F(ShaderCompilerTest, ARendererMadeAfterAnotherLetGoOfTheCompilerDrawsTheSamePicture) {
    std::vector<QImage> pictures;
    for (int k = 0; k < 2; ++k) {
        offscreen::OffscreenRenderer renderer(testsupport::WatchedRendering());
        pictures.push_back(renderer.Render(*Form().GLCamera1, kDesignWidth, kDesignHeight));
        EXPECT_TRUE(renderer.TakeFaults().empty());
    }
    ASSERT_FALSE(pictures[0].isNull());
    EXPECT_EQ(pictures[0], pictures[1]);
}

}  // namespace
}  // namespace rendertest
