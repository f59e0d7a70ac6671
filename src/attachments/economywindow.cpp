/*
 * Keeps the record's money ledger in a plain text editor and keeps its file and total in step with
 * the typing. The constructor builds the header, the editor and the strip with the date link and
 * the total, and ties the editor's changes to a single-shot timer. load() fills the editor and
 * runs writeAndSum(), which writes the file and sums the amounts. Each run of the timer does the
 * same. save() first stops any pending timed write and then does the final save. appendDate() puts
 * today's date at the end of the text.
 */
#include "attachments/economywindow.h"

#include "shell/blockcaret.h"
#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/fonts.h"
#include "shell/twips.h"
#include "shell/typedtext.h"
#include "store/ledger.h"
#include "store/numbers.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace attachments {

namespace {

// Twips.
constexpr QSize defaultOuterSize{9000, 6000};
constexpr int margin = 120;

constexpr double ledgerPoints = 10;
constexpr std::chrono::milliseconds writeInterval(100);

QFont ledgerFont()
{
    // A fixed pitch keeps the spaced-out column names of the header over the same character
    // columns of every ledger line.
    return shell::fixedPitchFont(QStringLiteral("Lucida Console"), ledgerPoints);
}

QString today()
{
    // Short format in the user's locale, the same text for the link caption and for the entries it
    // appends.
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

EconomyWindow::EconomyWindow(const shell::AppContext& context, QWidget* parent)
    : RecordFileWindow(context, QStringLiteral("Form9"), defaultOuterSize, parent)
    , header_(new QLabel(this))
    , text_(new QPlainTextEdit(this))
    , totalCaption_(new QLabel)
    , total_(new QLabel)
    , dateLink_(shell::ClickLabel::link(QStringLiteral("Label4"), QString(), QString(),
                                        shell::ClickLabel::commandColour(), nullptr))
    , writeTimer_(writeInterval)
{
    header_->setObjectName(QStringLiteral("Label1"));
    header_->setFont(ledgerFont());
    header_->setTextFormat(Qt::PlainText);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setFont(ledgerFont());
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text is not wrapped, so the Tab key can't be typed into it, and the caret is drawn as a
    // block.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap); // the amount column must stay where it is
    shell::takeNoTabs(text_);
    shell::ShowBlockCaret(text_);
    // The header stands over the columns of the text.
    header_->setContentsMargins(text_->frameWidth() + int(text_->document()->documentMargin()), 0, 0, 0);

    totalCaption_->setObjectName(QStringLiteral("Label2"));
    total_->setObjectName(QStringLiteral("Label3"));
    total_->setFont(ledgerFont());
    total_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QWidget* strip = makePanel(QStringLiteral("Picture1"), this);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->addWidget(dateLink_);
    stripLayout->addStretch();
    stripLayout->addWidget(totalCaption_);
    stripLayout->addWidget(total_);

    // The 120-twip margin goes around the whole window, and half of it separates the header, the
    // text and the strip.
    const int marginPixels = shell::twipsToPixels(margin);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(marginPixels, marginPixels, marginPixels, marginPixels);
    layout->setSpacing(marginPixels / 2);
    layout->addWidget(header_);
    layout->addWidget(text_, 1);
    layout->addWidget(strip);

    writeTimer_.setObjectName(QStringLiteral("Timer2"));
    writeTimer_.setSingleShot(true);
    connect(&writeTimer_, &shell::VisibleTimer::timeout, this, &EconomyWindow::writeAndSum);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        // The timer is only started, never restarted, so steady typing can't put the write off.
        // Changes at 0 ms and 60 ms are written together at 100 ms, and a change at 130 ms starts
        // a new wait.
        if (!writeTimer_.isActive())
            writeTimer_.start();
    });
    connect(dateLink_, &shell::ClickLabel::clicked, this, &EconomyWindow::appendDate);

    applyInterfaceTexts();
}

void EconomyWindow::applyInterfaceTexts()
{
    setWindowTitle(context().text(18, QStringLiteral("Economy")));
    header_->setText(
        context().text(19, QStringLiteral("DATE           TYPE OF DOCUMENTS                  TOTAL")));
    totalCaption_->setText(context().text(20, QStringLiteral("TOTAL:")));
    text_->setAccessibleName(windowTitle());
    text_->setAccessibleDescription(header_->text().simplified());
    // The link always shows today's date, whatever the interface texts are.
    dateLink_->setText(today());
}

void EconomyWindow::applyLook(const shell::RecordLook& look)
{
    paintWindow(this, look);
    paintBox(text_, look);
}

store::LoadedText EconomyWindow::loadFile() const
{
    return store::loadLedger(projectFolder(), record());
}

// The file is there from the moment the ledger is open, even an empty one.
void EconomyWindow::load()
{
    text_->setPlainText(loaded().text);
    // The caret goes to the end, where new entries are added.
    text_->moveCursor(QTextCursor::End);
    text_->setFocus();
    // The total is also shown straight away, before any typing.
    writeAndSum();
}

void EconomyWindow::setReadOnly()
{
    text_->setReadOnly(true);
}

store::SaveOutcome EconomyWindow::save()
{
    // A pending timed write is cancelled, so the save is the last write of this text.
    writeTimer_.stop();
    return store::saveLedger(projectFolder(), record(), ledgerText(), loaded());
}

QString EconomyWindow::unsavedText() const
{
    return ledgerText();
}

// A failing write is told once, not at every change; the ledger is written again at the
// next change.
void EconomyWindow::writeAndSum()
{
    // writeAndSum() is also called directly from load(), and stopping here drops a timed run that
    // is still pending.
    writeTimer_.stop();
    const QString text = ledgerText();
    const store::SaveOutcome written = store::writeLedger(projectFolder(), record(), text, loaded());
    // Only the first of a run of failures is reported. Every success is reported and clears the
    // flag, so a later failure is reported again.
    if (!written && !failureShown_) {
        failureShown_ = true;
        reportSave(written);
    } else if (written) {
        failureShown_ = false;
        reportSave(written);
    }
    // Each line of the text is handed to the sum, and the total is shown in the user's locale.
    total_->setText(store::formatLocaleNumber(store::ledgerTotal(text.split(u'\n')), QLocale()));
}

// The date and two blanks go at the end of the ledger, ready for the type of document.
void EconomyWindow::appendDate()
{
    // The link is refreshed too, so a window left open past midnight shows and inserts the new
    // day.
    dateLink_->setText(today());
    QTextCursor cursor = text_->textCursor();
    cursor.movePosition(QTextCursor::End);
    // The date is always added at the very end, wherever the caret was, followed by two spaces.
    cursor.insertText(today() + QStringLiteral("  "));
    text_->setTextCursor(cursor);
    text_->setFocus();
}

QString EconomyWindow::ledgerText() const
{
    return shell::typedText(text_);
}

} // namespace attachments
