#pragma once

#include <cstdint>

namespace bench {

// CPU time of the whole process (all threads, user and system), in seconds.
double ProcessCpuSeconds();

// A monotonic wall clock, in seconds.
double WallSeconds();

// Wall time since the kernel started this process (its fork, so loading and linking count), in
// seconds. The kernel keeps the start in clock ticks (10 ms here); half a tick is added so that
// the truncation does not bias the figure.
double SecondsSinceProcessStart();

// The largest resident set the process has had so far, in KiB.
std::int64_t PeakResidentKb();

// The resident set of the process now, in KiB.
std::int64_t ResidentKb();

// How often the process's main thread (whose thread id is the process id) has left its core so
// far: voluntarily, each time it went to sleep waiting for something and so woke up once more,
// and involuntarily, each time the scheduler gave its core to another thread.
struct ContextSwitches {
    std::int64_t voluntary = 0;
    std::int64_t involuntary = 0;
};
ContextSwitches MainThreadContextSwitches();

}  // namespace bench
