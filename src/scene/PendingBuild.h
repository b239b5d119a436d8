#pragma once

#include <exception>

namespace scene {

// A build too long for one frame, done a bounded piece at a time between frames. A piece that
// throws ends the build: the failure is kept for whoever waits for the result.
class PendingBuild {
  public:
    virtual ~PendingBuild() = default;

    // Does the next piece; tells whether the build has ended, done or failed.
    bool Advance();
    // Does every piece left, at once.
    void Finish();

    bool Ended() const { return FEnded; }
    bool Failed() const { return FFailure != nullptr; }
    // Throws the failure that ended the build, if one did.
    void ThrowIfFailed() const;

  protected:
    // The next bounded piece of work; true once it was the last.
    virtual bool Step() = 0;

  private:
    bool FEnded = false;
    std::exception_ptr FFailure;
};

}  // namespace scene
