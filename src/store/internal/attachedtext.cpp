#include "store/internal/attachedtext.h"

#include "store/records.h"
#include "store/textfile.h"

namespace store::attached {

QString readText(const QString& projectFolder, QStringView tail)
{
    const std::optional<QByteArray> bytes = readFileBytes(projectFolder, tail);
    return bytes ? recordTextFromBytes(*bytes) : QString();
}

WriteResult writeText(const QString& projectFolder, QStringView tail, const QString& text)
{
    return writeTextFileUnlessSame(projectFolder, tail, text + u'\n');
}

WriteResult removeText(const QString& projectFolder, QStringView tail)
{
    if (entryKind(projectFolder, tail) == EntryKind::Other && readText(projectFolder, tail).isEmpty())
        return WriteResult::success();
    return removeFile(projectFolder, tail);
}

WriteResult saveText(const QString& projectFolder, QStringView tail, const QString& text)
{
    return text.isEmpty() ? removeText(projectFolder, tail) : writeText(projectFolder, tail, text);
}

} // namespace store::attached
