#pragma once

#include "shell/visibletimer.h"

#include <chrono>

// Moves the tests' clock on: every visible timer that falls due fires, at once.
inline void passTime(std::chrono::milliseconds time)
{
    shell::ManualClock::current()->advance(time);
}
