#pragma once

#include "shell/appcontext.h"
#include "shell/window.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace shell {
class PictureArea;
}

namespace appearance {

// "Searching Desktop Images...": a small browser for picture files with a preview. It
// chooses the desktop picture for the preferences window, or a photo that it copies into
// a record. The folder it showed last is kept in Img.ini.
class DesktopImagePicker : public shell::Window
{
    Q_OBJECT
public:
    explicit DesktopImagePicker(const shell::AppContext& context, QWidget* parent = nullptr);
    ~DesktopImagePicker() override;

    // Desktop-picture mode, the one it opens in: the chosen file's path goes to the
    // preferences window (ledora; in vudozur choosing only closes the picker).
    void chooseDesktopPicture();
    // Photo mode: the chosen file is copied in as record n's photo.
    void choosePhotoFor(const QString& projectFolder, int n);
    bool isPhotoMode() const { return photoRecord_ > 0; }

    // Shows the folder with its JPEG and BMP files, the first one selected, as when the
    // user opens it. False, and nothing changes, when it is no folder that can be read.
    bool showFolder(const QString& folder);
    QString folder() const { return folder_; }

signals:
    void desktopPictureChosen(const QString& path);
    // The chosen picture is now the record's photo.
    void photoAttached();

protected:
    void applyInterfaceTexts() override;
    void closing() override;

private:
    void buildControls();
    void connectFolderList();
    void listFolder(const QString& folder, const QStringList& patterns);
    void showPreview();
    QString selectedFile() const;
    void chooseSelected();
    void attachPhoto(const QString& picture);

    shell::AppContext context_;
    QString folder_;
    QString photoProject_;
    int photoRecord_ = 0; // 0: desktop-picture mode
    QLineEdit* folderShown_ = nullptr;
    QListWidget* folders_ = nullptr;
    QListWidget* files_ = nullptr;
    shell::PictureArea* preview_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
};

} // namespace appearance
