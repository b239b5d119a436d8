#pragma once

#include "ui/Control.h"

namespace ui {

// A raised panel that holds other controls.
class TPanel : public TControl {
  public:
    TPanel();
};

}  // namespace ui
