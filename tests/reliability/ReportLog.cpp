/*
 * Keeps one process-wide list of reports, created on first use, and joins it as "a" | "b", or as
 * an empty string when there are none.
 */
#include "ReportLog.h"

namespace reliability {

std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
}

std::string JoinedReports() {
    std::string joined;
    for (const std::string& report : Reports()) {
        joined += (joined.empty() ? "\"" : " | \"") + report + "\"";
    }
    return joined;
}

}  // namespace reliability
