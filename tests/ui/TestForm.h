#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/Panel.h"

namespace ui {
class ComponentRegistry;
}

namespace ui_test {

// A small form for the loader's tests: a panel holding a button and a check box, a second
// button beside the panel, and handlers of two different signatures.
class TestForm : public ui::TForm {
  public:
    ui::TPanel* Panel1 = nullptr;
    ui::TButton* OkButton = nullptr;
    ui::TButton* CancelButton = nullptr;
    ui::TCheckBox* Check1 = nullptr;

    // Filled by the test kinds while a description loads.
    std::vector<core::TComponent*> Created;                 // in the order the loader created them
    std::map<const ui::TButton*, ui::TCheckBox*> Partners;  // each button's "Partner" setting

    // What the handlers saw.
    int OkClicks = 0;
    int CancelClicks = 0;
    ui::TObject* LastSender = nullptr;
    std::vector<std::int32_t> WheelDeltas;

    void OkClick(ui::TObject* Sender);
    void CancelClick(ui::TObject* Sender);
    void FormWheel(ui::TObject* Sender, ui::TShiftState Shift, std::int32_t WheelDelta,
                   ui::TPoint MousePos, bool& Handled);

    // Builds the form from `text` with TestKinds(); messages name it "test.form".
    void Load(std::string_view text);

    // Loads kTestFormDescription.
    void InitializeComponent() override;
    std::string_view ClassName() const override { return "TTestForm"; }
    bool BindField(std::string_view name, core::TComponent& component) override;
    std::vector<std::string> UnboundFields() const override;
    std::any Handler(std::string_view name) override;
};

// A description of TestForm that loads without fault (line numbers matter to the tests).
extern const std::string_view kTestFormDescription;

// The kinds a TestForm description may name: the form, TPanel, TButton and TCheckBox.
const ui::ComponentRegistry& TestKinds();

}  // namespace ui_test
