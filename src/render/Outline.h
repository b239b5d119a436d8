#pragma once

#include <cstdint>
#include <vector>

#include "geometry/MeshEdges.h"

namespace render {

// The edges along a drawn mesh's outline as seen in the frame's view, as lines.
struct Outline {
    std::vector<geometry::OutlineVertex> vertices;
    std::uint64_t revision = 0;  // changes whenever the vertices do
};

}  // namespace render
