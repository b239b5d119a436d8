#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "EvenTeapot.h"
#include "geometry/teapot/TeapotMesh.h"
#include "geometry/teapot/TeapotPatches.h"

namespace geometry {
namespace {

// Layout and key numbers of the classic data set (z up, spout toward +x).
struct PatchRange {
    int first;
    int last;
    bool Contains(int patch) const { return patch >= first && patch <= last; }
};
constexpr PatchRange kRim{0, 3};
constexpr PatchRange kUpperBody{4, 7};
constexpr PatchRange kLowerBody{8, 11};
constexpr PatchRange kHandle{12, 15};
constexpr PatchRange kSpout{16, 19};
constexpr PatchRange kKnob{20, 23};
constexpr PatchRange kLidDome{24, 27};
constexpr PatchRange kBottom{28, 31};

constexpr double kKnobTop = 3.15;     // z of the top of the lid; the base lies at z = 0
constexpr double kHandleBack = -3.0;  // x of the outermost point of the handle
constexpr double kBodyRadius = 2.0;   // widest radius of the body
constexpr double kOpeningZ = 2.4;     // z of the rim, the lid's lower edge and the spout's mouth
constexpr double kSpoutTipCurve[] = {3.3, 3.525, 3.45, 3.2};  // x of the spout's outer lip curve

int VerticesPerPatch(int n) {
    return (n + 1) * (n + 1);
}

int PatchOfVertex(std::uint32_t vertex, int n) {
    return static_cast<int>(vertex) / VerticesPerPatch(n);
}

std::uint32_t GridIndex(int n, int patch, int i, int j) {
    return static_cast<std::uint32_t>(patch * VerticesPerPatch(n) + i * (n + 1) + j);
}

struct Box {
    glm::dvec3 low{std::numeric_limits<double>::max()};
    glm::dvec3 high{std::numeric_limits<double>::lowest()};
};

Box BoundsOf(const Mesh& mesh) {
    Box box;
    for (const Vertex& vertex : mesh.vertices) {
        box.low = glm::min(box.low, glm::dvec3(vertex.position));
        box.high = glm::max(box.high, glm::dvec3(vertex.position));
    }
    return box;
}

// Maps scene positions back into the original data frame, using only where the base, the top
// of the lid, the back of the handle and the mirror plane must end up.
class DataFrame {
  public:
    explicit DataFrame(const Mesh& mesh) : box_(BoundsOf(mesh)) {
        scale_ = (box_.high.y - box_.low.y) / kKnobTop;
    }
    glm::dvec3 Position(const glm::vec3& p) const {
        return {(p.x - box_.low.x) / scale_ + kHandleBack, -p.z / scale_,
                (p.y - box_.low.y) / scale_};
    }
    static glm::dvec3 Direction(const glm::vec3& n) { return {n.x, -n.z, n.y}; }

  private:
    Box box_;
    double scale_ = 1.0;
};

double Radius(const glm::dvec3& p) {
    return std::hypot(p.x, p.y);
}

glm::dvec3 Corner(const Mesh& mesh, std::size_t triangle, int corner) {
    return glm::dvec3(mesh.vertices[mesh.indices[3 * triangle + corner]].position);
}

TEST(TeapotPatches, TableHasTheTeapotsSymmetries) {
    const auto patches = TeapotPatchIndices();
    const auto points = TeapotControlPoints();
    ASSERT_EQ(patches.size(), 32u);
    ASSERT_EQ(points.size(), 306u);
    for (const TeapotPatch& patch : patches) {
        for (int index : patch) {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 306);
        }
    }
    auto point = [&](int patch, int k) { return glm::dvec3(points[patches[patch][k]]); };

    // Rings of four patches around the vertical axis: each is its predecessor turned by 90
    // degrees (the bottom ring runs the other way round).
    const struct {
        PatchRange ring;
        double turn;  // +1: (x, y) -> (-y, x), -1: (x, y) -> (y, -x)
    } kRings[] = {{kRim, -1},  {kUpperBody, -1}, {kLowerBody, -1},
                  {kKnob, -1}, {kLidDome, -1},   {kBottom, +1}};
    for (const auto& ring : kRings) {
        for (int patch = ring.ring.first; patch < ring.ring.last; ++patch) {
            for (int k = 0; k < 16; ++k) {
                const glm::dvec3 p = point(patch, k);
                const glm::dvec3 turned(-ring.turn * p.y, ring.turn * p.x, p.z);
                EXPECT_LT(glm::length(turned - point(patch + 1, k)), 1e-6)
                    << "patch " << patch + 1 << " point " << k;
            }
        }
    }
    // Handle and spout: the second patch of each pair mirrors the first in y = 0, its columns
    // reversed.
    for (int patch = kHandle.first; patch <= kSpout.last; patch += 2) {
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const glm::dvec3 p = point(patch, 4 * i + j);
                const glm::dvec3 q = point(patch + 1, 4 * i + 3 - j);
                EXPECT_LT(glm::length(glm::dvec3(p.x, -p.y, p.z) - q), 1e-6)
                    << "patch " << patch + 1 << " row " << i << " column " << 3 - j;
            }
        }
    }
}

TEST(TeapotMesh, TriangleAndVertexCountsFollowTheGrid) {
    for (int n : {2, 3, 7, 12}) {
        const Mesh mesh = EvenTeapotMesh(n);
        const std::size_t quads = 32u * n * n;
        const std::size_t collapsedEdgeCells = 8u * n;  // 4 lid-top and 4 base-centre patches
        EXPECT_EQ(mesh.TriangleCount(), 2 * quads - collapsedEdgeCells) << "n = " << n;
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        EXPECT_EQ(mesh.vertices.size(), 32u * (n + 1) * (n + 1)) << "n = " << n;
        EXPECT_TRUE(std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                [&](std::uint32_t i) { return i < mesh.vertices.size(); }));
    }
}

TEST(TeapotMesh, RejectsGridLinesThatDoNotRiseFromZeroToOne) {
    std::vector<double> tooMany;
    for (int k = 0; k <= kMaxTeapotSegments + 1; ++k) {
        tooMany.push_back(static_cast<double>(k) / (kMaxTeapotSegments + 1));
    }
    const std::vector<double> kLines[] = {
        {}, {0.0}, {0.0, 0.5}, {0.5, 1.0}, {0.0, 0.5, 0.5, 1.0}, {0.0, 0.6, 0.4, 1.0}, tooMany};
    for (const std::vector<double>& lines : kLines) {
        TeapotGrids grids;
        grids[5].v = lines;
        EXPECT_THROW(BuildTeapotMesh(grids), std::invalid_argument) << lines.size() << " lines";
    }
}

TEST(TeapotMesh, VerticesAreFiniteWithUnitNormals) {
    for (int n : {2, 12}) {
        const Mesh mesh = EvenTeapotMesh(n);
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            const Vertex& vertex = mesh.vertices[v];
            for (int c = 0; c < 3; ++c) {
                ASSERT_TRUE(std::isfinite(vertex.position[c])) << "n = " << n << " vertex " << v;
                ASSERT_TRUE(std::isfinite(vertex.normal[c])) << "n = " << n << " vertex " << v;
            }
            ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f) << "n = " << n << " vertex " << v;
        }
    }
}

TEST(TeapotMesh, HasNoDegenerateTriangles) {
    for (int n : {2, 12, 40}) {
        const Mesh mesh = EvenTeapotMesh(n);
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            const glm::dvec3 a = Corner(mesh, t, 0);
            const double area =
                0.5 * glm::length(glm::cross(Corner(mesh, t, 1) - a, Corner(mesh, t, 2) - a));
            ASSERT_GT(area, 1e-9) << "n = " << n << " triangle " << t;
        }
    }
}

TEST(TeapotMesh, TrianglesWindCounterClockwiseAroundTheirNormals) {
    // Fine enough that no triangle bends away from its vertex normals by a right angle, even
    // at the tight curl of the spout's lip.
    for (int n : {12, 24}) {
        const Mesh mesh = EvenTeapotMesh(n);
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            const glm::dvec3 a = Corner(mesh, t, 0);
            const glm::dvec3 face = glm::cross(Corner(mesh, t, 1) - a, Corner(mesh, t, 2) - a);
            for (int corner = 0; corner < 3; ++corner) {
                const glm::vec3 normal = mesh.vertices[mesh.indices[3 * t + corner]].normal;
                ASSERT_GT(glm::dot(face, glm::dvec3(normal)), 0.0)
                    << "n = " << n << " triangle " << t << " corner " << corner;
            }
        }
    }
}

TEST(TeapotMesh, NormalsPointAwayFromTheAxisOnBodyLidAndBase) {
    const int n = 12;
    const Mesh mesh = EvenTeapotMesh(n);
    const DataFrame frame(mesh);
    const glm::dvec3 middle(0.0, 0.0, 0.5 * kKnobTop);
    const struct {
        PatchRange patches;
        bool fromMiddle;  // measured from the middle of the axis instead of radially
    } kCases[] = {{kUpperBody, false},
                  {kLowerBody, false},
                  {kKnob, false},
                  {kLidDome, false},
                  {kBottom, true}};
    for (const auto& c : kCases) {
        for (int patch = c.patches.first; patch <= c.patches.last; ++patch) {
            for (int k = 0; k < VerticesPerPatch(n); ++k) {
                const Vertex& vertex = mesh.vertices[patch * VerticesPerPatch(n) + k];
                const glm::dvec3 p = frame.Position(vertex.position);
                const glm::dvec3 away = c.fromMiddle ? p - middle : glm::dvec3(p.x, p.y, 0.0);
                if (glm::length(away) < 1e-4) {
                    continue;  // the top of the knob lies on the axis
                }
                EXPECT_GT(glm::dot(away, DataFrame::Direction(vertex.normal)), 0.0)
                    << "patch " << patch << " vertex " << k;
            }
        }
    }
}

std::array<double, 4> Bernstein(double t) {
    const double s = 1.0 - t;
    return {s * s * s, 3.0 * s * s * t, 3.0 * s * t * t, t * t * t};
}

// A point of a patch straight from the control point table, in the data frame.
glm::dvec3 PatchPoint(int patch, double u, double v) {
    const std::array<double, 4> bu = Bernstein(u);
    const std::array<double, 4> bv = Bernstein(v);
    glm::dvec3 point(0.0);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const glm::vec3 control = TeapotControlPoints()[TeapotPatchIndices()[patch][4 * i + j]];
            point += bu[i] * bv[j] * glm::dvec3(control);
        }
    }
    return point;
}

// Difference quotient over [t - h, t + h] clipped to [0, 1].
template <typename F>
glm::dvec3 Derivative(F curve, double t) {
    constexpr double h = 1e-6;
    const double low = std::max(0.0, t - h);
    const double high = std::min(1.0, t + h);
    return (curve(high) - curve(low)) / (high - low);
}

TEST(TeapotMesh, NormalsAreTheSurfaceNormals) {
    const int n = 12;
    const Mesh mesh = EvenTeapotMesh(n);
    for (int patch = 0; patch < 32; ++patch) {
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                const double u = static_cast<double>(i) / n;
                const double v = static_cast<double>(j) / n;
                const glm::dvec3 du =
                    Derivative([&](double t) { return PatchPoint(patch, t, v); }, u);
                const glm::dvec3 dv =
                    Derivative([&](double t) { return PatchPoint(patch, u, t); }, v);
                // Where a patch edge collapses to the top of the knob or the centre of the base,
                // the derivative along it vanishes; the surface is level there.
                const bool collapsed = glm::length(du) < 1e-6 || glm::length(dv) < 1e-6;
                const glm::dvec3 expected =
                    collapsed ? glm::dvec3(0, 0, 1) : glm::normalize(glm::cross(du, dv));
                const glm::vec3 normal = mesh.vertices[GridIndex(n, patch, i, j)].normal;
                EXPECT_NEAR(std::abs(glm::dot(DataFrame::Direction(normal), expected)), 1.0, 1e-6)
                    << "patch " << patch << " at " << i << ", " << j;
            }
        }
    }
}

// Solid angle of triangle abc seen from the origin, signed by its winding.
double SolidAngle(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c) {
    const double la = glm::length(a), lb = glm::length(b), lc = glm::length(c);
    const double numerator = glm::dot(a, glm::cross(b, c));
    const double denominator =
        la * lb * lc + glm::dot(a, b) * lc + glm::dot(b, c) * la + glm::dot(c, a) * lb;
    return 2.0 * std::atan2(numerator, denominator);
}

// How many times the outward-facing surface wraps around q: about 1 inside, 0 outside.
double WindingNumber(const Mesh& mesh, const glm::dvec3& q) {
    double sum = 0.0;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        sum += SolidAngle(Corner(mesh, t, 0) - q, Corner(mesh, t, 1) - q, Corner(mesh, t, 2) - q);
    }
    return sum / (4.0 * std::numbers::pi);
}

TEST(TeapotMesh, NormalsPointOutOfTheTeapotEverywhere) {
    // Covers the handle and spout too: just behind every vertex is inside, just in front of it
    // outside. Interior grid vertices only, away from the open edges where the winding number
    // is fractional; at this resolution none of them lies inside another part.
    const int n = 6;
    const double step = 1e-3;
    const Mesh mesh = EvenTeapotMesh(n);
    for (int patch = 0; patch < 32; ++patch) {
        for (int i = 1; i < n; ++i) {
            for (int j = 1; j < n; ++j) {
                const Vertex& vertex = mesh.vertices[GridIndex(n, patch, i, j)];
                const glm::dvec3 p(vertex.position);
                const glm::dvec3 normal(vertex.normal);
                EXPECT_GT(WindingNumber(mesh, p - step * normal), 0.5)
                    << "patch " << patch << " at " << i << ", " << j;
                EXPECT_LT(WindingNumber(mesh, p + step * normal), 0.5)
                    << "patch " << patch << " at " << i << ", " << j;
            }
        }
    }
}

// The grid vertices along one edge of a patch, and the control points defining that edge.
struct PatchEdge {
    std::array<int, 4> controlSlots;
    std::uint32_t (*vertex)(int n, int patch, int k);
};
const PatchEdge kPatchEdges[] = {
    {{0, 1, 2, 3}, [](int n, int patch, int k) { return GridIndex(n, patch, 0, k); }},
    {{12, 13, 14, 15}, [](int n, int patch, int k) { return GridIndex(n, patch, n, k); }},
    {{0, 4, 8, 12}, [](int n, int patch, int k) { return GridIndex(n, patch, k, 0); }},
    {{3, 7, 11, 15}, [](int n, int patch, int k) { return GridIndex(n, patch, k, n); }},
};

std::array<glm::dvec3, 4> EdgeControlPoints(int patch, const PatchEdge& edge) {
    std::array<glm::dvec3, 4> result;
    for (int k = 0; k < 4; ++k) {
        result[k] =
            glm::dvec3(TeapotControlPoints()[TeapotPatchIndices()[patch][edge.controlSlots[k]]]);
    }
    return result;
}

bool SamePoints(const std::array<glm::dvec3, 4>& a, const std::array<glm::dvec3, 4>& b,
                bool reversed) {
    for (int k = 0; k < 4; ++k) {
        if (glm::length(a[k] - b[reversed ? 3 - k : k]) > 1e-9) {
            return false;
        }
    }
    return true;
}

bool IsCollapsed(const std::array<glm::dvec3, 4>& points) {
    return std::all_of(points.begin(), points.end(),
                       [&](const glm::dvec3& p) { return p == points[0]; });
}

TEST(TeapotMesh, SharedPatchEdgesMatchInPositionAndNormal) {
    const int n = 12;
    const Mesh mesh = EvenTeapotMesh(n);
    int sharedEdges = 0;
    for (int a = 0; a < 32; ++a) {
        for (int b = a + 1; b < 32; ++b) {
            for (const PatchEdge& edgeA : kPatchEdges) {
                for (const PatchEdge& edgeB : kPatchEdges) {
                    const auto pointsA = EdgeControlPoints(a, edgeA);
                    const auto pointsB = EdgeControlPoints(b, edgeB);
                    if (IsCollapsed(pointsA)) {
                        continue;  // the top of the knob or the centre of the base
                    }
                    for (bool reversed : {false, true}) {
                        if (!SamePoints(pointsA, pointsB, reversed)) {
                            continue;
                        }
                        ++sharedEdges;
                        for (int k = 0; k <= n; ++k) {
                            const Vertex& va = mesh.vertices[edgeA.vertex(n, a, k)];
                            const Vertex& vb =
                                mesh.vertices[edgeB.vertex(n, b, reversed ? n - k : k)];
                            EXPECT_LT(glm::length(va.position - vb.position), 1e-6f)
                                << "patches " << a << ", " << b << " at " << k;
                            EXPECT_LT(glm::length(va.normal - vb.normal), 1e-5f)
                                << "patches " << a << ", " << b << " at " << k;
                        }
                    }
                }
            }
        }
    }
    // Rim 4 + 4 to the body, body 8 + 4 + 4 to the base, base 4, handle 6, spout 6, lid 12.
    EXPECT_EQ(sharedEdges, 52);
}

// Welds vertices closer than the tolerance and counts how many triangles use each edge.
std::map<std::pair<std::uint32_t, std::uint32_t>, int> EdgeUses(const Mesh& mesh) {
    std::vector<std::uint32_t> order(mesh.vertices.size());
    std::iota(order.begin(), order.end(), 0u);
    auto positionOf = [&](std::uint32_t v) { return mesh.vertices[v].position; };
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return positionOf(a).x < positionOf(b).x; });
    std::vector<std::uint32_t> weld(mesh.vertices.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        weld[order[k]] = order[k];
        for (std::size_t m = k; m-- > 0;) {
            if (positionOf(order[k]).x - positionOf(order[m]).x > 1e-6f) {
                break;
            }
            if (glm::length(positionOf(order[k]) - positionOf(order[m])) <= 1e-6f) {
                weld[order[k]] = weld[order[m]];
                break;
            }
        }
    }
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            std::uint32_t from = weld[mesh.indices[3 * t + corner]];
            std::uint32_t to = weld[mesh.indices[3 * t + (corner + 1) % 3]];
            ++uses[std::minmax(from, to)];
        }
    }
    return uses;
}

// On the circle-like ring of the given radius in the plane of the rim (the rings are cubic
// approximations of circles, within half a percent).
bool OnOpeningRing(const glm::dvec3& p, double radius) {
    return std::abs(p.z - kOpeningZ) < 1e-4 && std::abs(Radius(p) - radius) < 0.02;
}

// Inside the box spanned by an edge's control points, which holds the whole edge curve.
bool InBox(const glm::dvec3& p, const glm::dvec3& low, const glm::dvec3& high) {
    constexpr double kTolerance = 1e-4;
    for (int c = 0; c < 3; ++c) {
        if (p[c] < low[c] - kTolerance || p[c] > high[c] + kTolerance) {
            return false;
        }
    }
    return true;
}

TEST(TeapotMesh, OpenEdgesAreExactlyTheKnownOpenings) {
    const int n = 12;
    const Mesh mesh = EvenTeapotMesh(n);
    const DataFrame frame(mesh);
    const struct {
        const char* name;
        bool (*contains)(const glm::dvec3& p);
        int expectedEdges;
    } kOpenings[] = {
        {"rim", [](const glm::dvec3& p) { return OnOpeningRing(p, 1.4); }, 4 * n},
        {"lid edge", [](const glm::dvec3& p) { return OnOpeningRing(p, 1.3); }, 4 * n},
        {"spout mouth",
         [](const glm::dvec3& p) {
             return InBox(p, {2.8, -0.15, kOpeningZ}, {3.2, 0.15, kOpeningZ});
         },
         2 * n},
        {"spout base",
         [](const glm::dvec3& p) {
             return InBox(p, {1.7, -0.66, 0.6}, {1.7, 0.66, 1.425});
         },
         2 * n},
        {"handle top",
         [](const glm::dvec3& p) {
             return InBox(p, {-1.6, -0.3, 2.025}, {-1.5, 0.3, 2.25});
         },
         2 * n},
        {"handle bottom",
         [](const glm::dvec3& p) {
             return InBox(p, {-2.0, -0.3, 0.6}, {-1.9, 0.3, 0.9});
         },
         2 * n},
    };
    std::vector<int> found(std::size(kOpenings), 0);
    int openEdges = 0;
    for (const auto& [edge, count] : EdgeUses(mesh)) {
        ASSERT_LE(count, 2) << "edge used by more than two triangles";
        if (count == 2) {
            continue;
        }
        ++openEdges;
        const glm::dvec3 from = frame.Position(mesh.vertices[edge.first].position);
        const glm::dvec3 to = frame.Position(mesh.vertices[edge.second].position);
        bool known = false;
        for (std::size_t o = 0; o < std::size(kOpenings); ++o) {
            if (kOpenings[o].contains(from) && kOpenings[o].contains(to)) {
                ++found[o];
                known = true;
            }
        }
        EXPECT_TRUE(known) << "open edge from (" << from.x << ", " << from.y << ", " << from.z
                           << ") to (" << to.x << ", " << to.y << ", " << to.z << ")";
    }
    for (std::size_t o = 0; o < std::size(kOpenings); ++o) {
        EXPECT_EQ(found[o], kOpenings[o].expectedEdges) << kOpenings[o].name;
    }
    EXPECT_EQ(openEdges, 16 * n);
}

// The data's vertical axis, around which body and lid revolve, becomes the y axis; the height of
// the even grid of 8 segments, which places every grid, is centred on the origin and its width
// is 1.
TEST(TeapotMesh, StandsOnItsAxisCentredInHeightAndOneUnitWide) {
    const int n = 8;
    const Mesh mesh = EvenTeapotMesh(n);
    const Box box = BoundsOf(mesh);
    const glm::dvec3 centre = 0.5 * (box.low + box.high);
    const glm::dvec3 size = box.high - box.low;
    EXPECT_NEAR(centre.y, 0.0, 1e-6);
    EXPECT_NEAR(centre.z, 0.0, 1e-6);  // the mirror plane
    EXPECT_NEAR(size.x, 1.0, 1e-6);

    // Spout tip: the largest x on the spout's outer lip curve, sampled densely.
    double spoutTip = 0.0;
    for (int s = 0; s <= 100000; ++s) {
        const std::array<double, 4> b = Bernstein(s / 100000.0);
        double x = 0.0;
        for (int k = 0; k < 4; ++k) {
            x += b[k] * kSpoutTipCurve[k];
        }
        spoutTip = std::max(spoutTip, x);
    }
    const double width = spoutTip - kHandleBack;
    EXPECT_NEAR(size.y, kKnobTop / width, 1e-3 * kKnobTop / width);
    EXPECT_NEAR(size.z, 2.0 * kBodyRadius / width, 1e-3 * 2.0 * kBodyRadius / width);
    // Measured from the axis, the handle reaches back and the spout forward as far as in the data.
    EXPECT_NEAR(box.low.x, kHandleBack / width, 1e-3);
    EXPECT_NEAR(box.high.x, spoutTip / width, 1e-3);

    // The axis points of the data, the top of the knob and the centre of the base, lie on the y
    // axis at the top and the bottom of the box.
    const std::span<const glm::vec3> points = TeapotControlPoints();
    const struct {
        const char* name;
        double dataZ;
        double sceneY;
    } kAxisPoints[] = {{"top of the knob", kKnobTop, box.high.y},
                       {"centre of the base", 0.0, box.low.y}};
    for (const auto& axisPoint : kAxisPoints) {
        SCOPED_TRACE(axisPoint.name);
        ASSERT_TRUE(std::any_of(points.begin(), points.end(), [&](const glm::vec3& p) {
            return p.x == 0.0f && p.y == 0.0f && std::abs(p.z - axisPoint.dataZ) < 1e-6;
        })) << "the data has no point there on its axis";
        EXPECT_TRUE(std::any_of(mesh.vertices.begin(), mesh.vertices.end(), [&](const Vertex& v) {
            return std::abs(v.position.x) < 1e-6 && std::abs(v.position.z) < 1e-6 &&
                   std::abs(v.position.y - axisPoint.sceneY) < 1e-6;
        }));
    }

    // Lid up, spout toward +x, handle toward -x, base down.
    auto extreme = [&](int axis, float sign) {
        const auto it = std::max_element(
            mesh.vertices.begin(), mesh.vertices.end(), [&](const Vertex& a, const Vertex& b) {
                return sign * a.position[axis] < sign * b.position[axis];
            });
        return static_cast<std::uint32_t>(it - mesh.vertices.begin());
    };
    const std::uint32_t highest = extreme(1, 1.0f), lowest = extreme(1, -1.0f);
    const std::uint32_t front = extreme(0, 1.0f), back = extreme(0, -1.0f);
    EXPECT_TRUE(kKnob.Contains(PatchOfVertex(highest, n)));
    EXPECT_TRUE(kBottom.Contains(PatchOfVertex(lowest, n)));
    EXPECT_TRUE(kSpout.Contains(PatchOfVertex(front, n)));
    EXPECT_TRUE(kHandle.Contains(PatchOfVertex(back, n)));
}

// The normal map holds the surface's outward normals: a grid with a vertex at every sample has,
// away from the patches' borders (where the normals of neighbours are averaged), the map's normal
// at each vertex as its own, and each vertex points at the centre of its sample's texel. So do
// the edges that collapse to a point (the knob's tip and the centre of the base, one edge of 8
// patches), where the normal is the surface's limit rather than a cross product of a derivative
// that has vanished, the same for all the patches meeting there.
TEST(TeapotMesh, TheNormalMapHoldsTheSurfacesNormalsWhereTheVerticesPointInIt) {
    constexpr int kSize = kTeapotNormalMapSize;
    const Mesh mesh = EvenTeapotMesh(kSize - 1);
    ASSERT_TRUE(mesh.normalMap);
    const NormalMap& map = *mesh.normalMap;
    ASSERT_EQ(mesh.normalMapPoints.size(), mesh.vertices.size());
    const std::vector<glm::vec3> texels = map.Texels();
    ASSERT_EQ(texels.size(), static_cast<std::size_t>(map.width * map.height));
    const auto position = [&](int p, int i, int j) {
        return mesh.vertices[static_cast<std::size_t>((p * kSize + i) * kSize + j)].position;
    };
    // Whether (i, j) lies on an edge of patch p whose vertices all stand at one point.
    const auto onCollapsedEdge = [&](int p, int i, int j) {
        bool row = i == 0 || i == kSize - 1;
        bool column = j == 0 || j == kSize - 1;
        for (int k = 0; k < kSize; ++k) {
            row = row && position(p, i, k) == position(p, i, 0);
            column = column && position(p, k, j) == position(p, 0, j);
        }
        return row || column;
    };
    int compared = 0;
    for (int p = 0; p < kTeapotPatchCount; ++p) {
        for (int i = 0; i < kSize; ++i) {
            for (int j = 0; j < kSize; ++j) {
                const std::size_t v = static_cast<std::size_t>((p * kSize + i) * kSize + j);
                const int x = p % kTeapotNormalMapColumns * kSize + j;
                const int y = p / kTeapotNormalMapColumns * kSize + i;
                const glm::vec2 point = mesh.normalMapPoints[v];
                EXPECT_NEAR(point.x * map.width, x + 0.5, 1e-3) << "patch " << p;
                EXPECT_NEAR(point.y * map.height, y + 0.5, 1e-3) << "patch " << p;
                const glm::vec3& texel = texels[static_cast<std::size_t>(y * map.width + x)];
                EXPECT_NEAR(glm::length(texel), 1.0f, 1e-5f);
                const bool border = i == 0 || j == 0 || i == kSize - 1 || j == kSize - 1;
                if (!border || onCollapsedEdge(p, i, j)) {
                    EXPECT_GT(glm::dot(texel, mesh.vertices[v].normal), 1.0f - 1e-6f)
                        << "patch " << p << " at " << i << ", " << j;
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, kTeapotPatchCount * (kSize - 2) * (kSize - 2) + 8 * kSize);
}

// The map's texels are worked out on each request (a renderer asks once per upload): every request
// gives the same texels, bit for bit, whatever was asked for in between.
TEST(TeapotMesh, TheNormalMapGivesTheSameTexelsOnEveryRequest) {
    const NormalMap& map = *TeapotNormalMap();
    const std::vector<glm::vec3> first = map.Texels();
    ASSERT_EQ(first.size(), static_cast<std::size_t>(map.width * map.height));
    const Mesh between = EvenTeapotMesh(3);
    ASSERT_EQ(between.normalMap.get(), &map);
    const std::vector<glm::vec3> second = map.Texels();
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(glm::vec3)), 0);
}

}  // namespace
}  // namespace geometry
