#pragma once

#include <string>

namespace testsupport {

// Whether the viewer can get an OpenGL 3.3 context here; `reason` says why not. Asked once.
bool OpenGlAvailable(std::string& reason);

}  // namespace testsupport
