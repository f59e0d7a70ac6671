#pragma once

#include "store/internal/nativefiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace store::native {

// Many new files written into a few folders, as an import makes records: each file is
// made only where no file of its name is (an existing record is never touched). Files
// are queued and written in batches on two threads, the folders opened once; nothing is
// synced to disk until sync(), which does it once for all of them rather than once per
// file. Internal to the store.
class NewFiles
{
public:
    // The folders the files go into, which must exist.
    explicit NewFiles(const QStringList& folders);
    ~NewFiles();
    NewFiles(const NewFiles&) = delete;
    NewFiles& operator=(const NewFiles&) = delete;

    // Queues a file for folder number `folder`; written by the next flush().
    void add(int folder, const QString& name, QByteArray bytes);
    qsizetype queued() const { return queue_.size(); }
    // Writes what is queued. On a failure the files written stay (see removeAll).
    Outcome flush();
    // Puts everything written so far on the disk.
    Outcome sync();
    // Takes back every file written (after a failure part of the way through).
    void removeAll();

private:
    struct Queued
    {
        int folder;
        QByteArray name;
        QByteArray bytes;
    };
    struct Written
    {
        int folder;
        QByteArray name;
    };

    QStringList folders_;
    QList<int> descriptors_; // one per folder, where the system has them
    QList<int> openErrors_;  // why a folder could not be opened
    QList<Queued> queue_;
    QList<Written> written_;
};

// Renames a folder, refused (and nothing changed) when the new name is taken.
Outcome renameFolderWithoutReplacing(const QString& from, const QString& to);

} // namespace store::native
