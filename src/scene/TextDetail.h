#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "scene/DrawContext.h"

namespace scene {

// How closely a solid text's curves are followed, chosen by how large it shows: level k follows
// them to within kTextFinestTolerance * 2^k em.
inline constexpr int kTextDetailLevels = 7;
inline constexpr float kTextFinestTolerance = 0.0008f;

// The coarsest level whose curves stay within half a device pixel of the font's, for a text
// whose glyphs fill the box from `low` to `high` (object space, one em to one unit, the glyphs in
// its x-y plane) placed by `model` in the view of `context`; taken where the box comes nearest
// the eye. The finest level where the box reaches the eye's plane.
int TextDetailLevelInView(const glm::mat4& model, const glm::vec3& low, const glm::vec3& high,
                          const DrawContext& context);

// The tolerance of a level, in em.
float TextDetailTolerance(int level);

}  // namespace scene
