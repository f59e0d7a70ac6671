#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace shell {

// One instance per window kind, made on first use and deleted when closed.
class WindowRegistry
{
public:
    enum class Group { Designer, Record };

    // The open window of type W, or nullptr.
    template <typename W>
    W* find() const
    {
        auto it = windows_.find(std::type_index(typeid(W)));
        return it == windows_.end() ? nullptr : qobject_cast<W*>(it->second.window.data());
    }

    // The open window of type W, made by make() when there is none. The window is
    // deleted when it closes.
    template <typename W>
    W* obtain(Group group, const std::function<W*()>& make)
    {
        if (W* existing = find<W>())
            return existing;
        W* window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
        windows_[std::type_index(typeid(W))] = Entry{QPointer<QWidget>(window), group};
        return window;
    }

    // Closes every open window of the group, as their close boxes would.
    void closeGroup(Group group);

private:
    struct Entry
    {
        QPointer<QWidget> window;
        Group group;
    };
    std::unordered_map<std::type_index, Entry> windows_;
};

} // namespace shell
