/*
 * Shows one record's photo under a strip of two commands, add and delete, and places the window
 * from the record's geometry file. open() takes the project and record, shows the picture and then
 * places the window. placeWindow() keeps the geometry it read in placedFrom_, which closing()
 * passes through keepGeometry() to decide what is written back. Adding goes through the shared
 * picture picker, whose signal refreshes the picture; deleting asks first, then shows and places
 * the window afresh.
 */
#include "attachments/photowindow.h"

#include "appearance/desktopimagepicker.h"
#include "attachments/photoplacement.h"
#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/picturearea.h"
#include "shell/placement.h"
#include "shell/twips.h"
#include "shell/windowregistry.h"
#include "store/photos.h"
#include "store/project.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

namespace attachments {

namespace {

// Twips. The picture fills the window below the command strip.
constexpr int stripHeight = 720;
constexpr int buttonSize = 480;
constexpr int buttonTop = 120;
constexpr int addLeft = 120;
constexpr int deleteLeft = 720;
// Outer size: small, yet with both commands and some of the picture in sight.
constexpr QSize smallestWindowTwips(2400, 2160);

QRect screenTwips(const QScreen* screen)
{
    // Without a screen, a 1024 x 768 pixel screen is assumed so the window can still be placed.
    if (!screen)
        return {QPoint(), shell::pixelsToTwips(QSize(1024, 768))};
    const QRect pixels = screen->geometry();
    return {QPoint(shell::pixelsToTwips(pixels.left()), shell::pixelsToTwips(pixels.top())),
            shell::pixelsToTwips(pixels.size())};
}

} // namespace

PhotoWindow::PhotoWindow(const shell::AppContext& context, QWidget* parent)
    : shell::Window(QStringLiteral("Form14"), parent)
    , context_(context)
    , placement_(new shell::NormalPlacement(this))
{
    // The smallest size is an outer size; Qt's minimum size counts the client area, so the frame
    // comes off first.
    setMinimumSize(shell::twipsToPixels(shell::clientTwips(smallestWindowTwips)));
    setAutoFillBackground(true);
    buildControls();
    applyInterfaceTexts();
}

PhotoWindow::~PhotoWindow() = default;

void PhotoWindow::applyInterfaceTexts()
{
    setWindowTitle(context_.text(40, QStringLiteral("Photo/Image")));
    addCommand_->setToolTip(context_.text(41, QStringLiteral("Add Photo/Image")));
    deleteCommand_->setToolTip(context_.text(42, QStringLiteral("Delete Photo/Image")));
    picture_->setAccessibleName(windowTitle());
}

void PhotoWindow::buildControls()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setBackgroundRole(QPalette::Button);
    strip->setAutoFillBackground(true);
    strip_ = strip;

    const int buttonPixels = shell::twipsToPixels(buttonSize);
    addCommand_ = shell::ClickLabel::picture(QStringLiteral("Image5"), QStringLiteral("addphoto"), QString(),
                                             strip_, buttonPixels);
    addCommand_->move(shell::twipsToPixels(addLeft), shell::twipsToPixels(buttonTop));
    deleteCommand_ = shell::ClickLabel::picture(QStringLiteral("Image2"), QStringLiteral("delete"), QString(),
                                                strip_, buttonPixels);
    deleteCommand_->move(shell::twipsToPixels(deleteLeft), shell::twipsToPixels(buttonTop));
    connect(addCommand_, &shell::ClickLabel::clicked, this, &PhotoWindow::openPicker);
    connect(deleteCommand_, &shell::ClickLabel::clicked, this, &PhotoWindow::deletePhoto);

    picture_ = new shell::PictureArea(QStringLiteral("Image1"), shell::PictureArea::Fit::Stretch, this);
    picture_->setUndecodableNotice(tr("This photo cannot be shown: its file is damaged or is no picture."));
}

void PhotoWindow::open(std::shared_ptr<store::Project> project, int n, const shell::RecordLook& look)
{
    project_ = std::move(project);
    projectFolder_ = project_->folder();
    record_ = n;
    QPalette colours = palette();
    // Only the window's background takes the record look; the strip keeps the button colours set
    // in buildControls().
    colours.setColor(QPalette::Window, look.background);
    setPalette(colours);

    // The photo is shown before placing, and placing reads the geometry file afresh at each
    // opening, so the window takes the place kept for this record.
    showPhoto();
    placeWindow();
    show();
    raise();
    activateWindow();
}

bool PhotoWindow::hasPicture() const
{
    // A picture still loading counts too, so closing during a load still keeps the window's place.
    return picture_->hasPicture() || picture_->isLoading();
}

void PhotoWindow::showPhoto()
{
    picture_->showPictureFile(store::photoFile(projectFolder_, record_));
}

void PhotoWindow::placeWindow()
{
    placedFrom_ = store::readPhotoGeometry(projectFolder_, record_);
    // A window not yet shown may have no screen; the primary screen is used then.
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect twips = photoWindowTwips(placedFrom_, screenTwips(shownOn), smallestWindowTwips);
    // The stored size is an outer size while resize() takes the client size, so the frame is taken
    // off first.
    resize(shell::twipsToPixels(shell::clientTwips(twips.size())));
    move(shell::twipsToPixels(twips.left()), shell::twipsToPixels(twips.top()));
    shell::keepOnScreen(this);
}

void PhotoWindow::layoutControls()
{
    const int stripPixels = shell::twipsToPixels(stripHeight);
    strip_->setGeometry(0, 0, width(), stripPixels);
    // A window shorter than the strip gives the picture a height of 0, not a negative one.
    picture_->setGeometry(0, stripPixels, width(), std::max(0, height() - stripPixels));
}

// The picker copies the chosen picture in; the new photo shows where the window stands,
// and the window takes the keyboard back when the picker closes.
void PhotoWindow::openPicker()
{
    // The signals are connected inside the function that builds the picker, so they are made only
    // when a picker is built.
    auto* picker = context_.windows->obtain<appearance::DesktopImagePicker>(
        shell::WindowRegistry::Group::Record, std::function<appearance::DesktopImagePicker*()>([this] {
            auto* made = new appearance::DesktopImagePicker(context_);
            connect(made, &appearance::DesktopImagePicker::photoAttached, this, &PhotoWindow::showPhoto);
            connect(made, &appearance::DesktopImagePicker::closed, this, [this] {
                // A picker closing after this window was hidden leaves the keyboard where it is.
                if (isVisible())
                    activateWindow();
            });
            return made;
        }));
    picker->choosePhotoFor(projectFolder_, record_);
    shell::placeBeside(picker, this);
    picker->show();
    picker->raise();
    picker->activateWindow();
}

// Without its photo the record's window goes back to the default place and size.
void PhotoWindow::deletePhoto()
{
    const QString question = context_.text(42, QStringLiteral("Delete Photo/Image"));
    // Outside the viewer the caption is the fixed text "Delete Record" and only the question is
    // translated.
    const QString caption = context_.isViewer() ? question : QStringLiteral("Delete Record");
    if (!shell::askYesNo(this, question + u'?', caption))
        return;
    const store::WriteResult deleted = store::deletePhoto(projectFolder_, record_);
    // A failed deletion is reported, yet the picture and place are still refreshed from disk, so
    // the window shows what the files now hold.
    if (!deleted)
        shell::showWarning(this, tr("The photo could not be deleted.\n\n%1").arg(deleted.error));
    showPhoto();
    placeWindow();
}

// Where the window stood matters only with a picture in it; without one the next
// opening takes the default place. The geometry is a convenience: a file that cannot
// be written keeps nobody from closing.
void PhotoWindow::keepGeometry()
{
    // Whether a picture is there is decided at closing, so a photo added or deleted while the
    // window was open settles which file operation runs.
    if (!hasPicture()) {
        [[maybe_unused]] const store::WriteResult removed =
            store::removePhotoGeometry(projectFolder_, record_);
        return;
    }
    [[maybe_unused]] const store::WriteResult kept =
        store::writePhotoGeometry(projectFolder_, record_, geometryToKeep(placedFrom_, placement_->frame()));
}

void PhotoWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void PhotoWindow::closing()
{
    keepGeometry();
    // Only a picker in photo mode is closed; one opened for another purpose stays open.
    if (auto* picker = context_.windows->find<appearance::DesktopImagePicker>();
        picker && picker->isPhotoMode())
        picker->close();
}

} // namespace attachments
