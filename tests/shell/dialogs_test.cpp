/*
 * Tests the dialog helpers against a DialogScript. While a script is alive, it feeds queued
 * answers to showInformation, askYesNo and askText in order, and records each dialog as a
 * DialogRecord. A dialog with no queued answer is counted as unanswered and gets the cautious
 * result. The last test checks that prepareInputBox sizes a real QInputDialog for its texts.
 */
#include "shell/dialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

using shell::DialogRecord;
using shell::DialogScript;

TEST(DialogScript, AnswersFromTheQueueAndRecordsWhatWasAsked)
{
    DialogScript script;
    script.answerOk();
    script.answerYes();
    script.answerNo();
    script.answerText("Trucks");
    script.answerCancel();

    // Answers are used in queue order: Ok for this box, then Yes, No, the text and Cancel for the
    // four calls below.
    shell::showInformation(nullptr, "Saved.");
    EXPECT_TRUE(shell::askYesNo(nullptr, "Delete this record?", "Delete"));
    EXPECT_FALSE(shell::askYesNo(nullptr, "Delete this note?", "Delete"));
    EXPECT_EQ(shell::askText(nullptr, "Title", "Title Database", "Cars"), std::optional<QString>("Trucks"));
    EXPECT_EQ(shell::askText(nullptr, "Title", "Title Database", "Cars"), std::nullopt);

    ASSERT_EQ(script.asked().size(), 5);
    EXPECT_EQ(script.asked()[0].kind, DialogRecord::Kind::Information);
    EXPECT_EQ(script.asked()[0].text, "Saved.");
    // No caption is passed to showInformation, so the record shows the default caption it
    // supplies.
    EXPECT_EQ(script.asked()[0].caption, "Ledora");
    EXPECT_EQ(script.asked()[1].kind, DialogRecord::Kind::Question);
    EXPECT_EQ(script.asked()[1].caption, "Delete");
    EXPECT_EQ(script.asked()[3].kind, DialogRecord::Kind::Input);
    EXPECT_EQ(script.asked()[3].text, "Title");
    EXPECT_EQ(script.asked()[3].defaultText, "Cars");
    // Both are zero: every queued answer was used and every dialog found one.
    EXPECT_EQ(script.pendingAnswers(), 0);
    EXPECT_EQ(script.unanswered(), 0);
}

TEST(DialogScript, ADialogWithoutAQueuedAnswerIsCountedAndTakesTheCautiousWayOut)
{
    DialogScript script;

    // With an empty queue, the question returns no and the text prompt returns nullopt, as if
    // cancelled.
    EXPECT_FALSE(shell::askYesNo(nullptr, "Delete?", "Delete"));
    EXPECT_EQ(shell::askText(nullptr, "Name", "New"), std::nullopt);
    shell::showWarning(nullptr, "Could not write.");

    EXPECT_EQ(script.unanswered(), 3);
    ASSERT_EQ(script.asked().size(), 3);
    EXPECT_EQ(script.asked()[2].kind, DialogRecord::Kind::Warning);
}

TEST(DialogScript, AnAnswerOfTheWrongKindIsNoYes)
{
    DialogScript script;
    // A text answer queued for a yes/no question is used up but read as no, so the dialog does not
    // count as unanswered.
    script.answerText("Yes");

    EXPECT_FALSE(shell::askYesNo(nullptr, "Delete?", "Delete"));
    EXPECT_EQ(script.unanswered(), 0);
}

// The input box was 200 pixels wide and cut its own caption and long default texts.
TEST(InputBox, IsWideEnoughForItsCaptionAndItsDefaultText)
{
    const QString longDefault =
        QStringLiteral("A project name that is longer than two hundred pixels of text");
    QInputDialog box;
    shell::prepareInputBox(box, "Title:", "Name for a New Project ", longDefault);
    box.show();
    QLineEdit* edit = box.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), longDefault);
    // The line edit must fit the whole default text, and the box must fit its caption with 100
    // pixels to spare.
    EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(longDefault));
    EXPECT_GE(box.width(),
              QFontMetrics(box.font()).horizontalAdvance(QStringLiteral("Name for a New Project ")) + 100);
}
