#pragma once

#include <cstddef>
#include <string>

namespace perf {

// Counts the allocations made through the global operator new (every form: arrays, aligned,
// nothrow) on the calling thread while it is alive, and keeps the call stacks of the first few.
// One counter at a time. This executable replaces the global allocation functions to make that
// possible.
class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Ends counting; further allocations on this thread are not counted.
    void Stop();
    std::size_t Count() const;
    // The call stacks of the first allocations counted, demangled, one frame a line.
    std::string CallStacks() const;
};

}  // namespace perf
