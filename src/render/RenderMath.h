#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace render {

// The matrix that carries normals through `modelView`: a positive multiple of the inverse
// transpose of its upper 3 x 3 (so that under a mirror normals still point out of the surface),
// rescaled so that its longest column has unit length: normals stay finite for any finite scale,
// however large or small. The identity for a transform that flattens space.
glm::mat3 NormalMatrix(const glm::mat4& modelView);

}  // namespace render
