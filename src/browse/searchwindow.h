#pragma once

#include "shell/appcontext.h"
#include "shell/recordlook.h"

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

// "Data Search": every record line that holds the text, case-insensitively. Object
// name Form10.
class SearchWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SearchWindow(const shell::AppContext& context, QWidget* parent = nullptr);
    ~SearchWindow() override;

    void open(std::shared_ptr<store::Project> project, const shell::RecordLook& look);

signals:
    // A result was opened; the window closes right after.
    void recordChosen(int n);
    // The window closed, however.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The caption and the field label, in the viewer's language.
    void applyInterfaceTexts();
    void buildSearchStrip();
    void layoutControls();

    void search();
    void takeResults(indexing::LineTable results);
    void showResults();
    void updateResults(indexing::LineTable results);
    void openCurrentResult();
    void escape();
    void makeDefault(QPushButton* button);

    shell::AppContext context_;
    LineModel* model_;
    std::unique_ptr<indexing::RecordLines> lines_; // of the project searched
    bool waitingForResults_ = false;               // searched, and no results shown since
    QWidget* strip_ = nullptr;                     // Picture1
    QLabel* fieldCaption_ = nullptr;               // Label1
    QLineEdit* text_ = nullptr;
    QLabel* searchLink_ = nullptr; // Label2
    QListView* list_;
    QPushButton* searchButton_; // Command1
    QPushButton* openButton_;   // Command2
    QPushButton* defaultButton_ = nullptr;
    bool closedReported_ = true;
};

} // namespace browse
