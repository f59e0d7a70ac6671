#pragma once

#include "store/exchange.h"
#include "store/writeresult.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace store {

// Records from a table another program wrote (csv.h): UTF-8 with or without a byte-order
// mark, or Windows-1252; commas or semicolons between values. A table is read through
// once and checked whole before anything is written, so a broken one writes nothing.

enum class CsvEncoding { Detect, Utf8, Windows1252 };

struct CsvImportOptions
{
    CsvEncoding encoding = CsvEncoding::Detect;
    bool byPosition = false; // columns go to record lines in order, whatever their names
};

// A table as its first reading found it.
struct CsvTable
{
    QString error; // why it cannot be imported, naming the line; empty when it can
    bool cancelled = false;
    CsvEncoding encoding = CsvEncoding::Utf8; // as detected, or as given
    char separator = ',';
    QStringList header;
    QList<QStringList> firstRows; // as many as asked for, for a preview
    qint64 rows = 0;
};

// Rows longer than this are refused: no record is anywhere near it.
inline constexpr qint64 longestCsvRow = qint64(64) << 20;

CsvTable readCsvTable(const QString& file, const CsvImportOptions& options, int previewRows = 0,
                      const ExchangeProgress& progress = {});

// Where a column of the table goes.
struct CsvColumn
{
    enum class Target { Skip, Line, Note, Links, Unplaced }; // Unplaced: matches no field
    Target target = Target::Skip;
    int line = 0; // for Line: the record's line, from 0
};

struct CsvMapping
{
    QList<CsvColumn> columns;
    QString error; // columns that match no field, named; empty when all found a place
};

// By name, as the export names them (csvexport.h): the field list's names (letter case
// aside), "Line N", "[Note]", "[Links]"; "Record" and "[Ledger total]" are left out. By
// position, every column but a first "Record" goes to the next line.
CsvMapping mapCsvColumns(const QStringList& header, const QStringList& fields, bool byPosition);

// The field list of a project made from a table: its columns' names but those that
// stand for no field, with "Field N" in place N as the empty line it stood for.
QStringList fieldsFromCsvHeader(const QStringList& header);

struct [[nodiscard]] ImportOutcome
{
    WriteResult write;
    bool cancelled = false;
    int added = 0;
    int firstRecord = 0;
    QString projectFolder;
    int valuesWithLineBreaks = 0; // a record line holds none: they became blanks
};

// Appends the rows after the project's last record; no existing record is changed. On a
// failure part of the way, the records already added are taken back.
ImportOutcome importCsvInto(const QString& projectFolder, const QString& file,
                            const CsvImportOptions& options, const ExchangeProgress& progress = {});

// Makes a project of the table under Projects, named after the title. It is built aside
// and put in place by one rename: it is there whole, or not at all.
ImportOutcome importCsvAsNewProject(const QString& programFolder, const QString& file, const QString& title,
                                    const CsvImportOptions& options, const ExchangeProgress& progress = {});

} // namespace store
