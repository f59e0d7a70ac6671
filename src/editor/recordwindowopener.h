#pragma once

#include "shell/appcontext.h"

#include <QObject>
#include <QPointer>

namespace indexing {
class RecordLines;
}

namespace editor {

class RecordWindowHost;

// Opens the record editor's record-level windows and wires each one where it is made.
// The record list and the search take the editor's place until they close; the windows
// of one record (notes, ledger, links, photo) open over it and keep it disabled. Either
// way the editor takes the keyboard back, with its key guard running, when they close.
// While the editor is disabled, activating it brings back the record window last used,
// as an owned window would come back on Windows.
// The picture picker that the photo window opens belongs to the same group, so closing
// them all closes it too.
class RecordWindowOpener : public QObject
{
    Q_OBJECT
public:
    RecordWindowOpener(const shell::AppContext& context, RecordWindowHost& editor);
    ~RecordWindowOpener() override;

    // Gets the project's records ready in the background, so that the list and the
    // search open at once even the first time.
    void prepareBrowsing();

    // The editor has saved the record shown before these two open.
    void openRecordList();
    void openSearch();

    // The note, the economy ledger, the web links and the photo of the record shown.
    void openNotes();
    void openEconomy();
    void openLinks();
    void openPhoto();
    // The versions a synchroniser kept apart of the record shown; the editor has saved it.
    void openConflicts();

    // Closes every record window, as their close boxes would; each saves first. False
    // when one could not save and stays open.
    bool closeAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename W, typename Wire>
    W* obtainBrowseWindow(QPointer<QWidget>& kept, Wire wire);
    void leaveForBrowsing();
    void returnFromBrowsing();
    template <typename W>
    void openOverEditor();
    void returnFromRecordWindow();
    void noteActiveWindow(QWidget* focused);

    shell::AppContext context_;
    RecordWindowHost& host_;
    QWidget& editor_; // the host's window
    indexing::RecordLines* preparing_ = nullptr;
    QPointer<QWidget> overEditor_; // the record window that keeps the editor disabled
    QPointer<QWidget> lastUsed_;   // of the record windows, the one last active
    QPointer<QWidget> recordList_; // kept for the next opening, as the search is
    QPointer<QWidget> search_;
    int listPosition_ = 0; // the record list's selected line, kept while the list is closed
};

} // namespace editor
