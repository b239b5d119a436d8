/*
 * Decides which built level is drawn and which builds are held, in a fixed set of entries. Want
 * sets the goal and drops what it makes needless; Progress then finishes or queues that level's
 * build, and Draw records the switch and may start the next finer level. A queued build is drawn
 * only when a later Progress finds it ended, so the caller has to keep asking.
 */
#include "scene/DetailLevels.h"

#include <algorithm>
#include <cstdlib>

#include "scene/BuildScheduler.h"

namespace scene {

namespace {

bool Built(const LevelBuild& build) {
    return build.Ended() && !build.Failed();
}

}  // namespace

DetailLevels::DetailLevels(int count, LevelOrder order) : FCount(count), FOrder(order) {}

// The count must be at least 1, or the clamp's bounds cross; with 5 levels, 9 becomes 4.
void DetailLevels::Want(int level) {
    const int wanted = std::clamp(level, 0, FCount - 1);
    if (wanted != FWanted) {
        FWanted = wanted;
        LetGoOfTheRest();
    }
}

const std::shared_ptr<const geometry::Mesh>& DetailLevels::Drawn() const {
    // A reference is returned, so the empty case needs a pointer that outlives the call.
    static const std::shared_ptr<const geometry::Mesh> none;
    const Held& drawn = FHeld[FDrawn];
    return drawn.build ? drawn.build->Mesh() : none;
}

const std::shared_ptr<geometry::MeshEdges>& DetailLevels::DrawnEdges() const {
    static const std::shared_ptr<geometry::MeshEdges> none;
    const Held& drawn = FHeld[FDrawn];
    return drawn.build ? drawn.build->Edges() : none;
}

void DetailLevels::Clear() {
    FHeld = {};
    FDrawn = 0;
    // FWanted stays, so the next Progress finds nothing drawn and finishes that level at once.
    FDrawnLevel = -1;
    FBefore = -1;
    FAhead = -1;
}

void DetailLevels::Progress(const Begin& begin, BuildScheduler* builds) {
    Held& wanted = Hold(FWanted, begin);
    if (!wanted.build->Ended()) {
        if (FDrawnLevel < 0 || builds == nullptr) {
            wanted.build->Finish();  // nothing to draw meanwhile, or no one to build it later
        } else {
            builds->Add(wanted.build);
            Held& nearest = NearestBuilt(FWanted);
            if (nearest.level != FDrawnLevel) {
                Draw(nearest, begin, builds);
            }
            return;
        }
    }
    // A failed build stays held while its level is wanted, so each further attempt throws again.
    wanted.build->ThrowIfFailed();
    Draw(wanted, begin, builds);
}

void DetailLevels::Draw(Held& entry, const Begin& begin, BuildScheduler* builds) {
    // Compared before FDrawnLevel is overwritten below.
    const bool zoomingIn = FDrawnLevel >= 0 && Finer(entry.level, FDrawnLevel);
    FBefore = FDrawnLevel;
    FDrawnLevel = entry.level;
    FDrawn = static_cast<std::size_t>(&entry - FHeld.data());
    const int ahead = FOrder == LevelOrder::CoarseToFine ? entry.level + 1 : entry.level - 1;
    FAhead = zoomingIn && builds != nullptr && ahead >= 0 && ahead < FCount ? ahead : -1;
    // FAhead is set by now, so a build of it already under way survives; letting go first also
    // frees the entry Hold may need.
    LetGoOfTheRest();
    if (FAhead >= 0) {
        const Held& next = Hold(FAhead, begin);
        if (!next.build->Ended()) {
            builds->Add(next.build, BuildScheduler::Urgency::Ahead);
        }
    }
}

DetailLevels::Held& DetailLevels::Hold(int level, const Begin& begin) {
    const auto held = [&](const Held& entry) { return entry.build && entry.level == level; };
    auto entry = std::find_if(FHeld.begin(), FHeld.end(), held);
    if (entry == FHeld.end()) {
        // What is kept makes six at most, this one among them, so an entry is free.
        entry = std::find_if(FHeld.begin(), FHeld.end(), [](const Held& e) { return !e.build; });
        *entry = {level, begin(level)};
    }
    return *entry;
}

DetailLevels::Held& DetailLevels::NearestBuilt(int level) {
    Held* nearest = &FHeld[FDrawn];
    for (Held& entry : FHeld) {
        // With 2 drawn and 5 wanted, a built 3 wins (2 away against 3); a tie keeps the level
        // drawn.
        if (entry.build && Built(*entry.build) &&
            std::abs(entry.level - level) < std::abs(nearest->level - level)) {
            nearest = &entry;
        }
    }
    return *nearest;
}

void DetailLevels::LetGoOfTheRest() {
    for (Held& entry : FHeld) {
        if (!entry.build) {
            continue;
        }
        // Running coarse to fine with 4 drawn, built 3 to 5 stay, and so does 1 if drawn just
        // before, but not 7.
        const bool kept = Built(*entry.build)
                              ? std::abs(entry.level - FDrawnLevel) <= 1 ||
                                    entry.level == FWanted ||
                                    (entry.level == FBefore && Finer(FDrawnLevel, FBefore))
                              : entry.level == FWanted || entry.level == FAhead;
        if (!kept) {
            entry = {};
        }
    }
}

bool DetailLevels::Finer(int a, int b) const {
    return FOrder == LevelOrder::CoarseToFine ? a > b : a < b;
}

}  // namespace scene
