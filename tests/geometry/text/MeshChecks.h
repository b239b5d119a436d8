#pragma once

#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "geometry/Mesh.h"

namespace text_test {

struct Triangle {
    glm::dvec3 a, b, c;
    glm::dvec3 na, nb, nc;
};

Triangle TriangleAt(const geometry::Mesh& mesh, std::size_t triangle);
double Area(const Triangle& triangle);
// Unnormalised normal given by the corner order.
glm::dvec3 WindingNormal(const Triangle& triangle);
bool IsFrontFace(const Triangle& triangle);

double FrontFaceArea(const geometry::Mesh& mesh);
// Whether a ray along -z through the point hits a front-face triangle.
bool FrontFaceCovers(const geometry::Mesh& mesh, glm::dvec2 point);
// Whether every directed edge is matched by the same edge the other way round: the surface is
// closed and consistently wound.
bool IsClosedSurface(const geometry::Mesh& mesh);

struct Bounds {
    glm::dvec3 min, max;
};
Bounds BoundsOf(const geometry::Mesh& mesh);

}  // namespace text_test
