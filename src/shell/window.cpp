/*
 * Gives each window an Escape shortcut routed to the overridable escape(), relabels its texts at
 * each show, and turns an accepted close into one closing() call and one closed() signal per
 * showing.
 */
#include "shell/window.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QShortcut>

namespace shell {

Window::Window(const QString& objectName, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(objectName);
    // A window shortcut fires whichever control has the focus.
    auto* escapeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escapeKey->setContext(Qt::WindowShortcut);
    connect(escapeKey, &QShortcut::activated, this, [this] { escape(); });
}

void Window::escape()
{
    close();
}

void Window::showEvent(QShowEvent* event)
{
    // Cleared on each show, so the next accepted close reports again.
    closedReported_ = false;
    applyInterfaceTexts();
    QWidget::showEvent(event);
}

void Window::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // A second accepted close without a show in between reports nothing.
    if (!closedReported_) {
        closedReported_ = true;
        closing();
        emit closed();
    }
}

} // namespace shell
