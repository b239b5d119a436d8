#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QPointF>
#include <Qt>

#include "Main.h"
#include "OpenGlAvailability.h"

class QEvent;
class QObject;
class QWidget;
class QWindow;

namespace reliability {

using testsupport::OpenGlAvailable;

// Delivers an event to `target` as the window system's events are delivered: marked spontaneous,
// so that widgets pass on to their parents what they do not take.
void SendSpontaneous(QObject& target, QEvent& event);

// The program's main window, built from its description and shown, and the input a user gives
// it, delivered through the toolkit's event dispatch. Counts every event it delivers.
class MainWindowDriver {
  public:
    MainWindowDriver();
    ~MainWindowDriver();
    MainWindowDriver(const MainWindowDriver&) = delete;
    MainWindowDriver& operator=(const MainWindowDriver&) = delete;

    TfMain& Form() const { return *FForm; }
    QWindow& Viewer() const;
    QWidget& FormWidget() const;

    bool WaitUntilViewerExposed(int timeoutMs = 5000) const;

    // Mouse input to the viewer at `at` in its client coordinates; `held` is the set of buttons
    // down once the event has happened.
    void Press(Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers,
               QPointF at);
    void Release(Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers,
                 QPointF at);
    void Move(Qt::MouseButtons held, Qt::KeyboardModifiers modifiers, QPointF at);

    // A wheel turn of `delta` (120 per notch, positive away from the user) over the viewer, or
    // over a widget of the window.
    void WheelOnViewer(int delta, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers,
                       QPointF at);
    void WheelOnWidget(QWidget& widget, int delta, Qt::MouseButtons held,
                       Qt::KeyboardModifiers modifiers);

    // A left click in the middle of the control.
    void Click(const ui::TControl& control);

    // The window's client size; the event loop then runs until the window system has caught up.
    void Resize(int width, int height);
    void Minimize();
    void Restore();

    // One round of the idle loop, as the message loop runs it when it has no input.
    static void IdleRound();

    std::uint64_t EventsDelivered() const { return FEvents; }

  private:
    void Settle();

    std::unique_ptr<TfMain> FForm;
    std::uint64_t FEvents = 0;
};

}  // namespace reliability
