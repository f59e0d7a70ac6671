#pragma once

#include "attachments/opensonrecord.h"
#include "shell/appcontext.h"
#include "shell/placement.h"
#include "shell/recordlook.h"
#include "shell/window.h"
#include "store/photos.h"

#include <QColor>

namespace shell {
class ClickLabel;
class PictureArea;
} // namespace shell

namespace attachments {

// "Photo/Image": the one picture of a record, with commands to attach one through the
// picture picker and to delete it. While a picture is shown, the window remembers per
// record where it stood and how large it was; closing keeps that.
class PhotoWindow : public shell::Window, public OpensOnRecord
{
    Q_OBJECT
public:
    explicit PhotoWindow(const shell::AppContext& context, QWidget* parent = nullptr);
    ~PhotoWindow() override;

    // Shows record n's photo on the record box's background colour, the window placed as
    // it was left with that photo.
    void open(std::shared_ptr<store::Project> project, int n, const shell::RecordLook& look) override;

    bool hasPicture() const;

protected:
    void applyInterfaceTexts() override;
    void closing() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void layoutControls();
    void showPhoto();
    void placeWindow();
    void openPicker();
    void deletePhoto();
    void keepGeometry();

    shell::AppContext context_;
    std::shared_ptr<store::Project> project_;
    QString projectFolder_; // the project's
    int record_ = 0;
    store::PhotoGeometry placedFrom_; // the geometry file as the window was last placed from it
    shell::NormalPlacement* placement_;
    QWidget* strip_ = nullptr;
    shell::ClickLabel* addCommand_ = nullptr;
    shell::ClickLabel* deleteCommand_ = nullptr;
    shell::PictureArea* picture_ = nullptr;
};

} // namespace attachments
