#pragma once

#include <chrono>

namespace shell {

// Intervals a user sees and waits through: the splash's two seconds, the key guard's
// half second. Tests run them faster through one scale, so the suite does not spend its
// time waiting; what users get is the interval as designed.
std::chrono::milliseconds visibleInterval(std::chrono::milliseconds designed);

// Every visible interval is multiplied by the scale while one of these exists (tests).
class VisibleIntervalScale
{
public:
    explicit VisibleIntervalScale(double scale);
    ~VisibleIntervalScale();
    VisibleIntervalScale(const VisibleIntervalScale&) = delete;
    VisibleIntervalScale& operator=(const VisibleIntervalScale&) = delete;

private:
    double previous_;
};

} // namespace shell
