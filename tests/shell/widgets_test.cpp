/*
 * Tests the smaller pieces that windows are built from: closing on Escape, clickable labels and
 * their accessibility, sizing and placing windows, palettes on dark desktops, named icons, the
 * window registry, work held for the first paint, fixed-pitch text shaping, twip conversion and
 * the clock text. Most tests build real widgets, show them and drive them with QTest key and mouse
 * events or through QAccessible, so they need a running application and a screen. CountingWindow
 * and OtherWindow are separate types so that find<CountingWindow>() does not return the designer
 * window. The file includes its own moc output because these classes declare Q_OBJECT.
 */
#include "glyphs.h"
#include "shell/clicklabel.h"
#include "shell/clocktext.h"
#include "shell/escapeclose.h"
#include "shell/firstpaint.h"
#include "shell/fonts.h"
#include "shell/icons.h"
#include "shell/picturearea.h"
#include "shell/placement.h"
#include "shell/tiledbackground.h"
#include "shell/twips.h"
#include "shell/windowregistry.h"
#include "tempfolder.h"

#include <QPointer>

#include <QAccessible>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts its close handler runs, as a window with a closing handler would.
class CountingWindow : public QWidget
{
    Q_OBJECT
public:
    // Counts each closeEvent before the base class accepts it.
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeEvents;
        QWidget::closeEvent(event);
    }
};

// Adds nothing but a distinct type.
class OtherWindow : public CountingWindow
{
    Q_OBJECT
};

TEST(CloseOnEscape, ClosesTheWindowFromAFocusedControlThroughItsCloseHandler)
{
    CountingWindow window;
    auto* field = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    // Escape is pressed on the line edit, not on the window, so closeOnEscape must catch it from a
    // focused child.
    shell::closeOnEscape(&window);
    window.show();
    window.activateWindow();
    // Key events reach the focused field only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();

    QTest::keyClick(field, Qt::Key_Escape);

    // One closeEvent shows the window went through close(), not a plain hide.
    EXPECT_EQ(window.closeEvents, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(ClickLabel, ALinkEmitsClickedOnlyWhileEnabled)
{
    QWidget window;
    auto* link = shell::ClickLabel::link("x3", "Help...", "Help offline", QColor(0, 0, 192), &window);
    window.show();
    QSignalSpy clicks(link, &shell::ClickLabel::clicked);

    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
    // The link colour is the active WindowText colour of the label's palette.
    EXPECT_EQ(link->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 192));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);

    link->setEnabled(false);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
    // Disabling brings back the arrow cursor and switches the text to a different disabled colour.
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
    EXPECT_NE(link->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0, 0, 192));
}

// To assistive technology a link is a link and a picture button a button, named by its
// text or else its tooltip; its press action and its key do what a click does, and a
// disabled one does nothing.
TEST(ClickLabel, ScreenReadersSeeALinkOrAButtonThatCanBePressed)
{
    QWidget window;
    auto* link = shell::ClickLabel::link("x3", "<b>Help...</b>", "Help offline", QColor(0, 0, 192), &window);
    // The picture button has no text, so its accessible name must come from its tooltip.
    auto* picture = shell::ClickLabel::picture("Image4", "print", "F9 - Print Record", &window);
    auto* area = new shell::PictureArea("Image1", shell::PictureArea::Fit::Stretch, &window);
    area->setAccessibleName("Photo/Image");
    // The shortcut must show up as the key binding of the press action.
    picture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    window.show();
    // The shortcut and the key presses below reach the widgets only in an active window.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const struct
    {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    } cases[] = {{link, QAccessible::Link, "Help..."},
                 {picture, QAccessible::Button, "F9 - Print Record"},
                 {area, QAccessible::Graphic, "Photo/Image"}};
    for (const auto& c : cases) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->role(), c.role) << c.name;
        // The link's name is its plain text, without the bold markup.
        EXPECT_EQ(node->text(QAccessible::Name), c.name);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(link)->text(QAccessible::Description), "Help offline");

    QSignalSpy presses(picture, &shell::ClickLabel::clicked);
    QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(picture)->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{QKeySequence(Qt::CTRL | Qt::Key_P).toString(QKeySequence::NativeText)});
    // Three ways to press: the accessible action, the shortcut, and Enter with the focus on the
    // button. Each adds one click.
    action->doAction(QAccessibleActionInterface::pressAction());
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_P));
    picture->setFocus(Qt::TabFocusReason);
    QTest::keyClick(picture, Qt::Key_Enter);
    EXPECT_EQ(presses.size(), 3);
    // Once disabled, neither the action nor the shortcut emits.
    picture->setEnabled(false);
    action->doAction(QAccessibleActionInterface::pressAction());
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(presses.size(), 3);

    // A click leaves the focus where the user types.
    auto* field = new QLineEdit(&window);
    field->show();
    field->setFocus();
    // Clicking the link must not take the focus from the line edit.
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus());
}

// A window whose content does not grow keeps the size it was given, or its layout's own
// where it was given none (never Qt's 640 x 480 for a window not yet sized), and never
// less than its layout needs.
TEST(FixToContent, KeepsTheGivenOrTheLayoutsSize)
{
    // Each case builds a fresh window with one label, so no size carries over from another case.
    const auto makeWindow = [] {
        auto window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        column->addWidget(new QLabel(QStringLiteral("A caption of some length")));
        return window;
    };
    auto unsized = makeWindow();
    // Never resized, the window takes its layout's size hint, and its maximum size equals its
    // size, so it cannot grow.
    shell::fixToContent(unsized.get());
    EXPECT_EQ(unsized->size(), unsized->sizeHint());
    EXPECT_EQ(unsized->maximumSize(), unsized->size());

    auto given = makeWindow();
    given->resize(500, 300);
    shell::fixToContent(given.get());
    // A given size larger than the layout needs is kept.
    EXPECT_EQ(given->size(), QSize(500, 300));

    auto tooSmall = makeWindow();
    tooSmall->resize(10, 10);
    shell::fixToContent(tooSmall.get());
    // A size too small grows on each side to at least the minimum size hint, keeping any side that
    // was already larger.
    EXPECT_EQ(tooSmall->size(), tooSmall->minimumSizeHint().expandedTo(QSize(10, 10)));
}

// Strips in the button colour make a label draw with the button text colour unless the
// link says otherwise.
TEST(ClickLabel, ALinkOnAStripInTheButtonColourKeepsItsColour)
{
    QWidget window;
    QWidget strip(&window);
    // The strip paints with the Button role.
    strip.setBackgroundRole(QPalette::Button);
    auto* link = shell::ClickLabel::link("Label4", "Edit", "Edit this Database", QColor(0, 0, 192), &strip);
    QPalette windowLook = window.palette();
    windowLook.setColor(QPalette::Window, Qt::yellow);
    window.setPalette(windowLook); // as the list and the search take the record's look
    window.show();
    // The link keeps its own blue after the window's palette changes.
    EXPECT_EQ(link->palette().color(QPalette::Active, link->foregroundRole()), QColor(0, 0, 192));
}

// A dark desktop paints strips in a dark button colour; the link is lightened to stay
// readable there, and a window on the light tile keeps dark text whatever the desktop.
TEST(DarkDesktop, TextOverTheTileAndLinksOnDarkStripsStayReadable)
{
    // The application palette is saved here and restored at the end, because the other tests share
    // it.
    const QPalette desktop = QApplication::palette();
    // QPalette(button, window): a dark grey button colour and a darker window colour.
    QPalette dark(QColor(53, 53, 53), QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);

    QWidget window;
    QWidget strip(&window);
    strip.setBackgroundRole(QPalette::Button);
    auto* link = shell::ClickLabel::link("Label4", "Edit", "Edit this Database", QColor(0, 0, 192), &strip);
    window.show();
    const QColor shown = link->palette().color(QPalette::Active, link->foregroundRole());
    // Lightness runs from 0 to 1. The shown colour must be above 0.6, yet keep the hue of the
    // original blue.
    EXPECT_GT(shown.lightnessF(), 0.6) << qPrintable(shown.name());
    EXPECT_EQ(shown.hslHue(), QColor(0, 0, 192).hslHue()) << "still the link's blue";

    TempFolder program;
    QWidget tiled;
    auto* label = new QLabel(QStringLiteral("Field"), &tiled);
    shell::useTiledBackground(&tiled, program.path());
    // The folder has no tile picture, yet a label in a window given the tiled background must keep
    // text darker than 0.3 under the dark palette.
    EXPECT_LT(label->palette().color(label->foregroundRole()).lightnessF(), 0.3);

    QApplication::setPalette(desktop);
}

// The share of pixels with any opacity, from 0 to 1. It tells a drawn icon from a nearly blank
// one.
double drawnShare(const QImage& image)
{
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0;
    return double(drawn) / (image.width() * image.height());
}

TEST(Icons, EveryNamedIconIsDrawn)
{
    const QStringList names = {
        "new",          "list",    "search",     "notes", "links",  "photo",
        "delete",       "economy", "print",      "first", "back",   "forward",
        "last",         "resize",  "newproject", "open",  "reload", "palette-background",
        "palette-text", "title",   "run",        "build"};
    for (const QString& name : names) {
        // Each icon must measure 32 x 32 in device-independent pixels, whatever the device pixel
        // ratio.
        const QImage image = shell::iconPixmap(name, 32).toImage();
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(32, 32)) << name.toStdString();
        EXPECT_GT(drawnShare(image), 0.1) << name.toStdString() << " is nearly blank";
    }
    // An unknown name gives a null pixmap, not a placeholder.
    EXPECT_TRUE(shell::iconPixmap("no-such-icon").isNull());

    // Drawn aside for a window about to show them, they are the same pictures.
    shell::prepareIcons(names + QStringList{"no-such-icon"}, 20);
    for (const QString& name : names) {
        // The expected image is the icon's SVG from the resources, rendered onto a transparent 20
        // x 20 image. Prepared pixmaps must equal it pixel for pixel.
        QImage expected(20, 20, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        QSvgRenderer(":/icons/" + name + ".svg").render(&painter);
        painter.end();
        EXPECT_EQ(shell::iconPixmap(name, 20).toImage().convertToFormat(expected.format()), expected)
            << name.toStdString();
    }
    EXPECT_TRUE(shell::iconPixmap("no-such-icon", 20).isNull());
}

TEST(WindowRegistry, ClosesOneGroupThroughTheWindowsCloseHandlers)
{
    shell::WindowRegistry registry;
    int recordCloses = 0;
    // Each group gets a window from the maker passed in, a CountingWindow for Record and an
    // OtherWindow for Designer.
    auto* record = registry.obtain<CountingWindow>(shell::WindowRegistry::Group::Record,
                                                   [] { return new CountingWindow; });
    auto* designer =
        registry.obtain<OtherWindow>(shell::WindowRegistry::Group::Designer, [] { return new OtherWindow; });
    QObject::connect(record, &QObject::destroyed, [&] { ++recordCloses; });
    record->show();
    designer->show();
    // A second obtain for an open window returns that window, not the maker's null.
    EXPECT_EQ(registry.obtain<CountingWindow>(shell::WindowRegistry::Group::Record, [] { return nullptr; }),
              record);

    // Only the Record group is closed; the designer stays visible and found.
    registry.closeGroup(shell::WindowRegistry::Group::Record);

    EXPECT_EQ(registry.find<CountingWindow>(), nullptr);
    EXPECT_EQ(registry.find<OtherWindow>(), designer);
    EXPECT_TRUE(designer->isVisible());
    // The destroyed count reaches one once the deferred deletions have been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(recordCloses, 1);
    delete designer;
}

TEST(WindowRegistry, AWindowClosedInTheSameEventIsNotHandedOutAgain)
{
    shell::WindowRegistry registry;
    const auto make = [] { return new CountingWindow; };
    auto* first = registry.obtain<CountingWindow>(shell::WindowRegistry::Group::Record, make);
    QPointer<CountingWindow> firstWatch(first);
    first->show();
    ASSERT_TRUE(first->close()); // deletion is only scheduled

    // A closed window no longer counts as found, even though its deletion was only scheduled.
    EXPECT_EQ(registry.find<CountingWindow>(), nullptr);
    // So obtain makes a new window through make.
    auto* second = registry.obtain<CountingWindow>(shell::WindowRegistry::Group::Record, make);
    EXPECT_NE(second, nullptr);
    // The first window is already gone at this point, before deferred deletions are sent.
    EXPECT_TRUE(firstWatch.isNull());
    EXPECT_EQ(registry.find<CountingWindow>(), second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Delivering deferred deletions leaves the second window in place.
    EXPECT_EQ(registry.find<CountingWindow>(), second);
    delete second;
}

// A window kept for reuse is hidden by its close, handed out again, left alone by a
// group's close once hidden, and made anew once its maker deleted it.
TEST(WindowRegistry, AWindowKeptForReuseIsHandedOutAgainUntilDeleted)
{
    shell::WindowRegistry registry;
    int made = 0;
    // Counts the windows made, to tell reuse apart from making a new one.
    const std::function<CountingWindow*()> make = [&made] {
        ++made;
        return new CountingWindow;
    };
    const auto kept = shell::WindowRegistry::Lifetime::KeptForReuse;
    auto* first = registry.obtain<CountingWindow>(shell::WindowRegistry::Group::Record, make, kept);
    QPointer<CountingWindow> firstWatch(first);
    first->show();
    // holds is true while the window is shown in its group.
    EXPECT_TRUE(registry.holds(first, shell::WindowRegistry::Group::Record));

    // closeGroup returns true here, and again below when the group's only window is already
    // hidden.
    ASSERT_TRUE(registry.closeGroup(shell::WindowRegistry::Group::Record));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(firstWatch.isNull()) << "kept, not deleted";
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(registry.find<CountingWindow>(), nullptr) << "hidden, it is not open";
    EXPECT_FALSE(registry.holds(first, shell::WindowRegistry::Group::Record));
    EXPECT_TRUE(registry.closeGroup(shell::WindowRegistry::Group::Record));

    // Obtaining again returns the same hidden window, and made stays at 1.
    EXPECT_EQ(registry.obtain<CountingWindow>(shell::WindowRegistry::Group::Record, make, kept), first);
    EXPECT_EQ(made, 1);
    // Deleting the window directly makes the next obtain call the maker again.
    delete first;
    auto* second = registry.obtain<CountingWindow>(shell::WindowRegistry::Group::Record, make, kept);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(made, 2);
    delete second;
}

// Work held for a window's first paint runs once, after the window was shown on screen;
// for a window not shown, or shown already, at once.
TEST(FirstPaint, WorkWaitsForTheFirstShowingOnlyOnce)
{
    QWidget hidden;
    int ranHidden = 0;
    // A window never shown runs the work at once.
    shell::afterFirstPaint(&hidden, [&] { ++ranHidden; });
    EXPECT_EQ(ranHidden, 1);

    QWidget window;
    window.resize(200, 100);
    bool painted = false;
    int ran = 0;
    window.show();
    shell::afterFirstPaint(&window, [&] {
        ++ran;
        // Records whether the window was exposed when the work ran.
        painted = window.windowHandle()->isExposed();
    });
    // show() alone is not enough; the work waits for the event loop.
    EXPECT_EQ(ran, 0) << "shown, not yet on screen";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran > 0; }, 5000));
    EXPECT_TRUE(painted);
    // Waiting a little longer shows the work does not run again on later paints.
    QTest::qWait(50);
    EXPECT_EQ(ran, 1);

    shell::afterFirstPaint(&window, [&] { ++ran; });
    EXPECT_EQ(ran, 2) << "shown already: at once";
}

// Fixed-pitch text that needs no shaping is drawn without it: every Latin-1 character is
// drawn the same either way, and what lies beyond (combining accents, joiners, other
// scripts) is shaped.
TEST(FixedPitchText, LatinOneNeedsNoShapingAndDrawsTheSameWithout)
{
    QString latinOne;
    // Printable Latin-1 is 0x20 to 0x7E and 0xA0 to 0xFF, which skips DEL and the C1 control
    // range.
    for (char16_t c = 0x20; c <= 0xFF; ++c) {
        if (c < 0x7F || c >= 0xA0)
            latinOne += QChar(c);
    }
    EXPECT_FALSE(shell::needsShaping(latinOne));
    QFont shaped = shell::fixedPitchFont(QStringLiteral("Lucida Console"), 12);
    QFont unshaped = shaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    // glyphsOf gives the glyphs each font would draw for the text, and they must be the same with
    // shaping off.
    EXPECT_EQ(glyphsOf(latinOne, unshaped), glyphsOf(latinOne, shaped));

    // Each of these texts holds a character above 0xFF. The two separators checked below are above
    // 0xFF too, so the rule is more than a range check.
    for (const QString& text :
         {QStringLiteral("Cafe\u0301"), QStringLiteral("\u0645\u0631\u062D\u0628\u0627"),
          QStringLiteral("a\u200Db"), QStringLiteral("\u2026")})
        EXPECT_TRUE(shell::needsShaping(text)) << text.toStdString();
    // The line ends a text box's selections are made of.
    EXPECT_FALSE(shell::needsShaping(u"one\u2029two\u2028three"));
}

TEST(Twips, FifteenTwipsToThePixelAtNinetySixDpi)
{
    // The numbers below assume 96 logical dots per inch. At 1440 twips to the inch, that makes 15
    // twips a pixel.
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96);
    // 2670 / 15 = 178. The way back is 635 * 15 = 9525.
    EXPECT_EQ(shell::twipsToPixels(2670), 178);
    EXPECT_EQ(shell::twipsToPixels(QSize(9525, 5940)), QSize(635, 396));
    EXPECT_EQ(shell::pixelsToTwips(QSize(635, 396)), QSize(9525, 5940));
    // Every field of the rect converts on its own: 390/15 = 26, 495/15 = 33 and 4230/15 = 282.
    EXPECT_EQ(shell::twipsToPixels(QRect(390, 495, 2670, 4230)), QRect(26, 33, 178, 282));
    // Rounded to the nearest pixel: 7/15 is about 0.47 and gives 0, 8/15 is about 0.53 and gives
    // 1.
    EXPECT_EQ(shell::twipsToPixels(7), 0);
    EXPECT_EQ(shell::twipsToPixels(8), 1);
}

} // namespace

#include "widgets_test.moc"

TEST(ClockText, ShowsTheDateAndTheTimeWithSecondsAsTheLocaleWritesThem)
{
    // The time is 19:16:07, after noon, so the 12-hour form below shows 7:16:07 PM.
    const QDateTime moment(QDate(2026, 12, 12), QTime(19, 16, 7));
    const struct
    {
        QLocale locale;
        const char* expected;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/12/26   7:16:07 PM"},
        {QLocale(QLocale::German, QLocale::Germany), "12.12.26   19:16:07"},
        {QLocale(QLocale::Italian, QLocale::Italy), "12/12/26   19:16:07"},
    };
    // Date and time are joined by three spaces, with a two-digit year. The US locale writes
    // 12-hour time without a leading zero; the other two write 24-hour time.
    for (const auto& c : cases)
        EXPECT_EQ(shell::clockText(moment, c.locale), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(Placement, CentresOrPutsAWindowBesideItsOpenerWithinTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget opener;
    opener.resize(300, 200);
    QWidget window;
    window.resize(200, 100);

    shell::centreOnScreen(&window);
    // The window's centre must be within two pixels of the area's centre, which allows for
    // rounding.
    EXPECT_LE((window.geometry().center() - area.center()).manhattanLength(), 2);

    // An opener near the top-left must get the window on its right. An opener 310 pixels in from
    // the top-right leaves no room there, so the window goes to its left.
    const struct
    {
        QPoint openerAt;
        bool right;
    } cases[] = {{area.topLeft() + QPoint(10, 10), true}, {area.topRight() + QPoint(-310, 10), false}};
    for (const auto& c : cases) {
        opener.move(c.openerAt);
        opener.show();
        shell::placeBeside(&window, &opener);
        if (c.right)
            EXPECT_GE(window.x(), opener.frameGeometry().right());
        else
            EXPECT_LE(window.x() + window.width(), opener.frameGeometry().left());
        // In both cases the whole window stays inside the available area.
        EXPECT_TRUE(area.contains(window.geometry())) << window.x() << "," << window.y();
    }
}
