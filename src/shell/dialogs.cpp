/*
 * Shows message, question and input boxes, or, while a DialogScript exists, sends each one to a
 * single global Script that records it and answers it from a queue instead. Every public asking
 * function checks activeScript first. In that case takeAnswer appends the record, runs the reading
 * hook and then takes the oldest queued answer. Real boxes get a spacer row so their caption fits
 * beside the title bar's buttons. DialogScript's constructor creates the Script and its destructor
 * deletes it. Its other members all reach the Script through the global pointer, so they are only
 * valid while that script is in force.
 */
#include "shell/dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtGlobal>
#include <algorithm>
#include <variant>

namespace shell {

namespace {

// Empty tags for the queued replies. Answer holds one of them, or a QString for askText.
struct Ok
{
};
struct Yes
{
};
struct No
{
};
struct Cancel
{
};
using Answer = std::variant<Ok, Yes, No, Cancel, QString>;

// The answers and records of the one DialogScript in force; empty otherwise.
struct Script
{
    // Taken front first, in the order the boxes are asked.
    QList<Answer> answers;
    QList<DialogRecord> asked;
    // Boxes asked while the queue was empty.
    int unanswered = 0;
    std::function<void()> reading;
};
// Non-null only between a DialogScript's construction and its destruction.
Script* activeScript = nullptr;

const char* kindName(DialogRecord::Kind kind)
{
    switch (kind) {
    case DialogRecord::Kind::Information:
        return "information";
    case DialogRecord::Kind::Warning:
        return "warning";
    case DialogRecord::Kind::Question:
        return "question";
    case DialogRecord::Kind::Input:
        return "input";
    }
    // Reached only for a value outside the enum's four names.
    return "dialog";
}

// Records the dialog and takes the next answer. A dialog nobody queued an answer for is
// counted and warned about, and gets nullopt: the caller then takes the cautious way out
// (No, Cancel), so a test that forgot an answer fails on its own checks.
std::optional<Answer> takeAnswer(const DialogRecord& record)
{
    activeScript->asked.append(record);
    // Runs after the record is appended and before an answer is taken, so the hook already sees
    // this box in asked() and can still queue its answer.
    if (activeScript->reading)
        activeScript->reading();
    if (activeScript->answers.isEmpty()) {
        ++activeScript->unanswered;
        qWarning("DialogScript: unexpected %s box \"%s\"", kindName(record.kind), qPrintable(record.text));
        return std::nullopt;
    }
    // The answer's kind is not checked here: each caller decides which kinds count.
    return activeScript->answers.takeFirst();
}

// How wide a window must be for its caption to show whole beside the title bar's buttons.
int widthForCaption(const QString& caption)
{
    constexpr int titleBarButtons = 160;
    return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption) +
           titleBarButtons;
}

// A message box takes the width of its text; one with a long caption and a short text
// would cut the caption ("Dele... ecord").
void widenForCaption(QMessageBox& box, const QString& caption)
{
    // Adds a spacer row spanning every column, as wide as the caption plus the button allowance. A
    // layout that is not a grid leaves the box as it was.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(widthForCaption(caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void showMessage(QWidget* parent, QMessageBox::Icon icon, DialogRecord::Kind kind, const QString& text,
                 const QString& caption)
{
    if (activeScript) {
        // Whatever answer is queued, of any kind, is used up by this box and ignored.
        takeAnswer({kind, text, caption, {}});
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    widenForCaption(box, caption);
    box.exec();
}

} // namespace

void showInformation(QWidget* parent, const QString& text, const QString& caption)
{
    showMessage(parent, QMessageBox::Information, DialogRecord::Kind::Information, text, caption);
}

void showWarning(QWidget* parent, const QString& text, const QString& caption)
{
    showMessage(parent, QMessageBox::Warning, DialogRecord::Kind::Warning, text, caption);
}

bool askYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    if (activeScript) {
        const std::optional<Answer> answer = takeAnswer({DialogRecord::Kind::Question, text, caption, {}});
        // Only Yes gives true; No, Cancel, Ok, a text or an empty queue all give false.
        return answer && std::holds_alternative<Yes>(*answer);
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    widenForCaption(box, caption);
    return box.exec() == QMessageBox::Yes;
}

bool askCloseWithoutSaving(QWidget* parent, const QString& text, const QString& caption)
{
    if (activeScript) {
        const std::optional<Answer> answer = takeAnswer({DialogRecord::Kind::Question, text, caption, {}});
        // Scripted the same way as askYesNo: a Yes stands for Close Without Saving.
        return answer && std::holds_alternative<Yes>(*answer);
    }
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    QPushButton* keep = box.addButton(QObject::tr("Keep Open"), QMessageBox::RejectRole);
    QPushButton* close = box.addButton(QObject::tr("Close Without Saving"), QMessageBox::DestructiveRole);
    box.setDefaultButton(keep);
    // Keep is both the default and the escape button, so Enter and Escape leave the window open.
    box.setEscapeButton(keep);
    widenForCaption(box, caption);
    box.exec();
    // True only when the destructive button was the one clicked.
    return box.clickedButton() == close;
}

std::optional<QString> askText(QWidget* parent, const QString& prompt, const QString& caption,
                               const QString& defaultText)
{
    if (activeScript) {
        const std::optional<Answer> answer =
            takeAnswer({DialogRecord::Kind::Input, prompt, caption, defaultText});
        // Only a text answer yields a value; an answered empty string stays an empty string rather
        // than nullopt.
        if (answer && std::holds_alternative<QString>(*answer))
            return std::get<QString>(*answer);
        return std::nullopt;
    }
    QInputDialog box(parent);
    prepareInputBox(box, prompt, caption, defaultText);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

void prepareInputBox(QInputDialog& box, const QString& prompt, const QString& caption,
                     const QString& defaultText)
{
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    // Wide enough for the caption beside the title bar's buttons and for the whole
    // default text, within the screen. The dialog takes its width from its box.
    constexpr int textMargins = 24;
    const QFontMetrics text(box.font());
    // Example: caption 200 plus 160 is 360, default text 500 plus 24 is 524, prompt 150, floor
    // 300, so wanted is 524. On a 1920-wide screen the cap is 1536, and the edit gets 524.
    const int wanted = std::max({widthForCaption(caption), text.horizontalAdvance(defaultText) + textMargins,
                                 text.horizontalAdvance(prompt), 300});
    const QScreen* screen = box.screen();
    // Without a screen the width is not capped.
    const int widest = screen ? screen->availableGeometry().width() * 8 / 10 : wanted;
    // Where the box has no QLineEdit child, no minimum width is set.
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setMinimumWidth(std::min(wanted, widest));
}

DialogScript::DialogScript()
{
    if (activeScript)
        qFatal("DialogScript: only one script may be in force at a time");
    activeScript = new Script;
}

DialogScript::~DialogScript()
{
    // Leftover answers are only warned about, not treated as fatal.
    if (!activeScript->answers.isEmpty())
        qWarning("DialogScript: %lld queued answers were never asked for",
                 static_cast<long long>(activeScript->answers.size()));
    delete activeScript;
    // Cleared so that dialogs show again and a new DialogScript may be made.
    activeScript = nullptr;
}

void DialogScript::answerYes()
{
    activeScript->answers.append(Yes{});
}

void DialogScript::answerNo()
{
    activeScript->answers.append(No{});
}

void DialogScript::answerText(const QString& text)
{
    activeScript->answers.append(text);
}

void DialogScript::answerCancel()
{
    activeScript->answers.append(Cancel{});
}

void DialogScript::answerOk()
{
    activeScript->answers.append(Ok{});
}

void DialogScript::whileAsked(std::function<void()> reading)
{
    // Replaces any earlier hook; a script holds one at a time.
    activeScript->reading = std::move(reading);
}

// The reference points into the Script, which the destructor deletes.
const QList<DialogRecord>& DialogScript::asked() const
{
    return activeScript->asked;
}

int DialogScript::pendingAnswers() const
{
    return static_cast<int>(activeScript->answers.size());
}

int DialogScript::unanswered() const
{
    return activeScript->unanswered;
}

} // namespace shell
