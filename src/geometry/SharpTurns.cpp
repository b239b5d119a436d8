/*
 * Sorts a mesh's triangles into plain and sharply turning ones by comparing their corner normals
 * in pairs. SharplyTurning() makes the marks, and PlainThenSharp() uses them to build one index
 * list that can be drawn as two ranges.
 */
#include "geometry/SharpTurns.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace geometry {

namespace {

// Whether the directions of `a` and `b` part by more than the angle of `cosine` (positive),
// without the square roots of their lengths.
bool PartBeyond(const glm::vec3& a, const glm::vec3& b, float cosine) {
    const float along = glm::dot(a, b);
    // Squaring loses the sign, so angles past 90 degrees are caught first. For unit normals 40
    // degrees apart, 0.766 squared is 0.587, below 0.671 for 35 degrees, so they part beyond it.
    return along < 0.0f || along * along < cosine * cosine * glm::dot(a, a) * glm::dot(b, b);
}

}  // namespace

std::vector<std::uint8_t> SharplyTurning(const Mesh& mesh) {
    const auto cosine = static_cast<float>(std::cos(kSharpTurnDegrees * std::numbers::pi / 180.0));
    std::vector<std::uint8_t> sharp(mesh.TriangleCount());
    for (std::size_t t = 0; t < sharp.size(); ++t) {
        const glm::vec3& a = mesh.vertices[mesh.indices[3 * t]].normal;
        const glm::vec3& b = mesh.vertices[mesh.indices[3 * t + 1]].normal;
        const glm::vec3& c = mesh.vertices[mesh.indices[3 * t + 2]].normal;
        sharp[t] = PartBeyond(a, b, cosine) || PartBeyond(b, c, cosine) || PartBeyond(c, a, cosine)
                       ? 1
                       : 0;
    }
    return sharp;
}

std::vector<std::uint32_t> PlainThenSharp(const Mesh& mesh, const std::vector<std::uint8_t>& sharp,
                                          std::size_t& plainCount) {
    std::vector<std::uint32_t> ordered;
    ordered.reserve(mesh.indices.size());
    // `sharp` needs one entry per triangle. Marks of 0, 1, 0 give the triangles in the order 0, 2,
    // 1.
    for (const std::uint8_t kind : {std::uint8_t{0}, std::uint8_t{1}}) {
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            if (sharp[t] == kind) {
                const auto corners = mesh.indices.begin() + 3 * static_cast<std::ptrdiff_t>(t);
                ordered.insert(ordered.end(), corners, corners + 3);
            }
        }
        // Counted in indices, not triangles: 6 for two plain ones.
        if (kind == 0) {
            plainCount = ordered.size();
        }
    }
    return ordered;
}

}  // namespace geometry
