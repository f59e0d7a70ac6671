#include "shell/tiledbackground.h"

#include "store/programfolder.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace shell {

namespace {

// One picture per path for the whole program: every window shares the same tile.
QPixmap cachedPicture(const QString& path)
{
    static QHash<QString, QPixmap> pictures;
    auto it = pictures.find(path);
    if (it == pictures.end())
        it = pictures.insert(path, QPixmap(path));
    return *it;
}

// Paints the tile before the window's own paint handler, so that controls and anything
// the window draws lie on top of it.
class TiledBackground : public QObject
{
    Q_OBJECT
public:
    TiledBackground(QWidget* window, const QPixmap& tile)
        : QObject(window)
        , tile_(tile)
    {
        window->installEventFilter(this);
    }

    void setTile(const QPixmap& tile) { tile_ = tile; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !tile_.isNull()) {
            auto* window = static_cast<QWidget*>(watched);
            QPainter painter(window);
            PaintTiledBackground(painter, window->rect(), tile_);
        }
        return false;
    }

private:
    QPixmap tile_;
};

} // namespace

void PaintTiledBackground(QPainter& painter, const QRect& area, const QPixmap& tile)
{
    if (tile.isNull() || tile.width() <= 0 || tile.height() <= 0 || area.isEmpty())
        return;
    // The paint engine fills only what lies on the device, however large the area.
    painter.drawTiledPixmap(area, tile);
}

void useTiledBackground(QWidget* window, const QString& programFolder)
{
    // A light colour of the window's own stays what shows where there is no tile.
    QPalette light(QColor(240, 240, 240));
    if (const QColor own = window->palette().color(QPalette::Window); own.lightnessF() >= 0.5)
        light.setColor(QPalette::Window, own);
    window->setPalette(light);
    const QPixmap tile = cachedPicture(store::shippedFile(programFolder, u"bg.jpg"));
    if (auto* existing = window->findChild<TiledBackground*>(QString(), Qt::FindDirectChildrenOnly))
        existing->setTile(tile);
    else
        new TiledBackground(window, tile);
}

} // namespace shell

#include "tiledbackground.moc"
