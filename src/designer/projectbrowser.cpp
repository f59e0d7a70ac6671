#include "designer/projectbrowser.h"

#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/escapeclose.h"
#include "shell/placement.h"
#include "shell/shell.h"
#include "shell/tiledbackground.h"
#include "shell/twips.h"
#include "store/projectfolders.h"
#include "store/settings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

namespace designer {

namespace {

const QColor instructionColour(128, 128, 128);
constexpr QSize defaultSizeTwips(5100, 6300);

// "/" stays "/": the root has no parent.
QString parentFolder(const QString& folder)
{
    QDir dir(folder);
    return dir.cdUp() ? dir.absolutePath() : folder;
}

bool isInside(const QString& folder, const QString& root)
{
    if (folder.compare(root, Qt::CaseInsensitive) == 0)
        return true;
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return folder.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

ProjectBrowser::ProjectBrowser(const shell::AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , context_(context)
    , iconProvider_(std::make_unique<QFileIconProvider>())
    , folderModel_(std::make_unique<QFileSystemModel>())
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Load Project"));
    buildControls();
    shell::useTiledBackground(this, context_.programFolder);
    shell::closeOnEscape(this);
    resize(shell::twipsToPixels(defaultSizeTwips));
    shell::centreOnScreen(this);

    // Showing the remembered folder is no entry into it: a project there is not opened.
    showFolder(startingFolder());
}

ProjectBrowser::~ProjectBrowser() = default;

void ProjectBrowser::buildControls()
{
    driveList_ = makeDriveList();
    folderList_ = makeFolderList();
    folderShown_ = new QLineEdit(this);
    folderShown_->setObjectName(QStringLiteral("CurrentFolder"));
    folderShown_->setReadOnly(true);
    folderShown_->setAccessibleName(QStringLiteral("Folder"));

    auto* instruction = new QLabel(QStringLiteral("To load Database double click its folder"), this);
    instruction->setObjectName(QStringLiteral("a0"));
    instruction->setWordWrap(true);
    QPalette grey = instruction->palette();
    grey.setColor(QPalette::WindowText, instructionColour);
    instruction->setPalette(grey);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(driveList_);
    layout->addWidget(folderShown_);
    layout->addWidget(folderList_, 1);
    layout->addLayout(makeGoToCommands());
    layout->addWidget(instruction);
    // Tab follows the window from top to bottom.
    setTabOrder(driveList_, folderShown_);
    setTabOrder(folderShown_, folderList_);
}

// The file-system roots and, besides them, the user's home: on Linux the root alone is
// a long way from anything the user keeps.
QComboBox* ProjectBrowser::makeDriveList()
{
    auto* drives = new QComboBox(this);
    drives->setObjectName(QStringLiteral("Drive1"));
    drives->setAccessibleName(QStringLiteral("Drive"));
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives())
        roots.append(drive.absoluteFilePath());
    roots.append(QDir::homePath());
    for (const QString& root : roots)
        drives->addItem(iconProvider_->icon(QFileInfo(root)), QDir::toNativeSeparators(root), root);
    connect(drives, &QComboBox::activated, this,
            [this, drives](int index) { enterFolder(drives->itemData(index).toString()); });
    return drives;
}

QListView* ProjectBrowser::makeFolderList()
{
    // Folders only, hidden ones left out; ".." is kept as the way up.
    folderModel_->setIconProvider(iconProvider_.get());
    folderModel_->setFilter(QDir::AllDirs | QDir::NoDot | QDir::Drives);
    folderModel_->setReadOnly(true);

    auto* folders = new QListView(this);
    folders->setObjectName(QStringLiteral("Dir1"));
    folders->setAccessibleName(QStringLiteral("Folders"));
    folders->setAccessibleDescription(QStringLiteral("To load Database double click its folder"));
    folders->setModel(folderModel_.get());
    folders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // activated: a double-click, or Enter on the keyboard.
    connect(folders, &QListView::activated, this,
            [this](const QModelIndex& index) { enterFolder(folderModel_->filePath(index)); });
    return folders;
}

// "Go To:" with "Database Folder" and "Explorer".
QLayout* ProjectBrowser::makeGoToCommands()
{
    auto* goTo = new QLabel(QStringLiteral("Go To:"), this);
    goTo->setObjectName(QStringLiteral("Label2"));
    auto* databaseFolderCommand =
        shell::ClickLabel::link(QStringLiteral("Label3"), QStringLiteral("Database Folder"),
                                QStringLiteral("Folder Standard"), shell::ClickLabel::commandColour(), this);
    auto* explorerCommand = shell::ClickLabel::link(QStringLiteral("a2"), QStringLiteral("Explorer"),
                                                    QStringLiteral("Go to the selected folder"),
                                                    shell::ClickLabel::commandColour(), this);
    connect(databaseFolderCommand, &shell::ClickLabel::clicked, this, [this] {
        const QString projects = databaseFolder();
        if (!projects.isEmpty())
            enterFolder(projects);
    });
    connect(explorerCommand, &shell::ClickLabel::clicked, this, [this] {
        if (context_.shell)
            shell::openOrTell(*context_.shell, currentFolder_, this);
    });

    auto* commands = new QHBoxLayout;
    commands->addWidget(goTo);
    commands->addSpacing(6);
    commands->addWidget(databaseFolderCommand);
    commands->addSpacing(12);
    commands->addWidget(explorerCommand);
    commands->addStretch();
    return commands;
}

// The Projects folder, made when it is missing; empty when it cannot be made.
QString ProjectBrowser::databaseFolder() const
{
    return store::ensureProjectsFolder(context_.programFolder);
}

// The remembered folder when it still exists, else the Projects folder; the program
// folder and the home folder only when even Projects cannot be made.
QString ProjectBrowser::startingFolder() const
{
    const QString remembered = store::readDirIni(context_.programFolder);
    const QStringList candidates = {remembered, databaseFolder(), context_.programFolder, QDir::homePath()};
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && QDir::isAbsolutePath(candidate) && QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return QDir::rootPath();
}

void ProjectBrowser::showFolder(const QString& folder)
{
    currentFolder_ = folder;
    folderList_->setRootIndex(folderModel_->setRootPath(folder));
    folderShown_->setText(QDir::toNativeSeparators(folder));
    selectDriveOf(folder);
}

// Every folder the user enters is examined, however it was entered.
void ProjectBrowser::enterFolder(const QString& folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    // A folder that vanished or cannot be listed would leave the user with an empty
    // list and no way up; stay where we are.
    if (!QFileInfo(cleaned).isDir() || !QDir(cleaned).isReadable())
        return;
    showFolder(cleaned);
    if (store::isProjectFolder(cleaned))
        openProject(cleaned);
}

void ProjectBrowser::openProject(const QString& folder)
{
    const QString title = store::projectTitle(folder);
    const store::WriteResult written = store::writeLastIni(context_.programFolder, {folder, title});
    if (!written)
        shell::showWarning(this, QStringLiteral("The project opens, but \"Reload Last Database\" will not "
                                                "find it: Last.ini could not be saved.\n\n%1")
                                     .arg(written.error));
    projectOpened_ = true;
    // The receiver may close or delete this window itself.
    QPointer<ProjectBrowser> self(this);
    emit projectChosen(folder, title);
    if (self)
        close();
}

// The root that holds the folder, the longest one when several do (home inside "/").
void ProjectBrowser::selectDriveOf(const QString& folder)
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < driveList_->count(); ++i) {
        const QString root = driveList_->itemData(i).toString();
        if (isInside(folder, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best >= 0)
        driveList_->setCurrentIndex(best);
}

void ProjectBrowser::closeEvent(QCloseEvent* event)
{
    if (!finished_) {
        finished_ = true;
        // The next opening shows the folder above the one shown now: after a project
        // was opened, the folder that holds it. The parent is only remembered, never
        // examined, so closing never opens a project by itself. Without Dir.ini the next
        // opening starts in the Projects folder.
        [[maybe_unused]] const store::WriteResult remembered =
            store::writeDirIni(context_.programFolder, parentFolder(currentFolder_));
        if (!projectOpened_)
            emit closedWithoutProject();
    }
    QWidget::closeEvent(event);
}

} // namespace designer
