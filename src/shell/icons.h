#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace shell {

// The program's own icons, drawn from the SVG files in resources/icons. Names are the
// file names without ".svg": "new", "list", "search", "notes", "links", "photo",
// "delete", "economy", "print", "first", "back", "forward", "last", "resize",
// "newproject", "open", "reload", "palette-background", "palette-text", "title", "run",
// "build", "linknew", "linkedit", "linkdelete", "linkopen", "addphoto".
QPixmap iconPixmap(const QString& name, int sizePixels = 32);

// The program's own icon, which every window shows ("ledora").
QIcon programIcon();

} // namespace shell
