#pragma once

#include <string_view>

#include "ChildProcess.h"

namespace reliability {

// The option that makes the test program run one fault scenario as a child process instead of
// its tests: --fault-child=<scenario>.
inline constexpr std::string_view kFaultChildOption = "--fault-child=";

// The scenarios: the same run of the main window, started by the parent in an environment that
// takes OpenGL 3.3 or the text's font away.
inline constexpr std::string_view kNoOpenGlScenario = "no-opengl";
inline constexpr std::string_view kNoFontScenario = "no-font";

// Opens the main window, paints, clicks Scale Up and Add, paints again, and writes what it
// observed to standard output, one "key: value" line each, the reports last, then "done: 1".
// Returns 0 when it ran to its end.
int RunFaultChild(std::string_view scenario);

// Runs the scenario in a child copy of this program, with the environment changed so, and kills
// it if it has not ended within `timeoutMs`.
testsupport::ProgramRun RunFaultChildProcess(std::string_view scenario,
                                             const testsupport::ChildEnvironment& environment,
                                             int timeoutMs);

}  // namespace reliability
