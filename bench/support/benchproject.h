#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// A project of count records of six short lines; every hundredth record holds the word
// "zebra". Files already there are kept, so a second run starts at once.
inline void makeBenchProject(const QString& folder, int count)
{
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
