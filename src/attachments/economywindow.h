#pragma once

#include "attachments/recordfilewindow.h"
#include "shell/visibletimer.h"

class QLabel;
class QPlainTextEdit;

namespace shell {
class ClickLabel;
}

namespace attachments {

// "Economy": a small money ledger for the record shown in the editor, one entry per
// line with its amount from character 40 on, and the total of the amounts. The file
// follows the text within a tenth of a second while the window is open.
class EconomyWindow : public RecordFileWindow
{
    Q_OBJECT
public:
    explicit EconomyWindow(const shell::AppContext& context, QWidget* parent = nullptr);

protected:
    void applyInterfaceTexts() override;
    void applyLook(const shell::RecordLook& look) override;
    store::LoadedText loadFile() const override;
    void load() override;
    void setReadOnly() override;
    store::SaveOutcome save() override;
    QString unsavedText() const override;

private:
    void writeAndSum();
    void appendDate();
    QString ledgerText() const;

    QLabel* header_;                 // Label1
    QPlainTextEdit* text_;           // Text1
    QLabel* totalCaption_;           // Label2
    QLabel* total_;                  // Label3
    shell::ClickLabel* dateLink_;    // Label4
    shell::VisibleTimer writeTimer_; // Timer2
    bool failureShown_ = false;      // a failing write is told once, not at every change
};

} // namespace attachments
