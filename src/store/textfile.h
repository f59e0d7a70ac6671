#pragma once

#include "store/writeresult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// The files of a project or of the program folder are named by that folder and a tail
// written with backslashes ("Data\\3", "Start.ini"). The folder is the user's choice
// and taken as it stands; the names of the tail are looked up whatever their letter
// case (resolvePath), and nothing below the folder is ever written, created, renamed or
// deleted through a symbolic link or at an entry that is not a regular file. A link is
// read only where it leads inside the folder.

// Whole-file reads; nullopt when there is no regular file to read.
std::optional<QByteArray> readFileBytes(const QString& folder, QStringView tail);
std::optional<QString> readFileText(const QString& folder, QStringView tail);
// The plain-lines format: every line of the file, as splitLines gives them.
std::optional<QStringList> readLines(const QString& folder, QStringView tail);

// A file anywhere (one the user picked): its whole content, or nullopt.
std::optional<QByteArray> readFileBytes(const QString& path);

enum class EntryKind { Missing, RegularFile, Other }; // Other: a link, a folder, a pipe, a device
EntryKind entryKind(const QString& folder, QStringView tail);
// The size of the regular file there, or nullopt.
std::optional<qint64> regularFileSize(const QString& folder, QStringView tail);

// Atomic write: a hidden temporary beside the file, then a rename, so a crash, a full
// disk or a read-only folder leaves the old file whole. The folder the file goes into
// is made when it is missing (that one level only), so a project's Data, Note, Eco,
// Links and Img folders come back when something is saved there. A failure says which
// file and why, in the system's words.
WriteResult writeFileAtomically(const QString& folder, QStringView tail, const QByteArray& bytes);

// Writes text in the file encoding (see textcodec.h) with every line end written as
// CR LF.
WriteResult writeTextFile(const QString& folder, QStringView tail, QStringView text);

// Whether the file there already says exactly this, whatever its encoding and line ends.
bool fileHoldsText(const QString& folder, QStringView tail, QStringView text);

// As writeTextFile, but a file that already says exactly this (whatever its encoding and
// line ends) is left as it is: an untouched file keeps its bytes and its date.
WriteResult writeTextFileUnlessSame(const QString& folder, QStringView tail, QStringView text);

// Plain lines: each line followed by CR LF.
WriteResult writeLines(const QString& folder, QStringView tail, const QStringList& lines);

// Deletes the file; one that is not there is no failure, a link or a folder is refused.
WriteResult removeFile(const QString& folder, QStringView tail);

// Removes what saves cut short by a crash left in the folder: their hidden temporaries,
// once they are older than any save under way could be.
void removeStaleTemporaries(const QString& folder);

// Splits text at CR LF, lone LF or lone CR. A final line end does not start another
// line, so "a\r\nb\r\n" and "a\r\nb" both give {"a", "b"} and "" gives {}.
QStringList splitLines(QStringView text);

// Calls visit with every line of text (a QStringView or a QLatin1StringView) as
// splitLines gives them, without copying any; stops early when visit returns false.
template <typename Text, typename Visit>
void forEachLine(Text text, Visit visit)
{
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = QChar(text[at]).unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        if (!visit(text.sliced(start, at - start)))
            return;
        if (c == u'\r' && at + 1 < text.size() && QChar(text[at + 1]) == u'\n')
            ++at;
        start = at + 1;
    }
    if (start < text.size())
        visit(text.sliced(start));
}

// Every line end (CR LF, lone LF, lone CR) becomes CR LF, as files are written.
QString withCrLfLineEnds(QStringView text);

} // namespace store
