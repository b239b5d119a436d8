/*
 * Picks a text's detail level from its size on screen: the box corner nearest the eye gives the
 * pixels per em, which turn the pixel tolerance into ems. Each level doubles the tolerance of the
 * one before.
 */
#include "scene/TextDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace scene {

float TextDetailTolerance(int level) {
    return std::ldexp(kTextFinestTolerance, std::clamp(level, 0, kTextDetailLevels - 1));
}

int TextDetailLevelInView(const glm::mat4& model, const glm::vec3& low, const glm::vec3& high,
                          const DrawContext& context) {
    const glm::mat4 modelView = context.view * model;
    double nearest = std::numeric_limits<double>::infinity();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 point((corner & 1) != 0 ? high.x : low.x,
                              (corner & 2) != 0 ? high.y : low.y,
                              (corner & 4) != 0 ? high.z : low.z, 1.0f);
        nearest = std::min(nearest, -static_cast<double>((modelView * point).z));
    }
    // An em of the glyph plane is as long as the longer of the model's x and y axes make it.
    const double emScale =
        std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])));
    const double depth = std::max(nearest, static_cast<double>(context.projection.nearPlane));
    const double pixelsPerEm =
        std::isfinite(depth) ? DevicePixelsPerUnit(context, depth) * emScale : 0.0;
    // Also true for NaN; the finest level is returned before the division below.
    if (!(pixelsPerEm > 0.0)) {
        return 0;
    }
    const double tolerance = kPixelTolerance / pixelsPerEm;
    // Rounding down keeps the level's tolerance within the allowed one: 0.005 em / 0.0008 = 6.25,
    // log2 is about 2.64, so level 2, which follows curves to 0.0032 em.
    const int level = static_cast<int>(std::floor(std::log2(tolerance / kTextFinestTolerance)));
    return std::clamp(level, 0, kTextDetailLevels - 1);
}

}  // namespace scene
