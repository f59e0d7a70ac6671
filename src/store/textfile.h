#pragma once

#include "store/writeresult.h"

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

// Every line end (CR LF, lone LF, lone CR) becomes CR LF, as files are written.
QString withCrLfLineEnds(QStringView text);

// The plain-lines format: every line of the file, as splitLines gives them.
std::optional<QStringList> readLines(const QString& path);

// Atomic write (temporary file, then rename): on failure the old file is intact. A
// missing folder the file goes into is created (that one level only), so a project's
// Data, Note, Eco, Links and Img folders come back when something is saved there.
WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// Writes text in the file encoding (see textcodec.h) with every line end written as
// CR LF.
WriteResult writeTextFile(const QString& path, QStringView text);

// Plain lines: each line followed by CR LF.
WriteResult writeLines(const QString& path, const QStringList& lines);

} // namespace store
