/*
 * Shows the IE detail text of one AP in a vertically scrolling text box under a copy button.
 * showIeDetail replaces the whole text with ieDetailText's output and brings the window forward.
 * The copy button puts the box's current text on the shared clipboard. Closing marks the window
 * discarded and lets the close go ahead, so its owner builds a fresh window on the next request.
 */
#include "views/IeDetailWindow.h"

#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

#include <QCloseEvent>

#include "common/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "views/IeDetailText.h"
#include "views/BoxUnderButtons.h"
#include "views/TextBox.h"

namespace nimbrela {

namespace {

// The window as designed for the 9 pt window font, in twips.
struct DesignedLayout {
    // All sizes are in twips and are turned into pixels by placeTwips and twipsToPixels, so the
    // layout follows the design at the 9 pt font.
    int clientWidth = 7200;
    int clientHeight = 5100;
    TwipsRect copyButton{6000, 120, 1095, 345};
    BoxUnderButtonsDesign detailBox{{120, 600, 6945, 4335}};
};
constexpr DesignedLayout kDesigned{};

}  // namespace

IeDetailWindow::IeDetailWindow(Clipboard& clipboard, QWidget* parent)
    : QWidget(parent, Qt::Window), clipboard_(clipboard) {
    setWindowTitle(QString::fromUtf8(uiText("views", "IE拡張解析 詳細")));
    setFont(windowFont(9.0));
    controls_.copyButton = new QPushButton(QString::fromUtf8(uiText("views", "コピー")), this);
    placeTwips(controls_.copyButton, kDesigned.copyButton);
    // The box uses a 9.75 pt font and scrolls only vertically.
    controls_.detailBox = makeTextBox(this, 9.75, TextBoxScroll::Vertical);
    placeTwips(controls_.detailBox, kDesigned.detailBox.box);
    connect(controls_.copyButton, &QPushButton::clicked, this, [this] { onCopyClicked(); });
    resize(twipsToPixels(kDesigned.clientWidth), twipsToPixels(kDesigned.clientHeight));
}

void IeDetailWindow::showIeDetail(const std::string& ssid, const std::string& bssid, int32_t ch, Band band,
                                  const std::string& phy, const std::string& ieCap, const RsnSuites& rsn,
                                  const ElementListCheck& check) {
    // Each call replaces the previous AP's text instead of adding to it.
    setBoxText(controls_.detailBox, ieDetailText(ssid, bssid, ch, band, phy, ieCap, rsn, check));
    showInFront(*this);
}

// Copies whatever the box holds now, not a stored copy of the last text.
void IeDetailWindow::onCopyClicked() { clipboard_.setText(boxText(controls_.detailBox)); }

void IeDetailWindow::layoutControls() {
    // The box is resized under the copy button whenever the window is resized.
    layoutBoxUnderButtons(*this, *controls_.detailBox, {controls_.copyButton}, kDesigned.detailBox);
}

void IeDetailWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

void IeDetailWindow::closeEvent(QCloseEvent* event) {
    // The flag is set before the close is accepted, so DetailWindows sees the window as discarded
    // and replaces it on its next use.
    discarded_ = true;
    event->accept();
}

}  // namespace nimbrela
