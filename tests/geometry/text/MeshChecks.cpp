/*
 * Measures triangle meshes so that tests can check area, coverage, closedness and extent.
 * TriangleAt turns three indices into double-precision corners and normals, and the front-face
 * functions filter and sum or search those triangles. IsClosedSurface and BoundsOf read the mesh
 * directly.
 */
#include "MeshChecks.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include <glm/geometric.hpp>

namespace text_test {

namespace {

double Cross2(glm::dvec2 a, glm::dvec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Tests which side of each edge the point lies on; mixed signs mean outside. For (0,0), (1,0),
// (0,1), the point (0.25,0.25) gives 0.25, 0.5, 0.25 and is inside, while (1,1) gives 1, -1, 1 and
// is outside. Either winding works, and a point on the border counts as inside.
bool InsideTriangle(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
    const double d1 = Cross2(b - a, p - a);
    const double d2 = Cross2(c - b, p - b);
    const double d3 = Cross2(a - c, p - c);
    const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNegative && hasPositive);
}

using PositionKey = std::array<float, 3>;

// Gives positions an ordering for use as map keys. Vertices that differ only in their normal share
// a key, but coordinates must match exactly.
PositionKey KeyOf(const glm::vec3& p) {
    return {p.x, p.y, p.z};
}

}  // namespace

Triangle TriangleAt(const geometry::Mesh& mesh, std::size_t triangle) {
    const auto& v = mesh.vertices;
    const auto& i = mesh.indices;
    const geometry::Vertex& a = v.at(i.at(3 * triangle));
    const geometry::Vertex& b = v.at(i.at(3 * triangle + 1));
    const geometry::Vertex& c = v.at(i.at(3 * triangle + 2));
    return {glm::dvec3(a.position), glm::dvec3(b.position), glm::dvec3(c.position),
            glm::dvec3(a.normal),   glm::dvec3(b.normal),   glm::dvec3(c.normal)};
}

glm::dvec3 WindingNormal(const Triangle& t) {
    return glm::cross(t.b - t.a, t.c - t.a);
}

double Area(const Triangle& t) {
    return 0.5 * glm::length(WindingNormal(t));
}

// Judges by the stored vertex normals, not the winding. For unit normals, 0.5 means within 60
// degrees of +z.
bool IsFrontFace(const Triangle& t) {
    return t.na.z > 0.5 && t.nb.z > 0.5 && t.nc.z > 0.5;
}

double FrontFaceArea(const geometry::Mesh& mesh) {
    double area = 0.0;
    for (std::size_t i = 0; i < mesh.TriangleCount(); ++i) {
        const Triangle t = TriangleAt(mesh, i);
        if (IsFrontFace(t)) {
            area += Area(t);
        }
    }
    return area;
}

bool FrontFaceCovers(const geometry::Mesh& mesh, glm::dvec2 point) {
    for (std::size_t i = 0; i < mesh.TriangleCount(); ++i) {
        const Triangle t = TriangleAt(mesh, i);
        if (IsFrontFace(t) &&
            InsideTriangle(point, glm::dvec2(t.a), glm::dvec2(t.b), glm::dvec2(t.c))) {
            return true;
        }
    }
    return false;
}

bool IsClosedSurface(const geometry::Mesh& mesh) {
    // Each undirected edge is stored under its smaller end first: travelling A to B adds one, B to
    // A subtracts one, so matched edges sum to zero. An edge with equal ends can only subtract, so
    // a triangle with coinciding corners makes the result false. An empty mesh counts as closed.
    std::map<std::pair<PositionKey, PositionKey>, int> balance;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const PositionKey from = KeyOf(mesh.vertices[mesh.indices[i + k]].position);
            const PositionKey to = KeyOf(mesh.vertices[mesh.indices[i + (k + 1) % 3]].position);
            if (from < to) {
                ++balance[{from, to}];
            } else {
                --balance[{to, from}];
            }
        }
    }
    return std::all_of(balance.begin(), balance.end(),
                       [](const auto& entry) { return entry.second == 0; });
}

Bounds BoundsOf(const geometry::Mesh& mesh) {
    constexpr double kHuge = std::numeric_limits<double>::max();
    // Starts inverted so that the first vertex replaces both ends; a mesh without vertices returns
    // min greater than max.
    Bounds bounds{glm::dvec3(kHuge), glm::dvec3(-kHuge)};
    for (const geometry::Vertex& vertex : mesh.vertices) {
        bounds.min = glm::min(bounds.min, glm::dvec3(vertex.position));
        bounds.max = glm::max(bounds.max, glm::dvec3(vertex.position));
    }
    return bounds;
}

}  // namespace text_test
