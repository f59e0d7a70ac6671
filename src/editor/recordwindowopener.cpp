#include "editor/recordwindowopener.h"

#include "attachments/conflictwindow.h"
#include "attachments/economywindow.h"
#include "attachments/linkswindow.h"
#include "attachments/noteswindow.h"
#include "attachments/photowindow.h"
#include "browse/recordlist.h"
#include "browse/searchwindow.h"
#include "editor/recordwindowhost.h"
#include "index/recordlines.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QEvent>

namespace editor {

namespace {

// The open window of type W, made and wired by make() when there is none.
template <typename W, typename Make>
W* obtain(const shell::AppContext& context, Make make,
          shell::WindowRegistry::Lifetime lifetime = shell::WindowRegistry::Lifetime::DeletedOnClose)
{
    return context.windows->obtain<W>(shell::WindowRegistry::Group::Record, std::function<W*()>(make),
                                      lifetime);
}

} // namespace

RecordWindowOpener::RecordWindowOpener(const shell::AppContext& context, RecordWindowHost& host)
    : QObject(&host.hostWindow())
    , context_(context)
    , host_(host)
    , editor_(host.hostWindow())
{
    editor_.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { noteActiveWindow(now); });
}

bool RecordWindowOpener::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &editor_ && event->type() == QEvent::WindowActivate && overEditor_ &&
        overEditor_->isVisible()) {
        QWidget* back = lastUsed_ && lastUsed_->isVisible() ? lastUsed_.data() : overEditor_.data();
        back->raise();
        back->activateWindow();
    }
    return QObject::eventFilter(watched, event);
}

void RecordWindowOpener::noteActiveWindow(QWidget* focused)
{
    QWidget* window = focused ? focused->window() : nullptr;
    if (overEditor_ && window && context_.windows &&
        context_.windows->holds(window, shell::WindowRegistry::Group::Record))
        lastUsed_ = window;
}

void RecordWindowOpener::prepareBrowsing()
{
    delete preparing_;
    preparing_ = new indexing::RecordLines(host_.project(), this);
    preparing_->prepare();
}

// The list and the search are kept hidden when closed and opened again as they are:
// making them anew took longer than filling them. They are wired to this editor, so
// they go with it.
RecordWindowOpener::~RecordWindowOpener()
{
    delete recordList_.data();
    delete search_.data();
}

// The list or the search, made once and kept in kept: a record chosen in it shows here,
// and wire connects what else the window tells.
template <typename W, typename Wire>
W* RecordWindowOpener::obtainBrowseWindow(QPointer<QWidget>& kept, Wire wire)
{
    return obtain<W>(
        context_,
        [this, &kept, wire] {
            auto* made = new W(context_);
            connect(made, &W::recordChosen, &editor_, [this](int n) { host_.showRecord(n); });
            wire(made);
            kept = made;
            return made;
        },
        shell::WindowRegistry::Lifetime::KeptForReuse);
}

void RecordWindowOpener::openRecordList()
{
    auto* list = obtainBrowseWindow<browse::RecordList>(recordList_, [this](browse::RecordList* made) {
        connect(made, &browse::RecordList::closed, this, [this, made] {
            listPosition_ = made->selectedLine();
            editor_.setGeometry(made->geometry());
            returnFromBrowsing();
        });
    });
    list->open(host_.project(), host_.recordLook(), listPosition_, editor_.geometry());
    leaveForBrowsing();
}

void RecordWindowOpener::openSearch()
{
    auto* search = obtainBrowseWindow<browse::SearchWindow>(search_, [this](browse::SearchWindow* made) {
        connect(made, &browse::SearchWindow::closed, this, &RecordWindowOpener::returnFromBrowsing);
    });
    search->open(host_.project(), host_.recordLook());
    leaveForBrowsing();
}

void RecordWindowOpener::openNotes()
{
    openOverEditor<attachments::NotesWindow>();
}

void RecordWindowOpener::openEconomy()
{
    openOverEditor<attachments::EconomyWindow>();
}

void RecordWindowOpener::openLinks()
{
    openOverEditor<attachments::LinksWindow>();
}

void RecordWindowOpener::openPhoto()
{
    openOverEditor<attachments::PhotoWindow>();
}

void RecordWindowOpener::openConflicts()
{
    openOverEditor<attachments::ConflictWindow>();
}

bool RecordWindowOpener::closeAll()
{
    return !context_.windows || context_.windows->closeGroup(shell::WindowRegistry::Group::Record);
}

// The window works on its own file of the record shown, so the record is not saved
// first. The editor takes no input until the window has saved and closed.
template <typename W>
void RecordWindowOpener::openOverEditor()
{
    host_.stopKeyGuard();
    auto* window = obtain<W>(context_, [this] {
        auto* made = new W(context_);
        connect(made, &W::closed, this, &RecordWindowOpener::returnFromRecordWindow);
        return made;
    });
    // Disabled first: a window that cannot take the record's file closes at once.
    overEditor_ = window;
    lastUsed_ = window;
    editor_.setEnabled(false);
    static_cast<attachments::OpensOnRecord*>(window)->open(host_.project(), host_.currentRecord(),
                                                           host_.recordLook());
}

void RecordWindowOpener::returnFromRecordWindow()
{
    overEditor_ = nullptr;
    lastUsed_ = nullptr;
    editor_.setEnabled(true);
    editor_.raise();
    editor_.activateWindow();
    host_.startKeyGuard();
}

void RecordWindowOpener::leaveForBrowsing()
{
    host_.stopKeyGuard();
    editor_.hide();
}

void RecordWindowOpener::returnFromBrowsing()
{
    editor_.show();
    editor_.raise();
    editor_.activateWindow();
    host_.startKeyGuard();
}

} // namespace editor
