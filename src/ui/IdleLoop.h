#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include <QBasicTimer>
#include <QObject>

#include "core/IdleService.h"

namespace ui {

// Something whose picture is out of date and should be redrawn before the next idle tick.
class Repaintable {
  public:
    virtual ~Repaintable() = default;
    virtual void Repaint() = 0;
};

// The application's idle processing, run from the message loop whenever it has no input to
// deliver: first the pending repaints, each once however often it was requested, then every
// idle handler once. So a change made by an idle handler is painted before it runs again.
// While the handlers keep changing what is shown, rounds follow each other at once; while they
// change only what cannot be seen now (the window is hidden), at most every kUnseenChangeInterval.
// A round in which no handler changed anything leaves the loop asleep, with no timer: the next
// round runs when something may have changed what the handlers do, that is an event from the
// window system (input, exposure, resize), a repaint request, a new handler or Wake().
class IdleLoop : public QObject, public core::IdleService {
  public:
    static constexpr std::chrono::milliseconds kUnseenChangeInterval{16};  // one display refresh

    static IdleLoop& Instance();

    void AddIdleHandler(core::IdleHandler& handler) override;
    void RemoveIdleHandler(core::IdleHandler& handler) override;
    void Wake() override;

    void RequestRepaint(Repaintable& target);
    void CancelRepaint(Repaintable& target);

    // One round of idle processing, as the loop runs it.
    void RunOnce();

    // How long the loop waits before its next round when no event comes first; none while it
    // sleeps.
    std::optional<std::chrono::milliseconds> NextRoundDelay() const;

  protected:
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit IdleLoop(QObject* parent);
    std::optional<std::chrono::milliseconds> WantedDelay() const;
    void UpdateTimer();

    QBasicTimer FTimer;
    std::chrono::milliseconds FTimerInterval{0};
    bool FWoken = false;     // the handlers are to run at once, whatever they did last round
    bool FChanging = false;  // a handler changed something in the last round
    std::vector<core::IdleHandler*> FHandlers;
    std::vector<Repaintable*> FPending;
    std::vector<Repaintable*> FRepainting;  // reused each round, so a round allocates nothing
    std::vector<core::IdleHandler*> FRunning;
};

}  // namespace ui
