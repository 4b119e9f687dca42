#include "views/IeDetailWindow.h"

#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

#include <QCloseEvent>

#include "common/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "views/IeDetailText.h"
#include "views/TextBox.h"

namespace nimbrela {

namespace {
constexpr int kMinResizeWidthTwips = 3000;
constexpr int kMinResizeHeightTwips = 2000;
}  // namespace

IeDetailWindow::IeDetailWindow(Clipboard& clipboard, QWidget* parent)
    : QWidget(parent, Qt::Window), clipboard_(clipboard) {
    setWindowTitle(QString::fromUtf8(uiText("views", "IE拡張解析 詳細")));
    setFont(windowFont(9.0));
    cmdCopy = new QPushButton(QString::fromUtf8(uiText("views", "コピー")), this);
    placeTwips(cmdCopy, {6000, 120, 1095, 345});
    txtIe = makeTextBox(this, 9.75, TextBoxScroll::Vertical);
    placeTwips(txtIe, {120, 600, 6945, 4335});
    connect(cmdCopy, &QPushButton::clicked, this, [this] { onCopyClicked(); });
    resize(twipsToPixels(7200), twipsToPixels(5100));
}

void IeDetailWindow::showIeDetail(const std::string& ssid, const std::string& bssid, int32_t ch, Band band,
                                  const std::string& phy, const std::string& ieCap, const RsnSuites& rsn,
                                  const ElementListCheck& check) {
    setBoxText(txtIe, ieDetailText(ssid, bssid, ch, band, phy, ieCap, rsn, check));
    showInFront(*this);
}

void IeDetailWindow::onCopyClicked() { clipboard_.setText(boxText(txtIe)); }

void IeDetailWindow::layoutControls() {
    if (pixelsToTwips(width()) < kMinResizeWidthTwips || pixelsToTwips(height()) < kMinResizeHeightTwips) return;
    txtIe->setGeometry(twipsToPixels(120), twipsToPixels(600), width() - twipsToPixels(240),
                       height() - twipsToPixels(720));
    cmdCopy->move(width() - cmdCopy->width() - twipsToPixels(120), cmdCopy->y());
}

void IeDetailWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

void IeDetailWindow::closeEvent(QCloseEvent* event) {
    discarded_ = true;
    event->accept();
}

}  // namespace nimbrela
