/*
 * Tests the ledger window attached to a record. The total sums the amounts that start at character
 * 40 of each line and is shown in the user's locale. Edits are written to the record's file a
 * tenth of a second after a change, and the date label appends today's date. A ledger opened and
 * closed without edits keeps its exact bytes, and a failed write is reported once. UsersLocale
 * swaps the default locale for the length of a scope so that both decimal separators get tested.
 */
#include "attachments/economywindow.h"
#include "passtime.h"

#include "windowharness.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>

namespace {

using attachments::EconomyWindow;

QPlainTextEdit* ledgerBox(QWidget* window)
{
    return WindowHarness::control<QPlainTextEdit>(window, QStringLiteral("Text1"));
}

QString shownTotal(QWidget* window)
{
    return WindowHarness::control<QLabel>(window, QStringLiteral("Label3"))->text();
}

// A ledger line: its amount stands from character 40 on.
QByteArray entry(const QByteArray& head, const QByteArray& amount)
{
    // leftJustified pads the head to 39 characters without cutting it, so the amount begins at
    // index 39. For example, entry("a", "5") gives "a", 38 spaces, then "5\r\n".
    return head.leftJustified(39, ' ') + amount + "\r\n";
}

// The default locale stands for the user's for one test.
class UsersLocale
{
public:
    // saved_ is default-constructed before the body runs, so it captures the previous default
    // locale, which the destructor restores.
    explicit UsersLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~UsersLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

TEST(EconomyWindow, TheTotalIsTheSameUnderEveryLocaleAndShownInTheUsers)
{
    // Each case carries the total expected under a comma locale and under a dot locale.
    const struct
    {
        const char* name;
        QByteArray ledger;
        const char* commaLocale;
        const char* dotLocale;
    } cases[] = {
        {"empty ledger", "", "0", "0"},
        {"dot and comma", entry("01/02/24  Invoice", "12.50") + entry("03/02/24  Repair", "7,50"), "20",
         "20"},
        {"39 characters add nothing", QByteArray(35, 'x') + "1234\r\n" + entry("a", "5"), "5", "5"},
        {"negative amount", entry("a", "100") + entry("b", "-30,25"), "69,75", "69.75"},
        {"letters add nothing", entry("a", "12 EUR") + entry("b", "abc") + entry("c", "0.5"), "0,5", "0.5"},
    };
    for (const QLocale& locale :
         {QLocale(QLocale::Italian, QLocale::Italy), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        const UsersLocale users(locale);
        // The locale's own decimal point picks which expected column is compared.
        const bool comma = locale.decimalPoint() == QStringLiteral(",");
        for (const auto& c : cases) {
            // A fresh harness for each case keeps ledgers and windows from carrying over between
            // cases.
            WindowHarness harness;
            harness.folder.write("Eco/2", c.ledger);
            EconomyWindow* window = harness.open<EconomyWindow>(2);
            EXPECT_EQ(shownTotal(window), QString::fromLatin1(comma ? c.commaLocale : c.dotLocale))
                << c.name << " in " << locale.name().toStdString();
            window->close();
        }
    }
}

TEST(EconomyWindow, TheFileAndTheTotalFollowTheTextWhileOpen)
{
    WindowHarness harness;
    EconomyWindow* window = harness.open<EconomyWindow>(4);
    // Open, the ledger has its file even while it is empty.
    EXPECT_EQ(harness.folder.read("Eco/4"), "\r\n");
    EXPECT_EQ(shownTotal(window), QStringLiteral("0"));

    // Each line gets 39 spaces before its amount, so 2.5 and 4 fall exactly where amounts are
    // read.
    QTest::keyClicks(ledgerBox(window), QString(39, u' ') + QStringLiteral("2.5"));
    QTest::keyClick(ledgerBox(window), Qt::Key_Return);
    QTest::keyClicks(ledgerBox(window), QString(39, u' ') + QStringLiteral("4"));
    // passTime advances the clock. At 99 ms the file still holds only its opening CRLF, and at 100
    // ms it holds both lines.
    passTime(std::chrono::milliseconds(99));
    EXPECT_EQ(harness.folder.read("Eco/4"), "\r\n") << "written a tenth of a second after the change";
    passTime(std::chrono::milliseconds(1));
    EXPECT_EQ(harness.folder.read("Eco/4"), QByteArray(39, ' ') + "2.5\r\n" + QByteArray(39, ' ') + "4\r\n");
    // 2.5 plus 4 makes 6.5, formatted by whatever locale is the default.
    EXPECT_EQ(shownTotal(window), QLocale().toString(6.5));

    ledgerBox(window)->selectAll();
    // Deleting all text brings the file back to a lone CRLF while the window is open, and the file
    // is removed once it closes.
    QTest::keyClick(ledgerBox(window), Qt::Key_Delete);
    passTime(std::chrono::milliseconds(100));
    EXPECT_EQ(harness.folder.read("Eco/4"), QByteArray("\r\n"));
    WindowHarness::press(window, Qt::Key_Escape);
    // Closing finishes asynchronously, so the check polls until the window is gone.
    QTRY_VERIFY(!harness.isOpen<EconomyWindow>());
    EXPECT_FALSE(harness.folder.exists("Eco/4")) << "an empty ledger leaves no file";
}

TEST(EconomyWindow, TheDateAreaAppendsTodayAndTwoBlanks)
{
    WindowHarness harness;
    // The file ends in an empty line, which is where the first date lands.
    harness.folder.write("Eco/1", "first\r\n\r\n");
    EconomyWindow* window = harness.open<EconomyWindow>(1);
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(WindowHarness::control<QLabel>(window, QStringLiteral("Label4"))->text(), today);

    // The cursor is moved to the start, yet both clicks append at the end of the text. Each adds
    // today's short date and two spaces, leaves the cursor after them and gives focus back to the
    // text.
    ledgerBox(window)->moveCursor(QTextCursor::Start);
    WindowHarness::click(window, QStringLiteral("Label4"));
    WindowHarness::click(window, QStringLiteral("Label4"));
    const QString expected =
        QStringLiteral("first\n") + today + QStringLiteral("  ") + today + QStringLiteral("  ");
    EXPECT_EQ(ledgerBox(window)->toPlainText(), expected);
    EXPECT_EQ(ledgerBox(window)->textCursor().position(), expected.size());
    EXPECT_TRUE(ledgerBox(window)->hasFocus());
}

TEST(EconomyWindow, AWindowsLedgerLeftAloneKeepsItsBytes)
{
    WindowHarness harness;
    // The description holds a byte outside ASCII, and the amount uses a comma. Opening and closing
    // without edits must write back these bytes unchanged.
    const QByteArray windows = entry("01/02/2024  Fattura Citt\xE0", "12,50") + "\r\n";
    // The folder name is upper case here, and the window must read from it without creating a
    // separate Eco folder.
    harness.folder.write("ECO/8", windows);
    EconomyWindow* window = harness.open<EconomyWindow>(8);
    EXPECT_EQ(shownTotal(window), QLocale().toString(12.5));
    WindowHarness::press(window, Qt::Key_Escape);
    QTRY_VERIFY(!harness.isOpen<EconomyWindow>());
    EXPECT_EQ(harness.folder.read("ECO/8"), windows);
    EXPECT_FALSE(harness.folder.exists("Eco"));
}

TEST(EconomyWindow, AFailingWriteIsToldOnceAndTheWindowKeepsTheLedger)
{
    WindowHarness harness;
    EconomyWindow* window = harness.open<EconomyWindow>(5);
    // Replacing the Eco folder with a plain file makes every later write into it fail.
    ASSERT_TRUE(QDir(harness.folder.file("Eco")).removeRecursively());
    harness.folder.write("Eco", "a file where the folder should be");

    harness.dialogs.answerOk();
    QTest::keyClicks(ledgerBox(window), QString(39, u' ') + QStringLiteral("3"));
    passTime(std::chrono::milliseconds(100));
    // The total follows the text even though saving failed.
    EXPECT_EQ(shownTotal(window), QStringLiteral("3"));
    ASSERT_EQ(harness.dialogs.asked().size(), 1) << "the write failed";
    QTest::keyClicks(ledgerBox(window), QStringLiteral("0"));
    passTime(std::chrono::milliseconds(100));
    EXPECT_EQ(shownTotal(window), QStringLiteral("30"));
    // The second failed write raises no new dialog.
    EXPECT_EQ(harness.dialogs.asked().size(), 1) << "told once, not at every change";

    // No to the question on closing keeps the window, and the unsaved ledger, open.
    harness.dialogs.answerNo(); // keep it open
    window->close();
    EXPECT_EQ(harness.dialogs.asked().size(), 2);
    ASSERT_TRUE(harness.isOpen<EconomyWindow>());

    // Once the blocking file is gone, closing saves the ledger and the window goes away.
    ASSERT_TRUE(QFile::remove(harness.folder.file("Eco")));
    window->close();
    QTRY_VERIFY(!harness.isOpen<EconomyWindow>());
    EXPECT_EQ(harness.folder.read("Eco/5"), QByteArray(39, ' ') + "30\r\n");
}

} // namespace
