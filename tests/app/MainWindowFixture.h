#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QPoint>
#include <glm/vec3.hpp>

#include "Main.h"
#include "OpenGlAvailability.h"

class QObject;
class QWidget;
class QWindow;

namespace apptest {

using testsupport::OpenGlAvailable;

// A wheel turn of `delta` (120 per notch, positive away from the user) delivered to `target` as
// the window system would deliver it, at `local` in the target's coordinates.
void SendWheel(QObject& target, QPoint local, QPoint global, int delta);
// The same with the wheel event's angle delta (horizontal, vertical) and modifiers given.
void SendWheel(QObject& target, QPoint local, QPoint global, QPoint angleDelta,
               Qt::KeyboardModifiers modifiers);

// The main window, built from its description as the program builds it, shown and exposed.
// Drives it through toolkit events only.
class MainWindowTest : public ::testing::Test {
  public:
    TfMain& Form() const { return *FForm; }
    QWindow& Viewer() const;

    // Mouse input to the viewer at client pixel `at`. (0, 0) is not allowed: the test library
    // takes it for "the centre".
    void MoveMouse(QPoint at);
    void PressMouse(Qt::MouseButton button, QPoint at);
    void ReleaseMouse(Qt::MouseButton button, QPoint at);
    // Moves to `from`, presses the left button, moves to `to` and releases there.
    void DragLeft(QPoint from, QPoint to);

    void Click(const ui::TControl& control);
    // The window's focused widget, and a key press and release delivered to it. The window
    // keeps its focus chain whether or not the window system makes it the active window.
    QWidget* FocusedWidget() const;
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Rounds of the idle loop run by hand, so exactly that many clock ticks happen.
    static void RunIdleRounds(int count);

    glm::vec3 CameraPosition() const;
    glm::vec3 TeapotUp() const;

  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    std::unique_ptr<TfMain> FForm;
};

}  // namespace apptest
