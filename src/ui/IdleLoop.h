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
// While the handlers keep changing what is shown, rounds follow each other at once. A round whose
// handlers asked for no repaint changed nothing, so the loop rests: the next round waits for an
// event from the window system (input, exposure, resize) or a repaint request, and at most
// kRestInterval. Once nothing is pending and no handler is registered, it stops.
class IdleLoop : public QObject, public core::IdleService {
  public:
    static constexpr std::chrono::milliseconds kRestInterval{16};  // about one display refresh

    static IdleLoop& Instance();

    void AddIdleHandler(core::IdleHandler& handler) override;
    void RemoveIdleHandler(core::IdleHandler& handler) override;

    void RequestRepaint(Repaintable& target);
    void CancelRepaint(Repaintable& target);

    // One round of idle processing, as the loop runs it.
    void RunOnce();

    // How long the loop waits before its next round when no event comes first; none when it
    // has stopped.
    std::optional<std::chrono::milliseconds> NextRoundDelay() const;

  protected:
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit IdleLoop(QObject* parent);
    void UpdateTimer();

    QBasicTimer FTimer;
    std::chrono::milliseconds FTimerInterval{0};
    bool FResting = false;
    std::vector<core::IdleHandler*> FHandlers;
    std::vector<Repaintable*> FPending;
    std::vector<Repaintable*> FRepainting;  // reused each round, so a round allocates nothing
    std::vector<core::IdleHandler*> FRunning;
};

}  // namespace ui
