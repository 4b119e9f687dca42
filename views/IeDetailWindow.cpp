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
    controls_.copyButton = new QPushButton(QString::fromUtf8(uiText("views", "コピー")), this);
    placeTwips(controls_.copyButton, {6000, 120, 1095, 345});
    controls_.detailBox = makeTextBox(this, 9.75, TextBoxScroll::Vertical);
    placeTwips(controls_.detailBox, {120, 600, 6945, 4335});
    connect(controls_.copyButton, &QPushButton::clicked, this, [this] { onCopyClicked(); });
    resize(twipsToPixels(7200), twipsToPixels(5100));
}

void IeDetailWindow::showIeDetail(const std::string& ssid, const std::string& bssid, int32_t ch, Band band,
                                  const std::string& phy, const std::string& ieCap, const RsnSuites& rsn) {
    setBoxText(controls_.detailBox, ieDetailText(ssid, bssid, ch, band, phy, ieCap, rsn));
    showInFront(*this);
}

void IeDetailWindow::onCopyClicked() { clipboard_.setText(boxText(controls_.detailBox)); }

void IeDetailWindow::layoutControls() {
    if (pixelsToTwips(width()) < kMinResizeWidthTwips || pixelsToTwips(height()) < kMinResizeHeightTwips) return;
    controls_.detailBox->setGeometry(twipsToPixels(120), twipsToPixels(600), width() - twipsToPixels(240),
                                     height() - twipsToPixels(720));
    controls_.copyButton->move(width() - controls_.copyButton->width() - twipsToPixels(120), controls_.copyButton->y());
}

void IeDetailWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

void IeDetailWindow::closeEvent(QCloseEvent* event) {
    discarded_ = true;
    event->accept();
}

}  // namespace nimbrela
