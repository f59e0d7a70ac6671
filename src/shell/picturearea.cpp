/*
 * A framed area that decodes a picture file on the global thread pool and paints it, either
 * stretched or fitted. showPictureFile clears the area and makes a fresh cancel flag shared with
 * the worker. The worker decodes within the screen's size and queues the result back through the
 * application object. show() takes that result only if the area still exists and the flag is still
 * the current, unset one. clear() sets the flag, so a worker still running drops its result.
 * paintEvent scales the picture into drawn_ once for each target size, or draws the notice
 * instead.
 */
#include "shell/picturearea.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>

namespace shell {

namespace {

// To a screen reader the area is a graphic, named as the window names it.
QAccessibleInterface* accessiblePictureArea(const QString& className, QObject* object)
{
    // The factory is asked about every class; null leaves other classes to Qt's own interfaces.
    if (className != QLatin1String(PictureArea::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

} // namespace

PictureArea::PictureArea(const QString& objectName, Fit fit, QWidget* parent)
    : QFrame(parent)
    , fit_(fit)
{
    // The function-local static installs the factory only once per process, whatever the number of
    // areas.
    static const bool accessibleOnce = (QAccessible::installFactory(accessiblePictureArea), true);
    Q_UNUSED(accessibleOnce);
    setObjectName(objectName);
}

PictureArea::~PictureArea()
{
    // Sets any pending flag, so a decode finishing later is dropped.
    clear();
}

void PictureArea::setUndecodableNotice(const QString& notice)
{
    undecodableNotice_ = notice;
}

void PictureArea::showPictureFile(const QString& path)
{
    clear();
    if (path.isEmpty())
        return;
    // One flag per request; clear() above has already set the previous one.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    loading_ = cancelled;
    QThreadPool::globalInstance()->start(
        [area = QPointer<PictureArea>(this), path, largest = largestUsefulSize(), cancelled] {
            // A request cleared before the pool starts it is skipped without decoding.
            if (*cancelled)
                return;
            DecodedPicture decoded = decodePictureFile(path, largest, *cancelled);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [area, cancelled, decoded = std::move(decoded)] {
                    // Shown only when the area is alive, this is still its latest request, and it
                    // was not cancelled.
                    if (area && area->loading_ == cancelled && !*cancelled)
                        area->show(decoded);
                },
                Qt::QueuedConnection);
        });
}

void PictureArea::show(const DecodedPicture& decoded)
{
    loading_.reset();
    picture_ = decoded.image;
    // clear() emptied shownNotice_ when the request began, so a decoded picture leaves no notice.
    // A null image takes the undecodable notice, which may be empty.
    if (decoded.problem == DecodedPicture::Problem::TooLarge)
        shownNotice_ = tr("This picture is too large to be shown.");
    else if (picture_.isNull())
        shownNotice_ = undecodableNotice_;
    // A screen reader tells what is shown: the notice, or that there is a picture.
    setAccessibleDescription(
        picture_.isNull() ? shownNotice_
                          : tr("A picture of %1 by %2 pixels").arg(picture_.width()).arg(picture_.height()));
    update();
    emit pictureShown();
}

void PictureArea::clear()
{
    if (loading_) {
        *loading_ = true;
        loading_.reset();
    }
    // drawn_ is emptied so that the next picture is scaled anew.
    picture_ = QImage();
    drawn_ = QPixmap();
    shownNotice_.clear();
    setAccessibleDescription(QString());
    update();
}

// No window grows beyond its screen, so nothing larger is ever drawn.
QSize PictureArea::largestUsefulSize() const
{
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn)
        return {};
    // Example: a 1920 by 1080 screen at ratio 2 gives 3840 by 2160.
    return shownOn->geometry().size() * shownOn->devicePixelRatio();
}

QRect PictureArea::pictureRect() const
{
    const QRect inside = contentsRect();
    if (fit_ == Fit::Stretch)
        return inside;
    // A small picture is not blown up in a preview.
    const bool fits = picture_.width() <= inside.width() && picture_.height() <= inside.height();
    // Example: inside 400 by 300, a picture of 800 by 400 becomes 400 by 200, while one of 100 by
    // 50 stays 100 by 50. Either way it is centred.
    QRect fitted(QPoint(),
                 fits ? picture_.size() : picture_.size().scaled(inside.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(inside.center());
    return fitted;
}

void PictureArea::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (!picture_.isNull()) {
        const QRect target = pictureRect();
        if (target.isEmpty())
            return;
        const QSize devicePixels = target.size() * devicePixelRatio();
        // Rescales only when the target size changes; repaints at the same size reuse the pixmap.
        if (drawn_.size() != devicePixels) {
            drawn_ = QPixmap::fromImage(
                picture_.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            drawn_.setDevicePixelRatio(devicePixelRatio());
        }
        painter.drawPixmap(target.topLeft(), drawn_);
    } else if (!shownNotice_.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        // Keeps an 8-pixel margin inside the contents.
        painter.drawText(contentsRect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         shownNotice_);
    }
}

} // namespace shell
