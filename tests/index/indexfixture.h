#pragma once

#include "index/linetable.h"
#include "index/recordlines.h"
#include "index/scanthreads.h"
#include "recordsfolder.h"
#include "store/project.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A project folder of record files, and the lines the service gives for it.
class IndexProject : public RecordsFolder
{
public:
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
};

inline QStringList linesOf(const indexing::LineTable& table)
{
    QStringList lines;
    for (qsizetype at = 0; at < table.size(); ++at)
        lines.append(table.line(at));
    return lines;
}
