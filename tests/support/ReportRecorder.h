#pragma once

#include <string>
#include <vector>

#include "ui/Application.h"

namespace testsupport {

// Collects what the application reports while it exists, instead of showing it, then puts the
// previous report back.
class ReportRecorder {
  public:
    ReportRecorder();
    ~ReportRecorder();
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;

    const std::vector<std::string>& Reports() const { return FReports; }
    // The reports joined into one line, for failure messages.
    std::string Joined() const;

  private:
    std::vector<std::string> FReports;
    ui::TApplication::ExceptionReporter FPrevious;
};

}  // namespace testsupport
