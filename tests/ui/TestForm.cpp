/*
 * Builds a form from a text description and records what loading and the event handlers did to it.
 * Two tables, each created once, drive the work. The registry from TestKinds() maps kind and
 * property names to factories and setters, and Bindings() maps the names of fields and handlers to
 * members of TestForm. Load passes the text and the registry to the loader, while the overrides at
 * the end answer lookups by name from the bindings. Factories and setters get the form through
 * their arguments, so both tables can serve several forms.
 */
#include "TestForm.h"

#include <functional>
#include <memory>
#include <stdexcept>

#include "ui/ComponentRegistry.h"
#include "ui/FormBindings.h"
#include "ui/FormLoader.h"

namespace ui_test {

using core::TComponent;
using ui::ComponentRegistry;
using ui::FormValue;
using ui::LoadContext;

const std::string_view kTestFormDescription = R"(form: TTestForm {
    Caption = "Prøve"
    ClientWidth = 300 ClientHeight = 200
    OnMouseWheel = FormWheel
    Panel1: TPanel { Align = alBottom Height = 41
        OkButton: TButton {
            Left = 8 Top = 7 Width = 75 Height = 25
            Caption = "OK" OnClick = OkClick Partner = Check1
        }
        Check1: TCheckBox { Left = 265 Top = 11 Width = 97 Height = 17 Checked = true }
    }
    CancelButton: TButton { Left = 10 Top = 20 Width = 80 Height = 30
        Caption = "Cancel" OnClick = CancelClick Enabled = false }
}
)";

namespace {

// Holds pointers to members, not addresses inside one form, so callers pass the form along with
// the name. A control or handler added to TestForm needs an entry here to be found by its name.
const ui::FormBindings<TestForm>& Bindings() {
    static const ui::FormBindings<TestForm> bindings =
        ui::FormBindings<TestForm>()
            .Field("Panel1", &TestForm::Panel1)
            .Field("OkButton", &TestForm::OkButton)
            .Field("CancelButton", &TestForm::CancelButton)
            .Field("Check1", &TestForm::Check1)
            .Handler("OkClick", &TestForm::OkClick)
            .Handler("CancelClick", &TestForm::CancelClick)
            .Handler("FormWheel", &TestForm::FormWheel);
    return bindings;
}

// Adapts a setter written for T to the registry's common signature. The cast is to a reference, so
// a component that is not a T raises std::bad_cast before `apply` runs.
template <class T>
ComponentRegistry::Setter Set(std::function<void(T&, const FormValue&, LoadContext&)> apply) {
    return [apply](TComponent& component, const FormValue& value, LoadContext& context) {
        apply(dynamic_cast<T&>(component), value, context);
    };
}

// Creates a control inside the control that encloses it and notes the creation on the form.
template <class T>
ComponentRegistry::Factory ControlFactory() {
    return [](TComponent& parent, ui::TForm& form, LoadContext&) -> TComponent& {
        auto* container = dynamic_cast<ui::TControl*>(&parent);
        // Checked before anything is created, so a wrong parent leaves neither a new control in
        // the form nor an entry in Created.
        if (container == nullptr) {
            throw std::invalid_argument("a control must stand inside a control");
        }
        T& control = form.InsertComponent(std::make_unique<T>());
        control.SetParent(container);
        dynamic_cast<TestForm&>(form).Created.push_back(&control);
        return control;
    };
}

// Adds the properties shared by panels, buttons and check boxes. The form's kind does not pass
// through here and lists its own.
void AddControlProperties(ComponentRegistry::Kind& kind) {
    using ui::TControl;
    // Static because the Align setter uses the map long after this function has returned.
    static const std::map<std::string, ui::TAlign, std::less<>> kAligns{
        {"alNone", ui::TAlign::alNone},
        {"alBottom", ui::TAlign::alBottom},
        {"alClient", ui::TAlign::alClient}};
    // Turns a TControl member that takes an int into a property setter, so the four position and
    // size properties share one conversion.
    const auto integer = [](void (TControl::*setter)(int)) {
        return Set<TControl>([setter](TControl& c, const FormValue& v, LoadContext& ctx) {
            (c.*setter)(ctx.Integer(v));
        });
    };
    kind.Property("Left", integer(&TControl::SetLeft))
        .Property("Top", integer(&TControl::SetTop))
        .Property("Width", integer(&TControl::SetWidth))
        .Property("Height", integer(&TControl::SetHeight))
        .Property("Align", Set<TControl>([](TControl& c, const FormValue& v, LoadContext& ctx) {
                      c.SetAlign(ctx.Enum(v, kAligns));
                  }))
        .Property("Enabled", Set<TControl>([](TControl& c, const FormValue& v, LoadContext& ctx) {
                      c.SetEnabled(ctx.Boolean(v));
                  }));
}

void RegisterForm(ComponentRegistry& kinds) {
    using ui::TForm;
    kinds.RegisterForm("TTestForm")
        .Property("Caption", Set<TForm>([](TForm& f, const FormValue& v, LoadContext& ctx) {
                      f.SetCaption(ctx.String(v));
                  }))
        .Property("ClientWidth", Set<TForm>([](TForm& f, const FormValue& v, LoadContext& ctx) {
                      f.SetClientWidth(ctx.Integer(v));
                  }))
        .Property("ClientHeight", Set<TForm>([](TForm& f, const FormValue& v, LoadContext& ctx) {
                      f.SetClientHeight(ctx.Integer(v));
                  }))
        .Property("OnMouseWheel", Set<TForm>([](TForm& f, const FormValue& v, LoadContext& ctx) {
                      f.OnMouseWheel = ctx.Handler<ui::TMouseWheelEvent>(v);
                  }));
}

void RegisterControls(ComponentRegistry& kinds) {
    AddControlProperties(kinds.Register("TPanel", ControlFactory<ui::TPanel>()));

    using ui::TButton;
    // Has to be a reference: properties added to a copy would never reach the registry.
    auto& button = kinds.Register("TButton", ControlFactory<TButton>());
    AddControlProperties(button);
    button
        .Property("Caption", Set<TButton>([](TButton& b, const FormValue& v, LoadContext& ctx) {
                      b.SetCaption(ctx.String(v));
                  }))
        .Property("OnClick", Set<TButton>([](TButton& b, const FormValue& v, LoadContext& ctx) {
                      b.OnClick = ctx.Handler<ui::TNotifyEvent>(v);
                  }))
        .Property("Partner", Set<TButton>([](TButton& b, const FormValue& v, LoadContext& ctx) {
                      auto& form = dynamic_cast<TestForm&>(ctx.Form());
                      // The check box is handed to the callback rather than returned, since it may
                      // not exist yet when the button's properties are read. The captures refer to
                      // the form and the button themselves, not to this setter's parameters, so
                      // they stay valid after it returns.
                      ctx.Reference<ui::TCheckBox>(
                          v, [&form, &b](ui::TCheckBox& box) { form.Partners[&b] = &box; });
                  }));

    using ui::TCheckBox;
    auto& checkBox = kinds.Register("TCheckBox", ControlFactory<TCheckBox>());
    AddControlProperties(checkBox);
    checkBox
        .Property("Caption", Set<TCheckBox>([](TCheckBox& c, const FormValue& v, LoadContext& ctx) {
                      c.SetCaption(ctx.String(v));
                  }))
        .Property("Checked", Set<TCheckBox>([](TCheckBox& c, const FormValue& v, LoadContext& ctx) {
                      c.SetChecked(ctx.Boolean(v));
                  }));
}

ComponentRegistry BuildKinds() {
    ComponentRegistry kinds;
    RegisterForm(kinds);
    RegisterControls(kinds);
    return kinds;
}

}  // namespace

const ui::ComponentRegistry& TestKinds() {
    // Built on the first call and shared by later ones; initialisation of a local static is
    // thread-safe.
    static const ComponentRegistry kinds = BuildKinds();
    return kinds;
}

void TestForm::OkClick(ui::TObject* Sender) {
    ++OkClicks;
    LastSender = Sender;
}

void TestForm::CancelClick(ui::TObject* Sender) {
    ++CancelClicks;
    LastSender = Sender;
}

void TestForm::FormWheel(ui::TObject* Sender, ui::TShiftState, std::int32_t WheelDelta, ui::TPoint,
                         bool& Handled) {
    LastSender = Sender;
    WheelDeltas.push_back(WheelDelta);
    // Reports the wheel event as consumed to whoever raised it, whatever the delta.
    Handled = true;
}

void TestForm::Load(std::string_view text) {
    LoadFromDescription(text, "test.form", TestKinds());
}

void TestForm::InitializeComponent() {
    Load(kTestFormDescription);
}

bool TestForm::BindField(std::string_view name, core::TComponent& component) {
    return Bindings().BindField(*this, name, component);
}

std::vector<std::string> TestForm::UnboundFields() const {
    return Bindings().UnboundFields(*this);
}

// The std::any lets handlers of different signatures share one lookup; the property setters name
// the event type they expect, such as TNotifyEvent for OnClick.
std::any TestForm::Handler(std::string_view name) {
    return Bindings().Handler(*this, name);
}

}  // namespace ui_test
