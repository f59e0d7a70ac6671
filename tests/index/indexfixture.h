#pragma once

#include "index/linetable.h"
#include "index/recordlines.h"
#include "index/scanthreads.h"
#include "store/project.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A project folder of record files written byte for byte.
class IndexProject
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

    // The lines the service gives for a request, as they stand once its scan is over.
    indexing::LineTable lines(const std::function<void(indexing::RecordLines&)>& request) const
    {
        indexing::RecordLines service(store::Project::open(folder()));
        indexing::LineTable last;
        QObject::connect(&service, &indexing::RecordLines::linesReady,
                         [&last](indexing::LineTable lines) { last = std::move(lines); });
        QSignalSpy idle(&service, &indexing::RecordLines::idle);
        request(service);
        EXPECT_TRUE(idle.wait(20'000));
        return last;
    }
    indexing::LineTable list() const
    {
        return lines([](indexing::RecordLines& service) { service.list(); });
    }
    indexing::LineTable search(const QString& text) const
    {
        return lines([&text](indexing::RecordLines& service) { service.search(text); });
    }

private:
    TempFolder temp_;
};

inline QStringList linesOf(const indexing::LineTable& table)
{
    QStringList lines;
    for (qsizetype at = 0; at < table.size(); ++at)
        lines.append(table.line(at).toString());
    return lines;
}
