/*
 * Shows a print preview of a project's records, from which they can be printed. showPrintPreview
 * passes a list of up to recordsPreviewedAtOnce records straight through. A longer list first goes
 * to chooseRange, whose dialog narrows it to a span of record numbers or cancels the whole
 * preview. The chosen list then feeds printRecords each time the preview dialog asks for its
 * pages.
 */
#include "printing/printpreview.h"

#include "printing/recordprinter.h"
#include "store/fieldini.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSpinBox>
#include <optional>

namespace printing {

namespace {

// A preview lays out every page before it shows one: this many records are quick.
constexpr int recordsPreviewedAtOnce = 300;

// The records from a first to a last record number, as the user picks them.
std::optional<QList<int>> chooseRange(QWidget* parent, const QList<int>& records)
{
    // The dialog lives on the stack, so the spin boxes, label and layout made as its children go
    // with it when the function returns.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrintRange"));
    dialog.setWindowTitle(QObject::tr("Print records"));
    auto* first = new QSpinBox(&dialog);
    auto* last = new QSpinBox(&dialog);
    first->setObjectName(QStringLiteral("FirstRecord"));
    last->setObjectName(QStringLiteral("LastRecord"));
    for (QSpinBox* box : {first, last})
        box->setRange(records.first(), records.last());
    first->setValue(records.first());
    // Preselects as many records as the preview lays out quickly; index 299 exists because
    // showPrintPreview calls this only with more than 300 records.
    last->setValue(records.value(recordsPreviewedAtOnce - 1));
    auto* explanation =
        new QLabel(QObject::tr("The project has %1 records. Which of them shall the preview show and print?")
                       .arg(records.size()),
                   &dialog);
    explanation->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(explanation);
    form->addRow(QObject::tr("From record"), first);
    form->addRow(QObject::tr("To record"), last);
    form->addRow(buttons);
    dialog.adjustSize();
    dialog.setMaximumHeight(dialog.height()); // nothing in it grows
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QList<int> chosen;
    // Either box may hold the higher number: with 500 in From and 200 in To, every listed record
    // from 200 to 500 is kept, in the list's order.
    for (const int n : records) {
        if (n >= std::min(first->value(), last->value()) && n <= std::max(first->value(), last->value()))
            chosen.append(n);
    }
    return chosen;
}

} // namespace

void showPrintPreview(QWidget* parent, const QString& projectFolder, const QList<int>& records)
{
    QList<int> chosen = records;
    // With 300 records or fewer the whole list is previewed without asking.
    if (records.size() > recordsPreviewedAtOnce) {
        const std::optional<QList<int>> range = chooseRange(parent, records);
        // Cancelling the range dialog shows no preview at all.
        if (!range)
            return;
        chosen = *range;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(store::readFieldIni(projectFolder).title.value_or(QStringLiteral("Ledora")));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    // The lambda holds projectFolder and chosen by reference; both outlive it because exec()
    // blocks until the preview closes. The preview may ask for its pages more than once, and each
    // time every page is drawn afresh.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) { printRecords(projectFolder, chosen, *target); });
    preview.exec();
}

} // namespace printing
