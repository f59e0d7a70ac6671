#pragma once

#include "tempfolder.h"

#include <QByteArray>
#include <QString>

// A project folder of record files written byte for byte, for the tests of the record
// list and the search, with and without their windows.
class RecordsFolder
{
public:
    QString folder() const { return temp_.path(); }
    QString dataPath(const QString& fileName) const { return temp_.file(QStringLiteral("Data/") + fileName); }

    void writeRecord(const QString& fileName, const QByteArray& bytes) const
    {
        temp_.write(QStringLiteral("Data/") + fileName, bytes);
    }

    // Records "1".."count", each "Name n", "Town n % 10" in CR LF lines.
    void writeNumberedRecords(int count) const
    {
        for (int n = 1; n <= count; ++n)
            writeRecord(QString::number(n),
                        QStringLiteral("Name %1\r\nTown %2\r\n").arg(n).arg(n % 10).toUtf8());
    }

private:
    TempFolder temp_;
};
