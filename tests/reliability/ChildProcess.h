#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace reliability {

// How a child copy of this test program ran one fault scenario.
struct ChildRun {
    bool finished = false;  // ended by itself within the time allowed (else it was killed)
    bool crashed = false;
    int exitCode = -1;
    std::string output;
    std::string errors;

    // The values of the child's "key: value" lines with that key, in order.
    std::vector<std::string> Values(std::string_view key) const;
    // The first such value, or an empty string.
    std::string Value(std::string_view key) const;
    // Everything about the run, for failure messages.
    std::string Describe() const;
};

// Runs the scenario in a child process with these environment variables added to this
// process's environment, and kills it if it has not ended within `timeoutMs`.
ChildRun RunFaultChildProcess(std::string_view scenario,
                              const std::vector<std::pair<std::string, std::string>>& environment,
                              int timeoutMs);

}  // namespace reliability
