#include "views/GroupWindow.h"

#include "ui/WindowBehaviour.h"
#include "wlan/UiText.h"

#include <QCloseEvent>

#include "common/SignalText.h"
#include "ui/Canvas.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "views/GroupText.h"

namespace nimbrela {

namespace {

constexpr Rgb kHeaderBand{232, 232, 232};
constexpr Rgb kHeaderText{96, 96, 96};
constexpr Rgb kHeaderRule{192, 192, 192};
constexpr Rgb kOddRow{247, 247, 247};
constexpr Rgb kBssidText{0, 0, 192};
constexpr int kRowHeight = 18;
// Column starts: the band, channel and width tell the links of a Wi-Fi 7 device apart.
constexpr int kSsidX = 6;
constexpr int kBssidX = 156;
constexpr int kBandX = 286;
constexpr int kChX = 322;
constexpr int kWidthX = 352;
constexpr int kRssiX = 404;
constexpr int kSecurityX = 462;
constexpr int kFirstRowTop = 20;

constexpr int kClientWidthTwips = 9000;
constexpr int kClientHeightTwips = 4200;
constexpr int kListLeftTwips = 60;
constexpr int kListTopTwips = 420;

}  // namespace

void drawGroupList(Canvas& canvas, const std::vector<GroupMember>& members) {
    const int w = canvas.width();
    canvas.clear(kWhite);
    canvas.fillRect(0, 0, w, kRowHeight, kHeaderBand);
    canvas.drawText(kSsidX, 2, "SSID", kHeaderText);
    canvas.drawText(kBssidX, 2, "BSSID", kHeaderText);
    canvas.drawText(kBandX, 2, "Band", kHeaderText);
    canvas.drawText(kChX, 2, "CH", kHeaderText);
    canvas.drawText(kWidthX, 2, uiText("views", "帯域"), kHeaderText);
    canvas.drawText(kRssiX, 2, "RSSI", kHeaderText);
    canvas.drawText(kSecurityX, 2, "Security", kHeaderText);
    canvas.drawLine(0, kRowHeight, w, kRowHeight, kHeaderRule);
    for (size_t i = 0; i < members.size(); ++i) {
        const int top = kFirstRowTop + kRowHeight * static_cast<int>(i);
        if (top >= canvas.height()) break;  // cut off below the visible area
        const int y = top + 2;
        if (i % 2 == 1) canvas.fillRect(0, top, w, top + kRowHeight, kOddRow);
        const GroupMember& m = members[i];
        canvas.drawText(kSsidX, y, canvas.fit(m.ssid, kBssidX - kSsidX - 6), kBlack);
        canvas.drawText(kBssidX, y, m.bssid, kBssidText);
        canvas.drawText(kBandX, y, std::string(bandText(m.band)), kBlack);
        canvas.drawText(kChX, y, std::to_string(m.ch), kBlack);
        canvas.drawText(kWidthX, y, groupWidthText(m.width), kBlack);
        canvas.drawText(kRssiX, y, dbmText(m.rssi), kBlack);
        canvas.drawText(kSecurityX, y, canvas.fit(m.sec, w - kSecurityX - 6), kBlack);
    }
}

GroupWindow::GroupWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QString::fromUtf8(uiText("views", "まとめ内訳")));
    setFont(windowFont(9.0));
    lblTitle = new QLabel(QString::fromUtf8(uiText("views", "代表BSSID")), this);
    lblTitle->setFont(windowFont(9.0, true));
    placeTwips(lblTitle, {90, 120, 6975, 255});
    picList = new Surface(this);
    placeTwips(picList,
               {kListLeftTwips, kListTopTwips, kClientWidthTwips - 120, kClientHeightTwips - kListTopTwips - 90});
    resize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
}

void GroupWindow::showGroup(const std::string& repBssid, const std::vector<GroupMember>& members) {
    members_ = clampGroupMembers(members);
    lblTitle->setText(QString::fromStdString(groupTitle(repBssid, members_.size())));
    setWindowTitle(QString::fromStdString(groupCaption(repBssid)));
    drawGroupList();
    showInFront(*this);
}

void GroupWindow::drawGroupList() {
    nimbrela::drawGroupList(picList->canvas(), members_);
    picList->update();
}

void GroupWindow::layoutControls() {
    const int left = twipsToPixels(kListLeftTwips);
    const int top = picList->y();
    const int w = width() - twipsToPixels(120);
    const int h = height() - top - twipsToPixels(90);
    // A window too small for the list keeps the list's last size.
    if (w > 0 && h > 0) picList->setGeometry(left, top, w, h);
    drawGroupList();
}

void GroupWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

void GroupWindow::closeEvent(QCloseEvent* event) {
    // The close box only hides the window; it lives until the program ends.
    hideOnUserClose(*this, event);
}

}  // namespace nimbrela
