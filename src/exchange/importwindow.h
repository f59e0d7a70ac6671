#pragma once

#include "store/csvimport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace exchange {

// "Import from CSV": a table from another program (csvimport.h) shown before anything
// is written: its first rows, the field each column goes to, and what was found of its
// encoding and separator. The rows go after the open project's last record, or into a
// new project; the import runs with progress and a way to stop it, and a broken table
// writes nothing.
class ImportWindow : public QDialog
{
    Q_OBJECT
public:
    ImportWindow(const QString& programFolder, const QString& projectFolder, QWidget* parent = nullptr);

    // Reads the table in file (also what "Choose..." does) and shows it.
    void showTable(const QString& file);

    void accept() override;

private:
    void buildControls();
    void chooseFile();
    void readTable();
    void showMapping();
    store::CsvImportOptions options() const;
    QStringList targetFields() const;
    bool intoProject() const;

    QString programFolder_;
    QString projectFolder_;
    QString file_;
    store::CsvTable table_;

    QLineEdit* fileBox_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QComboBox* columnsBy_ = nullptr;
    QRadioButton* into_ = nullptr;
    QRadioButton* asNew_ = nullptr;
    QLineEdit* newTitle_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* importButton_ = nullptr;
};

} // namespace exchange
