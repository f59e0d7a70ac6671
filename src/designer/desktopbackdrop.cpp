/*
 * Shows the black desktop backdrop and keeps it behind a window. The backdrop is a frameless
 * window that stays at the bottom and takes no focus; it covers the primary screen down to a
 * bottom strip and stretches the desktop picture over it. Backdrops are reached through the window
 * registry: obtain makes one when needed, and showAnew closes the open one and shows a fresh one.
 * BackdropKeeper watches one window's Show and state-change events and, while enabled, hides the
 * backdrop or brings it back and raises the window above it.
 */
#include "designer/desktopbackdrop.h"

#include "shell/picturearea.h"
#include "shell/twips.h"
#include "shell/windowregistry.h"
#include "store/pictures.h"
#include "store/textfile.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace designer {

namespace {

// What the backdrop leaves uncovered at the bottom, and the picture above that again.
constexpr int bottomStripTwips = 200;

} // namespace

// The flags keep the backdrop frameless, beneath other windows and out of the focus chain.
DesktopBackdrop::DesktopBackdrop(const shell::AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint |
                          Qt::WindowDoesNotAcceptFocus)
    , picture_(new shell::PictureArea(QStringLiteral("picture"), shell::PictureArea::Fit::Stretch, this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Ledora"));
    // Showing the backdrop must never take the focus from the window in front of it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A black Window colour with auto-fill paints black wherever the picture leaves the window
    // uncovered.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    // A picture that cannot be read or decoded leaves the backdrop black.
    picture_->showPictureFile(store::desktopPictureFile(context.programFolder));
    coverPrimaryScreen();
}

DesktopBackdrop* DesktopBackdrop::obtain(const shell::AppContext& context)
{
    // The factory is used by obtain when no backdrop is open; the new one is not shown.
    return context.windows->obtain<DesktopBackdrop>(shell::WindowRegistry::Group::Designer,
                                                    [&context] { return new DesktopBackdrop(context); });
}

DesktopBackdrop* DesktopBackdrop::showAnew(const shell::AppContext& context)
{
    if (auto* open = context.windows->find<DesktopBackdrop>())
        open->close();
    DesktopBackdrop* backdrop = obtain(context);
    backdrop->show();
    return backdrop;
}

bool DesktopBackdrop::hasPicture() const
{
    return picture_->hasPicture();
}

void DesktopBackdrop::coverPrimaryScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the geometry is left as it was.
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const int strip = shell::twipsToPixels(bottomStripTwips);
    // With a screen 1080 pixels high and a strip of s pixels, the window is 1080 − s high and the
    // picture 1080 − 2s, so a second strip of black shows above the window's bottom edge.
    setGeometry(area.x(), area.y(), area.width(), area.height() - strip);
    picture_->setGeometry(0, 0, width(), height() - strip);
}

// The keeper is parented to the window it watches, so it is deleted with that window.
BackdropKeeper::BackdropKeeper(QWidget* keptWindow, const shell::AppContext& context)
    : QObject(keptWindow)
    , keptWindow_(keptWindow)
    , context_(context)
{
    keptWindow_->installEventFilter(this);
}

void BackdropKeeper::setEnabled(bool on)
{
    enabled_ = on;
    // Turning the keeper on acts at once when the window is already visible.
    if (on && keptWindow_->isVisible())
        keep();
}

bool BackdropKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (enabled_ && (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange))
        keep();
    // Events are only watched; each is passed on to the normal handling.
    return QObject::eventFilter(watched, event);
}

// Minimised: the backdrop goes. Normal: it comes back, behind the window. Maximised:
// nothing changes.
void BackdropKeeper::keep()
{
    const Qt::WindowStates state = keptWindow_->windowState();
    if (state & Qt::WindowMinimized) {
        // Minimising hides only a backdrop that exists; none is made.
        if (auto* backdrop = context_.windows->find<DesktopBackdrop>())
            backdrop->hide();
    } else if (!(state & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // Once the backdrop is shown, the kept window is raised so it stays in front.
        DesktopBackdrop::obtain(context_)->show();
        keptWindow_->raise();
    }
}

} // namespace designer
