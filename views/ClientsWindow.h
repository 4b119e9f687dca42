#pragma once

// The clients window ("クライアント"): what a source that hears every frame
// says of each AP's clients, the stations that only probe, hidden names,
// channel use and deauthentication floods, as a tree refreshed every few
// seconds while shown. Over a source that hears no frames it says so.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

#include "analysis/ClientTracker.h"
#include "common/WindowPeers.h"

namespace nimbrela {

class ClientsWindow : public QWidget, public ClientsWindowApi {
    Q_OBJECT
public:
    // `log` gives the source's frames (null when it hears none), `clockUs` its clock in capture time.
    ClientsWindow(std::function<const AirLog*()> log, std::function<int64_t()> clockUs, QWidget* parent = nullptr);

    void showClients() override;
    // Takes in the frames heard since the last refresh and shows the report.
    void refresh();

    struct Controls {
        QLabel* noteLabel = nullptr;
        QPushButton* refreshButton = nullptr;
        QTreeWidget* tree = nullptr;
        QTimer* timer = nullptr;
    };
    const Controls& controls() const { return controls_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layoutControls();

    Controls controls_;
    std::function<const AirLog*()> log_;
    std::function<int64_t()> clockUs_;
    ClientTracker tracker_;
};

}  // namespace nimbrela
