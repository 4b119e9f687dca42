/*
 * A top-level window that stores its designed client size, sizes itself for the font once
 * finishBuilding runs, and from then on redraws after each font change; every resize that leaves
 * it not minimized redraws it too. The event filter turns the wheel over the scrolled panel into
 * scroll bar movement and forgets the pointer when the mouse leaves.
 */
#include "ui/PanelWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QScrollBar>

#include "ui/ScrollBeside.h"
#include "ui/WindowBehaviour.h"

namespace nimbrela {

PanelWindow::PanelWindow(QSize designed, QWidget* parent) : QWidget(parent, Qt::Window), designed_(designed) {}

void PanelWindow::finishBuilding() {
    sizeForWindowFont(*this, designed_);
    built_ = true;
}

void PanelWindow::scrollWithWheel(QWidget& panel, QScrollBar& bar) {
    scrolledPanel_ = &panel;
    panelScroll_ = &bar;
    panel.installEventFilter(this);
}

void PanelWindow::resizeEvent(QResizeEvent*) {
    if (isMinimized()) return;
    layoutAndDraw();
}

void PanelWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The base handler runs first; font changes before finishBuilding are ignored because the
    // controls may not exist yet.
    if (event->type() != QEvent::FontChange || !built_) return;
    sizeForWindowFont(*this, designed_);
    layoutAndDraw();
}

bool PanelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != scrolledPanel_ || !panelScroll_) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Leave) pointer_.reset();
    // When wheelToScrollBar returns true the base filter is skipped and the event stops here.
    return wheelToScrollBar(*event, *panelScroll_) || QWidget::eventFilter(watched, event);
}

void PanelWindow::closeEvent(QCloseEvent* event) { hideOnUserClose(*this, event); }

}  // namespace nimbrela
