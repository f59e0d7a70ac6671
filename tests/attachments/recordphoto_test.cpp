/*
 * Checks that the record editor opens the photo window on the record it shows. It tries each
 * program, and both F7 and the picture button. The editor must be disabled with its key guard
 * stopped, the photo window must take the editor's background, and Escape in the photo must give
 * both back. A second test closes the editor while the photo window's image picker is up and
 * expects both windows to go with it. Each case builds its records and image in a fresh folder
 * through EditorHarness.
 */
#include "appearance/desktopimagepicker.h"
#include "attachments/photowindow.h"
#include "editorharness.h"
#include "testpictures.h"

// The record editor opens the photo of the record it shows (F7 or its picture button)
// and waits, disabled, until the photo window closes.

namespace {

using shell::Program;

// One way of opening the photo: the program the harness starts as, and the key or the Image13
// picture.
struct OpeningCase
{
    const char* name;
    Program program;
    bool byKey; // F7, else the picture button
};

// Lets gtest name a case by its name field in test output.
void PrintTo(const OpeningCase& c, std::ostream* out)
{
    *out << c.name;
}

class PhotoFromTheEditor : public testing::TestWithParam<OpeningCase>
{
};

TEST_P(PhotoFromTheEditor, OpensTheShownRecordsPhotoOverTheDisabledEditorAndGivesItBack)
{
    const OpeningCase& c = GetParam();
    EditorHarness harness(c.program);
    harness.writeRecords({{1, "one\r\n"}, {2, "two\r\n"}});
    // Only record 2 gets an image, so a picture in the window shows that the window followed the
    // shown record.
    harness.writeProjectFile("Img/2.jpg", jpegBytes({40, 30}, Qt::darkGreen));
    harness.open();
    harness.click("Image9");
    // Clicking Image9 must leave the editor on record 2; every later check depends on it.
    ASSERT_EQ(harness.label("Label1"), "2");
    // Typed but unsaved text, so the Data/2 check below can show that opening the photo does not
    // save the record first.
    harness.type("typed");

    if (c.byKey) {
        // Waits until the editor reads command keys, so F7 is not sent before it can be handled.
        ASSERT_TRUE(harness.waitForCommandKeys());
        QTest::keyClick(harness.recordBox(), Qt::Key_F7);
    } else {
        harness.click("Image13");
    }

    auto* photo = harness.windows.find<attachments::PhotoWindow>();
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->isVisible());
    EXPECT_TRUE(photo->hasPicture()) << "record 2's photo";
    EXPECT_EQ(photo->palette().color(QPalette::Window), harness.editor->recordLook().background);
    EXPECT_FALSE(harness.editor->isEnabled());
    EXPECT_FALSE(harness.keyGuard()->isRunning());
    EXPECT_EQ(harness.projectFile("Data/2"), "two\r\n") << "the record is not saved first";

    // Escape is sent only once the photo window is active, so it reaches that window and not the
    // editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(photo));
    QTest::keyClick(photo, Qt::Key_Escape);
    EXPECT_TRUE(harness.editor->isEnabled());
    EXPECT_TRUE(harness.keyGuard()->isRunning());
    // Closing the photo leaves an Img/2.ini beside the image.
    EXPECT_TRUE(harness.projectFileExists("Img/2.ini"));
    EXPECT_EQ(harness.windows.find<attachments::PhotoWindow>(), nullptr);
}

const OpeningCase openingCases[] = {
    {"LedoraKey", Program::Designer, true},
    {"LedoraButton", Program::Designer, false},
    {"VudozurKey", Program::Viewer, true},
    {"VudozurButton", Program::Viewer, false},
};
INSTANTIATE_TEST_SUITE_P(RecordEditor, PhotoFromTheEditor, testing::ValuesIn(openingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhotoFromTheEditorClosing, ClosingTheEditorClosesThePhotoWindowAndItsPicker)
{
    EditorHarness harness;
    harness.open();
    harness.click("Image13");
    auto* photo = harness.windows.find<attachments::PhotoWindow>();
    ASSERT_NE(photo, nullptr);
    // Image5 in the photo window opens the desktop image picker, so two windows now stand over the
    // editor.
    QTest::mouseClick(photo->findChild<QWidget*>("Image5"), Qt::LeftButton);
    auto* picker = harness.windows.find<appearance::DesktopImagePicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    // A click on the disabled editor brings back the picker, the window last used.
    harness.editor->activateWindow();
    QTRY_VERIFY(picker->isActiveWindow());

    harness.editor->close();
    EXPECT_EQ(harness.windows.find<attachments::PhotoWindow>(), nullptr);
    EXPECT_EQ(harness.windows.find<appearance::DesktopImagePicker>(), nullptr);
    EXPECT_TRUE(harness.folder.exists("Img.ini")) << "the picker closed as its close box does";
}

} // namespace
