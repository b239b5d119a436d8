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
#include "render/DrawState.h"
#include "render/GlFunctions.h"
#include "render/GlObject.h"
#include "scene/DrawList.h"

namespace render {

// The triangles of a mesh whose back faces may show in a frame, found on the calling thread so
// that the rasteriser is handed no more than those: the ones facing away on screen (or so nearly
// edge on that the rasteriser may find them so) that lie beside the outline, where a back face
// can pass the depth test against the front face over it by the rounding of depth alone, as it
// then does in a drawing of both sides; and in each part of the mesh listed as showing its back
// (scene::BackFaces), those that reach into the part's rectangle. Found into an index buffer of
// its own that grows as needed, the outline's first, then each part's.
class ShowingBackFaces {
  public:
    ShowingBackFaces(GlFunctions& gl, const geometry::Mesh& mesh);

    struct Range {
        GLsizei first = 0;
        GLsizei count = 0;
    };

    // Finds them for the mesh, the one it was made for, with its edges, seen through
    // `modelViewProjection` into a viewport of `viewport` device pixels whose front faces wind
    // `frontFace`, with the parts' rectangles in device pixels, and uploads them.
    void Find(GlFunctions& gl, const geometry::Mesh& mesh, const geometry::MeshEdges& edges,
              const glm::mat4& modelViewProjection, glm::vec2 viewport, GLenum frontFace,
              std::span<const scene::BackFaces> parts, std::span<const PixelRect> rects);

    GLuint IndexBuffer() const { return FIndexBuffer.Name(); }
    Range Outline() const { return FRanges.front(); }
    // Part k's, in the order they were given.
    Range Part(std::size_t k) const { return FRanges[k + 1]; }

  private:
    // How a triangle faces on screen; unplaced: with a corner at or behind the eye's plane.
    enum class Side : std::uint8_t { Front, EdgeOn, Back, Unplaced };

    void Project(const geometry::Mesh& mesh, const glm::mat4& modelViewProjection,
                 glm::vec2 viewport);
    void Classify(const geometry::Mesh& mesh, GLenum frontFace);
    bool Reaches(const geometry::Mesh& mesh, std::size_t triangle, const PixelRect& rect) const;
    void AddOutline(const geometry::Mesh& mesh, const geometry::MeshEdges& edges);
    void AddPart(const geometry::Mesh& mesh, const scene::BackFaces& part, const PixelRect& rect);
    void Add(const geometry::Mesh& mesh, std::size_t triangle);
    void Close();
    void Upload(GlFunctions& gl);

    std::vector<glm::vec3> FScreen;  // each vertex in device pixels, and its clip w
    std::vector<Side> FSides;        // each triangle's
    std::vector<std::uint32_t> FIndices;
    std::vector<Range> FRanges;
    GlBuffer FIndexBuffer;
    std::size_t FCapacity = 0;  // indices the buffer has room for
};

}  // namespace render
