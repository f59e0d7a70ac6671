/*
 * Form7 shows a project's record lines for browsing and picking one. The constructor builds the
 * toolbar, status strip and list once. open() shows the window and starts an
 * indexing::RecordLines, whose linesReady fills the model: first at the saved position, then
 * keeping the current record as the lines change. Enter, a double click or the open button emit
 * recordChosen for the current line and close the window. closing() drops the lines but keeps the
 * row, so the window can be opened again.
 */
#include "browse/recordlist.h"

#include "browse/linemodel.h"
#include "browse/listwindowparts.h"
#include "index/recordlines.h"
#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/twips.h"

#include <QItemSelection>
#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace browse {

namespace {

// Twips, as the record editor lays out the same strips.
constexpr int toolbarHeight = 735;
constexpr int statusStripHeight = 495;
constexpr int buttonSize = 480;
constexpr int toolbarButtonTop = 120;
constexpr int listWidthMargin = 100;
constexpr int listHeightMargin = 1700;
constexpr int clockWidthMargin = 4800;

// A picture on a strip: objectName, icon and toolTip are passed to ClickLabel::picture, and left
// is its x position in twips.
struct ToolPicture
{
    const char* objectName;
    const char* icon;
    const char* toolTip;
    int left;
};

// The editor's commands, shown with its tooltips; in this window they do nothing.
constexpr ToolPicture toolbarPictures[] = {
    {"Image14", "new", "F1 - New Record", 120},       {"Image11", "list", "F2 - Report Data List", 720},
    {"Image3", "search", "F3 - Search Record", 1320}, {"Image1", "notes", "F4 - Notes", 1920},
    {"Image12", "links", "F5 - Web links", 2520},     {"Image13", "photo", "F7 - Photo/Image", 3120},
    {"Image5", "delete", "F8 - Delete Record", 3720}, {"Image2", "economy", "F6 - Economy", 4320},
    {"Image4", "print", "Print Record", 4920},
};

constexpr ToolPicture statusPictures[] = {
    {"Image6", "first", "First Record (or Press key F9 on the keyboard)", 0},
    {"Image8", "back", "Back Record (or Press key Pag- on the keyboard)", 480},
    {"Image9", "forward", "Forward Record (or Press key Pag+ on the keyboard)", 2640},
    {"Image7", "last", "Last Record (or Press key F10 on the keyboard)", 3120},
    {"Image10", "resize", "Resize Windows", 3840},
};

// Counter labels: wide enough for "/100000" in the counter font.
constexpr int positionLeft = 960;
constexpr int positionWidth = 735;
constexpr int countLeft = 1695;
constexpr int countWidth = 900;
constexpr int editLeft = 4560;
constexpr int clockLeft = 5280;

QFont counterFont()
{
    QFont font(QStringLiteral("Lucida Sans Typewriter"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    return font;
}

QLabel* makeCounterLabel(const QString& objectName, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFont(counterFont());
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void addPicture(const ToolPicture& picture, QWidget* strip, int top)
{
    // Every picture is a square of buttonSize twips; its left and the strip's top are converted to
    // pixels in the same way.
    const int size = shell::twipsToPixels(buttonSize);
    auto* label =
        shell::ClickLabel::picture(QString::fromLatin1(picture.objectName), QString::fromLatin1(picture.icon),
                                   QString::fromLatin1(picture.toolTip), strip, size);
    label->move(shell::twipsToPixels(picture.left), shell::twipsToPixels(top));
}

// Consecutive rows as ranges, so selecting thousands of matches is one call.
QItemSelection rowsAsSelection(const QAbstractItemModel& model, const QList<int>& rows)
{
    // Rows are taken in the given order, and each run of consecutive numbers becomes one range, so
    // rows 2, 3, 4, 7 give 2 to 4 and 7 to 7. Unsorted rows still get selected, only in more
    // ranges.
    QItemSelection selection;
    for (qsizetype at = 0; at < rows.size();) {
        qsizetype end = at;
        while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1)
            ++end;
        selection.select(model.index(rows[at], 0), model.index(rows[end], 0));
        at = end + 1;
    }
    return selection;
}

} // namespace

RecordList::RecordList(const shell::AppContext& context, QWidget* parent)
    : shell::Window(QStringLiteral("Form7"), parent)
    , context_(context)
    , model_(new LineModel(this))
    , list_(makeLineList(model_, QAbstractItemView::ExtendedSelection, this))
    , openButton_(makeKeyOnlyButton(QStringLiteral("Command1"), this))
{
    applyInterfaceTexts();
    buildToolbar();
    buildStatusStrip();
    list_->raise(); // over the toolbar's empty bottom edge
    // The list stands between the toolbar and the status strip for Tab as on screen.
    setTabOrder(findChild<QWidget*>(QLatin1String(std::prev(std::end(toolbarPictures))->objectName)), list_);

    // A new current row updates the position counter and the tooltip, whether it came from the
    // keyboard, a click or selectLine.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &RecordList::showCurrentLine);
    connect(list_, &QListView::doubleClicked, this, &RecordList::openCurrentRecord);
    connect(openButton_, &QPushButton::clicked, this, &RecordList::openCurrentRecord);
    // The hidden open button is always the default, so Enter opens the current record from any
    // control.
    clickOnEnter(this, [this] { return openButton_; });
    // F2 and F3 do what the toolbar pictures Image11 and Image3 do, as their tooltips name.
    onWindowKey(this, Qt::Key_F2, [this] { close(); });
    onWindowKey(this, Qt::Key_F3, [this] { findInList(); });
    moveToDefaultPlace(this);
}

RecordList::~RecordList() = default;

void RecordList::applyInterfaceTexts()
{
    setWindowTitle(context_.text(16, QStringLiteral("View Data...")));
    // The accessible name copies the title, so screen readers announce the list by the window's
    // text.
    list_->setAccessibleName(windowTitle());
}

void RecordList::buildToolbar()
{
    toolbar_ = makeStrip(QStringLiteral("Picture1"), this);
    // All toolbar pictures are shown, but only Image11 and Image3 get actions below.
    for (const ToolPicture& picture : toolbarPictures)
        addPicture(picture, toolbar_, toolbarButtonTop);
    onClick("Image11", [this] { close(); });
    onClick("Image3", [this] { findInList(); });
}

void RecordList::buildStatusStrip()
{
    statusStrip_ = makeStrip(QStringLiteral("Picture2"), this);
    for (const ToolPicture& picture : statusPictures)
        addPicture(picture, statusStrip_, 0);
    // First, last and resize get actions here; first and last also reset both counters.
    onClick("Image6", [this] { selectFirstLine(); });
    onClick("Image7", [this] { selectLastLine(); });
    onClick("Image10", [this] { moveToDefaultPlace(this); });

    // Labels take the strip's height and centre their text beside the pictures.
    const int labelHeight = shell::twipsToPixels(statusStripHeight);
    positionLabel_ = makeCounterLabel(QStringLiteral("Label1"), Qt::AlignRight, statusStrip_);
    positionLabel_->setGeometry(shell::twipsToPixels(positionLeft), 0, shell::twipsToPixels(positionWidth),
                                labelHeight);
    countLabel_ = makeCounterLabel(QStringLiteral("Label2"), Qt::AlignLeft, statusStrip_);
    countLabel_->setGeometry(shell::twipsToPixels(countLeft), 0, shell::twipsToPixels(countWidth),
                             labelHeight);
    clockLabel_ = makeCounterLabel(QStringLiteral("Label3"), Qt::AlignLeft, statusStrip_);
    // The clock starts zero wide; layoutControls gives it the strip's width less clockWidthMargin
    // on each resize.
    clockLabel_->setGeometry(shell::twipsToPixels(clockLeft), 0, 0, labelHeight);
    runClock(clockLabel_);

    auto* edit = shell::ClickLabel::link(QStringLiteral("Label4"), QStringLiteral("Edit"),
                                         QStringLiteral("Edit this Database"),
                                         shell::ClickLabel::commandColour(), statusStrip_);
    edit->setGeometry(shell::twipsToPixels(editLeft), 0, shell::twipsToPixels(clockLeft - editLeft),
                      labelHeight);
    connect(edit, &shell::ClickLabel::clicked, this, &QWidget::close);
}

void RecordList::onClick(const char* pictureName, const std::function<void()>& action)
{
    // The picture is looked up by object name, so pictureName must match an entry of the tables
    // above.
    connect(findChild<shell::ClickLabel*>(QLatin1String(pictureName)), &shell::ClickLabel::clicked, this,
            action);
}

void RecordList::open(std::shared_ptr<store::Project> project, const shell::RecordLook& look, int position,
                      const QRect& geometry)
{
    // An invalid geometry keeps the current one: either the default place or wherever the window
    // last stood.
    if (geometry.isValid())
        setGeometry(geometry);
    applyLook(this, list_, look);
    positionLabel_->setText(QStringLiteral("1"));
    show();
    activateWindow();
    list_->setFocus();

    // A negative position is clamped to the first line; a position past the end is skipped later
    // by selectLine.
    position_ = std::max(position, 0);
    waitingForLines_ = true;
    showBusy(this, list_, true);
    // Another program's changes show while the list is open.
    lines_ = std::make_unique<indexing::RecordLines>(std::move(project));
    connect(lines_.get(), &indexing::RecordLines::linesReady, this, &RecordList::showLines);
    connect(lines_.get(), &indexing::RecordLines::idle, this, [this] { showBusy(this, list_, false); });
    connect(lines_.get(), &indexing::RecordLines::failed, this,
            [this](const QString& reason) { shell::showWarning(this, reason); });
    lines_->list();
}

void RecordList::showLines(indexing::LineTable lines)
{
    // exchange reads and clears the flag in one step, so only the first batch after open() takes
    // the initial path, and every later batch keeps the reader's place.
    if (!std::exchange(waitingForLines_, false)) {
        updateLines(std::move(lines));
        return;
    }
    model_->setLines(std::move(lines));
    showBusy(this, list_, false);
    showRecordFileCount();
    // position_ comes from open(); if it is past the end of the lines, nothing is selected.
    selectLine(position_);
}

// The lines again, after a change on disk: the current record stays current, as far
// as it is still there.
void RecordList::updateLines(indexing::LineTable lines)
{
    // The label of the current row is the key for finding it again. With current row 5 labelled
    // "07| ", a new table holding that label at row 4 selects row 4. Without that label and with 3
    // rows, row 2 is selected. An empty table gives -1, and nothing is selected.
    const QModelIndex current = list_->currentIndex();
    const QString label = current.isValid() ? model_->label(current.row()) : QString();
    const int oldRow = current.isValid() ? current.row() : 0;
    model_->setLines(std::move(lines));
    showRecordFileCount();
    int row = std::min(oldRow, model_->rowCount() - 1);
    for (int at = 0; !label.isEmpty() && at < model_->rowCount(); ++at) {
        if (model_->label(at) == label) {
            row = at;
            break;
        }
    }
    selectLine(row);
}

void RecordList::showRecordFileCount()
{
    // Every record file has its line, readable or not.
    countLabel_->setText(u'/' + QString::number(model_->rowCount()));
}

void RecordList::selectLine(int row)
{
    // A line that is not there (an empty list, a position past the end) is skipped.
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex index = model_->index(row, 0);
    // ClearAndSelect leaves just this line selected and drops any search matches.
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    list_->scrollTo(index);
}

void RecordList::selectFirstLine()
{
    selectLine(0);
    // The counters are set even on an empty list, where no line gets selected.
    positionLabel_->setText(QStringLiteral("1"));
    showRecordFileCount();
}

void RecordList::selectLastLine()
{
    // On an empty list the counter reads "0", and selectLine(-1) does nothing.
    const int count = model_->rowCount();
    positionLabel_->setText(QString::number(count));
    selectLine(count - 1);
    showRecordFileCount();
}

void RecordList::showCurrentLine()
{
    const QModelIndex current = list_->currentIndex();
    if (current.isValid())
        positionLabel_->setText(QString::number(current.row() + 1));
    showCurrentLineAsToolTip(list_, *model_);
}

void RecordList::findInList()
{
    // NoUpdate moves the current row to the first line without touching the selection; an empty
    // list has no row to move to.
    if (model_->rowCount() > 0)
        list_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
    const std::optional<QString> answer =
        shell::askText(this, QStringLiteral("Title:"), QStringLiteral("Name for a New Project "));
    // A cancelled or empty answer leaves the list as it was.
    if (!answer || answer->isEmpty())
        return;

    // The matches replace any earlier selection, and the current row stays on the first line.
    list_->clearSelection();
    list_->selectionModel()->select(rowsAsSelection(*model_, model_->rowsHolding(*answer)),
                                    QItemSelectionModel::Select);
}

void RecordList::openCurrentRecord()
{
    // If there is no current line, or its label has no record number, the window stays open and
    // nothing is emitted.
    const std::optional<int> record = recordOfCurrentLine(list_, *model_);
    if (!record)
        return;
    emit recordChosen(*record);
    close();
}

void RecordList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void RecordList::layoutControls()
{
    const int statusPixels = shell::twipsToPixels(statusStripHeight);
    toolbar_->setGeometry(0, 0, width(), shell::twipsToPixels(toolbarHeight));
    statusStrip_->setGeometry(0, height() - statusPixels, width(), statusPixels);

    // The rules count the outer size. Below their margins the list and the clock keep
    // their last size.
    const QSize window = outerSizeTwips(this);
    const int listWidth = shell::twipsToPixels(window.width() - listWidthMargin);
    const int listHeight = shell::twipsToPixels(window.height() - listHeightMargin);
    // A negative size means the window is smaller than the margins.
    if (listWidth >= 0 && listHeight >= 0)
        list_->resize(listWidth, listHeight);
    // The list stands on the status strip; at the rules' margins its top then covers
    // the empty bottom edge of the toolbar.
    list_->move((width() - list_->width()) / 2, statusStrip_->y() - list_->height());
    const int clockWidth = statusStrip_->width() - shell::twipsToPixels(clockWidthMargin);
    if (clockWidth >= 0)
        clockLabel_->resize(clockWidth, clockLabel_->height());
}

int RecordList::selectedLine() const
{
    const QModelIndex current = list_->currentIndex();
    // After closing() there is no current row, so the row saved at close answers instead, or -1
    // when no row was current.
    return current.isValid() ? current.row() : lineAtClose_;
}

// The window is kept for the next opening: closed, it holds no lines, and so none of the
// project's records.
void RecordList::closing()
{
    const QModelIndex current = list_->currentIndex();
    // The row is saved before the model is cleared, because clearing leaves no current index to
    // read.
    lineAtClose_ = current.isValid() ? current.row() : -1;
    // Destroying RecordLines disconnects its signals from the window, and the cleared model then
    // holds no lines.
    lines_.reset();
    model_->clear();
}

} // namespace browse
