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

}  // namespace bench
