#pragma once

// The channel view window "Nimbrela - チャネル図": every AP the scan window's
// list shows, one band at a time, as bumps on the channel axis drawn like the
// monitor's occupancy chart. The scan window feeds it after every change of
// its list, so it follows the filters and the refresh. Hovering a bump or a
// legend row highlights it; a click on either makes the AP a monitor target.
// Its close box only hides it.

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <vector>

#include "common/SettingsStore.h"
#include "common/WindowPeers.h"
#include "monitor/GraphLegend.h"
#include "ui/PanelWindow.h"
#include "ui/Surface.h"

namespace nimbrela {

class ChannelViewWindow : public PanelWindow, public ChannelViewWindowApi {
    Q_OBJECT
public:
    // Reads its band from the settings and stays hidden.
    ChannelViewWindow(ScanWindowApi& scanWindow, SettingsStore& settings, QWidget* parent = nullptr);

    void setShownAps(const std::vector<BandAp>& aps) override;
    void showChannelView() override;
    void setChannelBusy(const std::vector<ChannelBusy>& channels) override;

    // The controls, reached by tests as the user reaches them.
    struct Controls {
        QLabel* bandLabel = nullptr;
        QComboBox* bandChoice = nullptr;
        QLabel* countLabel = nullptr;
        Surface* chartArea = nullptr;
        // Scrolls the legend when its rows do not all fit beside the chart.
        QScrollBar* legendScroll = nullptr;
    };
    const Controls& controls() const { return controls_; }

    const std::vector<BandAp>& shownAps() const { return aps_; }
    // The table indexes the chart draws for the chosen band, in legend order.
    const std::vector<int>& chartRows() const { return view_; }
    int hoveredRow() const { return hoveredRow_; }
    const Legend& legend() const { return legend_; }

    void drawChart();

    // The chart's slots, public so window tests can run them as a mouse would.
    void onChartMouseMoved(int x, int y);
    void onChartPressed(MouseButton button, int x, int y);

protected:
    // The controls laid out, then the chart drawn again.
    void layoutAndDraw() override;

private:
    void onBandChanged();
    // The top row grown to its captions, the chart below it, the legend's
    // scroll bar beside the chart while its rows do not all fit.
    void layoutControls();
    // Drawn after a scroll: the row now under the pointer is the one hovered.
    void onLegendScrolled();
    // The chart's legend for the chosen band, not scrolled.
    Legend chartLegendAtTop() const;
    int rowAt(int x, int y) const;

    Controls controls_;
    ScanWindowApi& scanWindow_;
    SettingsStore& settings_;
    std::vector<BandAp> aps_;
    std::vector<ChannelBusy> busy_;  // the adapter's busy share per channel
    std::vector<int> view_;
    int hoveredRow_ = -1;
    Legend legend_;
};

}  // namespace nimbrela
