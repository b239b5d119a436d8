#include "ui/IdleLoop.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimerEvent>

#include "ui/Application.h"

namespace ui {

IdleLoop& IdleLoop::Instance() {
    static QPointer<IdleLoop> instance;
    if (instance.isNull()) {
        instance = new IdleLoop(QCoreApplication::instance());
    }
    return *instance;
}

IdleLoop::IdleLoop(QObject* parent) : QObject(parent) {
    if (parent != nullptr) {
        parent->installEventFilter(this);  // on the application: sees every event first
    }
}

void IdleLoop::AddIdleHandler(core::IdleHandler& handler) {
    if (std::find(FHandlers.begin(), FHandlers.end(), &handler) == FHandlers.end()) {
        FHandlers.push_back(&handler);
    }
    UpdateTimer();
}

void IdleLoop::RemoveIdleHandler(core::IdleHandler& handler) {
    std::erase(FHandlers, &handler);
    std::replace(FRunning.begin(), FRunning.end(), &handler,
                 static_cast<core::IdleHandler*>(nullptr));
    UpdateTimer();
}

void IdleLoop::RequestRepaint(Repaintable& target) {
    if (std::find(FPending.begin(), FPending.end(), &target) == FPending.end()) {
        FPending.push_back(&target);
    }
    UpdateTimer();
}

void IdleLoop::CancelRepaint(Repaintable& target) {
    std::erase(FPending, &target);
    std::replace(FRepainting.begin(), FRepainting.end(), &target,
                 static_cast<Repaintable*>(nullptr));
    UpdateTimer();
}

void IdleLoop::timerEvent(QTimerEvent* event) {
    if (event->timerId() == FTimer.timerId()) {
        RunOnce();
    }
}

bool IdleLoop::eventFilter(QObject*, QEvent* event) {
    // Whatever comes from the window system may have changed what a handler does next (a click
    // on a check box, a key), so the next round runs at once.
    if (FResting && event->spontaneous()) {
        FResting = false;
        UpdateTimer();
    }
    return false;
}

void IdleLoop::RunOnce() {
    FRepainting.assign(FPending.begin(), FPending.end());
    FPending.clear();
    for (Repaintable*& target : FRepainting) {
        if (target != nullptr) {
            SafeCall([target] { target->Repaint(); });
        }
    }
    FRepainting.clear();
    FRunning.assign(FHandlers.begin(), FHandlers.end());
    for (core::IdleHandler*& handler : FRunning) {
        if (handler != nullptr) {
            SafeCall([handler] { handler->Idle(); });
        }
    }
    FRunning.clear();
    FResting = !FHandlers.empty() && FPending.empty();
    UpdateTimer();
}

std::optional<std::chrono::milliseconds> IdleLoop::NextRoundDelay() const {
    if (!FTimer.isActive()) {
        return std::nullopt;
    }
    return FTimerInterval;
}

void IdleLoop::UpdateTimer() {
    const bool busy = !FHandlers.empty() || !FPending.empty();
    if (!busy) {
        FTimer.stop();
        return;
    }
    const std::chrono::milliseconds interval =
        FResting && FPending.empty() ? kRestInterval : std::chrono::milliseconds{0};
    if (!FTimer.isActive() || interval != FTimerInterval) {
        FTimerInterval = interval;
        FTimer.start(static_cast<int>(interval.count()), Qt::PreciseTimer, this);
    }
}

}  // namespace ui
