#pragma once

#include "shell/appcontext.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QFileIconProvider;
class QFileSystemModel;
class QLayout;
class QLineEdit;
class QListView;

namespace designer {

// "Load Project": drives and folders; entering a folder that holds a project opens it.
class ProjectBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit ProjectBrowser(const shell::AppContext& context, QWidget* parent = nullptr);
    ~ProjectBrowser() override;

    // The folder the list shows.
    QString currentFolder() const { return currentFolder_; }

signals:
    // A project folder was entered: Last.ini is written, the browser closes right after.
    void projectChosen(const QString& projectFolder, const QString& title);
    // The browser closed without opening a project (close box or Escape).
    void closedWithoutProject();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QComboBox* makeDriveList();
    QListView* makeFolderList();
    QLayout* makeGoToCommands();
    QString startingFolder() const;
    QString databaseFolder() const;
    void showFolder(const QString& folder);
    void enterFolder(const QString& folder);
    void openProject(const QString& folder);
    void selectDriveOf(const QString& folder);

    shell::AppContext context_;
    // The widgets' provider falls back on the style's folder and drive icons where the
    // desktop has no icon theme. The model uses it until it is gone: declared after it.
    std::unique_ptr<QFileIconProvider> iconProvider_;
    std::unique_ptr<QFileSystemModel> folderModel_;
    QComboBox* driveList_ = nullptr;
    QLineEdit* folderShown_ = nullptr;
    QListView* folderList_ = nullptr;
    QString currentFolder_;
    bool projectOpened_ = false;
    bool finished_ = false;
};

} // namespace designer
