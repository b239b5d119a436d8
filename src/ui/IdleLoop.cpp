#include "ui/IdleLoop.h"

#include <algorithm>

#include <QCoreApplication>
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

IdleLoop::IdleLoop(QObject* parent) : QObject(parent) {}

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
    UpdateTimer();
}

void IdleLoop::UpdateTimer() {
    const bool busy = !FHandlers.empty() || !FPending.empty();
    if (busy && !FTimer.isActive()) {
        FTimer.start(0, Qt::PreciseTimer, this);
    } else if (!busy && FTimer.isActive()) {
        FTimer.stop();
    }
}

}  // namespace ui
