#pragma once

// The diagnostic report window: a plain-text report of the radio environment
// of the latest scan, with a copy button. Closing it only hides it.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "common/WindowPeers.h"

namespace nimbrela {

class Clipboard;
class Clock;

class ReportWindow : public QWidget, public ReportWindowApi {
    Q_OBJECT
public:
    // The report's time line is the clock's wall time when it is shown.
    ReportWindow(Clipboard& clipboard, const Clock& clock, QWidget* parent = nullptr);

    void showReport(const std::vector<ApEntry>& apList) override;
    void onCopyClicked();

    // The controls, reached by tests as the user reaches them.
    struct Controls {
        QLabel* summaryLabel = nullptr;
        QPushButton* copyButton = nullptr;
        QPlainTextEdit* reportBox = nullptr;
    };
    const Controls& controls() const { return controls_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A new window font lays the controls out again and sizes the report to it.
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutControls();
    // The first opening's size: the report's longest line whole, within the screen.
    void openWideEnoughFor(const std::string& text);

    Controls controls_;
    Clipboard& clipboard_;
    const Clock& clock_;
    bool built_ = false;  // the controls exist (a font is set before they do)
};

}  // namespace nimbrela
