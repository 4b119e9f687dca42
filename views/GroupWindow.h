#pragma once

// The group breakdown window: the members of one BSSID group or the links of
// one Wi-Fi 7 device (SSID, BSSID, band, channel, width, RSSI, security),
// opened by a right click on a grouped row.

#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <vector>

#include "common/WindowPeers.h"
#include "ui/Surface.h"

namespace nimbrela {

class Canvas;

// The width the member table needs to show its longest security text whole.
int groupListWidth(Canvas& canvas, const std::vector<GroupMember>& members);

// Draws the member table into a canvas of any size (white background,
// header band, alternating rows), `scrollX` pixels scrolled out to the left;
// rows below the canvas are cut off.
void drawGroupList(Canvas& canvas, const std::vector<GroupMember>& members, int scrollX = 0);

class GroupWindow : public QWidget, public GroupWindowApi {
    Q_OBJECT
public:
    explicit GroupWindow(QWidget* parent = nullptr);

    void showGroup(const std::string& repBssid, const std::vector<GroupMember>& members) override;

    // The controls, reached by tests as the user reaches them.
    struct Controls {
        QLabel* titleLabel = nullptr;
        Surface* memberList = nullptr;
        // Shown under a list narrower than its columns.
        QScrollBar* memberListScroll = nullptr;
    };
    const Controls& controls() const { return controls_; }

    const std::vector<GroupMember>& members() const { return members_; }
    void drawGroupList();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutControls();
    void openWideEnough();

    Controls controls_;
    std::vector<GroupMember> members_;
};

}  // namespace nimbrela
