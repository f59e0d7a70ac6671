/*
 * Tests the export dialog and the import window against a temporary program folder that holds one
 * project, books, with the fields Title and Year and two records. The tests drive the windows
 * through child controls found by object name, as a user would. DialogScript queues the answers to
 * the message boxes the windows raise and records what was asked, so a test can check both the
 * files written and the messages shown. Export is checked for its refusal to write into a missing
 * folder and for its CSV output. Import is checked for its column-to-field preview, a malformed
 * table and keyboard use.
 */
#include "exchange/exportdialog.h"
#include "exchange/importwindow.h"

#include "keyboardwalk.h"
#include "shell/dialogs.h"
#include "store/records.h"
#include "tempfolder.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Field.ini holds the title key followed by one field name per line. Each Data file holds one line
// per field in that same order, so record 1 puts Dune in Title and 1965 in Year.
void writeProject(TempFolder& program)
{
    program.write("Projects/books/Field.ini", "title=Books\r\nTitle:\r\nYear:\r\n");
    program.write("Projects/books/Data/1", "Dune\r\n1965\r\n");
    program.write("Projects/books/Data/2", "Emma\r\n1815\r\n");
}

template <typename C>
C* control(QWidget* window, const char* name)
{
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void; a missing control is reported under its name and null is returned.
    C* found = window->findChild<C*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(ExportDialog, WritesTheTableWhereTheUserSaidAndSaysHowMany)
{
    TempFolder program;
    writeProject(program);
    shell::DialogScript dialogs;
    // This first answer is taken by the warning about the missing out folder, not by a success
    // message.
    dialogs.answerOk();
    exchange::ExportDialog dialog(program.file("Projects/books"), "Books");
    dialog.show();
    control<QLineEdit>(&dialog, "ExportFile")->setText(program.file("out/books.csv"));
    control<QCheckBox>(&dialog, "ExportBom")->setChecked(true);
    control<QPushButton>(&dialog, "ExportButton")->click();

    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, shell::DialogRecord::Kind::Warning)
        << "a missing folder: said, and nothing written";
    EXPECT_TRUE(dialog.isVisible());

    // Once the folder exists and a second answer is queued, the same click writes the file: the
    // BOM bytes first because ExportBom is ticked, then a header of Record and the field names,
    // then CRLF-ended rows.
    QDir().mkpath(program.file("out"));
    dialogs.answerOk();
    control<QPushButton>(&dialog, "ExportButton")->click();
    EXPECT_EQ(program.read("out/books.csv"),
              "\xEF\xBB\xBFRecord,Title,Year\r\n1,Dune,1965\r\n2,Emma,1815\r\n");
    ASSERT_EQ(dialogs.asked().size(), 2);
    // Only the first 30 characters are compared: "2 records were exported to " is 27 characters,
    // and the first 3 characters of the folder path make up the rest.
    EXPECT_EQ(dialogs.asked()[1].text.left(30), "2 records were exported to " + program.file("out").left(3));
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ExchangeWindows, WorkFromTheKeyboardAlone)
{
    TempFolder program;
    writeProject(program);
    program.write("more.csv", "YEAR;Title\r\n1851;Moby-Dick\r\n");
    exchange::ExportDialog exporting(program.file("Projects/books"), "Books");
    keyboardwalk::expectKeyboardUsable(&exporting);
    EXPECT_EQ(exporting.maximumHeight(), exporting.height()) << "taller would only show empty space";
    exchange::ImportWindow importing(program.path(), program.file("Projects/books"));
    importing.show();
    // The table is loaded before the keyboard walk, so that the preview has cells to reach.
    importing.showTable(program.file("more.csv"));
    keyboardwalk::expectKeyboardUsable(&importing);
}

// The preview shows where each column goes before anything is written.
TEST(ImportWindow, ShowsTheColumnsFieldsThenAddsTheRows)
{
    TempFolder program;
    writeProject(program);
    // The columns are separated by semicolons. YEAR still maps to Year: although its case differs,
    // while Colour matches no field of books.
    program.write("more.csv", "YEAR;Title;Colour\r\n1851;Moby-Dick;white\r\n1847;Jane Eyre;grey\r\n");
    shell::DialogScript dialogs;
    exchange::ImportWindow window(program.path(), program.file("Projects/books"));
    window.show();
    window.showTable(program.file("more.csv"));

    auto* preview = control<QTableWidget>(&window, "Preview");
    ASSERT_EQ(preview->columnCount(), 3);
    EXPECT_EQ(preview->horizontalHeaderItem(0)->text(), "YEAR\n-> Year:");
    EXPECT_EQ(preview->horizontalHeaderItem(2)->text(), "Colour\n-> no field");
    EXPECT_EQ(preview->item(1, 1)->text(), "Jane Eyre");
    auto* importButton = control<QPushButton>(&window, "ImportButton");
    // Import into the existing project stays disabled while any column has no field, and the
    // status label names that column.
    EXPECT_FALSE(importButton->isEnabled());
    EXPECT_TRUE(control<QLabel>(&window, "ImportStatus")->text().contains("Colour"));

    // Made a project of its own, every column is a field.
    control<QRadioButton>(&window, "ImportAsNew")->setChecked(true);
    // With a new project chosen, the same preview header now maps Colour to a field of its own
    // name.
    EXPECT_EQ(preview->horizontalHeaderItem(2)->text(), "Colour\n-> Colour");
    ASSERT_TRUE(importButton->isEnabled());
    control<QLineEdit>(&window, "ImportTitle")->setText("Classics");
    dialogs.answerOk();
    importButton->click();
    // The new project's folder takes the typed title, and record 2 holds the second data row in
    // column order. The books project still has only records 1 and 2.
    EXPECT_EQ(program.read("Projects/Classics/Data/2"), "1847\r\nJane Eyre\r\ngrey\r\n");
    EXPECT_EQ(store::recordNumbers(program.file("Projects/books")), QList<int>({1, 2}));
    EXPECT_FALSE(window.isVisible());
}

TEST(ImportWindow, ABrokenTableCannotBeImported)
{
    TempFolder program;
    writeProject(program);
    program.write("broken.csv", "Title,Year\r\nMoby-Dick,1851\r\n\"Jane Eyre,1847\r\n");
    exchange::ImportWindow window(program.path(), program.file("Projects/books"));
    window.show();
    window.showTable(program.file("broken.csv"));
    EXPECT_FALSE(control<QPushButton>(&window, "ImportButton")->isEnabled());
    EXPECT_EQ(control<QLabel>(&window, "ImportStatus")->text(), "A quote opened on line 3 is never closed.");
    EXPECT_EQ(control<QTableWidget>(&window, "Preview")->columnCount(), 0);
}

} // namespace
