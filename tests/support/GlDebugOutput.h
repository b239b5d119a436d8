#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Makes every context of the viewer and of the offscreen renderer a debug context (KHR_debug)
// and hands each error, and each message of high severity, the driver reports on it to the
// current reporter, as the GL call that caused it runs. The reporter at first fails the running
// test.
void WatchGlDebugOutput();

using GlMessageReporter = std::function<void(const std::string& message)>;
// Puts in another reporter and gives back the one before.
GlMessageReporter SetGlMessageReporter(GlMessageReporter reporter);

// How many contexts have been watched so far.
int WatchedContexts();

// Collects the driver's messages while it exists, instead of failing the test.
class GlMessageRecorder {
  public:
    GlMessageRecorder();
    ~GlMessageRecorder();
    GlMessageRecorder(const GlMessageRecorder&) = delete;
    GlMessageRecorder& operator=(const GlMessageRecorder&) = delete;

    const std::vector<std::string>& Messages() const { return FMessages; }

  private:
    std::vector<std::string> FMessages;
    GlMessageReporter FPrevious;
};

}  // namespace testsupport
