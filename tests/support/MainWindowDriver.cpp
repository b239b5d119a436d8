/*
 * Plays the user's part against a real main window within the test process. Mouse moves, buttons
 * and wheel turns are built here as Qt events and go through Deliver(), which marks, dispatches
 * and counts them. Clicks and keys go through QTest and are added to the count by hand. Changes to
 * the window are made on its widget and then given time to take effect. FHeld carries the pressed
 * buttons from one call to the next, so a press without its release shows in later events.
 */
#include "MainWindowDriver.h"

#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include "GlDebugOutput.h"
#include "render/ViewerWindow.h"
#include "ui/IdleLoop.h"

namespace testsupport {

namespace {

// Time for the window system to carry out a resize or a change of window state, with the event
// loop running (and the idle loop with it).
constexpr int kSettleMs = 50;

}  // namespace

MainWindowDriver::MainWindowDriver() : FForm(std::make_unique<TfMain>()) {
    FForm->InitializeComponent();
    // The viewer gets its settings before the window is shown, so they are in place before it can
    // be exposed.
    WatchRendering(FForm->GLSceneViewer1);
    FForm->Show();
}

MainWindowDriver::~MainWindowDriver() = default;

QWindow& MainWindowDriver::Viewer() const {
    return FForm->GLSceneViewer1->Window();
}

QWidget& MainWindowDriver::FormWidget() const {
    return *FForm->Widget();
}

bool MainWindowDriver::WaitUntilViewerExposed(int timeoutMs) const {
    // Each wait has the full time to itself, so the call can last up to twice `timeoutMs`.
    return QTest::qWaitForWindowExposed(FForm->Widget(), timeoutMs) &&
           QTest::qWaitFor([this] { return Viewer().isExposed(); }, timeoutMs);
}

bool MainWindowDriver::WaitForFirstFrame(int timeoutMs) const {
    // A test that has failed on the way (a report, a GL error) waits no longer.
    static_cast<void>(QTest::qWaitFor(
        [this] {
            return FForm->GLSceneViewer1->Window().FramesPresented() > 0 ||
                   ::testing::Test::HasFailure();
        },
        timeoutMs));
    // The wait also ends when the test has failed, so its result says too little and the frame
    // count is asked again.
    return FForm->GLSceneViewer1->Window().FramesPresented() > 0;
}

void MainWindowDriver::Deliver(QObject& target, QEvent& event) {
    // Straight to notify(), as the test library does: sendEvent() would clear the mark.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify() handles the event before it returns, so the callers can keep their events on the
    // stack.
    QCoreApplication::instance()->notify(&target, &event);
    ++FEvents;
}

void MainWindowDriver::Press(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers modifiers) {
    // Qt's held buttons include the one just pressed and leave out the one just released, so FHeld
    // changes before the event is built, here and in Release().
    FHeld |= button;
    QMouseEvent event(QEvent::MouseButtonPress, at, at, button, FHeld, modifiers);
    Deliver(Viewer(), event);
}

void MainWindowDriver::Release(Qt::MouseButton button, QPointF at,
                               Qt::KeyboardModifiers modifiers) {
    FHeld &= ~button;
    QMouseEvent event(QEvent::MouseButtonRelease, at, at, button, FHeld, modifiers);
    Deliver(Viewer(), event);
}

void MainWindowDriver::Move(QPointF at, Qt::KeyboardModifiers modifiers) {
    // A move is caused by no button; those held travel in FHeld, which is how a drag differs from
    // a plain move.
    QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, FHeld, modifiers);
    Deliver(Viewer(), event);
}

void MainWindowDriver::DragLeft(QPointF from, QPointF to) {
    Move(from);
    Press(Qt::LeftButton, from);
    Move(to);
    Release(Qt::LeftButton, to);
}

void MainWindowDriver::Wheel(QObject& target, QPointF local, QPointF global, int delta,
                             Qt::KeyboardModifiers modifiers) {
    Wheel(target, local, global, QPoint(0, delta), modifiers);
}

void MainWindowDriver::Wheel(QObject& target, QPointF local, QPointF global, QPoint angleDelta,
                             Qt::KeyboardModifiers modifiers) {
    // The pixel delta stays null, so the turn is told by the angle delta alone, as with a plain
    // notched wheel.
    QWheelEvent event(local, global, QPoint(), angleDelta, FHeld, modifiers, Qt::NoScrollPhase,
                      false);
    Deliver(target, event);
}

void MainWindowDriver::WheelOnViewer(int delta, QPointF at, Qt::KeyboardModifiers modifiers) {
    Wheel(Viewer(), at, at, delta, modifiers);
}

void MainWindowDriver::WheelOnWidget(QWidget& widget, int delta, Qt::KeyboardModifiers modifiers) {
    // QRectF gives the true middle: (50, 20) for a widget of 100 by 40, where QRect's whole-number
    // centre would be (49, 19).
    const QPointF at = QRectF(widget.rect()).center();
    Wheel(widget, at, widget.mapToGlobal(at), delta, modifiers);
}

void MainWindowDriver::Click(const ui::TControl& control) {
    QTest::mouseClick(control.Widget(), Qt::LeftButton);
    FEvents += 2;  // press and release
}

QWidget* MainWindowDriver::FocusedWidget() const {
    return FForm->Widget()->focusWidget();
}

void MainWindowDriver::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = FocusedWidget();
    if (focused == nullptr) {
        ADD_FAILURE() << "no widget of the window has the keyboard focus";
        return;
    }
    QTest::keyClick(focused, key, modifiers);
    FEvents += 2;
}

void MainWindowDriver::Resize(int width, int height) {
    FForm->Widget()->resize(width, height);
    // Counts as one event, however many the window system sends for it.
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

void MainWindowDriver::IdleRounds(int count) {
    for (int round = 0; round < count; ++round) {
        // The count is exact here, while Settle() lets the idle loop run as often as it gets to.
        ui::IdleLoop::Instance().RunOnce();
    }
}

void MainWindowDriver::Settle() {
    QTest::qWait(kSettleMs);
}

}  // namespace testsupport
