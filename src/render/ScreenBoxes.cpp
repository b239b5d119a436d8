#include "render/ScreenBoxes.h"

#include <algorithm>

namespace render {

namespace {

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

void ScreenBoxes::Add(const ScreenBox& box) {
    if (box.Empty()) {
        return;
    }
    ScreenBox merged = box;
    // Uniting may make the box meet others; take them in until it meets none.
    for (bool met = true; met;) {
        met = false;
        for (std::size_t i = 0; i < FCount; ++i) {
            if (Overlap(FBoxes[i], merged)) {
                merged = merged.United(FBoxes[i]);
                FBoxes[i] = FBoxes[--FCount];
                met = true;
                break;
            }
        }
    }
    if (FCount == kCapacity) {
        merged = merged.United(FBoxes[--FCount]);
        Add(merged);
        return;
    }
    FBoxes[FCount++] = merged;
}

}  // namespace render
