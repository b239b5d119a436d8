#include "scene/DetailLevels.h"

#include <algorithm>
#include <cstdlib>

namespace scene {

DetailLevels::DetailLevels(int count, LevelOrder order) : FCount(count), FOrder(order) {}

void DetailLevels::Want(int level) {
    FWanted = std::clamp(level, 0, FCount - 1);
}

void DetailLevels::Clear() {
    FHeld = {};
    FDrawn = 0;
    FDrawnLevel = -1;
}

void DetailLevels::LetGoOfAllBut(int level) {
    const bool drawnIsCoarser =
        FDrawnLevel >= 0 &&
        (FOrder == LevelOrder::CoarseToFine ? FDrawnLevel < level : FDrawnLevel > level);
    for (Held& entry : FHeld) {
        const bool kept =
            std::abs(entry.level - level) <= 1 || (entry.level == FDrawnLevel && drawnIsCoarser);
        if (entry.mesh && !kept) {
            entry = {};
        }
    }
}

DetailLevels::Held& DetailLevels::EntryFor(int level) {
    const auto held = [&](const Held& entry) { return entry.mesh && entry.level == level; };
    auto entry = std::find_if(FHeld.begin(), FHeld.end(), held);
    if (entry == FHeld.end()) {
        // At most the two neighbours and the level drawn before are left, so an entry is free.
        entry = std::find_if(FHeld.begin(), FHeld.end(), [](const Held& e) { return !e.mesh; });
    }
    return *entry;
}

}  // namespace scene
