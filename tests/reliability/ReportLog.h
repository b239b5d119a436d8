#pragma once

#include <string>
#include <vector>

namespace reliability {

// Every message the application's default exception report was given, in order. The test main
// routes the report here instead of to a message box; tests that expect none check it is empty.
std::vector<std::string>& Reports();

// The reports joined into one line, for failure messages.
std::string JoinedReports();

}  // namespace reliability
