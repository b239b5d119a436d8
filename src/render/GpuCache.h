#pragma once

#include <memory>
#include <unordered_map>

#include "render/GlFunctions.h"

namespace render {

// The GPU copies of shared data, one for each piece of data drawn: made when it is first drawn
// and kept for as long as the data lives. A copy whose data has gone is deleted by the next
// ReleaseUnused, every copy with the cache. Gpu is a GPU object made from the data as
// Gpu(gl, data), which deletes its GL objects when it goes.
template <class Data, class Gpu>
class GpuCache {
  public:
    Gpu& Get(GlFunctions& gl, const std::shared_ptr<const Data>& data) {
        auto it = FEntries.find(data.get());
        // A new entry, or one left by data that lived at the same address before.
        if (it == FEntries.end() || it->second.source.expired()) {
            it = FEntries.insert_or_assign(data.get(), Entry{data, Gpu(gl, *data)}).first;
        }
        return it->second.gpu;
    }

    // How many copies it deleted.
    std::size_t ReleaseUnused() {
        return std::erase_if(FEntries,
                             [](const auto& entry) { return entry.second.source.expired(); });
    }

    std::size_t Size() const { return FEntries.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Data> source;
        Gpu gpu;
    };
    std::unordered_map<const Data*, Entry> FEntries;
};

}  // namespace render
