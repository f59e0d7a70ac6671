#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#endif

// The value below which the given share of the values lie.
inline double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(double(values.size()) * share))];
}

inline double median(std::vector<double> values)
{
    return percentile(std::move(values), 0.5);
}

// A field of /proc/self/status in kB ("VmHWM:" is the peak memory), or -1.
// Writes what is cached to disk and drops the page cache (needs root); false where it
// cannot.
inline bool dropPageCache()
{
    ::sync();
    QFile drop(QStringLiteral("/proc/sys/vm/drop_caches"));
    return drop.open(QIODevice::WriteOnly) && drop.write("3\n") == 2;
}

inline qint64 statusKb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The names of the files in a project's Data folder, listed with the thinnest calls the
// system has.
inline QStringList dataFileNames(const QString& projectFolder)
{
    const QString data = projectFolder + QStringLiteral("/Data");
    QStringList names;
#ifdef Q_OS_UNIX
    if (DIR* directory = ::opendir(QFile::encodeName(data).constData())) {
        while (const dirent* entry = ::readdir(directory)) {
            if (entry->d_name[0] != '.')
                names.append(QFile::decodeName(entry->d_name));
        }
        ::closedir(directory);
    }
#else
    names = QDir(data).entryList(QDir::Files);
#endif
    return names;
}

// The baseline of the record benchmarks: list the Data folder, then open, read and
// close every file on one thread with the thinnest calls the system has. Gives back
// the bytes read.
inline qint64 plainRead(const QString& projectFolder)
{
    const QString data = projectFolder + QStringLiteral("/Data/");
    qint64 total = 0;
    for (const QString& name : dataFileNames(projectFolder)) {
#ifdef Q_OS_UNIX
        char buffer[16 * 1024];
        const int file = ::open(QFile::encodeName(data + name).constData(), O_RDONLY);
        if (file < 0)
            continue;
        for (ssize_t got; (got = ::read(file, buffer, sizeof buffer)) > 0;)
            total += got;
        ::close(file);
#else
        QFile file(data + name);
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().size();
#endif
    }
    return total;
}
