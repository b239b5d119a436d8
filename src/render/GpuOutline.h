#pragma once

#include <cstddef>
#include <cstdint>

#include "render/GlFunctions.h"
#include "render/GlObject.h"
#include "render/Outline.h"

namespace render {

// One draw's outline on the GPU, as lines: each vertex at location 0 and 1 as a mesh's, with the
// other end of its edge at location 2. Uploaded again only when the outline has changed, into a
// fresh store of a buffer that grows as needed, so that a still object seen by a still camera
// costs one draw call.
class GpuOutline {
  public:
    GpuOutline(GlFunctions& gl, const Outline& outline);
    void Draw(GlFunctions& gl, const Outline& outline);

  private:
    GlVertexArray FVertexArray;
    GlBuffer FVertexBuffer;
    std::size_t FCapacity = 0;     // vertices the buffer has room for
    std::size_t FVertexCount = 0;  // uploaded
    std::uint64_t FRevision = 0;   // of the outline uploaded
};

}  // namespace render
