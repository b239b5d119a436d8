#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"

namespace ui {

class ComponentRegistry;

// A top-level window. Its contents are built from a form description by InitializeComponent,
// which binds the described components to the form's fields and their events to its handlers.
class TForm : public TControl {
  public:
    TForm();
    ~TForm() override;

    virtual void InitializeComponent() = 0;

    // The kind the form description names for this form.
    virtual std::string_view ClassName() const = 0;
    // Binds a described component to the field of that name; false if there is no such field.
    // Throws if the component is of the wrong kind for the field.
    virtual bool BindField(std::string_view name, core::TComponent& component) = 0;
    // Fields that no described component was bound to.
    virtual std::vector<std::string> UnboundFields() const = 0;
    // The handler of that name as an event of its own signature, or an empty any.
    virtual std::any Handler(std::string_view name) = 0;

    std::string Caption() const;
    void SetCaption(const std::string& value);
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    void SetClientWidth(int value);
    void SetClientHeight(int value);

    void Show();

    TMouseWheelEvent OnMouseWheel;
    void DoMouseWheel(TShiftState shift, std::int32_t wheelDelta, TPoint mousePos) override;

  protected:
    void HoldFocusFor(TControl& control) override;
    // Builds the form's contents from a description; throws FormError on any fault.
    void LoadFromDescription(std::string_view text, std::string_view sourceName,
                             const ComponentRegistry& kinds);
};

}  // namespace ui
