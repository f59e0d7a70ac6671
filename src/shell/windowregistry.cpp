#include "shell/windowregistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QList>
#include <utility>

namespace shell {

bool WindowRegistry::closeGroup(Group group)
{
    // Closing runs the windows' own close handlers, which may open or close others, so
    // the windows are picked first and the map is looked at again for each.
    QList<std::pair<std::type_index, QPointer<QWidget>>> toClose;
    for (const auto& [type, entry] : windows_) {
        const bool hiddenForReuse =
            entry.lifetime == Lifetime::KeptForReuse && entry.window && !entry.window->isVisible();
        if (entry.group == group && !hiddenForReuse)
            toClose.append({type, entry.window});
    }
    bool allClosed = true;
    for (const auto& [type, window] : toClose) {
        if (window && closing_.contains(window.data()))
            continue;
        const bool gone = !window || window->close();
        allClosed = allClosed && gone;
        const auto it = windows_.find(type);
        if (gone && it != windows_.end() && it->second.window == window &&
            it->second.lifetime == Lifetime::DeletedOnClose)
            windows_.erase(it);
    }
    return allClosed;
}

// A close is seen through from here, so the registry knows while it runs: the window's
// handler gets the very event its closer waits on, and what it decides stands.
bool WindowRegistry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || closing_.contains(watched))
        return false;
    closing_.append(watched);
    QCoreApplication::sendEvent(watched, event);
    closing_.removeOne(watched);
    return true;
}

bool WindowRegistry::holds(const QWidget* window, Group group) const
{
    for (const auto& [type, entry] : windows_) {
        if (entry.window && entry.window == window && entry.group == group)
            return !isClosed(entry);
    }
    return false;
}

} // namespace shell
