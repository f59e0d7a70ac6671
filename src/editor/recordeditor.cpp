#include "editor/recordeditor.h"

#include "editor/keyrepeatguard.h"
#include "editor/recordpanes.h"
#include "editor/recordwindowopener.h"
#include "index/scanthreads.h"
#include "printing/printpreview.h"
#include "shell/blockcaret.h"
#include "shell/clicklabel.h"
#include "shell/clocktext.h"
#include "shell/dialogs.h"
#include "shell/firstpaint.h"
#include "shell/fonts.h"
#include "shell/icons.h"
#include "shell/placement.h"
#include "shell/shell.h"
#include "shell/twips.h"
#include "shell/typedtext.h"
#include "shell/unsavedwork.h"
#include "shell/windowscolour.h"
#include "store/changefeed.h"
#include "store/project.h"
#include "store/records.h"
#include "store/report.h"
#include "store/settings.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <optional>

namespace editor {

namespace {

// Small enough to shrink the window a lot, large enough to keep every button in reach.
constexpr QSize smallestWindowTwips{5760, 2700};
constexpr int buttonTwips = 480;
constexpr double statusFontPoints = 9;
const QColor conflictColour{192, 64, 0};

// The Windows program trimmed only blanks, not other white space.
bool isBlankLine(const QString& line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

QLabel* makeStatusLabel(const QString& objectName, QRect twips, Qt::Alignment alignment, QWidget* strip)
{
    auto* label = new QLabel(strip);
    label->setObjectName(objectName);
    QFont font = shell::fixedPitchFont(QStringLiteral("Lucida Sans Typewriter"), statusFontPoints);
    font.setStyleStrategy(QFont::PreferNoShaping); // see shell::setTextShapedAsNeeded
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(shell::twipsToPixels(twips));
    return label;
}

// The record number and the count read as one ("1/100000") in two fixed boxes sized for
// the design's counts. A larger one is shown whole in a smaller type, the same in both: the
// largest size, in half points down from the design's, at which both fit. Each size tried
// makes a font of its own (a few tenths of a millisecond), so the first one tried is where
// widths in proportion to the size put it.
void fitCounter(QLabel* number, QLabel* count)
{
    constexpr double step = 0.5;
    constexpr double smallestPoints = 5;
    QFont font = number->font(); // unshaped: digits, a slash, an ellipsis
    // How many times its box the wider text takes at that size.
    const auto overflowAt = [&](double points) {
        font.setPointSizeF(points);
        const QFontMetrics metrics(font);
        double overflow = 0;
        for (const QLabel* label : {number, count}) {
            const int room = std::max(1, label->contentsRect().width());
            overflow = std::max(overflow, metrics.horizontalAdvance(label->text()) / double(room));
        }
        return overflow;
    };
    const auto fitsAt = [&](double points) { return overflowAt(points) <= 1; };
    double points = statusFontPoints;
    if (const double overflow = overflowAt(points); overflow > 1) {
        const double steps = std::ceil((statusFontPoints - statusFontPoints / overflow) / step);
        points = std::max(smallestPoints, statusFontPoints - steps * step);
        while (points > smallestPoints && !fitsAt(points))
            points -= step;
        while (points + step < statusFontPoints && fitsAt(points + step))
            points += step;
    }
    font.setPointSizeF(points);
    number->setFont(font);
    count->setFont(font);
}

QWidget* makeStrip(const QString& objectName, QWidget* parent)
{
    auto* strip = new QFrame(parent);
    strip->setObjectName(objectName);
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setAutoFillBackground(true);
    return strip;
}

} // namespace

RecordEditor::RecordEditor(const shell::AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , background_(palette().color(QPalette::Base))
{
    setObjectName(context.isViewer() ? QStringLiteral("Form1") : QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Run Database"));
    setMinimumSize(shell::twipsToPixels(shell::clientTwips(smallestWindowTwips)));

    keyGuard_ = new KeyRepeatGuard(
        context.isViewer() ? KeyRepeatGuard::Ticking::Once : KeyRepeatGuard::Ticking::Repeating, this);
    clockTimer_ = new shell::VisibleTimer(std::chrono::seconds(1), this);
    clockTimer_->setObjectName(QStringLiteral("Ora"));
    recordWindows_ = new RecordWindowOpener(context_, *this);

    buildControls();
    applyInterfaceTexts();
    connectTimersAndActivity();
    updateClock();
    clockTimer_->start();

    const store::TwipsSize remembered = store::readStartIni(context_.programFolder);
    resizeToOuterTwips({remembered.width, remembered.height});
    shell::centreOnScreen(this);

    // Command keys must be seen whichever control has the focus.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

RecordEditor::~RecordEditor() = default;

std::span<const RecordEditor::CommandPicture> RecordEditor::toolbarPictures()
{
    static const CommandPicture pictures[] = {
        {"Image14", "new", toolbarButton(0), &RecordEditor::newRecord},
        {"Image11", "list", toolbarButton(1), &RecordEditor::openRecordList},
        {"Image3", "search", toolbarButton(2), &RecordEditor::openSearch},
        {"Image1", "notes", toolbarButton(3), &RecordEditor::openNotes},
        {"Image12", "links", toolbarButton(4), &RecordEditor::openLinks},
        {"Image13", "photo", toolbarButton(5), &RecordEditor::openPhoto},
        {"Image5", "delete", toolbarButton(6), &RecordEditor::deleteRecord},
        {"Image2", "economy", toolbarButton(7), &RecordEditor::openEconomy},
        {"Image4", "print", toolbarButton(8), &RecordEditor::printRecord},
    };
    return pictures;
}

std::span<const RecordEditor::CommandPicture> RecordEditor::statusPictures()
{
    static const CommandPicture pictures[] = {
        {"Image6", "first", status::first, &RecordEditor::goFirst},
        {"Image8", "back", status::back, &RecordEditor::goBack},
        {"Image9", "forward", status::forward, &RecordEditor::goForward},
        {"Image7", "last", status::last, &RecordEditor::goLast},
        {"Image10", "resize", status::resetSize, &RecordEditor::resetWindowSize},
    };
    return pictures;
}

void RecordEditor::buildControls()
{
    // The pictures' icons are drawn aside while the record box loads the fonts.
    QStringList icons;
    for (const std::span<const CommandPicture> pictures : {toolbarPictures(), statusPictures()}) {
        for (const CommandPicture& picture : pictures)
            icons.append(QString::fromLatin1(picture.icon));
    }
    shell::prepareIcons(icons, shell::twipsToPixels(buttonTwips));

    recordBox_ = makeRecordBox(this);
    fieldColumn_ = new FieldColumn(recordBox_, this);
    fieldColumn_->stackUnder(recordBox_);
    shell::ShowBlockCaret(recordBox_);

    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("VScroll1"));
    scrollBar_->setRange(0, scrollMaximum);
    scrollBar_->setPageStep(1);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] {
        applyLayout();
        recordBox_->setFocus();
    });

    buildToolbar();
    buildStatusStrip();
    // The record box stands between the toolbar and the status strip for Tab as on screen.
    setTabOrder(conflictNotice_, recordBox_);
}

void RecordEditor::addPictures(std::span<const CommandPicture> pictures, QWidget* strip)
{
    for (const CommandPicture& picture : pictures) {
        auto* label = shell::ClickLabel::picture(QString::fromLatin1(picture.objectName),
                                                 QString::fromLatin1(picture.icon), QString(), strip,
                                                 shell::twipsToPixels(buttonTwips));
        label->setGeometry(shell::twipsToPixels(picture.twips));
        connect(label, &shell::ClickLabel::clicked, this,
                [this, command = picture.command] { runCommand(command); });
    }
}

void RecordEditor::buildToolbar()
{
    toolbar_ = makeStrip(QStringLiteral("Picture1"), this);
    addPictures(toolbarPictures(), toolbar_);

    auto* notice = shell::ClickLabel::link(
        QStringLiteral("ConflictNotice"), tr("Another version of this record is waiting: compare"),
        tr("Two computers changed this record before they could synchronise; both versions are kept."),
        conflictColour, toolbar_);
    notice->setWordWrap(true);
    notice->hide();
    connect(notice, &shell::ClickLabel::clicked, this, [this] { runCommand(&RecordEditor::openConflicts); });
    conflictNotice_ = notice;
}

void RecordEditor::buildStatusStrip()
{
    statusStrip_ = makeStrip(QStringLiteral("Picture2"), this);
    addPictures(statusPictures(), statusStrip_);

    recordNumber_ =
        makeStatusLabel(QStringLiteral("Label1"), status::recordNumber, Qt::AlignRight, statusStrip_);
    recordCount_ =
        makeStatusLabel(QStringLiteral("Label2"), status::recordCount, Qt::AlignLeft, statusStrip_);
    clock_ = makeStatusLabel(QStringLiteral("Label3"), designLayout().clock, Qt::AlignLeft, statusStrip_);

    auto* edit = shell::ClickLabel::link(QStringLiteral("Label4"), QStringLiteral("Edit"),
                                         QStringLiteral("Edit this Database"),
                                         shell::ClickLabel::commandColour(), statusStrip_);
    edit->setGeometry(shell::twipsToPixels(status::edit));
    connect(edit, &shell::ClickLabel::clicked, this, [this] { runCommand(&RecordEditor::editDatabase); });

    int lineNumber = 2;
    for (int left : status::separatorLefts) {
        auto* line = new QFrame(statusStrip_);
        line->setObjectName(QStringLiteral("Line%1").arg(lineNumber++));
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(shell::twipsToPixels(QRect(left, 0, 30, designLayout().statusStrip.height())));
    }
}

// The command tooltips; the viewer shows them in its language, text k of its table
// standing in for the English one. ledora labels the print command without its key.
void RecordEditor::applyInterfaceTexts()
{
    struct ToolTip
    {
        const char* objectName;
        int k;
        const char* english;
    };
    static const ToolTip toolTips[] = {
        {"Image14", 0, "F1 - New Record"},
        {"Image11", 1, "F2 - Report Data List"},
        {"Image3", 2, "F3 - Search Record"},
        {"Image1", 3, "F4 - Notes"},
        {"Image12", 4, "F5 - Web links"},
        {"Image13", 5, "F7 - Photo/Image"},
        {"Image5", 6, "F8 - Delete Record"},
        {"Image2", 7, "F6 - Economy"},
        {"Image4", 8, "F9 - Print Record"},
        {"Image6", 9, "First Record (or Press key F9 on the keyboard)"},
        {"Image8", 10, "Back Record (or Press key Pag- on the keyboard)"},
        {"Image9", 11, "Forward Record (or Press key Pag+ on the keyboard)"},
        {"Image7", 12, "Last Record (or Press key F10 on the keyboard)"},
        {"Image10", 13, "Resize Windows"},
    };
    for (const ToolTip& toolTip : toolTips) {
        const QString english = (toolTip.k == 8 && !context_.isViewer())
                                    ? QStringLiteral("Print Record")
                                    : QString::fromLatin1(toolTip.english);
        if (auto* picture = findChild<QWidget*>(QLatin1String(toolTip.objectName)))
            picture->setToolTip(context_.text(toolTip.k, english));
    }
}

// A click, the focus or a change in the record box shows the user is back: the clock
// and the key guard run again (the click and the focus arrive through eventFilter).
void RecordEditor::connectTimersAndActivity()
{
    connect(clockTimer_, &shell::VisibleTimer::timeout, this, &RecordEditor::updateClock);
    connect(keyGuard_, &KeyRepeatGuard::opened, this, &RecordEditor::returnFocusToRecordBox);
    connect(recordBox_, &QPlainTextEdit::textChanged, this, &RecordEditor::noteActivity);
}

bool RecordEditor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Print)) {
            runCommand(&RecordEditor::printPreview);
            return true;
        }
        if (keyGuard_->admitKey())
            return handleCommandKey(static_cast<QKeyEvent*>(event)->key());
        break;
    case QEvent::FocusIn:
        if (watched == recordBox_)
            noteActivity();
        break;
    case QEvent::MouseButtonPress:
        if (watched == recordBox_->viewport())
            noteActivity();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The filter sits on the window and on each of its controls, and a key the focused
// control leaves alone travels on to its parents: a key that ran a command is used up
// there, so one key press runs one command, however long the command took.
bool RecordEditor::handleCommandKey(int key)
{
    static const std::pair<int, Command> anywhere[] = {
        {Qt::Key_F1, &RecordEditor::newRecord},  {Qt::Key_F2, &RecordEditor::openRecordList},
        {Qt::Key_F3, &RecordEditor::openSearch}, {Qt::Key_F4, &RecordEditor::openNotes},
        {Qt::Key_F5, &RecordEditor::openLinks},  {Qt::Key_F6, &RecordEditor::openEconomy},
        {Qt::Key_F7, &RecordEditor::openPhoto},  {Qt::Key_F8, &RecordEditor::deleteRecord},
    };
    // Paging keys belong to the record box; elsewhere (the scroll bar) they do nothing.
    static const std::pair<int, Command> inTextBox[] = {
        {Qt::Key_PageUp, &RecordEditor::goForward},
        {Qt::Key_PageDown, &RecordEditor::goBack},
        {Qt::Key_F9, &RecordEditor::goFirst},
        {Qt::Key_F10, &RecordEditor::goLast},
    };

    const auto commandFor = [&]() -> std::optional<Command> {
        for (const auto& [commandKey, command] : anywhere) {
            if (key == commandKey)
                return command;
        }
        if (focusWidget() == recordBox_) {
            for (const auto& [commandKey, command] : inTextBox) {
                if (key == commandKey)
                    return command;
            }
        }
        return std::nullopt;
    };
    const std::optional<Command> command = commandFor();
    if (command) {
        runCommand(*command);
        recordBox_->setFocus();
    } else {
        returnFocusToRecordBox();
    }
    return command.has_value();
}

// The guard and every key give the record box the keyboard back, except from a command
// the user went to with Tab: a click never focuses a command, so this leaves only the
// keyboard user where they went.
void RecordEditor::returnFocusToRecordBox()
{
    if (!qobject_cast<shell::ClickLabel*>(focusWidget()))
        recordBox_->setFocus();
}

// Whatever the command did, even nothing at all, command keys work again afterwards,
// unless it handed the keyboard to another window or program.
void RecordEditor::runCommand(Command command)
{
    if (!hasProject_)
        return;
    keyboardHandedOver_ = false;
    (this->*command)();
    if (!keyboardHandedOver_)
        keyGuard_->start();
}

void RecordEditor::openProject(const QString& projectFolder, const QString& title)
{
    title_ = title;
    project_ = store::Project::open(projectFolder, store::ChangeFeed::DataWatch::WhenAsked);
    connect(&project_->changes(), &store::ChangeFeed::changed, this, &RecordEditor::followChangesOnDisk);
    session_.moveTo(1);
    hasProject_ = true;
    if (project_->isCounted()) // remembered from an earlier opening
        count_ = project_->count();
    showCurrentRecord();
    // Data is watched, the folders read and the records prepared once the window shows:
    // watching a folder of a million files, and on two cores that work, would hold back
    // its first paint.
    shell::afterFirstPaint(this, [self = QPointer<RecordEditor>(this), project = project_] {
        if (!self || self->project_ != project)
            return;
        self->project_->changes().watchData();
        self->readFoldersAside();
        self->recordWindows_->prepareBrowsing();
    });
}

// Counting Data and looking for conflict copies each read a whole folder, a second at a
// million records: that is done off the window's thread, so the record shows at once and
// the counter and the notice follow. It runs on the scan threads: Qt's global pool also
// fills the window's first paint, which must not wait behind a folder listing.
void RecordEditor::readFoldersAside()
{
    const QPointer<RecordEditor> self(this);
    const std::weak_ptr<store::Project> project = project_;
    const auto read = [self, project, folder = project_->folder()] {
        store::Project::readFolders(folder, [&](const store::Project::FolderReading& reading) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, project, reading] {
                    const std::shared_ptr<store::Project> open = project.lock();
                    if (!self || !open || self->project_ != open)
                        return;
                    open->adopt(reading);
                    self->count_ = open->count();
                    self->showCounter();
                    self->showConflictNotice();
                    if (reading.conflicts)
                        emit self->foldersRead();
                },
                Qt::QueuedConnection);
        });
    };
    [[maybe_unused]] const QFuture<void> reading = indexing::ScanThreads::onStarter(
        [&] { return QtConcurrent::run(indexing::ScanThreads::pool(), read); });
}

// The count, taken now where the reading begun at opening has not come in yet.
const store::RecordCount& RecordEditor::recordCount()
{
    if (!project_->isCounted()) {
        count_ = project_->count();
        showCounter();
    }
    return count_;
}

// Another program (a second viewer, a synchroniser, a text editor) changed the project's
// records: the counter follows, and so does the record shown, unless the user has typed
// into it; what the user typed is never replaced, and its save keeps the other text
// beside it (see saveCurrent).
void RecordEditor::followChangesOnDisk()
{
    // Before the count is in, the reading that brings it looks at Data again.
    if (project_->isCounted()) {
        count_ = project_->count();
        showCounter();
    }
    showConflictNotice();
    if (!shown_.isEditable() || recordText() != shown_.text)
        return;
    const store::LoadedText now = project_->loadRecord(session_.current());
    if (now.version == shown_.version)
        return;
    const int caret = recordBox_->textCursor().position();
    showRecordText();
    applyEmptyRecordPreset();
    QTextCursor cursor = recordBox_->textCursor();
    cursor.setPosition(std::min(caret, int(recordBox_->document()->characterCount()) - 1));
    recordBox_->setTextCursor(cursor);
}

void RecordEditor::showRecord(int n)
{
    session_.moveTo(n);
    recountAndShow();
}

int RecordEditor::currentRecord() const
{
    return session_.current();
}

void RecordEditor::startKeyGuard()
{
    keyGuard_->start();
}

void RecordEditor::stopKeyGuard()
{
    keyboardHandedOver_ = true;
    keyGuard_->stop();
}

void RecordEditor::showCurrentRecord()
{
    keyGuard_->start();
    keyGuard_->close();
    noteActivity();

    showCounter();
    showConflictNotice();

    applyFieldIni();
    showRecordText();
    recordBox_->setFocus();
    applyEmptyRecordPreset();
}

void RecordEditor::showCounter()
{
    recordNumber_->setText(QString::number(session_.current()));
    recordCount_->setText(QLatin1Char('/') + (project_->isCounted() ? QString::number(count_.records)
                                                                    : QStringLiteral("\u2026")));
    fitCounter(recordNumber_, recordCount_);
}

void RecordEditor::showConflictNotice()
{
    conflictNotice_->setVisible(project_->knowsConflicts() &&
                                !project_->conflictsOf(session_.current()).isEmpty());
}

void RecordEditor::applyFieldIni()
{
    // Keys missing from the file keep the look the window has.
    store::FieldIni start;
    start.look = fieldIni_.look;
    fieldIni_ = store::readFieldIni(project_->folder(), start);
    if (fieldIni_.title)
        title_ = *fieldIni_.title;
    setWindowTitle(caption());

    background_ = shell::colourFromWindowsRgb(fieldIni_.look.background);
    applyLook(recordBox_, fieldIni_.look);
    applyLook(fieldColumn_, fieldIni_.look);
    fieldColumn_->setFields(fieldIni_.fields);
    update();
}

void RecordEditor::showRecordText()
{
    shown_ = project_->loadRecord(session_.current());
    recordBox_->setReadOnly(!shown_.isEditable());
    switch (shown_.access) {
    case store::Access::Editable:
        recordBox_->setPlaceholderText(QString());
        break;
    case store::Access::TooLarge:
        recordBox_->setPlaceholderText(
            tr("This record is too large to show here. It stays on disk unchanged."));
        break;
    case store::Access::NotAFile:
        recordBox_->setPlaceholderText(
            tr("This record is not an ordinary file (a link or a folder), so it cannot be edited here. It "
               "stays on disk unchanged."));
        break;
    case store::Access::Unreadable:
        recordBox_->setPlaceholderText(shown_.reason);
        break;
    }
    shell::setPlainTextShapedAsNeeded(recordBox_, shown_.text);
}

// An empty record starts with one line per blank line of the field list, less one, so the
// caret stands where the first value after a gap goes.
// The preset is not the user's change: a record that stays as shown is not written.
void RecordEditor::applyEmptyRecordPreset()
{
    if (!shown_.isEditable() || !isBlankLine(recordText()))
        return;
    const qsizetype blankLines = std::count_if(fieldIni_.fields.begin(), fieldIni_.fields.end(), isBlankLine);
    const int presetBreaks = int(std::clamp<qsizetype>(blankLines - 1, 0, 5000));
    recordBox_->setPlainText(QString(presetBreaks, QLatin1Char('\n')));
    recordBox_->moveCursor(QTextCursor::End);
    shown_.text = recordText();
}

QString RecordEditor::caption() const
{
    if (context_.isViewer())
        return title_ + QStringLiteral(" (Ledora viewer - ledora.org)");
    return title_;
}

QString RecordEditor::recordText() const
{
    return shell::typedText(recordBox_);
}

// The count comes back with the save, so a page step asks the project twice: save this
// record, load the next.
bool RecordEditor::saveCurrent()
{
    const store::Project::Saved saved = project_->saveRecord(session_.current(), recordText(), shown_);
    if (saved.count)
        count_ = *saved.count;
    reportSave(saved.outcome);
    return saved.outcome.write.ok;
}

void RecordEditor::recountAndShow()
{
    if (project_->isCounted())
        count_ = project_->count();
    showCurrentRecord();
}

void RecordEditor::reportSave(const store::SaveOutcome& outcome)
{
    if (!outcome) {
        shell::showWarning(this, tr("Record %1 could not be saved, so it stays on screen.\n\n%2")
                                     .arg(session_.current())
                                     .arg(outcome.write.error));
    } else if (!outcome.conflictCopy.isEmpty()) {
        shell::showInformation(this, tr("Record %1 was changed by another program while it was shown here. "
                                        "Your text is saved; the other text is kept in %2.")
                                         .arg(session_.current())
                                         .arg(QDir::toNativeSeparators(outcome.conflictCopy)));
    }
}

void RecordEditor::noteActivity()
{
    if (!clockTimer_->isActive()) {
        updateClock();
        clockTimer_->start();
    }
    keyGuard_->start();
}

void RecordEditor::updateClock()
{
    shell::setTextShapedAsNeeded(clock_, shell::clockText());
}

void RecordEditor::goFirst()
{
    if (!saveCurrent())
        return;
    session_.moveTo(1);
    showCurrentRecord();
}

void RecordEditor::goBack()
{
    if (!saveCurrent())
        return;
    session_.moveBy(-1);
    showCurrentRecord();
}

// Paging past the last record shows the next number empty; it becomes a record when it
// is saved on the next move.
void RecordEditor::goForward()
{
    if (session_.isEmptyEnd(recordText(), recordCount()) || !saveCurrent())
        return;
    session_.moveBy(1);
    showCurrentRecord();
}

void RecordEditor::goLast()
{
    if (!saveCurrent())
        return;
    session_.moveTo(recordCount().lastNumber);
    showCurrentRecord();
}

void RecordEditor::newRecord()
{
    if (session_.isEmptyEnd(recordText(), recordCount()) || !saveCurrent())
        return;
    const store::Project::Appended appended = project_->appendEmptyRecord();
    if (!appended.write) {
        shell::showWarning(this, tr("The new record could not be created.\n\n%1").arg(appended.write.error));
        return;
    }
    session_.moveTo(appended.number);
    recountAndShow();
}

void RecordEditor::deleteRecord()
{
    if (!shell::askYesNo(this, context_.text(14, QStringLiteral("Delete this record?")),
                         context_.text(15, QStringLiteral("Delete Record")))) {
        keyGuard_->start();
        return;
    }
    // What was on screen is gone with the record: it is never written back, even when a
    // file of the record could not be deleted.
    const int n = session_.current();
    const store::WriteResult result =
        context_.isViewer() ? project_->removeRecord(n) : project_->blankRecord(n);
    if (context_.isViewer())
        session_.moveTo(n - 1);
    recountAndShow();
    if (!result)
        shell::showWarning(this,
                           tr("Record %1 could not be deleted completely:\n\n%2").arg(n).arg(result.error));
}

// The report shows the text on screen, saved or not.
void RecordEditor::printRecord()
{
    QString reportPath;
    const store::WriteResult result =
        store::buildReport(context_.programFolder, project_->folder(), session_.current(), fieldIni_.fields,
                           recordText(), &reportPath);
    if (!result)
        shell::showWarning(this, tr("The record report could not be written.\n\n%1").arg(result.error));
    else if (!context_.shell->OpenWithShell(reportPath))
        shell::showWarning(this, tr("The record report is ready in %1, but no program could be found to "
                                    "show it.")
                                     .arg(reportPath));
    stopKeyGuard();
}

void RecordEditor::printPreview()
{
    if (!saveCurrent())
        return;
    stopKeyGuard();
    printing::showPrintPreview(this, project_->folder(), {session_.current()});
    keyboardHandedOver_ = false;
}

void RecordEditor::resetWindowSize()
{
    resizeToOuterTwips(defaultWindowTwips);
    const QRect screenArea = screen()->geometry();
    const QSize frame = frameGeometry().size();
    move(screenArea.x() + (screenArea.width() - frame.width()) / 2,
         screenArea.y() + (screenArea.height() - frame.height()) / 2);
}

void RecordEditor::editDatabase()
{
    if (context_.isViewer())
        return;
    emit editRequested();
    close();
}

// The list and the search read the record files, so the record on screen is saved before
// they open.
void RecordEditor::openRecordList()
{
    if (saveCurrent())
        recordWindows_->openRecordList();
}

void RecordEditor::openSearch()
{
    if (saveCurrent())
        recordWindows_->openSearch();
}

shell::RecordLook RecordEditor::recordLook() const
{
    const QPalette palette = recordBox_->palette();
    return {palette.color(QPalette::Base), palette.color(QPalette::Text), recordBox_->font().pointSizeF()};
}

void RecordEditor::openNotes()
{
    recordWindows_->openNotes();
}

void RecordEditor::openLinks()
{
    recordWindows_->openLinks();
}

void RecordEditor::openEconomy()
{
    recordWindows_->openEconomy();
}

void RecordEditor::openPhoto()
{
    recordWindows_->openPhoto();
}

// The versions are compared with what this computer has on disk, so the record is
// saved first.
void RecordEditor::openConflicts()
{
    if (saveCurrent())
        recordWindows_->openConflicts();
}

void RecordEditor::applyLayout()
{
    layout_ = resizedLayout(layout_, outerSizeTwips());
    const EditorLayout shown = scrolledLayout(layout_, scrollBar_->value());
    toolbar_->setGeometry(shell::twipsToPixels(shown.toolbar));
    statusStrip_->setGeometry(shell::twipsToPixels(shown.statusStrip));
    fieldColumn_->setGeometry(shell::twipsToPixels(shown.fieldColumn));
    recordBox_->setGeometry(shell::twipsToPixels(shown.recordBox));
    scrollBar_->setGeometry(shell::twipsToPixels(shown.scrollBar));
    clock_->setGeometry(shell::twipsToPixels(shown.clock));
    conflictNotice_->setGeometry(shell::twipsToPixels(conflictNoticeIn(shown.toolbar)));
}

void RecordEditor::resizeToOuterTwips(QSize outer)
{
    resize(windowSize_.clientPixelsFor(outer).boundedTo(shell::largestClientSize(this)));
}

// A maximised or minimised window is remembered at its normal size.
QSize RecordEditor::outerSizeTwips() const
{
    const QSize client = isMaximized() || isMinimized() ? normalGeometry().size() : size();
    return windowSize_.outerTwipsOf(client);
}

void RecordEditor::showEvent(QShowEvent* event)
{
    applyInterfaceTexts();
    QWidget::showEvent(event);
}

void RecordEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

void RecordEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        clockTimer_->stop();
        keyGuard_->stop();
    }
}

void RecordEditor::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), background_);
}

// A record that cannot be saved (a read-only disk, a full one) never traps the user: the
// user keeps the window, or closes it with the text kept elsewhere.
void RecordEditor::closeEvent(QCloseEvent* event)
{
    const store::SaveOutcome outcome = project_->saveRecord(session_.current(), recordText(), shown_).outcome;
    if (!outcome) {
        const QString failure =
            tr("Record %1 could not be saved.\n\n%2").arg(session_.current()).arg(outcome.write.error);
        const QString what = tr("%1, record %2").arg(title_).arg(session_.current());
        if (!shell::mayCloseWithoutSaving(this, failure, what, recordText())) {
            event->ignore();
            return;
        }
    } else {
        reportSave(outcome);
    }
    // The window size is a convenience: a settings file that cannot be written keeps
    // nobody from closing, and the next opening uses the size it can read.
    const QSize size = outerSizeTwips();
    [[maybe_unused]] const store::WriteResult sizeKept =
        store::writeStartIni(context_.programFolder, {size.width(), size.height()});
    // A record window that could not save stays open with its text, and so does the
    // editor beneath it.
    if (!recordWindows_->closeAll()) {
        event->ignore();
        return;
    }
    clockTimer_->stop();
    stopKeyGuard();
    event->accept();
    emit closed();
}

} // namespace editor
