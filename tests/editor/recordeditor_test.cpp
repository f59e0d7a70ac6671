/*
 * Drives a real RecordEditor window through EditorHarness, with record files written beforehand,
 * dialogs answered from a queued script and time moved on by a manual clock. Opening shows record
 * 1 at once while the folders are read aside, and foldersRead marks when the count arrives. The
 * tests cover the named controls and tooltips, the shared look of field column and record box, the
 * layout in twips, command keys and the key repeat guard, saving and its failures, delete, print,
 * the clock, the counter's font and the list and search windows.
 */
#include "editor/recordpanes.h"
#include "editorharness.h"
#include "glyphs.h"
#include "keyboardwalk.h"
#include "passtime.h"
#include "shell/twips.h"
#include "shell/visibletimer.h"
#include "store/settings.h"
#include "store/unsavedtexts.h"
#include "writefailure.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

using Program = shell::Program;

// Uses the shell's own twips conversion, so expected positions are rounded the way the editor
// rounds them.
int pixels(int twips)
{
    return shell::twipsToPixels(twips);
}

// Twips do not fall on whole pixels; each edge may round either way.
void expectNear(int actual, int expected)
{
    EXPECT_LE(std::abs(actual - expected), 1) << actual << " vs " << expected;
}

// Where line k of a text box stands, in the window's coordinates.
int lineTop(QPlainTextEdit* box, int k)
{
    // A cursor at the start of block k; cursorRect gives its place in the viewport, which takes
    // the box's own scrolling into account.
    const QTextCursor line(box->document()->findBlockByNumber(k));
    // Mapping to the window lets two different boxes be compared line for line.
    return box->viewport()->mapTo(box->window(), box->cursorRect(line).topLeft()).y();
}

} // namespace

// --- Opening -----------------------------------------------------------------------

struct OpeningCase
{
    const char* name;
    QByteArray fieldIni; // empty: no Field.ini
    std::map<int, QByteArray> records;
    const char* shownCount;
    const char* shownText;
    const char* caption;
    // The record box cursor position expected right after opening.
    int caret;
};

// In the second case, two blank field lines, one of them only spaces, turn an empty record into a
// single line break with the caret after it. A record of CRLFs alone is shown as it is, with the
// caret at 0. The title key is read in any case and wins over the title handed to openProject.
const OpeningCase openingCases[] = {
    {"EmptyDataFolder", "title=Club\r\nName\r\n", {}, "/0", "", "Club", 0},
    {"TwoBlankFieldLinesPresetOneLineBreak",
     "title=Club\r\nName\r\n\r\nStreet\r\n  \r\nTown\r\n",
     {{1, ""}},
     "/1",
     "\n",
     "Club",
     1},
    {"RecordOfCrLfOnlyKeepsItsLines",
     "title=Club\r\nName\r\n\r\nTown\r\n",
     {{1, "\r\n\r\n"}},
     "/1",
     "\n",
     "Club",
     0},
    {"MissingFieldIniKeepsHandedOverTitle", "", {{1, "Smith\r\n"}}, "/1", "Smith", "Handed over", 0},
    {"TitleFromFieldIniWins", "TITLE=Riders\r\nName\r\n", {{1, "Smith\r\n"}}, "/1", "Smith", "Riders", 0},
};

void PrintTo(const OpeningCase& c, std::ostream* out)
{
    *out << c.name;
}

class Opening : public testing::TestWithParam<OpeningCase>
{
};

TEST_P(Opening, ShowsRecordOneWithCountAndPreset)
{
    const OpeningCase& c = GetParam();
    EditorHarness harness;
    // The harness always writes a Field.ini, so an empty fieldIni removes that file instead of
    // writing an empty one.
    if (c.fieldIni.isEmpty())
        QFile::remove(harness.folder.file(harness.project + QStringLiteral("Field.ini")));
    else
        harness.writeProjectFile(QStringLiteral("Field.ini"), c.fieldIni);
    harness.writeRecords(c.records);
    harness.makeWindow();
    // Before a project is opened, the window carries the fixed caption Run Database.
    EXPECT_EQ(harness.editor->windowTitle(), QStringLiteral("Run Database"));

    QSignalSpy read(harness.editor.get(), &editor::RecordEditor::foldersRead);
    harness.editor->openProject(harness.projectFolder(), QStringLiteral("Handed over"));

    // The record shows at once; the count follows when Data was read aside (a first
    // opening: none was remembered).
    EXPECT_EQ(harness.label("Label1"), QStringLiteral("1"));
    // Until foldersRead, the count shows a slash and an ellipsis (U+2026).
    EXPECT_EQ(harness.label("Label2"), QStringLiteral("/\u2026"));
    ASSERT_TRUE(read.wait(10000));
    EXPECT_EQ(harness.label("Label2"), QString::fromLatin1(c.shownCount));
    EXPECT_EQ(harness.recordText(), QString::fromLatin1(c.shownText));
    EXPECT_EQ(harness.editor->windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_EQ(harness.recordBox()->textCursor().position(), c.caret);
    // Opening gives the record box the keyboard.
    EXPECT_TRUE(harness.recordBox()->hasFocus());

    // The next opening shows the count at once: the reading remembered it (not without
    // a Data folder, whose stamp tells whether the count still holds).
    harness.makeWindow();
    harness.editor->openProject(harness.projectFolder(), QStringLiteral("Handed over"));
    EXPECT_EQ(harness.label("Label2"),
              c.records.empty() ? QStringLiteral("/\u2026") : QString::fromLatin1(c.shownCount));
}

INSTANTIATE_TEST_SUITE_P(RecordEditor, Opening, testing::ValuesIn(openingCases),
                         [](const testing::TestParamInfo<OpeningCase>& info) { return info.param.name; });

// --- Controls ------------------------------------------------------------------------

struct ControlCase
{
    const char* objectName;
    const char* toolTip;
};

// Object names with the tooltip each must carry; an empty string means no tooltip.
const ControlCase controls[] = {
    {"Image14", "F1 - New Record"},
    {"Image11", "F2 - Report Data List"},
    {"Image3", "F3 - Search Record"},
    {"Image1", "F4 - Notes"},
    {"Image12", "F5 - Web links"},
    {"Image2", "F6 - Economy"},
    {"Image13", "F7 - Photo/Image"},
    {"Image5", "F8 - Delete Record"},
    {"Image4", "Print Record"},
    {"Image6", "First Record (or Press key F9 on the keyboard)"},
    {"Image8", "Back Record (or Press key Pag- on the keyboard)"},
    {"Image9", "Forward Record (or Press key Pag+ on the keyboard)"},
    {"Image7", "Last Record (or Press key F10 on the keyboard)"},
    {"Image10", "Resize Windows"},
    {"Label4", "Edit this Database"},
    {"Picture1", ""},
    {"Picture2", ""},
    {"FIEL", ""},
    {"Text1", ""},
    {"VScroll1", ""},
    {"Label1", ""},
    {"Label2", ""},
    {"Label3", ""},
    {"Line2", ""},
    {"Line3", ""},
    {"Line4", ""},
};

TEST(RecordEditorControls, EveryControlIsVisibleUnderItsNameWithItsToolTip)
{
    for (Program program : {Program::Designer, Program::Viewer}) {
        EditorHarness harness(program);
        harness.open();
        // The top-level object name tells the programs apart: Form1 for the viewer, Form5 for the
        // designer.
        EXPECT_EQ(harness.editor->objectName(),
                  program == Program::Viewer ? QStringLiteral("Form1") : QStringLiteral("Form5"));
        for (const ControlCase& c : controls) {
            QWidget* widget = harness.control(QString::fromLatin1(c.objectName));
            ASSERT_NE(widget, nullptr);
            EXPECT_TRUE(widget->isVisible()) << c.objectName;
            // The viewer's own English names a key for printing; ledora's does not.
            const bool viewerPrint = program == Program::Viewer && qstrcmp(c.objectName, "Image4") == 0;
            EXPECT_EQ(widget->toolTip(),
                      viewerPrint ? QStringLiteral("F9 - Print Record") : QString::fromLatin1(c.toolTip))
                << c.objectName;
        }
        EXPECT_EQ(harness.label("Label4"), QStringLiteral("Edit"));
        // The record box never scrolls with bars of its own; VScroll1, with 20 steps, moves both
        // columns instead.
        EXPECT_EQ(harness.recordBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(harness.recordBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(harness.control<QScrollBar>("VScroll1")->maximum(), 20);
        EXPECT_TRUE(harness.label("Label3").contains(QStringLiteral("   ")));
    }
}

TEST(RecordEditorControls, ViewerCaptionCarriesTheCredit)
{
    EditorHarness harness(Program::Viewer);
    harness.open();
    // The viewer adds a credit in parentheses after the title from Field.ini.
    EXPECT_EQ(harness.editor->windowTitle(), QStringLiteral("Club (Ledora viewer - ledora.org)"));
}

// --- Look ----------------------------------------------------------------------------

TEST(RecordEditorLook, FieldColumnAndRecordBoxShareColoursFontAndLines)
{
    EditorHarness harness;
    // The colours are read with red in the low byte: bcolor=255 gives pure red, and tcolor=65280,
    // that is 255 * 256, gives pure green, as the checks below expect.
    harness.writeProjectFile(
        QStringLiteral("Field.ini"),
        "title=Club\r\nbcolor=255\r\ntcolor=65280\r\nbold=1\r\nitalic=1\r\nunderline=1\r\n"
        "tsize=14\r\nName\r\n\r\nTown\r\n");
    harness.writeRecords({{1, "Smith\r\n\r\nRome\r\n"}});
    harness.open();

    // FIEL is the read-only field column, which never takes the focus.
    auto* fieldColumn = harness.control<QPlainTextEdit>("FIEL");
    QPlainTextEdit* recordBox = harness.recordBox();
    EXPECT_TRUE(fieldColumn->toPlainText().startsWith(QStringLiteral("Name\n\nTown\n")));
    EXPECT_TRUE(fieldColumn->isReadOnly());
    EXPECT_EQ(fieldColumn->focusPolicy(), Qt::NoFocus);
    for (QPlainTextEdit* box : {fieldColumn, recordBox}) {
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 0, 0));
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 255, 0));
        EXPECT_TRUE(box->font().bold());
        EXPECT_TRUE(box->font().italic());
        EXPECT_TRUE(box->font().underline());
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 14);
        // i and M are equally wide: the font is monospaced.
        EXPECT_EQ(box->fontMetrics().horizontalAdvance(QLatin1Char('i')),
                  box->fontMetrics().horizontalAdvance(QLatin1Char('M')));
        // Every character on whole pixels, as on Windows.
        for (const QPointF& at : glyphsOf(QStringLiteral("Mill & wall, 1.5"), box->font()).second)
            EXPECT_EQ(at.x(), std::round(at.x()));
    }
    EXPECT_EQ(fieldColumn->font(), recordBox->font());
    // The first three lines stand at the same window height in both boxes, so each label is level
    // with its value.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(lineTop(fieldColumn, k), lineTop(recordBox, k)) << "line " << k;
}

// Accents written as combining marks sit on their letters, in a record that opens with
// them and when typed into one that had none, whose text was drawn without shaping: the
// line is drawn as the same text with its accents composed.
TEST(RecordEditorLook, CombiningAccentsSitOnTheirLetters)
{
    EditorHarness harness;
    // Record 1 holds an e followed by the combining acute accent in UTF-8; record 2 starts with no
    // accent.
    harness.writeRecords({{1, "Cafe\xcc\x81\r\n"}, {2, "Cafe\r\n"}});
    harness.open();
    QPlainTextEdit* recordBox = harness.recordBox();
    // Equal glyph runs for the line and for its NFC form mean the accent is drawn as the composed
    // letter, not as a separate mark.
    const auto drawnComposed = [recordBox] {
        const QString line = recordBox->document()->firstBlock().text();
        return glyphsOf(line, recordBox->font()) ==
               glyphsOf(line.normalized(QString::NormalizationForm_C), recordBox->font());
    };
    ASSERT_EQ(harness.recordText(), QStringLiteral("Cafe\u0301"));
    EXPECT_TRUE(drawnComposed());

    ASSERT_TRUE(harness.waitForCommandKeys());
    harness.click("Image9");
    ASSERT_EQ(harness.recordText(), QStringLiteral("Cafe"));
    recordBox->moveCursor(QTextCursor::EndOfBlock);
    // A key event whose text is the bare combining mark, so the accent is typed after the final e.
    QTest::sendKeyEvent(QTest::Click, recordBox, Qt::Key_unknown, QString(QChar(0x0301)), Qt::NoModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(harness.recordText(), QStringLiteral("Cafe\u0301"));
    EXPECT_TRUE(drawnComposed()) << "typed";

    // Everything replaced at once, as by a paste over the whole record.
    for (const QString& pasted : {QStringLiteral("plain"), QStringLiteral("Cafe\u0301 again")}) {
        recordBox->selectAll();
        recordBox->insertPlainText(pasted);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(harness.recordText(), QStringLiteral("Cafe\u0301 again"));
    EXPECT_TRUE(drawnComposed()) << "pasted";
}

// A record longer than the box scrolls inside it; the labels go along.
TEST(RecordEditorLook, LabelsStayLevelWhenTheRecordBoxScrollsItsLines)
{
    EditorHarness harness;
    QByteArray fields = "title=Club\r\n";
    QByteArray record;
    // Sixty labels and sixty values, far more lines than the box shows.
    for (int k = 0; k < 60; ++k) {
        fields += "Field " + QByteArray::number(k) + "\r\n";
        record += "Value " + QByteArray::number(k) + "\r\n";
    }
    harness.writeProjectFile(QStringLiteral("Field.ini"), fields);
    harness.writeRecords({{1, record}});
    harness.open();
    QPlainTextEdit* recordBox = harness.recordBox();
    // Moving the caret to the end makes the record box scroll its own contents.
    recordBox->moveCursor(QTextCursor::End);
    ASSERT_GT(recordBox->verticalScrollBar()->value(), 0);

    auto* fieldColumn = harness.control<QPlainTextEdit>("FIEL");
    for (int k : {40, 59})
        EXPECT_EQ(lineTop(fieldColumn, k), lineTop(recordBox, k)) << "line " << k;
}

TEST(RecordEditorLook, ALongLabelEndsInAnEllipsisClearOfItsValueAndShowsWholeAsATip)
{
    EditorHarness harness;
    const QString longLabel = QStringLiteral("Name of the person to call first when the club meets again");
    harness.writeProjectFile(QStringLiteral("Field.ini"),
                             "title=Club\r\n" + longLabel.toUtf8() + "\r\nTown\r\n");
    harness.open();

    auto* fieldColumn = harness.control<editor::FieldColumn>(QStringLiteral("FIEL"));
    const QStringList shown = fieldColumn->toPlainText().split(u'\n');
    // The label is cut and ends in an ellipsis; even with a space added it ends before the record
    // box begins.
    EXPECT_TRUE(shown.at(0).endsWith(QChar(0x2026))) << shown.at(0).toStdString();
    EXPECT_LT(fieldColumn->fontMetrics().horizontalAdvance(shown.at(0) + u' '),
              harness.recordBox()->x() - fieldColumn->x());
    EXPECT_EQ(shown.at(1), "Town");
    // fieldAt still returns the whole label.
    EXPECT_EQ(fieldColumn->fieldAt(0), longLabel);
}

// A command that needs the count before the reading aside came in counts at once, and
// the reading that comes in later changes nothing.
TEST(RecordEditorOpening, CommandsBeforeTheCountIsInCountThemselves)
{
    EditorHarness harness;
    // Records 1, 2 and 5: the highest number is 5, not the count of 3.
    harness.writeRecords({{1, "a\r\n"}, {2, "b\r\n"}, {5, "e\r\n"}});
    harness.makeWindow();
    QSignalSpy read(harness.editor.get(), &editor::RecordEditor::foldersRead);
    harness.editor->openProject(harness.projectFolder(), QStringLiteral("Club"));
    // openProject returns before the reading aside is done.
    ASSERT_EQ(read.size(), 0);

    harness.click(QStringLiteral("Image7")); // Last
    EXPECT_EQ(harness.editor->currentRecord(), 5);
    harness.click(QStringLiteral("Image14")); // New
    // New goes after the highest number known so far: 5 + 1 = 6.
    EXPECT_EQ(harness.editor->currentRecord(), 6);
    ASSERT_TRUE(read.wait(10000));
    // The later reading gives 4, the three files written plus record 6 made by New, so the
    // commands' own count stood.
    EXPECT_EQ(harness.label("Label2"), QStringLiteral("/4"));
}

// --- Layout --------------------------------------------------------------------------

TEST(RecordEditorLayout, WiderWindowWidensRecordBoxAndMovesScrollBar)
{
    EditorHarness harness;
    harness.open();
    QWidget* recordBox = harness.recordBox();
    QWidget* scrollBar = harness.control("VScroll1");
    QWidget* fieldColumn = harness.control("FIEL");
    const QRect boxBefore = recordBox->geometry();
    const QRect barBefore = scrollBar->geometry();
    const QRect fieldsBefore = fieldColumn->geometry();

    harness.editor->resize(harness.editor->size() + QSize(pixels(200), 0));

    expectNear(recordBox->width(), boxBefore.width() + pixels(200));
    expectNear(scrollBar->x(), barBefore.x() + pixels(200));
    EXPECT_EQ(fieldColumn->geometry(), fieldsBefore);
    EXPECT_EQ(harness.control("Picture1")->width(), harness.editor->width());
    expectNear(harness.control("Picture2")->geometry().bottom() + 1, harness.editor->height());
}

TEST(RecordEditorLayout, ScrollPositionMovesBothColumnsUp)
{
    EditorHarness harness;
    harness.open();
    QWidget* recordBox = harness.recordBox();
    QWidget* fieldColumn = harness.control("FIEL");
    const int bottomBefore = recordBox->geometry().bottom();

    // 20 is the bar's maximum. Both columns' tops go to 720 - 16000 twips while the record box
    // keeps its bottom, and the keyboard stays in the record box.
    harness.control<QScrollBar>("VScroll1")->setValue(20);

    expectNear(fieldColumn->y(), pixels(720 - 20 * 800));
    expectNear(recordBox->y(), pixels(720 - 20 * 800));
    expectNear(recordBox->geometry().bottom(), bottomBefore);
    EXPECT_TRUE(recordBox->hasFocus());
}

TEST(RecordEditorLayout, ResetWindowSizeGivesTheDefaultSizeCentred)
{
    EditorHarness harness;
    harness.open();
    harness.editor->resize(900, 560);

    harness.click("Image10");

    // Image10 resizes the window to the client part of defaultWindowTwips and centres its frame on
    // the screen.
    EXPECT_EQ(harness.editor->size(), shell::twipsToPixels(shell::clientTwips(editor::defaultWindowTwips)));
    const QPoint screenCentre = harness.editor->screen()->geometry().center();
    expectNear(harness.editor->frameGeometry().center().x(), screenCentre.x());
    expectNear(harness.editor->frameGeometry().center().y(), screenCentre.y());
}

// --- Keys ----------------------------------------------------------------------------

struct KeyCase
{
    const char* name;
    int key;
    // from is the record shown before the key; to is the record expected after it.
    int from;
    int to;
};

// Page Up goes forward and Page Down goes back; F1 from record 2 makes record 4, after the three
// existing ones.
const KeyCase keyCases[] = {
    {"PageUpGoesForward", Qt::Key_PageUp, 1, 2}, {"PageDownGoesBack", Qt::Key_PageDown, 2, 1},
    {"F9GoesToFirst", Qt::Key_F9, 3, 1},         {"F10GoesToLast", Qt::Key_F10, 1, 3},
    {"F1AddsARecord", Qt::Key_F1, 2, 4},
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandKeys : public testing::TestWithParam<KeyCase>
{
};

TEST_P(CommandKeys, RunTheirCommandFromTheRecordBox)
{
    const KeyCase& c = GetParam();
    for (Program program : {Program::Designer, Program::Viewer}) {
        EditorHarness harness(program);
        harness.writeRecords({{1, "a\r\n"}, {2, "b\r\n"}, {3, "c\r\n"}});
        harness.open();
        harness.editor->showRecord(c.from);
        // The guard takes no command key until its interval has passed.
        ASSERT_TRUE(harness.waitForCommandKeys());
        const QString textBefore = harness.recordText();

        // The key goes to the record box, where it must run its command instead of editing the
        // text.
        QTest::keyClick(harness.recordBox(), Qt::Key(c.key));

        EXPECT_EQ(harness.editor->currentRecord(), c.to);
        EXPECT_EQ(harness.label("Label1"), QString::number(c.to));
        // The record left is written as its text plus CRLF; a key reaching the text would have
        // changed it.
        EXPECT_EQ(harness.projectFile(QStringLiteral("Data/%1").arg(c.from)), textBefore.toLatin1() + "\r\n")
            << "the record left was saved, and the key did not reach the text";
    }
}

INSTANTIATE_TEST_SUITE_P(RecordEditor, CommandKeys, testing::ValuesIn(keyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// Each command key below is set up so that its command shows one box. A person takes
// time to read a box, and the key guard opens meanwhile; the key press must still run
// its command once, not once for each window it travels through.
TEST(RecordEditorKeyGuard, OneKeyPressRunsOneCommandEvenWhileABoxIsRead)
{
    // Each case makes one box appear: F1 to F3 fail to save typed text on a full disk, F4 to F6
    // meet a file too large to open, and F8 asks the delete question and then reports the step
    // that failed.
    const QByteArray tooLarge(5 * 1024 * 1024, 'x');
    const struct
    {
        const char* name;
        Qt::Key key;
        const char* file; // made too large to open, or nullptr
        bool failingSave;
    } cases[] = {
        {"F1", Qt::Key_F1, nullptr, true},    {"F2", Qt::Key_F2, nullptr, true},
        {"F3", Qt::Key_F3, nullptr, true},    {"F4", Qt::Key_F4, "Note/2", false},
        {"F5", Qt::Key_F5, "Links/2", false}, {"F6", Qt::Key_F6, "Eco/2", false},
        {"F8", Qt::Key_F8, nullptr, false},
    };
    for (const auto& c : cases) {
        for (const Program program : {Program::Designer, Program::Viewer}) {
            SCOPED_TRACE(testing::Message() << c.name << (program == Program::Viewer ? " viewer" : ""));
            EditorHarness harness(program);
            harness.writeRecords({{1, "a\r\n"}, {2, "b\r\n"}, {3, "c\r\n"}});
            if (c.file)
                harness.writeProjectFile(QString::fromLatin1(c.file), tooLarge);
            if (c.key == Qt::Key_F8) // a delete step that fails shows a notice after the question
                QDir().mkpath(harness.folder.file(harness.project + QStringLiteral("Note/2/held")));
            harness.open();
            harness.editor->showRecord(2);
            if (c.key == Qt::Key_F8)
                harness.dialogs.answerYes();
            harness.dialogs.answerOk();
            // While each box is open, two seconds pass, in which the guard opens again.
            harness.dialogs.whileAsked([] { passTime(std::chrono::seconds(2)); });
            // The guard must be open before the command key is sent.
            ASSERT_TRUE(harness.waitForCommandKeys());

            if (c.failingSave) {
                // The typed text makes the command save, and the disk is full when it tries.
                harness.type(QStringLiteral("typed"));
                ASSERT_TRUE(harness.waitForCommandKeys());
                // Writes fail while full is alive, so only the save started by the command key
                // fails.
                DiskFull full;
                QTest::keyClick(harness.recordBox(), c.key);
            } else {
                QTest::keyClick(harness.recordBox(), c.key);
            }
            harness.dialogs.whileAsked({});

            // One box, or two for F8, means the key ran its command once.
            EXPECT_EQ(harness.dialogs.asked().size(), c.key == Qt::Key_F8 ? 2 : 1);
            EXPECT_EQ(harness.dialogs.unanswered(), 0);
            EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), "a\r\n") << "record 1 untouched";
            EXPECT_EQ(harness.projectFile(QStringLiteral("Data/3")), "c\r\n");
        }
    }
}

TEST(RecordEditorKeyGuard, OneCommandKeyPerTickEvenWhenTheKeyIsHeldDown)
{
    for (Program program : {Program::Designer, Program::Viewer}) {
        EditorHarness harness(program);
        harness.writeRecords({{1, "a\r\n"}, {2, "b\r\n"}, {3, "c\r\n"}});
        harness.open();
        ASSERT_TRUE(harness.waitForCommandKeys());

        QTest::keyClick(harness.recordBox(), Qt::Key_PageUp);
        // One click, then thirty presses as a held key sends them; only the first is taken.
        for (int repeat = 0; repeat < 30; ++repeat)
            QTest::keyEvent(QTest::Press, harness.recordBox(), Qt::Key_PageUp, Qt::NoModifier, -1);
        EXPECT_EQ(harness.editor->currentRecord(), 2);

        // After one more interval, the next Page Up is taken.
        ASSERT_TRUE(harness.waitForCommandKeys());
        QTest::keyClick(harness.recordBox(), Qt::Key_PageUp);
        EXPECT_EQ(harness.editor->currentRecord(), 3);
        // A count of three shows that no repeat made a record.
        EXPECT_EQ(harness.label("Label2"), QStringLiteral("/3"));
    }
}

TEST(RecordEditorKeyGuard, PagingKeysOnTheScrollBarDoNothingButFKeysWork)
{
    EditorHarness harness;
    harness.writeRecords({{1, "a\r\n"}, {2, "b\r\n"}});
    harness.open();
    auto* scrollBar = harness.control<QScrollBar>("VScroll1");

    ASSERT_TRUE(harness.waitForCommandKeys());
    scrollBar->setFocus();
    // Page Up on the scroll bar neither changes the record nor pages the bar, whose value stays 0.
    QTest::keyClick(scrollBar, Qt::Key_PageUp);
    EXPECT_EQ(harness.editor->currentRecord(), 1);
    EXPECT_EQ(scrollBar->value(), 0);
    EXPECT_FALSE(harness.projectFileExists(QStringLiteral("Data/3")));
    EXPECT_TRUE(harness.recordBox()->hasFocus()) << "every command key hands the focus back";

    ASSERT_TRUE(harness.waitForCommandKeys());
    scrollBar->setFocus();
    // F1 is still a command from the scroll bar: record 3 is made holding only CRLF.
    QTest::keyClick(scrollBar, Qt::Key_F1);
    EXPECT_EQ(harness.editor->currentRecord(), 3);
    EXPECT_EQ(harness.projectFile(QStringLiteral("Data/3")), QByteArray("\r\n"));
}

// Tab leaves the record box for the commands; the guard no longer pulls the keyboard
// back from a command the user went to, and Return runs it.
TEST(RecordEditorKeyboard, TabReachesEveryCommandAndReturnRunsIt)
{
    for (const shell::Program program : {shell::Program::Designer, shell::Program::Viewer}) {
        EditorHarness harness(program);
        harness.writeRecords({{1, "a\r\n"}, {2, "b\r\n"}});
        harness.open();
        ASSERT_TRUE(harness.waitForCommandKeys());
        ASSERT_TRUE(harness.recordBox()->hasFocus());

        // Round the window: the status strip, then the toolbar from its first button.
        QWidget* newRecord = harness.control(QStringLiteral("Image14"));
        // At most 20 Tabs are used to reach the New button, so a focus loop fails the test instead
        // of hanging.
        for (int step = 0; step < 20 && QApplication::focusWidget() != newRecord; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), newRecord);
        // Three guard intervals pass; the guard must not pull the focus back to the record box.
        shell::ManualClock::current()->advance(harness.keyGuard()->interval() * 3);
        EXPECT_EQ(QApplication::focusWidget(), newRecord) << "the guard leaves the keyboard user alone";
        // Return on the focused New button runs New: records 1 and 2 exist, so 3 is made.
        QTest::keyClick(newRecord, Qt::Key_Return);
        EXPECT_EQ(harness.editor->currentRecord(), 3);
        EXPECT_TRUE(harness.recordBox()->hasFocus()) << "a command gives the record box the keyboard";

        keyboardwalk::expectKeyboardUsable(harness.editor.get());
    }
}

TEST(RecordEditorKeyGuard, ViewerGuardTicksOnceAndIsReArmedByActivityAndByNo)
{
    EditorHarness harness(Program::Viewer);
    harness.writeRecords({{1, "a\r\n"}});
    harness.open();
    editor::KeyRepeatGuard* guard = harness.keyGuard();
    ASSERT_TRUE(harness.waitForCommandKeys());
    // The viewer's guard opens once and then stops running until something arms it again.
    EXPECT_FALSE(guard->isRunning());

    QTest::keyClick(harness.recordBox(), Qt::Key_X); // a typed change re-arms it
    EXPECT_FALSE(guard->isOpen());
    EXPECT_TRUE(guard->isRunning());
    ASSERT_TRUE(harness.waitForCommandKeys());

    // Answering No to the delete question arms the guard again and leaves record 1 as it was.
    harness.dialogs.answerNo();
    QTest::keyClick(harness.recordBox(), Qt::Key_F8);
    EXPECT_TRUE(guard->isRunning());
    EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), QByteArray("a\r\n"));
}

// A held-down key repeats about 30 times a second; users get half a second between
// command keys.
TEST(RecordEditorKeyGuard, UsersGetHalfASecondBetweenCommandKeys)
{
    // A repeating guard with no parent, outside any window.
    editor::KeyRepeatGuard guard(editor::KeyRepeatGuard::Ticking::Repeating, nullptr);
    guard.start();
    shell::ManualClock::current()->advance(std::chrono::milliseconds(500));
    // admitKey takes one key and closes the guard; it opens again exactly 500 ms later, not at
    // 499.
    ASSERT_TRUE(guard.admitKey());
    shell::ManualClock::current()->advance(std::chrono::milliseconds(499));
    EXPECT_FALSE(guard.isOpen());
    shell::ManualClock::current()->advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(guard.isOpen());
}

// A command that does nothing (Page Up on the empty last record) must not leave the
// command keys dead until the user clicks: to a user that looks like a hang.
TEST(RecordEditorKeyGuard, CommandKeysWorkAgainAfterACommandThatDidNothing)
{
    for (const Program program : {Program::Viewer, Program::Designer}) {
        EditorHarness harness(program);
        // Record 2 is empty and last, so Page Up has nowhere to go.
        harness.writeRecords({{1, "a\r\n"}, {2, ""}});
        harness.open();
        ASSERT_TRUE(harness.waitForCommandKeys());
        QTest::keyClick(harness.recordBox(), Qt::Key_F10);
        ASSERT_EQ(harness.editor->currentRecord(), 2);

        ASSERT_TRUE(harness.waitForCommandKeys());
        QTest::keyClick(harness.recordBox(), Qt::Key_PageUp); // nothing past the empty last record
        EXPECT_EQ(harness.editor->currentRecord(), 2);

        // The guard must open again through the clock alone, without a click.
        ASSERT_TRUE(harness.waitForCommandKeys());
        QTest::keyClick(harness.recordBox(), Qt::Key_PageDown);
        EXPECT_EQ(harness.editor->currentRecord(), 1);
    }
}

TEST(RecordEditorKeyGuard, PrintStopsTheGuardAndAClickStartsItAgain)
{
    EditorHarness harness;
    harness.open();
    // After Image4 prints, the guard stops running.
    harness.click("Image4");
    EXPECT_FALSE(harness.keyGuard()->isRunning());

    // The click lands in the record box's viewport, where its mouse events arrive.
    QTest::mouseClick(harness.recordBox()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(harness.keyGuard()->isRunning());
}

// --- Saving --------------------------------------------------------------------------

TEST(RecordEditorSaving, FailedSaveWarnsKeepsTheTextAndStays)
{
    // Each FailingWrite makes the Data folder unwritable in its own way while its body runs.
    for (const FailingWrite& way : failingWrites()) {
        SCOPED_TRACE(way.name);
        EditorHarness harness;
        harness.writeRecords({{1, ""}, {2, "b\r\n"}});
        harness.open();
        harness.type(QStringLiteral("keep me"));

        QSignalSpy closed(harness.editor.get(), &editor::RecordEditor::closed);
        way.run(harness.folder.file(harness.project + QStringLiteral("Data")), [&] {
            // Ok answers the save warning that Forward raises.
            harness.dialogs.answerOk();
            harness.click("Image9");
            // Forward cannot save record 1, so it warns once and stays.
            ASSERT_EQ(harness.dialogs.asked().size(), 1);
            EXPECT_EQ(harness.dialogs.asked()[0].kind, shell::DialogRecord::Kind::Warning);
            EXPECT_TRUE(harness.dialogs.asked()[0].text.contains(QStringLiteral("could not be saved")));
            EXPECT_EQ(harness.label("Label1"), QStringLiteral("1"));
            EXPECT_EQ(harness.recordText(), QStringLiteral("keep me"));

            // Closing offers to keep the window or to close without saving; keeping it keeps
            // the text.
            harness.dialogs.answerNo();
            harness.editor->close();
            EXPECT_TRUE(harness.editor->isVisible());
            EXPECT_EQ(harness.recordText(), QStringLiteral("keep me"));
            EXPECT_EQ(closed.count(), 0);
            EXPECT_EQ(harness.dialogs.asked().last().kind, shell::DialogRecord::Kind::Question);
        });
        // Once the record can be written again, closing saves it.
        harness.editor->close();
        // Record 1 was empty, so the saved file is the typed text plus CRLF.
        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), "keep me\r\n");
        EXPECT_EQ(harness.dialogs.unanswered(), 0);
    }
}

// On a read-only disk (or a full one) the viewer can always be left: closing without
// saving keeps the record's text on the clipboard and in the folder of unsaved texts.
TEST(RecordEditorSaving, ARecordThatCannotBeSavedNeverTrapsTheUser)
{
    for (const FailingWrite& way : failingWrites()) {
        SCOPED_TRACE(way.name);
        EditorHarness harness(Program::Viewer);
        harness.writeRecords({{1, "a\r\n"}});
        harness.open(QStringLiteral("Club"));
        harness.type(QStringLiteral("typed "));
        QSignalSpy closed(harness.editor.get(), &editor::RecordEditor::closed);
        // In the viewer, Data lies directly in the program folder.
        way.run(harness.folder.file(QStringLiteral("Data")), [&] {
            // Yes closes without saving.
            harness.dialogs.answerYes();
            harness.editor->close();
        });
        EXPECT_EQ(closed.count(), 1);
        ASSERT_GE(harness.dialogs.asked().size(), 1);
        EXPECT_TRUE(harness.dialogs.asked()[0].text.contains(QStringLiteral("Record 1 could not be saved")));
        // Typing went in before the a, so the clipboard holds the whole record, "typed a".
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("typed a"));
        const QDir kept(store::unsavedTextsFolder());
        // Unsaved texts are named after the title and the record number.
        const QStringList files = kept.entryList({QStringLiteral("Club, record 1 *")}, QDir::Files);
        if (files.isEmpty()) { // the disk of the user's folder is full as well: told so
            ASSERT_EQ(harness.dialogs.asked().size(), 2);
            EXPECT_TRUE(harness.dialogs.asked()[1].text.contains(QStringLiteral("on the clipboard only")));
        } else {
            EXPECT_EQ(harness.dialogs.asked().size(), 1);
        }
        // The record file itself is never changed.
        EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), "a\r\n");
    }
}

// Another program (a second viewer, a synchroniser, a text editor) changes the record
// shown. A page step without typing leaves that change alone; with typing, the user's
// text is saved and the other kept beside it as a conflict copy, and the user is told.
TEST(RecordEditorSaving, ARecordChangedElsewhereWhileShownIsNeverWrittenOver)
{
    for (const bool typed : {false, true}) {
        EditorHarness harness;
        harness.writeRecords({{1, "Anna\r\n"}, {2, "b\r\n"}});
        harness.open();
        // Typing goes in at the caret, before Anna.
        if (typed)
            harness.type(QStringLiteral("Dear "));
        // Another program writes record 1 while it is shown.
        harness.writeRecords({{1, "Olga\r\n"}});
        if (typed)
            harness.dialogs.answerOk();

        harness.click("Image9");

        EXPECT_EQ(harness.editor->currentRecord(), 2);
        const QStringList copies = QDir(harness.folder.file(harness.project + "Data"))
                                       .entryList({QStringLiteral("1.sync-conflict-*")});
        if (!typed) {
            EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), "Olga\r\n");
            EXPECT_TRUE(copies.isEmpty());
            // Without typing nothing was saved, so nothing was asked.
            EXPECT_TRUE(harness.dialogs.asked().isEmpty());
            continue;
        }
        // The user's text wins the record file; the other version survives only in the copy.
        EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), "Dear Anna\r\n");
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(harness.projectFile("Data/" + copies[0]), "Olga\r\n");
        ASSERT_EQ(harness.dialogs.asked().size(), 1);
        EXPECT_TRUE(harness.dialogs.asked()[0].text.contains(copies[0]));
        EXPECT_EQ(harness.label("Label2"), QStringLiteral("/2")) << "the copy is no record";
    }
}

// The record shown follows a change made on disk by another program, and the counter
// follows records made elsewhere; what the user has typed is never replaced.
TEST(RecordEditorSaving, TheRecordShownFollowsChangesOnDiskUntilTheUserTypes)
{
    EditorHarness harness;
    harness.writeRecords({{1, "Anna\r\nRome\r\n"}, {2, "b\r\n"}});
    harness.open();
    ASSERT_EQ(harness.recordText(), QStringLiteral("Anna\nRome"));

    harness.writeRecords({{1, "Olga\r\nRome\r\n"}, {3, "from elsewhere\r\n"}});
    // The changed file reaches the record box within a second.
    QTRY_COMPARE_WITH_TIMEOUT(harness.recordText(), QStringLiteral("Olga\nRome"), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(harness.label("Label2"), QStringLiteral("/3"), 1000);

    harness.type(QStringLiteral("Dear "));
    // After typing, a changed record 1 no longer replaces the box's text, but the new record 4
    // still raises the count.
    harness.writeRecords({{1, "Petra\r\nRome\r\n"}, {4, "another\r\n"}});
    QTRY_COMPARE_WITH_TIMEOUT(harness.label("Label2"), QStringLiteral("/4"), 1000);
    EXPECT_EQ(harness.recordText(), QStringLiteral("Dear Olga\nRome")) << "typed text stays";
}

// Copies of projects made on Windows spell their folders and files in any case.
TEST(RecordEditorSaving, AWindowsMadeProjectIsUsedWhateverTheCaseOfItsNames)
{
    for (const Program program : {Program::Designer, Program::Viewer}) {
        EditorHarness harness(program);
        // Replaces the harness's Field.ini with an upper-case one.
        QFile::remove(harness.folder.file(harness.project + QStringLiteral("Field.ini")));
        harness.writeProjectFile(QStringLiteral("FIELD.INI"), "TITLE=Shouting\r\nName\r\n");
        harness.writeProjectFile(QStringLiteral("DATA/1"), "Ann\r\n");
        harness.writeProjectFile(QStringLiteral("DATA/2"), "Bob\r\n");
        harness.writeProjectFile(QStringLiteral("NOTE/2"), "note\r\n");
        harness.writeProjectFile(QStringLiteral("eco/2"), "ledger\r\n");
        harness.open();
        EXPECT_EQ(harness.label("Label2"), QStringLiteral("/2"));
        EXPECT_EQ(harness.recordText(), QStringLiteral("Ann"));
        EXPECT_TRUE(harness.editor->windowTitle().startsWith(QStringLiteral("Shouting")));

        harness.type(QStringLiteral("x"));
        // Saves record 1 under DATA and moves to record 2, which Image5 then deletes along with
        // its NOTE and eco files.
        harness.click("Image9");
        harness.dialogs.answerYes();
        harness.click("Image5");
        harness.editor->close();

        // The save went into the existing DATA folder.
        EXPECT_EQ(harness.projectFile(QStringLiteral("DATA/1")), "xAnn\r\n");
        EXPECT_FALSE(harness.projectFileExists(QStringLiteral("NOTE/2")));
        EXPECT_FALSE(harness.projectFileExists(QStringLiteral("eco/2")));
        const QStringList entries =
            QDir(harness.projectFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const char* second : {"Data", "Note", "Eco", "Field.ini"})
            EXPECT_FALSE(entries.contains(QLatin1String(second)))
                << second << " made beside the existing one";
    }
}

TEST(RecordEditorSaving, ClosingSavesTheRecordAndWritesStartIni)
{
    EditorHarness harness;
    // Start.ini holds the outer window size in twips.
    harness.folder.write(QStringLiteral("Start.ini"), "10620,6510\r\n");
    harness.writeRecords({{1, "a\r\n"}});
    harness.open();
    // The client area is 120 twips narrower and 510 lower than Start.ini's size: 10620 x 6510
    // gives 10500 x 6000.
    EXPECT_EQ(harness.editor->size(), QSize(pixels(10500), pixels(6000)));
    harness.type(QStringLiteral("b"));
    QSignalSpy closed(harness.editor.get(), &editor::RecordEditor::closed);

    harness.editor->close();

    EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), QByteArray("ba\r\n"));
    // Closing writes the size back unchanged.
    const store::TwipsSize written = store::readStartIni(harness.folder.path());
    EXPECT_EQ(written.width, 10620);
    EXPECT_EQ(written.height, 6510);
    EXPECT_EQ(closed.count(), 1);
}

// Pixels are coarser than twips: an untouched window must not turn 7000 into 7005.
TEST(RecordEditorSaving, AnUntouchedWindowWritesBackTheSizeItWasGiven)
{
    // Sizes that do not fall on whole pixels must come back byte for byte when the window was not
    // resized.
    for (const QByteArray startIni : {"10500,7000\r\n", "9525,5940\r\n", "10001,6007\r\n"}) {
        EditorHarness harness;
        harness.folder.write(QStringLiteral("Start.ini"), startIni);
        harness.open();
        harness.editor->close();
        EXPECT_EQ(harness.folder.read(QStringLiteral("Start.ini")), startIni);
    }
    EditorHarness resized;
    resized.folder.write(QStringLiteral("Start.ini"), "10500,7000\r\n");
    resized.open();
    resized.editor->resize(resized.editor->size() + QSize(20, 0));
    resized.editor->close();
    // A resize by 20 pixels is written as 20 * 15 = 300 twips more.
    EXPECT_EQ(store::readStartIni(resized.folder.path()).width, 10500 + 20 * 15);
}

TEST(RecordEditorSaving, EditSavesAndClosesInLedoraOnly)
{
    for (Program program : {Program::Designer, Program::Viewer}) {
        EditorHarness harness(program);
        harness.writeRecords({{1, "a\r\n"}});
        harness.open();
        harness.type(QStringLiteral("e"));
        QSignalSpy editRequested(harness.editor.get(), &editor::RecordEditor::editRequested);
        QSignalSpy closed(harness.editor.get(), &editor::RecordEditor::closed);

        // Label4 is the Edit command: the designer saves, closes and asks for editing, while the
        // viewer does nothing and saves nothing.
        harness.click("Label4");

        const bool designer = program == Program::Designer;
        EXPECT_EQ(editRequested.count(), designer ? 1 : 0);
        EXPECT_EQ(closed.count(), designer ? 1 : 0);
        EXPECT_EQ(harness.editor->isVisible(), !designer);
        EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), designer ? QByteArray("ea\r\n") : "a\r\n");
    }
}

// A record file far beyond any typed record is shown as too large and never rewritten.
// Records the record box cannot hold: a file far too large, too many lines or one line
// far too long, which would freeze the window for a long moment.
TEST(RecordEditorSaving, HugeRecordFilesAreShownReadOnlyAndLeftUntouched)
{
    // Four kinds: two MiB of one letter, 520000 line feeds, 10001 carriage returns, and a record
    // with one line of 200000 characters.
    const QByteArray hugeRecords[] = {QByteArray(2 * 1024 * 1024, 'x'), QByteArray(520'000, '\n'),
                                      QByteArray(10'001, '\r'), "a\r\n" + QByteArray(200'000, 'x') + "\r\n"};
    for (const QByteArray& huge : hugeRecords) {
        EditorHarness harness;
        harness.writeRecords({{1, huge}, {2, "b\r\n"}});
        harness.open();
        EXPECT_TRUE(harness.recordBox()->isReadOnly());
        // Shown empty and read-only, not loaded into the box.
        EXPECT_EQ(harness.recordText(), QString());

        // Forward and Back leave record 1 and come back to it.
        harness.click("Image9");
        harness.click("Image8");

        // Leaving and coming back never rewrites the huge file.
        EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), huge);
        EXPECT_EQ(harness.editor->currentRecord(), 1);
        harness.click("Image9");
        // The next ordinary record is editable again.
        EXPECT_FALSE(harness.recordBox()->isReadOnly());
        EXPECT_EQ(harness.recordText(), QStringLiteral("b"));
    }
}

#ifdef Q_OS_UNIX
// A record entry that is no record file (from a damaged or hostile folder) is shown
// read-only; every command moves on from it and nothing outside the project changes.
TEST(RecordEditorSaving, EntriesThatAreNoRecordFilesNeverTrapTheEditor)
{
    const struct
    {
        const char* name;
        // make turns the path of record 2 into the entry; outside is a folder beside the project.
        std::function<void(const QString& entry, const QString& outside)> make;
    } entries[] = {
        {"link to a file outside",
         [](const QString& entry, const QString& outside) { QFile::link(outside + "/secret", entry); }},
        {"dangling link",
         [](const QString& entry, const QString& outside) { QFile::link(outside + "/new", entry); }},
        {"link to a device", [](const QString& entry, const QString&) { QFile::link("/dev/null", entry); }},
        {"folder", [](const QString& entry, const QString&) { QDir().mkpath(entry); }},
        {"pipe",
         [](const QString& entry, const QString&) { ::mkfifo(QFile::encodeName(entry).constData(), 0600); }},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        EditorHarness harness;
        harness.folder.write(QStringLiteral("outside/secret"), "keep\r\n");
        harness.writeRecords({{1, "a\r\n"}, {3, "c\r\n"}});
        // Record 2 becomes the odd entry, between the ordinary records 1 and 3.
        e.make(harness.folder.file(harness.project + QStringLiteral("Data/2")),
               harness.folder.file("outside"));
        harness.open();

        harness.click("Image9");
        // Forward stops at the entry rather than skipping it.
        EXPECT_EQ(harness.editor->currentRecord(), 2);
        EXPECT_TRUE(harness.recordBox()->isReadOnly());
        // The box shows a placeholder text instead of record text.
        EXPECT_FALSE(harness.recordBox()->placeholderText().isEmpty());
        harness.click("Image9");
        EXPECT_EQ(harness.editor->currentRecord(), 3);
        harness.click("Image8");
        harness.click("Image8");
        EXPECT_EQ(harness.editor->currentRecord(), 1);
        harness.click("Image9");
        // Yes answers the delete question and Ok answers the notice that the entry could not be
        // removed.
        harness.dialogs.answerYes();
        harness.dialogs.answerOk();
        harness.click("Image5");
        EXPECT_TRUE(
            harness.dialogs.asked().last().text.contains(QStringLiteral("could not be deleted completely")));
        // Last still finds record 3 after the failed delete.
        harness.click("Image7");
        EXPECT_EQ(harness.editor->currentRecord(), 3);
        harness.editor->close();

        EXPECT_FALSE(harness.editor->isVisible()) << "closing is never held up by the entry";
        EXPECT_EQ(harness.folder.read("outside/secret"), "keep\r\n");
        // Nothing new appears in outside: the dangling link did not lead to a file called new
        // being made there.
        EXPECT_EQ(QDir(harness.folder.file("outside")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"secret"});
        EXPECT_EQ(harness.dialogs.unanswered(), 0);
        EXPECT_EQ(harness.dialogs.pendingAnswers(), 0);
    }
}
#endif

// A step of Delete that fails is skipped; the rest still runs, the user is told which
// file stayed, and the deleted text never comes back.
TEST(RecordEditorSaving, DeleteGoesOnPastAFileThatCannotBeRemovedAndNamesIt)
{
    for (const Program program : {Program::Designer, Program::Viewer}) {
        EditorHarness harness(program);
        harness.writeRecords({{1, "a\r\n"}, {2, "b\r\n"}, {3, "c\r\n"}});
        harness.writeProjectFile(QStringLiteral("Eco/2"), "ledger\r\n");
        // A folder at Note/2 makes the removal step of Delete fail.
        QDir().mkpath(harness.folder.file(harness.project + QStringLiteral("Note/2"))); // cannot be removed
        harness.open();
        harness.click("Image9");

        harness.dialogs.answerYes();
        harness.dialogs.answerOk();
        harness.click("Image5");
        // The question, then the notice naming the file that stayed, in native separators.
        ASSERT_EQ(harness.dialogs.asked().size(), 2);
        const QString told = harness.dialogs.asked()[1].text;
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(harness.folder.file(harness.project + "Note/2"))))
            << told.toStdString();
        // Steps after the failed one still ran: Eco/2 is gone.
        EXPECT_FALSE(harness.projectFileExists(QStringLiteral("Eco/2")));

        harness.click("Image9");
        harness.click("Image7");
        // After paging away and back, record 2 does not hold its deleted text again.
        EXPECT_NE(harness.projectFile(QStringLiteral("Data/2")), "b\r\n");
        EXPECT_EQ(harness.dialogs.unanswered(), 0);
    }
}

// A file named after the largest record number leaves no number for a new record.
TEST(RecordEditorSaving, HighestPossibleRecordNumberDoesNotOverflow)
{
    EditorHarness harness(Program::Viewer);
    // 2147483647 is the largest int, so no higher record number exists.
    harness.writeRecords({{1, "a\r\n"}, {2147483647, "z\r\n"}});
    harness.open();
    harness.click("Image7");
    // Forward from the highest record stays there.
    harness.click("Image9");
    EXPECT_EQ(harness.editor->currentRecord(), 2147483647);

    harness.dialogs.answerOk();
    // New cannot make record 2147483648: it warns, and the record and its file stay as they were.
    harness.click("Image14");

    EXPECT_EQ(harness.editor->currentRecord(), 2147483647);
    EXPECT_EQ(harness.recordText(), QStringLiteral("z"));
    EXPECT_EQ(harness.projectFile(QStringLiteral("Data/2147483647")), QByteArray("z\r\n"));
    ASSERT_EQ(harness.dialogs.asked().size(), 1);
    EXPECT_EQ(harness.dialogs.asked()[0].kind, shell::DialogRecord::Kind::Warning);
}

// --- Print ---------------------------------------------------------------------------

TEST(RecordEditorPrint, ReportOfTheTextOnScreenIsOpenedOnTheDesktop)
{
    EditorHarness harness;
    harness.writeProjectFile(QStringLiteral("Field.ini"), "title=Club\r\nName: \r\nTown: \r\n");
    harness.writeRecords({{1, "Smith\r\nRome\r\n"}});
    harness.writeProjectFile(QStringLiteral("Note/1"), "Met at the fair.\r\nCall back.\r\n");
    // Economy lines are padded to 39 columns before their amount.
    const QByteArray bread = QByteArray("Bread").leftJustified(39, ' ') + "12,50";
    const QByteArray milk = QByteArray("Milk 1.5 l").leftJustified(39, ' ') + "2.50";
    harness.writeProjectFile(QStringLiteral("Eco/1"), bread + "\r\n" + milk + "\r\n");
    // A link line: the quoted address, then the quoted description.
    harness.writeProjectFile(QStringLiteral("Links/1"), "\"https://ledora.example\",\"Home page\"\r\n");
    harness.open();
    // Typed but unsaved text goes into the report.
    harness.type(QStringLiteral("J. "));

    harness.click("Image4");

    const QByteArray rule = QByteArray(46, '=') + "\r\n";
    // Report order: each label followed by its record line, then the note, an empty line and a
    // rule of 46 equals signs. Next come the economy lines, with decimal points turned to commas,
    // and their total, 12,50 + 2,50 = 15, followed by an empty line and a rule. Last, each link
    // appears as address, description and empty line, then an empty line and a final rule.
    const QByteArray expected = "Name: J. Smith\r\nTown: Rome\r\n"
                                "Met at the fair.\r\nCall back.\r\n"
                                "\r\n" +
                                rule + bread + "\r\n" + QByteArray("Milk 1,5 l").leftJustified(39, ' ') +
                                "2,50\r\n"
                                "15\r\n"
                                "\r\n" +
                                rule +
                                "https://ledora.example\r\nHome page\r\n\r\n"
                                "\r\n" +
                                rule;
    // The report goes to Temp.dat in the program folder, not in the project.
    EXPECT_EQ(harness.folder.read(QStringLiteral("Temp.dat")), expected);
    // The report is handed to the desktop to open.
    EXPECT_EQ(harness.desktop.opened, QStringList{harness.folder.file(QStringLiteral("Temp.dat"))});
    EXPECT_EQ(harness.projectFile(QStringLiteral("Data/1")), QByteArray("Smith\r\nRome\r\n")) << "not saved";
}

// --- Clock ---------------------------------------------------------------------------

TEST(RecordEditorClock, MinimisingStopsTheClockAndAClickInTheRecordStartsIt)
{
    EditorHarness harness;
    harness.open();
    auto* clock = harness.editor->findChild<shell::VisibleTimer*>(QStringLiteral("Ora"));
    ASSERT_NE(clock, nullptr);
    // The clock timer runs while the window is shown.
    EXPECT_TRUE(clock->isActive());

    harness.editor->showMinimized();
    // Minimising stops both the clock and the key guard.
    EXPECT_FALSE(clock->isActive());
    EXPECT_FALSE(harness.keyGuard()->isRunning());

    harness.editor->showNormal();
    // The click in the record box after restoring starts both again.
    QTest::mouseClick(harness.recordBox()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(clock->isActive());
    EXPECT_TRUE(harness.keyGuard()->isRunning());
}

namespace {

// "/10000" and longer counts no longer fit the counter's boxes in the design's type;
// they show whole, the number in the same type as the count.
TEST(RecordCounter, ShowsLargeCountsWhole)
{
    EditorHarness harness;
    // Ten thousand empty record files make a five-digit count.
    for (int n = 1; n <= 10000; ++n)
        harness.writeProjectFile(QStringLiteral("Data/%1").arg(n), QByteArray());
    harness.open();

    const auto* number = harness.control<QLabel>(QStringLiteral("Label1"));
    const auto* count = harness.control<QLabel>(QStringLiteral("Label2"));
    EXPECT_EQ(count->text(), QStringLiteral("/10000"));
    for (const QLabel* label : {number, count})
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_EQ(number->font(), count->font());
    // As large as it can be: half a point more and the count no longer fits.
    QFont larger = count->font();
    // Half a point larger would overflow, so the size is the largest that fits, to within half a
    // point.
    larger.setPointSizeF(larger.pointSizeF() + 0.5);
    EXPECT_GT(QFontMetrics(larger).horizontalAdvance(count->text()), count->contentsRect().width());
}

} // namespace

namespace {

QListView* linesOf(QWidget* window)
{
    // The list view named List1 in a window, or nullptr when there is no window.
    return window ? window->findChild<QListView*>(QStringLiteral("List1")) : nullptr;
}

} // namespace

// The list and the search are kept when closed and open again as new ones would: the
// list with the records as they are now, the search with no text and no results. They
// hold no records while closed, and go with the editor.
TEST(RecordEditorBrowsing, TheListAndTheSearchOpenAgainAsNewOnes)
{
    EditorHarness harness;
    harness.writeRecords({{1, "Anna\r\n"}, {2, "Bruno\r\n"}, {3, "Carla\r\n"}});
    harness.open();

    // F2 opens the list window Form7, with one line per record.
    pressCommandKey(harness, Qt::Key_F2);
    QPointer<QWidget> list = openWindow("Form7");
    ASSERT_TRUE(list);
    // The list fills in later, so the test waits for three rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return linesOf(list)->model()->rowCount() == 3; }));
    list->close();
    // Closing empties the list.
    EXPECT_EQ(linesOf(list)->model()->rowCount(), 0);
    harness.writeRecords({{4, "Dora\r\n"}});
    pressCommandKey(harness, Qt::Key_F2);
    // The same window object comes back, now listing record 4 too.
    EXPECT_EQ(openWindow("Form7"), list.data());
    EXPECT_TRUE(QTest::qWaitFor([&] { return linesOf(list)->model()->rowCount() == 4; }));
    list->close();

    pressCommandKey(harness, Qt::Key_F3);
    QPointer<QWidget> search = openWindow("Form10");
    ASSERT_TRUE(search);
    // Text1 and Command1 here are the search window's own box and button.
    search->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("bruno"));
    search->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // Results come in later; bruno, in lower case, matches only Bruno.
    ASSERT_TRUE(QTest::qWaitFor([&] { return linesOf(search)->model()->rowCount() == 1; }));
    search->close();
    pressCommandKey(harness, Qt::Key_F3);
    EXPECT_EQ(openWindow("Form10"), search.data());
    // Opened again, the search has neither text nor results.
    EXPECT_TRUE(search->findChild<QLineEdit*>(QStringLiteral("Text1"))->text().isEmpty());
    EXPECT_EQ(linesOf(search)->model()->rowCount(), 0);
    search->close();

    // Destroying the editor destroys both windows, so both QPointers become null.
    harness.editor.reset();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(search.isNull());
}
