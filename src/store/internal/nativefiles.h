#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

// The two file operations on the hot path of a large project (loading a record, counting
// the Data folder on every page step). On Unix they go straight to the system calls;
// elsewhere they use Qt. Internal to the store.
namespace store::native {

// The whole content of a regular file; nullopt for anything else (missing, a folder, a
// pipe) or when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString& path);

// Calls visit with the name of every ordinary file in the folder: not hidden, not a
// folder, not a device or pipe; a link counts when it leads to a file. Names come in
// the file system's encoding (QFile::encodeName).
void forEachOrdinaryFile(const QString& folder, const std::function<void(QByteArrayView name)>& visit);

// A value that changes whenever an entry is added to, removed from or renamed in the
// folder: its modification time, to the nanosecond where the system keeps it.
// nullopt when the folder cannot be examined.
std::optional<qint64> folderStamp(const QString& folder);

} // namespace store::native
