#pragma once

#include <QString>
#include <optional>

namespace store {

// Texts the user chose to leave unsaved (their file could not be written: a read-only
// disk, a full one) are kept in a folder of the user's own, outside every project, so
// that closing a window never loses them. One file per text, named after what it is and
// when it was kept.

// The folder; made when something is kept there.
QString unsavedTextsFolder();

// Keeps the text; the file's path, or nullopt when it could not be written either.
std::optional<QString> keepUnsavedText(const QString& what, const QString& text);

} // namespace store
