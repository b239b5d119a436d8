#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace scene {

// Up vector after rolling by angleDeg about direction: clockwise as seen from the tip of the
// direction vector. The result is re-orthonormalised against direction (unit length,
// perpendicular), so that repeated rolls do not drift. Returns up unchanged when direction is
// zero or any input is not finite; when up is parallel to direction, a world axis made
// perpendicular to direction takes its place.
glm::vec3 RolledUp(const glm::vec3& direction, const glm::vec3& up, float angleDeg);

// Local transform of a scene object: translation × rotation (columns: right = up × direction,
// up, direction) × scale. The rotation is orthonormal even when up is not exactly perpendicular
// to direction; a zero direction counts as +Z.
glm::mat4 ObjectMatrix(const glm::vec3& position, const glm::vec3& direction, const glm::vec3& up,
                       const glm::vec3& scale);

}  // namespace scene
