/*
 * Finds the interface language named in Lang.ini in the program folder, then loads that language's
 * text table from the file of the same name. It also finds Qt's own translation file for it. Any
 * missing or unusable piece falls back to the built-in English.
 */
#include "store/language.h"

#include "store/paths.h"
#include "store/programfolder.h"
#include "store/projectfolders.h"
#include "store/textfile.h"

#include <QFileInfo>
#include <utility>

namespace store {

QString readLanguageName(const QString& programFolder)
{
    // The whole line, not a delimited value: a name with a comma in it stays whole.
    const QStringList lines = readLines(programFolder, u"Lang.ini").value_or(QStringList());
    QString name = lines.value(0).trimmed();
    // Removes one pair of surrounding quotes, so "Italiano" in quotes gives Italiano. A lone quote
    // character is left as it is.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2).trimmed();
    return name.isEmpty() ? QStringLiteral("English") : name;
}

bool isLanguageFileName(const QString& name)
{
    return !name.isEmpty() && !isUnusableFolderName(name);
}

QString qtTranslationFileName(const QString& languageName)
{
    // Matched without regard to case, so "deutsch" gives "qtbase_de.qm". Any other name, English
    // included, gives an empty string.
    static const std::pair<const char16_t*, const char*> codes[] = {
        {u"Italiano", "it"}, {u"Deutsch", "de"}, {u"Français", "fr"}, {u"Español", "es"}};
    for (const auto& [name, code] : codes) {
        if (languageName.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return QStringLiteral("qtbase_%1.qm").arg(QLatin1String(code));
    }
    return {};
}

QString qtTranslationFile(const QString& programFolder, const QString& languageName)
{
    const QString name = qtTranslationFileName(languageName);
    if (name.isEmpty())
        return {};
    const QString file = shippedFile(programFolder, QStringLiteral("Translations\\") + name);
    return QFileInfo(file).isFile() ? file : QString();
}

LanguageTable loadLanguageTable(const QString& programFolder)
{
    const QString name = readLanguageName(programFolder);
    // A name with separators or only dots is never used as a path. When no file of the name
    // exists, the table is empty.
    if (!isLanguageFileName(name))
        return LanguageTable();
    return LanguageTable(readLines(programFolder, name).value_or(QStringList()));
}

} // namespace store
