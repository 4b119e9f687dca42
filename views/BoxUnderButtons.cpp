/*
 * Stretches the text box and moves the buttons against the right edge when the window is resized.
 * The design's twips values are turned into pixels.
 */
#include "views/BoxUnderButtons.h"

namespace nimbrela {

void layoutBoxUnderButtons(const QWidget& window, QWidget& box, std::initializer_list<QWidget*> buttonsFromRight,
                           const BoxUnderButtonsDesign& design) {
    // Below the least size nothing moves.
    if (pixelsToTwips(window.width()) < design.leastWidth || pixelsToTwips(window.height()) < design.leastHeight)
        return;
    // Example: a 600×360 window, gap 120 twips (8 px), top 600 twips (40 px) gives a box 584 wide
    // and 312 high.
    box.setGeometry(twipsToPixels(design.box.left), twipsToPixels(design.box.top),
                    window.width() - twipsToPixels(2 * design.gap),
                    window.height() - twipsToPixels(design.box.top + design.gap));
    int right = window.width();
    for (QWidget* button : buttonsFromRight) {
        // Each button keeps its height and sits one gap left of the last; its left edge becomes
        // the next one's right.
        button->move(right - button->width() - twipsToPixels(design.gap), button->y());
        right = button->x();
    }
}

}  // namespace nimbrela
