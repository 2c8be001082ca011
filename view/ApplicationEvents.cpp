#include "view/ApplicationEvents.h"

#include "view/ScheduleWindow.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace quav::view {

namespace {

class SharedFilter final : public QObject
{
public:
    explicit SharedFilter(QObject *parent) : QObject(parent) {}

    void add(ScheduleWindow &window) { m_windows.push_back(&window); }
    void remove(ScheduleWindow &window) { std::erase(m_windows, &window); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window opened by this event joins with the next one; a window
        // closed by it is not asked. The newest window is asked first, as
        // when each window had a filter of its own.
        const std::vector<ScheduleWindow *> open = m_windows;
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (std::find(m_windows.begin(), m_windows.end(), *it) != m_windows.end() &&
                (*it)->eventFilter(watched, event))
                return true;
        return false;
    }

private:
    std::vector<ScheduleWindow *> m_windows;
};

QPointer<SharedFilter> g_filter;

SharedFilter *sharedFilter()
{
    if (!g_filter && QCoreApplication::instance()) {
        g_filter = new SharedFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(g_filter);
    }
    return g_filter;
}

} // namespace

void WatchApplicationEvents()
{
    sharedFilter();
}

void WatchApplicationEvents(ScheduleWindow &window)
{
    if (SharedFilter *filter = sharedFilter())
        filter->add(window);
}

void StopWatchingApplicationEvents(ScheduleWindow &window)
{
    if (g_filter)
        g_filter->remove(window);
}

} // namespace quav::view
