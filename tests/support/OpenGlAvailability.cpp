/*
 * Finds out by trial whether a usable OpenGL context can be made, and describes the problem as
 * text, empty when there is none. The context takes the viewer's format, then has its version and,
 * on demand, its renderer's name checked. The answer is kept from the first call, which must come
 * after the application object exists, as Qt needs that to create a context.
 */
#include "OpenGlAvailability.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "render/SurfaceFormat.h"

namespace testsupport {

namespace {

// What is wrong with the context's renderer when MIRBO_REQUIRE_GL_RENDERER names the one it
// must be (a part of its name), or nothing.
std::string RendererProblem(QOpenGLContext& context) {
    const char* required = std::getenv("MIRBO_REQUIRE_GL_RENDERER");
    if (required == nullptr || *required == '\0') {
        return {};
    }
    QOffscreenSurface surface;
    // Reading the name needs a current context, and that needs a surface of a matching format.
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface)) {
        return "the OpenGL context cannot be made current";
    }
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // glGetString() can return null, from which a std::string must not be built.
    const std::string renderer = name != nullptr ? name : "";
    context.doneCurrent();
    if (renderer.find(required) == std::string::npos) {
        return "the OpenGL renderer is \"" + renderer + "\", not the required \"" + required + "\"";
    }
    return {};
}

std::string OpenGlProblem() {
    QOpenGLContext context;
    context.setFormat(render::ViewerSurfaceFormat());
    if (!context.create()) {
        return "no OpenGL context can be created";
    }
    try {
        render::RequireOpenGl33(context);
    } catch (const std::exception& e) {
        return e.what();
    }
    return RendererProblem(context);
}

}  // namespace

bool OpenGlAvailable(std::string& reason) {
    static const std::string problem = OpenGlProblem();
    reason = problem;
    return problem.empty();
}

bool OpenGlRequired() {
    const char* value = std::getenv("MIRBO_REQUIRE_OPENGL");
    // Exactly "1" counts; "true" or "01" does not.
    return value != nullptr && std::string_view(value) == "1";
}

}  // namespace testsupport
