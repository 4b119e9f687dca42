#pragma once

// The drawing surface of the windows: a widget that shows a retained Canvas.
// Owners draw into canvas() and call update(); paintEvent only copies the
// image, so a covered window shows the last drawing again without a redraw.

#include <QWidget>
#include <functional>
#include <string>

#include "ui/Canvas.h"

namespace nimbrela {

enum class MouseButton { None, Left, Right, Middle };

class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent = nullptr);

    // The canvas, at the widget's current size and pixel density (a new one clears it).
    Canvas& canvas();
    // The canvas as last drawn, whatever the widget's size now.
    const Canvas& shownCanvas() const { return canvas_; }

    // Called with the button and the pixel position of a press, a move or a release.
    std::function<void(MouseButton, int x, int y)> onMouseDown;
    std::function<void(MouseButton, int x, int y)> onMouseMove;
    std::function<void(MouseButton, int x, int y)> onMouseUp;
    // Called after the canvas took the new size (and was cleared).
    std::function<void()> onResize;
    // Called with the pixel position of the mouse and the wheel's turn in
    // notches (positive away from the user, fractions from fine wheels).
    std::function<void(int x, int y, double notches)> onWheel;
    // The tooltip at a pixel where no shortened text has one; empty: none.
    std::function<std::string(int x, int y)> toolTipAt;

    QSize sizeHint() const override { return {200, 100}; }

    // Set by an owner that scrolls the drawing sideways with a scroll bar:
    // texts may then run past the left and right edges.
    void setScrollsSideways(bool on) { scrollsSideways_ = on; }
    bool scrollsSideways() const { return scrollsSideways_; }

protected:
    // A text the owner shortened shows its whole text as the tooltip.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Canvas canvas_;
    bool scrollsSideways_ = false;
};

MouseButton toMouseButton(Qt::MouseButton button);

}  // namespace nimbrela
