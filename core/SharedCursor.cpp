// The one cursor minute of all schedule windows: a change of it reaches
// every window, as a key or click does, so that no window shows a minute
// its commands do not act on.

#include "core/AppState.h"
#include "core/FrameHost.h"
#include "core/Schedule.h"

namespace quav {

void Schedule::MoveSharedCursor(std::int32_t minute)
{
    m_app.CursorMinute = minute;
    ShowSharedCursor();
}

void Schedule::ShowSharedCursor()
{
    if (m_app.frame)
        m_app.frame->AdjustPEp(m_app.CursorMinute);
    else
        view().ShowPEp();
}

} // namespace quav
