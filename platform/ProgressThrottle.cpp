/*
 * Passes progress values on to a callback, skipping repeats and those that come too soon; start
 * sets the value and time the first set is compared with.
 */
#include "platform/ProgressThrottle.h"

#include <utility>

namespace quav::platform {

ProgressThrottle::ProgressThrottle(std::function<void(int)> show, Clock clock,
                                   std::chrono::milliseconds interval)
    : m_show(std::move(show))
    , m_clock(std::move(clock))
    , m_interval(interval)
{}

void ProgressThrottle::start(int percent)
{
    m_shown = percent;
    m_last = m_clock();
}

void ProgressThrottle::set(int percent)
{
    if (percent == m_shown)
        return;
    if (percent >= 100) {
        show(100);
        return;
    }
    const auto now = m_clock();
    // A value held back leaves m_last alone: with 50 ms, calls 30 and 60 ms after a show skip the
    // first.
    if (now - m_last >= m_interval)
        show(percent);
}

void ProgressThrottle::finish()
{
    if (m_shown != 100)
        show(100);
}

void ProgressThrottle::show(int percent)
{
    m_shown = percent;
    m_last = m_clock();
    if (m_show)
        m_show(percent);
}

} // namespace quav::platform
