/*
 * One process-wide scale multiplies every designed interval; each VisibleIntervalScale swaps in
 * its own and restores the previous when destroyed.
 */
#include "shell/timings.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace shell {

namespace {

std::atomic<double> intervalScale = 1.0;

} // namespace

std::chrono::milliseconds visibleInterval(std::chrono::milliseconds designed)
{
    // At least 1 ms: 500 ms at scale 0.0001 rounds to 0, giving 1.
    const double scaled = std::round(double(designed.count()) * intervalScale.load());
    return std::chrono::milliseconds(std::max<long long>(1, static_cast<long long>(scaled)));
}

VisibleIntervalScale::VisibleIntervalScale(double scale)
    : previous_(intervalScale.exchange(scale))
{
}

VisibleIntervalScale::~VisibleIntervalScale()
{
    intervalScale.store(previous_);
}

} // namespace shell
