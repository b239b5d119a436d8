#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

namespace core {

// Values made from shared data, one for each piece of data asked for, kept for as long as the
// data lives: a value whose data has gone is let go by the next ReleaseUnused. The cache holds
// the data itself only weakly.
template <class Data, class Value>
class WeakKeyedCache {
  public:
    // The value for `data`, made by `make()` when there is none yet.
    template <class Make>
    Value& Get(const std::shared_ptr<const Data>& data, Make&& make) {
        auto it = FEntries.find(data.get());
        // A new entry, or one left by data that lived at the same address before.
        if (it == FEntries.end() || it->second.source.expired()) {
            it = FEntries.insert_or_assign(data.get(), Entry{data, make()}).first;
        }
        return it->second.value;
    }

    // How many values it let go.
    std::size_t ReleaseUnused() {
        return std::erase_if(FEntries,
                             [](const auto& entry) { return entry.second.source.expired(); });
    }

    std::size_t Size() const { return FEntries.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Data> source;
        Value value;
    };
    std::unordered_map<const Data*, Entry> FEntries;
};

}  // namespace core
