/*
 * Installs an application-wide event filter that names every scroll bar shown without an
 * accessible name by its orientation.
 */
#include "shell/accessibility.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>

namespace shell {

namespace {

class ScrollBarNamer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* bar = qobject_cast<QScrollBar*>(watched);
            // Only an unnamed bar is named, so a name set elsewhere stays.
            if (bar && bar->accessibleName().isEmpty())
                bar->setAccessibleName(bar->orientation() == Qt::Vertical ? tr("Vertical scroll bar")
                                                                          : tr("Horizontal scroll bar"));
        }
        // False lets every event go on to its object.
        return false;
    }
};

} // namespace

void nameScrollBars(QApplication& app)
{
    // The application owns and deletes the filter, which sees events of every object.
    app.installEventFilter(new ScrollBarNamer(&app));
}

} // namespace shell
