#pragma once

#include "shell/appcontext.h"
#include "shell/recordlook.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace browse {

class DataFollow;
class LineJob;
class LineModel;
class LineTable;

// "Data Search": every record line that holds the text, case-insensitively. Object
// name Form10.
class SearchWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SearchWindow(const shell::AppContext& context, QWidget* parent = nullptr);
    ~SearchWindow() override;

    void open(const QString& projectFolder, const shell::RecordLook& look);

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
    void runSearch();
    void takeResults(LineTable results, quint64 version);
    void showResults();
    void updateResults(LineTable results);
    void openCurrentResult();
    void escape();
    void makeDefault(QPushButton* button);

    QString projectFolder_;
    shell::AppContext context_;
    LineModel* model_;
    LineJob* search_;
    DataFollow* follow_;
    QString searchedText_;           // of the results shown or coming
    quint64 shownVersion_ = 0;       // of the records the results come from; 0 before any
    QWidget* strip_ = nullptr;       // Picture1
    QLabel* fieldCaption_ = nullptr; // Label1
    QLineEdit* text_ = nullptr;
    QLabel* searchLink_ = nullptr; // Label2
    QListView* list_;
    QPushButton* searchButton_; // Command1
    QPushButton* openButton_;   // Command2
    QPushButton* defaultButton_ = nullptr;
    bool closedReported_ = true;
};

} // namespace browse
