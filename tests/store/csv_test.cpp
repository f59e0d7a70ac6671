/*
 * Tests the CSV reader and writer, the export of a project to CSV and the two imports, into an
 * existing project or as a new one. The reader hands out rows one at a time through next() until
 * it reports an end or an error, and its line numbers count line breaks inside quotes. Export
 * writes one UTF-8 row per record, with a column per field or extra line. Import matches columns
 * to fields by name and appends after the highest record. On any failure it leaves the project
 * folders as they were.
 */
#include "store/csv.h"
#include "store/csvexport.h"
#include "store/csvimport.h"

#include "store/fieldini.h"
#include "store/records.h"
#include "tempfolder.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>

using namespace store;

namespace {

// Drains a CsvReader over the bytes until next() returns anything but Row; the default longest row
// of 1 << 20 bytes is the 1 MB limit the error cases below run into.
QList<CsvRow> readAll(const QByteArray& bytes, char separator, CsvReader::Next* last = nullptr,
                      QString* error = nullptr, qint64 longest = 1 << 20)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer, separator, longest);
    QList<CsvRow> rows;
    CsvRow row;
    CsvReader::Next next;
    while ((next = reader.next(row)) == CsvReader::Next::Row)
        rows.append(row);
    if (last)
        *last = next;
    if (error)
        *error = reader.error();
    return rows;
}

TEST(Csv, ValuesAreQuotedOnlyWhereTheyMustBeAndReadBackExactly)
{
    const QStringList values = {"plain", "with, comma", "say \"hi\"", "two\r\nlines", " padded ",
                                "",      "Città"};
    QByteArray row;
    for (qsizetype i = 0; i < values.size(); ++i)
        appendCsvValue(row, values[i], i == 0);
    EXPECT_EQ(
        row,
        QByteArray("plain,\"with, comma\",\"say \"\"hi\"\"\",\"two\r\nlines\",\" padded \",,Citt\xC3\xA0"));
    QByteArray quotedEmpty;
    // The fifth argument asks for quotes even around an empty value, which is otherwise written
    // bare, as the sixth value above shows.
    appendCsvValue(quotedEmpty, "", true, ',', true);
    EXPECT_EQ(quotedEmpty, "\"\"");

    const QList<CsvRow> rows = readAll(row + "\r\nx,y\n", ',');
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(rows[0].values.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(QString::fromUtf8(rows[0].values[i]), values[i]) << i;
    // A value was quoted because of its comma, quote marks, line break or surrounding spaces; the
    // empty value and Città went bare.
    EXPECT_EQ(rows[0].quoted, QList<bool>({false, true, true, true, true, false, false}));
    EXPECT_EQ(rows[1].line, 3) << "the quoted line break counts as a line";
    EXPECT_EQ(readAll("a;\"b;c\"\r\n", ';')[0].values, QList<QByteArray>({"a", "b;c"}));
}

TEST(Csv, BrokenInputIsAnErrorNamingItsLine)
{
    struct Case
    {
        QByteArray bytes;
        const char* error;
    };
    // The NUL case passes its length, 14, so the NUL and the byte after it stay in the data; 3 <<
    // 20 bytes is a 3 MB row, above readAll's 1 MB limit.
    const Case cases[] = {
        {"a,b\r\n1,\"never closed\r\n2,3\r\n", "A quote opened on line 2 is never closed."},
        {"a,b\r\n1,\"x\"y\r\n", "On line 2 a quoted value is followed by more text"},
        {QByteArray("a,b\r\n1,2\r\n\x01\x02\0\x03", 14), "There is a NUL byte on line 3"},
        {"a,b\r\n" + QByteArray(3 << 20, 'x'), "The row on line 2 is longer than 1 MB"},
    };
    for (const Case& c : cases) {
        CsvReader::Next last;
        QString error;
        readAll(c.bytes, ',', &last, &error);
        SCOPED_TRACE(c.error);
        EXPECT_EQ(last, CsvReader::Next::Error);
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
    }
    // Commas inside quotes are not counted, so the two semicolons decide.
    EXPECT_EQ(detectCsvSeparator("Name;Town;\"a,b,c\""), ';');
    // With one comma and one semicolon the comma is expected.
    EXPECT_EQ(detectCsvSeparator("Name,Town;x"), ',');
}

// A project as the Windows program wrote it: Windows-1252, CR LF, an empty record, a
// gap where a record was deleted, values with commas and quotes, a record longer than
// its field list, and a field list with an empty line.
void writeWindowsProject(TempFolder& project)
{
    // The field list is "Title:", "Author :  ", an empty line and "Year"; the export header shows
    // the colons and spaces trimmed and the empty field named by its position.
    project.write("Field.ini", "title=Books\r\nbcolor=16777215\r\nTitle:\r\nAuthor :  \r\n\r\nYear\r\n\r\n");
    project.write("Data/1", "Dune\r\nHerbert, Frank\r\n\r\n1965\r\n");
    project.write("Data/2", "");
    project.write(
        "Data/4",
        "Il \"Gattopardo\"\r\nTomasi di Lampedusa\r\nsecond\r\n1958\r\nsigned\r\nfirst edition\r\n");
    // Record 10 is in Windows-1252 and record 11 is already UTF-8; the export must give both as
    // UTF-8.
    project.write("Data/10", "Citt\xE0\r\n");
    project.write("Data/11", "Caf\xC3\xA9\r\n\r\n");
    project.write("Note/4", "bought in Palermo\r\n");
    project.write("Eco/4", "2026-01-02 invoice                      12,50\r\n");
    project.write("Links/4", "\"Wikipedia\",\"https://it.wikipedia.org/wiki/Il_Gattopardo\"\r\n");
}

QByteArray exported(const TempFolder& project, const CsvExportOptions& options = {})
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const ExportOutcome outcome = exportCsv(project.path(), out, options);
    EXPECT_TRUE(outcome.write) << outcome.write.error.toStdString();
    return out.data();
}

TEST(CsvExport, EveryRecordAndLineInPlaceWithItsCharacters)
{
    TempFolder project;
    writeWindowsProject(project);
    EXPECT_EQ(exported(project),
              "Record,Title,Author,Field 3,Year,Line 5,Line 6\r\n"
              "1,Dune,\"Herbert, Frank\",\"\",1965,,\r\n"
              "2,\"\",,,,,\r\n"
              "4,\"Il \"\"Gattopardo\"\"\",Tomasi di Lampedusa,second,1958,signed,first edition\r\n"
              "10,Citt\xC3\xA0,,,,,\r\n"
              "11,Caf\xC3\xA9,\"\",,,,\r\n");

    // With both options on, a UTF-8 byte-order mark is added, and so are the note, ledger total
    // and links columns. The ledger's 12,50 is summed as 12.5 and a link becomes "name <address>".
    const QByteArray withAll = exported(project, {true, true});
    EXPECT_TRUE(
        withAll.startsWith("\xEF\xBB\xBFRecord,Title,Author,Field 3,Year,Line 5,Line 6,[Note],[Ledger "
                           "total],[Links]\r\n"));
    EXPECT_TRUE(withAll.contains(",first edition,bought in Palermo,12.5,Wikipedia "
                                 "<https://it.wikipedia.org/wiki/Il_Gattopardo>\r\n"));
    EXPECT_TRUE(withAll.contains("\r\n1,Dune,\"Herbert, Frank\",\"\",1965,,,,,\r\n"));
}

TEST(CsvExport, ThenImportAsANewProjectGivesBackEveryRecordsText)
{
    TempFolder program;
    TempFolder original;
    writeWindowsProject(original);
    // The second option alone gives the extra columns without the byte-order mark, so the note and
    // links can come back in.
    program.write("books.csv", exported(original, {false, true}));

    const ImportOutcome imported =
        importCsvAsNewProject(program.path(), program.file("books.csv"), "Books again", {});
    ASSERT_TRUE(imported.write) << imported.write.error.toStdString();
    // Records 1, 2, 4, 10 and 11 come back numbered 1 to 5 in order, so record 4's note and links
    // land under number 3.
    EXPECT_EQ(imported.added, 5);
    EXPECT_EQ(QDir(imported.projectFolder).dirName(), "Books again");
    const QList<int> numbers = recordNumbers(original.path());
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(loadRecord(imported.projectFolder, int(i + 1)).text,
                  loadRecord(original.path(), numbers[i]).text)
            << "record " << numbers[i];
    }
    const FieldIni fields = readFieldIni(imported.projectFolder);
    EXPECT_EQ(fields.title, "Books again");
    // Header names become the field list again: "Field 3" turns back into an empty field and the
    // Line columns add no field.
    EXPECT_EQ(fields.fields, QStringList({"Title", "Author", "", "Year"}));
    EXPECT_EQ(program.read("Projects/Books again/Note/3"), "bought in Palermo\r\n");
    EXPECT_EQ(program.read("Projects/Books again/Links/3"),
              "\"Wikipedia\",\"https://it.wikipedia.org/wiki/Il_Gattopardo\"\r\n");
    EXPECT_EQ(
        QDir(program.file("Projects")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"Books again"}));
}

// Columns find their fields by name in any order and case, from a spreadsheet's
// Windows-1252 table with semicolons; records go after the last, the others untouched.
TEST(CsvImport, AppendsAfterTheLastRecordByColumnName)
{
    TempFolder project;
    writeWindowsProject(project);
    project.write("more.csv",
                  "year;TITLE;Line 6;[Note]\r\n1980;Il nome della rosa;rare;\"in\r\ntwo lines\"\r\n"
                  "2001;Caf\xE9;;\r\n");
    const ImportOutcome imported = importCsvInto(project.path(), project.file("more.csv"), {});
    ASSERT_TRUE(imported.write) << imported.write.error.toStdString();
    // 12 is one above record 11, the project's highest.
    EXPECT_EQ(imported.firstRecord, 12);
    EXPECT_EQ(imported.added, 2);
    // Each record gets every line up to its last filled column, with empty lines for the fields
    // the table lacks.
    EXPECT_EQ(project.read("Data/12"), "Il nome della rosa\r\n\r\n\r\n1980\r\n\r\nrare\r\n");
    EXPECT_EQ(project.read("Data/13"), "Caf\xE9\r\n\r\n\r\n2001\r\n");
    EXPECT_EQ(project.read("Note/12"), "in\r\ntwo lines\r\n");
    EXPECT_FALSE(project.exists("Note/13"));
    EXPECT_EQ(project.read("Data/1"), "Dune\r\nHerbert, Frank\r\n\r\n1965\r\n");

    // rows counts the two data rows, and firstRows holds data rows only, so [1][1] is the second
    // row's TITLE.
    const CsvTable table = readCsvTable(project.file("more.csv"), {}, 5);
    EXPECT_EQ(table.encoding, CsvEncoding::Windows1252);
    EXPECT_EQ(table.separator, ';');
    EXPECT_EQ(table.rows, 2);
    EXPECT_EQ(table.firstRows[1][1], "Café");
}

// Nothing is written from a table that cannot be imported, and the reason names the line.
TEST(CsvImport, BrokenTablesWriteNothing)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* error;
    };
    const Case cases[] = {
        {"ragged", "Title,Year\r\nA,1\r\nB,2,extra\r\n",
         "The row on line 3 has 3 values, but the header has 2."},
        {"unterminated", "Title,Year\r\nA,\"1\r\nB,2\r\n", "A quote opened on line 2 is never closed."},
        {"binary", QByteArray("Title,Year\r\nA,1\r\n\x7F\x45LF\0\0\x01", 22),
         "There is a NUL byte on line 3"},
        {"unknown column", "Title,Colour\r\nA,red\r\n",
         "These columns match no field of the project: Colour."},
        {"empty", "", "is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder program;
        program.write("Projects/books/Field.ini", "title=Books\r\nTitle\r\nYear\r\n");
        program.write("Projects/books/Data/1", "Dune\r\n1965\r\n");
        program.write("table.csv", c.bytes);

        const ImportOutcome into =
            importCsvInto(program.file("Projects/books"), program.file("table.csv"), {});
        EXPECT_FALSE(into.write);
        EXPECT_TRUE(into.write.error.contains(QString::fromUtf8(c.error))) << into.write.error.toStdString();
        EXPECT_EQ(recordNumbers(program.file("Projects/books")), QList<int>({1}));

        const ImportOutcome made =
            importCsvAsNewProject(program.path(), program.file("table.csv"), "New", {});
        // For a new project the unknown column may become a field, so failure is required only for
        // the other cases.
        if (QByteArray(c.name) != "unknown column") {
            EXPECT_FALSE(made.write);
        }
        // A failed new project leaves no folder behind.
        if (!made.write) {
            EXPECT_EQ(QDir(program.file("Projects"))
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList({"books"}));
        }
    }
}

TEST(CsvImport, AHugeLineIsRefusedWithoutFillingMemory)
{
    TempFolder program;
    program.write("Projects/books/Field.ini", "title=Books\r\nTitle\r\n");
    {
        QFile huge(program.file("huge.csv"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write("Title\r\n");
        const QByteArray block(1 << 20, 'x');
        for (qint64 written = 0; written <= longestCsvRow; written += block.size())
            huge.write(block);
    }
    const ImportOutcome into = importCsvInto(program.file("Projects/books"), program.file("huge.csv"), {});
    EXPECT_TRUE(into.write.error.startsWith("The row on line 2 is longer than 64 MB"))
        << into.write.error.toStdString();
    EXPECT_TRUE(recordNumbers(program.file("Projects/books")).isEmpty());
}

// A disk that refuses a file part of the way (here a folder stands where record 3 would
// go) leaves the project as it was: the records already added are taken back.
TEST(CsvImport, AFailurePartWayTakesBackWhatWasAdded)
{
    TempFolder project;
    project.write("Field.ini", "title=Books\r\nTitle\r\n");
    project.write("Data/1", "Dune\r\n");
    // A folder where record 3 would go makes the second row's write fail after record 2 was
    // already written.
    ASSERT_TRUE(QDir().mkpath(project.file("Data/3")));
    project.write("more.csv", "Title\r\nEmma\r\nUlysses\r\nWalden\r\n");
    const ImportOutcome imported = importCsvInto(project.path(), project.file("more.csv"), {});
    EXPECT_FALSE(imported.write);
    EXPECT_TRUE(imported.write.error.contains("exists already")) << imported.write.error.toStdString();
    // added is 0 and only record 1 remains, so record 2 was removed again.
    EXPECT_EQ(imported.added, 0);
    EXPECT_EQ(recordNumbers(project.path()), QList<int>({1}));
}

} // namespace
