#include "views/GroupWindow.h"

#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

#include <QCloseEvent>
#include <QSignalBlocker>
#include <algorithm>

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

// The window as designed for the 9 pt window font, in twips.
struct DesignedLayout {
    int clientWidth = 9000;
    int clientHeight = 4200;
    TwipsRect titleLabel{90, 120, 6975, 255};
    TwipsRect memberList{60, 420, 9000 - 120, 4200 - 420 - 90};
    int margin = 60;        // beside the list
    int bottomMargin = 90;  // below the list
};
constexpr DesignedLayout kDesigned{};

}  // namespace

namespace {
// The SSID is shortened to its column; the security column takes the rest.
constexpr int kSsidWidth = kBssidX - kSsidX - 6;
constexpr int kRightMargin = 6;
}  // namespace

int groupListWidth(Canvas& canvas, const std::vector<GroupMember>& members) {
    int widest = canvas.textWidth("Security");
    for (const GroupMember& m : members) widest = std::max(widest, canvas.textWidth(m.sec));
    return kSecurityX + widest + kRightMargin;
}

void drawGroupList(Canvas& canvas, const std::vector<GroupMember>& members, int scrollX) {
    const int w = canvas.width();
    const int x0 = -std::max(0, scrollX);
    // A list narrower than its columns scrolls; the security text is shortened only when it cannot.
    const int securityLimit =
        std::max(w - kSecurityX - kRightMargin, groupListWidth(canvas, members) - kSecurityX - kRightMargin);
    canvas.clear(kWhite);
    canvas.fillRect(0, 0, w, kRowHeight, kHeaderBand);
    canvas.drawText(x0 + kSsidX, 2, "SSID", kHeaderText);
    canvas.drawText(x0 + kBssidX, 2, "BSSID", kHeaderText);
    canvas.drawText(x0 + kBandX, 2, "Band", kHeaderText);
    canvas.drawText(x0 + kChX, 2, "CH", kHeaderText);
    canvas.drawText(x0 + kWidthX, 2, uiText("views", "帯域"), kHeaderText);
    canvas.drawText(x0 + kRssiX, 2, "RSSI", kHeaderText);
    canvas.drawText(x0 + kSecurityX, 2, "Security", kHeaderText);
    canvas.drawLine(0, kRowHeight, w, kRowHeight, kHeaderRule);
    for (size_t i = 0; i < members.size(); ++i) {
        const int top = kFirstRowTop + kRowHeight * static_cast<int>(i);
        if (top >= canvas.height()) break;  // cut off below the visible area
        const int y = top + 2;
        if (i % 2 == 1) canvas.fillRect(0, top, w, top + kRowHeight, kOddRow);
        const GroupMember& m = members[i];
        canvas.drawFitted(x0 + kSsidX, y, m.ssid, kSsidWidth, kBlack);
        canvas.drawText(x0 + kBssidX, y, m.bssid, kBssidText);
        canvas.drawText(x0 + kBandX, y, std::string(bandText(m.band)), kBlack);
        canvas.drawText(x0 + kChX, y, std::to_string(m.ch), kBlack);
        canvas.drawText(x0 + kWidthX, y, groupWidthText(m.width), kBlack);
        canvas.drawText(x0 + kRssiX, y, dbmText(m.rssi), kBlack);
        canvas.drawFitted(x0 + kSecurityX, y, m.sec, securityLimit, kBlack);
    }
}

GroupWindow::GroupWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QString::fromUtf8(uiText("views", "まとめ内訳")));
    setFont(windowFont(9.0));
    controls_.titleLabel = new QLabel(QString::fromUtf8(uiText("views", "代表BSSID")), this);
    controls_.titleLabel->setFont(windowFont(9.0, true));
    placeTwips(controls_.titleLabel, kDesigned.titleLabel);
    controls_.memberList = new Surface(this);
    placeTwips(controls_.memberList, kDesigned.memberList);
    controls_.memberListScroll = new QScrollBar(Qt::Horizontal, this);
    controls_.memberListScroll->hide();
    connect(controls_.memberListScroll, &QScrollBar::valueChanged, this, [this] { drawGroupList(); });
    resize(twipsToPixels(kDesigned.clientWidth), twipsToPixels(kDesigned.clientHeight));
}

void GroupWindow::showGroup(const std::string& repBssid, const std::vector<GroupMember>& members) {
    members_ = clampGroupMembers(members);
    controls_.titleLabel->setText(QString::fromStdString(groupTitle(repBssid, members_.size())));
    setWindowTitle(QString::fromStdString(groupCaption(repBssid)));
    if (!isVisible()) openWideEnough();
    layoutControls();
    showInFront(*this);
}

void GroupWindow::drawGroupList() {
    nimbrela::drawGroupList(controls_.memberList->canvas(), members_,
                            controls_.memberListScroll->isHidden() ? 0 : controls_.memberListScroll->value());
    controls_.memberList->update();
}

void GroupWindow::openWideEnough() {
    // Wide enough for the longest security text where the screen allows, keeping the designed proportions.
    const int w =
        std::max(twipsToPixels(kDesigned.clientWidth),
                 groupListWidth(controls_.memberList->canvas(), members_) + twipsToPixels(2 * kDesigned.margin));
    const int h = std::max(twipsToPixels(kDesigned.clientHeight), w * kDesigned.clientHeight / kDesigned.clientWidth);
    resize(sizeInsideScreen(*this, QSize(w, h)));
}

void GroupWindow::layoutControls() {
    const int left = twipsToPixels(kDesigned.memberList.left);
    const int top = controls_.memberList->y();
    const int w = width() - twipsToPixels(2 * kDesigned.margin);
    int h = height() - top - twipsToPixels(kDesigned.bottomMargin);
    // A window too small for the list keeps the list's last size.
    if (w <= 0 || h <= 0) {
        drawGroupList();
        return;
    }
    // A list narrower than its columns gives up a scroll bar's height to scroll sideways.
    const int needed = groupListWidth(controls_.memberList->canvas(), members_);
    const bool wide = needed > w && h > controls_.memberListScroll->sizeHint().height();
    controls_.memberList->setScrollsSideways(wide);
    controls_.memberListScroll->setVisible(wide);
    if (wide) {
        const int barHeight = controls_.memberListScroll->sizeHint().height();
        h -= barHeight;
        controls_.memberListScroll->setGeometry(left, top + h, w, barHeight);
        const QSignalBlocker block(controls_.memberListScroll);
        controls_.memberListScroll->setRange(0, needed - w);
        controls_.memberListScroll->setPageStep(w);
    }
    controls_.memberList->setGeometry(left, top, w, h);
    drawGroupList();
}

void GroupWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

void GroupWindow::closeEvent(QCloseEvent* event) {
    // The close box only hides the window; it lives until the program ends.
    hideOnUserClose(*this, event);
}

}  // namespace nimbrela
