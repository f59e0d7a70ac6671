/*
 * Builds the widgets and key bindings that the record list and the search window share, and
 * switches their look and busy state. Windows call the make functions while building themselves.
 * Every widget, shortcut and timer made here is parented to a widget passed in, and the cursor,
 * palette and tooltip helpers set state on the widgets they are given.
 */
#include "browse/listwindowparts.h"

#include "browse/linemodel.h"
#include "index/listline.h"
#include "shell/clicklabel.h"
#include "shell/clocktext.h"
#include "shell/fonts.h"
#include "shell/placement.h"
#include "shell/twips.h"
#include "shell/visibletimer.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace browse {

namespace {

constexpr int defaultWidthTwips = 9525;
constexpr int defaultHeightTwips = 5940;
constexpr int outOfSightTopTwips = -1000;

} // namespace

// Uniform item sizes let the view take every row's height from one row, and NoEditTriggers keeps
// the lines read-only. The font stays at 12 points until applyLook sets the look's size.
QListView* makeLineList(LineModel* model, QAbstractItemView::SelectionMode mode, QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setObjectName(QStringLiteral("List1"));
    list->setModel(model);
    list->setSelectionMode(mode);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideNone);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    list->setFont(listFont(12));
    return list;
}

QFont listFont(double pointSize)
{
    return shell::fixedPitchFont(QStringLiteral("Lucida Console"), pointSize);
}

void applyLook(QWidget* window, QListView* list, const shell::RecordLook& look)
{
    QPalette windowPalette = window->palette();
    windowPalette.setColor(QPalette::Window, look.background);
    window->setPalette(windowPalette);
    window->setAutoFillBackground(true);

    QPalette listPalette = list->palette();
    listPalette.setColor(QPalette::Base, look.background);
    listPalette.setColor(QPalette::Text, look.text);
    list->setPalette(listPalette);
    list->setFont(listFont(look.fontSize));
}

QPushButton* makeKeyOnlyButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral(">>"), parent);
    button->setObjectName(objectName);
    // Where the design puts it, and hidden too, so neither Tab nor a screen reader
    // meets a control nobody can see.
    button->move(0, shell::twipsToPixels(outOfSightTopTwips));
    button->hide();
    return button;
}

void onWindowKey(QWidget* window, Qt::Key key, const std::function<void()>& action)
{
    auto* shortcut = new QShortcut(QKeySequence(key), window);
    // The window context fires the key whichever child has the focus; passing window as the
    // context ends the connection along with the window.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, action);
}

void clickOnEnter(QWidget* window, std::function<QPushButton*()> defaultButton)
{
    // A focused ClickLabel takes Enter first. Otherwise defaultButton is asked at each press, so
    // the button may change over time, and a null answer does nothing.
    const auto clickDefault = [window, defaultButton = std::move(defaultButton)] {
        if (shell::ClickLabel::activateFocused(window))
            return;
        if (QPushButton* button = defaultButton())
            button->click();
    };
    onWindowKey(window, Qt::Key_Return, clickDefault);
    onWindowKey(window, Qt::Key_Enter, clickDefault);
}

QWidget* makeStrip(const QString& objectName, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(objectName);
    strip->setBackgroundRole(QPalette::Button);
    strip->setAutoFillBackground(true);
    return strip;
}

void runClock(QLabel* clock)
{
    // The text is set now so the label is not empty for the first second; the timer is parented to
    // the label and goes with it.
    clock->setText(shell::clockText());
    auto* tick = new shell::VisibleTimer(std::chrono::seconds(1), clock);
    QObject::connect(tick, &shell::VisibleTimer::timeout, clock,
                     [clock] { clock->setText(shell::clockText()); });
    tick->start();
}

void showBusy(QWidget* window, QListView* list, bool busy)
{
    if (busy) {
        window->setCursor(Qt::BusyCursor);
        // The viewport needs its own cursor, because makeLineList gave it one that would hide the
        // window's. When the scan ends, the viewport returns to the hand rather than being unset.
        list->viewport()->setCursor(Qt::BusyCursor);
    } else {
        window->unsetCursor();
        list->viewport()->setCursor(Qt::PointingHandCursor);
    }
}

void showCurrentLineAsToolTip(QListView* list, const LineModel& model)
{
    const QModelIndex current = list->currentIndex();
    // With no current row, the tooltip is cleared rather than left on an old line.
    list->setToolTip(current.isValid() ? model.shownLine(current.row()) : QString());
}

std::optional<int> recordOfCurrentLine(const QListView* list, const LineModel& model)
{
    const QModelIndex current = list->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return indexing::recordNumberOfLine(model.label(current.row()));
}

QSize outerSizeTwips(const QWidget* window)
{
    return shell::outerTwips(shell::pixelsToTwips(window->size()));
}

void moveToDefaultPlace(QWidget* window)
{
    const QSize size = shell::twipsToPixels(shell::clientTwips(QSize(defaultWidthTwips, defaultHeightTwips)));
    const QScreen* screen = window->screen();
    // Without a screen, the window is only sized: it is neither bounded nor centred.
    if (!screen) {
        window->resize(size);
        return;
    }
    // Bounding to the available size keeps a small screen from cutting the window off once it is
    // centred.
    window->resize(size.boundedTo(screen->availableSize()));
    shell::centreOnScreen(window);
}

} // namespace browse
