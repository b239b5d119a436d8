#pragma once

#include <array>
#include <cstddef>

#include "render/ScreenBox.h"

namespace render {

// A few boxes of the framebuffer that do not overlap, kept without allocating: a box added over
// one already there is united with it.
class ScreenBoxes {
  public:
    static constexpr std::size_t kCapacity = 8;

    void Clear() { FCount = 0; }
    void Add(const ScreenBox& box);
    std::size_t Count() const { return FCount; }
    const ScreenBox& operator[](std::size_t index) const { return FBoxes[index]; }

  private:
    std::array<ScreenBox, kCapacity> FBoxes{};
    std::size_t FCount = 0;
};

}  // namespace render
