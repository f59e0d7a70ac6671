#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QInputDialog;
class QWidget;

namespace shell {

// Message and input boxes. Texts, captions, icons and buttons are used exactly as
// given. Tests queue answers with DialogScript so nothing ever blocks on a dialog.

void showInformation(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("Ledora"));
void showWarning(QWidget* parent, const QString& text, const QString& caption = QStringLiteral("Ledora"));

// Question icon, Yes and No; true for Yes.
bool askYesNo(QWidget* parent, const QString& text, const QString& caption);

// A window whose work could not be saved as it closes: the user keeps it open (No, the
// default, also Escape) or closes it without saving (Yes). Warning icon.
bool askCloseWithoutSaving(QWidget* parent, const QString& text,
                           const QString& caption = QStringLiteral("Ledora"));

// nullopt when cancelled.
std::optional<QString> askText(QWidget* parent, const QString& prompt, const QString& caption,
                               const QString& defaultText = {});

// The input box askText shows, sized to its caption and its default text.
void prepareInputBox(QInputDialog& box, const QString& prompt, const QString& caption,
                     const QString& defaultText);

// The test seam: while a DialogScript exists, no dialog is shown. Each one asked is
// recorded and answered from the queue; one asked with the queue empty is counted in
// unanswered(), warned about, and answered No / Cancel.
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
    // Runs whenever a box is asked, before it is answered: the time a person takes to
    // read it, during which timers fire and events arrive.
    void whileAsked(std::function<void()> reading);

    const QList<DialogRecord>& asked() const;
    int pendingAnswers() const;
    int unanswered() const;

    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
};

} // namespace shell
