#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace exchange {

// "Export to CSV": where the project's records go as comma-separated values
// (csvexport.h), and with what; the export then runs with progress and a way to stop it,
// and the file is replaced whole or not at all.
class ExportDialog : public QDialog
{
    Q_OBJECT
public:
    ExportDialog(const QString& projectFolder, const QString& title, QWidget* parent = nullptr);

    void accept() override;

private:
    void chooseFile();

    QString projectFolder_;
    QLineEdit* file_ = nullptr;
    QCheckBox* byteOrderMark_ = nullptr;
    QCheckBox* attachments_ = nullptr;
};

} // namespace exchange
