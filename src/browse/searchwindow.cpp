#include "browse/searchwindow.h"

#include "browse/linemodel.h"
#include "browse/listwindowparts.h"
#include "index/recordlines.h"
#include "printing/printpreview.h"
#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/twips.h"
#include "store/project.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>

namespace browse {

namespace {

// Twips.
constexpr int margin = 120;
constexpr int stripHeight = 615;
constexpr int widthMargin = 350;
constexpr int listHeightMargin = 1500;
constexpr int textLeft = 840;
constexpr int linkWidth = 480;
constexpr int boxHeight = 375;

} // namespace

SearchWindow::SearchWindow(const shell::AppContext& context, QWidget* parent)
    : shell::Window(QStringLiteral("Form10"), parent)
    , context_(context)
    , model_(new LineModel(this))
    , list_(makeLineList(model_, QAbstractItemView::SingleSelection, this))
    , searchButton_(makeKeyOnlyButton(QStringLiteral("Command1"), this))
    , openButton_(makeKeyOnlyButton(QStringLiteral("Command2"), this))
{
    buildSearchStrip();
    applyInterfaceTexts();
    setTabOrder(text_, searchLink_);
    setTabOrder(searchLink_, list_);

    connect(text_, &QLineEdit::textChanged, this, [this] {
        // A changed text abandons the search under way; Enter starts the new one.
        if (lines_)
            lines_->cancel();
        showBusy(this, list_, false);
        makeDefault(searchButton_);
    });
    connect(searchButton_, &QPushButton::clicked, this, &SearchWindow::search);
    connect(openButton_, &QPushButton::clicked, this, &SearchWindow::openCurrentResult);
    connect(list_, &QListView::doubleClicked, this, &SearchWindow::openCurrentResult);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showCurrentLineAsToolTip(list_, *model_); });
    clickOnEnter(this, [this] { return defaultButton_; });
    auto* print = new QShortcut(QKeySequence::Print, this);
    print->setContext(Qt::WindowShortcut);
    connect(print, &QShortcut::activated, this, &SearchWindow::printResults);

    makeDefault(searchButton_);
    moveToDefaultPlace(this);
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::applyInterfaceTexts()
{
    setWindowTitle(context_.text(21, QStringLiteral("Data Search")));
    fieldCaption_->setText(context_.text(22, QStringLiteral("Field:")));
    list_->setAccessibleName(windowTitle());
    searchLink_->setAccessibleName(windowTitle());
}

void SearchWindow::buildSearchStrip()
{
    strip_ = makeStrip(QStringLiteral("Picture1"), this);

    fieldCaption_ = new QLabel(strip_);
    fieldCaption_->setObjectName(QStringLiteral("Label1"));
    fieldCaption_->setGeometry(shell::twipsToPixels(margin), 0, shell::twipsToPixels(textLeft - margin),
                               shell::twipsToPixels(stripHeight));

    text_ = new QLineEdit(strip_);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->installEventFilter(this);
    fieldCaption_->setBuddy(text_);

    auto* link = shell::ClickLabel::link(QStringLiteral("Label2"), QStringLiteral(">>"), QString(),
                                         shell::ClickLabel::commandColour(), strip_);
    QFont bold = link->font();
    bold.setBold(true);
    link->setFont(bold);
    link->setAlignment(Qt::AlignCenter);
    connect(link, &shell::ClickLabel::clicked, this, [this] {
        if (!text_->text().isEmpty())
            search();
    });
    searchLink_ = link;
}

void SearchWindow::open(std::shared_ptr<store::Project> project, const shell::RecordLook& look)
{
    // Kept from an earlier opening, the window starts as a new one would.
    text_->clear();
    searching_ = false;
    resultsShown_ = false;
    makeDefault(searchButton_);
    moveToDefaultPlace(this);
    // Another program's changes show in the results while the window is open.
    project_ = project;
    lines_ = std::make_unique<indexing::RecordLines>(std::move(project));
    connect(lines_.get(), &indexing::RecordLines::linesReady, this, &SearchWindow::takeResults);
    connect(lines_.get(), &indexing::RecordLines::idle, this, &SearchWindow::searchOver);
    connect(lines_.get(), &indexing::RecordLines::failed, this,
            [this](const QString& reason) { shell::showWarning(this, reason); });
    applyLook(this, list_, look);
    show();
    activateWindow();
    text_->setFocus();
}

void SearchWindow::makeDefault(QPushButton* button)
{
    defaultButton_ = button;
    searchButton_->setDefault(button == searchButton_);
    openButton_->setDefault(button == openButton_);
}

void SearchWindow::search()
{
    model_->clear();
    showBusy(this, list_, true);
    searching_ = true;
    resultsShown_ = false;
    lines_->search(text_->text());
}

// The results come at once from what the project's cache knows, and again once it was
// checked against the folder; the first that has results selects its first line.
void SearchWindow::takeResults(indexing::LineTable results)
{
    if (resultsShown_) {
        updateResults(std::move(results));
        return;
    }
    model_->setLines(std::move(results));
    showCurrentLineAsToolTip(list_, *model_);
    if (model_->rowCount() == 0)
        return;
    resultsShown_ = true;
    makeDefault(openButton_);
    list_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::ClearAndSelect);
    list_->setFocus();
}

// A search that found nothing clears the text for the next one.
void SearchWindow::searchOver()
{
    showBusy(this, list_, false);
    if (std::exchange(searching_, false) && model_->rowCount() == 0)
        text_->clear();
}

// The results again, after a change on disk: the current line stays current, as far
// as it is still there.
void SearchWindow::updateResults(indexing::LineTable results)
{
    const QModelIndex current = list_->currentIndex();
    const QString label = current.isValid() ? model_->label(current.row()) : QString();
    const QString line = current.isValid() ? model_->line(current.row()) : QString();
    model_->setLines(std::move(results));
    int row = 0;
    for (int at = 0; !line.isEmpty() && at < model_->rowCount(); ++at) {
        // Only the lines of the same record are made whole to compare.
        if (model_->label(at) == label && model_->line(at) == line) {
            row = at;
            break;
        }
    }
    if (model_->rowCount() > 0)
        list_->selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::ClearAndSelect);
    showCurrentLineAsToolTip(list_, *model_);
}

void SearchWindow::printResults()
{
    const QList<int> records = model_->records();
    if (project_ && !records.isEmpty())
        printing::showPrintPreview(this, project_->folder(), records);
}

void SearchWindow::openCurrentResult()
{
    const std::optional<int> record = recordOfCurrentLine(list_, *model_);
    if (!record)
        return;
    emit recordChosen(*record);
    close();
}

void SearchWindow::escape()
{
    if (text_->text().isEmpty()) {
        close();
        return;
    }
    text_->clear();
    if (model_->rowCount() > 0)
        text_->setFocus();
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Selected after the mouse press that gave the focus has placed the caret.
    if (watched == text_ && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(text_, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void SearchWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void SearchWindow::layoutControls()
{
    // The rules count the outer size. Below their margins the strip and the list keep
    // their last size.
    const QSize window = outerSizeTwips(this);
    const int stripWidth = shell::twipsToPixels(window.width() - widthMargin);
    const int listHeight = shell::twipsToPixels(window.height() - listHeightMargin);
    const int stripPixels = shell::twipsToPixels(stripHeight);
    if (stripWidth >= 0) {
        strip_->resize(stripWidth, stripPixels);
        list_->resize(stripWidth, list_->height());
    }
    if (listHeight >= 0)
        list_->resize(list_->width(), listHeight);
    const int left = (width() - strip_->width()) / 2;
    strip_->move(left, shell::twipsToPixels(margin));
    list_->move(left, shell::twipsToPixels(2 * margin + stripHeight));

    // The box takes the strip's width, with the ">>" link at its end.
    const int boxPixels = shell::twipsToPixels(boxHeight);
    const int linkPixels = shell::twipsToPixels(linkWidth);
    // A caption longer than the design's (another language) pushes the box to the right.
    const int captionWidth =
        std::max(shell::twipsToPixels(textLeft - margin), fieldCaption_->sizeHint().width());
    fieldCaption_->resize(captionWidth, stripPixels);
    const int textLeftPixels = shell::twipsToPixels(margin) + captionWidth;
    const int textWidth =
        std::max(strip_->width() - textLeftPixels - linkPixels - shell::twipsToPixels(margin), linkPixels);
    text_->setGeometry(textLeftPixels, (stripPixels - boxPixels) / 2, textWidth, boxPixels);
    searchLink_->setGeometry(textLeftPixels + textWidth, 0, linkPixels, stripPixels);
}

// The window is kept for the next opening: closed, it holds no results, and so none of
// the project's records.
void SearchWindow::closing()
{
    lines_.reset();
    project_.reset();
    model_->clear();
}

} // namespace browse
