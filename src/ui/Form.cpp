#include "ui/Form.h"

#include <QPointer>
#include <QWheelEvent>

#include "ui/Application.h"
#include "ui/FormLoader.h"
#include "ui/QtMapping.h"

namespace ui {

namespace {

// The next widget of the window's focus chain after `from`, or before it, that Tab would move
// the focus to; null when there is none.
QWidget* NextTabStop(QWidget& from, bool forward) {
    const QWidget* window = from.window();
    const auto step = [forward](const QWidget& widget) {
        return forward ? widget.nextInFocusChain() : widget.previousInFocusChain();
    };
    for (QWidget* widget = step(from); widget != nullptr && widget != &from;
         widget = step(*widget)) {
        if (widget != window && widget->window() == window &&
            (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->isVisibleTo(window)) {
            return widget;
        }
    }
    return nullptr;
}

// The form's top-level widget: wheel turns over any part of the window that no child control
// takes end up here, and so do keys while the window holds the focus for a disabled control.
class FormWidget : public QWidget {
  public:
    TForm* Form = nullptr;
    // The control whose focus the window holds, as long as the window keeps the focus.
    QPointer<QWidget> HeldFocusOf;

  protected:
    // Tab and Shift+Tab move on from the control the window holds the focus for, as if that
    // control still had it.
    bool focusNextPrevChild(bool next) override {
        if (focusWidget() != this || HeldFocusOf == nullptr) {
            return QWidget::focusNextPrevChild(next);
        }
        QWidget* target = NextTabStop(*HeldFocusOf, next);
        if (target == nullptr) {
            return false;
        }
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    void wheelEvent(QWheelEvent* event) override {
        const std::int32_t delta = WheelDelta(*event);
        if (Form == nullptr || delta == 0) {
            event->ignore();
            return;
        }
        event->accept();
        const QPoint global = event->globalPosition().toPoint();
        Form->DoMouseWheel(ToShiftState(event->modifiers(), event->buttons()), delta,
                           TPoint{global.x(), global.y()});
    }
};

}  // namespace

TForm::TForm() : TControl(new FormWidget) {
    static_cast<FormWidget*>(Widget())->Form = this;
    Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
}

TForm::~TForm() = default;

std::string TForm::Caption() const {
    return Widget()->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& value) {
    Widget()->setWindowTitle(QString::fromStdString(value));
}

void TForm::SetClientWidth(int value) {
    Widget()->resize(std::max(0, value), Height());
    AlignControls();  // a hidden window gets no resize event
}
void TForm::SetClientHeight(int value) {
    Widget()->resize(Width(), std::max(0, value));
    AlignControls();
}

// The window itself takes the focus: keys then reach no control, and the window keeps the focus
// when it is activated again (the toolkit would otherwise give it to the first control).
void TForm::HoldFocusFor(TControl& control) {
    if (&control == this) {
        return;
    }
    auto* window = static_cast<FormWidget*>(Widget());
    window->HeldFocusOf = control.Widget();
    window->setFocus(Qt::OtherFocusReason);
}

void TForm::Show() {
    Widget()->show();
}
void TForm::DoMouseWheel(TShiftState shift, std::int32_t wheelDelta, TPoint mousePos) {
    if (!OnMouseWheel) {
        return;
    }
    SafeCall([&] {
        bool handled = false;
        OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    });
}

void TForm::LoadFromDescription(std::string_view text, std::string_view sourceName,
                                const ComponentRegistry& kinds) {
    FormLoader(kinds).Load(ParseFormDescription(text, sourceName), *this);
    ApplyTabOrder();
    AlignControls();
}

}  // namespace ui
