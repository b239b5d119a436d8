#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "geometry/Mesh.h"
#include "geometry/MeshEdges.h"
#include "render/GlFunctions.h"
#include "render/GlObject.h"
#include "scene/DrawList.h"

namespace render {

// The triangles of a mesh that can show in a frame, found on the calling thread so that the
// rasteriser is handed no more than those: every triangle but the ones facing away on screen,
// except for the back faces that may show after all. Those are the ones beside the outline, where
// a back face can pass the depth test against the front face over it by the rounding of depth
// alone, and in each part of the mesh listed as showing its back (scene::BackFaces), those that
// reach into the part's rectangle. Kept in the order of the mesh's GPU copy, so that drawn from
// both sides they settle every depth tie as the whole mesh drawn from both sides does: the picture
// is the same.
class ShownTriangles {
  public:
    // One per mesh, which Find is then always given.
    ShownTriangles(GlFunctions& gl, const geometry::Mesh& mesh);

    // Finds them for the mesh, with its edges, seen through `modelViewProjection` into a
    // viewport of `viewport` device pixels whose front faces wind `frontFace`, and uploads them
    // into an index buffer of its own, those `sharp` marks (the mesh's GPU copy's
    // GpuMesh::SharplyTurning) after the others.
    void Find(GlFunctions& gl, const geometry::Mesh& mesh, const geometry::MeshEdges& edges,
              const glm::mat4& modelViewProjection, glm::vec2 viewport, GLenum frontFace,
              std::span<const scene::BackFaces> parts, std::span<const std::uint8_t> sharp);

    GLuint IndexBuffer() const { return FIndexBuffer.Name(); }
    GLsizei IndexCount() const { return static_cast<GLsizei>(FIndices.size()); }
    // The indices before those of the triangles across which the surface turns sharply.
    GLsizei PlainIndexCount() const { return static_cast<GLsizei>(FPlainCount); }

  private:
    // How a triangle faces on screen; unplaced: with a corner at or behind the eye's plane.
    enum class Side : std::uint8_t { Front, EdgeOn, Back, Unplaced };

    void Project(const geometry::Mesh& mesh, const glm::mat4& modelViewProjection,
                 glm::vec2 viewport);
    void Classify(const geometry::Mesh& mesh, GLenum frontFace);
    void ShowBesideTheOutline(const geometry::MeshEdges& edges);
    void ShowPart(const geometry::Mesh& mesh, const scene::BackFaces& part, glm::vec2 viewport);
    bool Reaches(const geometry::Mesh& mesh, std::size_t triangle, glm::vec2 low,
                 glm::vec2 high) const;
    void Collect(const geometry::Mesh& mesh, std::span<const std::uint8_t> sharp);
    void Upload(GlFunctions& gl);

    std::vector<glm::vec3> FScreen;        // each vertex in device pixels, and its clip w
    std::vector<Side> FSides;              // each triangle's
    std::vector<std::uint8_t> FBackShows;  // each triangle's: drawn though it faces away
    std::vector<std::uint32_t> FIndices;
    std::size_t FPlainCount = 0;
    GlBuffer FIndexBuffer;
    std::size_t FCapacity = 0;  // indices the buffer has room for
};

// Whether the parts showing their back cover every triangle of the mesh, each with a rectangle
// holding most of the view (the near plane cutting the mesh open across it): finding the
// triangles that can show would then leave out few and cost more than it saves.
bool BackShowsAlmostEverywhere(const geometry::Mesh& mesh, std::span<const scene::BackFaces> parts);

}  // namespace render
