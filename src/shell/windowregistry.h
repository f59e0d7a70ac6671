#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace shell {

// One instance per window kind, made on first use and deleted when closed, or kept
// hidden for the next opening where making it again would cost what opening it should
// not (the record list and the search).
class WindowRegistry : public QObject
{
    Q_OBJECT
public:
    enum class Group { Designer, Record };
    enum class Lifetime { DeletedOnClose, KeptForReuse };

    // The open window of type W, or nullptr. A window closed earlier in the same event
    // waits for the event loop to be deleted; it no longer counts as open.
    template <typename W>
    W* find() const
    {
        const Entry* entry = registered<W>();
        return entry && !isClosed(*entry) ? qobject_cast<W*>(entry->window.data()) : nullptr;
    }

    // The open window of type W, made by make() when there is none. The window is
    // deleted when it closes; one kept for reuse is hidden and handed out again, until
    // whoever made it deletes it.
    template <typename W>
    W* obtain(Group group, const std::function<W*()>& make, Lifetime lifetime = Lifetime::DeletedOnClose)
    {
        if (const Entry* entry = registered<W>()) {
            if (entry->lifetime == Lifetime::KeptForReuse || !isClosed(*entry))
                return qobject_cast<W*>(entry->window.data());
            delete entry->window.data(); // closed, its deletion still pending: make a fresh one now
        }
        W* window = make();
        if (lifetime == Lifetime::DeletedOnClose)
            window->setAttribute(Qt::WA_DeleteOnClose);
        window->installEventFilter(this);
        windows_[std::type_index(typeid(W))] = Entry{QPointer<QWidget>(window), group, lifetime};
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
    struct Entry
    {
        QPointer<QWidget> window;
        Group group;
        Lifetime lifetime;
    };

    // The entry of the window of type W, while that window exists.
    template <typename W>
    const Entry* registered() const
    {
        auto it = windows_.find(std::type_index(typeid(W)));
        return it == windows_.end() || !qobject_cast<W*>(it->second.window.data()) ? nullptr : &it->second;
    }

    // Qt takes the delete-on-close mark off a window when its close is accepted and
    // its deletion scheduled; every registered window carries the mark until then. A
    // window kept for reuse is closed while hidden.
    static bool isClosed(const Entry& entry)
    {
        return entry.lifetime == Lifetime::KeptForReuse ? !entry.window->isVisible()
                                                        : !entry.window->testAttribute(Qt::WA_DeleteOnClose);
    }

    std::unordered_map<std::type_index, Entry> windows_;
    QList<const QObject*> closing_; // windows whose close handler is running
};

} // namespace shell
