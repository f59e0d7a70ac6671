#pragma once

#include "store/loadedtext.h"

#include <QString>
#include <optional>

namespace editor {

// The project the editor works on and where it stands in it: the record shown, and the
// Data folder as last counted.
class RecordSession
{
public:
    void open(const QString& projectFolder);
    QString projectFolder() const { return projectFolder_; }

    int current() const { return current_; }
    // Record numbers run from 1 to the largest int; a move beyond either end stops there.
    void moveTo(int n);
    void moveBy(int step);

    // Brings the count up to date. The Data folder is read again unless nothing but this
    // session's own writes changed it since it was last read: counting 100,000 files
    // costs about 20 ms, which every page step would pay.
    void recount();
    int count() const { return count_; }
    // The highest record number on disk, as last counted: the last record even when
    // deleted records left gaps in the numbering.
    int lastNumber() const { return lastNumber_; }

    // An empty record box on or past the last record: there is nothing to move past.
    bool isEmptyEnd(const QString& recordText) const;

    // Puts back the current record as it was loaded (store/records.h).
    store::SaveOutcome save(const QString& recordText, store::LoadedText& loaded);
    // Writes an empty record after the last one and moves to it.
    store::WriteResult appendEmptyRecord();

    // The current record as the editor may show it.
    store::LoadedText load() const;

private:
    // Keeps the count right through this session's own write, so that the write alone
    // does not force the next recount to read the whole folder.
    template <typename Write>
    auto countingWrite(int n, Write write) -> decltype(write());

    QString projectFolder_;
    int current_ = 1;
    int count_ = 0;
    int lastNumber_ = 0;
    std::optional<qint64> countedStamp_; // Data's stamp when count_ was last right
};

} // namespace editor
