#pragma once

// The drawing surface of the windows: a widget that shows a retained Canvas.
// Owners draw into canvas() and call update(); paintEvent only copies the
// image, so a covered window shows the last drawing again without a redraw.

#include <QWidget>
#include <functional>

#include "ui/Canvas.h"

namespace nimbrela {

enum class MouseButton { None, Left, Right, Middle };

class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent = nullptr);

    // The canvas, at the widget's current size (a new size clears it).
    Canvas& canvas();

    // Called with the button and the pixel position of a press or a move.
    std::function<void(MouseButton, int x, int y)> onMouseDown;
    std::function<void(MouseButton, int x, int y)> onMouseMove;
    // Called after the canvas took the new size (and was cleared).
    std::function<void()> onResize;

    QSize sizeHint() const override { return {200, 100}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Canvas canvas_;
};

MouseButton toMouseButton(Qt::MouseButton button);

}  // namespace nimbrela
