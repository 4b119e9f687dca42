/*
 * Turns the frames of a log source into a tree of BSSes, clients, probing stations and channel air
 * time. The constructor builds a note label, a refresh button, the tree and a timer. showClients
 * brings the window forward, refreshes at once and starts the timer, which refreshes every 2000 ms
 * until the window is hidden. Each refresh feeds the log into the one tracker the window keeps for
 * its whole life, takes the tracker's report and rebuilds the tree from clientsTreeRows. Controls
 * are placed by hand on every resize.
 */
#include "views/ClientsWindow.h"

#include <QHeaderView>

#include "base/UiText.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/WindowBehaviour.h"
#include "views/ClientsRows.h"

namespace nimbrela {

namespace {

constexpr int kRefreshMs = 2000;
constexpr int kMarginPx = 8;

// Converts with the string's own size, so the text is not cut at an embedded zero byte.
QString toQ(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Recurses through children to any depth. A row's red colour comes only from its own mark, not
// from its parent's. The returned item is unparented until the caller adds it to the tree.
QTreeWidgetItem* itemOf(const ClientsTreeRow& row) {
    auto* item = new QTreeWidgetItem();
    for (size_t c = 0; c < row.cells.size(); ++c) item->setText(static_cast<int>(c), toQ(row.cells[c]));
    if (row.marked) {
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) item->setForeground(c, QBrush(Qt::red));
    }
    for (const ClientsTreeRow& child : row.children) item->addChild(itemOf(child));
    return item;
}

}  // namespace

// Either callback may be empty: refresh then treats the log as absent and the clock as time 0.
ClientsWindow::ClientsWindow(std::function<const AirLog*()> log, std::function<int64_t()> clockUs, QWidget* parent)
    : QWidget(parent, Qt::Window), log_(std::move(log)), clockUs_(std::move(clockUs)) {
    setWindowTitle(toQ(uiText("views", "クライアント")));
    setFont(windowFont(9.0));
    controls_.noteLabel = new QLabel(this);
    controls_.refreshButton = new QPushButton(toQ(uiText("views", "更新")), this);
    controls_.tree = new QTreeWidget(this);
    QStringList titles;
    for (const std::string& t : clientsColumnTitles()) titles << toQ(t);
    controls_.tree->setHeaderLabels(titles);
    controls_.tree->setAlternatingRowColors(true);
    controls_.timer = new QTimer(this);
    controls_.timer->setInterval(kRefreshMs);
    connect(controls_.timer, &QTimer::timeout, this, [this] { refresh(); });
    connect(controls_.refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    // The controls get no geometry here; layoutControls places them when a resize event reaches
    // the window.
    resize(twipsToPixels(12000), twipsToPixels(6000));
}

void ClientsWindow::showClients() {
    showInFront(*this);
    // Refreshes before starting the timer so the first contents do not wait the full 2 seconds.
    refresh();
    controls_.timer->start();
}

void ClientsWindow::refresh() {
    const AirLog* log = log_ ? log_() : nullptr;
    // Without a log the tree is emptied but the tracker keeps what it already holds.
    if (!log) {
        controls_.noteLabel->setText(
            toQ(uiText("views", "この取得元はフレームを聞きません。--source capture:FILE か monitor:IFACE で開いてください")));
        controls_.tree->clear();
        return;
    }
    const int64_t nowUs = clockUs_ ? clockUs_() : 0;
    // The tracker is a member, so the report covers everything added since the window was built,
    // not only this refresh.
    tracker_.addFrom(*log, nowUs);
    const ClientReport report = tracker_.report();
    size_t clients = 0;
    // Sums the clients of every BSS: BSSes with 3 and 2 clients give 5.
    for (const BssActivity& b : report.bsses) clients += b.clients.size();
    controls_.noteLabel->setText(toQ(withArgs(uiText("views", "クライアント %1、接続していない端末 %2"),
                                              {std::to_string(clients), std::to_string(report.probing.size())})));
    // The tree is rebuilt from scratch, which loses expansion state, hence expandAll below.
    controls_.tree->clear();
    for (const ClientsTreeRow& row : clientsTreeRows(report, nowUs)) controls_.tree->addTopLevelItem(itemOf(row));
    controls_.tree->expandAll();
    for (int c = 0; c < controls_.tree->columnCount(); ++c) controls_.tree->resizeColumnToContents(c);
}

// With width 800 and an 80 px button, the button starts at 712, and the label runs from 8 to 704,
// leaving one margin before the button. The tree starts one margin below both.
void ClientsWindow::layoutControls() {
    const int buttonHeight = controls_.refreshButton->sizeHint().height();
    const int buttonWidth = controls_.refreshButton->sizeHint().width();
    controls_.refreshButton->setGeometry(width() - kMarginPx - buttonWidth, kMarginPx, buttonWidth, buttonHeight);
    controls_.noteLabel->setGeometry(kMarginPx, kMarginPx, width() - 3 * kMarginPx - buttonWidth, buttonHeight);
    const int top = 2 * kMarginPx + buttonHeight;
    controls_.tree->setGeometry(kMarginPx, top, width() - 2 * kMarginPx, height() - top - kMarginPx);
}

void ClientsWindow::resizeEvent(QResizeEvent*) { layoutControls(); }

// Stops the timer so a hidden window does no refreshing; showClients starts it again.
void ClientsWindow::hideEvent(QHideEvent*) { controls_.timer->stop(); }

}  // namespace nimbrela
