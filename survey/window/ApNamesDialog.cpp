/*
 * Edits AP name rules in a two-column table of pattern and name. The table is the only state:
 * rows() reads it back, and setRows replaces it wholesale. CSV import parses a file and refills
 * the table from the parsed rules; export turns the current rows into rules through names() and
 * writes them. Both get their paths from the shared FileChooser and report the outcome in the
 * status label.
 */
#include "survey/window/ApNamesDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/FileWrite.h"
#include "base/UiText.h"
#include "ui/QtText.h"

namespace nimbrela::survey {

namespace {

// Marked for translation here, but translated at each use by uiText.
constexpr const char* kCsvFilter = UI_TEXT_NOOP("survey", "CSV (*.csv)");

}  // namespace

ApNamesDialog::ApNamesDialog(const ApNames& names, FileChooser& files, QWidget* parent)
    : QDialog(parent), files_(files) {
    setWindowTitle(toQString(uiText("survey", "AP の名前")));
    table_ = new QTableWidget(0, 2, this);
    table_->setHorizontalHeaderLabels(
        {toQString(uiText("survey", "BSSID (末尾 * か A0-A7 で一台の全無線)")), toQString(uiText("survey", "名前"))});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    auto* add = new QPushButton(toQString(uiText("survey", "行の追加")));
    auto* remove = new QPushButton(toQString(uiText("survey", "行の削除")));
    auto* import = new QPushButton(toQString(uiText("survey", "CSV 取込")));
    auto* exportButton = new QPushButton(toQString(uiText("survey", "CSV 書出")));
    // Buttons and the label are created without a parent and are adopted when they are added to
    // the layouts rooted at this dialog.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    status_ = new QLabel;
    auto* edits = new QHBoxLayout;
    for (QPushButton* b : {add, remove, import, exportButton}) edits->addWidget(b);
    edits->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(table_, 1);
    root->addLayout(edits);
    root->addWidget(status_);
    root->addWidget(buttons);
    connect(add, &QPushButton::clicked, this, [this] { addRow(); });
    connect(remove, &QPushButton::clicked, this, [this] { removeSelectedRows(); });
    connect(import, &QPushButton::clicked, this, [this] { importCsv(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportCsv(); });
    // Ok and Cancel only close the dialog; callers read rows() or names() afterwards.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setRows(apNameRows(names));
    resize(620, 420);
}

std::vector<ApNameRow> ApNamesDialog::rows() const {
    std::vector<ApNameRow> out;
    const auto text = [this](int row, int column) {
        const QTableWidgetItem* item = table_->item(row, column);
        // A cell that was never given an item reads as an empty string.
        return item ? item->text().toStdString() : std::string();
    };
    for (int r = 0; r < table_->rowCount(); ++r) out.push_back({text(r, 0), text(r, 1)});
    return out;
}

void ApNamesDialog::setRows(const std::vector<ApNameRow>& rows) {
    // Rows beyond the new count are dropped, and every cell gets a fresh item.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        table_->setItem(static_cast<int>(i), 0, new QTableWidgetItem(toQString(rows[i].pattern)));
        table_->setItem(static_cast<int>(i), 1, new QTableWidgetItem(toQString(rows[i].name)));
    }
}

void ApNamesDialog::addRow() {
    const int row = table_->rowCount();
    table_->insertRow(row);
    // Empty items are set so the new row's cells exist for editing and reading.
    table_->setItem(row, 0, new QTableWidgetItem);
    table_->setItem(row, 1, new QTableWidgetItem);
    table_->setCurrentCell(row, 0);
}

void ApNamesDialog::removeSelectedRows() {
    std::vector<int> chosen;
    for (const QModelIndex& i : table_->selectionModel()->selectedRows()) chosen.push_back(i.row());
    // With no whole row selected, the current row is removed instead.
    if (chosen.empty() && table_->currentRow() >= 0) chosen.push_back(table_->currentRow());
    // Descending order keeps the indices valid: for rows 1 and 3, row 3 goes first, so row 1 is
    // still row 1.
    std::sort(chosen.rbegin(), chosen.rend());
    for (int row : chosen) table_->removeRow(row);
}

void ApNamesDialog::importCsv() {
    const auto path = files_.openFile(uiText("survey", "AP の名前の取込"), uiText("survey", kCsvFilter));
    if (!path) return;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return setStatus(uiText("survey", "読めません: ") + *path);
    // The file is read whole in binary mode, so line endings reach the parser unchanged.
    const ApNamesRead read = apNamesFromCsv(std::string(std::istreambuf_iterator<char>(in), {}));
    // The table is replaced by the parsed rules, so unreadable lines do not appear in it.
    setRows(apNameRows(read.names));
    // The count is of parsed rules; of the problems, only their number and the first one are
    // shown.
    std::string text = withArgs(uiText("survey", "%1 件を取り込みました"), {std::to_string(read.names.rules().size())});
    if (!read.problems.empty())
        text += withArgs(uiText("survey", "、読めない行 %1: %2"),
                         {std::to_string(read.problems.size()), read.problems.front()});
    setStatus(text);
}

void ApNamesDialog::exportCsv() {
    const auto path =
        files_.saveFile(uiText("survey", "AP の名前の書出"), uiText("survey", kCsvFilter), "ap-names.csv");
    if (!path) return;
    // The rows are converted first, so the file holds only rows that make rules, and the count
    // matches what was written.
    const ApNamesRead read = names();
    if (const WriteResult w = writeApNamesFile(*path, read.names); !w.ok())
        return setStatus(uiText("survey", "書けません: ") + *path + " (" + systemReason(w.error) + ")");
    setStatus(withArgs(uiText("survey", "%1 件を書きました: %2"), {std::to_string(read.names.rules().size()), *path}));
}

std::string ApNamesDialog::statusText() const { return status_->text().toStdString(); }

void ApNamesDialog::setStatus(const std::string& text) { status_->setText(toQString(text)); }

}  // namespace nimbrela::survey
