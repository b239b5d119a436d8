#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

#include "core/Component.h"
#include "ui/Types.h"

namespace ui {

// A visual control: wraps one Qt widget and gives it the properties a form description sets.
// A control may hold child controls, which it lays out by their Align setting when it resizes.
class TControl : public core::TComponent {
  public:
    explicit TControl(QWidget* widget);
    ~TControl() override;

    QWidget* Widget() const { return FWidget; }

    TControl* Parent() const { return FParent; }
    void SetParent(TControl* parent);
    const std::vector<TControl*>& Controls() const { return FControls; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value) { FTabOrder = value; }

    bool Enabled() const;
    // Disabling the control that has the keyboard focus, or one that holds it, leaves the focus on
    // no control (see HoldFocusFor), where the toolkit would move it on to the next one.
    void SetEnabled(bool value);

    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value);

    // Lays out the child controls by their Align settings within this control's client area.
    void AlignControls();
    // Chains keyboard focus through the child controls by their TabOrder, recursively.
    void ApplyTabOrder();

    // A wheel turn over this control; passed up to the parent unless a control handles it.
    virtual void DoMouseWheel(TShiftState shift, std::int32_t wheelDelta, TPoint mousePos);

  protected:
    // Takes the keyboard focus from `control`, which has it and is about to be disabled, and
    // keeps it on no control; Tab and Shift+Tab then move on from `control`. Passed up to the
    // parent; a form does it. Without a form above, the toolkit moves the focus on itself.
    virtual void HoldFocusFor(TControl& control);
    // For controls whose widget can only be made once the control exists.
    void SetWidget(QWidget* widget) { FWidget = widget; }
    // The widget that holds child controls; the control's own widget unless a subclass says else.
    virtual QWidget* ClientWidget() const { return FWidget; }
    void ApplyColor();

  private:
    class ResizeWatcher;

    QPointer<QWidget> FWidget;
    TControl* FParent = nullptr;
    std::vector<TControl*> FControls;
    TAlign FAlign = TAlign::alNone;
    int FTabOrder = 0;
    TColor FColor{};
    bool FColorSet = false;
    TFont FFont;
    bool FAligning = false;
    ResizeWatcher* FResizeWatcher = nullptr;
};

}  // namespace ui
