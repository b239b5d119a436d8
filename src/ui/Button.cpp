#include "ui/Button.h"

#include <QPushButton>

#include "ui/Application.h"

namespace ui {

TButton::TButton() : TControl(new QPushButton) {
    // A push button takes Enter and the keypad's Enter while it has the focus, as well as
    // Space; in the toolkit only a button that may become the default one does.
    Button()->setAutoDefault(true);
    QObject::connect(Button(), &QPushButton::clicked, [this] {
        if (OnClick) {
            SafeCall([this] { OnClick(this); });
        }
    });
}

QPushButton* TButton::Button() const {
    return static_cast<QPushButton*>(Widget());
}

std::string TButton::Caption() const {
    return Button()->text().toStdString();
}

void TButton::SetCaption(const std::string& value) {
    Button()->setText(QString::fromStdString(value));
}

}  // namespace ui
