#include "survey/window/PlanView.h"

namespace nimbrela::survey {

PlanView::PlanView(QWidget* parent) : Surface(parent) { setMinimumSize(320, 220); }

void PlanView::showPicture(const QImage& picture) {
    canvas().drawImage(0, 0, picture);
    update();
}

}  // namespace nimbrela::survey
