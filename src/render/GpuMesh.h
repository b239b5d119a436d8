#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "geometry/Mesh.h"
#include "render/GlFunctions.h"
#include "render/GlObject.h"

namespace render {

// Points the bound vertex array at geometry::Vertex records in the bound array buffer: positions
// at location 0, normals at 1. Each record may sit inside a larger one, `stride` bytes apart and
// `offset` bytes from its start.
void SetMeshVertexLayout(GlFunctions& gl, GLsizei stride = sizeof(geometry::Vertex),
                         std::size_t offset = 0);

// Where the mesh shaders find where a vertex lies in its mesh's normal map; (0, 0) means no map.
inline constexpr GLuint kNormalMapPointLocation = 3;
// A rasteriser that works behind the calling thread (llvmpipe's, a GPU's) starts only on what it
// has been handed: handed a frame in parts, it shades one while the next is set up, rather than
// the whole frame after the last call. The picture is the same.
void HandOverSubmitted(GlFunctions& gl);
// A mesh seen from near (tens of thousands of triangles) is handed over this many triangles at a
// time. Not fewer: each hand-over wakes the rasteriser's threads.
inline constexpr GLsizei kTrianglesPerHandOver = 32768;
// A triangle mesh uploaded once into a vertex array: positions at location 0, normals at 1, and
// where its vertices lie in its normal map at kNormalMapPointLocation, all (0, 0) for a mesh
// without one. That attribute comes from a buffer of its own either way: every mesh then has the
// same vertex layout, which a software rasteriser compiles its vertex code for once.
//
// A mesh with a normal map holds its triangles across which the surface turns sharply
// (geometry::SharplyTurning) after the others, each kind in the mesh's order: a renderer draws
// those with shading of their own.
class GpuMesh {
  public:
    GpuMesh(GlFunctions& gl, const geometry::Mesh& mesh);

    GLsizei IndexCount() const { return FIndexCount; }
    // The indices of the triangles before the sharply turning ones.
    GLsizei PlainIndexCount() const { return FPlainIndexCount; }
    // Which of the mesh's triangles, in the mesh's order, it holds after the others; empty where
    // none is.
    std::span<const std::uint8_t> SharplyTurning() const { return FSharp; }

    // Draws the triangles of `count` of its indices from `first`, with the state that is set, in
    // their order (as does DrawIndices).
    void Draw(GlFunctions& gl, GLsizei first, GLsizei count) const;
    // Draws the triangles of `count` indices from `first` of another index buffer, into its
    // vertices.
    void DrawIndices(GlFunctions& gl, GLuint indexBuffer, GLsizei first, GLsizei count) const;

  private:
    GlVertexArray FVertexArray;
    GlBuffer FVertexBuffer;
    GlBuffer FIndexBuffer;
    GlBuffer FNormalMapPointBuffer;
    GLsizei FIndexCount = 0;
    GLsizei FPlainIndexCount = 0;
    std::vector<std::uint8_t> FSharp;
};

}  // namespace render
