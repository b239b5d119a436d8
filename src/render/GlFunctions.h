#pragma once

#include <QOpenGLFunctions_3_3_Core>

namespace render {

using GlFunctions = QOpenGLFunctions_3_3_Core;

}  // namespace render
