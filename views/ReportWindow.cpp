#include "views/ReportWindow.h"

#include "ui/WindowBehaviour.h"

#include <QCloseEvent>

#include "common/Clock.h"
#include "common/CsvLine.h"
#include "common/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "views/ReportInput.h"
#include "views/TextBox.h"

namespace nimbrela {

ReportWindow::ReportWindow(Clipboard& clipboard, const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), clipboard_(clipboard), clock_(clock) {
    setWindowTitle(QStringLiteral("無線環境 診断レポート"));
    setFont(windowFont(9.0));
    lblSummary = new QLabel(this);
    lblSummary->setFont(windowFont(9.0, true));
    placeTwips(lblSummary, {90, 120, 5715, 315});
    cmdCopy = new QPushButton(QStringLiteral("クリップボードにコピー"), this);
    placeTwips(cmdCopy, {5940, 90, 2295, 315});
    txtReport = makeTextBox(this, 9.0, TextBoxScroll::Both);
    placeTwips(txtReport, {60, 480, 8265, 5445});
    connect(cmdCopy, &QPushButton::clicked, this, [this] { onCopyClicked(); });
    resize(twipsToPixels(8400), twipsToPixels(6000));
}

void ReportWindow::showReport(const std::vector<ApEntry>& apList) {
    const ReportInput input = reportInputOf(apList);
    const DiagnosticReport report = buildDiagnosticReport(input.aps, input.bad24, csvDateTime(clock_.wallTime()));
    lblSummary->setText(QString::fromStdString(report.summary));
    setBoxText(txtReport, report.text);
    showInFront(*this);
}

void ReportWindow::onCopyClicked() { clipboard_.setText(boxText(txtReport)); }

void ReportWindow::layoutControls() {
    const int top = txtReport->y();
    const int w = width() - twipsToPixels(120);
    const int h = height() - top - twipsToPixels(90);
    // Too small a window: the box keeps its last size.
    if (w > 0 && h > 0) txtReport->setGeometry(twipsToPixels(60), top, w, h);
}

void ReportWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

void ReportWindow::closeEvent(QCloseEvent* event) {
    // The user's close only hides the report; the next report shows it again.
    hideOnUserClose(*this, event);
}

}  // namespace nimbrela
