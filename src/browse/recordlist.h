#pragma once

#include "shell/appcontext.h"
#include "shell/recordlook.h"
#include "shell/window.h"

#include <QRect>
#include <functional>
#include <memory>

class QLabel;
class QListView;
class QPushButton;

namespace indexing {
class LineTable;
class RecordLines;
} // namespace indexing

namespace store {
class Project;
}

namespace browse {

class LineModel;

// "View Data...": one line per record file, sorted by text. It takes the editor's
// place while it is open; when it closes, the editor takes back its geometry and
// remembers the selected line.
class RecordList : public shell::Window
{
    Q_OBJECT
public:
    explicit RecordList(const shell::AppContext& context, QWidget* parent = nullptr);
    ~RecordList() override;

    // Takes the editor's place (geometry in pixels) and fills the list; selects line
    // position afterwards (the list's remembered Pos; 0 when negative).
    void open(std::shared_ptr<store::Project> project, const shell::RecordLook& look, int position,
              const QRect& geometry);

    // The selected line (once closed, the one selected then); -1 for none.
    int selectedLine() const;

signals:
    // A record was opened (double-click, Enter); the window closes right after.
    void recordChosen(int n);

protected:
    // The caption, in the viewer's language.
    void applyInterfaceTexts() override;
    void closing() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolbar();
    void buildStatusStrip();
    void layoutControls();
    void onClick(const char* pictureName, const std::function<void()>& action);

    void showLines(indexing::LineTable lines);
    void updateLines(indexing::LineTable lines);
    void selectLine(int row);
    void selectFirstLine();
    void selectLastLine();
    void showCurrentLine();
    void findInList();
    void openCurrentRecord();
    void showRecordFileCount();

    shell::AppContext context_;
    LineModel* model_;
    int lineAtClose_ = -1;
    std::unique_ptr<indexing::RecordLines> lines_; // of the project shown
    int position_ = 0;                             // the line to select when the lines first come
    bool waitingForLines_ = true;                  // no lines shown since the window opened

    QWidget* toolbar_ = nullptr;
    QWidget* statusStrip_ = nullptr;
    QListView* list_;
    QLabel* positionLabel_ = nullptr; // Label1
    QLabel* countLabel_ = nullptr;    // Label2
    QLabel* clockLabel_ = nullptr;    // Label3
    QPushButton* openButton_;         // Command1
};

} // namespace browse
