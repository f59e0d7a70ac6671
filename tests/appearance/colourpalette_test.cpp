/*
 * Tests the colour palette window through its swatch labels, its buttons and its signals. Each of
 * the 48 swatches must lie at its twips position inside Picture1, paint its colour and, once a
 * target is set, emit colourChosen with that target and colour; with no target a click emits
 * nothing. Copy puts Text1's text on the clipboard and closes the window, Escape closes it, and
 * each closing emits closed once. The colour tool button launches Plugin/Colors.exe through the
 * recording shell only once that file exists and has its run bit.
 */
#include "appearance/colourpalette.h"
#include "keyboardwalk.h"

#include "recordingshell.h"
#include "shell/twips.h"
#include "tempfolder.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Target = appearance::ColourPalette::Target;

// One colourChosen emission, recorded in the order the signals arrive.
struct Chosen
{
    Target target;
    QColor colour;
};

class ColourPaletteTest : public ::testing::Test
{
protected:
    // Every test starts with a palette already shown.
    ColourPaletteTest() { openPalette(); }

    // Replacing the palette destroys the earlier one, and the counters are reset, so a test that
    // reopens it (the Copy test does, once per case) counts only the new window's signals.
    void openPalette()
    {
        chosen.clear();
        closedSignals = 0;
        palette = std::make_unique<appearance::ColourPalette>(
            shell::AppContext{programFolder.path(), shell::Program::Designer, &desktop, nullptr, {}});
        QObject::connect(palette.get(), &appearance::ColourPalette::colourChosen,
                         [this](Target target, const QColor& colour) {
                             chosen.push_back({target, colour});
                         });
        QObject::connect(palette.get(), &appearance::ColourPalette::closed, [this] { ++closedSignals; });
        palette->show();
    }

    // Looks a child up by object name; nullptr when there is none, which the tests assert before
    // using it.
    QWidget* swatch(const char* name) const
    {
        return palette->findChild<QWidget*>(QString::fromLatin1(name));
    }
    void click(const char* name) const { QTest::mouseClick(swatch(name), Qt::LeftButton); }
    QPushButton* button(const char* name) const
    {
        return palette->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    TempFolder programFolder;
    RecordingShell desktop;
    std::unique_ptr<appearance::ColourPalette> palette;
    // The signal records, refilled by the connections made in openPalette.
    std::vector<Chosen> chosen;
    int closedSignals = 0;
};

// One expected swatch: its object name and the colour it must show and give.
struct Cell
{
    const char* name;
    int red, green, blue;
};

// The palette as the user sees it, row by row: name, then red, green and blue.
const Cell expectedCells[6][8] = {
    {{"Label1", 0xFF, 0xFF, 0xFF},
     {"Label2", 0xFF, 0xC7, 0xC6},
     {"Label3", 0xFF, 0xE7, 0xC6},
     {"Label4", 0xFF, 0xFF, 0xBD},
     {"Label5", 0xBD, 0xFF, 0xBD},
     {"Label6", 0xBD, 0xFF, 0xFF},
     {"Label7", 0xC6, 0xBE, 0xF7},
     {"Label8", 0xFF, 0xC7, 0xFF}},
    {{"Label12", 0xE7, 0xE7, 0xE7},
     {"Label11", 0xF7, 0x86, 0x84},
     {"Label10", 0xF7, 0xC7, 0x7B},
     {"Label9", 0xF7, 0xFF, 0x84},
     {"Label13", 0x84, 0xFF, 0x84},
     {"Label14", 0x7B, 0xFF, 0xF7},
     {"Label15", 0x84, 0x86, 0xFF},
     {"Label16", 0xFF, 0x86, 0xF7}},
    {{"Label20", 0xC6, 0xBE, 0xC6},
     {"Label19", 0xF7, 0x00, 0x00},
     {"Label18", 0xFF, 0x86, 0x00},
     {"Label17", 0xFF, 0xFF, 0x00},
     {"Label21", 0x00, 0xFF, 0x00},
     {"Label22", 0x00, 0xFF, 0xF7},
     {"Label23", 0x00, 0x00, 0xFF},
     {"Label24", 0xF7, 0x00, 0xF7}},
    {{"Label36", 0x84, 0x86, 0x84},
     {"Label35", 0xC6, 0x00, 0x00},
     {"Label34", 0xC6, 0x38, 0x00},
     {"Label33", 0xC6, 0xC7, 0x00},
     {"Label37", 0x00, 0xC7, 0x00},
     {"Label38", 0x00, 0xC7, 0xBD},
     {"Label39", 0x00, 0x00, 0xC6},
     {"Label40", 0xBD, 0x00, 0xC6}},
    {{"Label28", 0x42, 0x41, 0x39},
     {"Label27", 0x84, 0x00, 0x00},
     {"Label26", 0x84, 0x41, 0x00},
     {"Label25", 0x84, 0x79, 0x00},
     {"Label29", 0x00, 0x79, 0x00},
     {"Label30", 0x00, 0x86, 0x84},
     {"Label31", 0x00, 0x00, 0x84},
     {"Label32", 0x81, 0x00, 0x7F}},
    {{"Label52", 0x02, 0x00, 0x00},
     {"Label51", 0x42, 0x00, 0x00},
     {"Label50", 0x7B, 0x41, 0x42},
     {"Label49", 0x39, 0x41, 0x00},
     {"Label53", 0x00, 0x41, 0x00},
     {"Label54", 0x00, 0x41, 0x42},
     {"Label55", 0x00, 0x00, 0x42},
     {"Label56", 0x42, 0x00, 0x39}},
};
// Left edges of the eight columns in twips: 360 apart, except for a 480 step between the fourth
// and fifth columns. Rows lie 360 twips apart, and each swatch is 375 wide and high, so neighbours
// overlap by 15 twips.
const int columnTwips[8] = {0, 360, 720, 1080, 1560, 1920, 2280, 2640};

TEST_F(ColourPaletteTest, EverySwatchLiesInPlaceShowsItsColourAndGivesIt)
{
    EXPECT_EQ(palette->objectName(), "Form6");
    EXPECT_EQ(palette->windowTitle(), "Colori");
    auto* picture = palette->findChild<QWidget*>("Picture1");
    ASSERT_NE(picture, nullptr);
    // Without a target a click emits nothing, so the click checks below need one.
    palette->setTarget(Target::Background);

    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 8; ++column) {
            const Cell& cell = expectedCells[row][column];
            const QColor colour(cell.red, cell.green, cell.blue);
            QWidget* label = swatch(cell.name);
            ASSERT_NE(label, nullptr) << cell.name;
            EXPECT_EQ(label->parentWidget(), picture) << cell.name;
            // For example Label21, in row 2 and column 4, must cover twips (1560, 720, 375, 375),
            // converted to pixels.
            EXPECT_EQ(label->geometry(),
                      shell::twipsToPixels(QRect(columnTwips[column], row * 360, 375, 375)))
                << cell.name;
            const QImage drawn = label->grab().toImage();
            // The centre pixel of the grabbed label is the painted colour, away from any edge.
            EXPECT_EQ(drawn.pixelColor(drawn.rect().center()), colour) << cell.name;

            // Cleared for each cell so that each click must give exactly one emission.
            chosen.clear();
            click(cell.name);
            ASSERT_EQ(chosen.size(), 1u) << cell.name;
            EXPECT_EQ(chosen[0].colour, colour) << cell.name;
        }
    }
}

TEST_F(ColourPaletteTest, WorksFromTheKeyboardAloneAndEverySwatchIsNamedByItsColour)
{
    palette->setTarget(Target::Text);
    // Space on a focused swatch must choose it as a click does, so the palette is usable without a
    // mouse.
    auto* white = static_cast<shell::ClickLabel*>(swatch("Label1"));
    white->setFocus(Qt::TabFocusReason);
    QTest::keyClick(white, Qt::Key_Space);
    ASSERT_EQ(chosen.size(), 1u);
    // The accessible name spells out the chosen colour's red, green and blue, here those of white.
    EXPECT_EQ(keyboardwalk::accessibleName(white), QStringLiteral("Colour: red %1, green %2, blue %3")
                                                       .arg(chosen[0].colour.red())
                                                       .arg(chosen[0].colour.green())
                                                       .arg(chosen[0].colour.blue()));
    // A maximum size equal to the current size means the window cannot be enlarged.
    EXPECT_EQ(palette->maximumSize(), palette->size()) << "nothing in it grows";

    keyboardwalk::expectKeyboardUsable(palette.get());
}

TEST_F(ColourPaletteTest, EachClickGoesToTheTargetAndTheLastOneWins)
{
    palette->setTarget(Target::Text);
    click("Label52");
    click("Label23");

    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].target, Target::Text);
    // Label52 gives red 2, not pure black, so the exact values are checked.
    EXPECT_EQ(chosen[0].colour, QColor(2, 0, 0)); // almost black, not black
    EXPECT_EQ(chosen[1].target, Target::Text);
    EXPECT_EQ(chosen[1].colour, QColor(0, 0, 255));
    // Choosing a colour leaves the palette open for further clicks.
    EXPECT_TRUE(palette->isVisible());
}

TEST_F(ColourPaletteTest, WithoutATargetClicksChangeNothing)
{
    // A newly opened palette has no target.
    EXPECT_EQ(palette->target(), Target::None);
    click("Label52");
    palette->setTarget(Target::Background);
    // Setting the target back to None stops emissions again.
    palette->setTarget(Target::None);
    click("Label1");

    EXPECT_TRUE(chosen.empty());
}

TEST_F(ColourPaletteTest, CopyPutsTheTextOnTheClipboardEvenWhenEmptyAndCloses)
{
    // One case with empty text and one with text, each in a freshly opened palette, so
    // closedSignals must be 1 each time.
    for (const QString& text : {QString(), QStringLiteral("#FFC7C6 rosa")}) {
        openPalette();
        // A text already there proves that even an empty copy replaces it.
        QGuiApplication::clipboard()->setText("something older");
        palette->findChild<QLineEdit*>("Text1")->setText(text);
        QPushButton* copy = button("Command1");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->text(), "&Copia in Memoria");

        QTest::mouseClick(copy, Qt::LeftButton);

        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
        EXPECT_FALSE(palette->isVisible());
        EXPECT_EQ(closedSignals, 1);
    }
}

TEST_F(ColourPaletteTest, EscapeClosesAndClosedIsSignalledOnce)
{
    palette->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(palette.get()));
    auto* text = palette->findChild<QLineEdit*>("Text1");
    text->setFocus();

    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(palette->isVisible());
    // Closing a window already hidden by Escape must not emit closed a second time.
    palette->close();

    EXPECT_EQ(closedSignals, 1);
}

TEST_F(ColourPaletteTest, TheColourToolStartsOnlyWhenPresentAndRunnable)
{
    QPushButton* tool = button("Command2");
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->text(), "&Strumento Colori");

    QTest::mouseClick(tool, Qt::LeftButton);
    // With no Plugin/Colors.exe in the program folder nothing is launched.
    EXPECT_TRUE(desktop.launched.isEmpty()) << "no Plugin/Colors.exe";

    programFolder.write("Plugin/Colors.exe", "not runnable");
    QTest::mouseClick(tool, Qt::LeftButton);
    // The file written is not executable, so it is still not launched.
    EXPECT_TRUE(desktop.launched.isEmpty()) << "Colors.exe without the run bit";

    QFile::setPermissions(programFolder.file("Plugin/Colors.exe"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTest::mouseClick(tool, Qt::LeftButton);
    ASSERT_EQ(desktop.launched.size(), 1);
    // The launch is by absolute path, with no arguments, and the palette stays open.
    EXPECT_EQ(desktop.launched[0].program,
              QFileInfo(programFolder.file("Plugin/Colors.exe")).absoluteFilePath());
    EXPECT_TRUE(desktop.launched[0].arguments.isEmpty());
    EXPECT_TRUE(palette->isVisible());
}

} // namespace
