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
    Wake();  // a new handler runs in the next round
}

void IdleLoop::RemoveIdleHandler(core::IdleHandler& handler) {
    std::erase(FHandlers, &handler);
    std::replace(FRunning.begin(), FRunning.end(), &handler,
                 static_cast<core::IdleHandler*>(nullptr));
    UpdateTimer();
}

void IdleLoop::Wake() {
    FWoken = true;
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
    if (!FWoken && event->spontaneous()) {
        Wake();
    }
    return false;
}

void IdleLoop::RunOnce() {
    FWoken = false;  // a wake during the round calls for another
    FRepainting.assign(FPending.begin(), FPending.end());
    FPending.clear();
    for (Repaintable*& target : FRepainting) {
        if (target != nullptr) {
            SafeCall([target] { target->Repaint(); });
        }
    }
    FRepainting.clear();
    FRunning.assign(FHandlers.begin(), FHandlers.end());
    bool changed = false;
    for (core::IdleHandler*& handler : FRunning) {
        if (handler != nullptr) {
            // A handler that throws is taken to have changed nothing, so that it is not run (and
            // its failure reported) over and over while nothing else happens.
            SafeCall([handler, &changed] {
                if (handler->Idle()) {
                    changed = true;
                }
            });
        }
    }
    FRunning.clear();
    FChanging = changed;
    UpdateTimer();
}

std::optional<std::chrono::milliseconds> IdleLoop::NextRoundDelay() const {
    if (!FTimer.isActive()) {
        return std::nullopt;
    }
    return FTimerInterval;
}

std::optional<std::chrono::milliseconds> IdleLoop::WantedDelay() const {
    if (!FPending.empty()) {
        return std::chrono::milliseconds{0};
    }
    if (FHandlers.empty()) {
        return std::nullopt;
    }
    if (FWoken) {
        return std::chrono::milliseconds{0};
    }
    if (FChanging) {
        return kUnseenChangeInterval;  // nothing to paint: the change cannot be seen now
    }
    return std::nullopt;
}

void IdleLoop::UpdateTimer() {
    const std::optional<std::chrono::milliseconds> delay = WantedDelay();
    if (!delay) {
        FTimer.stop();
        return;
    }
    if (!FTimer.isActive() || *delay != FTimerInterval) {
        FTimerInterval = *delay;
        FTimer.start(static_cast<int>(delay->count()), Qt::PreciseTimer, this);
    }
}

}  // namespace ui
