#pragma once

#include <string>

#include "ui/Control.h"

class QPushButton;

namespace ui {

// A push button; a click (by mouse, or Space or Enter while focused) raises OnClick unless
// disabled.
class TButton : public TControl {
  public:
    TButton();

    std::string Caption() const;
    void SetCaption(const std::string& value);

    TNotifyEvent OnClick;

  private:
    QPushButton* Button() const;
};

}  // namespace ui
