#include "OpenGlAvailability.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <QOpenGLContext>

#include "render/SurfaceFormat.h"

namespace testsupport {

namespace {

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
    return {};
}

}  // namespace

bool OpenGlAvailable(std::string& reason) {
    static const std::string problem = OpenGlProblem();
    reason = problem;
    return problem.empty();
}

bool OpenGlRequired() {
    const char* value = std::getenv("MIRBO_REQUIRE_OPENGL");
    return value != nullptr && std::string_view(value) == "1";
}

}  // namespace testsupport
