#pragma once

#include "store/exchange.h"
#include "store/writeresult.h"

#include <QString>
#include <QStringList>

class QIODevice;

namespace store {

// A project as a table for spreadsheets and other programs (csv.h): one row per record
// in record-number order, UTF-8, CR LF row ends. The header names the record number
// ("Record"), each line of the field list without its trailing colon and blanks
// ("Field N" for an empty one), then "Line N" for lines some record has beyond the field
// list. Each record line is one value; an empty line the record has is written "" and a
// line it does not have is left out (nothing between the commas), so a record's text
// comes back whole from the table.
struct CsvExportOptions
{
    bool byteOrderMark = false; // for spreadsheets that take UTF-8 only with one
    // Adds "[Note]" (the note's text), "[Ledger total]" and "[Links]" (one per line,
    // "title <address>").
    bool attachments = false;
};

struct [[nodiscard]] ExportOutcome
{
    WriteResult write;
    int records = 0;
    bool cancelled = false;
};

// Writes the table to out. Memory holds one record at a time: the rows wait in a
// temporary file until the header (which needs the longest record) is known.
ExportOutcome exportCsv(const QString& projectFolder, QIODevice& out, const CsvExportOptions& options,
                        const ExchangeProgress& progress = {});

// The header's names for the lines of a field list, and for lines beyond it.
QStringList csvColumnNames(const QStringList& fields, qsizetype lines);

} // namespace store
