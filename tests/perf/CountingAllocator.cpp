/*
 * Tallies the allocations a thread makes through operator new while a counter is active on it.
 * Every form of new passes through Allocate or AllocateAligned, and both call Note before asking
 * for memory. Note does nothing unless the thread's tCounting is set; the AllocationCounter
 * constructor points it at the shared gState after resetting that, and Stop or the destructor
 * clears it. The results stay in gState, readable after Stop until the next counter is
 * constructed.
 */
#include "CountingAllocator.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace perf {

namespace {

constexpr int kKeptStacks = 4;
constexpr int kStackDepth = 24;

// For each i below stacks, the first depths[i] entries of frames[i] are filled in.
struct CountingState {
    std::size_t count = 0;
    int stacks = 0;
    void* frames[kKeptStacks][kStackDepth] = {};
    int depths[kKeptStacks] = {};
};

CountingState gState;
// Set while the calling thread counts; cleared while the counter itself runs, so that taking a
// call stack is not counted.
thread_local CountingState* tCounting = nullptr;

// Runs before the memory is requested, so a request that then fails is counted too.
void Note() {
    CountingState* state = tCounting;
    if (state == nullptr) {
        return;
    }
    tCounting = nullptr;
    ++state->count;
    // Later calls still raise the count but leave no stack: ten allocations give count 10 and
    // stacks 4.
    if (state->stacks < kKeptStacks) {
        state->depths[state->stacks] = backtrace(state->frames[state->stacks], kStackDepth);
        ++state->stacks;
    }
    tCounting = state;
}

void* Allocate(std::size_t size) {
    Note();
    // malloc(0) may return null, which the callers would take for a failure, so an empty request
    // asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Note();
    void* memory = nullptr;
    // posix_memalign rejects alignments smaller than a pointer; with 8-byte pointers, a request
    // for 4 is raised to 8.
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    return posix_memalign(&memory, align, size == 0 ? 1 : size) == 0 ? memory : nullptr;
}

// Only the throwing forms of new go through this; the nothrow forms hand the null on to their
// caller.
void* OrThrow(void* memory) {
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

// "binary(mangled+0x1f) [0x...]": the mangled name demangled where there is one.
std::string Demangled(const char* symbol) {
    std::string line(symbol);
    const std::size_t open = line.find('(');
    const std::size_t plus = line.find('+', open);
    // Without a name, as in "binary(+0x1f) [0x...]", the plus directly follows the parenthesis and
    // the line is returned whole.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) {
        return line;
    }
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status != 0 || name == nullptr) {
        return line;
    }
    std::string result = name;
    // Given no buffer, __cxa_demangle allocates the name with malloc, so it is released with free
    // once copied.
    std::free(name);
    return result;
}

}  // namespace

AllocationCounter::AllocationCounter() {
    void* frame[1];
    backtrace(frame, 1);  // loads the unwinder now, not inside the counted region
    // Clears the previous counter's results, which is why two counters cannot be used side by
    // side.
    gState = CountingState{};
    tCounting = &gState;
}

AllocationCounter::~AllocationCounter() {
    Stop();
}

void AllocationCounter::Stop() {
    // Leaves gState alone, and may run twice, as when the destructor follows an explicit call.
    tCounting = nullptr;
}

std::size_t AllocationCounter::Count() const {
    return gState.count;
}

// Call it after Stop: the strings built here use the replaced operator new and would themselves be
// counted.
std::string AllocationCounter::CallStacks() const {
    std::string text;
    for (int i = 0; i < gState.stacks; ++i) {
        text += "allocation " + std::to_string(i + 1) + ":\n";
        char** symbols = backtrace_symbols(gState.frames[i], gState.depths[i]);
        // Frame 0 lies in Note itself, so the listing starts at its caller.
        for (int frame = 1; symbols != nullptr && frame < gState.depths[i]; ++frame) {
            text += "    " + Demangled(symbols[frame]) + "\n";
        }
        // backtrace_symbols returns a single malloc block holding the pointers and their texts, so
        // one free releases everything.
        std::free(symbols);
    }
    return text;
}

}  // namespace perf

// The replaced global allocation functions: all forms end in malloc/posix_memalign and free.

void* operator new(std::size_t size) {
    return perf::OrThrow(perf::Allocate(size));
}
void* operator new[](std::size_t size) {
    return perf::OrThrow(perf::Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return perf::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return perf::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return perf::OrThrow(perf::AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return perf::OrThrow(perf::AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return perf::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return perf::AllocateAligned(size, alignment);
}

// Memory from both malloc and posix_memalign is released by free, so no form of delete needs the
// size or alignment it is given.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
