#include "ui/CheckBox.h"

#include <QCheckBox>

namespace ui {

TCheckBox::TCheckBox() : TControl(new QCheckBox) {}

QCheckBox* TCheckBox::Box() const {
    return static_cast<QCheckBox*>(Widget());
}

std::string TCheckBox::Caption() const {
    return Box()->text().toStdString();
}

void TCheckBox::SetCaption(const std::string& value) {
    Box()->setText(QString::fromStdString(value));
}

bool TCheckBox::Checked() const {
    return Box()->isChecked();
}

void TCheckBox::SetChecked(bool value) {
    Box()->setChecked(value);
}

}  // namespace ui
