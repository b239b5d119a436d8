/*
 * Builds forms from a shared description and looks at the outcome from several sides: the
 * component tree, the Qt widgets beneath it, the applied properties and the event handlers. The
 * refusal tests start from the same text with one piece replaced, so each has a single fault at a
 * known line. Failed loads must also leave no window showing, which is judged against a count of
 * visible windows taken beforehand. The last test follows a failing form through the application
 * object, which reports the error and hands back no form.
 */
#include "ui/FormLoader.h"

#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "TestForm.h"
#include "ui/Application.h"

namespace {

using ui_test::TestForm;

// Callers compare two results rather than expect zero, so windows left open elsewhere in the test
// program do not matter.
int VisibleTopLevelWindows() {
    int count = 0;
    // The list covers hidden windows too, hence the test for visibility.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->isVisible() ? 1 : 0;
    }
    return count;
}

TEST(FormLoader, CreatesComponentsInTreeOrderAndBindsThemToFields) {
    TestForm form;
    form.InitializeComponent();

    // Fatal, as the loop below indexes Created once for each of the four rows.
    ASSERT_EQ(form.Created.size(), 4u);
    const struct {
        const char* name;
        // The pointers are copied when the table is built, so InitializeComponent() has to run
        // before it. Filled any earlier, the rows would not hold what loading put into the fields.
        ui::TControl* field;
        ui::TControl* parent;
    } kExpected[] = {
        // Depth first: the panel's children come before the button that follows the panel.
        {"Panel1", form.Panel1, &form},
        {"OkButton", form.OkButton, form.Panel1},
        {"Check1", form.Check1, form.Panel1},
        {"CancelButton", form.CancelButton, &form},
    };
    EXPECT_EQ(form.Name(), "form");
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
        const auto& e = kExpected[i];
        SCOPED_TRACE(e.name);
        // Stops the test before the pointer is used. Panel1 comes first in the table, so it is
        // known to be set by the time the next two rows use it as their parent.
        ASSERT_NE(e.field, nullptr);
        EXPECT_EQ(form.Created[i], static_cast<core::TComponent*>(e.field));
        EXPECT_EQ(e.field->Name(), e.name);
        // Owner and parent are different relations: the form owns all four components, however
        // deeply nested, while the parent follows the nesting. OkButton has the form as owner and
        // Panel1 as parent.
        EXPECT_EQ(e.field->Owner(), &form);
        EXPECT_EQ(e.field->Parent(), e.parent);
        // The Qt widgets have to be nested in the same way as the controls that wrap them.
        EXPECT_EQ(e.field->Widget()->parentWidget(), e.parent->Widget());
    }
    // Controls() gives direct children only, in description order: the two controls inside the
    // panel do not show up in the form's list.
    EXPECT_EQ(form.Panel1->Controls(), (std::vector<ui::TControl*>{form.OkButton, form.Check1}));
    EXPECT_EQ(form.Controls(), (std::vector<ui::TControl*>{form.Panel1, form.CancelButton}));
}

TEST(FormLoader, AppliesPropertiesAndBindsHandlers) {
    TestForm form;
    form.InitializeComponent();

    // The expected caption is spelled as UTF-8 bytes, so this also shows that text outside ASCII
    // comes through loading unchanged.
    EXPECT_EQ(form.Caption(), "Pr\xC3\xB8ve");
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.ClientHeight(), 200);
    // With a client height of 200 the panel has to start at 200 - 41 = 159, a position that
    // follows from its alignment.
    const int panelHeight = 41;
    const struct {
        const char* name;
        const ui::TControl* control;
        // Relative to the parent, not the form. Check1 reaches from 265 to 265 + 97 = 362, past
        // the panel's width of 300, and must keep the bounds it was given.
        int left, top, width, height;
        bool enabled;
    } kBounds[] = {
        // Bottom-aligned: the form's full width, its own height, at the form's bottom.
        {"Panel1", form.Panel1, 0, 200 - panelHeight, 300, panelHeight, true},
        {"OkButton", form.OkButton, 8, 7, 75, 25, true},
        {"Check1", form.Check1, 265, 11, 97, 17, true},
        {"CancelButton", form.CancelButton, 10, 20, 80, 30, false},
    };
    for (const auto& b : kBounds) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.control->Left(), b.left);
        EXPECT_EQ(b.control->Top(), b.top);
        EXPECT_EQ(b.control->Width(), b.width);
        EXPECT_EQ(b.control->Height(), b.height);
        EXPECT_EQ(b.control->Enabled(), b.enabled);
    }
    EXPECT_EQ(form.Panel1->Align(), ui::TAlign::alBottom);
    EXPECT_EQ(form.OkButton->Caption(), "OK");
    EXPECT_EQ(form.CancelButton->Caption(), "Cancel");
    EXPECT_TRUE(form.Check1->Checked());

    // Clicks through the widgets: the disabled button ignores its click until enabled.
    const auto click = [](ui::TButton* button) {
        // The cast gives null for a widget that is not a QAbstractButton, so this relies on a
        // TButton wrapping one. click() emits its signal before it returns, so the counters can be
        // read straight afterwards without running the event loop.
        qobject_cast<QAbstractButton*>(button->Widget())->click();
    };
    click(form.OkButton);
    click(form.CancelButton);
    EXPECT_EQ(form.OkClicks, 1);
    EXPECT_EQ(form.CancelClicks, 0);
    // Still OkButton although CancelButton was clicked later, which confirms that the disabled
    // button reached no handler.
    EXPECT_EQ(form.LastSender, form.OkButton);
    form.CancelButton->SetEnabled(true);
    click(form.CancelButton);
    EXPECT_EQ(form.CancelClicks, 1);
    EXPECT_EQ(form.OkClicks, 1);
    EXPECT_EQ(form.LastSender, form.CancelButton);

    // Raises the wheel event directly on the form, without a Qt event. The delta of -240, two
    // notches, must reach the bound handler in one call and unscaled.
    form.DoMouseWheel({}, -240, ui::TPoint{3, 4});
    EXPECT_EQ(form.WheelDeltas, std::vector<std::int32_t>{-240});
    EXPECT_EQ(form.LastSender, &form);
}

TEST(FormLoader, ResolvesAReferenceToAComponentLaterInTheTree) {
    TestForm form;
    form.InitializeComponent();
    // Without this, a reference left null would match a field left null in the last comparison,
    // and the test would pass for the wrong reason.
    ASSERT_NE(form.Check1, nullptr);
    // OkButton (line 6) names Check1, which the description declares after it (line 10).
    ASSERT_EQ(form.Partners.size(), 1u);
    EXPECT_EQ(form.Partners.begin()->first, form.OkButton);
    EXPECT_EQ(form.Partners.begin()->second, form.Check1);
}

// The rows cover faults met at different points, from parsing to binding fields, and all must
// surface as the same FormError with the same "test.form:<line>: " prefix.
TEST(FormLoader, FaultsAreRefusedNamingLineAndName) {
    const struct {
        const char* what;
        // Only the first occurrence is replaced, so the piece has to be long enough to hit the
        // intended place.
        std::string replaced;  // a piece of the valid description
        std::string by;
        int line;
        std::vector<std::string> fragments;  // each must appear in the message
    } kCases[] = {
        {"unknown kind",
         "Check1: TCheckBox",
         "Check1: TRadioButton",
         10,
         {"unknown kind", "\"TRadioButton\"", "\"Check1\""}},
        {"the form's kind as a child",
         "Check1: TCheckBox",
         "Check1: TTestForm",
         10,
         {"unknown kind", "\"TTestForm\""}},
        {"unknown property",
         "Caption = \"Cancel\"",
         "Caption = \"Cancel\" Colour = clBlack",
         13,
         {"unknown property", "\"Colour\"", "\"CancelButton\""}},
        {"string for a number",
         "Height = 41",
         "Height = \"41\"",
         5,
         {"\"Height\"", "\"Panel1\"", "expected a number"}},
        {"fraction for a whole number", "Width = 75", "Width = 75.5", 7, {"\"Width\"", "\"75.5\""}},
        {"unknown enum value",
         "Align = alBottom",
         "Align = alBottm",
         5,
         {"\"Align\"", "\"alBottm\""}},
        {"not a boolean", "Checked = true", "Checked = yes", 10, {"\"Checked\"", "\"yes\""}},
        {"unknown handler",
         "OnClick = OkClick",
         "OnClick = OkClik",
         8,
         {"unknown handler", "\"OkClik\""}},
        {"handler of the wrong signature",
         "OnClick = OkClick",
         "OnClick = FormWheel",
         8,
         {"\"OnClick\"", "\"FormWheel\"", "does not fit"}},
        {"click handler for the wheel",
         "OnMouseWheel = FormWheel",
         "OnMouseWheel = OkClick",
         4,
         {"\"OnMouseWheel\"", "\"OkClick\"", "does not fit"}},
        {"unknown reference",
         "Partner = Check1",
         "Partner = Check9",
         8,
         {"unknown component", "\"Check9\""}},
        {"reference to the wrong kind",
         "Partner = Check1",
         "Partner = CancelButton",
         8,
         {"\"Partner\"", "\"CancelButton\"", "wrong kind"}},
        {"duplicate component name",
         "CancelButton: TButton",
         "OkButton: TButton",
         12,
         {"second component", "\"OkButton\""}},
        {"component of the wrong kind for its field",
         "CancelButton: TButton",
         "CancelButton: TCheckBox",
         12,
         {"\"CancelButton\"", "wrong kind"}},
        {"field left without a component",
         "CancelButton: TButton",
         "OtherButton: TButton",
         1,
         {"\"CancelButton\""}},
        {"root of the wrong kind",
         "form: TTestForm",
         "form: TOtherForm",
         1,
         {"TOtherForm", "TTestForm"}},
        {"malformed text", "Caption = \"OK\"", "Caption = \"OK", 8, {"string is not closed"}},
    };
    const int visibleBefore = VisibleTopLevelWindows();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::string text(ui_test::kTestFormDescription);
        const std::size_t at = text.find(c.replaced);
        // Catches a piece that no longer occurs in the shared description. The replace below would
        // throw std::out_of_range for npos.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.replaced.size(), c.by);
        {
            // A new form for each row, because a failed load can leave components behind in the
            // old one.
            TestForm form;
            try {
                form.Load(text);
                ADD_FAILURE() << "accepted";
            } catch (const ui::FormError& e) {
                const std::string message = e.what();
                EXPECT_EQ(e.Line(), c.line) << message;
                EXPECT_EQ(message.rfind("test.form:" + std::to_string(c.line) + ": ", 0), 0u)
                    << message;
                for (const std::string& fragment : c.fragments) {
                    EXPECT_NE(message.find(fragment), std::string::npos)
                        << "\"" << fragment << "\" not in: " << message;
                }
            }
            // Checked while the half-built form still exists, so that its destruction cannot hide
            // a window that loading had shown.
            EXPECT_FALSE(form.Widget()->isVisible());
            EXPECT_EQ(VisibleTopLevelWindows(), visibleBefore);
        }  // the half-built form is destroyed here
    }
}

// A form whose description names an unknown kind.
class BrokenTestForm : public TestForm {
  public:
    void InitializeComponent() override {
        std::string text(ui_test::kTestFormDescription);
        text.replace(text.find("TCheckBox"), 9, "TUnknown");
        Load(text);
    }
};

TEST(FormLoader, ApplicationReportsAFormThatFailsToBuildAndKeepsNoneOfIt) {
    std::vector<std::string> reports;
    // The reporter captures a local vector by reference and has to be taken out again before this
    // test returns.
    const auto previous = ui::Application->SetExceptionReporter(
        [&reports](const std::string& message) { reports.push_back(message); });
    ui::TForm* const mainBefore = ui::Application->MainForm();
    const int visibleBefore = VisibleTopLevelWindows();

    BrokenTestForm placeholder;
    BrokenTestForm* form = &placeholder;  // CreateForm must leave it null
    ui::Application->CreateForm(form);
    // Restored ahead of the assertions, since the fatal one below may leave the function early.
    ui::Application->SetExceptionReporter(previous);

    EXPECT_EQ(form, nullptr);
    // A form that failed to build must not become the main form, nor displace the present one.
    EXPECT_EQ(ui::Application->MainForm(), mainBefore);
    EXPECT_EQ(VisibleTopLevelWindows(), visibleBefore);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("test.form:10: ", 0), 0u) << reports[0];
    EXPECT_NE(reports[0].find("\"TUnknown\""), std::string::npos) << reports[0];
}

}  // namespace
