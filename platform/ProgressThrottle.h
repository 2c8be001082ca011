#pragma once

// The progress box's bar, moved at most once per interval. A long pass
// reports every percent, and each move of a progress bar repaints it at once
// (the bar cannot wait for the event loop, which does not run during the
// pass): a year's light/dark pass would spend more time painting the bar
// than computing. A value that comes sooner than the interval after the
// last one shown is held back; the end (100 %) is always shown, at once,
// and so is the box's last value before it closes.

#include <chrono>
#include <functional>
#include <utility>

namespace quav::platform {

class ProgressThrottle
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `show` moves the bar; `clock` tells the time (a fake one in tests).
    explicit ProgressThrottle(
        std::function<void(int)> show,
        Clock clock = [] { return std::chrono::steady_clock::now(); },
        std::chrono::milliseconds interval = std::chrono::milliseconds(50));

    // The box has just opened showing `percent` (0).
    void start(int percent = 0);
    // The work has reached `percent` (0..100).
    void set(int percent);
    // The box is about to close: shows 100 % unless it does already.
    void finish();

    void setClock(Clock clock) { m_clock = std::move(clock); }

private:
    void show(int percent);

    std::function<void(int)> m_show;
    Clock m_clock;
    std::chrono::milliseconds m_interval;
    std::chrono::steady_clock::time_point m_last{};
    int m_shown = 0;
};

} // namespace quav::platform
