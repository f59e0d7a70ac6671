/*
 * Defines the dialog that writes the project's records to a CSV file the user names. The
 * constructor fills the path field with the documents folder, or the home folder when there is
 * none, plus the title and ".csv". accept() checks the path, then runs store::exportCsv into a
 * QSaveFile under runWithProgress. The file is committed only when the write succeeded and was not
 * cancelled. On a failure the dialog shows a warning and stays open; only a finished export closes
 * it.
 */
#include "exchange/exportdialog.h"

#include "exchange/backgroundwork.h"
#include "exchange/captions.h"
#include "shell/dialogs.h"
#include "store/csvexport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

namespace exchange {

ExportDialog::ExportDialog(const QString& projectFolder, const QString& title, QWidget* parent)
    : QDialog(parent)
    , projectFolder_(projectFolder)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("Export to CSV"));
    auto* explanation = new QLabel(
        tr("The records of %1 as comma-separated values, one row per record, for spreadsheets and other "
           "programs.")
            .arg(title),
        this);
    explanation->setWordWrap(true);

    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("ExportFile"));
    // writableLocation returns an empty string when it cannot find the folder; then the home
    // folder is used. For the title "Birds" the field starts as "<documents>/Birds.csv".
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    file_->setText(
        QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(title + QStringLiteral(".csv")));
    auto* choose = new QPushButton(tr("Choose..."), this);
    connect(choose, &QPushButton::clicked, this, &ExportDialog::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(choose);

    byteOrderMark_ =
        new QCheckBox(tr("Begin with a byte-order mark (some spreadsheets need it to read accents)"), this);
    byteOrderMark_->setObjectName(QStringLiteral("ExportBom"));
    attachments_ = new QCheckBox(tr("Add each record's note, ledger total and web links"), this);
    attachments_->setObjectName(QStringLiteral("ExportAttachments"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* exportButton = buttons->addButton(tr("Export"), QDialogButtonBox::AcceptRole);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    exportButton->setDefault(true);
    // Export has AcceptRole, so it emits accepted. A pointer to the virtual QDialog::accept still
    // calls the override below, which does the export.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(explanation);
    form->addRow(captionFor(tr("File"), file_, this), fileRow);
    form->addRow(byteOrderMark_);
    form->addRow(attachments_);
    form->addRow(buttons);
    // sizeHint is taken after the layout holds all rows, so the height fits the form exactly.
    resize(560, sizeHint().height());
    // Wider shows more of a long file name; taller would only show empty space.
    setMaximumHeight(height());
}

void ExportDialog::chooseFile()
{
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Export to CSV"), file_->text(),
                                                        tr("Comma-separated values (*.csv);;All files (*)"));
    // An empty result means the file dialog was cancelled, so the field keeps its text.
    if (!chosen.isEmpty())
        file_->setText(QDir::toNativeSeparators(chosen));
}

void ExportDialog::accept()
{
    // The field shows native separators; they are turned back to '/' and surrounding blanks are
    // dropped before the path is used.
    const QString path = QDir::fromNativeSeparators(file_->text().trimmed());
    if (path.isEmpty()) {
        shell::showWarning(this, tr("Name the file to export to."));
        return;
    }
    // The values follow CsvExportOptions' member order: the byte-order mark first, then the
    // attachments.
    const store::CsvExportOptions options{byteOrderMark_->isChecked(), attachments_->isChecked()};
    store::ExportOutcome outcome;
    QString saveError;
    // The lambda fills outcome and saveError by reference. A false result is treated like a cancel
    // below.
    const bool finished = runWithProgress(this, tr("Exporting the records..."), [&](const auto& progress) {
        // QSaveFile writes to a temporary file and replaces the target only on commit(); if it is
        // destroyed without a commit, the target stays as it was.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            saveError = out.errorString();
            return;
        }
        outcome = store::exportCsv(projectFolder_, out, options, progress);
        // A write that failed or was cancelled is never committed, so no partial file replaces the
        // old one.
        if (outcome.write && !outcome.cancelled && !out.commit())
            saveError = out.errorString();
    });
    if (!finished || outcome.cancelled)
        return; // the file is as it was
    // A save error takes precedence over the exporter's own error text. For example, when open()
    // fails, the message shows the open error.
    if (!saveError.isEmpty() || !outcome.write) {
        shell::showWarning(this, tr("The records could not be exported to %1; nothing was written.\n\n%2")
                                     .arg(QDir::toNativeSeparators(path),
                                          saveError.isEmpty() ? outcome.write.error : saveError));
        return;
    }
    shell::showInformation(
        this, tr("%1 records were exported to %2.").arg(outcome.records).arg(QDir::toNativeSeparators(path)));
    // The dialog closes with Accepted only here, after a successful export; each earlier return
    // leaves it open for another try.
    QDialog::accept();
}

} // namespace exchange
