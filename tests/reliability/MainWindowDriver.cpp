/*
 * Drives the program's main window from inside the test process. Mouse and wheel input becomes a
 * Qt event on the stack that is dispatched synchronously, so its handlers have run by the time the
 * call returns. Resizing, minimizing and restoring go through the form's widget instead, followed
 * by a fixed wait with the event loop running, because the window system answers those later. The
 * event counter is raised after the input has been delivered, while idle rounds and waits leave it
 * alone.
 */
#include "MainWindowDriver.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include "OpenGlAvailability.h"
#include "render/ViewerWindow.h"
#include "ui/IdleLoop.h"

namespace reliability {

namespace {

// Time for the window system to carry out a resize or a change of window state, with the event
// loop running (and the idle loop with it).
constexpr int kSettleMs = 50;

}  // namespace

void SendSpontaneous(QObject& target, QEvent& event) {
    // Straight to notify(), as the test library does: sendEvent() would clear the mark.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify() handles the event before it returns and does not take ownership, so callers may
    // pass events that live on the stack.
    QCoreApplication::instance()->notify(&target, &event);
}

MainWindowDriver::MainWindowDriver() : FForm(std::make_unique<TfMain>()) {
    FForm->InitializeComponent();
    FForm->Show();
}

MainWindowDriver::~MainWindowDriver() = default;

QWindow& MainWindowDriver::Viewer() const {
    return FForm->GLSceneViewer1->Window();
}

QWidget& MainWindowDriver::FormWidget() const {
    return *FForm->Widget();
}

// The viewer is a native window of its own and is exposed separately from the form. Each wait gets
// the full timeout, so the default of 5000 ms can take up to 10 seconds; if the form never
// appears, the second wait is skipped.
bool MainWindowDriver::WaitUntilViewerExposed(int timeoutMs) const {
    return QTest::qWaitForWindowExposed(FForm->Widget(), timeoutMs) &&
           QTest::qWaitFor([this] { return Viewer().isExposed(); }, timeoutMs);
}

void MainWindowDriver::Press(Qt::MouseButton button, Qt::MouseButtons held,
                             Qt::KeyboardModifiers modifiers, QPointF at) {
    // The local position doubles as the global one. For a lone left press `held` is LeftButton,
    // and for the release that follows it is NoButton.
    QMouseEvent event(QEvent::MouseButtonPress, at, at, button, held, modifiers);
    SendSpontaneous(Viewer(), event);
    ++FEvents;
}

void MainWindowDriver::Release(Qt::MouseButton button, Qt::MouseButtons held,
                               Qt::KeyboardModifiers modifiers, QPointF at) {
    QMouseEvent event(QEvent::MouseButtonRelease, at, at, button, held, modifiers);
    SendSpontaneous(Viewer(), event);
    ++FEvents;
}

void MainWindowDriver::Move(Qt::MouseButtons held, Qt::KeyboardModifiers modifiers, QPointF at) {
    // Qt's convention for a move is NoButton as the cause, since no button changed; the buttons
    // being dragged with are in `held`.
    QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, held, modifiers);
    SendSpontaneous(Viewer(), event);
    ++FEvents;
}

void MainWindowDriver::WheelOnViewer(int delta, Qt::MouseButtons held,
                                     Qt::KeyboardModifiers modifiers, QPointF at) {
    // Only the angle delta is filled in, as for a plain notched wheel; the pixel delta stays null.
    QWheelEvent event(at, at, QPoint(), QPoint(0, delta), held, modifiers, Qt::NoScrollPhase,
                      false);
    SendSpontaneous(Viewer(), event);
    ++FEvents;
}

void MainWindowDriver::WheelOnWidget(QWidget& widget, int delta, Qt::MouseButtons held,
                                     Qt::KeyboardModifiers modifiers) {
    const QPointF at = QRectF(widget.rect()).center();
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), held, modifiers,
                      Qt::NoScrollPhase, false);
    SendSpontaneous(widget, event);
    ++FEvents;
}

void MainWindowDriver::Click(const ui::TControl& control) {
    QTest::mouseClick(control.Widget(), Qt::LeftButton);
    FEvents += 2;  // press and release
}

void MainWindowDriver::Resize(int width, int height) {
    FForm->Widget()->resize(width, height);
    // Counts the request as one event, however many resize and paint events it sets off.
    ++FEvents;
    Settle();
}

void MainWindowDriver::Minimize() {
    FForm->Widget()->showMinimized();
    ++FEvents;
    Settle();
}

void MainWindowDriver::Restore() {
    FForm->Widget()->showNormal();
    ++FEvents;
    Settle();
}

void MainWindowDriver::IdleRound() {
    ui::IdleLoop::Instance().RunOnce();
}

void MainWindowDriver::Settle() {
    QTest::qWait(kSettleMs);
}

}  // namespace reliability
