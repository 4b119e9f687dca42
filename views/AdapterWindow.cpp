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
    cmdCopy = new QPushButton(QString::fromUtf8(uiText("views", "コピー")), this);
    placeTwips(cmdCopy, {6540, 120, 1095, 345});
    cmdRefresh = new QPushButton(QString::fromUtf8(uiText("views", "更新")), this);
    placeTwips(cmdRefresh, {7740, 120, 1095, 345});
    txtAdp = makeTextBox(this, 9.75, TextBoxScroll::Vertical);
    placeTwips(txtAdp, {120, 600, 8745, 4695});
    connect(cmdCopy, &QPushButton::clicked, this, [this] { onCopyClicked(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { onRefreshClicked(); });
    resize(twipsToPixels(9000), twipsToPixels(5400));
}

void AdapterWindow::showAdapter() {
    showInFront(*this);
    buildAdapterText();
}

void AdapterWindow::onRefreshClicked() { buildAdapterText(); }

void AdapterWindow::onCopyClicked() { clipboard_.setText(boxText(txtAdp)); }

void AdapterWindow::buildAdapterText() {
    const AdapterInfo info = readAdapter_ ? readAdapter_() : AdapterInfo{};
    setBoxText(txtAdp, adapterText(info, readConnection_));
}

void AdapterWindow::layoutControls() {
    if (pixelsToTwips(width()) < kMinResizeWidthTwips || pixelsToTwips(height()) < kMinResizeHeightTwips) return;
    txtAdp->setGeometry(twipsToPixels(120), twipsToPixels(600), width() - twipsToPixels(240),
                        height() - twipsToPixels(720));
    cmdRefresh->move(width() - cmdRefresh->width() - twipsToPixels(120), cmdRefresh->y());
    cmdCopy->move(cmdRefresh->x() - cmdCopy->width() - twipsToPixels(120), cmdCopy->y());
}

void AdapterWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

void AdapterWindow::closeEvent(QCloseEvent* event) {
    discarded_ = true;
    event->accept();
}

}  // namespace nimbrela
