#include "store/textfile.h"

#include "store/internal/nativefiles.h"
#include "store/textcodec.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace store {

namespace {

WriteResult writeFailure(const QString& path, const QString& reason)
{
    return WriteResult::failure(
        QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

// Attachment folders (Note, Eco, ...) may be missing in older projects; the one folder
// a file goes into is made, nothing further up.
void ensureParentFolder(const QString& path)
{
    const QString parent = QFileInfo(path).absolutePath();
    if (!QFileInfo(parent).isDir())
        QDir().mkdir(parent);
}

} // namespace

std::optional<QByteArray> readFileBytes(const QString& path)
{
    return native::readWholeFile(path);
}

std::optional<QString> readFileText(const QString& path)
{
    if (std::optional<QByteArray> bytes = readFileBytes(path))
        return decodeText(*bytes);
    return std::nullopt;
}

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
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return lines;
}

QString withCrLfLineEnds(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8 + 2);
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'\r' || c == u'\n') {
            out += u"\r\n";
            if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
                ++at;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<QStringList> readLines(const QString& path)
{
    if (std::optional<QString> text = readFileText(path))
        return splitLines(*text);
    return std::nullopt;
}

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    ensureParentFolder(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return writeFailure(path, file.errorString());
    // QSaveFile buffers the bytes and commit() does not report a failed final flush
    // (a full disk): it would put an empty or cut file in place of the old one. So
    // the flush is checked here, before commit.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return writeFailure(path, reason);
    }
    if (!file.commit())
        return writeFailure(path, file.errorString());
    return WriteResult::success();
}

WriteResult writeTextFile(const QString& path, QStringView text)
{
    return writeFileAtomically(path, encodeText(withCrLfLineEnds(text)));
}

WriteResult writeLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return writeFileAtomically(path, encodeText(text));
}

} // namespace store
