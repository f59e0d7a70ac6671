/*
 * Maps a folder and a backslash tail onto the native file layer: locate resolves the tail through
 * resolvePath and splits what lies below the folder into names, and every read, kind or size
 * query, atomic write and removal hands the folder and those names to the native functions. Text
 * reads decode the bytes with decodeText and can then split them into lines. Text writes first
 * turn every line end into CR LF, then encode with encodeText and replace the file through
 * writeFileAtomically. Native failures come back as WriteResult sentences that name the path and
 * the system's reason.
 */
#include "store/textfile.h"

#include "store/internal/nativefiles.h"
#include "store/paths.h"
#include "store/textcodec.h"

#include <QDir>

namespace store {

namespace {

// A save in progress takes well under a second; a temporary a minute old is left over.
constexpr qint64 staleTemporarySeconds = 60;

// A resolved target: the folder without a trailing slash, and the tail's names as they stand on
// disk below it.
struct Located
{
    QString base;
    QStringList names; // the tail's names as found on disk
    // With no names the path is the folder itself, so a failure on an empty tail still names a
    // real path.
    QString path() const { return names.isEmpty() ? base : base + u'/' + names.join(u'/'); }
};

// Keeps only what follows base and one separator in resolvePath's result; SkipEmptyParts makes an
// empty remainder give no names. For folder "/p/" and a result "/p/Data/3", base is "/p" and names
// are {"Data", "3"}.
Located locate(const QString& folder, QStringView tail)
{
    QString base = folder;
    // The size check keeps a root "/" as it is instead of chopping it to an empty string.
    if (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    const QString path = resolvePath(base, tail);
    return {base, path.mid(base.size() + 1).split(u'/', Qt::SkipEmptyParts)};
}

// Builds the sentence a window shows, e.g. "Could not write /x/Data/3: No space left on device",
// with the platform's own separators.
WriteResult failure(const char* doing, const Located& file, const QString& reason)
{
    return WriteResult::failure(
        QStringLiteral("Could not %1 %2: %3")
            .arg(QLatin1String(doing), QDir::toNativeSeparators(file.path()), reason));
}

} // namespace

std::optional<QByteArray> readFileBytes(const QString& folder, QStringView tail)
{
    const Located file = locate(folder, tail);
    return native::readFileBelow(file.base, file.names);
}

std::optional<QString> readFileText(const QString& folder, QStringView tail)
{
    // A missing or unreadable file stays nullopt; otherwise decodeText chooses ASCII, strict UTF-8
    // or Windows-1252 from the bytes.
    if (std::optional<QByteArray> bytes = readFileBytes(folder, tail))
        return decodeText(*bytes);
    return std::nullopt;
}

std::optional<QStringList> readLines(const QString& folder, QStringView tail)
{
    if (std::optional<QString> text = readFileText(folder, tail))
        return splitLines(*text);
    return std::nullopt;
}

// Takes the path as it stands, with no letter-case lookup of its names below any folder.
std::optional<QByteArray> readFileBytes(const QString& path)
{
    return native::readWholeFile(path);
}

EntryKind entryKind(const QString& folder, QStringView tail)
{
    const Located file = locate(folder, tail);
    // Translates the native kind one to one; any other native value ends up as Other after the
    // switch.
    switch (native::entryKindBelow(file.base, file.names)) {
    case native::EntryKind::Missing:
        return EntryKind::Missing;
    case native::EntryKind::RegularFile:
        return EntryKind::RegularFile;
    case native::EntryKind::Other:
        break;
    }
    return EntryKind::Other;
}

std::optional<qint64> regularFileSize(const QString& folder, QStringView tail)
{
    const Located file = locate(folder, tail);
    return native::regularFileSizeBelow(file.base, file.names);
}

WriteResult writeFileAtomically(const QString& folder, QStringView tail, const QByteArray& bytes)
{
    const Located file = locate(folder, tail);
    const native::Outcome outcome = native::replaceFileBelow(file.base, file.names, bytes);
    return outcome.ok ? WriteResult::success() : failure("write", file, outcome.reason);
}

WriteResult writeTextFile(const QString& folder, QStringView tail, QStringView text)
{
    // Line ends are normalised before encoding, so encodeText decides on the exact text that is
    // written.
    return writeFileAtomically(folder, tail, encodeText(withCrLfLineEnds(text)));
}

bool fileHoldsText(const QString& folder, QStringView tail, QStringView text)
{
    const std::optional<QString> current = readFileText(folder, tail);
    // Both sides get CR LF line ends, so "a\nb" matches a file holding "a\r\nb"; a missing file
    // gives false and so is written. A final line end still counts: "a" does not match "a\r\n".
    return current && withCrLfLineEnds(*current) == withCrLfLineEnds(text);
}

WriteResult writeTextFileUnlessSame(const QString& folder, QStringView tail, QStringView text)
{
    return fileHoldsText(folder, tail, text) ? WriteResult::success() : writeTextFile(folder, tail, text);
}

WriteResult writeLines(const QString& folder, QStringView tail, const QStringList& lines)
{
    // Each line gets its own CR LF, so an empty list writes an empty file; line ends inside a line
    // are not normalised here.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return writeFileAtomically(folder, tail, encodeText(text));
}

WriteResult removeFile(const QString& folder, QStringView tail)
{
    const Located file = locate(folder, tail);
    const native::Outcome outcome = native::removeFileBelow(file.base, file.names);
    return outcome.ok ? WriteResult::success() : failure("delete", file, outcome.reason);
}

void removeStaleTemporaries(const QString& folder)
{
    native::removeStaleTemporaries(folder, staleTemporarySeconds);
}

// Trace "a\r\nb\r\n": at 1 the CR closes "a" and the LF is skipped, start becomes 3; at 4 the CR
// closes "b" and start becomes 6, the size, so no empty last line. "a\n\nb" gives {"a", "", "b"}.
QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, at - start).toString());
        if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        start = at + 1;
    }
    // Text without a final line end still yields its last line.
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return lines;
}

QString withCrLfLineEnds(QStringView text)
{
    QString out;
    // Leaves room for roughly one added CR per eight characters, so typical LF text needs no
    // reallocation.
    out.reserve(text.size() + text.size() / 8 + 2);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'\r' || c == u'\n') {
            out += u"\r\n";
            // CR LF is copied once as CR LF, not doubled; a lone CR or lone LF also becomes CR LF.
            if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
                ++at;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace store
