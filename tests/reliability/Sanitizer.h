#pragma once

namespace reliability {

// True in a build with AddressSanitizer, where the program runs several times slower and the
// soaks are scaled down to keep the test command within its time.
bool SanitizerBuild();

// In a sanitizer build, lets LeakSanitizer look for lost memory now (it prints what it finds) and
// says whether it found any; in other builds, false without looking.
bool LeakSanitizerFindsLostMemory();

}  // namespace reliability
