#pragma once

#include <memory>

#include <glm/mat4x4.hpp>

#include "geometry/Mesh.h"
#include "geometry/teapot/TeapotDetail.h"
#include "scene/DrawContext.h"
#include "scene/DrawList.h"

namespace scene {

// The mesh of the teapot's level of detail `level` (of geometry::kTeapotDetailLevels, coarse to
// fine), shared by all who ask: built once for as long as some teapot (or anyone else) keeps it.
std::shared_ptr<const geometry::Mesh> SharedTeapotLevel(int level);

// How far, in mesh units, a teapot placed by `model` may stray from its surface for the
// distance on screen to stay within half a device pixel in the view of `context`, taken at the
// point of its bounding sphere nearest the eye. Infinite when the teapot lies wholly behind the
// eye, or nothing is seen through the view.
double TeapotToleranceInView(const glm::mat4& model, const DrawContext& context);

// Which faces of the teapot placed by `model` can show in the view of `context`: with the whole
// teapot beyond the near plane (which would cut it open), the lid's front only, and with the eye
// also below the plane of the gap between lid and rim (nothing shows through it), the front only
// of all but the spout.
Faces TeapotFacesInView(const glm::mat4& model, const DrawContext& context);

}  // namespace scene
