#include "store/notes.h"

#include "store/internal/attachedtext.h"
#include "store/paths.h"
#include "store/textfile.h"

namespace store {

QString readNote(const QString& projectFolder, int n)
{
    return attached::readText(projectFolder, noteTail(n));
}

std::optional<qint64> noteFileSize(const QString& projectFolder, int n)
{
    return regularFileSize(projectFolder, noteTail(n));
}

WriteResult saveNote(const QString& projectFolder, int n, const QString& text)
{
    return attached::saveText(projectFolder, noteTail(n), text);
}

} // namespace store
