/*
 * Another base for record windows. open() checks the file's size through fileFits(), then applies
 * the look, shows the window and fills it. Escape closes it. closeEvent() saves and refuses to
 * close while the save fails, and it emits closed() after a close that goes through. opened_ marks
 * a window that must save before it closes.
 */
#include "attachments/recordwindow.h"

#include "shell/dialogs.h"
#include "shell/placement.h"
#include "shell/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>

namespace attachments {

namespace {

// Far beyond any typed note, ledger or list of links, and still read and shown in well
// under half a second (bench/attachments); a larger file, from a damaged or hostile
// folder, would hold the window for seconds and take its size many times in memory.
constexpr qint64 largestFileOpened = 4 * 1024 * 1024;

} // namespace

RecordWindow::RecordWindow(const shell::AppContext& context, const QString& objectName,
                           QSize defaultOuterTwips, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(objectName);
    resize(shell::twipsToPixels(shell::clientTwips(defaultOuterTwips)));
    shell::keepOnScreen(this);
    shell::centreOnScreen(this);

    // Read at window level, whichever control has the focus.
    auto* escapeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escapeKey->setContext(Qt::WindowShortcut);
    connect(escapeKey, &QShortcut::activated, this, &RecordWindow::escape);
}

void RecordWindow::open(const QString& projectFolder, int n, const shell::RecordLook& look)
{
    if (opened_) {
        bringToFront();
        return;
    }
    projectFolder_ = projectFolder;
    record_ = n;
    // A file too large emits closed() and closes with opened_ still false, so closeEvent() does
    // not save a file that was never loaded.
    if (!fileFits()) {
        emit closed();
        close();
        return;
    }
    opened_ = true;
    applyLook(look);
    show();
    load();
    bringToFront();
}

void RecordWindow::escape()
{
    close();
}

void RecordWindow::reportFailedSave(const store::WriteResult& result)
{
    shell::showWarning(this, tr("%1\n\nThis window stays open with everything you typed; close it again once "
                                "the file can be written, or copy your text elsewhere.")
                                 .arg(result.error));
}

bool RecordWindow::fileFits()
{
    // A missing size counts as 0 bytes, so the window opens.
    const qint64 size = fileSize().value_or(0);
    if (size <= largestFileOpened)
        return true;
    // Example: a file of 6,291,456 bytes shows as "6.0 MB; the most is 4 MB", the limit being
    // 4,194,304 bytes.
    shell::showWarning(
        this, tr("%1: the file of record %2 is too large to open here (%3 MB; the most is %4 MB). It "
                 "stays on disk unchanged.")
                  .arg(windowTitle())
                  .arg(record_)
                  .arg(double(size) / (1024 * 1024), 0, 'f', 1)
                  .arg(largestFileOpened / (1024 * 1024)));
    return false;
}

void RecordWindow::bringToFront()
{
    raise();
    activateWindow();
}

void RecordWindow::showEvent(QShowEvent* event)
{
    // Texts are applied at each showing, before the base handling, so texts changed while the
    // window was hidden are current when it reappears.
    applyInterfaceTexts();
    QWidget::showEvent(event);
}

void RecordWindow::closeEvent(QCloseEvent* event)
{
    // A window never opened, as after a refused file, closes without saving.
    if (!opened_) {
        QWidget::closeEvent(event);
        return;
    }
    const store::WriteResult saved = save();
    if (!saved) {
        reportFailedSave(saved);
        // Ignoring the event keeps the window open with its typed text; the user can close again
        // once the file can be written.
        event->ignore();
        return;
    }
    // Cleared before the base handling so a repeated close does not save twice; closed() goes out
    // last, after the window has saved.
    opened_ = false;
    QWidget::closeEvent(event);
    emit closed();
}

void paintWindow(QWidget* window, const shell::RecordLook& look)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, look.background);
    palette.setColor(QPalette::WindowText, look.text);
    window->setPalette(palette);
    // Without auto-fill the widget would not paint its palette's window colour behind its
    // children.
    window->setAutoFillBackground(true);
}

void paintBox(QWidget* box, const shell::RecordLook& look)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, look.background);
    palette.setColor(QPalette::Text, look.text);
    box->setPalette(palette);
}

QWidget* makePanel(const QString& objectName, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(objectName);
    const QPalette standard = QApplication::palette();
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, standard.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, standard.color(QPalette::ButtonText));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

QSize outerSizeTwips(const QWidget* window)
{
    return shell::outerTwips(shell::pixelsToTwips(window->size()));
}

} // namespace attachments
