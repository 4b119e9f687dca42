#pragma once

// A window that lays out and draws its panels itself and lives until the
// program ends: it opens at its designed client size, larger in proportion
// to a larger window font; it is laid out and drawn again after every resize
// and every change of its font; the mouse wheel over its scrolled panel turns
// that panel's scroll bar; and its close box only hides it. The monitor and
// the channel view are such windows.

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <optional>

class QScrollBar;

namespace nimbrela {

class PanelWindow : public QWidget {
public:
    // `designed` is the client size at the 9 pt window font.
    explicit PanelWindow(QSize designed, QWidget* parent = nullptr);

protected:
    // Lays the controls and panels out for the window's size and font, and draws the panels.
    virtual void layoutAndDraw() = 0;

    // The last step of a subclass's constructor: sizes the window for its
    // font; from now on a font change lays it out again.
    void finishBuilding();

    // The wheel over `panel` turns `bar` while the bar is shown.
    void scrollWithWheel(QWidget& panel, QScrollBar& bar);
    // Where the mouse last moved over the scrolled panel; none once it left.
    const std::optional<QPoint>& pointer() const { return pointer_; }
    void rememberPointer(int x, int y) { pointer_ = QPoint(x, y); }

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The close box only hides the window; what it shows stays.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize designed_;
    QWidget* scrolledPanel_ = nullptr;
    QScrollBar* panelScroll_ = nullptr;
    std::optional<QPoint> pointer_;
    bool built_ = false;  // the controls exist (a font is set before they do)
};

}  // namespace nimbrela
