/*
 * Lets the user settle the synchronisation conflicts of one record. open takes the project and
 * record number, and takeConflicts loads that record's conflict copies into a combo box.
 * showConflict shows one copy as two sides: text files in editors with differing lines marked
 * through compareLines, photos in picture areas. Editing this computer's text turns keeping it
 * into a merge written with resolveByMerge, while the other buttons go through resolveConflict.
 * After each successful choice showWhatIsLeft reloads the list and closes the window once nothing
 * is left, and mayClose offers to keep an unsaved merge.
 */
#include "attachments/conflictwindow.h"

#include "attachments/linediff.h"
#include "shell/dialogs.h"
#include "shell/fonts.h"
#include "shell/picturearea.h"
#include "shell/placement.h"
#include "shell/typedtext.h"
#include "store/project.h"
#include "store/syncfiles.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

namespace attachments {

namespace {

// Photo, and any value the switch does not list, reaches the final return.
QString partOfRecord(store::RecordPart part, int n)
{
    switch (part) {
    case store::RecordPart::Record:
        return ConflictWindow::tr("Record %1").arg(n);
    case store::RecordPart::Note:
        return ConflictWindow::tr("The note of record %1").arg(n);
    case store::RecordPart::Ledger:
        return ConflictWindow::tr("The ledger of record %1").arg(n);
    case store::RecordPart::Links:
        return ConflictWindow::tr("The web links of record %1").arg(n);
    case store::RecordPart::Photo:
        break;
    }
    return ConflictWindow::tr("The photo of record %1").arg(n);
}

// Where the other version comes from: "the computer ABCDEFG", or "another computer".
QString otherComputer(const std::optional<store::ConflictCopyOrigin>& origin)
{
    if (!origin || origin->device.isEmpty())
        return ConflictWindow::tr("another computer");
    return ConflictWindow::tr("the computer %1").arg(origin->device);
}

// The origin is read from the copy's file name alone: for a copyTail of "a\b\name" the section
// after the last backslash is "name". The result is empty when conflictCopyOrigin finds no origin
// in that name.
std::optional<store::ConflictCopyOrigin> originOf(const store::ConflictCopy& conflict)
{
    return store::conflictCopyOrigin(conflict.copyTail.section(u'\\', -1));
}

QString keptApartOn(const std::optional<store::ConflictCopyOrigin>& origin)
{
    // An unknown origin gives an empty date, so the texts that quote it keep their wording with a
    // blank.
    return origin ? QLocale().toString(origin->when, QLocale::ShortFormat) : QString();
}

QPlainTextEdit* makeSideText(const QString& objectName, QWidget* parent)
{
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(objectName);
    // No wrapping keeps one text block per line, which markLines relies on to pair blocks with the
    // flags.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    shell::takeNoTabs(text);
    return text;
}

QWidget* makeSide(QLabel* caption, QPlainTextEdit* text, shell::PictureArea* photo, QWidget* parent)
{
    auto* side = new QWidget(parent);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    caption->setWordWrap(true);
    caption->setTextFormat(Qt::PlainText);
    caption->setBuddy(text);
    layout->addWidget(caption);
    layout->addWidget(text, 1);
    // Both the editor and the picture area go into every side; showSides hides the one that the
    // shown part does not use.
    layout->addWidget(photo, 1);
    return side;
}

void markLines(QPlainTextEdit* text, const QList<bool>& changed)
{
    // A highlight with alpha 70 keeps marked lines readable. FullWidthSelection paints the whole
    // width of the line, not just its characters.
    QColor mark = text->palette().color(QPalette::Highlight);
    mark.setAlpha(70);
    QList<QTextEdit::ExtraSelection> marks;
    QTextBlock block = text->document()->firstBlock();
    // Blocks and flags are walked together, and the walk stops at the shorter of the two. For
    // example, flags {false, true, true} on a two-line text mark only the second line.
    for (qsizetype line = 0; block.isValid() && line < changed.size(); ++line, block = block.next()) {
        if (!changed[line])
            continue;
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(block);
        selection.format.setBackground(mark);
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(selection);
    }
    text->setExtraSelections(marks);
}

} // namespace

ConflictWindow::ConflictWindow(const shell::AppContext& context, QWidget* parent)
    : shell::Window(QStringLiteral("ConflictWindow"), parent)
    , context_(context)
{
    buildControls();
    // The starting size is in pixels and is set before the placement calls, so they work on that
    // size.
    resize(900, 560);
    shell::keepOnScreen(this);
    shell::centreOnScreen(this);
    applyInterfaceTexts();
}

void ConflictWindow::buildControls()
{
    intro_ = new QLabel(this);
    intro_->setObjectName(QStringLiteral("Intro"));
    intro_->setWordWrap(true);
    intro_->setTextFormat(Qt::PlainText);
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("ConflictChoice"));
    // activated fires only for the user's pick, so the setCurrentIndex inside showConflict does
    // not call it again.
    connect(choice_, &QComboBox::activated, this, &ConflictWindow::showConflict);

    thisCaption_ = new QLabel(this);
    otherCaption_ = new QLabel(this);
    thisText_ = makeSideText(QStringLiteral("ThisVersion"), this);
    otherText_ = makeSideText(QStringLiteral("OtherVersion"), this);
    // Only the other side is read-only; this computer's side stays editable so the user can merge
    // by hand.
    otherText_->setReadOnly(true);
    thisPhoto_ =
        new shell::PictureArea(QStringLiteral("ThisPhoto"), shell::PictureArea::Fit::KeepProportions, this);
    otherPhoto_ =
        new shell::PictureArea(QStringLiteral("OtherPhoto"), shell::PictureArea::Fit::KeepProportions, this);
    thisPhoto_->setAccessibleName(tr("Photo of this version"));
    otherPhoto_->setAccessibleName(tr("Photo of the other version"));
    intro_->setBuddy(choice_);
    // Each edit re-marks the lines and updates the keep buttons, which is how typing switches the
    // window into merging.
    connect(thisText_, &QPlainTextEdit::textChanged, this, &ConflictWindow::markDifferences);

    auto* sides = new QSplitter(Qt::Horizontal, this);
    sides->addWidget(makeSide(thisCaption_, thisText_, thisPhoto_, sides));
    sides->addWidget(makeSide(otherCaption_, otherText_, otherPhoto_, sides));
    sides->setChildrenCollapsible(false);

    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    keepThis_ = new QPushButton(this);
    keepThis_->setObjectName(QStringLiteral("KeepThis"));
    keepOther_ = new QPushButton(this);
    keepOther_->setObjectName(QStringLiteral("KeepOther"));
    keepBoth_ = new QPushButton(this);
    keepBoth_->setObjectName(QStringLiteral("KeepBoth"));
    later_ = new QPushButton(this);
    later_->setObjectName(QStringLiteral("Later"));
    connect(keepThis_, &QPushButton::clicked, this, &ConflictWindow::keepThisSide);
    connect(keepOther_, &QPushButton::clicked, this, [this] { resolve(store::Resolution::KeepCopy); });
    connect(keepBoth_, &QPushButton::clicked, this, [this] { resolve(store::Resolution::KeepBoth); });
    // Resolves nothing: both copies stay as they are.
    connect(later_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(keepThis_);
    buttons->addWidget(keepOther_);
    buttons->addWidget(keepBoth_);
    buttons->addStretch(1);
    buttons->addWidget(later_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro_);
    layout->addWidget(choice_);
    layout->addWidget(sides, 1);
    layout->addWidget(hint_);
    layout->addLayout(buttons);
}

void ConflictWindow::applyInterfaceTexts()
{
    // The title depends on record_, so showConflict calls this again after open has set it.
    setWindowTitle(tr("Versions of record %1").arg(record_));
    keepOther_->setText(tr("Keep the other version"));
    keepBoth_->setText(tr("Keep both"));
    keepBoth_->setToolTip(
        tr("The other version becomes a new record, with its note, ledger, links and photo."));
    later_->setText(tr("Decide later"));
    later_->setToolTip(tr("Both versions stay as they are; the record editor keeps telling of them."));
}

void ConflictWindow::open(std::shared_ptr<store::Project> project, int n, const shell::RecordLook& look)
{
    // While the window is opened, a further call only brings it forward; its project and n are not
    // used.
    if (opened_) {
        raise();
        activateWindow();
        return;
    }
    project_ = std::move(project);
    record_ = n;
    // With no conflict copies the user is told so, and the window closes without having been
    // shown.
    if (!takeConflicts()) {
        shell::showInformation(this, tr("Record %1 has no other versions to compare.").arg(n));
        close();
        return;
    }
    opened_ = true;
    // Both sides use one fixed-pitch font at the record's size, so matching lines line up.
    const QFont font = shell::fixedPitchFont(QStringLiteral("Lucida Console"), look.fontSize);
    thisText_->setFont(font);
    otherText_->setFont(font);
    showConflict(0);
    show();
    raise();
    activateWindow();
}

bool ConflictWindow::takeConflicts()
{
    conflicts_ = project_->conflictsOf(record_);
    choice_->clear();
    for (const store::ConflictCopy& conflict : std::as_const(conflicts_))
        choice_->addItem(tr("%1, kept apart on %2")
                             .arg(partOfRecord(conflict.part, record_), keptApartOn(originOf(conflict))));
    // The combo box is shown only when there is more than one copy to choose from.
    choice_->setVisible(conflicts_.size() > 1);
    return !conflicts_.isEmpty();
}

void ConflictWindow::showConflict(int index)
{
    // After a resolution the list can be shorter than the index kept in shown_: with shown_ at 2
    // and two copies left, the clamp shows index 1. Every caller here reaches this point only with
    // a non-empty list.
    shown_ = std::clamp(index, 0, int(conflicts_.size()) - 1);
    choice_->setCurrentIndex(shown_);
    const store::ConflictCopy& conflict = shownConflict();
    applyInterfaceTexts();
    const std::optional<store::ConflictCopyOrigin> origin = originOf(conflict);
    intro_->setText(
        tr("%1 was changed on this computer and on %2 before they could synchronise (kept apart on "
           "%3). Both versions stay until you choose what to keep.")
            .arg(partOfRecord(conflict.part, record_), otherComputer(origin), keptApartOn(origin)));
    thisCaption_->setText(tr("This computer's version"));
    thisCaption_->setToolTip(
        QDir::toNativeSeparators(store::conflictPath(project_->folder(), conflict.fileTail)));
    otherCaption_->setText(tr("The version of %1").arg(otherComputer(origin)));
    otherCaption_->setToolTip(
        QDir::toNativeSeparators(store::conflictPath(project_->folder(), conflict.copyTail)));
    showSides(conflict);
}

void ConflictWindow::showSides(const store::ConflictCopy& conflict)
{
    const bool isPhoto = conflict.part == store::RecordPart::Photo;
    thisText_->setVisible(!isPhoto);
    otherText_->setVisible(!isPhoto);
    thisPhoto_->setVisible(isPhoto);
    otherPhoto_->setVisible(isPhoto);
    if (isPhoto) {
        thisPhoto_->setUndecodableNotice(tr("No picture on this computer"));
        otherPhoto_->setUndecodableNotice(tr("Not a picture"));
        thisPhoto_->showPictureFile(store::conflictPath(project_->folder(), conflict.fileTail));
        otherPhoto_->showPictureFile(store::conflictPath(project_->folder(), conflict.copyTail));
        hint_->setText(tr("Keep one of the photos, or both: the other photo then becomes a new record's."));
        keepThis_->setText(tr("Keep this computer's photo"));
    } else {
        // A file that cannot be read shows as empty text, and the placeholder then explains which
        // side is missing.
        const std::optional<QString> mine = store::readConflictText(project_->folder(), conflict.fileTail);
        const std::optional<QString> theirs = store::readConflictText(project_->folder(), conflict.copyTail);
        otherText_->setPlainText(theirs.value_or(QString()));
        otherText_->setPlaceholderText(tr("The other version could not be read."));
        thisText_->setPlaceholderText(tr("There is no file on this computer: it was deleted or never made."));
        thisText_->setPlainText(mine.value_or(QString()));
        // Cleared after loading, so only the user's own edits count as merging.
        thisText_->document()->setModified(false);
        hint_->setText(tr("Lines that differ are marked. To merge the two by hand, edit this computer's "
                          "version and keep it."));
    }
    // Re-enabled for every shown conflict; markDifferences disables it again while a merge is in
    // progress.
    keepBoth_->setEnabled(true);
    markDifferences();
}

void ConflictWindow::markDifferences()
{
    // Photos have no lines to compare, and an editor's textChanged can arrive before any conflict
    // is loaded.
    if (conflicts_.isEmpty() || shownConflict().part == store::RecordPart::Photo)
        return;
    // The typed text of each editor is split at every line feed, so a trailing line feed yields
    // one more, empty, line.
    const LineDifferences differences =
        compareLines(shell::typedText(thisText_).split(u'\n'), shell::typedText(otherText_).split(u'\n'));
    markLines(thisText_, differences.changedInFirst);
    markLines(otherText_, differences.changedInSecond);
    const bool merging = isMerging();
    keepThis_->setText(merging ? tr("Keep the merged text") : tr("Keep this computer's version"));
    keepBoth_->setEnabled(!merging);
}

bool ConflictWindow::isMerging() const
{
    // A photo can never be merged; a text counts as merged once this side's document has been
    // modified after loading.
    return shownConflict().part != store::RecordPart::Photo && thisText_->document()->isModified();
}

void ConflictWindow::keepThisSide()
{
    if (!isMerging()) {
        resolve(store::Resolution::KeepFile);
        return;
    }
    // On failure the editor keeps the merged text and the conflict stays, so the user can try
    // again.
    const store::WriteResult written = project_->resolveByMerge(shownConflict(), shell::typedText(thisText_));
    if (!written) {
        shell::showWarning(this, tr("The merged text could not be kept, so both versions stay as they "
                                    "were and your text stays here.\n\n%1")
                                     .arg(written.error));
        return;
    }
    showWhatIsLeft();
}

void ConflictWindow::resolve(store::Resolution how)
{
    const store::Resolved resolved = project_->resolveConflict(shownConflict(), how);
    if (!resolved.write) {
        shell::showWarning(
            this,
            tr("This choice could not be carried out; both versions stay.\n\n%1").arg(resolved.write.error));
        return;
    }
    // Only KeepBoth makes a new record, and its number is reported.
    if (how == store::Resolution::KeepBoth)
        shell::showInformation(this, tr("The other version is now record %1.").arg(resolved.newRecord));
    showWhatIsLeft();
}

void ConflictWindow::showWhatIsLeft()
{
    // Cleared first, so the next conflict does not start out as a merge.
    thisText_->document()->setModified(false);
    if (!takeConflicts()) {
        close();
        return;
    }
    // Shows the same position again; showConflict clamps it when the list has become shorter.
    showConflict(shown_);
}

// What the user merged by hand is not dropped by closing the window.
bool ConflictWindow::mayClose()
{
    // Without an unsaved merge the window closes at once, and opened_ goes false so the next open
    // loads afresh.
    if (!opened_ || conflicts_.isEmpty() || !isMerging()) {
        opened_ = false;
        return true;
    }
    // Answering no drops the merged text and closes the window; a failed write keeps the window
    // open.
    if (shell::askYesNo(this, tr("Keep the text you merged in place of this computer's version?"),
                        windowTitle())) {
        const store::WriteResult written =
            project_->resolveByMerge(shownConflict(), shell::typedText(thisText_));
        if (!written) {
            shell::showWarning(
                this,
                tr("The merged text could not be kept, so the window stays open.\n\n%1").arg(written.error));
            return false;
        }
    }
    opened_ = false;
    return true;
}

} // namespace attachments
