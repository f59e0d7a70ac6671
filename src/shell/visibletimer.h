#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace shell {

// A timer whose interval the user sees and waits through: the splash's two seconds, the
// key guard's half second, the ledger's autosave, the clocks. In the program it is a
// plain QTimer. While a ManualClock exists (tests), every visible timer runs on that
// clock instead, so a test moves time on at once rather than waiting for it.
class VisibleTimer : public QObject
{
    Q_OBJECT
public:
    explicit VisibleTimer(std::chrono::milliseconds interval, QObject* parent = nullptr);
    ~VisibleTimer() override;

    void setSingleShot(bool singleShot);
    std::chrono::milliseconds interval() const { return interval_; }

    // Starts the timer; a running one starts its interval anew.
    void start();
    void stop();
    bool isActive() const;

signals:
    void timeout();

private:
    friend class ManualClock;
    void fire();

    std::chrono::milliseconds interval_;
    bool singleShot_ = false;
    QTimer realTimer_;
    // On a manual clock: when the timer fires next, in the clock's time; -1 when stopped.
    std::chrono::milliseconds dueAt_{-1};
};

// The time that visible timers follow while one of these exists. Time stands still until
// advance() moves it on, firing every timer that falls due, in time order.
class ManualClock
{
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    static ManualClock* current();

    void advance(std::chrono::milliseconds by);
    std::chrono::milliseconds now() const { return now_; }

    // Lets visible timers made or started while it exists run in real time (the one test
    // that checks the real intervals).
    class RealTime
    {
    public:
        RealTime();
        ~RealTime();
        RealTime(const RealTime&) = delete;
        RealTime& operator=(const RealTime&) = delete;

    private:
        ManualClock* suspended_;
    };

private:
    friend class VisibleTimer;
    void add(VisibleTimer* timer);
    void remove(VisibleTimer* timer);

    std::chrono::milliseconds now_{0};
    QList<VisibleTimer*> timers_;
};

} // namespace shell
