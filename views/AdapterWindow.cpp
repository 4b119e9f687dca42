#include "views/AdapterWindow.h"

#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

#include <QCloseEvent>

#include "common/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "views/TextBox.h"

namespace nimbrela {

namespace {
// Below this client size the controls keep their places.
constexpr int kMinResizeWidthTwips = 3000;
constexpr int kMinResizeHeightTwips = 2000;
}  // namespace

AdapterWindow::AdapterWindow(Clipboard& clipboard, std::function<AdapterInfo()> readAdapter,
                             std::function<ConnInfo()> readConnection, QWidget* parent)
    : QWidget(parent, Qt::Window),
      clipboard_(clipboard),
      readAdapter_(std::move(readAdapter)),
      readConnection_(std::move(readConnection)) {
    setWindowTitle(QString::fromUtf8(uiText("views", "アダプタ詳細情報")));
    setFont(windowFont(9.0));
    controls_.copyButton = new QPushButton(QString::fromUtf8(uiText("views", "コピー")), this);
    placeTwips(controls_.copyButton, {6540, 120, 1095, 345});
    controls_.refreshButton = new QPushButton(QString::fromUtf8(uiText("views", "更新")), this);
    placeTwips(controls_.refreshButton, {7740, 120, 1095, 345});
    controls_.adapterBox = makeTextBox(this, 9.75, TextBoxScroll::Vertical);
    placeTwips(controls_.adapterBox, {120, 600, 8745, 4695});
    connect(controls_.copyButton, &QPushButton::clicked, this, [this] { onCopyClicked(); });
    connect(controls_.refreshButton, &QPushButton::clicked, this, [this] { onRefreshClicked(); });
    resize(twipsToPixels(9000), twipsToPixels(5400));
}

void AdapterWindow::showAdapter() {
    showInFront(*this);
    buildAdapterText();
}

void AdapterWindow::onRefreshClicked() { buildAdapterText(); }

void AdapterWindow::onCopyClicked() { clipboard_.setText(boxText(controls_.adapterBox)); }

void AdapterWindow::buildAdapterText() {
    const AdapterInfo info = readAdapter_ ? readAdapter_() : AdapterInfo{};
    setBoxText(controls_.adapterBox, adapterText(info, readConnection_));
}

void AdapterWindow::layoutControls() {
    if (pixelsToTwips(width()) < kMinResizeWidthTwips || pixelsToTwips(height()) < kMinResizeHeightTwips) return;
    controls_.adapterBox->setGeometry(twipsToPixels(120), twipsToPixels(600), width() - twipsToPixels(240),
                                      height() - twipsToPixels(720));
    controls_.refreshButton->move(width() - controls_.refreshButton->width() - twipsToPixels(120),
                                  controls_.refreshButton->y());
    controls_.copyButton->move(controls_.refreshButton->x() - controls_.copyButton->width() - twipsToPixels(120),
                               controls_.copyButton->y());
}

void AdapterWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

void AdapterWindow::closeEvent(QCloseEvent* event) {
    discarded_ = true;
    event->accept();
}

}  // namespace nimbrela
