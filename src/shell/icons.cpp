#include "shell/icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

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

QPixmap iconPixmap(const QString& name, int sizePixels)
{
    registerIconResources();
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("%1/%2/%3").arg(name).arg(sizePixels).arg(ratio);
    static QHash<QString, QPixmap> cache;
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    QPixmap pixmap;
    if (renderer.isValid()) {
        const int devicePixels = qRound(sizePixels * ratio);
        pixmap = QPixmap(devicePixels, devicePixels);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        pixmap.setDevicePixelRatio(ratio);
    } else {
        qWarning("No icon named \"%s\"", qPrintable(name));
    }
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/ledora.svg"));
}

} // namespace shell
