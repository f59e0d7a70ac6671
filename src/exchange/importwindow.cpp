/*
 * Defines the window that previews a CSV table and imports it, either after the open project's
 * records or as a new project. Choosing a file sets file_ and calls readTable. readTable reads the
 * whole table under progress into table_, keeping only its first rows, and then calls showMapping.
 * showMapping redraws the preview with each column's target field, and enables Import only when
 * neither the table nor the mapping has an error. A new encoding re-reads the file; a new column
 * mode or destination only re-maps the table already read. accept() runs the chosen import under
 * progress and reports how many records it added.
 */
#include "exchange/importwindow.h"

#include "exchange/backgroundwork.h"
#include "exchange/captions.h"
#include "shell/dialogs.h"
#include "store/fieldini.h"
#include "store/projectfolders.h"
#include "store/records.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace exchange {

namespace {

// How many of the table's first rows readCsvTable keeps for the preview.
constexpr int previewRows = 20;

QString encodingName(store::CsvEncoding encoding)
{
    // Any value other than Windows1252 is named UTF-8; it is given the encoding the read table
    // reports.
    return encoding == store::CsvEncoding::Windows1252 ? QStringLiteral("Windows-1252")
                                                       : QStringLiteral("UTF-8");
}

// What the column's header shows under its name: where its values go.
QString targetText(const store::CsvColumn& column, const QStringList& fields)
{
    switch (column.target) {
    case store::CsvColumn::Target::Skip:
        return ImportWindow::tr("(left out)");
    case store::CsvColumn::Target::Note:
        return ImportWindow::tr("-> note");
    case store::CsvColumn::Target::Links:
        return ImportWindow::tr("-> web links");
    case store::CsvColumn::Target::Unplaced:
        return ImportWindow::tr("-> no field");
    case store::CsvColumn::Target::Line:
        break;
    }
    const QString field = fields.value(column.line).trimmed();
    return field.isEmpty() ? ImportWindow::tr("-> line %1").arg(column.line + 1)
                           : ImportWindow::tr("-> %1").arg(field);
}

} // namespace

ImportWindow::ImportWindow(const QString& programFolder, const QString& projectFolder, QWidget* parent)
    : QDialog(parent)
    , programFolder_(programFolder)
    , projectFolder_(projectFolder)
{
    setObjectName(QStringLiteral("ImportWindow"));
    setWindowTitle(tr("Import from CSV"));
    buildControls();
    resize(760, 520);
}

void ImportWindow::buildControls()
{
    fileBox_ = new QLineEdit(this);
    fileBox_->setObjectName(QStringLiteral("ImportFile"));
    fileBox_->setReadOnly(true);
    auto* choose = new QPushButton(tr("Choose..."), this);
    connect(choose, &QPushButton::clicked, this, &ImportWindow::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileBox_, 1);
    fileRow->addWidget(choose);

    encoding_ = new QComboBox(this);
    encoding_->setObjectName(QStringLiteral("ImportEncoding"));
    // Each item holds its enum value as int data, which options() turns back into a CsvEncoding.
    encoding_->addItem(tr("Found by itself"), int(store::CsvEncoding::Detect));
    encoding_->addItem(QStringLiteral("UTF-8"), int(store::CsvEncoding::Utf8));
    encoding_->addItem(QStringLiteral("Windows-1252"), int(store::CsvEncoding::Windows1252));
    // activated fires only on a user's choice. A new encoding changes the decoded text, so the
    // file is read again.
    connect(encoding_, &QComboBox::activated, this, &ImportWindow::readTable);
    columnsBy_ = new QComboBox(this);
    columnsBy_->setObjectName(QStringLiteral("ImportColumnsBy"));
    columnsBy_->addItems({tr("by the names in the header row"), tr("in order, whatever their names")});
    // Column mode does not change the text, so only the mapping is redone.
    connect(columnsBy_, &QComboBox::activated, this, &ImportWindow::showMapping);

    // The highest record number is read once, here, for the radio label; the label does not change
    // later.
    const store::RecordFolderInfo records = store::scanRecords(projectFolder_);
    into_ = new QRadioButton(tr("Add them to %1, after record %2")
                                 .arg(store::projectTitle(projectFolder_))
                                 .arg(records.highestNumber),
                             this);
    into_->setObjectName(QStringLiteral("ImportInto"));
    into_->setChecked(true);
    asNew_ = new QRadioButton(tr("Make a new project of them, named"), this);
    asNew_->setObjectName(QStringLiteral("ImportAsNew"));
    newTitle_ = new QLineEdit(this);
    newTitle_->setObjectName(QStringLiteral("ImportTitle"));
    newTitle_->setEnabled(false);
    auto* destination = new QButtonGroup(this);
    destination->addButton(into_);
    destination->addButton(asNew_);
    // toggled fires on both check and uncheck, so the title field follows the choice. The mapping
    // is redone because targetFields() differs between the two destinations.
    connect(asNew_, &QRadioButton::toggled, newTitle_, &QWidget::setEnabled);
    connect(asNew_, &QRadioButton::toggled, this, &ImportWindow::showMapping);
    auto* newRow = new QHBoxLayout;
    newRow->addWidget(asNew_);
    newRow->addWidget(newTitle_, 1);

    preview_ = new QTableWidget(this);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setAccessibleName(tr("Preview"));
    // Tab goes on to the buttons; the arrow keys move between cells.
    preview_->setTabKeyNavigation(false);
    preview_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("ImportStatus"));
    status_->setWordWrap(true);
    // Plain text keeps the table's error texts from being read as rich text.
    status_->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    importButton_ = buttons->addButton(tr("Import"), QDialogButtonBox::AcceptRole);
    importButton_->setObjectName(QStringLiteral("ImportButton"));
    // Import stays disabled until showMapping finds a table and a mapping without error.
    importButton_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(captionFor(tr("File"), fileBox_, this), fileRow);
    form->addRow(tr("Encoding"), encoding_);
    form->addRow(tr("Columns go to the fields"), columnsBy_);
    form->addRow(into_);
    form->addRow(newRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);
}

void ImportWindow::chooseFile()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, tr("Import from CSV"), file_, tr("Comma-separated values (*.csv *.txt);;All files (*)"));
    if (!chosen.isEmpty())
        showTable(chosen);
}

void ImportWindow::showTable(const QString& file)
{
    file_ = file;
    fileBox_->setText(QDir::toNativeSeparators(file));
    // The title is filled only while it is blank, so a name the user typed survives choosing
    // another file. completeBaseName drops only the last suffix: "birds.old.csv" gives
    // "birds.old".
    if (newTitle_->text().isEmpty())
        newTitle_->setText(QFileInfo(file).completeBaseName());
    readTable();
}

store::CsvImportOptions ImportWindow::options() const
{
    // Index 1 is "in order, whatever their names", so byPosition is true only for that item. The
    // braces follow CsvImportOptions' member order.
    return {store::CsvEncoding(encoding_->currentData().toInt()), columnsBy_->currentIndex() == 1};
}

bool ImportWindow::intoProject() const
{
    return into_->isChecked();
}

QStringList ImportWindow::targetFields() const
{
    // An import into the project maps to the project's labelled fields from its field file. A new
    // project takes its fields from the CSV header.
    return intoProject() ? store::labelledFields(store::readFieldIni(projectFolder_).fields)
                         : store::fieldsFromCsvHeader(table_.header);
}

// The whole table is read once to check it; a large one shows its progress.
void ImportWindow::readTable()
{
    // Before any file is chosen, a change of encoding does nothing.
    if (file_.isEmpty())
        return;
    const store::CsvImportOptions chosen = options();
    store::CsvTable table;
    const bool finished = runWithProgress(this, tr("Reading the table..."), [&](const auto& progress) {
        table = store::readCsvTable(file_, chosen, previewRows, progress);
    });
    // A cancelled read keeps nothing of the table and sets an error, so showMapping clears the
    // preview and Import stays disabled.
    table_ = finished ? table : store::CsvTable{};
    if (!finished)
        table_.error = tr("The table was not read to its end, so it cannot be imported.");
    showMapping();
}

void ImportWindow::showMapping()
{
    preview_->clear();
    // With no file, table_ is still empty, so the status line shows an empty error.
    if (!table_.error.isEmpty() || file_.isEmpty()) {
        preview_->setRowCount(0);
        preview_->setColumnCount(0);
        status_->setText(table_.error);
        importButton_->setEnabled(false);
        return;
    }
    const QStringList fields = targetFields();
    // mapping.columns is indexed like table_.header, which the header loop below relies on.
    const store::CsvMapping mapping = store::mapCsvColumns(table_.header, fields, options().byPosition);
    preview_->setColumnCount(int(table_.header.size()));
    preview_->setRowCount(int(table_.firstRows.size()));
    QStringList headers;
    for (qsizetype column = 0; column < table_.header.size(); ++column)
        headers.append(table_.header[column] + u'\n' + targetText(mapping.columns[column], fields));
    preview_->setHorizontalHeaderLabels(headers);
    for (qsizetype row = 0; row < table_.firstRows.size(); ++row) {
        // Each row is filled only as far as its own cells reach, so a short row leaves blank
        // cells.
        for (qsizetype column = 0; column < table_.firstRows[row].size(); ++column)
            preview_->setItem(int(row), int(column), new QTableWidgetItem(table_.firstRows[row][column]));
    }
    preview_->resizeColumnsToContents();
    // %n chooses the plural form from the row count. For example, 3 rows of UTF-8 separated by ';'
    // reads "3 rows, UTF-8, separated by ";".".
    const QString found = tr("%n rows, %1, separated by \"%2\".", nullptr, int(table_.rows))
                              .arg(encodingName(table_.encoding))
                              .arg(QLatin1Char(table_.separator));
    // A mapping error is shown after what was found and blocks Import, but the preview still shows
    // the table.
    status_->setText(mapping.error.isEmpty() ? found : found + u' ' + mapping.error);
    importButton_->setEnabled(mapping.error.isEmpty());
}

void ImportWindow::accept()
{
    // The new project's name is checked before anything runs.
    if (asNew_->isChecked() && newTitle_->text().trimmed().isEmpty()) {
        shell::showWarning(this, tr("Name the new project."));
        return;
    }
    // Options, title and destination are read once here and used inside the lambda.
    const store::CsvImportOptions chosen = options();
    const QString title = newTitle_->text().trimmed();
    const bool into = intoProject();
    store::ImportOutcome outcome;
    runWithProgress(this, tr("Importing the records..."), [&](const auto& progress) {
        outcome = into ? store::importCsvInto(projectFolder_, file_, chosen, progress)
                       : store::importCsvAsNewProject(programFolder_, file_, title, chosen, progress);
    });
    if (outcome.cancelled)
        return; // nothing was written
    if (!outcome.write) {
        shell::showWarning(
            this, tr("The table could not be imported; nothing was written.\n\n%1").arg(outcome.write.error));
        return;
    }
    // The message depends on the destination: added records start at outcome.firstRecord, while a
    // new project is only named.
    QString done =
        into ? tr("%1 records were added, from record %2 on.").arg(outcome.added).arg(outcome.firstRecord)
             : tr("The project %1 was made with %2 records; open it with \"Load Database\".")
                   .arg(title)
                   .arg(outcome.added);
    // Line breaks inside a value are counted per record and reported after the main message.
    if (outcome.valuesWithLineBreaks > 0)
        done +=
            u'\n' + tr("%1 records had line breaks inside a value; a record line holds none, so they became "
                       "blanks.")
                        .arg(outcome.valuesWithLineBreaks);
    shell::showInformation(this, done);
    // The window closes only after a successful import; every failure returns earlier and leaves
    // it open.
    QDialog::accept();
}

} // namespace exchange
