// What becomes of the keyboard focus when the control holding it, or a control around it, is
// disabled: the focus stays off every control, the keyboard acts on none, and Tab and Shift+Tab
// move on from where the focus was.

#include <string>

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "TestForm.h"

namespace {

using ui_test::TestForm;

// The test form with every control enabled: its tab chain is OK, Check1, Cancel (creation
// order), and round again.
class DisabledFocus : public testing::Test {
  protected:
    void SetUp() override {
        form.InitializeComponent();
        form.CancelButton->SetEnabled(true);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    }

    QWidget* Focused() const { return form.Widget()->focusWidget(); }

    // A key press and release where the window sends them: to its focused widget, or to the
    // window itself when it has none.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = Focused();
        QTest::keyClick(focused != nullptr ? focused : form.Widget(), key, modifiers);
    }

    // The name of the form's control that has the keyboard focus; empty when none has.
    std::string FocusedControl() const {
        for (core::TComponent* component : form.Created) {
            const auto* control = dynamic_cast<const ui::TControl*>(component);
            if (control != nullptr && control->Widget() == Focused()) {
                return control->Name();
            }
        }
        return {};
    }

    TestForm form;
};

TEST_F(DisabledFocus, DisablingTheFocusedControlOrItsContainerLeavesNoControlFocused) {
    const struct {
        const char* name;
        bool disablePanel;  // the panel around the button, else the button itself
        bool backward;      // Shift+Tab, else Tab
        const char* next;   // the control Tab or Shift+Tab reaches then
    } kCases[] = {
        {"button, Tab", false, false, "Check1"},
        {"button, Shift+Tab", false, true, "CancelButton"},
        {"panel, Tab", true, false, "CancelButton"},
        {"panel, Shift+Tab", true, true, "CancelButton"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        form.OkButton->SetEnabled(true);
        form.Panel1->SetEnabled(true);
        form.OkButton->Widget()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Focused(), form.OkButton->Widget());

        ui::TControl& disabled = c.disablePanel ? static_cast<ui::TControl&>(*form.Panel1)
                                                : static_cast<ui::TControl&>(*form.OkButton);
        disabled.SetEnabled(false);
        EXPECT_EQ(FocusedControl(), "");

        // Enter and Space press nothing, and toggle nothing, until the focus is moved.
        const int okClicks = form.OkClicks;
        const int cancelClicks = form.CancelClicks;
        const bool checked = form.Check1->Checked();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
            Type(key);
        }
        EXPECT_EQ(form.OkClicks, okClicks);
        EXPECT_EQ(form.CancelClicks, cancelClicks);
        EXPECT_EQ(form.Check1->Checked(), checked);
        EXPECT_EQ(FocusedControl(), "");

        Type(Qt::Key_Tab, c.backward ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(FocusedControl(), c.next);
    }
}

TEST_F(DisabledFocus, DisablingAnotherControlLeavesTheFocusWhereItIs) {
    form.OkButton->Widget()->setFocus(Qt::TabFocusReason);
    form.Check1->SetEnabled(false);
    EXPECT_EQ(FocusedControl(), "OkButton");
    Type(Qt::Key_Return);
    EXPECT_EQ(form.OkClicks, 1);
}

}  // namespace
