/*
 * Reads, loads and saves a record's attached text. A load goes through the versioned reader and
 * keeps the version it saw, which saveText passes back when it writes or removes the file.
 */
#include "store/internal/attachedtext.h"

#include "store/internal/versionedfile.h"
#include "store/records.h"
#include "store/textcodec.h"
#include "store/textfile.h"

namespace store::attached {

QString readText(const QString& projectFolder, QStringView tail)
{
    const std::optional<QByteArray> bytes = readFileBytes(projectFolder, tail);
    return bytes ? recordTextFromBytes(*bytes) : QString();
}

LoadedText loadText(const QString& projectFolder, QStringView tail)
{
    LoadedText loaded = versioned::read(projectFolder, tail, versioned::largestAttachedFile);
    if (loaded.version)
        loaded.text = recordTextFromBytes(*loaded.version);
    return loaded;
}

SaveOutcome saveText(const QString& projectFolder, QStringView tail, const QString& text, LoadedText& loaded,
                     WhenEmpty whenEmpty)
{
    if (!loaded.isEditable())
        return {};
    const bool removes = whenEmpty == WhenEmpty::RemoveFile && text.isEmpty();
    const bool unchanged = text == loaded.text;
    // With RemoveFile and empty text, a file is removed only if one exists. Otherwise a write
    // happens when the text changed or no file exists yet.
    const bool due = removes ? loaded.version.has_value() : !unchanged || !loaded.version;
    if (!due)
        return {};
    // A closing line break is added and line ends become CR LF before encoding.
    const std::optional<QByteArray> bytes =
        removes ? std::nullopt : std::optional(encodeText(withCrLfLineEnds(text + u'\n')));
    SaveOutcome outcome = versioned::put(projectFolder, tail, bytes, loaded.version);
    // The stored text changes only on success, so a failed save still counts as unsaved next time.
    if (outcome)
        loaded.text = text;
    return outcome;
}

} // namespace store::attached
