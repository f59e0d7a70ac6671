#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace shell {

// Message and input boxes. Texts, captions, icons and buttons are used exactly as
// given. Tests queue answers with DialogScript so nothing ever blocks on a dialog.

void showInformation(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("Ledora"));
void showWarning(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("Ledora"));

// Question icon, Yes and No; true for Yes.
bool askYesNo(QWidget* parent, const QString& text, const QString& caption);

// nullopt when cancelled.
std::optional<QString> askText(QWidget* parent, const QString& prompt, const QString& caption,
                               const QString& defaultText = {});

// The test seam: while answers are queued, dialogs are not shown but answered from the
// queue, and every dialog asked is recorded.
struct DialogRecord
{
    enum class Kind { Information, Warning, Question, Input } kind;
    QString text;
    QString caption;
    QString defaultText;
};

class DialogScript
{
public:
    DialogScript();  // takes over the dialogs
    ~DialogScript(); // gives them back

    void answerYes();
    void answerNo();
    void answerText(const QString& text);
    void answerCancel();
    void answerOk(); // information and warning boxes

    const QList<DialogRecord>& asked() const;
    int pendingAnswers() const;
};

} // namespace shell
