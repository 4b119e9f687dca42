#pragma once

// The plan area of the survey window: a Surface showing the picture the
// window renders (plan, map, points), with the mouse reported as a Surface
// reports it.

#include <QImage>

#include "ui/Surface.h"

namespace nimbrela::survey {

class PlanView : public Surface {
    Q_OBJECT
public:
    explicit PlanView(QWidget* parent = nullptr);

    // A picture rendered at the view's size and pixel density.
    void showPicture(const QImage& picture);

    QSize sizeHint() const override { return {860, 560}; }
};

}  // namespace nimbrela::survey
