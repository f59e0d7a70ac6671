/*
 * Opens the record editor's record-level windows through the registry's Record group and wires
 * each one once, when it is made. The record list and the search hide the editor until their
 * closed signal shows it again. The notes, economy, links and photo windows open over a disabled
 * editor, and their closed signal enables it. Both paths stop the editor's key guard on leaving
 * and start it again on return. While a window stands over the editor, the event filter and the
 * focus tracking pass any activation of the editor on to the record window last active.
 */
#include "editor/recordwindows.h"

#include "attachments/economywindow.h"
#include "attachments/linkswindow.h"
#include "attachments/noteswindow.h"
#include "attachments/photowindow.h"
#include "browse/recordlist.h"
#include "browse/searchwindow.h"
#include "editor/recordeditor.h"
#include "index/recordlines.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QEvent>

namespace editor {

namespace {

// The open window of type W, made and wired by make() when there is none.
template <typename W, typename Make>
W* obtain(const shell::AppContext& context, Make make)
{
    return context.windows->obtain<W>(shell::WindowRegistry::Group::Record, std::function<W*()>(make));
}

} // namespace

RecordWindows::RecordWindows(const shell::AppContext& context, RecordEditor& editor)
    : QObject(&editor)
    , context_(context)
    , editor_(editor)
{
    // Watched so that activating the disabled editor can be handed on to the record window over
    // it.
    editor_.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { noteActiveWindow(now); });
}

bool RecordWindows::eventFilter(QObject* watched, QEvent* event)
{
    // Only while a record window keeps the editor disabled and is visible; otherwise the editor
    // activates as usual.
    if (watched == &editor_ && event->type() == QEvent::WindowActivate && overEditor_ &&
        overEditor_->isVisible()) {
        // QPointer makes lastUsed_ null once that window is deleted, so the window over the editor
        // is the fallback.
        QWidget* back = lastUsed_ && lastUsed_->isVisible() ? lastUsed_.data() : overEditor_.data();
        back->raise();
        back->activateWindow();
    }
    // The event is never consumed: the editor still gets its activation, and the raise above puts
    // the record window in front of it.
    return QObject::eventFilter(watched, event);
}

void RecordWindows::noteActiveWindow(QWidget* focused)
{
    QWidget* window = focused ? focused->window() : nullptr;
    // Only windows of the Record group count, and only while one keeps the editor disabled, so
    // focus moving among other windows leaves lastUsed_ alone.
    if (overEditor_ && window && context_.windows &&
        context_.windows->holds(window, shell::WindowRegistry::Group::Record))
        lastUsed_ = window;
}

void RecordWindows::prepareBrowsing()
{
    // A preparer from an earlier call is deleted first, so only one runs; being a child of this
    // object, the last one goes with it.
    delete preparing_;
    preparing_ = new indexing::RecordLines(editor_.project(), this);
    preparing_->prepare();
}

void RecordWindows::openRecordList()
{
    auto* list = obtain<browse::RecordList>(context_, [this] {
        auto* made = new browse::RecordList(context_);
        connect(made, &browse::RecordList::recordChosen, &editor_, &RecordEditor::showRecord);
        // The editor takes the list's geometry so it reappears where the list stood, and the
        // selected line is kept for the next opening.
        connect(made, &browse::RecordList::closed, this, [this](int selectedIndex, const QRect& geometry) {
            listPosition_ = selectedIndex;
            editor_.setGeometry(geometry);
            returnFromBrowsing();
        });
        return made;
    });
    list->open(editor_.project(), editor_.recordLook(), listPosition_, editor_.geometry());
    leaveForBrowsing();
}

void RecordWindows::openSearch()
{
    auto* search = obtain<browse::SearchWindow>(context_, [this] {
        auto* made = new browse::SearchWindow(context_);
        connect(made, &browse::SearchWindow::recordChosen, &editor_, &RecordEditor::showRecord);
        connect(made, &browse::SearchWindow::closed, this, &RecordWindows::returnFromBrowsing);
        return made;
    });
    search->open(editor_.project(), editor_.recordLook());
    leaveForBrowsing();
}

void RecordWindows::openNotes()
{
    openOverEditor<attachments::NotesWindow>();
}

void RecordWindows::openEconomy()
{
    openOverEditor<attachments::EconomyWindow>();
}

void RecordWindows::openLinks()
{
    openOverEditor<attachments::LinksWindow>();
}

void RecordWindows::openPhoto()
{
    openOverEditor<attachments::PhotoWindow>();
}

bool RecordWindows::closeAll()
{
    // True when there is no registry; otherwise false when a record window could not close.
    return !context_.windows || context_.windows->closeGroup(shell::WindowRegistry::Group::Record);
}

// The window works on its own file of the record shown, so the record is not saved
// first. The editor takes no input until the window has saved and closed.
template <typename W>
void RecordWindows::openOverEditor()
{
    editor_.stopKeyGuard();
    auto* window = obtain<W>(context_, [this] {
        auto* made = new W(context_);
        connect(made, &W::closed, this, &RecordWindows::returnFromRecordWindow);
        return made;
    });
    // Disabled first: a window that cannot take the record's file closes at once.
    overEditor_ = window;
    lastUsed_ = window;
    editor_.setEnabled(false);
    // The cast holds only for window types derived from attachments::OpensOnRecord.
    static_cast<attachments::OpensOnRecord*>(window)->open(editor_.project(), editor_.currentRecord(),
                                                           editor_.recordLook());
}

void RecordWindows::returnFromRecordWindow()
{
    // Cleared first, so the event filter stops redirecting activation to the window that has
    // closed.
    overEditor_ = nullptr;
    lastUsed_ = nullptr;
    editor_.setEnabled(true);
    editor_.raise();
    editor_.activateWindow();
    editor_.startKeyGuard();
}

void RecordWindows::leaveForBrowsing()
{
    // The guard stops before the editor hides, so no command key is taken while the list or the
    // search has the keyboard.
    editor_.stopKeyGuard();
    editor_.hide();
}

void RecordWindows::returnFromBrowsing()
{
    editor_.show();
    editor_.raise();
    editor_.activateWindow();
    editor_.startKeyGuard();
}

} // namespace editor
