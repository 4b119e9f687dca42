/*
 * The adapter information window. It builds its buttons and text box at designed twips positions.
 * Each text build, on showAdapter and on refresh, reads the adapter and the connection anew
 * through the given callbacks. Copy puts the box's text on the clipboard. A resize lays out box
 * and buttons again, and a close marks the window discarded.
 */
#include "views/AdapterWindow.h"

#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

#include <QCloseEvent>

#include "common/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "views/BoxUnderButtons.h"
#include "views/TextBox.h"

namespace nimbrela {

namespace {

// The window as designed for the 9 pt window font, in twips.
struct DesignedLayout {
    // At 15 twips to a pixel the designed client area is 600×360 pixels.
    int clientWidth = 9000;
    int clientHeight = 5400;
    // Each button is 1095 twips wide, 73 pixels; copy stands left of refresh.
    TwipsRect copyButton{6540, 120, 1095, 345};
    TwipsRect refreshButton{7740, 120, 1095, 345};
    // The box starts at 120, 600 twips, below the button row.
    BoxUnderButtonsDesign adapterBox{{120, 600, 8745, 4695}};
};
constexpr DesignedLayout kDesigned{};

}  // namespace

AdapterWindow::AdapterWindow(Clipboard& clipboard, std::function<AdapterInfo()> readAdapter,
                             std::function<ConnInfo()> readConnection, QWidget* parent)
    : QWidget(parent, Qt::Window),
      clipboard_(clipboard),
      readAdapter_(std::move(readAdapter)),
      readConnection_(std::move(readConnection)) {
    setWindowTitle(QString::fromUtf8(uiText("views", "アダプタ詳細情報")));
    // The window font is the 9 pt design font; the text box uses 9.75 pt.
    setFont(windowFont(9.0));
    controls_.copyButton = new QPushButton(QString::fromUtf8(uiText("views", "コピー")), this);
    placeTwips(controls_.copyButton, kDesigned.copyButton);
    controls_.refreshButton = new QPushButton(QString::fromUtf8(uiText("views", "更新")), this);
    placeTwips(controls_.refreshButton, kDesigned.refreshButton);
    controls_.adapterBox = makeTextBox(this, 9.75, TextBoxScroll::Vertical);
    placeTwips(controls_.adapterBox, kDesigned.adapterBox.box);
    connect(controls_.copyButton, &QPushButton::clicked, this, [this] { onCopyClicked(); });
    connect(controls_.refreshButton, &QPushButton::clicked, this, [this] { onRefreshClicked(); });
    // Resized last, once every control exists, since a resize event lays the controls out.
    resize(twipsToPixels(kDesigned.clientWidth), twipsToPixels(kDesigned.clientHeight));
}

void AdapterWindow::showAdapter() {
    // Shown first, so a first show places the window; the text is then read anew on every call.
    showInFront(*this);
    buildAdapterText();
}

void AdapterWindow::onRefreshClicked() { buildAdapterText(); }

// Copies what the box shows; nothing is read again.
void AdapterWindow::onCopyClicked() { clipboard_.setText(boxText(controls_.adapterBox)); }

void AdapterWindow::buildAdapterText() {
    const AdapterInfo info = readAdapter_ ? readAdapter_() : AdapterInfo{};
    setBoxText(controls_.adapterBox, adapterText(info, readConnection_));
}

void AdapterWindow::layoutControls() {
    // Refresh is the rightmost button and copy stands to its left.
    layoutBoxUnderButtons(*this, *controls_.adapterBox, {controls_.refreshButton, controls_.copyButton},
                          kDesigned.adapterBox);
}

void AdapterWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

void AdapterWindow::closeEvent(QCloseEvent* event) {
    // Accepted so the window closes; discarded tells the owner to build a new one next time.
    discarded_ = true;
    event->accept();
}

}  // namespace nimbrela
