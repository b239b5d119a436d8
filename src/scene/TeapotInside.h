#pragma once

#include <glm/mat4x4.hpp>

#include "geometry/Mesh.h"
#include "scene/DrawContext.h"
#include "scene/DrawList.h"

namespace scene {

// Adds to the mesh added last to `list`, a teapot placed by `model`, its pieces whose inside can
// show in the view of `context`, each with the part of the view it can show in: that of the
// openings it can be seen through (geometry::TeapotOpenings()) and, where the near plane cuts the
// teapot open, that of the cut. A line of sight that meets a piece's inside before its outside
// enters the piece through an opening, from the side the opening faces, or starts within it at
// the near plane; an opening's surface lies within the convex hull of its points, and the
// projection of a convex hull is the convex hull of the points' projections.
void AddTeapotInsideInView(DrawList& list, const geometry::Mesh& mesh, const glm::mat4& model,
                           const DrawContext& context);

}  // namespace scene
