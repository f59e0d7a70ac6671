#pragma once

#include "attachments/recordfilewindow.h"
#include "store/links.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace shell {
class ClickLabel;
}

namespace attachments {

// "Web Links Managment": the web links of the record shown in the editor, each a title
// and an address, kept in list order; a link opens with the desktop.
class LinksWindow : public RecordFileWindow
{
    Q_OBJECT
public:
    explicit LinksWindow(const shell::AppContext& context, QWidget* parent = nullptr);

protected:
    void applyInterfaceTexts() override;
    void applyLook(const shell::RecordLook& look) override;
    store::LoadedText loadFile() const override;
    void load() override;
    void setReadOnly() override;
    store::SaveOutcome save() override;
    QString unsavedText() const override;
    void escape() override;

private:
    // The list, a new link being typed, or a link taken out of the list to be edited.
    enum class Mode { List, NewLink, EditLink };

    void buildListPanel();
    void buildEditPanel();
    void onListKey(Qt::Key key, void (LinksWindow::*command)());

    void newLink();
    void editLink();
    void deleteLink();
    void openLink();
    void storeEditedLink();
    void cancelEditing();
    void showMode(Mode mode);

    void appendLink(const store::Link& link);
    void selectRow(int row);
    std::optional<store::Link> selectedLink() const;
    QList<store::Link> links() const;
    void tellNoLinkSelected();

    Mode mode_ = Mode::List;
    bool readOnly_ = false; // the file could not be read: new, edit and delete do nothing
    // The row last selected; the list comes back to it after an edit or a deletion.
    int position_ = 0; // Pos

    QWidget* listPanel_ = nullptr;               // Picture1
    shell::ClickLabel* newButton_ = nullptr;     // Image2
    shell::ClickLabel* editButton_ = nullptr;    // Image1
    shell::ClickLabel* deleteButton_ = nullptr;  // Image3
    shell::ClickLabel* exploreButton_ = nullptr; // Image4
    QListWidget* list_ = nullptr;                // List1: titles, each carrying its address
    QWidget* editPanel_ = nullptr;               // Picture2
    QLabel* titleCaption_ = nullptr;             // Label6
    QLineEdit* title_ = nullptr;                 // Text1
    QLabel* addressCaption_ = nullptr;           // Label1
    QLineEdit* address_ = nullptr;               // Text2
    shell::ClickLabel* saveLink_ = nullptr;      // Label5
    shell::ClickLabel* cancelLink_ = nullptr;    // Label2
    shell::ClickLabel* refreshLink_ = nullptr;   // Label3
    QLabel* noteCaption_ = nullptr;              // Label8
    QLabel* escapeHint_ = nullptr;               // Label4
    QLabel* cancelHint_ = nullptr;               // Label7
};

} // namespace attachments
