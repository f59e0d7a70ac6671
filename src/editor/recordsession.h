#pragma once

#include "store/writeresult.h"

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

    store::WriteResult save(const QString& recordText);
    // Writes an empty record after the last one and moves to it.
    store::WriteResult appendEmptyRecord();

    // The current record as the editor may show it. A record file far larger than any
    // typed record (garbage, a pasted-in file) would freeze the record box, and an entry
    // that is no record file (a link, a folder, a pipe) must never be written to: both
    // stay on disk untouched and are shown as a notice instead.
    struct Shown
    {
        enum class Access { Editable, TooLarge, NotAFile } access = Access::Editable;
        QString text;
    };
    Shown load() const;

private:
    store::WriteResult saveAndCount(int n, const QString& recordText);

    QString projectFolder_;
    int current_ = 1;
    int count_ = 0;
    int lastNumber_ = 0;
    std::optional<qint64> countedStamp_; // Data's stamp when count_ was last right
};

} // namespace editor
