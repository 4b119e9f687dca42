#pragma once

// The IE detail window: one AP's identity and the capabilities read from its
// information elements, with a copy button. Closing it discards it; the next
// showIeDetail builds a new one.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "common/WindowPeers.h"

namespace nimbrela {

class Clipboard;

class IeDetailWindow : public QWidget, public IeDetailWindowApi {
    Q_OBJECT
public:
    explicit IeDetailWindow(Clipboard& clipboard, QWidget* parent = nullptr);

    void showIeDetail(const std::string& ssid, const std::string& bssid, int32_t ch, Band band, const std::string& phy,
                      const std::string& ieCap, const RsnSuites& rsn, const ElementListCheck& check) override;
    void onCopyClicked();

    bool discarded() const { return discarded_; }

    // The controls, reached by tests as the user reaches them.
    struct Controls {
        QPushButton* copyButton = nullptr;
        QPlainTextEdit* detailBox = nullptr;
    };
    const Controls& controls() const { return controls_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutControls();

    Controls controls_;
    Clipboard& clipboard_;
    bool discarded_ = false;
};

}  // namespace nimbrela
