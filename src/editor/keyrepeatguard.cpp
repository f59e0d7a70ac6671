/*
 * A 500 ms timer opens a gate on each tick. admitKey reports whether the gate was open and shuts
 * it, so at most one key is admitted per tick. With Ticking::Once the timer stops after its first
 * tick.
 */
#include "editor/keyrepeatguard.h"

namespace editor {

KeyRepeatGuard::KeyRepeatGuard(Ticking ticking, QObject* parent)
    : QObject(parent)
    , timer_(std::chrono::milliseconds(500))
    , ticking_(ticking)
{
    setObjectName(QStringLiteral("Chiave"));
    connect(&timer_, &shell::VisibleTimer::timeout, this, &KeyRepeatGuard::tick);
}

void KeyRepeatGuard::start()
{
    if (!timer_.isActive())
        timer_.start();
}

void KeyRepeatGuard::stop()
{
    timer_.stop();
}

bool KeyRepeatGuard::isRunning() const
{
    return timer_.isActive();
}

bool KeyRepeatGuard::admitKey()
{
    const bool admitted = open_;
    open_ = false;
    return admitted;
}

void KeyRepeatGuard::close()
{
    open_ = false;
}

bool KeyRepeatGuard::isOpen() const
{
    return open_;
}

void KeyRepeatGuard::tick()
{
    if (ticking_ == Ticking::Once)
        timer_.stop();
    open_ = true;
    emit opened();
}

} // namespace editor
