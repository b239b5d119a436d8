#include "ProcessStats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Field 22 of /proc/self/stat: the start time in clock ticks since boot. The command name
// (field 2) is in parentheses and may hold spaces, so the fields are counted after its end.
long long StartTicksSinceBoot() {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        throw std::runtime_error("/proc/self/stat cannot be read");
    }
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    constexpr int kFieldsAfterNameToStartTime = 20;  // fields 3 .. 22
    for (int i = 0; i < kFieldsAfterNameToStartTime; ++i) {
        fields >> field;
    }
    return std::stoll(field);
}

// The number after "<key>:" in a /proc status file, such as "VmRSS:\t  51200 kB".
std::int64_t StatusField(const std::string& path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
            line[key.size()] == ':') {
            return std::stoll(line.substr(key.size() + 1));
        }
    }
    throw std::runtime_error(path + " has no " + key);
}

}  // namespace

double ProcessCpuSeconds() {
    return Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

double WallSeconds() {
    return Seconds(CLOCK_MONOTONIC);
}

double SecondsSinceProcessStart() {
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    const double start = (static_cast<double>(StartTicksSinceBoot()) + 0.5) / ticksPerSecond;
    return Seconds(CLOCK_BOOTTIME) - start;
}

std::int64_t PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::int64_t ResidentKb() {
    return StatusField("/proc/self/status", "VmRSS");
}

ContextSwitches MainThreadContextSwitches() {
    const std::string status = "/proc/self/task/" + std::to_string(getpid()) + "/status";
    return {StatusField(status, "voluntary_ctxt_switches"),
            StatusField(status, "nonvoluntary_ctxt_switches")};
}

}  // namespace bench
