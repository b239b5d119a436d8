/*
 * Opens the real main window for each test and drives it through synthetic input. SetUp builds and
 * shows a new form and returns only once the viewer inside it is exposed, so tests can send events
 * at once; TearDown destroys it. Mouse helpers address the viewer's own window in its coordinates,
 * while clicks and keys go to widgets. Idle rounds are run by hand through the shared idle loop.
 */
#include "MainWindowFixture.h"

#include <stdexcept>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include "OpenGlAvailability.h"
#include "render/ViewerWindow.h"
#include "ui/IdleLoop.h"

namespace apptest {

namespace {

constexpr int kWaitMs = 5000;

}  // namespace

void SendWheel(QObject& target, QPoint local, QPoint global, int delta) {
    SendWheel(target, local, global, QPoint(0, delta), Qt::NoModifier);
}

void SendWheel(QObject& target, QPoint local, QPoint global, QPoint angleDelta,
               Qt::KeyboardModifiers modifiers) {
    // The pixel delta is left empty, so the turn is carried by the angle delta alone.
    QWheelEvent event(local, global, QPoint(), angleDelta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // Only turns that come from the window system travel up to the enclosing widgets, and
    // QApplication::sendEvent marks every event it sends as not from there: deliver it as the
    // test library delivers its key and mouse events.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(&target, &event);
}

void MainWindowTest::SetUp() {
    std::string reason;
    // Skipping leaves SetUp before a form exists and the test body doesn't run; TearDown then
    // resets an empty pointer, which does nothing.
    if (!OpenGlAvailable(reason)) {
        GTEST_SKIP() << "The main window needs OpenGL 3.3: " << reason;
    }
    FForm = std::make_unique<TfMain>();
    FForm->InitializeComponent();
    FForm->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm->Widget(), kWaitMs));
    // The viewer is a window of its own and may be exposed later than the form around it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Viewer().isExposed(); }, kWaitMs));
}

void MainWindowTest::TearDown() {
    FForm.reset();
}

QWindow& MainWindowTest::Viewer() const {
    return FForm->GLSceneViewer1->Window();
}

void MainWindowTest::MoveMouse(QPoint at) {
    QTest::mouseMove(&Viewer(), at);
}

void MainWindowTest::PressMouse(Qt::MouseButton button, QPoint at) {
    QTest::mousePress(&Viewer(), button, Qt::NoModifier, at);
}

void MainWindowTest::ReleaseMouse(Qt::MouseButton button, QPoint at) {
    QTest::mouseRelease(&Viewer(), button, Qt::NoModifier, at);
}

void MainWindowTest::DragLeft(QPoint from, QPoint to) {
    MoveMouse(from);
    PressMouse(Qt::LeftButton, from);
    MoveMouse(to);
    ReleaseMouse(Qt::LeftButton, to);
}

void MainWindowTest::Click(const ui::TControl& control) {
    // With no position given, the click lands in the middle of the widget.
    QTest::mouseClick(control.Widget(), Qt::LeftButton);
}

QWidget* MainWindowTest::FocusedWidget() const {
    return FForm->Widget()->focusWidget();
}

void MainWindowTest::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = FocusedWidget();
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
}

void MainWindowTest::RunIdleRounds(int count) {
    for (int round = 0; round < count; ++round) {
        ui::IdleLoop::Instance().RunOnce();
    }
}

glm::vec3 MainWindowTest::CameraPosition() const {
    return FForm->GLCamera1->Position().AsVector3();
}

glm::vec3 MainWindowTest::TeapotUp() const {
    return FForm->GLTeapot1->Up().AsVector3();
}

}  // namespace apptest
