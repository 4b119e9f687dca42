#pragma once

// The adapter information window: what the selected adapter is and can do,
// its current connection and supported auth/cipher pairs, with refresh and
// copy. Closing it discards it; the next showAdapter builds a new one.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "common/WindowPeers.h"
#include "views/AdapterText.h"

namespace nimbrela {

class Clipboard;

class AdapterWindow : public QWidget, public AdapterWindowApi {
    Q_OBJECT
public:
    // Both readers are asked anew at every build of the text.
    AdapterWindow(Clipboard& clipboard, std::function<AdapterInfo()> readAdapter,
                  std::function<ConnInfo()> readConnection, QWidget* parent = nullptr);

    void showAdapter() override;
    void onRefreshClicked();
    void onCopyClicked();

    // True once the user closed the window: it is then built anew.
    bool discarded() const { return discarded_; }

    // The controls, reached by tests as the user reaches them.
    struct Controls {
        QPushButton* copyButton = nullptr;
        QPushButton* refreshButton = nullptr;
        QPlainTextEdit* adapterBox = nullptr;
    };
    const Controls& controls() const { return controls_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildAdapterText();
    void layoutControls();

    Controls controls_;
    Clipboard& clipboard_;
    std::function<AdapterInfo()> readAdapter_;
    std::function<ConnInfo()> readConnection_;
    bool discarded_ = false;
};

}  // namespace nimbrela
