#pragma once

#include <QtGlobal>

namespace store {

// What a file's metadata says of its content, as a version-control index keeps it: a
// write changes the size or the times, a replacement the inode. The change time (which
// no program can set) catches a write that put the modification time back.
struct FileStamp
{
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
};

} // namespace store
