/*
 * Reads, loads and saves record n's note through the shared attached-text helpers, each given
 * noteTail(n) as the file; saving asks them to remove the file when the note comes back empty.
 */
#include "store/notes.h"

#include "store/internal/attachedtext.h"
#include "store/paths.h"

namespace store {

QString readNote(const QString& projectFolder, int n)
{
    return attached::readText(projectFolder, noteTail(n));
}

LoadedText loadNote(const QString& projectFolder, int n)
{
    return attached::loadText(projectFolder, noteTail(n));
}

SaveOutcome saveNote(const QString& projectFolder, int n, const QString& text, LoadedText& loaded)
{
    return attached::saveText(projectFolder, noteTail(n), text, loaded, attached::WhenEmpty::RemoveFile);
}

} // namespace store
