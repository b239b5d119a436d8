// The teapot's levels of detail: chosen by its size on screen, every triangle stays within half a
// pixel of the surface, measured here against the Bezier patches themselves, and no finer than
// that needs; every level's triangles face the way of their normals; each patch and direction gets
// its own count; shared edges stay closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "geometry/teapot/TeapotDetail.h"
#include "geometry/teapot/TeapotMesh.h"
#include "geometry/teapot/TeapotPatches.h"

namespace geometry {
namespace {

constexpr int kUpperBodyPatch = 4;
constexpr int kSpoutPatch = 16;
constexpr int kBottomPatch = 28;

// The data's patch p at (u, v), summed from the Bernstein form.
glm::dvec3 SurfacePoint(int p, double u, double v) {
    const auto bernstein = [](double t) {
        const double s = 1.0 - t;
        return std::array<double, 4>{s * s * s, 3.0 * s * s * t, 3.0 * s * t * t, t * t * t};
    };
    const std::array<double, 4> bu = bernstein(u);
    const std::array<double, 4> bv = bernstein(v);
    const TeapotPatch& indices = TeapotPatchIndices()[static_cast<std::size_t>(p)];
    glm::dvec3 point(0.0);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            point += bu[i] * bv[j] * glm::dvec3(TeapotControlPoints()[indices[4 * i + j]]);
        }
    }
    return point;
}

// Segments of one patch along its u and its v parameter.
struct PatchSegments {
    int u = 1;
    int v = 1;
};

PatchSegments SegmentsOf(const PatchLines& lines) {
    return {static_cast<int>(lines.u.size()) - 1, static_cast<int>(lines.v.size()) - 1};
}

// A mesh with its grids, and where the data frame goes in it.
struct GridMesh {
    TeapotGrids grids;
    Mesh mesh;
    std::vector<std::uint32_t> firstVertex;  // per patch
    glm::dmat4 dataToMesh{1.0};

    const PatchLines& Lines(int p) const { return grids[static_cast<std::size_t>(p)]; }
    glm::dvec3 Vertex(int p, int i, int j) const {
        const PatchSegments n = SegmentsOf(Lines(p));
        return glm::dvec3(
            mesh.vertices[firstVertex[static_cast<std::size_t>(p)] + i * (n.v + 1) + j].position);
    }
    glm::dvec3 OnSurface(int p, double u, double v) const {
        return glm::dvec3(dataToMesh * glm::dvec4(SurfacePoint(p, u, v), 1.0));
    }
};

// The mesh's vertices are patch points at known parameters, so four of them that are not in one
// plane give the map from the data frame to the mesh's.
GridMesh Build(const TeapotGrids& grids) {
    GridMesh g{grids, BuildTeapotMesh(grids), {}, glm::dmat4(1.0)};
    std::uint32_t first = 0;
    for (const PatchLines& lines : grids) {
        g.firstVertex.push_back(first);
        first += static_cast<std::uint32_t>(lines.u.size() * lines.v.size());
    }
    // First inner vertices of the body, the handle, the spout and the lid.
    const std::array<int, 4> kPatches{kUpperBodyPatch, 12, 16, 24};
    glm::dmat4 data(1.0), mesh(1.0);
    for (int k = 0; k < 4; ++k) {
        const int p = kPatches[static_cast<std::size_t>(k)];
        const PatchLines& lines = grids[static_cast<std::size_t>(p)];
        data[k] = glm::dvec4(SurfacePoint(p, lines.u[1], lines.v[1]), 1.0);
        mesh[k] = glm::dvec4(g.Vertex(p, 1, 1), 1.0);
    }
    g.dataToMesh = mesh * glm::inverse(data);
    return g;
}

double PlaneDistance(const glm::dvec3& point, const glm::dvec3& a, const glm::dvec3& b,
                     const glm::dvec3& c, bool& degenerate) {
    const glm::dvec3 normal = glm::cross(b - a, c - a);
    degenerate = glm::length(normal) < 1e-14;
    return degenerate ? 0.0 : std::abs(glm::dot(point - a, normal)) / glm::length(normal);
}

// The largest distance, over a dense sampling of every patch, from the surface to the plane of
// the triangle drawn for that part of it (a cell's other triangle where one is dropped for a
// collapsed edge).
double LargestDeviation(const GridMesh& g) {
    constexpr int kSamples = 6;
    double largest = 0.0;
    for (int p = 0; p < kTeapotPatchCount; ++p) {
        const PatchSegments n = SegmentsOf(g.Lines(p));
        const std::vector<double>& u = g.Lines(p).u;
        const std::vector<double>& v = g.Lines(p).v;
        for (int i = 0; i < n.u; ++i) {
            for (int j = 0; j < n.v; ++j) {
                const glm::dvec3 a = g.Vertex(p, i, j), b = g.Vertex(p, i + 1, j),
                                 c = g.Vertex(p, i + 1, j + 1), d = g.Vertex(p, i, j + 1);
                for (int si = 0; si <= kSamples; ++si) {
                    for (int ti = 0; ti <= kSamples; ++ti) {
                        const double s = static_cast<double>(si) / kSamples;
                        const double t = static_cast<double>(ti) / kSamples;
                        const glm::dvec3 point = g.OnSurface(p, u[i] + s * (u[i + 1] - u[i]),
                                                             v[j] + t * (v[j + 1] - v[j]));
                        bool degenerate = false;
                        double distance = t <= s ? PlaneDistance(point, a, b, c, degenerate)
                                                 : PlaneDistance(point, a, c, d, degenerate);
                        if (degenerate) {
                            distance = t <= s ? PlaneDistance(point, a, c, d, degenerate)
                                              : PlaneDistance(point, a, b, c, degenerate);
                        }
                        largest = std::max(largest, distance);
                    }
                }
            }
        }
    }
    return largest;
}

std::size_t Triangles(const TeapotGrids& grids) {
    std::size_t quads = 0;
    for (const PatchLines& lines : grids) {
        quads += (lines.u.size() - 1) * (lines.v.size() - 1);
    }
    return 2 * quads;
}

TEST(TeapotDetail, TrianglesStayWithinHalfAPixelOfTheSurfaceAndUseMostOfThatBudget) {
    // The teapot's width on screen, in pixels; it is one mesh unit wide.
    const double kWidths[] = {12.0, 60.0, 170.0, 500.0, 1500.0, 5000.0};
    std::size_t previousTriangles = 0;
    for (const double width : kWidths) {
        SCOPED_TRACE(testing::Message() << width << " pixels wide");
        const double tolerance = 0.5 / width;
        const int level = TeapotLevelFor(tolerance);
        ASSERT_LE(TeapotLevelTolerance(level), tolerance);
        ASSERT_GT(TeapotLevelTolerance(level - 1), tolerance);  // the coarsest level that keeps it
        const TeapotGrids grids = TeapotGridsWithin(TeapotLevelTolerance(level));
        const double pixels = LargestDeviation(Build(grids)) * width;
        std::printf("[ detail   ] %6.0f px wide: level %2d, %6zu triangles, %.3f px off\n", width,
                    level, Triangles(grids), pixels);
        EXPECT_LE(pixels, 0.5);
        // Levels step by a factor of 1.41 in tolerance and the bound behind the choice is a
        // bound: at least a sixth of the half pixel is used, or the grid is finer than it needs.
        EXPECT_GE(pixels, 0.5 / 6.0);
        EXPECT_GT(Triangles(grids), previousTriangles);
        previousTriangles = Triangles(grids);
    }
}

// However coarse the level, every triangle turns its front, the side its corners wind
// counter-clockwise around, toward the normals at its corners: a grid too coarse for a tight bend
// (the rim's curl, the spout's lip, the overhang under the knob, a half tube with one segment
// around) lays triangles across the surface or flat against it, facing away from their normals.
TEST(TeapotDetail, EveryLevelsTrianglesFaceTheWayOfTheirNormals) {
    TeapotGrids previous{};
    for (int level = 0; level < kTeapotDetailLevels; ++level) {
        const TeapotGrids grids = TeapotGridsWithin(TeapotLevelTolerance(level));
        if (level > 0 && grids == previous) {
            continue;  // the same grids as the level before: the same mesh
        }
        previous = grids;
        const Mesh mesh = BuildTeapotMesh(grids);
        int against = 0;
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            const std::array<std::uint32_t, 3> corners{mesh.indices[3 * t], mesh.indices[3 * t + 1],
                                                       mesh.indices[3 * t + 2]};
            const auto position = [&](int k) {
                return glm::dvec3(mesh.vertices[corners[static_cast<std::size_t>(k)]].position);
            };
            const glm::dvec3 face =
                glm::cross(position(1) - position(0), position(2) - position(0));
            const bool agrees = std::all_of(corners.begin(), corners.end(), [&](std::uint32_t c) {
                return glm::dot(face, glm::dvec3(mesh.vertices[c].normal)) > 0.0;
            });
            against += agrees ? 0 : 1;
        }
        EXPECT_EQ(against, 0) << "level " << level << " of " << mesh.TriangleCount()
                              << " triangles";
    }
}

TEST(TeapotDetail, EachPatchAndDirectionGetsItsOwnCount) {
    const TeapotGrids grids = TeapotGridsWithin(0.5 / 170.0);
    // The segments of a patch of revolution around the vertical axis and along its profile;
    // which parameter runs around is read from the data.
    const auto aroundAndAlong = [&](int p) {
        const auto azimuth = [](const glm::dvec3& q) { return std::atan2(q.y, q.x); };
        const double turnAlongV =
            std::abs(azimuth(SurfacePoint(p, 0.5, 1.0)) - azimuth(SurfacePoint(p, 0.5, 0.0)));
        const PatchSegments n = SegmentsOf(grids[static_cast<std::size_t>(p)]);
        return turnAlongV > 1.0 ? std::pair{n.v, n.u} : std::pair{n.u, n.v};
    };
    // The body curves much more around than up; the bottom is nearly flat across.
    for (const int p : {kUpperBodyPatch, kBottomPatch}) {
        const auto [around, along] = aroundAndAlong(p);
        EXPECT_GT(around, along) << "patch " << p;
    }
    EXPECT_LT(aroundAndAlong(kBottomPatch).second, aroundAndAlong(kSpoutPatch).second);
    std::set<int> counts;
    for (const PatchLines& lines : grids) {
        const PatchSegments n = SegmentsOf(lines);
        counts.insert(n.u);
        counts.insert(n.v);
    }
    EXPECT_GE(counts.size(), 3u) << "not one grid for all";
}

// The control points along side 0 (u = 0), 1 (u = 1), 2 (v = 0) or 3 (v = 1) of a patch.
std::array<int, 4> SideControlPoints(int p, int side) {
    const TeapotPatch& c = TeapotPatchIndices()[static_cast<std::size_t>(p)];
    std::array<int, 4> points{};
    for (int k = 0; k < 4; ++k) {
        points[k] = side == 0 ? c[k] : side == 1 ? c[12 + k] : side == 2 ? c[4 * k] : c[4 * k + 3];
    }
    return points;
}

glm::dvec3 ControlPoint(int index) {
    return glm::dvec3(TeapotControlPoints()[static_cast<std::size_t>(index)]);
}

// The same curve: the same control points (by position), in either order, not all one point.
bool SameCurve(const std::array<int, 4>& a, const std::array<int, 4>& b) {
    bool forward = true, backward = true, point = true;
    for (int k = 0; k < 4; ++k) {
        forward = forward && ControlPoint(a[k]) == ControlPoint(b[k]);
        backward = backward && ControlPoint(a[k]) == ControlPoint(b[3 - k]);
        point = point && ControlPoint(a[k]) == ControlPoint(a[0]);
    }
    return (forward || backward) && !point;
}

std::set<std::tuple<float, float, float>> SideVertices(const GridMesh& g, int p, int side) {
    const PatchSegments n = SegmentsOf(g.Lines(p));
    std::set<std::tuple<float, float, float>> vertices;
    const int count = side < 2 ? n.v : n.u;
    for (int k = 0; k <= count; ++k) {
        const glm::vec3 v(side == 0   ? g.Vertex(p, 0, k)
                          : side == 1 ? g.Vertex(p, n.u, k)
                          : side == 2 ? g.Vertex(p, k, 0)
                                      : g.Vertex(p, k, n.v));
        vertices.insert({v.x, v.y, v.z});
    }
    return vertices;
}

TEST(TeapotDetail, PatchesMeetingAtAnEdgePutTheSameVerticesOnIt) {
    const GridMesh g = Build(TeapotGridsWithin(0.5 / 700.0));
    int sharedSides = 0;
    for (int a = 0; a < kTeapotPatchCount; ++a) {
        for (int b = a + 1; b < kTeapotPatchCount; ++b) {
            for (int sideA = 0; sideA < 4; ++sideA) {
                for (int sideB = 0; sideB < 4; ++sideB) {
                    if (SameCurve(SideControlPoints(a, sideA), SideControlPoints(b, sideB))) {
                        EXPECT_EQ(SideVertices(g, a, sideA), SideVertices(g, b, sideB))
                            << "patches " << a << " and " << b;
                        ++sharedSides;
                    }
                }
            }
        }
    }
    EXPECT_GT(sharedSides, 40);  // rim, body and bottom rings, lid, handle and spout halves
}

TEST(TeapotDetail, LevelsCoverEveryTolerance) {
    const struct {
        double tolerance;
        int level;
    } kCases[] = {
        {2.0, 0},
        {1.0, 0},
        {0.5, 2},
        {0.3, 4},
        {1e-300, kTeapotDetailLevels - 1},
        {0.0, kTeapotDetailLevels - 1},
        {-1.0, kTeapotDetailLevels - 1},
        {std::nan(""), kTeapotDetailLevels - 1},
        {INFINITY, 0},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(TeapotLevelFor(c.tolerance), c.level) << c.tolerance;
    }
}

}  // namespace
}  // namespace geometry
