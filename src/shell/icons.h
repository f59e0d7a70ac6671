#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace shell {

// The program's own icons, drawn from the SVG files in resources/icons. Names are the
// file names without ".svg": "new", "list", "search", "notes", "links", "photo",
// "delete", "economy", "print", "first", "back", "forward", "last", "resize",
// "newproject", "open", "reload", "palette-background", "palette-text", "title", "run",
// "build", "linknew", "linkedit", "linkdelete", "linkopen", "addphoto".
QPixmap iconPixmap(const QString& name, int sizePixels = 32);

// Starts drawing the icons on a thread of their own, for a window that will show them
// soon: it builds its other controls meanwhile, and iconPixmap takes them from there.
void prepareIcons(const QStringList& names, int sizePixels);

// The program's own icon, which every window shows ("ledora").
QIcon programIcon();

} // namespace shell
