#include "recordsession.h"

#include "paths.h"
#include "records.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace editor {

namespace {
constexpr qint64 largestShownRecordBytes = 1024 * 1024;
}

void RecordSession::open(const QString& projectFolder)
{
    projectFolder_ = projectFolder;
    current_ = 1;
    recount();
}

void RecordSession::moveTo(int n)
{
    current_ = std::max(n, 1);
}

void RecordSession::moveBy(int step)
{
    current_ = int(std::clamp<qint64>(qint64(current_) + step, 1, std::numeric_limits<int>::max()));
}

void RecordSession::recount()
{
    const store::RecordFolderInfo info = store::scanRecords(projectFolder_);
    count_ = info.count;
    lastNumber_ = info.highestNumber;
}

bool RecordSession::isEmptyEnd(const QString& recordText) const
{
    return recordText.isEmpty() && current_ >= lastNumber_;
}

store::WriteResult RecordSession::save(const QString& recordText) const
{
    return store::saveRecord(projectFolder_, current_, recordText);
}

store::WriteResult RecordSession::appendEmptyRecord()
{
    if (lastNumber_ == std::numeric_limits<int>::max())
        return store::WriteResult::failure(
            QStringLiteral("No record number is left after %1.").arg(lastNumber_));
    const int n = lastNumber_ + 1;
    store::WriteResult result = store::saveRecord(projectFolder_, n, QString());
    if (result)
        current_ = n;
    return result;
}

QString RecordSession::load() const
{
    return store::loadRecord(projectFolder_, current_);
}

bool RecordSession::isTooLargeToShow() const
{
    return QFileInfo(store::recordFile(projectFolder_, current_)).size() > largestShownRecordBytes;
}

} // namespace editor
