#pragma once

#include "shell/recordlook.h"

#include <QAbstractItemView>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QListView;
class QPushButton;
class QWidget;

namespace browse {

class LineModel;

// What the record list and the search window share on screen.

// List1: the lines of a LineModel in the fixed-pitch list font, a hand pointer, and
// uniform rows so that 100,000 lines lay out at once.
QListView* makeLineList(LineModel* model, QAbstractItemView::SelectionMode mode, QWidget* parent);

// "Lucida Console" at the size, or the system's fixed-pitch font when it is missing.
QFont listFont(double pointSize);

// The record box's colours on the window and its list, its text colour and size on
// the list.
void applyLook(QWidget* window, QListView* list, const shell::RecordLook& look);

// A ">>" button that Enter stands for; it is never shown.
QPushButton* makeKeyOnlyButton(const QString& objectName, QWidget* parent);

// A key read at window level: action runs whichever control has the focus.
void onWindowKey(QWidget* window, Qt::Key key, const std::function<void()>& action);

// Enter and the keypad's Enter click whichever button defaultButton() gives, from any
// control of the window.
void clickOnEnter(QWidget* window, std::function<QPushButton*()> defaultButton);

// A strip of the window (toolbar, status bar) in the system's button colour.
QWidget* makeStrip(const QString& objectName, QWidget* parent);

// Label3: date, three blanks and time, refreshed every second.
void runClock(QLabel* clock);

// The busy pointer over the window, list included, while a scan runs.
void showBusy(QWidget* window, QListView* list, bool busy);

// The list's tooltip is the current line, as far as it is shown.
void showCurrentLineAsToolTip(QListView* list, const LineModel& model);

// The record of the current line, when there is one.
std::optional<int> recordOfCurrentLine(const QListView* list, const LineModel& model);

// The window's size as its layout rules count it: outer twips, frame included, as
// the record editor counts its own.
QSize outerSizeTwips(const QWidget* window);

// 9525 x 5940 twips (outer), centred on the window's screen.
void moveToDefaultPlace(QWidget* window);

} // namespace browse
