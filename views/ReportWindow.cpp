#include "views/ReportWindow.h"

#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

#include <QCloseEvent>
#include <algorithm>

#include "common/Clock.h"
#include "common/CsvLine.h"
#include "common/Dialogs.h"
#include "ui/CaptionRows.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "views/ReportInput.h"
#include "views/TextBox.h"
#include "views/TextLines.h"

namespace nimbrela {

namespace {
constexpr int kClientWidthTwips = 8400;
constexpr int kClientHeightTwips = 6000;
// The top row as designed for the 9 pt window font: the summary and the copy button.
constexpr TwipsRect kSummaryTwips{90, 120, 5715, 315};
constexpr TwipsRect kCopyTwips{5940, 90, 2295, 315};
// The report starts this far below the top row.
constexpr int kReportGapTwips = 480 - 435;
}  // namespace

ReportWindow::ReportWindow(Clipboard& clipboard, const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), clipboard_(clipboard), clock_(clock) {
    setWindowTitle(QString::fromUtf8(uiText("views", "無線環境 診断レポート")));
    setFont(windowFont(9.0));
    controls_.summaryLabel = new QLabel(this);
    // Bold in the window font, whatever its size.
    QFont bold;
    bold.setBold(true);
    controls_.summaryLabel->setFont(bold);
    placeTwips(controls_.summaryLabel, kSummaryTwips);
    controls_.copyButton = new QPushButton(QString::fromUtf8(uiText("views", "クリップボードにコピー")), this);
    placeTwips(controls_.copyButton, kCopyTwips);
    controls_.reportBox = makeTextBox(this, 9.0, TextBoxScroll::Both);
    placeTwips(controls_.reportBox, {60, 480, 8265, 5445});
    connect(controls_.copyButton, &QPushButton::clicked, this, [this] { onCopyClicked(); });
    resize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
    built_ = true;
}

void ReportWindow::showReport(const std::vector<ApEntry>& apList) {
    const ReportInput input = reportInputOf(apList);
    const DiagnosticReport report = buildDiagnosticReport(input.aps, input.bad24, csvDateTime(clock_.wallTime()));
    controls_.summaryLabel->setText(QString::fromStdString(report.summary));
    layoutControls();
    setBoxText(controls_.reportBox, report.text);
    if (!isVisible()) openWideEnoughFor(report.text);
    showInFront(*this);
}

void ReportWindow::openWideEnoughFor(const std::string& text) {
    // Wide enough for the longest line (the list of APs with problems) where
    // the screen allows, keeping the designed proportions.
    int longest = 0;
    for (const std::string& line : splitAll(text, kCrLf))
        longest = std::max(longest, controls_.reportBox->fontMetrics().horizontalAdvance(QString::fromStdString(line)));
    const int chrome =
        width() - controls_.reportBox->viewport()->width() + 2 * controls_.reportBox->document()->documentMargin() + 4;
    const int w = std::max(twipsToPixels(kClientWidthTwips), longest + chrome);
    const int h = std::max(twipsToPixels(kClientHeightTwips), w * kClientHeightTwips / kClientWidthTwips);
    resize(sizeInsideScreen(*this, QSize(w, h)));
}

void ReportWindow::onCopyClicked() { clipboard_.setText(boxText(controls_.reportBox)); }

void ReportWindow::layoutControls() {
    // The top row grows with the window font, in a second line where the window is too narrow.
    const int rowBottom =
        wrapRowToCaptions({controls_.summaryLabel, controls_.copyButton},
                          {toPixels(kSummaryTwips), toPixels(kCopyTwips)}, width() - twipsToPixels(60));
    const int top = rowBottom + twipsToPixels(kReportGapTwips);
    const int w = width() - twipsToPixels(120);
    const int h = height() - top - twipsToPixels(90);
    // Too small a window: the box keeps its last size.
    if (w > 0 && h > 0) controls_.reportBox->setGeometry(twipsToPixels(60), top, w, h);
}

void ReportWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

void ReportWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange || !built_) return;
    // The report is read in the window font's size.
    controls_.reportBox->setFont(reportFont(font().pointSizeF()));
    layoutControls();
}

void ReportWindow::closeEvent(QCloseEvent* event) {
    // The user's close only hides the report; the next report shows it again.
    hideOnUserClose(*this, event);
}

}  // namespace nimbrela
