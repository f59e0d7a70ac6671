#include "store/language.h"

#include "store/project.h"
#include "store/textfile.h"

namespace store {

QString readLanguageName(const QString& programFolder)
{
    // The whole line, not a delimited value: a name with a comma in it stays whole.
    const QStringList lines = readLines(programFolder, u"Lang.ini").value_or(QStringList());
    QString name = lines.value(0).trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2).trimmed();
    return name.isEmpty() ? QStringLiteral("English") : name;
}

bool isLanguageFileName(const QString& name)
{
    return !name.isEmpty() && !isUnusableFolderName(name);
}

LanguageTable loadLanguageTable(const QString& programFolder)
{
    const QString name = readLanguageName(programFolder);
    if (!isLanguageFileName(name))
        return LanguageTable();
    return LanguageTable(readLines(programFolder, name).value_or(QStringList()));
}

} // namespace store
