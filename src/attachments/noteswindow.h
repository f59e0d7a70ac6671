#pragma once

#include "attachments/recordfilewindow.h"

class QPlainTextEdit;

namespace attachments {

// "Notes": free text about the record shown in the editor, kept in its note file.
class NotesWindow : public RecordFileWindow
{
    Q_OBJECT
public:
    explicit NotesWindow(const shell::AppContext& context, QWidget* parent = nullptr);

protected:
    void applyInterfaceTexts() override;
    void applyLook(const shell::RecordLook& look) override;
    store::LoadedText loadFile() const override;
    void load() override;
    void setReadOnly() override;
    store::SaveOutcome save() override;
    QString unsavedText() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* text_; // Text1
};

} // namespace attachments
