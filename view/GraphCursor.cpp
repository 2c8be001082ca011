// The cursor of a schedule window: the page follows the shared cursor minute
// by as many whole pages as it takes, the red line moves (only its old and new
// columns are repainted), the caption reads the minute out, the event menus
// and the sleep and work items follow the window in front, and the dashboard
// comes back 500 ms after the cursor came to rest.

#include "view/ScheduleWindow.h"

#include "core/AppState.h"
#include "core/FrameHost.h"
#include "core/PathText.h"
#include "core/SkipOnFailure.h"
#include "view/ApplicationEvents.h"
#include "view/CursorReadout.h"
#include "view/EventPanel.h"
#include "view/ScheduleHooks.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace quav::view {

void ScheduleWindow::buildCursorControls()
{
    m_hooks = std::make_unique<ScheduleHooks>(*this);

    m_moveTimer = new QTimer(this);
    m_moveTimer->setObjectName("MoveTimer");
    m_moveTimer->setInterval(500);
    m_moveTimer->setSingleShot(true);
    connect(m_moveTimer, &QTimer::timeout, this, &ScheduleWindow::MoveTimerTick);

    m_sTimer = new QTimer(this);
    m_sTimer->setObjectName("sTimer");
    m_sTimer->setInterval(3000);
    m_sTimer->setSingleShot(true);
    connect(m_sTimer, &QTimer::timeout, this, [this] {
        m_label1->hide();
        m_sTimer->stop();
    });

    m_label1 = new QLabel(Display());
    m_label1->setObjectName("Label1");
    m_label1->setStyleSheet("background-color: rgb(0, 255, 0); border: 1px solid black;");
    m_label1->hide();

    m_lblTTT = new QLabel(Display());
    m_lblTTT->setObjectName("lblTTT");
    m_lblTTT->setStyleSheet("background-color: white; border: 1px solid black;");
    m_lblTTT->hide();

    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_placing || SyncingScroll)
            return;
        m_app.ScrollValue = value;
        ShowScroll();
    });
    // A drag of the thumb is the user's own scrolling.
    connect(m_scroll, &QScrollBar::sliderPressed, this, [this] { SyncingScroll = false; });

    // Keys reach the window before the focused control.
    WatchApplicationEvents(*this);
}

double ScheduleWindow::displayLeftPx() const
{
    return m_place.displayLeft / m_tppX;
}

int ScheduleWindow::columnOf(double x) const
{
    return static_cast<int>(std::floor((x + m_place.displayLeft) / m_tppX));
}

void ScheduleWindow::repaintColumn(double x)
{
    Display()->update(columnOf(x) - 1, 0, 3, Display()->height());
}

int ScheduleWindow::cursorLineOnScreen() const
{
    return Display()->mapToGlobal(QPoint(columnOf(CursorX), 0)).x();
}

void ScheduleWindow::ShowPEp()
{
    Schedule &s = *m_doc;
    GraphGeometry &g = m_geo;
    if (m_app.CursorMinute < 1)
        m_app.CursorMinute = 1;
    // A window never drawn (or without minutes) has no page to place. One
    // whose pass waits for its showing has a page, not yet laid out in
    // pixels: its page start, scroll position, caption and the menus follow
    // the cursor all the same.
    if (s.MaxE < 1 || g.PrintSpan <= 0 || (g.XInc <= 0 && !m_passPending) || g.Dep1 < 1)
        return;
    std::int32_t m = std::min(m_app.CursorMinute, s.MaxE);
    const std::int32_t m0 = m;
    const bool onePage = fitsOnePage();

    // Page turning: the line stands at the cursor, on whichever page holds it.
    const double oldX = CursorX;
    const bool wasShown = m_cursorShown;
    const PageTurn turn = TurnPage(g.Dep1, g.PrintSpan, s.MaxE, m);
    bool moved = false;
    if (turn.turned) {
        PageTurned = true;
        g.Dep1 = turn.Dep1;
        m = turn.lineMinute;
        if (!onePage) {
            // The picture follows the new page start.
            m_place.displayLeft = -((g.Dep1 - 1) * g.XInc);
            moved = true;
        }
    }

    // The scroll bar shows the hour of the page start. The flag goes back to
    // what it was, so that a call nested in another one's change leaves the
    // outer change guarded.
    {
        const QScopedValueRollback<bool> syncing(SyncingScroll, true);
        if (g.PrintSpan >= s.MaxE) {
            m_scroll->setValue(0);
            m_scroll->setMaximum(0);
            m_scroll->setVisible(false);
        } else {
            m_scroll->setValue(std::min(HourOfPage(g.Dep1), m_scroll->maximum()));
            m_scroll->setVisible(true);
        }
    }

    // Whole screen pixels.
    m_place.displayLeft = std::trunc(m_place.displayLeft / m_tppX) * m_tppX;

    CursorX = m * g.XInc;
    if (m_place.displayWidth - m_tppX < CursorX)
        CursorX = m_place.displayWidth - m_tppX;
    m_cursorShown = true;
    if (moved) {
        pageMoved();
    } else {
        if (wasShown)
            repaintColumn(oldX);
        repaintColumn(CursorX);
    }
    if (s.Effectiveness.contains(m0))
        CursorY = (m_app.EffScaleTop - s.Effectiveness[m0]) * g.YScale + g.PlotTop;

    // The dashboard comes back when the cursor rests on a page that is on
    // the screen; the pass at a hidden window's showing asks again.
    if (!m_passPending)
        m_moveTimer->start();
    m_hooks->SetDashboardVisible(false);
    setTether({});

    skipOnFailure([&] { SetCaption(""); });

    // The event at the line's minute: the lowest number wins.
    std::int16_t found = 0;
    for (std::int16_t i = 1; i <= s.Header.EventCount && s.Events.contains(i); ++i) {
        if (s.Events[i].MinuteIndex == m) {
            found = i;
            break;
        }
    }
    s.EventNumber = s.SelectedEvent = found;
    if (found)
        m_hooks->ShowEventProperties(found);
    else
        m_eventPanel->hide();

    const std::int16_t status = s.Status.valueAt(m, 0);
    m_sleeping = (status & 1) == 1;
    m_working = (status & 2) == 2;
    // The menus read the window in front, this one or another.
    if (m_app.frame)
        m_app.frame->SetVisible();
}

std::int32_t ScheduleWindow::OwnMinute(std::int32_t m) const
{
    // A window without minutes has no line to bring the cursor to.
    if (m_doc->MaxE < 1)
        return m;
    return std::clamp(m, 1, m_doc->MaxE);
}

int ScheduleWindow::OwnLastPageHour() const
{
    if (fitsOnePage())
        return m_scroll->maximum();
    return std::min(m_scroll->maximum(), ScrollHours(m_doc->MaxE, m_geo.PrintSpan));
}

void ScheduleWindow::SetCaption(const std::string &instruction)
{
    // Every rename of the schedule sets the caption: the table's header
    // list names it as the caption does.
    if (m_table)
        m_table->FollowScheduleName();
    if (m_doc->MaxE < 1) {
        setWindowTitle(QString::fromStdString(NameText(m_doc->FileName)));
        return;
    }
    // The table view names the schedule and its start; a cursor moved in
    // another window does not turn it into the graph's readout.
    if (m_tableView && m_table) {
        setWindowTitle(QString::fromStdString(TableCaptionText(*m_doc)));
        return;
    }
    setWindowTitle(
        QString::fromStdString(CaptionText(m_app, *m_doc, instruction, CursorLat, CursorLon)));
}

std::string ScheduleWindow::GetLatLon(std::int32_t m)
{
    return LatLonText(*m_doc, m, CursorLat, CursorLon);
}

void ScheduleWindow::MoveTimerTick()
{
    m_moveTimer->stop();
    if (m_app.DashOn && m_app.CursorMinute >= FirstMinute) {
        m_hooks->ShowDashboard();
        m_hooks->SetDashboardVisible(true);
    }
}

void ScheduleWindow::SetDashboardVisible(bool visible)
{
    m_hooks->SetDashboardVisible(visible);
}

void ScheduleWindow::setTether(const Tether &tether)
{
    const Tether old = m_tether;
    m_tether = tether;
    if (old.visible || tether.visible)
        Display()->update();
}

void ScheduleWindow::setHooks(std::unique_ptr<GraphHooks> hooks)
{
    m_hooks = hooks ? std::move(hooks) : std::make_unique<GraphHooks>();
}

} // namespace quav::view
