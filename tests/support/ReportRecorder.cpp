/*
 * Swaps in a reporter that appends to a list, and hands the replaced one back on destruction.
 */
#include "ReportRecorder.h"

#include <utility>

namespace testsupport {

ReportRecorder::ReportRecorder()
    : FPrevious(ui::Application->SetExceptionReporter(
          [this](const std::string& message) { FReports.push_back(message); })) {}

ReportRecorder::~ReportRecorder() {
    ui::Application->SetExceptionReporter(std::move(FPrevious));
}

std::string ReportRecorder::Joined() const {
    std::string joined;
    for (const std::string& report : FReports) {
        // Reports a and b give "a" | "b"; no reports give an empty string.
        joined += (joined.empty() ? "\"" : " | \"") + report + "\"";
    }
    return joined;
}

}  // namespace testsupport
