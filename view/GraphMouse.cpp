// The mouse on the graph (placing the cursor, the pointer readout, picking a
// sleep or work interval and the Edit menu with the right button), the time
// base selector, and the switch between the graph and the minute table.

#include "view/ScheduleWindow.h"

#include "core/TimeBaseCaption.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/FrameHost.h"
#include "core/MinuteTablePlacement.h"
#include "view/GraphPainter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>

#include <cmath>

namespace quav::view {

void ScheduleWindow::DisplayMouseDown(Qt::MouseButton button, int, double x, double y)
{
    PageTurned = false;
    if (button == Qt::NoButton)
        return;
    // A window never drawn has no scale to place a cursor with.
    if (m_geo.XInc <= 0)
        return;
    // A click right of the schedule's end (on a page the shared scroll took
    // past it) puts the cursor on its last minute, where the line can go.
    m_doc->MoveSharedCursor(OwnMinute(RoundEven(x / m_geo.XInc)));
    if (button != Qt::LeftButton || m_geo.YScale <= 0)
        return;
    std::int32_t m = m_app.CursorMinute;
    const DateTime d = m_doc->EpochToDate(m);
    std::string text = FormatDateTime(d, "hh:mm");
    text += m_app.TimeBase == 2 ? std::string("z") : m_doc->GetDST(m_app.CursorMinute);
    const double level = (m_app.EffScaleTop * m_geo.YScale + m_geo.PlotTop - y) / m_geo.YScale;
    text += "\n" + FormatNumber(level, "0.00");
    m_lblTTT->setText(QString::fromStdString(text));
    m_lblTTT->adjustSize();
    const double px = (x + m_place.displayLeft) / m_tppX;
    const double py = y / m_tppY;
    m_lblTTT->move(static_cast<int>(std::lround(px - m_lblTTT->width() / 2.0)),
                   static_cast<int>(std::lround(py - m_lblTTT->height() - 3)));
    m_lblTTT->show();
    m_lblTTT->raise();
}

void ScheduleWindow::DisplayMouseUp(Qt::MouseButton button, int, double x, double y)
{
    if (PageTurned) {
        // The press turned the page: its release is not a click.
        PageTurned = false;
        return;
    }
    Schedule &s = *m_doc;
    if (m_geo.XInc <= 0)
        return;
    if (const std::int16_t e = OnEvent(x, y); e != 0 && s.Events.contains(e)) {
        s.MoveSharedCursor(s.Events[e].MinuteIndex);
    }
    if (button == Qt::LeftButton) {
        m_lblTTT->hide();
        return;
    }
    if (button != Qt::RightButton)
        return;
    const GraphGeometry &g = m_geo;
    const double textHeightX = QFontMetricsF(font()).height() * m_tppY;
    if (y >= g.LightBandTop - textHeightX && y <= g.LightBandTop && s.Header.ImportDate != 0)
        HideImportInfo();
    s.ClickedSleepInterval = 0;
    s.ClickedWorkInterval = 0;
    const std::int32_t cm = m_app.CursorMinute;
    const auto find = [cm](const VbArray<IntervalRecord> &list) -> std::int16_t {
        for (long i = list.lower(); i <= list.upper(); ++i)
            if (list[i].StartMinute <= cm && cm <= list[i].EndMinute)
                return static_cast<std::int16_t>(i);
        return 0;
    };
    if (y >= g.SleepBandTop && y < g.LightBandTop && m_graph->nSleep > 0)
        s.ClickedSleepInterval = find(s.SchedSleepIntervals);
    if (y >= g.PlotBot && y < g.SleepBandTop - m_tppY && m_graph->nWork > 0)
        s.ClickedWorkInterval = find(s.SchedWorkIntervals);
    if (y >= g.PlotTop && y <= g.LightBandTop) {
        QMenu *menu = editMenu();
        const QPoint at = Display()->mapToGlobal(
            QPoint(static_cast<int>(std::lround((x + m_place.displayLeft) / m_tppX)),
                   static_cast<int>(std::lround(y / m_tppY))));
        if (popupEditMenu)
            popupEditMenu(menu, at);
        else if (menu)
            menu->popup(at);
    }
}

QMenu *ScheduleWindow::editMenu() const
{
    return window() ? window()->findChild<QMenu *>("mEdit") : nullptr;
}

void ScheduleWindow::cboAdjustClick(int index)
{
    if (index < 0 || index == m_app.TimeBase)
        return;
    SetTimeBase(m_app, static_cast<std::int16_t>(index));
    if (m_app.frame) {
        m_app.frame->ReDrawSchedules();
    } else {
        // Without a main window the selector redraws its own window.
        m_doc->DisChanged = true;
        DrawSched();
    }
}

void ScheduleWindow::SetMode()
{
    // Without a minute table there is only the graph.
    if (!m_table)
        m_tableView = false;
    // Hiding the view that has the keyboard focus sends the focus out of the
    // window, and with it the keys, Alt+Z among them.
    const bool focusHere = hasKeyboardFocus();
    // The shares typed into the table go into the schedule, and a pending
    // run is made, as the Recalculate command makes it. It is this window's
    // run, also when the View menu switches a window that is not in front.
    TableToArray();
    if (m_doc->RecalcNeeded) {
        m_doc->Recalc();
        if (m_app.frame)
            m_app.frame->ConfigureMenus();
    }
    ShowMode(focusHere);
}

void ScheduleWindow::ShowChosenView()
{
    if (!m_table)
        m_tableView = false;
    ShowMode(hasKeyboardFocus());
}

void ScheduleWindow::ShowMode(bool focusHere)
{
    if (m_tableView) {
        fBack()->hide();
        // Placed before it shows: the grid opens (at its first column, with
        // its current row in view) by the size it is shown at.
        ResizeElist();
        m_table->grid()->show();
        m_table->list()->show();
    } else {
        if (m_table && m_table->shown()) {
            m_table->grid()->hide();
            m_table->list()->hide();
        }
        if (m_doc->DisChanged)
            DrawSched();
        fBack()->show();
        Display()->show();
    }
    // The caption reads out what the view in front shows.
    SetCaption("");
    if (focusHere)
        FocusShownView();
    SetViewMenu();
}

bool ScheduleWindow::hasKeyboardFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void ScheduleWindow::FocusShownView()
{
    // A minimised window keeps the keys on its icon, where the area put
    // them: a view hidden inside it, given them, would hand them on at the
    // main window's next activation to whichever window comes next in the
    // focus chain, which would come to the front in its place.
    if (outerWindow()->isMinimized())
        return;
    QWidget *view = m_tableView && m_table ? m_table->grid() : Display();
    const QWidget *focus = QApplication::focusWidget();
    // The header list beside the grid keeps the focus it was given.
    const QWidget *list = m_tableView && m_table ? m_table->list() : nullptr;
    if (focus && focus->isVisible() &&
        (focus == view || view->isAncestorOf(focus) || (list && focus == list)))
        return;
    view->setFocus(Qt::OtherFocusReason);
}

void ScheduleWindow::DisplayGotFocus()
{
    if (m_closed)
        return;
    // The focus comes here in the middle of a click on the window (its
    // title bar, its scroll bar, the graph), before the click reaches its
    // target: its release, queued already, waits for it.
    const platform::InputHold held(m_app.ui);
    // A redraw asked while the window was in the background (another
    // window's walk) is done when the graph is looked at again.
    if (m_doc->DisChanged && !m_inPass)
        DrawSched();
    m_app.ui.processEvents();
}

void ScheduleWindow::ShowTableView(bool table)
{
    m_tableView = table;
    SetMode();
}

void ScheduleWindow::TableToArray()
{
    // Typed cells wait in the table, shown or not (the window may have left
    // the table view, or be minimised); the grid keeps the keyboard focus.
    if (m_table && m_table->editsPending())
        m_table->TableToArray();
}

void ScheduleWindow::SetViewMenu()
{
    QWidget *top = window();
    if (!top)
        return;
    auto *tab = top->findChild<QAction *>("mnuTabular");
    auto *graph = top->findChild<QAction *>("mnuGraphical");
    if (tab) {
        tab->setChecked(m_tableView);
        tab->setEnabled(true);
    }
    if (graph) {
        graph->setChecked(!m_tableView);
        graph->setEnabled(true);
    }
}

void ScheduleWindow::ResizeElist()
{
    if (!m_table)
        return;
    QWidget *grid = m_table->grid();
    QWidget *list = m_table->list();
    // The grid with all its columns and its scroll bar.
    const int gridWidth = m_table->columnWidths() + static_cast<int>(std::lround(350 / m_tppX));
    const MinuteTableParts parts =
        PlaceMinuteTable(width(), height(), gridWidth, m_table->listWidth());
    const auto place = [](QWidget *w, const ScreenRect &r) {
        w->setGeometry(r.left, r.top, r.width, r.height);
    };
    place(grid, parts.grid);
    place(list, parts.list);
}

void ScheduleWindow::setMinuteTable(std::unique_ptr<MinuteTable> table)
{
    m_table = std::move(table);
    if (m_table)
        m_table->attach(this);
}

} // namespace quav::view
