#pragma once

#include <cstdint>
#include <memory>

#include <QPointF>
#include <Qt>

#include "Main.h"

class QEvent;
class QObject;
class QWidget;
class QWindow;

namespace testsupport {

// The program's main window, built from its description and shown, and the input a user gives
// it, delivered through the toolkit's event dispatch as the window system's events are: marked
// spontaneous, so that widgets pass on to their parents what they do not take. Keeps track of
// the mouse buttons held and counts every event it delivers.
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
    // Runs the event loop until the viewer has presented a frame, or the running test has failed.
    bool WaitForFirstFrame(int timeoutMs = 10000) const;

    // Mouse input to the viewer at `at` in its client coordinates.
    void Press(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers modifiers = {});
    void Release(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers modifiers = {});
    void Move(QPointF at, Qt::KeyboardModifiers modifiers = {});
    // Moves to `from`, presses the left button, moves to `to` and releases there.
    void DragLeft(QPointF from, QPointF to);

    // A wheel turn of `delta` (120 per notch, positive away from the user) delivered to `target`
    // at `local` in its coordinates; over the viewer (with `at` also its global position, as
    // far out as it goes); over the middle of a widget of the window.
    void Wheel(QObject& target, QPointF local, QPointF global, int delta,
               Qt::KeyboardModifiers modifiers = {});
    // The same with the wheel event's angle delta (horizontal, vertical) given.
    void Wheel(QObject& target, QPointF local, QPointF global, QPoint angleDelta,
               Qt::KeyboardModifiers modifiers);
    void WheelOnViewer(int delta, QPointF at, Qt::KeyboardModifiers modifiers = {});
    void WheelOnWidget(QWidget& widget, int delta, Qt::KeyboardModifiers modifiers = {});

    // A left click in the middle of the control.
    void Click(const ui::TControl& control);
    // The window's focused widget, and a key press and release delivered to it. The window
    // keeps its focus chain whether or not the window system makes it the active window.
    QWidget* FocusedWidget() const;
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The window's client size; the event loop then runs until the window system has caught up.
    void Resize(int width, int height);
    void Minimize();
    void Restore();

    // Rounds of the idle loop, as the message loop runs them when it has no input: exactly that
    // many clock ticks happen.
    static void IdleRounds(int count = 1);

    std::uint64_t EventsDelivered() const { return FEvents; }

  private:
    void Deliver(QObject& target, QEvent& event);
    void Settle();

    std::unique_ptr<TfMain> FForm;
    Qt::MouseButtons FHeld;
    std::uint64_t FEvents = 0;
};

}  // namespace testsupport
