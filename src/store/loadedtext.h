#pragma once

#include "store/writeresult.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace store {

// How a window may work on a file of a record (the record itself, its note, ledger or
// links) that it has read.
enum class Access {
    Editable,   // shown, and saved when the user changed it
    TooLarge,   // far beyond anything typed: left on disk as it is
    NotAFile,   // a link, a folder, a pipe: never written to
    Unreadable, // there, but it could not be read: never written over
};

// What the file held when it was read: the base a save is checked against, so that a
// change another program made since (a second viewer, a synchroniser, a text editor) is
// never written over. nullopt: there was no file.
using FileVersion = std::optional<QByteArray>;

// A file of a record as a window loaded it.
struct LoadedText
{
    QString text; // empty when there is no file, or when it is not editable
    Access access = Access::Editable;
    QString reason; // why it is not editable, as a sentence a window can show
    FileVersion version;

    bool isEditable() const { return access == Access::Editable; }
};

// The outcome of putting back a text that was loaded.
struct [[nodiscard]] SaveOutcome
{
    WriteResult write;
    bool written = false; // false: there was nothing to write
    // The file changed on disk after it was loaded: the user's text is in the file, and
    // what the file held is kept beside it under this name (a conflict copy).
    QString conflictCopy;

    explicit operator bool() const { return write.ok; }
};

} // namespace store
