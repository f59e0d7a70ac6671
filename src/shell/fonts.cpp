#include "shell/fonts.h"

#include <QFontDatabase>
#include <QHash>

#ifdef LEDORA_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace shell {

namespace {

// Whether the family is installed. Asking the font configuration costs about a tenth of a
// millisecond a time, and a window asks for the same family for many of its controls.
bool isInstalled(const QString& family)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    const bool installed = QFontDatabase::hasFamily(family);
    known.insert(family, installed);
    return installed;
}

} // namespace

QFont fixedPitchFont(const QString& family, double pointSize)
{
    QFont font = isInstalled(family) ? QFont(family) : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

FontConfigurationLoad::FontConfigurationLoad()
{
#ifdef LEDORA_HAS_FONTCONFIG
    // Qt reads the configuration through FcInit too; once it is loaded, that call only
    // finds it there.
    load_ = std::thread([] { FcInit(); });
#endif
}

FontConfigurationLoad::~FontConfigurationLoad()
{
    waitUntilLoaded();
}

void FontConfigurationLoad::waitUntilLoaded()
{
    if (load_.joinable())
        load_.join();
}

} // namespace shell
