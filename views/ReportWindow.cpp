#include "views/ReportWindow.h"

#include "ui/WindowBehaviour.h"
#include "base/UiText.h"

#include <QCloseEvent>
#include <algorithm>
#include <array>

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
// The window as designed for the 9 pt window font, in twips.
struct DesignedLayout {
    int clientWidth = 8400;
    int clientHeight = 6000;
    // The top row, left to right.
    TwipsRect summaryLabel{90, 120, 5715, 315};
    TwipsRect copyButton{5940, 90, 2295, 315};
    // The report below it.
    TwipsRect reportBox{60, 480, 8265, 5445};
    int reportGap = 480 - 435;  // the report starts this far below the top row
    int margin = 60;            // right of the top row, beside the report
    int bottomMargin = 90;      // below the report
};
constexpr DesignedLayout kDesigned{};

std::array<DesignedPlace, 2> topRow(const ReportWindow::Controls& c) {
    return {{{c.summaryLabel, kDesigned.summaryLabel}, {c.copyButton, kDesigned.copyButton}}};
}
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
    controls_.copyButton = new QPushButton(QString::fromUtf8(uiText("views", "クリップボードにコピー")), this);
    placeAsDesigned(topRow(controls_));
    controls_.reportBox = makeTextBox(this, 9.0, TextBoxScroll::Both);
    placeTwips(controls_.reportBox, kDesigned.reportBox);
    connect(controls_.copyButton, &QPushButton::clicked, this, [this] { onCopyClicked(); });
    resize(twipsToPixels(kDesigned.clientWidth), twipsToPixels(kDesigned.clientHeight));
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
    const int w = std::max(twipsToPixels(kDesigned.clientWidth), longest + chrome);
    const int h = std::max(twipsToPixels(kDesigned.clientHeight), w * kDesigned.clientHeight / kDesigned.clientWidth);
    resize(sizeInsideScreen(*this, QSize(w, h)));
}

void ReportWindow::onCopyClicked() { clipboard_.setText(boxText(controls_.reportBox)); }

void ReportWindow::layoutControls() {
    // The top row grows with the window font, in a second line where the window is too narrow.
    const int rowBottom = wrapRowToCaptions(topRow(controls_), width() - twipsToPixels(kDesigned.margin));
    const int top = rowBottom + twipsToPixels(kDesigned.reportGap);
    const int w = width() - twipsToPixels(2 * kDesigned.margin);
    const int h = height() - top - twipsToPixels(kDesigned.bottomMargin);
    // Too small a window: the box keeps its last size.
    if (w > 0 && h > 0) controls_.reportBox->setGeometry(twipsToPixels(kDesigned.reportBox.left), top, w, h);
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
