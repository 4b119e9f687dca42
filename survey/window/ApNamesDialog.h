#pragma once

// The table of AP names, edited in a dialog: a BSSID or the pattern of one
// box's radios beside its name, rows added and removed, the whole table
// taken in from CSV or written out to it.

#include <QDialog>
#include <string>
#include <vector>

#include "common/ApNames.h"
#include "common/FileChooser.h"

class QLabel;
class QTableWidget;

namespace nimbrela::survey {

class ApNamesDialog : public QDialog {
    Q_OBJECT
public:
    ApNamesDialog(const ApNames& names, FileChooser& files, QWidget* parent = nullptr);

    // The rows as they stand, and what they make.
    std::vector<ApNameRow> rows() const;
    void setRows(const std::vector<ApNameRow>& rows);
    ApNamesRead names() const { return apNamesFromRows(rows()); }
    void addRow();
    void removeSelectedRows();
    // Through the file chooser; a failure is said in the dialog's status.
    void importCsv();
    void exportCsv();
    std::string statusText() const;

    QTableWidget* table() const { return table_; }

private:
    void setStatus(const std::string& text);

    FileChooser& files_;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace nimbrela::survey
