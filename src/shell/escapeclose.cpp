#include "shell/escapeclose.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace shell {

void closeOnEscape(QWidget* window)
{
    // A window shortcut fires whichever child has the focus, and close() runs the
    // window's closeEvent just as the close box does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

} // namespace shell
