#pragma once

namespace reliability {

// True in a build with AddressSanitizer, where the program runs several times slower and the
// soaks are scaled down to keep the test command within its time.
bool SanitizerBuild();

// In a sanitizer build, lets LeakSanitizer look for lost memory now (it prints what it finds) and
// says whether it found any; in other builds, false without looking.
bool LeakSanitizerFindsLostMemory();

// In a sanitizer build, keeps every library loaded so far mapped until the process ends. Graphics
// drivers are unloaded when the display connection closes; LeakSanitizer, which looks at exit,
// could then not name the library that a leak of the driver's own comes from, and no suppression
// could match it. Does nothing in other builds.
void KeepLoadedLibrariesUntilExit();

}  // namespace reliability
