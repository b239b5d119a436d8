#pragma once

#include <memory>

#include <glm/mat4x4.hpp>

#include "geometry/Mesh.h"
#include "geometry/teapot/TeapotDetail.h"
#include "scene/DrawContext.h"
#include "scene/DrawList.h"
#include "scene/LevelBuild.h"

namespace scene {

// The build of the teapot's level of detail `level` (of geometry::kTeapotDetailLevels, coarse to
// fine), with its edges (which the renderer finds the triangles that can show from); shared by all
// who ask: begun by the first, and kept for as long as some teapot (or anyone else) holds it.
std::shared_ptr<LevelBuild> SharedTeapotLevel(int level);

// How far, in mesh units, a teapot placed by `model` may stray from its surface for the
// distance on screen to stay within half a device pixel in the view of `context`, taken at the
// point of its bounding sphere nearest the eye. Infinite when the teapot lies wholly behind the
// eye, or nothing is seen through the view.
double TeapotToleranceInView(const glm::mat4& model, const DrawContext& context);

}  // namespace scene
