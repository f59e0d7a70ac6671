#include "editor/recordwindows.h"

#include "attachments/photowindow.h"
#include "browse/recordlist.h"
#include "browse/searchwindow.h"
#include "editor/recordeditor.h"
#include "shell/windowregistry.h"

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
}

void RecordWindows::openRecordList()
{
    auto* list = obtain<browse::RecordList>(context_, [this] {
        auto* made = new browse::RecordList(context_);
        connect(made, &browse::RecordList::recordChosen, &editor_, &RecordEditor::showRecord);
        connect(made, &browse::RecordList::closed, this, [this](int selectedIndex, const QRect& geometry) {
            listPosition_ = selectedIndex;
            editor_.setGeometry(geometry);
            returnFromBrowsing();
        });
        return made;
    });
    list->open(editor_.projectFolder(), editor_.recordLook(), listPosition_, editor_.geometry());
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
    search->open(editor_.projectFolder(), editor_.recordLook());
    leaveForBrowsing();
}

void RecordWindows::openPhoto()
{
    auto* photo = obtain<attachments::PhotoWindow>(context_, [this] {
        auto* made = new attachments::PhotoWindow(context_);
        connect(made, &attachments::PhotoWindow::closed, this, &RecordWindows::returnFromRecordWindow);
        return made;
    });
    photo->open(editor_.projectFolder(), editor_.currentRecord(), editor_.recordLook().background);
    leaveForRecordWindow();
}

void RecordWindows::closeAll()
{
    if (context_.windows)
        context_.windows->closeGroup(shell::WindowRegistry::Group::Record);
}

void RecordWindows::leaveForBrowsing()
{
    editor_.stopKeyGuard();
    editor_.hide();
}

void RecordWindows::leaveForRecordWindow()
{
    editor_.setEnabled(false);
    editor_.stopKeyGuard();
}

void RecordWindows::returnFromRecordWindow()
{
    editor_.setEnabled(true);
    editor_.activateWindow();
    editor_.startKeyGuard();
}

void RecordWindows::returnFromBrowsing()
{
    editor_.show();
    editor_.raise();
    editor_.activateWindow();
    editor_.startKeyGuard();
}

} // namespace editor
