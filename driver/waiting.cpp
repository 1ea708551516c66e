#include "driver/waiting.h"

#include <algorithm>
#include <thread>

namespace driver {

using Clock = std::chrono::steady_clock;

Duration remaining(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now());
    return left.count() > 0 ? left : Duration{0};
}

bool waitUntil(const std::function<bool()>& condition, Duration timeout, Duration pollInterval)
{
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // Tested before the deadline, so even a zero time-out checks once.
        if (condition()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        // The last sleep is shortened to the time left.
        std::this_thread::sleep_for(std::min(pollInterval, remaining(deadline)));
    }
}

}  // namespace driver
