#ifndef DRIVER_WAITING_H
#define DRIVER_WAITING_H

// Every wait of the X driver is on a condition with a time-out; nothing sleeps
// blindly.

#include <chrono>
#include <functional>

namespace driver {

using Duration = std::chrono::milliseconds;

// The time-out used when a caller gives none.
constexpr Duration kDefaultTimeout{10000};

// Calls condition until it returns true or the time-out passes, checking
// every pollInterval. Returns the last result of condition.
bool waitUntil(const std::function<bool()>& condition, Duration timeout = kDefaultTimeout,
               Duration pollInterval = Duration{5});

// What is left of the time until deadline, never negative.
Duration remaining(std::chrono::steady_clock::time_point deadline);

}  // namespace driver

#endif
