#include "ui/CheckBox.h"

#include <QCheckBox>

#include "ui/IdleLoop.h"

namespace ui {

// Idle handlers read the state when they run (the scene clock's does on every tick), so a change,
// by the user or from code, wakes them.
TCheckBox::TCheckBox() : TControl(new QCheckBox) {
    QObject::connect(Box(), &QCheckBox::toggled, Box(), [] { IdleLoop::Instance().Wake(); });
}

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
