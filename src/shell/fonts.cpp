#include "shell/fonts.h"

#include <QFontDatabase>

namespace shell {

QFont fixedPitchFont(const QString& family, double pointSize)
{
    QFont font = QFontDatabase::hasFamily(family) ? QFont(family)
                                                  : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

} // namespace shell
