#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

// A project of count records of six short lines; every hundredth record holds the word
// "zebra". Files already there are kept, so a second run starts at once. A project that
// is not a bench project (its Field.ini has another title) is measured as it stands,
// never added to.
inline void makeBenchProject(const QString& folder, int count)
{
    QFile existing(folder + QStringLiteral("/Field.ini"));
    if (existing.open(QIODevice::ReadOnly) && !existing.readLine().startsWith("title=Bench"))
        return;
    const QDir data(folder + QStringLiteral("/Data"));
    QDir().mkpath(data.path());
    static const char* const towns[] = {"London", "Paris", "Roma", "Berlin", "Madrid", "Wien", "Praha"};
    for (int n = 1; n <= count; ++n) {
        QFile file(data.filePath(QString::number(n)));
        if (file.exists())
            continue;
        const QString text = QStringLiteral("Name %1\r\nStreet %2\r\n%3\r\n555-%4\r\n%5\r\nnote %6\r\n")
                                 .arg(n)
                                 .arg(n % 97)
                                 .arg(QString::fromLatin1(towns[n % 7]))
                                 .arg(n % 10000, 4, 10, QChar(u'0'))
                                 .arg(n % 100 == 0 ? QStringLiteral("zebra") : QStringLiteral("horse"))
                                 .arg(n % 13);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toLatin1());
    }
    QFile fieldIni(folder + QStringLiteral("/Field.ini"));
    if (!fieldIni.exists() && fieldIni.open(QIODevice::WriteOnly))
        fieldIni.write("title=Bench\r\nName\r\nStreet\r\nTown\r\nPhone\r\nAnimal\r\nNote\r\n");
}

// A project of real text: one record per package the system's apt knows (the stanzas of
// `apt-cache dumpavail`: names, versions, maintainers, descriptions; UTF-8 where the
// text is), lines ended by CR LF. Made once and kept; returns the number of records, 0
// when apt-cache gave nothing.
inline int makeDebianProject(const QString& folder)
{
    const QDir data(folder + QStringLiteral("/Data"));
    const int made = int(data.entryList(QDir::Files).size());
    if (made > 0)
        return made;
    QProcess apt;
    apt.start(QStringLiteral("apt-cache"), {QStringLiteral("dumpavail")});
    apt.waitForFinished(-1);
    const QByteArray all = apt.readAllStandardOutput();
    QDir().mkpath(data.path());
    int n = 0;
    qsizetype at = 0;
    while (at < all.size()) {
        qsizetype end = all.indexOf("\n\n", at);
        if (end < 0)
            end = all.size();
        QByteArray record = all.mid(at, end - at).trimmed();
        at = end + 2;
        if (record.isEmpty())
            continue;
        record.replace("\n", "\r\n");
        QFile file(data.filePath(QString::number(++n)));
        if (file.open(QIODevice::WriteOnly))
            file.write(record + "\r\n");
    }
    QFile fieldIni(folder + QStringLiteral("/Field.ini"));
    if (!fieldIni.exists() && fieldIni.open(QIODevice::WriteOnly))
        fieldIni.write("title=Debian\r\nPackage\r\nSource\r\nVersion\r\nSize\r\n");
    return n;
}
