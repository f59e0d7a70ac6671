/*
 * Checks shell::ShowBlockCaret on a QPlainTextEdit. The fixture shows a window holding the box and
 * a line edit, gives the box focus and installs the caret, which tests then find as the viewport
 * child named blockCaret. They check its size against the font, its position at the cursor
 * rectangle, its visibility as focus moves, and that a repeated call adds no second caret.
 */
#include "shell/blockcaret.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with the text box and a second control to move the focus to.
class BlockCaretTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        box = new QPlainTextEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        QFont font = box->font();
        font.setPointSize(12);
        box->setFont(font);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        // The focus tests need an active window, so SetUp fails unless the window becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        shell::ShowBlockCaret(box);
    }

    QWidget* caret() const { return box->viewport()->findChild<QWidget*>("blockCaret"); }

    QWidget window;
    QPlainTextEdit* box = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(BlockCaretTest, IsEightPixelsWideAndFontSizePlusSevenHigh)
{
    ASSERT_NE(caret(), nullptr);
    // At 12 pt the caret is 8 wide and 12 + 7 = 19 high; the box's own cursor is hidden by width
    // 0.
    EXPECT_EQ(caret()->size(), QSize(8, 19));
    EXPECT_EQ(box->cursorWidth(), 0);

    QFont larger = box->font();
    larger.setPointSize(20);
    box->setFont(larger);
    // 20 + 7 = 27, so the caret follows font changes after it is installed.
    EXPECT_EQ(caret()->size(), QSize(8, 27));

    QFont fractional = box->font();
    fractional.setPointSizeF(9.75);
    box->setFont(fractional);
    // 9.75 pt gives 17, so the size is rounded to 10 before adding 7.
    EXPECT_EQ(caret()->height(), 17);
}

TEST_F(BlockCaretTest, StandsAtTheTextCursor)
{
    QTest::keyClicks(box, "Ann");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "Rome");
    EXPECT_EQ(caret()->pos(), box->cursorRect().topLeft());
    // After Return the cursor is on the second line, so a y above 0 shows the caret follows lines
    // too.
    EXPECT_GT(caret()->y(), 0);

    QTest::keyClick(box, Qt::Key_Home);
    EXPECT_EQ(caret()->pos(), box->cursorRect().topLeft());
    EXPECT_TRUE(caret()->isVisible());
}

TEST_F(BlockCaretTest, ShowsOnlyWhileTheBoxHasTheFocus)
{
    EXPECT_TRUE(caret()->isVisible());
    other->setFocus();
    EXPECT_FALSE(caret()->isVisible());
    box->setFocus();
    EXPECT_TRUE(caret()->isVisible());
}

TEST_F(BlockCaretTest, ASecondCallAddsNothing)
{
    shell::ShowBlockCaret(box);
    EXPECT_EQ(box->viewport()->findChildren<QWidget*>("blockCaret").size(), 1);
}

} // namespace
