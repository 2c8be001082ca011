// The main window's walks over the open schedule windows: every change that
// concerns them all (time base, cursor, scroll position, statistics interval,
// dashboard switch) is applied to each in the order the windows were opened.
// Each window is reached through its document's view. The menus follow the
// window in front only, whichever window a walk visits last.

#include "frame/Main.h"

#include "core/AppState.h"
#include "core/Schedule.h"
#include "core/SkipOnFailure.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QVariant>

#include <algorithm>

namespace quav {

void Main::ReDrawSchedules()
{
    const int entry = m_app.TimeBase >= 0 && m_app.TimeBase <= 2 ? m_app.TimeBase : -1;
    for (Schedule *doc : scheduleWindows()) {
        ScheduleView &v = doc->view();
        // Each step of a window is skipped on its own when it fails.
        skipOnFailure([&] { v.SelectTimeBase(entry); });
        doc->DisChanged = true;
        skipOnFailure([&] { v.DrawSched(); });
        skipOnFailure([&] { v.FillTable(); });
    }
}

void Main::FixTB()
{
    for (Schedule *doc : scheduleWindows()) {
        ScheduleView &v = doc->view();
        doc->DisChanged = true;
        skipOnFailure([&] { v.DrawSched(); });
        skipOnFailure([&] { v.SetCaption(""); });
    }
}

void Main::AdjustPEp(std::int32_t)
{
    {
        const QScopedValueRollback<bool> walking(m_walkingCursor, true);
        for (Schedule *doc : scheduleWindows())
            doc->view().ShowPEp();
    }
    // Once, from the window in front, also when it could not place its
    // cursor.
    SetVisible();
}

void Main::AdjustScroll()
{
    // A window whose schedule fits one page reports 0 and so adds nothing.
    int m = 0;
    const std::vector<Schedule *> docs = scheduleWindows();
    for (Schedule *doc : docs)
        m = std::max(m, doc->view().ScrollMax());
    for (Schedule *doc : docs)
        doc->view().TakeSharedScroll(m, m_app.ScrollValue);
}

void Main::AdjustStatInterval(std::int32_t minute, int mode)
{
    // The first failure ends the walk silently.
    skipOnFailure([&] {
        for (Schedule *doc : scheduleWindows()) {
            doc->view().SetStatInterval(minute, mode);
            doc->view().DoStats(mode);
        }
    });
}

void Main::ToggleDashboard()
{
    m_app.DashOn = !m_app.DashOn;
    for (Schedule *doc : scheduleWindows()) {
        doc->view().SetDashboardVisible(m_app.DashOn);
        doc->view().ShowPEp();
    }
}

bool Main::DefineEventEnabled() const
{
    QAction *a = item("mEvent");
    return a && a->isEnabled();
}

void Main::RunCommand(Command command)
{
    switch (command) {
    case Command::Exit:
        mExit_Click();
        break;
    case Command::Open:
        mOpen_Click();
        break;
    case Command::Save:
        mSave_Click();
        break;
    case Command::SaveAs:
        mSaveAs_Click();
        break;
    case Command::Copy:
        if (QAction *a = item("mCopy"); a && a->isEnabled())
            a->trigger();
        break;
    }
}

} // namespace quav
