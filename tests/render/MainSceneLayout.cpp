/*
 * Works out from the scene's own geometry, without the renderer, where the teapot, the two texts
 * and the drawn lines must appear. World-space questions are answered by casting a segment or ray
 * at the teapot mesh or the text solids. Pixel-space ones project geometry through the given view
 * and measure in two dimensions. The mesh, the font and both texts are function-local statics,
 * built on first use and then shared by later calls.
 */
#include "MainSceneLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "EvenTeapot.h"
#include "geometry/Mesh.h"
#include "geometry/text/FontFace.h"

namespace rendertest {

namespace {

const geometry::Mesh& TeapotMesh() {
    static const geometry::Mesh mesh = geometry::EvenTeapotMesh(8);
    return mesh;
}

// Each text's constructor call obtains this font first, so it is complete before either text and
// destroyed after both.
const geometry::FontFace& SceneFont() {
    static const geometry::FontFace face("Arial");
    return face;
}

// Clamping t keeps the nearest point between the ends: for a = (0, 0), b = (10, 0), p = (13, 4), t
// is 1.3, becomes 1, and the distance is 5. The ends must differ, or the division is 0 / 0.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

// The line has no ends: the same three points as above would give 4 here. a and b must differ for
// the direction to exist.
float DistanceToLine(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 direction = glm::normalize(b - a);
    const glm::vec2 offset = p - a;
    return std::abs(offset.x * direction.y - offset.y * direction.x);
}

// True when the segment from the ray's origin to origin + direction meets a teapot triangle, by
// the Moller-Trumbore test.
bool TeapotHit(const Ray& ray) {
    const geometry::Mesh& mesh = TeapotMesh();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 ab = mesh.vertices[mesh.indices[i + 1]].position - a;
        const glm::vec3 ac = mesh.vertices[mesh.indices[i + 2]].position - a;
        const glm::vec3 p = glm::cross(ray.direction, ac);
        const float determinant = glm::dot(ab, p);
        // Near zero the ray runs parallel to the triangle or the triangle has no area, and the
        // divisions below would blow up. The sign is ignored, so both faces count.
        if (std::abs(determinant) < 1e-12f) {
            continue;
        }
        const glm::vec3 fromA = ray.origin - a;
        const float u = glm::dot(fromA, p) / determinant;
        const glm::vec3 q = glm::cross(fromA, ab);
        const float v = glm::dot(ray.direction, q) / determinant;
        const float t = glm::dot(ac, q) / determinant;
        // u and v weigh the corners; t is a fraction of the unnormalised direction, so 0 and 1 are
        // the segment's two ends, which themselves don't count.
        if (u >= 0.0f && v >= 0.0f && u + v <= 1.0f && t > 0.0f && t < 1.0f) {
            return true;
        }
    }
    return false;
}

}  // namespace

Box TeapotBounds() {
    // Starts inside out, so that the first vertex sets both corners.
    Box box{glm::vec3(std::numeric_limits<float>::max()),
            glm::vec3(std::numeric_limits<float>::lowest())};
    for (const geometry::Vertex& vertex : TeapotMesh().vertices) {
        box.min = glm::min(box.min, vertex.position);
        box.max = glm::max(box.max, vertex.position);
    }
    return box;
}

bool TeapotHides(glm::vec3 eye, glm::vec3 point) {
    return TeapotHit({eye, point - eye});
}

namespace {

constexpr int kCellSize = 8;

// Twice the signed area of triangle a, b, p: its sign tells on which side of the line through a
// and b the point lies.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// The extra column and row take in a remainder and the far border: a width of 100 gives 100 / 8 +
// 1 = 13 columns.
ProjectedTeapot::ProjectedTeapot(const testsupport::ExpectedProjection& view)
    : FColumns(static_cast<int>(view.Width()) / kCellSize + 1),
      FRows(static_cast<int>(view.Height()) / kCellSize + 1) {
    FCells.resize(static_cast<std::size_t>(FColumns * FRows));
    const geometry::Mesh& mesh = TeapotMesh();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Triangle triangle{view.ToPixel(mesh.vertices[mesh.indices[i]].position),
                                view.ToPixel(mesh.vertices[mesh.indices[i + 1]].position),
                                view.ToPixel(mesh.vertices[mesh.indices[i + 2]].position)};
        const glm::vec2 low = glm::min(triangle.a, glm::min(triangle.b, triangle.c));
        const glm::vec2 high = glm::max(triangle.a, glm::max(triangle.b, triangle.c));
        // The triangle is listed in each cell its bounding box touches, clamped to the grid, so a
        // look-up needs one cell only.
        const int left = std::max(0, static_cast<int>(low.x) / kCellSize);
        const int top = std::max(0, static_cast<int>(low.y) / kCellSize);
        const int right = std::min(FColumns - 1, static_cast<int>(high.x) / kCellSize);
        const int bottom = std::min(FRows - 1, static_cast<int>(high.y) / kCellSize);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                // The size before the push_back below is the index this triangle is about to get.
                FCells[static_cast<std::size_t>(row * FColumns + column)].push_back(
                    FTriangles.size());
            }
        }
        FTriangles.push_back(triangle);
    }
}

bool ProjectedTeapot::Covers(glm::vec2 pixel) const {
    const int column = static_cast<int>(std::floor(pixel.x)) / kCellSize;
    const int row = static_cast<int>(std::floor(pixel.y)) / kCellSize;
    // The sign is tested on the position itself because integer division rounds towards zero: -3 /
    // 8 would pass as column 0.
    if (pixel.x < 0.0f || pixel.y < 0.0f || column >= FColumns || row >= FRows) {
        return false;
    }
    for (std::size_t index : FCells[static_cast<std::size_t>(row * FColumns + column)]) {
        const Triangle& t = FTriangles[index];
        const float ab = Cross(t.a, t.b, pixel);
        const float bc = Cross(t.b, t.c, pixel);
        const float ca = Cross(t.c, t.a, pixel);
        // Either winding is accepted, as projected triangles may face towards or away from the
        // viewer; points on an edge count as covered.
        if ((ab >= 0.0f && bc >= 0.0f && ca >= 0.0f) || (ab <= 0.0f && bc <= 0.0f && ca <= 0.0f)) {
            return true;
        }
    }
    return false;
}

const SolidTextModel& TitleText() {
    static const SolidTextModel text(SceneFont(), U"MIRBO", glm::vec3(-1.5f, 0.5f, -2.0f),
                                     glm::vec2(1.0f, 1.0f), 1.0f);
    return text;
}

const SolidTextModel& SubtitleText() {
    static const SolidTextModel text(SceneFont(), U"DEZA 20/6 2012", glm::vec3(-0.6f, 0.2f, -2.0f),
                                     glm::vec2(0.2f, 0.3f), 0.2f);
    return text;
}

bool TextCovers(const testsupport::ExpectedProjection& view, glm::vec2 pixel) {
    const Ray ray{glm::vec3(view.Eye()), glm::vec3(view.DirectionThrough(pixel))};
    return TitleText().Hits(ray) || SubtitleText().Hits(ray);
}

float DistanceToLines(const testsupport::ExpectedProjection& view, glm::vec2 pixel) {
    float best = std::numeric_limits<float>::max();
    // Corners joined by an edge differ in one bit. Only unset bits are added, so each of the 12
    // edges comes up once: from 5 (binary 101) only bit 2 leads on, to 7.
    for (int from = 0; from < 8; ++from) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            const int to = from | bit;
            if (to != from) {
                best = std::min(
                    best, DistanceToSegment(pixel, view.ToPixel(testsupport::CubeCorner(from)),
                                            view.ToPixel(testsupport::CubeCorner(to))));
            }
        }
    }
    const glm::vec2 origin = view.ToPixel(glm::vec3(0.0f));
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 tip(0.0f);
        // Any other point on the axis would do, since only the direction of the projected line
        // matters.
        tip[axis] = 0.5f;
        best = std::min(best, DistanceToLine(pixel, origin, view.ToPixel(tip)));
    }
    return best;
}

}  // namespace rendertest
