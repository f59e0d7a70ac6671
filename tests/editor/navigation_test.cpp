/*
 * Runs a table of scripted navigation cases against the record editor. Each case writes record
 * files, opens the editor as designer or viewer, and performs clicks, typing and dialog answers in
 * order. It then checks the record number and count labels, the text shown, and which record files
 * exist with which bytes. Every question raised must be the delete question.
 */
#include "editorharness.h"

#include <optional>
#include <vector>

namespace {

using Program = shell::Program;

// One scripted action: argument holds an object name for a click or the typed text, and stays
// empty for an answer.
struct Step
{
    enum class Kind { Click, Type, AnswerYes, AnswerNo } kind;
    QString argument;
};
Step click(const char* objectName)
{
    return {Step::Kind::Click, QString::fromLatin1(objectName)};
}
Step type(const char* text)
{
    return {Step::Kind::Type, QString::fromLatin1(text)};
}
// Answers go into the dialog script's queue, so a case lists them before the click whose question
// they answer.
const Step answerYes{Step::Kind::AnswerYes, {}};
const Step answerNo{Step::Kind::AnswerNo, {}};

// Image6 First, Image8 Back, Image9 Forward, Image7 Last, Image14 New, Image5 Delete.
const char* const first = "Image6";
const char* const back = "Image8";
const char* const forward = "Image9";
const char* const last = "Image7";
const char* const newRecord = "Image14";
const char* const deleteRecord = "Image5";

struct NavigationCase
{
    const char* name;
    Program program;
    std::map<int, QByteArray> recordsBefore;
    std::vector<Step> steps;
    int shownRecord;
    // shownCount is Label2's text, a slash and the number of records counted; shownText is the
    // record box with LF line breaks, while the files hold CRLF.
    const char* shownCount;
    const char* shownText;
    // Record files afterwards; nullopt: no such file.
    std::map<int, std::optional<QByteArray>> recordsAfter;
};

// Typing goes in at the caret, and saving appends CRLF: from records 1 "a" and 2 "b", typing "z"
// then Back writes "za\r\n". Forward from the last record shows the next number, uncounted and
// unwritten until typed text is saved. On delete the viewer removes the file and shows the record
// before; the designer writes the file empty and stays on it.
const NavigationCase navigationCases[] = {
    {"EmptyLastRecordForwardAndNewStay",
     Program::Designer,
     {{1, "a\r\n"}, {2, ""}},
     {click(last), click(forward), click(newRecord)},
     2,
     "/2",
     "",
     {{1, "a\r\n"}, {2, ""}, {3, std::nullopt}}},
    {"EmptyRecordBeforeTheLastMovesOn", // and is left as it was: nothing was typed
     Program::Designer,
     {{1, ""}, {2, "b\r\n"}},
     {click(forward)},
     2,
     "/2",
     "b",
     {{1, ""}, {2, "b\r\n"}}},
    {"ForwardFromLastShowsNextNumberEmptyAndUncounted",
     Program::Designer,
     {{1, "a\r\n"}},
     {click(forward)},
     2,
     "/1",
     "",
     {{1, "a\r\n"}, {2, std::nullopt}}},
    {"NextRecordIsCountedOnceSaved",
     Program::Designer,
     {{1, "a\r\n"}},
     {click(forward), type("b"), click(back)},
     1,
     "/2",
     "a",
     {{1, "a\r\n"}, {2, "b\r\n"}}},
    {"BackOnFirstRecordStaysAndSaves",
     Program::Designer,
     {{1, "a\r\n"}, {2, "b\r\n"}},
     {type("z"), click(back)},
     1,
     "/2",
     "za",
     {{1, "za\r\n"}, {2, "b\r\n"}}},
    {"FirstSavesAndGoesToRecordOne",
     Program::Designer,
     {{1, "a\r\n"}, {2, "b\r\n"}, {3, "c\r\n"}},
     {click(last), type("y"), click(first)},
     1,
     "/3",
     "a",
     {{1, "a\r\n"}, {2, "b\r\n"}, {3, "yc\r\n"}}},
    {"NewBeyondUnsavedTypedRecordKeepsIt",
     Program::Designer,
     {{1, "a\r\n"}},
     {click(forward), type("typed"), click(newRecord)},
     3,
     "/3",
     "",
     {{1, "a\r\n"}, {2, "typed\r\n"}, {3, "\r\n"}}},
    {"DeleteAnsweredNoChangesNothing",
     Program::Designer,
     {{1, "a\r\n"}, {2, ""}},
     {answerNo, click(deleteRecord)},
     1,
     "/2",
     "a",
     {{1, "a\r\n"}, {2, ""}}},
    {"LedoraDeleteBlanksTheRecord",
     Program::Designer,
     {{1, "a\r\n"}, {2, "b\r\n"}, {3, "c\r\n"}},
     {click(forward), answerYes, click(deleteRecord)},
     2,
     "/3",
     "",
     {{1, "a\r\n"}, {2, ""}, {3, "c\r\n"}}},
    {"VudozurDeleteRemovesTheRecord",
     Program::Viewer,
     {{1, "a\r\n"}, {2, "b\r\n"}, {3, "c\r\n"}},
     {click(forward), answerYes, click(deleteRecord)},
     1,
     "/2",
     "a",
     {{1, "a\r\n"}, {2, std::nullopt}, {3, "c\r\n"}}},
    // After a removal the numbers have a gap: the last record is the highest number, and
    // nothing may be written over record 5.
    {"LastAfterGapGoesToHighestNumber",
     Program::Viewer,
     {{1, "a\r\n"}, {2, "b\r\n"}, {4, "d\r\n"}, {5, "e\r\n"}},
     {click(last)},
     5,
     "/4",
     "e",
     {{3, std::nullopt}, {4, "d\r\n"}, {5, "e\r\n"}}},
    {"NewAfterGapAddsAfterHighestNumber",
     Program::Viewer,
     {{1, "a\r\n"}, {2, "b\r\n"}, {4, "d\r\n"}, {5, "e\r\n"}},
     {click(newRecord)},
     6,
     "/5",
     "",
     {{3, std::nullopt}, {4, "d\r\n"}, {5, "e\r\n"}, {6, "\r\n"}}},
    // With records 1 and 4 only, record 2 lies before the last one: paging goes on to 4.
    {"ForwardPagesOverGap",
     Program::Viewer,
     {{1, "a\r\n"}, {4, "d\r\n"}},
     {click(forward), click(forward), click(forward)},
     4,
     "/4",
     "d",
     {{2, "\r\n"}, {3, "\r\n"}, {4, "d\r\n"}}},
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const NavigationCase& c, std::ostream* out)
{
    *out << c.name;
}

class Navigation : public testing::TestWithParam<NavigationCase>
{
};

TEST_P(Navigation, MovesAndSavesAsTheUserExpects)
{
    const NavigationCase& c = GetParam();
    // The program decides where the project lies: Projects/Club/ for the designer, the program
    // folder itself for the viewer.
    EditorHarness harness(c.program);
    harness.writeRecords(c.recordsBefore);
    harness.open();

    // Steps run strictly in order; a click that asks a question takes an answer queued by an
    // earlier step.
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Kind::Click:
            harness.click(step.argument);
            break;
        case Step::Kind::Type:
            harness.type(step.argument);
            break;
        case Step::Kind::AnswerYes:
            harness.dialogs.answerYes();
            break;
        case Step::Kind::AnswerNo:
            harness.dialogs.answerNo();
            break;
        }
    }

    EXPECT_EQ(harness.label("Label1"), QString::number(c.shownRecord));
    EXPECT_EQ(harness.label("Label2"), QString::fromLatin1(c.shownCount));
    EXPECT_EQ(harness.recordText(), QString::fromLatin1(c.shownText));
    // Only the numbers listed are checked: nullopt means the file must not exist, and a value
    // means it exists with exactly those bytes.
    for (const auto& [n, bytes] : c.recordsAfter) {
        const QString file = QStringLiteral("Data/%1").arg(n);
        EXPECT_EQ(harness.projectFileExists(file), bytes.has_value()) << "record " << n;
        if (bytes) {
            EXPECT_EQ(harness.projectFile(file), *bytes) << "record " << n;
        }
    }
    // Nothing may be asked without an answer and no queued answer may be left over, so a case that
    // queues an answer for a question never asked fails.
    EXPECT_EQ(harness.dialogs.unanswered(), 0);
    EXPECT_EQ(harness.dialogs.pendingAnswers(), 0);
    // Any other dialog raised during navigation, such as a warning, fails the case.
    for (const shell::DialogRecord& asked : harness.dialogs.asked()) {
        EXPECT_EQ(asked.kind, shell::DialogRecord::Kind::Question);
        EXPECT_EQ(asked.text, QStringLiteral("Delete this record?"));
        EXPECT_EQ(asked.caption, QStringLiteral("Delete Record"));
    }
}

// Each test is named after its case, so case names must stay unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(RecordEditor, Navigation, testing::ValuesIn(navigationCases),
                         [](const testing::TestParamInfo<NavigationCase>& info) { return info.param.name; });

} // namespace
