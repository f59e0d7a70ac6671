/*
 * Keeps a text the user could not save as a timestamped file in the per-user application data
 * folder, and returns that file's path or nullopt when the folder cannot be made or the file
 * written.
 */
#include "store/unsavedtexts.h"

#include "store/projectfolders.h"
#include "store/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace store {

QString unsavedTextsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/Unsaved texts");
}

std::optional<QString> keepUnsavedText(const QString& what, const QString& text)
{
    const QString folder = unsavedTextsFolder();
    if (!QDir().mkpath(folder))
        return std::nullopt;
    // A name that is unusable once cleaned and its whitespace simplified falls back to "Text".
    QString name = cleanFolderName(what).simplified();
    if (isUnusableFolderName(name))
        name = QStringLiteral("Text");
    // The time is given to the second, with dots in place of colons in the file name.
    name += QDateTime::currentDateTime().toString(QStringLiteral(" yyyy-MM-dd HH.mm.ss")) +
            QStringLiteral(".txt");
    // writeTextFile turns the added final newline, like every other line end, into CR LF.
    if (!writeTextFile(folder, name, text + u'\n'))
        return std::nullopt;
    return QDir(folder).filePath(name);
}

} // namespace store
