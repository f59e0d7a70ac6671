#include "shell/windowregistry.h"

#include <QList>
#include <utility>

namespace shell {

bool WindowRegistry::closeGroup(Group group)
{
    // Closing runs the windows' own close handlers, which may open or close others, so
    // the windows are picked first and the map is looked at again for each.
    QList<std::pair<std::type_index, QPointer<QWidget>>> toClose;
    for (const auto& [type, entry] : windows_) {
        if (entry.group == group)
            toClose.append({type, entry.window});
    }
    bool allClosed = true;
    for (const auto& [type, window] : toClose) {
        const bool gone = !window || window->close();
        allClosed = allClosed && gone;
        const auto it = windows_.find(type);
        if (gone && it != windows_.end() && it->second.window == window)
            windows_.erase(it);
    }
    return allClosed;
}

bool WindowRegistry::holds(const QWidget* window, Group group) const
{
    for (const auto& [type, entry] : windows_) {
        if (entry.window == window && entry.group == group)
            return !isClosed(window);
    }
    return false;
}

} // namespace shell
