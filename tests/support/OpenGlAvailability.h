#pragma once

#include <string>

#include <gtest/gtest.h>

namespace testsupport {

// Whether the viewer can get an OpenGL 3.3 context here, from the renderer that
// MIRBO_REQUIRE_GL_RENDERER names where it names one (a run meant for one driver must not
// quietly use another); `reason` says why not. Asked once.
bool OpenGlAvailable(std::string& reason);

// Whether a missing OpenGL 3.3 fails tests instead of skipping them: MIRBO_REQUIRE_OPENGL=1, as
// the test command sets it, since it provides the display and the driver itself.
bool OpenGlRequired();

}  // namespace testsupport

// In a test body or SetUp: ends the test when no OpenGL 3.3 context can be made here at all,
// as a skip, or as a failure where OpenGL is required. `what` names what needs it.
#define MIRBO_SKIP_WITHOUT_OPENGL(what)                                                  \
    do {                                                                                 \
        std::string mirboNoOpenGl;                                                       \
        if (!::testsupport::OpenGlAvailable(mirboNoOpenGl)) {                            \
            if (::testsupport::OpenGlRequired()) {                                       \
                FAIL() << what << " needs OpenGL 3.3, required here: " << mirboNoOpenGl; \
            }                                                                            \
            GTEST_SKIP() << what << " needs OpenGL 3.3: " << mirboNoOpenGl;              \
        }                                                                                \
    } while (false)
