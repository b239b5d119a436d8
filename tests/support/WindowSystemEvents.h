#pragma once

#include <QObject>

namespace testsupport {

// Counts the events the window system delivers to the application (input, exposure, focus,
// geometry) for as long as it lives: they may wake the idle loop, and while there are none it
// must not run.
class WindowSystemEvents : public QObject {
  public:
    WindowSystemEvents();
    ~WindowSystemEvents() override;

    int Count() const { return FCount; }
    void Reset() { FCount = 0; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int FCount = 0;
};

}  // namespace testsupport
