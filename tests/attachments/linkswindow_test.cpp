/*
 * Tests the web links window of a record. Its file holds one quoted title-and-address pair per
 * CRLF line. The list shows titles in file order, and its tooltip is the current link's address.
 * F2 opens the edit panel for a new link. F3 edits the selected link, which leaves the list while
 * it is edited and is added back at the end. F4 deletes after a question. F5, Return, Enter and a
 * double click hand the address to harness.desktop, which records what it was given. Labels come
 * from the language table in the viewer.
 */
#include "attachments/linkswindow.h"

#include "windowharness.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using attachments::LinksWindow;
using Kind = shell::DialogRecord::Kind;

const QByteArray threeLinks = "\"Maker\",\"https://maker.example\"\r\n"
                              "\"Club, main\",\"www.club.example\"\r\n"
                              "\"Shop\",\"https://shop.example\"\r\n";

QListWidget* linkList(QWidget* window)
{
    return WindowHarness::control<QListWidget>(window, QStringLiteral("List1"));
}

// Titles are collected in row order, so the comparisons below also check ordering.
QStringList titles(QWidget* window)
{
    QStringList shown;
    for (int row = 0; row < linkList(window)->count(); ++row)
        shown.append(linkList(window)->item(row)->text());
    return shown;
}

QLineEdit* box(QWidget* window, const char* objectName)
{
    return WindowHarness::control<QLineEdit>(window, QString::fromLatin1(objectName));
}

bool visible(QWidget* window, const char* objectName)
{
    // control without a type argument returns a plain widget, which is enough to read its
    // visibility.
    return WindowHarness::control(window, QString::fromLatin1(objectName))->isVisible();
}

void selectRow(QWidget* window, int row)
{
    QListWidget* list = linkList(window);
    // Clicking the row's centre on the viewport selects it through mouse handling, as a user
    // would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Types a link into the edit panel, F2 having opened it.
void typeNewLink(QWidget* window, const QString& title, const QString& address)
{
    WindowHarness::press(window, Qt::Key_F2);
    QTest::keyClicks(box(window, "Text1"), title);
    QTest::keyClicks(box(window, "Text2"), address);
}

// Closes the window and returns the links file, or "(none)" when there is no file.
QByteArray closeAndRead(WindowHarness& harness, LinksWindow* window, int n = 1)
{
    window->close();
    EXPECT_FALSE(harness.isOpen<LinksWindow>());
    const QString file = QStringLiteral("Links/%1").arg(n);
    // The "(none)" result tells a missing file apart from an empty one.
    return harness.folder.exists(file) ? harness.folder.read(file) : QByteArray("(none)");
}

TEST(LinksWindow, LoadsInFileOrderAndSelectsTheFirstLink)
{
    WindowHarness harness;
    // A line with an empty address is not listed, but it must survive in the file when nothing is
    // changed.
    harness.folder.write("Links/1", threeLinks + "\"No address\",\"\"\r\n");
    LinksWindow* window = harness.open<LinksWindow>(1);

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Web Links Managment"));
    EXPECT_EQ(titles(window), QStringList({"Maker", "Club, main", "Shop"}));
    EXPECT_EQ(linkList(window)->currentRow(), 0);
    // The list's tooltip follows the current link's address, and it changes when row 2 is
    // selected.
    EXPECT_EQ(linkList(window)->toolTip(), QStringLiteral("https://maker.example"));
    EXPECT_TRUE(linkList(window)->hasFocus());
    selectRow(window, 2);
    EXPECT_EQ(linkList(window)->toolTip(), QStringLiteral("https://shop.example"));

    // Nothing changed: the file stays as it was, the line without an address too.
    EXPECT_EQ(closeAndRead(harness, window), threeLinks + "\"No address\",\"\"\r\n");
}

TEST(LinksWindow, ANewLinkNeedsBothATitleAndAnAddress)
{
    // byEscape picks Escape or a click on Label5 to finish, and stored says whether the link
    // should appear in the list afterwards.
    const struct
    {
        const char* title;
        const char* address;
        bool byEscape;
        bool stored;
    } cases[] = {
        {"Town hall", "https://town.example", false, true},
        {"Town hall", "https://town.example", true, true},
        {"", "https://town.example", false, false},
        {"Town hall", "", true, false},
    };
    for (const auto& c : cases) {
        WindowHarness harness;
        harness.folder.write("Links/1", threeLinks);
        LinksWindow* window = harness.open<LinksWindow>(1);
        typeNewLink(window, QString::fromUtf8(c.title), QString::fromUtf8(c.address));
        // A new link shows Label5 and Label2, while Label3, used when editing, stays hidden.
        EXPECT_TRUE(visible(window, "Label5") && visible(window, "Label2") && !visible(window, "Label3"));
        if (c.byEscape)
            WindowHarness::press(window, Qt::Key_Escape);
        else
            WindowHarness::click(window, QStringLiteral("Label5"));

        // Either way the panel closes and the list comes back, and the window stays open.
        EXPECT_TRUE(visible(window, "List1") && !visible(window, "Picture2")) << c.title;
        EXPECT_TRUE(harness.isOpen<LinksWindow>()) << "Escape stores, it does not close";
        QStringList expected = {"Maker", "Club, main", "Shop"};
        if (c.stored)
            expected.append(QString::fromUtf8(c.title));
        EXPECT_EQ(titles(window), expected) << c.title << " / " << c.address;
        // Storing a new link leaves the selection on row 0, where opening put it.
        EXPECT_EQ(linkList(window)->currentRow(), 0) << "the selection is where it was";
    }
}

TEST(LinksWindow, CancelLeavesTheListAsItWas)
{
    WindowHarness harness;
    harness.folder.write("Links/1", threeLinks);
    LinksWindow* window = harness.open<LinksWindow>(1);
    typeNewLink(window, QStringLiteral("Unwanted"), QStringLiteral("https://no.example"));
    // Label2 discards the typed link, so the file stays exactly as it was.
    WindowHarness::click(window, QStringLiteral("Label2"));
    EXPECT_TRUE(visible(window, "List1"));
    EXPECT_EQ(closeAndRead(harness, window), threeLinks);
}

TEST(LinksWindow, AnEditedLinkMovesToTheEnd)
{
    WindowHarness harness;
    harness.folder.write("Links/1", threeLinks);
    LinksWindow* window = harness.open<LinksWindow>(1);
    selectRow(window, 1);
    WindowHarness::press(window, Qt::Key_F3);

    // F3 fills the boxes with the selected link's title and address.
    EXPECT_EQ(box(window, "Text1")->text(), QStringLiteral("Club, main"));
    EXPECT_TRUE(box(window, "Text1")->hasFocus());
    // The title is not selected, so typing adds to it instead of replacing it.
    EXPECT_FALSE(box(window, "Text1")->hasSelectedText()) << "typing must not replace the title";
    EXPECT_EQ(box(window, "Text2")->text(), QStringLiteral("www.club.example"));
    // Editing shows only Label3, while the new-link buttons stay hidden.
    EXPECT_TRUE(visible(window, "Label3") && !visible(window, "Label5") && !visible(window, "Label2"));
    EXPECT_EQ(titles(window), QStringList({"Maker", "Shop"})) << "out of the list while edited";

    WindowHarness::click(window, QStringLiteral("Label3"));
    EXPECT_EQ(titles(window), QStringList({"Maker", "Shop", "Club, main"}));
    // The current row stays at 1, which now holds Shop, instead of following the moved link.
    EXPECT_EQ(linkList(window)->currentRow(), 1);
    EXPECT_EQ(closeAndRead(harness, window), "\"Maker\",\"https://maker.example\"\r\n"
                                             "\"Shop\",\"https://shop.example\"\r\n"
                                             "\"Club, main\",\"www.club.example\"\r\n");
}

// Closing never loses a link in the edit panel, and the list keys wait while it is open:
// F2 there would empty the boxes and drop the link under edit.
TEST(LinksWindow, TheLinkInTheEditPanelIsNeverLost)
{
    // true edits Maker, which is selected at opening, through F3 with a new address. false types a
    // new link under the same title.
    for (const bool editing : {true, false}) {
        WindowHarness harness;
        harness.folder.write("Links/1", threeLinks);
        LinksWindow* window = harness.open<LinksWindow>(1);
        if (editing) {
            WindowHarness::press(window, Qt::Key_F3);
            box(window, "Text2")->setText(QStringLiteral("https://maker.example/new"));
        } else {
            typeNewLink(window, QStringLiteral("Maker"), QStringLiteral("https://maker.example/new"));
        }
        // With the panel open, F2 to F5 must do nothing: no emptied boxes, no dialog and nothing
        // handed to the desktop.
        for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5})
            WindowHarness::press(window, key);
        EXPECT_EQ(box(window, "Text1")->text(), QStringLiteral("Maker"));
        EXPECT_TRUE(visible(window, "Picture2"));
        EXPECT_TRUE(harness.dialogs.asked().isEmpty());
        EXPECT_TRUE(harness.desktop.opened.isEmpty());

        const QByteArray saved = closeAndRead(harness, window);
        EXPECT_TRUE(saved.endsWith("\"Maker\",\"https://maker.example/new\"\r\n")) << saved.constData();
        // Editing replaces Maker, so the file keeps 3 lines, while a new link adds a fourth.
        // Either way the link from the panel is written last.
        EXPECT_EQ(saved.count("\r\n"), editing ? 3 : 4);
    }
}

TEST(LinksWindow, DeletingAsksFirstAndTheLastLinkTakesTheFileWithIt)
{
    WindowHarness harness;
    harness.folder.write("Links/1", "\"Only, one\",\"https://one.example\"\r\n");
    LinksWindow* window = harness.open<LinksWindow>(1);

    // The first answer is No, so the question is asked and the link stays.
    harness.dialogs.answerNo();
    WindowHarness::press(window, Qt::Key_F4);
    ASSERT_EQ(harness.dialogs.asked().size(), 1);
    const shell::DialogRecord& question = harness.dialogs.asked()[0];
    EXPECT_EQ(question.kind, Kind::Question);
    // The question is formed as the delete text followed by the link's title and a question mark.
    EXPECT_EQ(question.text, QStringLiteral("Delete Only, one?"));
    EXPECT_EQ(question.caption, QStringLiteral("Delete Record"));
    EXPECT_EQ(titles(window), QStringList{"Only, one"});

    harness.dialogs.answerYes();
    // A click on Image3 deletes just as F4 does.
    WindowHarness::click(window, QStringLiteral("Image3"));
    EXPECT_TRUE(titles(window).isEmpty());
    // Deleting the only link leaves no file at all after closing, not an empty one.
    EXPECT_EQ(closeAndRead(harness, window), "(none)");
}

TEST(LinksWindow, DeletingSelectsTheLinkThatTookItsPlace)
{
    WindowHarness harness;
    harness.folder.write("Links/1", threeLinks);
    LinksWindow* window = harness.open<LinksWindow>(1);
    selectRow(window, 1);
    harness.dialogs.answerYes();
    WindowHarness::press(window, Qt::Key_F4);
    EXPECT_EQ(titles(window), QStringList({"Maker", "Shop"}));
    // Deleting row 1 moves Shop up into that row, and Shop becomes current.
    EXPECT_EQ(linkList(window)->currentItem()->text(), QStringLiteral("Shop"));

    harness.dialogs.answerYes();
    WindowHarness::press(window, Qt::Key_F4);
    EXPECT_EQ(titles(window), QStringList{"Maker"});
    // Deleting Shop leaves only row 0, so no row is current any more.
    EXPECT_EQ(linkList(window)->currentRow(), -1) << "no link stands where the last one was";
}

TEST(LinksWindow, WithNoLinkSelectedEditDeleteAndOpenSaySo)
{
    // With no links file the list is empty, so each of the three buttons finds nothing selected.
    for (const QString& button :
         {QStringLiteral("Image1"), QStringLiteral("Image3"), QStringLiteral("Image4")}) {
        WindowHarness harness;
        LinksWindow* window = harness.open<LinksWindow>(1);
        harness.dialogs.answerOk();
        WindowHarness::click(window, button);
        ASSERT_EQ(harness.dialogs.asked().size(), 1) << qPrintable(button);
        EXPECT_EQ(harness.dialogs.asked()[0].kind, Kind::Information);
        EXPECT_EQ(harness.dialogs.asked()[0].text, QStringLiteral("No link selected."));
        // The information dialog leaves the list showing, and no panel opens.
        EXPECT_TRUE(visible(window, "List1"));
    }
}

TEST(LinksWindow, QuotesTypedIntoALinkSurviveTheFile)
{
    WindowHarness harness;
    LinksWindow* window = harness.open<LinksWindow>(1);
    typeNewLink(window, QStringLiteral("The \"Club\", old site"),
                QStringLiteral("https://x.example/?q=\"a\""));
    WindowHarness::press(window, Qt::Key_Escape);
    // Typed double quotes become two single quotes in the title, which keeps the quoted file
    // format intact.
    EXPECT_EQ(titles(window), QStringList{"The ''Club'', old site"});
    EXPECT_EQ(closeAndRead(harness, window),
              "\"The ''Club'', old site\",\"https://x.example/?q=%22a%22\"\r\n");

    LinksWindow* again = harness.open<LinksWindow>(1);
    EXPECT_EQ(titles(again), QStringList{"The ''Club'', old site"});
    WindowHarness::press(again, Qt::Key_Return);
    // Reopening shows the same title, and Return opens the encoded address.
    EXPECT_EQ(harness.desktop.opened, QStringList{"https://x.example/?q=%22a%22"});
}

// What the desktop is handed: web addresses, documents and folders, never a program.
TEST(LinksWindow, OpensOnlyWebAddressesDocumentsAndFolders)
{
    WindowHarness harness;
    harness.folder.write("files/plan.pdf", "%PDF");
    harness.folder.write("files/tool", "#!/bin/sh\n");
    // The owner execute bit marks tool as a program, which must be refused even without an
    // extension.
    QFile::setPermissions(harness.folder.file("files/tool"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    harness.folder.write("files/setup.exe", "MZ");
    harness.folder.write("files/start.desktop", "[Desktop Entry]\n");
    const QString files = harness.folder.file("files");

    const struct
    {
        QString address;
        // An empty opened value means the address is refused with a warning that names it.
        QString opened; // empty: refused
    } cases[] = {
        {QStringLiteral("https://maker.example/a"), QStringLiteral("https://maker.example/a")},
        {QStringLiteral("www.club.example"), QStringLiteral("http://www.club.example")},
        {QStringLiteral("mailto:anna@example.com"), QStringLiteral("mailto:anna@example.com")},
        {files + QStringLiteral("/plan.pdf"), files + QStringLiteral("/plan.pdf")},
        {files, files},
        {files + QStringLiteral("/tool"), QString()},
        {files + QStringLiteral("/setup.exe"), QString()},
        {QStringLiteral("file://") + files + QStringLiteral("/start.desktop"), QString()},
        {files + QStringLiteral("/missing.pdf"), QString()},
        {QStringLiteral("calc.exe"), QString()},
    };
    QByteArray file;
    // One link per case in case order, so each row index matches its case.
    for (const auto& c : cases)
        file += "\"link\",\"" + c.address.toUtf8() + "\"\r\n";
    harness.folder.write("Links/1", file);

    LinksWindow* window = harness.open<LinksWindow>(1);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const auto& c = cases[row];
        harness.desktop.opened.clear();
        // The dialog count taken before each press checks that exactly one warning is added for
        // each refused case.
        const qsizetype asked = harness.dialogs.asked().size();
        if (c.opened.isEmpty())
            harness.dialogs.answerOk();
        selectRow(window, row);
        WindowHarness::press(window, Qt::Key_F5);
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(harness.desktop.opened.isEmpty()) << c.address.toStdString();
            ASSERT_EQ(harness.dialogs.asked().size(), asked + 1) << c.address.toStdString();
            EXPECT_EQ(harness.dialogs.asked().last().kind, Kind::Warning);
            EXPECT_TRUE(harness.dialogs.asked().last().text.contains(c.address));
        } else {
            EXPECT_EQ(harness.desktop.opened, QStringList{c.opened});
            EXPECT_EQ(harness.dialogs.asked().size(), asked);
        }
    }

    // Enter and a double click open the selected link as well.
    selectRow(window, 1);
    harness.desktop.opened.clear();
    WindowHarness::press(window, Qt::Key_Enter);
    QListWidget* list = linkList(window);
    const QPoint first = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(harness.desktop.opened, QStringList({"http://www.club.example", "https://maker.example/a"}));
}

TEST(LinksWindow, TheViewerTakesItsTextsFromTheLanguageTable)
{
    // The table holds 43 texts named after their index. Index 29 is a real delete prefix, so the
    // question's form can be checked.
    QStringList texts(43);
    for (int k = 0; k < 43; ++k)
        texts[k] = QStringLiteral("T%1").arg(k);
    texts[29] = QStringLiteral("Elimina ");
    WindowHarness harness(shell::Program::Viewer, std::make_shared<store::LanguageTable>(texts));
    harness.folder.write("Links/1", threeLinks);
    LinksWindow* window = harness.open<LinksWindow>(1);

    EXPECT_EQ(window->windowTitle(), QStringLiteral("T24"));
    // Each label is paired with the index of the table text it must show.
    const std::pair<const char*, int> labels[] = {{"Label6", 32}, {"Label1", 33}, {"Label8", 34},
                                                  {"Label4", 35}, {"Label7", 36}, {"Label5", 37},
                                                  {"Label2", 38}, {"Label3", 39}};
    for (const auto& [name, k] : labels)
        EXPECT_EQ(WindowHarness::control<QLabel>(window, QString::fromLatin1(name))->text(), texts[k])
            << name;
    // The four buttons take their tooltips from indexes 25 to 28.
    const std::pair<const char*, int> toolTips[] = {
        {"Image2", 25}, {"Image1", 26}, {"Image3", 27}, {"Image4", 28}};
    for (const auto& [name, k] : toolTips)
        EXPECT_EQ(WindowHarness::control(window, QString::fromLatin1(name))->toolTip(), texts[k]) << name;

    harness.dialogs.answerNo();
    WindowHarness::press(window, Qt::Key_F4);
    ASSERT_EQ(harness.dialogs.asked().size(), 1);
    EXPECT_EQ(harness.dialogs.asked()[0].text, QStringLiteral("Elimina Maker?"));
    // The question joins text 29, the title and "?", while its caption is text 30.
    EXPECT_EQ(harness.dialogs.asked()[0].caption, QStringLiteral("T30"));
}

TEST(LinksWindow, LedoraAndTheViewerWithoutATableSpeakEnglish)
{
    // Without a table both programs speak English. The programs differ only in Label8: Note: in
    // the viewer and Url Web Page: otherwise.
    for (const shell::Program program : {shell::Program::Designer, shell::Program::Viewer}) {
        WindowHarness harness(program);
        LinksWindow* window = harness.open<LinksWindow>(1);
        EXPECT_EQ(WindowHarness::control<QLabel>(window, QStringLiteral("Label1"))->text(),
                  QStringLiteral("Url Web Page:"));
        EXPECT_EQ(WindowHarness::control<QLabel>(window, QStringLiteral("Label8"))->text(),
                  program == shell::Program::Viewer ? QStringLiteral("Note:")
                                                    : QStringLiteral("Url Web Page:"));
        EXPECT_EQ(WindowHarness::control(window, QStringLiteral("Image4"))->toolTip(),
                  QStringLiteral("F5 - Explore Link"));
    }
}

} // namespace
