#pragma once

#include "writeresult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// Whole-file reads; nullopt when the file cannot be opened or read.
std::optional<QByteArray> readFileBytes(const QString& path);
std::optional<QString> readFileText(const QString& path);

// Splits text at CR LF, lone LF or lone CR. A final line end does not start another
// line, so "a\r\nb\r\n" and "a\r\nb" both give {"a", "b"} and "" gives {}.
QStringList splitLines(QStringView text);

// The plain-lines format: every line of the file, as splitLines gives them.
std::optional<QStringList> readLines(const QString& path);

// Atomic write (temporary file, then rename): on failure the old file is intact.
WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// Writes text in the file encoding (see textcodec.h) with every "\n" written as CR LF.
WriteResult writeTextFile(const QString& path, QStringView text);

// Plain lines: each line followed by CR LF.
WriteResult writeLines(const QString& path, const QStringList& lines);

} // namespace store
