#pragma once

#include "shell/appcontext.h"
#include "shell/recordlook.h"
#include "shell/window.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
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

// "Data Search": every record line that holds the text, case-insensitively.
class SearchWindow : public shell::Window
{
    Q_OBJECT
public:
    explicit SearchWindow(const shell::AppContext& context, QWidget* parent = nullptr);
    ~SearchWindow() override;

    void open(std::shared_ptr<store::Project> project, const shell::RecordLook& look);

signals:
    // A result was opened; the window closes right after.
    void recordChosen(int n);

protected:
    // The caption and the field label, in the viewer's language.
    void applyInterfaceTexts() override;
    // The first Escape clears the typed text, the next one (with nothing typed) closes.
    void escape() override;
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildSearchStrip();
    void layoutControls();

    void search();
    void takeResults(indexing::LineTable results);
    void updateResults(indexing::LineTable results);
    void searchOver();
    void openCurrentResult();
    // Ctrl+P: the records of the results, in the print preview.
    void printResults();
    void makeDefault(QPushButton* button);

    shell::AppContext context_;
    LineModel* model_;
    std::shared_ptr<store::Project> project_;
    std::unique_ptr<indexing::RecordLines> lines_; // of the project searched
    bool searching_ = false;                       // searched, and the search's scan is not over
    bool resultsShown_ = false;                    // results shown since the last search
    QWidget* strip_ = nullptr;                     // Picture1
    QLabel* fieldCaption_ = nullptr;               // Label1
    QLineEdit* text_ = nullptr;
    QLabel* searchLink_ = nullptr; // Label2
    QListView* list_;
    QPushButton* searchButton_; // Command1
    QPushButton* openButton_;   // Command2
    QPushButton* defaultButton_ = nullptr;
};

} // namespace browse
