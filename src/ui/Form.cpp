#include "ui/Form.h"

#include <QWheelEvent>

#include "ui/Application.h"
#include "ui/FormLoader.h"
#include "ui/QtMapping.h"

namespace ui {

namespace {

// The form's top-level widget: wheel turns over any part of the window that no child control
// takes end up here.
class FormWidget : public QWidget {
  public:
    TForm* Form = nullptr;

  protected:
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
