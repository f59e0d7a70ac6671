#include "appearance/desktopimagepicker.h"

#include "shell/dialogs.h"
#include "shell/picturearea.h"
#include "shell/tiledbackground.h"
#include "shell/twips.h"
#include "store/photos.h"
#include "store/pictures.h"
#include "store/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

namespace appearance {

namespace {

constexpr QSize defaultSizeTwips(7800, 5400);

// Right after opening the list shows JPEG files only; every folder change shows BMP
// files as well.
const QStringList openingPatterns = {QStringLiteral("*.jpg")};
const QStringList folderPatterns = {QStringLiteral("*.jpg"), QStringLiteral("*.bmp")};

// The listing is the user's disks, not project files: plain QDir, names matched without
// regard to case as the patterns always were, hidden entries left out.
QStringList subfolders(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

QStringList pictureFiles(const QString& folder, const QStringList& patterns)
{
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool isReadableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

DesktopImagePicker::DesktopImagePicker(const shell::AppContext& context, QWidget* parent)
    : shell::Window(QStringLiteral("Form12"), parent)
    , context_(context)
{
    buildControls();
    applyInterfaceTexts();
    shell::useTiledBackground(this, context_.programFolder);
    resize(shell::twipsToPixels(defaultSizeTwips));

    // A remembered folder that is gone (or a package without a DeskTop folder) leaves
    // the lists where a file chooser starts: the current folder.
    const QString start = QDir::cleanPath(store::pickerStartFolder(context_.programFolder));
    if (isReadableFolder(start))
        listFolder(start, openingPatterns);
    else
        listFolder(QDir::currentPath(), openingPatterns);
}

DesktopImagePicker::~DesktopImagePicker() = default;

void DesktopImagePicker::applyInterfaceTexts()
{
    setWindowTitle(context_.text(23, QStringLiteral("Searching Desktop Images...")));
}

void DesktopImagePicker::buildControls()
{
    folderShown_ = new QLineEdit(this);
    folderShown_->setObjectName(QStringLiteral("CurrentFolder"));
    folderShown_->setReadOnly(true);
    folderShown_->setAccessibleName(tr("Folder"));

    folders_ = new QListWidget(this);
    folders_->setObjectName(QStringLiteral("Dir1"));
    folders_->setAccessibleName(tr("Folders"));
    connectFolderList();

    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("File1"));
    files_->setAccessibleName(tr("Pictures"));
    connect(files_, &QListWidget::currentRowChanged, this, &DesktopImagePicker::showPreview);
    connect(files_, &QListWidget::itemDoubleClicked, this, &DesktopImagePicker::chooseSelected);

    preview_ =
        new shell::PictureArea(QStringLiteral("Image2"), shell::PictureArea::Fit::KeepProportions, this);
    preview_->setAccessibleName(tr("Preview"));
    preview_->setUndecodableNotice(tr("This file is no picture that can be shown."));
    preview_->setMinimumSize(shell::twipsToPixels(QSize(1800, 1800)));
    preview_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    preview_->setBackgroundRole(QPalette::Base);
    preview_->setAutoFillBackground(true);

    auto* hint = new QLabel(QStringLiteral("To load Database double click its folder or press Enter on the "
                                           "keyboarad"),
                            this);
    hint->setObjectName(QStringLiteral("a0"));
    hint->setWordWrap(true);

    // The window's default button, never shown: it only serves the Enter key.
    chooseButton_ = new QPushButton(QStringLiteral(">>"), this);
    chooseButton_->setObjectName(QStringLiteral("Command1"));
    chooseButton_->hide();
    connect(chooseButton_, &QPushButton::clicked, this, &DesktopImagePicker::chooseSelected);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        enter->setContext(Qt::WindowShortcut);
        connect(enter, &QShortcut::activated, chooseButton_, &QPushButton::click);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(folderShown_, 0, 0, 1, 2);
    grid->addWidget(folders_, 1, 0);
    grid->addWidget(files_, 2, 0);
    grid->addWidget(preview_, 1, 1, 2, 1);
    grid->addWidget(hint, 3, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
}

// ledora opens a folder on a single click; vudozur's folder list only on a double-click.
// The list is refilled once the click is over, not under the view's feet.
void DesktopImagePicker::connectFolderList()
{
    const auto open = [this](QListWidgetItem* item) {
        const QString folder = item->data(Qt::UserRole).toString();
        QMetaObject::invokeMethod(
            this, [this, folder] { showFolder(folder); }, Qt::QueuedConnection);
    };
    if (context_.isViewer())
        connect(folders_, &QListWidget::itemDoubleClicked, this, open);
    else
        connect(folders_, &QListWidget::itemClicked, this, open);
}

void DesktopImagePicker::chooseDesktopPicture()
{
    photoProject_.clear();
    photoRecord_ = 0;
}

void DesktopImagePicker::choosePhotoFor(const QString& projectFolder, int n)
{
    photoProject_ = projectFolder;
    photoRecord_ = n;
}

bool DesktopImagePicker::showFolder(const QString& folder)
{
    const QString cleaned = QDir::cleanPath(folder);
    if (!isReadableFolder(cleaned))
        return false;
    listFolder(cleaned, folderPatterns);
    if (files_->count() > 0)
        files_->setCurrentRow(0);
    else
        preview_->clear();
    return true;
}

void DesktopImagePicker::listFolder(const QString& folder, const QStringList& patterns)
{
    folder_ = folder;
    folderShown_->setText(QDir::toNativeSeparators(folder));

    folders_->clear();
    QDir above(folder);
    if (above.cdUp()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), folders_);
        up->setData(Qt::UserRole, above.absolutePath());
    }
    const QDir here(folder);
    for (const QString& name : subfolders(folder)) {
        auto* item = new QListWidgetItem(name, folders_);
        item->setData(Qt::UserRole, here.absoluteFilePath(name));
    }

    // No entry is selected until the user (or a folder change) picks one.
    const QSignalBlocker quiet(files_);
    files_->clear();
    files_->addItems(pictureFiles(folder, patterns));
    files_->setCurrentRow(-1);
}

QString DesktopImagePicker::selectedFile() const
{
    const QListWidgetItem* item = files_->currentItem();
    return item ? QDir(folder_).absoluteFilePath(item->text()) : QString();
}

void DesktopImagePicker::showPreview()
{
    const QString picture = selectedFile();
    if (picture.isEmpty())
        preview_->clear();
    else
        preview_->showPictureFile(picture);
}

// With no file selected there is nothing to choose: the folder itself is never taken.
void DesktopImagePicker::chooseSelected()
{
    const QString picture = selectedFile();
    if (picture.isEmpty())
        return;
    if (isPhotoMode()) {
        attachPhoto(picture);
        return;
    }
    if (!context_.isViewer())
        emit desktopPictureChosen(picture);
    close();
}

// A copy that fails leaves the earlier photo and the picker open, to choose again.
void DesktopImagePicker::attachPhoto(const QString& picture)
{
    const store::WriteResult attached = store::attachPhoto(photoProject_, photoRecord_, picture);
    if (!attached) {
        shell::showWarning(this, tr("The picture could not be attached to record %1; its photo stays as "
                                    "it was.\n\n%2")
                                     .arg(photoRecord_)
                                     .arg(attached.error));
        return;
    }
    emit photoAttached();
    close();
}

// The folder is a convenience for the next opening: one that cannot be written keeps
// nobody from closing.
void DesktopImagePicker::closing()
{
    [[maybe_unused]] const store::WriteResult remembered =
        store::writePickerFolder(context_.programFolder, folder_);
}

} // namespace appearance
