// The main window as it opens: caption, layout at the designed size and after resizing, the
// keyboard focus chain, the start state of the controls and the font.

#include <cstdint>
#include <functional>
#include <iterator>

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include "DesignedWindow.h"
#include "MainWindowFixture.h"
#include "viewer/ViewerWindow.h"

namespace {

using apptest::MainWindowTest;

// The tables below fill this by position, as left, top, width, height. Reordering the fields would
// still compile but would change what the tables expect.
struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

// These are EXPECTs, so one call can report several wrong values. A failure points at the lines in
// here, so callers name the case with SCOPED_TRACE first.
void ExpectBounds(const ui::TControl& control, const Bounds& expected) {
    EXPECT_EQ(control.Left(), expected.left);
    EXPECT_EQ(control.Top(), expected.top);
    EXPECT_EQ(control.Width(), expected.width);
    EXPECT_EQ(control.Height(), expected.height);
}

class WindowTest : public MainWindowTest {
  protected:
    // Tests compare two readings of this count, or test it against 0, and never expect an exact
    // total, because showing the window may already have presented frames.
    std::uint64_t ViewerFrames() const { return Form().GLSceneViewer1->Window().FramesPresented(); }
};

// The form's own caption and the title of the toolkit window are checked separately, as the first
// could be right without having reached the second.
TEST_F(WindowTest, CaptionIsTheDesignedOne) {
    const std::string& caption = testsupport::Designed().caption;
    EXPECT_EQ(Form().Caption(), caption);
    EXPECT_EQ(Form().Widget()->windowTitle().toStdString(), caption);
}

TEST_F(WindowTest, ApplicationVersionIsSet) {
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), "1.0.0.0");
}

// The viewer fills what the 41 pixel high panel leaves at the bottom; the panel's controls keep
// their places inside it whatever the window size.
TEST_F(WindowTest, LayoutFollowsTheWindowSize) {
    const testsupport::DesignedWindow& design = testsupport::Designed();
    const int panel = design.panelHeight;
    // Each row gives a client size and the bounds that must follow from it; the panel's top is the
    // client height less the panel's. With a 41 pixel panel, a height of 800 puts the panel at 759
    // under a viewer 759 high. A height of 30 puts it at -11, and the viewer's height stops at 0
    // instead of going negative. The rows run in order on one window, so the last one shows that
    // the layout recovers from having had no height.
    const struct {
        const char* name;
        int clientWidth;
        int clientHeight;
        Bounds panel;
        Bounds viewer;
    } kSizes[] = {
        {"designed size",
         design.clientWidth,
         design.clientHeight,
         {0, design.viewerHeight, design.clientWidth, panel},
         {0, 0, design.viewerWidth, design.viewerHeight}},
        {"enlarged", 1000, 800, {0, 800 - panel, 1000, panel}, {0, 0, 1000, 800 - panel}},
        {"as high as the panel", 1000, panel, {0, 0, 1000, panel}, {0, 0, 1000, 0}},
        {"lower than the panel", 1000, 30, {0, 30 - panel, 1000, panel}, {0, 0, 1000, 0}},
        {"no height", 1000, 0, {0, -panel, 1000, panel}, {0, 0, 1000, 0}},
        {"designed size again",
         design.clientWidth,
         design.clientHeight,
         {0, design.viewerHeight, design.clientWidth, panel},
         {0, 0, design.viewerWidth, design.viewerHeight}},
    };
    // These bounds are relative to the panel, so the same table holds for every window size above.
    const struct {
        const char* caption;
        ui::TControl* control;
        Bounds inPanel;
    } kPanelControls[] = {
        {"Add", Form().Button1, {8, 7, 75, 25}},
        {"Scale Up", Form().Button2, {89, 7, 75, 25}},
        {"Scale Dn", Form().Button3, {170, 7, 75, 25}},
        {"Animate", Form().CheckBox1, {265, 11, 97, 17}},
    };
    QWidget* window = Form().Widget();
    for (const auto& size : kSizes) {
        SCOPED_TRACE(size.name);
        // A window already at the size gets no new frame: the one it shows is at that size.
        const bool resized = window->size() != QSize(size.clientWidth, size.clientHeight);
        // After a resize the current count makes the later wait demand a new frame. Without one, 0
        // lets that wait accept a frame already presented, since no other may come.
        const std::uint64_t framesBefore = resized ? ViewerFrames() : 0;
        window->resize(size.clientWidth, size.clientHeight);
        // The window system may apply a resize later, so the size is polled while events are
        // processed. An ASSERT is used because the layout checks below mean nothing at another
        // size.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return window->width() == size.clientWidth && window->height() == size.clientHeight;
        }));
        EXPECT_EQ(Form().ClientWidth(), size.clientWidth);
        EXPECT_EQ(Form().ClientHeight(), size.clientHeight);
        ExpectBounds(*Form().Panel1, size.panel);
        ExpectBounds(*Form().GLSceneViewer1, size.viewer);
        if (size.viewer.height > 0) {
            // The native GL window inside the viewer follows it.
            const QSize viewerSize(size.viewer.width, size.viewer.height);
            EXPECT_TRUE(QTest::qWaitFor([&] { return Viewer().size() == viewerSize; }))
                << "viewer window " << Viewer().width() << " x " << Viewer().height();
            EXPECT_TRUE(Viewer().isVisible());
            // The count is compared with the one read before resize(), so a frame presented during
            // the waits above is accepted too.
            EXPECT_TRUE(QTest::qWaitFor([&] { return ViewerFrames() > framesBefore; }))
                << "the viewer was not drawn at its new size";
        } else {
            // With no area it is off the screen, where it covers nothing and draws nothing.
            EXPECT_FALSE(Viewer().isVisible());
            // The count is read once the viewer is hidden. Invalidate() then asks for a frame and
            // three idle rounds give it the chance to appear, so an equal count shows that the
            // request drew nothing.
            const std::uint64_t frames = ViewerFrames();
            Form().GLSceneViewer1->Invalidate();
            Driver().IdleRounds(3);
            EXPECT_EQ(ViewerFrames(), frames);
        }
        for (const auto& item : kPanelControls) {
            SCOPED_TRACE(item.caption);
            // The bounds checked next are relative to the parent widget, so they only mean what
            // the table says if that parent is the panel.
            EXPECT_EQ(item.control->Widget()->parentWidget(), Form().Panel1->Widget());
            ExpectBounds(*item.control, item.inPanel);
            // This checks the place a second way, through the toolkit's chain of parents; mapTo()
            // needs the window to be an ancestor of the control. At 1000 x 800 with a 41 pixel
            // panel, Add must come out at x = 0 + 8 and y = 759 + 7 = 766.
            const QPoint inWindow = item.control->Widget()->mapTo(window, QPoint(0, 0));
            EXPECT_EQ(inWindow.x(), size.panel.left + item.inPanel.left);
            EXPECT_EQ(inWindow.y(), size.panel.top + item.inPanel.top);
        }
    }
}

// TfMain's component fields stand in the order of its table of components, each referring to
// the component of its name.
TEST_F(WindowTest, ComponentFieldsStandInTheirTableOrder) {
    TfMain& form = Form();
    // The field column is the address of the member itself and serves the order check; the
    // component column is what the member points to and serves the name check. A row added out of
    // declaration order makes the test fail.
    const struct {
        const char* name;
        const void* field;
        const core::TComponent* component;
    } kFields[] = {
        {"GLScene1", &form.GLScene1, form.GLScene1},
        {"GLSceneViewer1", &form.GLSceneViewer1, form.GLSceneViewer1},
        {"GLCamera1", &form.GLCamera1, form.GLCamera1},
        {"GLDummyCube1", &form.GLDummyCube1, form.GLDummyCube1},
        {"GLLightSource1", &form.GLLightSource1, form.GLLightSource1},
        {"GLSpaceText1", &form.GLSpaceText1, form.GLSpaceText1},
        {"Panel1", &form.Panel1, form.Panel1},
        {"GLTeapot1", &form.GLTeapot1, form.GLTeapot1},
        {"Button1", &form.Button1, form.Button1},
        {"GLCadencer1", &form.GLCadencer1, form.GLCadencer1},
        {"CheckBox1", &form.CheckBox1, form.CheckBox1},
        {"Button2", &form.Button2, form.Button2},
        {"Button3", &form.Button3, form.Button3},
        {"GLSpaceText2", &form.GLSpaceText2, form.GLSpaceText2},
    };
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        SCOPED_TRACE(kFields[i].name);
        // A null component ends the test here, before Name() is called through it.
        ASSERT_NE(kFields[i].component, nullptr);
        EXPECT_EQ(kFields[i].component->Name(), kFields[i].name);
        // Members with the same access are laid out in the order they are declared.
        if (i > 0) {
            // std::less orders any two pointers, which the built-in < does not promise. Comparing
            // each field with the one before it is enough to order the whole table.
            EXPECT_TRUE(std::less<const void*>()(kFields[i - 1].field, kFields[i].field))
                << "is not declared after " << kFields[i - 1].name;
        }
    }
}

TEST_F(WindowTest, ControlsStartEnabledWithAnimateOff) {
    EXPECT_FALSE(Form().CheckBox1->Checked());
    const struct {
        const char* caption;
        const ui::TControl* control;
    } kControls[] = {
        {"Add", Form().Button1},
        {"Scale Up", Form().Button2},
        {"Scale Dn", Form().Button3},
        {"Animate", Form().CheckBox1},
    };
    for (const auto& item : kControls) {
        SCOPED_TRACE(item.caption);
        EXPECT_TRUE(item.control->Enabled());
        // A Qt widget also counts as disabled when one of its ancestors is, so this covers the
        // panel and the form as well as the control's own flag.
        EXPECT_TRUE(item.control->Widget()->isEnabled());
    }
    EXPECT_EQ(Form().Button1->Caption(), "Add");
    EXPECT_EQ(Form().Button2->Caption(), "Scale Up");
    EXPECT_EQ(Form().Button3->Caption(), "Scale Dn");
    EXPECT_EQ(Form().CheckBox1->Caption(), "Animate");
}

TEST_F(WindowTest, TabCyclesThroughThePanelControls) {
    const QWidget* add = Form().Button1->Widget();
    const QWidget* scaleUp = Form().Button2->Widget();
    const QWidget* scaleDn = Form().Button3->Widget();
    const QWidget* animate = Form().CheckBox1->Widget();
    // Each chain holds the starting widget and then the one expected after each key press. It ends
    // on Add again to check the wrap-around, and the second chain is the first read backwards.
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        std::vector<const QWidget*> chain;
    } kDirections[] = {
        {"Tab", Qt::NoModifier, {add, scaleUp, scaleDn, animate, add}},
        {"Shift+Tab", Qt::ShiftModifier, {add, animate, scaleDn, scaleUp, add}},
    };
    for (const auto& direction : kDirections) {
        SCOPED_TRACE(direction.name);
        // Focus is set by hand for each direction, so the second run does not depend on where the
        // first one ended.
        Form().Button1->Widget()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Driver().FocusedWidget(), add);
        // Entry 0 is the starting widget, already checked, so five entries make four key presses.
        for (std::size_t step = 1; step < direction.chain.size(); ++step) {
            Driver().PressKey(Qt::Key_Tab, direction.modifiers);
            EXPECT_EQ(Driver().FocusedWidget(), direction.chain[step]) << "after step " << step;
        }
    }
}

// The form's font (Font.Height = -11: 11 pixels) reaches every control that does not set its own.
TEST_F(WindowTest, ControlsInheritTheFormFont) {
    const QFont formFont = Form().Widget()->font();
    EXPECT_EQ(Form().Font().Height, -11);
    EXPECT_EQ(Form().Font().Name, "Tahoma");
    // pixelSize() is -1 for a font sized in points, so this also shows that the height arrived as
    // pixels.
    EXPECT_EQ(formFont.pixelSize(), 11);
    // family() returns the name that was asked for, not the font found by matching, so the check
    // does not need Tahoma to be installed.
    EXPECT_EQ(formFont.family().toStdString(), "Tahoma");
    const struct {
        const char* name;
        const ui::TControl* control;
    } kControls[] = {
        {"panel", Form().Panel1},     {"Add", Form().Button1},       {"Scale Up", Form().Button2},
        {"Scale Dn", Form().Button3}, {"Animate", Form().CheckBox1},
    };
    for (const auto& item : kControls) {
        SCOPED_TRACE(item.name);
        // A widget's font() is already merged with what its parents pass down, so inheritance can
        // be read here without drawing anything.
        const QFont font = item.control->Widget()->font();
        EXPECT_EQ(font.pixelSize(), 11);
        EXPECT_EQ(font.family(), formFont.family());
    }
}

}  // namespace
