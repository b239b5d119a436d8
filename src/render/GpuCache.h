#pragma once

#include <memory>
#include <unordered_map>

#include "render/GlFunctions.h"

namespace render {

// The GPU copies of shared geometry, one for each piece of geometry drawn: made when it is first
// drawn and kept for as long as the geometry lives. A copy whose geometry has gone is deleted by
// the next ReleaseUnused, every copy by Release. Gpu is a GPU object that can Upload(gl, Data)
// and Destroy(gl).
template <class Data, class Gpu>
class GpuCache {
  public:
    Gpu& Get(GlFunctions& gl, const std::shared_ptr<const Data>& data) {
        Entry& entry = FEntries[data.get()];
        // A new entry, or one left by geometry that lived at the same address before.
        if (entry.source.expired()) {
            entry.source = data;
            entry.gpu.Upload(gl, *data);
        }
        return entry.gpu;
    }

    void ReleaseUnused(GlFunctions& gl) {
        for (auto it = FEntries.begin(); it != FEntries.end();) {
            if (it->second.source.expired()) {
                it->second.gpu.Destroy(gl);
                it = FEntries.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Release(GlFunctions& gl) {
        for (auto& [data, entry] : FEntries) {
            entry.gpu.Destroy(gl);
        }
        FEntries.clear();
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
