// Edges of meshes with the faces beside them, and the outline seen from a point.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include "EvenTeapot.h"
#include "geometry/MeshEdges.h"

namespace geometry {
namespace {

// A cube of edge 2 about the origin, each face with vertices of its own (as a flat-shaded mesh
// has), counter-clockwise from outside.
Mesh Cube() {
    Mesh mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = sign;
            glm::vec3 a(0.0f), b(0.0f);
            a[(axis + 1) % 3] = 1.0f;
            b[(axis + 2) % 3] = 1.0f;
            if (sign < 0.0f) {
                std::swap(a, b);
            }
            const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            for (const auto& [s, t] :
                 {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, std::pair{-1.0f, 1.0f}}) {
                mesh.vertices.push_back({normal + s * a + t * b, normal});
            }
            for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
                mesh.indices.push_back(base + k);
            }
        }
    }
    return mesh;
}

using Point = std::tuple<float, float, float>;
using Segment = std::pair<Point, Point>;

Point At(const Mesh& mesh, std::uint32_t vertex) {
    const glm::vec3& p = mesh.vertices[vertex].position;
    return {p.x, p.y, p.z};
}

std::set<Segment> OutlineSegments(const Mesh& mesh, MeshEdges& edges, const glm::vec3& eye) {
    std::vector<std::uint32_t> indices;
    edges.Outline(eye, indices);
    std::set<Segment> segments;
    for (std::size_t k = 0; k + 1 < indices.size(); k += 2) {
        segments.insert(std::minmax(At(mesh, indices[k]), At(mesh, indices[k + 1])));
    }
    EXPECT_EQ(segments.size() * 2, indices.size()) << "each edge once";
    return segments;
}

TEST(MeshEdges, TheCubesOutlineIsTheRimOfTheFacesTurnedToTheEye) {
    const Mesh cube = Cube();
    MeshEdges edges(cube);
    // 12 edges of the cube and one diagonal per face, each between two faces: the copies of a
    // corner on its three faces count as one point.
    ASSERT_EQ(edges.Edges().size(), 18u);
    for (const MeshEdges::Edge& edge : edges.Edges()) {
        EXPECT_NE(edge.other, MeshEdges::kNoFace);
    }
    const struct {
        const char* name;
        glm::vec3 eye;
        std::set<Segment> expected;
    } kCases[] = {
        {"in front: the front face's square",
         {0.0f, 0.0f, 5.0f},
         {{{-1, -1, 1}, {1, -1, 1}},
          {{1, -1, 1}, {1, 1, 1}},
          {{-1, 1, 1}, {1, 1, 1}},
          {{-1, -1, 1}, {-1, 1, 1}}}},
        {"off a corner: the hexagon around three faces",
         {5.0f, 5.0f, 5.0f},
         {{{1, -1, -1}, {1, 1, -1}},
          {{-1, 1, -1}, {1, 1, -1}},
          {{-1, 1, -1}, {-1, 1, 1}},
          {{-1, -1, 1}, {-1, 1, 1}},
          {{-1, -1, 1}, {1, -1, 1}},
          {{1, -1, -1}, {1, -1, 1}}}},
    };
    for (const auto& c : kCases) {
        std::set<Segment> expected;
        for (const Segment& s : c.expected) {
            expected.insert(std::minmax(s.first, s.second));
        }
        EXPECT_EQ(OutlineSegments(cube, edges, c.eye), expected) << c.name;
    }
}

// At a crease each face has vertices of its own: the outline is drawn with those of the face
// that shows beside it, so that it is lit as that surface is.
TEST(MeshEdges, TheOutlineTakesTheVerticesOfTheFaceTurnedToTheEye) {
    const Mesh cube = Cube();
    MeshEdges edges(cube);
    const struct {
        glm::vec3 eye;
        glm::vec3 facing;  // the one face whose rim is the outline
    } kCases[] = {
        {{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 1.0f}}, {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, -1.0f}},
        {{5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, {{-5.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
        {{0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {{0.0f, -5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
    };
    for (const auto& c : kCases) {
        std::vector<OutlineVertex> vertices;
        edges.OutlineVertices(cube, c.eye, vertices);
        ASSERT_EQ(vertices.size(), 8u) << "the four edges of the face, two ends each";
        for (const OutlineVertex& v : vertices) {
            EXPECT_EQ(v.vertex.normal, c.facing);
            EXPECT_NE(v.vertex.position, v.otherEnd);
        }
    }
}

TEST(MeshEdges, TheTeapotsOutlineClosesAndItsBordersAreItsOpenings) {
    constexpr int n = 6;
    const Mesh teapot = EvenTeapotMesh(n);
    MeshEdges edges(teapot);
    // The rim's top, the lid's lower edge and the spout's mouth: 16 n border edges, as the
    // teapot's mesh keeps them open.
    const auto borders = std::count_if(edges.Edges().begin(), edges.Edges().end(),
                                       [](const auto& e) { return e.other == MeshEdges::kNoFace; });
    EXPECT_EQ(borders, 16 * n);
    std::set<Point> onBorder;
    for (const MeshEdges::Edge& e : edges.Edges()) {
        if (e.other == MeshEdges::kNoFace) {
            onBorder.insert(At(teapot, e.from));
            onBorder.insert(At(teapot, e.to));
        }
    }
    const auto faces = [&](std::uint32_t face, const glm::vec3& eye) {
        const std::uint32_t* corner = &teapot.indices[3 * face];
        const glm::vec3& a = teapot.vertices[corner[0]].position;
        const glm::vec3 normal = glm::cross(teapot.vertices[corner[1]].position - a,
                                            teapot.vertices[corner[2]].position - a);
        return glm::dot(normal, eye - a) > 0.0f;
    };
    for (const glm::vec3 eye : {glm::vec3(0.0f, 0.3f, 3.0f), glm::vec3(-2.0f, 2.5f, 0.5f)}) {
        // The whole contour of a surface is made of closed loops and of curves that end where
        // they meet a border. Where it folds inward the surface hides it, and the outline leaves
        // it out: so every point with an odd number of outline edges lies on a border or at the
        // end of such a hidden stretch.
        std::set<Point> hiddenEnds = onBorder;
        for (const MeshEdges::Edge& e : edges.Edges()) {
            if (e.other != MeshEdges::kNoFace && faces(e.face, eye) != faces(e.other, eye)) {
                const glm::vec3 far = teapot.vertices[teapot.indices[3 * e.other]].position +
                                      teapot.vertices[teapot.indices[3 * e.other + 1]].position +
                                      teapot.vertices[teapot.indices[3 * e.other + 2]].position;
                const std::uint32_t* corner = &teapot.indices[3 * e.face];
                const glm::vec3& a = teapot.vertices[corner[0]].position;
                const glm::vec3 normal = glm::cross(teapot.vertices[corner[1]].position - a,
                                                    teapot.vertices[corner[2]].position - a);
                // Folded inward: the other triangle's centre lies in front of this one's plane.
                if (glm::dot(normal, far / 3.0f - a) > 0.0f) {
                    hiddenEnds.insert(At(teapot, e.from));
                    hiddenEnds.insert(At(teapot, e.to));
                }
            }
        }
        std::map<Point, int> degree;
        const std::set<Segment> outline = OutlineSegments(teapot, edges, eye);
        for (const Segment& s : outline) {
            ++degree[s.first];
            ++degree[s.second];
        }
        EXPECT_GT(outline.size(), static_cast<std::size_t>(16 * n));
        for (const auto& [point, count] : degree) {
            EXPECT_TRUE(count % 2 == 0 || hiddenEnds.count(point) != 0)
                << "a loose end at " << std::get<0>(point) << ", " << std::get<1>(point) << ", "
                << std::get<2>(point);
        }
    }
}

}  // namespace
}  // namespace geometry
