#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace shell {

// One instance per window kind, made on first use and deleted when closed.
class WindowRegistry : public QObject
{
    Q_OBJECT
public:
    enum class Group { Designer, Record };

    // The open window of type W, or nullptr. A window closed earlier in the same event
    // waits for the event loop to be deleted; it no longer counts as open.
    template <typename W>
    W* find() const
    {
        W* window = registered<W>();
        return window && !isClosed(window) ? window : nullptr;
    }

    // The open window of type W, made by make() when there is none. The window is
    // deleted when it closes.
    template <typename W>
    W* obtain(Group group, const std::function<W*()>& make)
    {
        if (W* existing = registered<W>()) {
            if (!isClosed(existing))
                return existing;
            delete existing; // closed, its deletion still pending: make a fresh one now
        }
        W* window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->installEventFilter(this);
        windows_[std::type_index(typeid(W))] = Entry{QPointer<QWidget>(window), group};
        return window;
    }

    // Closes every open window of the group, as their close boxes would. False when one
    // of them refused (it could not put its work away), and stays open. A window whose
    // own close is under way (it may be the one asking) is left to finish it.
    bool closeGroup(Group group);

    // Whether window is an open window of the group.
    bool holds(const QWidget* window, Group group) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename W>
    W* registered() const
    {
        auto it = windows_.find(std::type_index(typeid(W)));
        return it == windows_.end() ? nullptr : qobject_cast<W*>(it->second.window.data());
    }

    // Qt takes the delete-on-close mark off a window when its close is accepted and
    // its deletion scheduled; every registered window carries the mark until then.
    static bool isClosed(const QWidget* window) { return !window->testAttribute(Qt::WA_DeleteOnClose); }

    struct Entry
    {
        QPointer<QWidget> window;
        Group group;
    };
    std::unordered_map<std::type_index, Entry> windows_;
    QList<const QObject*> closing_; // windows whose close handler is running
};

} // namespace shell
