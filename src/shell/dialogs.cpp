#include "shell/dialogs.h"

#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <QtGlobal>
#include <variant>

namespace shell {

namespace {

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
    QList<Answer> answers;
    QList<DialogRecord> asked;
    int unanswered = 0;
};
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
    return "dialog";
}

// Records the dialog and takes the next answer. A dialog nobody queued an answer for is
// counted and warned about, and gets nullopt: the caller then takes the cautious way out
// (No, Cancel), so a test that forgot an answer fails on its own checks.
std::optional<Answer> takeAnswer(const DialogRecord& record)
{
    activeScript->asked.append(record);
    if (activeScript->answers.isEmpty()) {
        ++activeScript->unanswered;
        qWarning("DialogScript: unexpected %s box \"%s\"", kindName(record.kind), qPrintable(record.text));
        return std::nullopt;
    }
    return activeScript->answers.takeFirst();
}

void showMessage(QWidget* parent, QMessageBox::Icon icon, DialogRecord::Kind kind, const QString& text,
                 const QString& caption)
{
    if (activeScript) {
        takeAnswer({kind, text, caption, {}});
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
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
        return answer && std::holds_alternative<Yes>(*answer);
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> askText(QWidget* parent, const QString& prompt, const QString& caption,
                               const QString& defaultText)
{
    if (activeScript) {
        const std::optional<Answer> answer =
            takeAnswer({DialogRecord::Kind::Input, prompt, caption, defaultText});
        if (answer && std::holds_alternative<QString>(*answer))
            return std::get<QString>(*answer);
        return std::nullopt;
    }
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, defaultText, &accepted);
    return accepted ? std::optional<QString>(text) : std::nullopt;
}

DialogScript::DialogScript()
{
    if (activeScript)
        qFatal("DialogScript: only one script may be in force at a time");
    activeScript = new Script;
}

DialogScript::~DialogScript()
{
    if (!activeScript->answers.isEmpty())
        qWarning("DialogScript: %lld queued answers were never asked for",
                 static_cast<long long>(activeScript->answers.size()));
    delete activeScript;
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
