#include "shell/icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <future>
#include <vector>

// The icons live in a static library, whose resources must be registered by hand.
static void registerIconResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace shell {

namespace {

qreal screenRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QString keyOf(const QString& name, int sizePixels, qreal ratio)
{
    return QStringLiteral("%1/%2/%3").arg(name).arg(sizePixels).arg(ratio);
}

// Any thread: an image can be painted anywhere, a pixmap only on the windows' thread.
QImage drawIcon(const QString& name, int sizePixels, qreal ratio)
{
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!renderer.isValid())
        return {};
    const int devicePixels = qRound(sizePixels * ratio);
    QImage image(devicePixels, devicePixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

using Drawn = QHash<QString, QImage>;

// What the windows' thread keeps: the icons as pixmaps, and those still being drawn
// aside, in batches. Each icon is drawn once for each size, so both stay small.
struct IconStore
{
    QHash<QString, QPixmap> pixmaps;
    std::vector<std::shared_future<Drawn>> batches;
};

IconStore& icons()
{
    static IconStore store;
    return store;
}

// The icon drawn aside, once it is ready; a null image when it was never asked for.
QImage takeDrawnAside(const QString& key)
{
    for (const std::shared_future<Drawn>& batch : icons().batches) {
        const Drawn& drawn = batch.get();
        if (const auto found = drawn.constFind(key); found != drawn.constEnd())
            return *found;
    }
    return {};
}

} // namespace

void prepareIcons(const QStringList& names, int sizePixels)
{
    registerIconResources();
    const qreal ratio = screenRatio();
    QStringList wanted;
    for (const QString& name : names) {
        if (!icons().pixmaps.contains(keyOf(name, sizePixels, ratio)))
            wanted.append(name);
    }
    if (wanted.isEmpty())
        return;
    icons().batches.push_back(std::async(std::launch::async, [wanted, sizePixels, ratio] {
        Drawn drawn;
        for (const QString& name : wanted)
            drawn.insert(keyOf(name, sizePixels, ratio), drawIcon(name, sizePixels, ratio));
        return drawn;
    }));
}

QPixmap iconPixmap(const QString& name, int sizePixels)
{
    registerIconResources();
    const qreal ratio = screenRatio();
    const QString key = keyOf(name, sizePixels, ratio);
    if (const auto it = icons().pixmaps.constFind(key); it != icons().pixmaps.constEnd())
        return *it;

    QImage image = takeDrawnAside(key);
    if (image.isNull())
        image = drawIcon(name, sizePixels, ratio);
    if (image.isNull())
        qWarning("No icon named \"%s\"", qPrintable(name));
    const QPixmap pixmap = QPixmap::fromImage(std::move(image));
    icons().pixmaps.insert(key, pixmap);
    return pixmap;
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/ledora.svg"));
}

} // namespace shell
