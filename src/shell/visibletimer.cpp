/*
 * VisibleTimer wraps a QTimer, but when a ManualClock exists as it is made or started, it
 * registers with that clock and keeps its next firing in dueAt_ instead of running the QTimer. The
 * clock fires due timers in time order as advance() moves on. RealTime hides the clock while it
 * exists.
 */
#include "shell/visibletimer.h"

#include <algorithm>

namespace shell {

namespace {

// The clock in effect: set and cleared by ManualClock's constructor and destructor, and swapped
// out by RealTime.
ManualClock* manualClock = nullptr;

} // namespace

VisibleTimer::VisibleTimer(std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
    , interval_(interval)
{
    realTimer_.setInterval(interval);
    connect(&realTimer_, &QTimer::timeout, this, &VisibleTimer::fire);
    if (manualClock)
        manualClock->add(this);
}

VisibleTimer::~VisibleTimer()
{
    if (manualClock)
        manualClock->remove(this);
}

void VisibleTimer::setSingleShot(bool singleShot)
{
    singleShot_ = singleShot;
    realTimer_.setSingleShot(singleShot);
}

void VisibleTimer::start()
{
    if (manualClock) {
        manualClock->add(this);
        // Restarting an armed timer only moves dueAt_; add ignores a timer already listed.
        dueAt_ = manualClock->now() + interval_;
    } else {
        realTimer_.start();
    }
}

void VisibleTimer::stop()
{
    realTimer_.stop();
    dueAt_ = std::chrono::milliseconds(-1);
}

bool VisibleTimer::isActive() const
{
    // On a manual clock the QTimer never runs, so dueAt_ alone tells.
    return realTimer_.isActive() || dueAt_.count() >= 0;
}

void VisibleTimer::fire()
{
    emit timeout();
}

ManualClock::ManualClock()
{
    manualClock = this;
}

ManualClock::~ManualClock()
{
    for (VisibleTimer* timer : std::as_const(timers_))
        timer->dueAt_ = std::chrono::milliseconds(-1);
    manualClock = nullptr;
}

ManualClock* ManualClock::current()
{
    return manualClock;
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds until = now_ + by;
    for (;;) {
        // The earliest timer due by then; timers may start, stop or delete each other as
        // they fire, so the list is looked at afresh each time.
        VisibleTimer* next = nullptr;
        for (VisibleTimer* timer : std::as_const(timers_)) {
            if (timer->dueAt_.count() >= 0 && timer->dueAt_ <= until &&
                (!next || timer->dueAt_ < next->dueAt_))
                next = timer;
        }
        if (!next)
            break;
        now_ = next->dueAt_;
        // The next due time is set before firing, so a handler that stops or restarts the timer
        // has the last word. A zero interval counts as 1 ms so one timer cannot hold advance()
        // forever. Example: a repeating 500 ms timer due at 500, advanced by 1200 from 0, fires at
        // 500 and 1000, and the clock ends at 1200.
        next->dueAt_ = next->singleShot_ ? std::chrono::milliseconds(-1)
                                         : now_ + std::max(next->interval_, std::chrono::milliseconds(1));
        next->fire();
    }
    now_ = until;
}

void ManualClock::add(VisibleTimer* timer)
{
    if (!timers_.contains(timer))
        timers_.append(timer);
}

void ManualClock::remove(VisibleTimer* timer)
{
    timers_.removeOne(timer);
}

ManualClock::RealTime::RealTime()
    : suspended_(manualClock)
{
    manualClock = nullptr;
}

ManualClock::RealTime::~RealTime()
{
    manualClock = suspended_;
}

} // namespace shell
