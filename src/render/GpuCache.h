#pragma once

#include <cstddef>
#include <memory>

#include "core/WeakKeyedCache.h"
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
        return FCopies.Get(data, [&] { return Gpu(gl, *data); });
    }

    // How many copies it deleted.
    std::size_t ReleaseUnused() { return FCopies.ReleaseUnused(); }

    std::size_t Size() const { return FCopies.Size(); }

  private:
    core::WeakKeyedCache<Data, Gpu> FCopies;
};

}  // namespace render
