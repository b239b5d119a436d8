#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace geometry {

// Sorts a vector as std::stable_sort does, a bounded amount at each Step(): first runs of
// `perStep` items, one a step, then passes merging neighbouring runs, `perStep` items a step.
// Equal items keep their order, so the result is std::stable_sort's, whatever `perStep`. The
// vector must not be touched elsewhere until Step() says it is sorted.
template <class T, class Less>
class StableSortSteps {
  public:
    StableSortSteps(std::vector<T>& items, Less less, std::size_t perStep)
        : FItems(items), FLess(std::move(less)), FPerStep(std::max<std::size_t>(perStep, 1)) {}

    // Sorts the next piece; true once the items are sorted.
    bool Step() {
        if (FWidth == 0) {
            SortRun();
        } else if (FWidth < FItems.size()) {
            Merge();
        }
        return FWidth >= FItems.size();
    }

  private:
    void SortRun() {
        const std::size_t end = std::min(FItems.size(), FNext + FPerStep);
        std::stable_sort(FItems.begin() + static_cast<std::ptrdiff_t>(FNext),
                         FItems.begin() + static_cast<std::ptrdiff_t>(end), FLess);
        FNext = end;
        if (FNext == FItems.size()) {
            FWidth = FPerStep;
            if (FWidth < FItems.size()) {
                StartPass();
            }
        }
    }

    // Filled by appending, so that a long list's memory is first touched a stretch at a time.
    void StartPass() {
        FMerged.clear();
        FMerged.reserve(FItems.size());
        FNext = 0;
        StartPair();
    }

    // The runs [FNext, FNext + FWidth) and the one after it.
    void StartPair() {
        FLeft = FNext;
        FLeftEnd = std::min(FItems.size(), FNext + FWidth);
        FRight = FLeftEnd;
        FRightEnd = std::min(FItems.size(), FLeftEnd + FWidth);
    }

    // Takes from the left run unless the right one's item comes strictly before: stable.
    void Merge() {
        const std::size_t stop = std::min(FItems.size(), FNext + FPerStep);
        while (FNext < stop) {
            const bool right =
                FLeft == FLeftEnd || (FRight < FRightEnd && FLess(FItems[FRight], FItems[FLeft]));
            FMerged.push_back(std::move(FItems[right ? FRight++ : FLeft++]));
            ++FNext;
            if (FLeft == FLeftEnd && FRight == FRightEnd) {
                StartPair();
            }
        }
        if (FNext == FItems.size()) {
            std::swap(FItems, FMerged);
            FWidth *= 2;
            if (FWidth < FItems.size()) {
                StartPass();
            } else {
                FMerged = {};
            }
        }
    }

    std::vector<T>& FItems;
    Less FLess;
    std::size_t FPerStep;
    std::size_t FWidth = 0;  // the length of the sorted runs; none yet
    std::size_t FNext = 0;   // the next item sorted or merged
    std::size_t FLeft = 0;
    std::size_t FLeftEnd = 0;
    std::size_t FRight = 0;
    std::size_t FRightEnd = 0;
    std::vector<T> FMerged;
};

}  // namespace geometry
