#pragma once

#include "shell/visibletimer.h"
#include <QObject>

namespace editor {

// Lets a command key act at most once per tick. Every key closes the guard; the tick
// (500 ms) opens it again. A self-stopping guard ticks once per start (the viewer's).
class KeyRepeatGuard : public QObject
{
    Q_OBJECT
public:
    enum class Ticking { Repeating, Once };

    KeyRepeatGuard(Ticking ticking, QObject* parent);

    // Starts the ticking; a running guard keeps its rhythm.
    void start();
    void stop();
    bool isRunning() const;

    // Whether this key may run a command; every key closes the guard until the next tick.
    bool admitKey();
    void close();
    bool isOpen() const;
    // How long the guard stays closed after a key.
    std::chrono::milliseconds interval() const { return timer_.interval(); }

signals:
    // The guard opened again.
    void opened();

private:
    void tick();

    shell::VisibleTimer timer_;
    Ticking ticking_;
    bool open_ = false;
};

} // namespace editor
