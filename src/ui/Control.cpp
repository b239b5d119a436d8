#include "ui/Control.h"

#include <algorithm>

#include <QEvent>

#include "ui/QtMapping.h"

namespace ui {

// Re-aligns a control's children whenever its client widget changes size.
class TControl::ResizeWatcher : public QObject {
  public:
    explicit ResizeWatcher(TControl& control)
        : QObject(control.ClientWidget()), FControl(control) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            FControl.AlignControls();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TControl& FControl;
};

TControl::TControl(QWidget* widget) : FWidget(widget) {}

TControl::~TControl() {
    // The owned components (a form's controls and scene) go while the widgets they use exist.
    DestroyComponents();
    if (FParent != nullptr) {
        std::erase(FParent->FControls, this);
    }
    for (TControl* child : FControls) {
        child->FParent = nullptr;
    }
    delete FWidget.data();
}

void TControl::SetParent(TControl* parent) {
    if (FParent != nullptr) {
        std::erase(FParent->FControls, this);
    }
    FParent = parent;
    if (parent == nullptr) {
        FWidget->setParent(nullptr);
        return;
    }
    parent->FControls.push_back(this);
    FWidget->setParent(parent->ClientWidget());
    FWidget->show();
    if (parent->FResizeWatcher == nullptr) {
        parent->FResizeWatcher = new ResizeWatcher(*parent);
        parent->ClientWidget()->installEventFilter(parent->FResizeWatcher);
    }
    parent->AlignControls();
}

int TControl::Left() const {
    return FWidget->x();
}
int TControl::Top() const {
    return FWidget->y();
}
int TControl::Width() const {
    return FWidget->width();
}
int TControl::Height() const {
    return FWidget->height();
}

void TControl::SetLeft(int value) {
    SetBounds(value, Top(), Width(), Height());
}
void TControl::SetTop(int value) {
    SetBounds(Left(), value, Width(), Height());
}
void TControl::SetWidth(int value) {
    SetBounds(Left(), Top(), value, Height());
}
void TControl::SetHeight(int value) {
    SetBounds(Left(), Top(), Width(), value);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    FWidget->setGeometry(left, top, std::max(0, width), std::max(0, height));
    // A hidden widget gets no resize event, so its children are laid out here as well.
    AlignControls();
    if (FParent != nullptr && FAlign != TAlign::alNone) {
        FParent->AlignControls();
    }
}

void TControl::SetAlign(TAlign value) {
    FAlign = value;
    if (FParent != nullptr) {
        FParent->AlignControls();
    }
}

bool TControl::Enabled() const {
    return FWidget->isEnabled();
}
void TControl::SetEnabled(bool value) {
    const QWidget* focused = FWidget->window()->focusWidget();
    const bool holdsFocus =
        focused != nullptr && (focused == FWidget || FWidget->isAncestorOf(focused));
    if (!value && holdsFocus) {
        HoldFocusFor(*this);
    }
    FWidget->setEnabled(value);
}

void TControl::HoldFocusFor(TControl& control) {
    if (FParent != nullptr) {
        FParent->HoldFocusFor(control);
    }
}

void TControl::SetColor(TColor value) {
    FColor = value;
    FColorSet = true;
    ApplyColor();
}

void TControl::ApplyColor() {
    if (!FColorSet) {
        return;
    }
    QPalette palette = FWidget->palette();
    palette.setColor(QPalette::Window, ToQColor(FColor, palette));
    FWidget->setPalette(palette);
    FWidget->setAutoFillBackground(true);
}

void TControl::SetFont(const TFont& value) {
    FFont = value;
    FWidget->setFont(ToQFont(value, FWidget->font()));
    QPalette palette = FWidget->palette();
    const QColor color = ToQColor(value.Color, palette);
    // Only the enabled states: disabled controls keep the theme's greyed text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    FWidget->setPalette(palette);
}

namespace {

// A control left with no area is hidden: a native window inside it cannot be empty, and the
// window system would keep a pixel row of it on screen, over its neighbours.
void PlaceAligned(QWidget& widget, const QRect& bounds) {
    widget.setGeometry(bounds);
    widget.setVisible(!bounds.isEmpty());
}

}  // namespace

// Bottom-aligned controls keep their height and span the full width at the bottom, stacked in
// creation order; a client-aligned control takes what remains, never less than nothing.
void TControl::AlignControls() {
    if (FAligning) {
        return;
    }
    FAligning = true;
    const QWidget* client = ClientWidget();
    const int width = client->width();
    int bottom = client->height();
    for (TControl* child : FControls) {
        if (child->FAlign == TAlign::alBottom) {
            const int height = child->Height();
            bottom -= height;
            PlaceAligned(*child->FWidget, QRect(0, bottom, width, height));
        }
    }
    for (TControl* child : FControls) {
        if (child->FAlign == TAlign::alClient) {
            PlaceAligned(*child->FWidget, QRect(0, 0, width, std::max(0, bottom)));
        }
    }
    FAligning = false;
}

namespace {

void AppendTabChain(const TControl& container, std::vector<QWidget*>& chain) {
    std::vector<TControl*> ordered = container.Controls();
    std::stable_sort(ordered.begin(), ordered.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    for (const TControl* control : ordered) {
        if (control->Widget()->focusPolicy() & Qt::TabFocus) {
            chain.push_back(control->Widget());
        }
        AppendTabChain(*control, chain);
    }
}

// The chain of focus of a container's children, by tab order.
std::vector<QWidget*> TabChain(const TControl& container) {
    std::vector<QWidget*> chain;
    AppendTabChain(container, chain);
    return chain;
}

}  // namespace

void TControl::ApplyTabOrder() {
    const std::vector<QWidget*> chain = TabChain(*this);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

void TControl::DoMouseWheel(TShiftState shift, std::int32_t wheelDelta, TPoint mousePos) {
    if (FParent != nullptr) {
        FParent->DoMouseWheel(shift, wheelDelta, mousePos);
    }
}

}  // namespace ui
