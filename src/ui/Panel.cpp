/*
 * Hands the control base a Qt frame with a raised, one-pixel edge and a policy of no focus.
 */
#include "ui/Panel.h"

#include <QFrame>

namespace ui {

namespace {

QFrame* NewPanelFrame() {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(1);
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

}  // namespace

TPanel::TPanel() : TControl(NewPanelFrame()) {}

}  // namespace ui
