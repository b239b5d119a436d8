#include "geometry/text/TextExtruder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "geometry/tessellation/Triangulation.h"

namespace geometry {

namespace {

// Coordinates beyond this are taken for garbage rather than text.
constexpr double kMaxCoordinate = 1e6;
// Triangles smaller than this (in em squared) are dropped as degenerate.
constexpr double kMinTriangleArea = 1e-10;
// How far beside an edge the fill is probed to find its outer side.
constexpr double kProbeDistance = 1e-5;
constexpr std::uint32_t kNoVertex = std::numeric_limits<std::uint32_t>::max();

glm::dvec2 ToDouble(glm::vec2 point) {
    return {point.x, point.y};
}

double Cross(glm::dvec2 a, glm::dvec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool IsUsable(glm::vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y) &&
           std::abs(point.x) <= kMaxCoordinate && std::abs(point.y) <= kMaxCoordinate;
}

// The contour without repeated points, or nothing if it cannot bound an area.
std::optional<Contour> Cleaned(const Contour& contour) {
    Contour cleaned;
    for (const ContourPoint& point : contour) {
        if (!IsUsable(point.position)) {
            return std::nullopt;
        }
        if (!cleaned.empty() && IsSamePoint(cleaned.back().position, point.position)) {
            cleaned.back().corner = cleaned.back().corner || point.corner;
        } else {
            cleaned.push_back(point);
        }
    }
    while (cleaned.size() > 1 && IsSamePoint(cleaned.back().position, cleaned.front().position)) {
        cleaned.front().corner = cleaned.front().corner || cleaned.back().corner;
        cleaned.pop_back();
    }
    if (cleaned.size() < 3) {
        return std::nullopt;
    }
    return cleaned;
}

std::vector<Contour> UsableContours(const Outline& outline) {
    std::vector<Contour> usable;
    for (const Contour& contour : outline) {
        if (std::optional<Contour> cleaned = Cleaned(contour)) {
            usable.push_back(std::move(*cleaned));
        }
    }
    return usable;
}

// Which points a glyph's contours fill by the nonzero rule. Every wall edge asks twice, so the
// contours' edges are kept in double precision with the height each contour spans: a contour
// that a point's level does not cross cannot wind around it.
class FillTest {
  public:
    explicit FillTest(const std::vector<Contour>& contours);

    bool IsFilled(glm::dvec2 point) const { return WindingNumber(point) != 0; }

  private:
    struct Edge {
        glm::dvec2 a;
        glm::dvec2 b;
    };
    struct Span {
        std::size_t firstEdge;
        std::size_t endEdge;
        double lowest;
        double highest;
    };

    int WindingNumber(glm::dvec2 point) const;

    std::vector<Edge> FEdges;
    std::vector<Span> FContours;
};

FillTest::FillTest(const std::vector<Contour>& contours) {
    for (const Contour& contour : contours) {
        Span span{FEdges.size(), FEdges.size(), std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity()};
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const glm::dvec2 a = ToDouble(contour[i].position);
            FEdges.push_back({a, ToDouble(contour[(i + 1) % contour.size()].position)});
            span.lowest = std::min(span.lowest, a.y);
            span.highest = std::max(span.highest, a.y);
        }
        span.endEdge = FEdges.size();
        FContours.push_back(span);
    }
}

// Counts the edges that cross the level of the point on its right, upward ones up and downward
// ones down. An edge crosses a level from its lower end up to, not including, its upper end.
int FillTest::WindingNumber(glm::dvec2 point) const {
    int winding = 0;
    for (const Span& span : FContours) {
        if (point.y < span.lowest || point.y >= span.highest) {
            continue;
        }
        for (std::size_t i = span.firstEdge; i < span.endEdge; ++i) {
            const glm::dvec2 a = FEdges[i].a;
            const glm::dvec2 b = FEdges[i].b;
            if (a.y <= point.y) {
                if (b.y > point.y && Cross(b - a, point - a) > 0.0) {
                    ++winding;
                }
            } else if (b.y <= point.y && Cross(b - a, point - a) < 0.0) {
                --winding;
            }
        }
    }
    return winding;
}

using FaceTriangle = Triangle2;
using FaceTriangulation = Triangulation;

Polygons Positions(const std::vector<Contour>& contours) {
    Polygons polygons;
    for (const Contour& contour : contours) {
        std::vector<glm::vec2>& polygon = polygons.emplace_back();
        for (const ContourPoint& point : contour) {
            polygon.push_back(point.position);
        }
    }
    return polygons;
}

// Twice the signed area, measured on the single-precision positions the mesh will hold.
double TwiceSignedArea(const FaceTriangulation& face, const FaceTriangle& triangle) {
    const glm::dvec2 a = ToDouble(glm::vec2(face.points[triangle[0]]));
    const glm::dvec2 b = ToDouble(glm::vec2(face.points[triangle[1]]));
    const glm::dvec2 c = ToDouble(glm::vec2(face.points[triangle[2]]));
    return Cross(b - a, c - a);
}

bool IsSliver(const FaceTriangulation& face, const FaceTriangle& triangle) {
    return !(0.5 * std::abs(TwiceSignedArea(face, triangle)) > kMinTriangleArea);
}

double EdgeLength(const FaceTriangulation& face, std::uint32_t from, std::uint32_t to) {
    return glm::distance(face.points[from], face.points[to]);
}

// The sliver rotated so that its middle vertex, the one facing the longest side, comes second.
FaceTriangle WithMiddleSecond(const FaceTriangulation& face, const FaceTriangle& sliver) {
    int middle = 0;
    double longest = -1.0;
    for (int k = 0; k < 3; ++k) {
        const double opposite = EdgeLength(face, sliver[(k + 1) % 3], sliver[(k + 2) % 3]);
        if (opposite > longest) {
            longest = opposite;
            middle = k;
        }
    }
    return {sliver[(middle + 2) % 3], sliver[middle], sliver[(middle + 1) % 3]};
}

std::uint32_t ThirdCorner(const FaceTriangle& triangle, std::uint32_t one, std::uint32_t other) {
    for (std::uint32_t corner : triangle) {
        if (corner != one && corner != other) {
            return corner;
        }
    }
    return triangle[0];
}

// A sliver (a, b, c) with b on the side c-a is replaced, together with its neighbour (a, c, d)
// across that side, by (a, b, d) and (b, c, d). Returns false if no sliver can be flipped.
bool FlipOneSliver(FaceTriangulation& face) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t> owners;
    for (std::size_t i = 0; i < face.triangles.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            owners[{face.triangles[i][k], face.triangles[i][(k + 1) % 3]}] = i;
        }
    }
    for (std::size_t i = 0; i < face.triangles.size(); ++i) {
        if (!IsSliver(face, face.triangles[i])) {
            continue;
        }
        const auto [a, b, c] = WithMiddleSecond(face, face.triangles[i]);
        const auto neighbour = owners.find({a, c});
        if (neighbour == owners.end()) {
            continue;
        }
        const FaceTriangle& other = face.triangles[neighbour->second];
        const std::uint32_t d = ThirdCorner(other, a, c);
        const FaceTriangle first{a, b, d};
        const FaceTriangle second{b, c, d};
        const double orientation = TwiceSignedArea(face, other);
        if (IsSliver(face, first) || IsSliver(face, second) ||
            TwiceSignedArea(face, first) * orientation <= 0.0 ||
            TwiceSignedArea(face, second) * orientation <= 0.0) {
            continue;
        }
        face.triangles[i] = first;
        face.triangles[neighbour->second] = second;
        return true;
    }
    return false;
}

// The tessellator's sweep may emit zero-area triangles along vertices that lie on one line.
// Dropping them would leave T-junctions, so they are flipped away first; what remains is dropped
// when the mesh is built. Most glyphs have none, and then nothing is looked up.
void FlipSlivers(FaceTriangulation& face) {
    const auto isSliver = [&](const FaceTriangle& triangle) { return IsSliver(face, triangle); };
    if (std::none_of(face.triangles.begin(), face.triangles.end(), isSliver)) {
        return;
    }
    for (std::size_t flips = 0; flips < face.triangles.size() && FlipOneSliver(face); ++flips) {
    }
}

// Which way an edge's wall faces, if the edge has the filled region on one side only.
std::optional<glm::dvec2> OutwardNormal(const FillTest& fill, glm::dvec2 from, glm::dvec2 to) {
    const glm::dvec2 direction = to - from;
    const double length = glm::length(direction);
    if (!(length > 0.0)) {
        return std::nullopt;
    }
    const glm::dvec2 left = glm::dvec2(-direction.y, direction.x) / length;
    const glm::dvec2 middle = 0.5 * (from + to);
    const double probe = std::min(kProbeDistance, 0.1 * length);
    const bool leftFilled = fill.IsFilled(middle + probe * left);
    const bool rightFilled = fill.IsFilled(middle - probe * left);
    if (leftFilled == rightFilled) {
        return std::nullopt;  // inside the solid (touching contours) or a zero-width spike
    }
    return leftFilled ? -left : left;
}

// Appends the parts of one glyph's solid to a mesh.
class GlyphSolidBuilder {
  public:
    GlyphSolidBuilder(Mesh& mesh, float depth) : FMesh(mesh), FDepth(depth) {}

    void AddFaces(const FaceTriangulation& face);
    void AddWalls(const std::vector<Contour>& contours);

  private:
    struct VertexPair {
        std::uint32_t front = kNoVertex;
        std::uint32_t back = kNoVertex;
    };

    std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal);
    VertexPair AddPair(glm::vec2 position, glm::dvec2 normal);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::dvec3 facing);
    void AddWall(const FillTest& fill, const Contour& contour);

    Mesh& FMesh;
    float FDepth;
};

std::uint32_t GlyphSolidBuilder::AddVertex(glm::vec3 position, glm::vec3 normal) {
    FMesh.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(FMesh.vertices.size() - 1);
}

GlyphSolidBuilder::VertexPair GlyphSolidBuilder::AddPair(glm::vec2 position, glm::dvec2 normal) {
    const glm::vec3 wallNormal(static_cast<float>(normal.x), static_cast<float>(normal.y), 0.0f);
    return {AddVertex({position, 0.0f}, wallNormal), AddVertex({position, -FDepth}, wallNormal)};
}

// Drops the triangle if degenerate, otherwise winds it counter-clockwise seen from `facing`.
void GlyphSolidBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                    glm::dvec3 facing) {
    const glm::dvec3 pa(FMesh.vertices[a].position);
    const glm::dvec3 pb(FMesh.vertices[b].position);
    const glm::dvec3 pc(FMesh.vertices[c].position);
    const glm::dvec3 normal = glm::cross(pb - pa, pc - pa);
    if (!(0.5 * glm::length(normal) > kMinTriangleArea)) {
        return;
    }
    if (glm::dot(normal, facing) < 0.0) {
        std::swap(b, c);
    }
    FMesh.indices.insert(FMesh.indices.end(), {a, b, c});
}

void GlyphSolidBuilder::AddFaces(const FaceTriangulation& face) {
    std::vector<std::uint32_t> front(face.points.size(), kNoVertex);
    std::vector<std::uint32_t> back(face.points.size(), kNoVertex);
    const auto frontVertex = [&](std::uint32_t point) {
        if (front[point] == kNoVertex) {
            const glm::vec2 xy(face.points[point]);
            front[point] = AddVertex({xy, 0.0f}, {0.0f, 0.0f, 1.0f});
        }
        return front[point];
    };
    const auto backVertex = [&](std::uint32_t point) {
        if (back[point] == kNoVertex) {
            const glm::vec2 xy(face.points[point]);
            back[point] = AddVertex({xy, -FDepth}, {0.0f, 0.0f, -1.0f});
        }
        return back[point];
    };
    for (const FaceTriangle& triangle : face.triangles) {
        if (IsSliver(face, triangle)) {
            continue;
        }
        const auto [a, b, c] = triangle;
        AddTriangle(frontVertex(a), frontVertex(b), frontVertex(c), {0.0, 0.0, 1.0});
        AddTriangle(backVertex(a), backVertex(b), backVertex(c), {0.0, 0.0, -1.0});
    }
}

void GlyphSolidBuilder::AddWalls(const std::vector<Contour>& contours) {
    const FillTest fill(contours);
    for (const Contour& contour : contours) {
        AddWall(fill, contour);
    }
}

// One quad per edge. At smooth points the two neighbouring quads share vertices whose normal is
// the mean of the edges' normals; at corners each quad has vertices of its own.
void GlyphSolidBuilder::AddWall(const FillTest& fill, const Contour& contour) {
    const std::size_t count = contour.size();
    std::vector<std::optional<glm::dvec2>> outward(count);
    for (std::size_t edge = 0; edge < count; ++edge) {
        outward[edge] = OutwardNormal(fill, ToDouble(contour[edge].position),
                                      ToDouble(contour[(edge + 1) % count].position));
    }

    std::vector<VertexPair> edgeStart(count);
    std::vector<VertexPair> edgeEnd(count);
    for (std::size_t point = 0; point < count; ++point) {
        const std::size_t before = (point + count - 1) % count;
        const std::size_t after = point;
        const glm::vec2 position = contour[point].position;
        if (!contour[point].corner && outward[before] && outward[after] &&
            glm::dot(*outward[before], *outward[after]) > 0.0) {
            const glm::dvec2 mean = glm::normalize(*outward[before] + *outward[after]);
            edgeEnd[before] = edgeStart[after] = AddPair(position, mean);
            continue;
        }
        if (outward[before]) {
            edgeEnd[before] = AddPair(position, *outward[before]);
        }
        if (outward[after]) {
            edgeStart[after] = AddPair(position, *outward[after]);
        }
    }

    for (std::size_t edge = 0; edge < count; ++edge) {
        if (!outward[edge]) {
            continue;
        }
        const glm::dvec3 facing(*outward[edge], 0.0);
        const VertexPair start = edgeStart[edge];
        const VertexPair end = edgeEnd[edge];
        AddTriangle(start.front, end.front, end.back, facing);
        AddTriangle(start.front, end.back, start.back, facing);
    }
}

}  // namespace

TextExtruder::TextExtruder(float depth)
    : FDepth(depth > 0.0f && std::isfinite(depth) ? depth : 0.0f) {}

Mesh TextExtruder::Extrude(const std::vector<Outline>& glyphs) const {
    Mesh mesh;
    for (const Outline& glyph : glyphs) {
        AppendGlyph(glyph, mesh);
    }
    return mesh;
}

bool TextExtruder::AppendGlyph(const Outline& glyph, Mesh& mesh) const {
    const std::vector<Contour> contours = UsableContours(glyph);
    if (contours.empty()) {
        return false;
    }
    std::optional<FaceTriangulation> face = TessellateNonZero(Positions(contours));
    if (!face) {
        return false;
    }
    FlipSlivers(*face);
    const std::size_t vertexCount = mesh.vertices.size();
    const std::size_t indexCount = mesh.indices.size();
    GlyphSolidBuilder builder(mesh, FDepth);
    builder.AddFaces(*face);
    if (mesh.indices.size() == indexCount) {
        mesh.vertices.resize(vertexCount);
        return false;
    }
    if (FDepth > 0.0f) {
        builder.AddWalls(contours);
    }
    return true;
}

}  // namespace geometry
