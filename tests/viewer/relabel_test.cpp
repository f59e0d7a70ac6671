/*
 * Checks that the viewer puts each text of its 43-entry language table where it belongs, and keeps
 * the built-in English for every entry the chosen language file leaves out. Each Target row ties a
 * table index to a window, a child widget and a property. Viewer builds a project folder with a
 * record, a link and a photo, starts the viewer and opens each window with its command key to read
 * the targets; the remaining texts come from the questions the scripted dialogs record. The
 * expected English is read from the source tree, and a last test checks that every shipped
 * language file has the table's shape.
 */
#include "appearance/desktopimagepicker.h"
#include "attachments/economywindow.h"
#include "attachments/linkswindow.h"
#include "attachments/noteswindow.h"
#include "attachments/photowindow.h"
#include "browse/recordlist.h"
#include "browse/searchwindow.h"
#include "editor/keyrepeatguard.h"
#include "editor/recordeditor.h"
#include "passtime.h"
#include "recordingshell.h"
#include "shell/dialogs.h"
#include "shell/windowregistry.h"
#include "store/links.h"
#include "store/textcodec.h"
#include "store/textfile.h"
#include "tempfolder.h"
#include "viewer/viewerstart.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

// The viewer shows every text of its language table where the table says, and keeps its
// built-in English for every text the language file does not give.

namespace {

// Each row of targets names one of these windows; readTargets reads only the rows of the window it
// is given.
enum class Window { Editor, List, Search, Notes, Economy, Links, Photo, Picker };
enum class Property { ToolTip, Text, Caption };

struct Target
{
    // k is the index into the language table; these rows, together with the dialog texts
    // shownTexts() records, cover every index from 0 to 42.
    int k;
    Window window;
    const char* objectName; // nullptr: the window itself
    Property property;
};

// The targets in the viewer's windows; the messages are read as they are asked.
const Target targets[] = {
    {0, Window::Editor, "Image14", Property::ToolTip}, {1, Window::Editor, "Image11", Property::ToolTip},
    {2, Window::Editor, "Image3", Property::ToolTip},  {3, Window::Editor, "Image1", Property::ToolTip},
    {4, Window::Editor, "Image12", Property::ToolTip}, {5, Window::Editor, "Image13", Property::ToolTip},
    {6, Window::Editor, "Image5", Property::ToolTip},  {7, Window::Editor, "Image2", Property::ToolTip},
    {8, Window::Editor, "Image4", Property::ToolTip},  {9, Window::Editor, "Image6", Property::ToolTip},
    {10, Window::Editor, "Image8", Property::ToolTip}, {11, Window::Editor, "Image9", Property::ToolTip},
    {12, Window::Editor, "Image7", Property::ToolTip}, {13, Window::Editor, "Image10", Property::ToolTip},
    {16, Window::List, nullptr, Property::Caption},    {21, Window::Search, nullptr, Property::Caption},
    {22, Window::Search, "Label1", Property::Text},    {17, Window::Notes, nullptr, Property::Caption},
    {18, Window::Economy, nullptr, Property::Caption}, {19, Window::Economy, "Label1", Property::Text},
    {20, Window::Economy, "Label2", Property::Text},   {24, Window::Links, nullptr, Property::Caption},
    {25, Window::Links, "Image2", Property::ToolTip},  {26, Window::Links, "Image1", Property::ToolTip},
    {27, Window::Links, "Image3", Property::ToolTip},  {28, Window::Links, "Image4", Property::ToolTip},
    {32, Window::Links, "Label6", Property::Text},     {33, Window::Links, "Label1", Property::Text},
    {34, Window::Links, "Label8", Property::Text},     {35, Window::Links, "Label4", Property::Text},
    {36, Window::Links, "Label7", Property::Text},     {37, Window::Links, "Label5", Property::Text},
    {38, Window::Links, "Label2", Property::Text},     {39, Window::Links, "Label3", Property::Text},
    {23, Window::Picker, nullptr, Property::Caption},  {40, Window::Photo, nullptr, Property::Caption},
    {41, Window::Photo, "Image5", Property::ToolTip},  {42, Window::Photo, "Image2", Property::ToolTip},
};

// The built-in English texts: the program folder's English language file holds them in
// the order of the table.
QStringList englishTexts()
{
    // LEDORA_SOURCE_DIR is pasted before the path as a string literal, so the source tree's
    // English file is read; a failed read gives an empty list, which the size check of the first
    // test catches.
    const QString lang = QStringLiteral(LEDORA_SOURCE_DIR "/resources/program/Lang");
    return store::readLines(lang, u"English").value_or(QStringList());
}

QString shown(const QWidget* window, const Target& target)
{
    const QWidget* widget =
        target.objectName ? window->findChild<QWidget*>(QString::fromLatin1(target.objectName)) : window;
    // A missing child yields a marker such as "<no Image3>", so the comparison fails naming the
    // widget instead of dereferencing null.
    if (!widget)
        return QStringLiteral("<no %1>").arg(QString::fromLatin1(target.objectName));
    switch (target.property) {
    case Property::ToolTip:
        return widget->toolTip();
    case Property::Text:
        return static_cast<const QLabel*>(widget)->text();
    case Property::Caption:
        break;
    }
    return widget->windowTitle();
}

// A viewer folder with a project and the given language files.
class Viewer
{
public:
    // One record, one link named Club and one 8 by 8 JPEG under Img give every window something to
    // show, and give the link and photo windows something to delete; the case's language files are
    // written last.
    explicit Viewer(const std::map<QString, QByteArray>& files)
    {
        folder.write("Field.ini", "title=Club\r\nName\r\n");
        folder.write("Data/1", "Smith\r\n");
        folder.write("Links/1", "\"Club\",\"https://club.example\"\r\n");
        QImage photo(8, 8, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QDir().mkpath(folder.file("Img"));
        photo.save(folder.file("Img/1.jpg"), "JPG");
        for (const auto& [name, bytes] : files)
            folder.write(name, bytes);
        context = {folder.path(), shell::Program::Viewer, &desktop, &windows, {}};
    }
    ~Viewer()
    {
        // Closing both groups and then delivering deferred deletions removes the viewer's windows
        // before the folder and the registry are destroyed.
        windows.closeGroup(shell::WindowRegistry::Group::Record);
        windows.closeGroup(shell::WindowRegistry::Group::Designer);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each target's text as the viewer shows it, the windows opened by their keys.
    std::map<int, QString> shownTexts()
    {
        // The editor stays open throughout; every other window is opened from it by a command key
        // and closed before the next.
        editor::RecordEditor* recordEditor = viewer::startViewer(context);
        std::map<int, QString> texts;
        readTargets(recordEditor, Window::Editor, texts);
        readWindow<browse::RecordList>(recordEditor, Qt::Key_F2, Window::List, texts);
        readWindow<browse::SearchWindow>(recordEditor, Qt::Key_F3, Window::Search, texts);
        readWindow<attachments::NotesWindow>(recordEditor, Qt::Key_F4, Window::Notes, texts);
        readWindow<attachments::EconomyWindow>(recordEditor, Qt::Key_F6, Window::Economy, texts);

        // The delete question names the link; with none left, the window says so.
        pressCommandKey(recordEditor, Qt::Key_F5);
        if (auto* links = windows.find<attachments::LinksWindow>()) {
            readTargets(links, Window::Links, texts);
            // Answers are queued before each click: Yes confirms deleting the only link, and Ok
            // dismisses the message the second click gets once no link is left.
            dialogs.answerYes();
            QTest::mouseClick(links->findChild<QWidget*>("Image3"), Qt::LeftButton);
            dialogs.answerOk();
            QTest::mouseClick(links->findChild<QWidget*>("Image3"), Qt::LeftButton);
            const QList<shell::DialogRecord>& asked = dialogs.asked();
            // Texts 29 to 31 are kept only when exactly these two dialogs were asked; otherwise
            // they stay absent and the test reports them not found. chopped(5) drops the link's
            // name and question mark, "Club?", leaving the prompt's start.
            if (asked.size() == 2 && asked.at(0).text.endsWith(QStringLiteral("Club?"))) {
                texts[29] = asked.at(0).text.chopped(5);
                texts[30] = asked.at(0).caption;
                texts[31] = asked.at(1).text;
            }
            links->close();
        }

        // The picker opens from the photo window; the delete question is text 42 and "?".
        pressCommandKey(recordEditor, Qt::Key_F7);
        if (auto* photo = windows.find<attachments::PhotoWindow>()) {
            readTargets(photo, Window::Photo, texts);
            // Image5 opens the picker, whose caption is text 23.
            QTest::mouseClick(photo->findChild<QWidget*>("Image5"), Qt::LeftButton);
            if (auto* picker = windows.find<appearance::DesktopImagePicker>()) {
                readTargets(picker, Window::Picker, texts);
                picker->close();
            }
            // The count taken before the click shows whether the delete button asked exactly one
            // new question; answering No keeps the photo.
            const qsizetype asked = dialogs.asked().size();
            dialogs.answerNo();
            QTest::mouseClick(photo->findChild<QWidget*>("Image2"), Qt::LeftButton);
            if (dialogs.asked().size() == asked + 1) {
                const shell::DialogRecord& question = dialogs.asked().last();
                // Text 42 already holds Image2's tooltip; a question other than that text plus "?"
                // under that caption replaces it with what was asked, so the failure shows it.
                if (question.text != texts[42] + u'?' || question.caption != texts[42])
                    texts[42] = QStringLiteral("asked \"%1\", \"%2\"").arg(question.text, question.caption);
            }
            photo->close();
        }

        // The F8 question, answered No, gives text 14 as its text and text 15 as its caption.
        const qsizetype askedBefore = dialogs.asked().size();
        dialogs.answerNo();
        pressCommandKey(recordEditor, Qt::Key_F8);
        if (dialogs.asked().size() == askedBefore + 1) {
            texts[14] = dialogs.asked().last().text;
            texts[15] = dialogs.asked().last().caption;
        }
        return texts;
    }

    TempFolder folder;
    RecordingShell desktop;
    shell::WindowRegistry windows;
    shell::DialogScript dialogs;
    shell::AppContext context;

private:
    static void readTargets(const QWidget* window, Window kind, std::map<int, QString>& texts)
    {
        for (const Target& target : targets) {
            if (target.window == kind)
                texts[target.k] = shown(window, target);
        }
    }
    // Opens the window by its key in the editor, reads its targets and closes it again.
    template <typename W>
    void readWindow(editor::RecordEditor* recordEditor, Qt::Key key, Window kind,
                    std::map<int, QString>& texts)
    {
        // When the key opens no window of type W, its targets stay missing and the test fails on
        // them, not here.
        pressCommandKey(recordEditor, key);
        if (auto* window = windows.find<W>()) {
            readTargets(window, kind, texts);
            window->close();
        }
    }
    static void pressCommandKey(editor::RecordEditor* recordEditor, Qt::Key key)
    {
        // Waits until the editor takes keys, then lets the guard's interval pass if the guard is
        // closed, so the key reaches Text1. A failing ASSERT_TRUE here returns only from this
        // helper, but the test still fails.
        QTRY_VERIFY(recordEditor->isVisible() && recordEditor->isEnabled());
        auto* guard = recordEditor->findChild<editor::KeyRepeatGuard*>("Chiave");
        if (!guard->isOpen())
            passTime(guard->interval());
        ASSERT_TRUE(guard->isOpen());
        QTest::keyClick(recordEditor->findChild<QPlainTextEdit*>("Text1"), key);
    }
};

QByteArray languageFile(int lines)
{
    QByteArray bytes;
    for (int k = 0; k < lines; ++k)
        bytes += k == 5 ? QByteArray("\r\n") : "T" + QByteArray::number(k) + "\r\n";
    return bytes;
}

TEST(Relabelling, EveryTargetShowsItsLineOrItsEnglish)
{
    const QStringList english = englishTexts();
    ASSERT_EQ(english.size(), 43);
    // The cases are a full file, one that stops after text 19, a Lang.ini naming the file in other
    // letter case, a named file that is absent, no Lang.ini at all, and an empty file; the last
    // three give no text.
    const struct
    {
        const char* name;
        std::map<QString, QByteArray> files;
        int given; // texts 0 .. given-1 come from the file
    } cases[] = {
        {"full", {{"Lang.ini", "Test\r\n"}, {"Test", languageFile(43)}}, 43},
        {"short", {{"Lang.ini", "Test\r\n"}, {"Test", languageFile(20)}}, 20},
        {"other letter case", {{"Lang.ini", "test\r\n"}, {"TEST", languageFile(43)}}, 43},
        {"missing file", {{"Lang.ini", "Test\r\n"}}, 0},
        {"no Lang.ini, no English file", {}, 0},
        {"empty file", {{"Lang.ini", "Test\r\n"}, {"Test", ""}}, 0},
    };
    for (const auto& c : cases) {
        Viewer viewer(c.files);
        const std::map<int, QString> texts = viewer.shownTexts();
        for (int k = 0; k < 43; ++k) {
            // Index 5 keeps its empty line rather than falling back to English. With "short", k =
            // 19 expects T19 and k = 20 expects the English text 20.
            const QString expected =
                k >= c.given ? english.at(k) : (k == 5 ? QString() : QStringLiteral("T%1").arg(k));
            // ASSERT_TRUE ends the whole test at the first index shownTexts() did not gather.
            ASSERT_TRUE(texts.count(k)) << c.name << ": text " << k << " not found";
            EXPECT_EQ(texts.at(k), expected) << c.name << ": text " << k;
        }
    }
}

// ledora keeps its own English: its print command has no key in its tooltip.
TEST(Relabelling, LedoraSpeaksItsBuiltInEnglish)
{
    TempFolder folder;
    folder.write("Lang.ini", "Test\r\n");
    folder.write("Test", languageFile(43));
    RecordingShell desktop;
    shell::WindowRegistry windows;
    const shell::AppContext context{folder.path(), shell::Program::Designer, &desktop, &windows, {}};
    editor::RecordEditor recordEditor(context);
    const QStringList english = englishTexts();
    // Entry 0 matching English shows the file's T-lines are not used; table entry 8 belongs to
    // Image4 in the viewer, and here Image4 shows that text without the key.
    EXPECT_EQ(recordEditor.findChild<QWidget*>("Image14")->toolTip(), english.at(0));
    EXPECT_EQ(recordEditor.findChild<QWidget*>("Image4")->toolTip(), QStringLiteral("Print Record"));
    EXPECT_EQ(english.at(8), QStringLiteral("F9 - Print Record"));
}

// Every language file beside ledora: 43 texts in Windows-1252 with CR LF, the delete-link
// prompt's start ending in its blank, and the help file of the same language.
TEST(LanguageFiles, HoldTheTableInEveryLanguage)
{
    const QString program = QStringLiteral(LEDORA_SOURCE_DIR "/resources/program");
    const struct
    {
        const char* name;
        bool ascii;
    } cases[] = {
        {"English", true}, {"Italiano", true}, {"Deutsch", false}, {"Français", false}, {"Español", false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const std::optional<QByteArray> bytes =
            store::readFileBytes(program, QStringLiteral("Lang\\") + name);
        ASSERT_TRUE(bytes.has_value()) << c.name;
        // English and Italiano must be plain ASCII, and the other three must not.
        EXPECT_EQ(store::isAscii(*bytes), c.ascii) << c.name;
        EXPECT_EQ(store::encodeText(store::decodeText(*bytes)), *bytes) << c.name << " is not Windows-1252";
        // 43 CR LF pairs and 43 LF bytes together mean 43 lines, each ending in CR LF, with no
        // bare LF.
        EXPECT_EQ(bytes->count("\r\n"), 43) << c.name;
        EXPECT_EQ(bytes->count('\n'), 43) << c.name;
        EXPECT_TRUE(bytes->endsWith("\r\n")) << c.name;
        const QStringList texts = store::splitLines(store::decodeText(*bytes));
        ASSERT_EQ(texts.size(), 43) << c.name;
        for (int k = 0; k < 43; ++k)
            EXPECT_FALSE(texts.at(k).trimmed().isEmpty()) << c.name << " text " << k;
        // Text 29 is the start of the delete-link question, which shownTexts() sees followed
        // directly by the link's name, so it ends in a space.
        EXPECT_TRUE(texts.at(29).endsWith(u' ')) << c.name;
        EXPECT_GE(texts.at(19).size(), 55) << c.name;
        EXPECT_EQ(
            store::entryKind(program, QStringLiteral("Help_file\\Help_") + name + QStringLiteral(".txt")),
            store::EntryKind::RegularFile)
            << c.name;
    }
}

} // namespace
