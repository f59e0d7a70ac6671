#pragma once

#include "store/internal/nativefiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace store::native {

// Many new files written one after another, as an import makes records: each file is
// made only where no file of its name is (an existing record is never touched), and
// nothing is synced to disk until sync(), which does it once for all of them rather
// than once per file. Internal to the store.
class NewFiles
{
public:
    // Writes folder/name, which must not exist yet.
    Outcome add(const QString& folder, const QString& name, const QByteArray& bytes);
    // Puts everything written so far on the disk.
    Outcome sync();
    // Takes back every file written (after a failure part of the way through).
    void removeAll();
    qsizetype count() const { return written_.size(); }

private:
    QStringList written_;
};

// Renames a folder, refused (and nothing changed) when the new name is taken.
Outcome renameFolderWithoutReplacing(const QString& from, const QString& to);

} // namespace store::native
