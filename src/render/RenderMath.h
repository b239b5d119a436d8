#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace render {

// The matrix that carries normals through `modelView` (its inverse transpose, for transforms made
// of rotations and axis scales), rescaled so that its largest column has unit length: normals
// stay finite for any finite scale, however large or small.
glm::mat3 NormalMatrix(const glm::mat4& modelView);

}  // namespace render
