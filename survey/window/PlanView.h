#pragma once

// The plan area of the survey window: it shows a picture the window renders
// (plan, map, points) and reports the mouse to the window. paintEvent only
// draws the retained picture.

#include <QImage>
#include <QWidget>
#include <functional>

namespace nimbrela::survey {

class PlanView : public QWidget {
    Q_OBJECT
public:
    explicit PlanView(QWidget* parent = nullptr);

    void setPicture(QImage picture);
    const QImage& picture() const { return picture_; }

    std::function<void(Qt::MouseButton, QPointF)> onPress;
    std::function<void(Qt::MouseButtons, QPointF)> onMove;
    std::function<void(Qt::MouseButton, QPointF)> onRelease;
    std::function<void()> onResize;

    QSize sizeHint() const override { return {860, 560}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

}  // namespace nimbrela::survey
