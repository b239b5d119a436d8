#pragma once

#include <string>

#include "ui/Control.h"

class QCheckBox;

namespace ui {

// A check box whose state the program reads when it needs it.
class TCheckBox : public TControl {
  public:
    TCheckBox();

    std::string Caption() const;
    void SetCaption(const std::string& value);

    bool Checked() const;
    void SetChecked(bool value);

  private:
    QCheckBox* Box() const;
};

}  // namespace ui
