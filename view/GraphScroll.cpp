// Scrolling the graph: the scroll bar counts whole hours; a scroll slides the
// whole-schedule picture, moves the page start to the hour's first minute,
// shows that minute's date for three seconds and brings every other open
// schedule window to the same hour. Nothing is redrawn.

#include "view/ScheduleWindow.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/FrameHost.h"

#include <QComboBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace quav::view {

bool ScheduleWindow::fitsOnePage() const
{
    return m_geo.PrintSpan > 0 && m_geo.PrintSpan >= m_doc->MaxE;
}

int ScheduleWindow::ScrollMax() const
{
    if (!WindowInitialised || fitsOnePage())
        return 0;
    return std::max(0, m_scroll->maximum());
}

void ScheduleWindow::TakeSharedScroll(int max, int value)
{
    // A schedule that fits one page keeps its hidden bar at 0 and page 1.
    if (!WindowInitialised || fitsOnePage())
        return;
    // The value set here scrolls this window, whose own call of the shared
    // walk comes back here while this call still runs: the inner call must
    // not end the sharing the outer one is in, or this window would take the
    // focus (and come to the front) as if the user had scrolled it.
    const QScopedValueRollback<bool> sharing(m_sharing, true);
    m_scroll->setMaximum(max);
    m_scroll->setValue(value);
}

void ScheduleWindow::pageMoved()
{
    placeBoxes();
    m_hooks->PageMoved();
    Display()->update();
    fBack()->update();
}

void ScheduleWindow::ShowScroll()
{
    if (fitsOnePage() || (m_geo.XInc <= 0 && !m_passPending)) {
        // Nothing to slide: the whole schedule is on the page.
        m_app.ScrollValue = m_scroll->value();
        return;
    }
    const int h = m_scroll->value();
    m_geo.Dep1 = 60 * h + 1;
    if (m_passPending) {
        // The page start follows the shared scroll; the pass at the
        // window's showing places the picture there.
        m_app.ScrollValue = h;
        if (m_app.frame)
            m_app.frame->AdjustScroll();
        return;
    }
    m_place.displayLeft = -(h * m_geo.XInc * 60.0);
    pageMoved();

    // The date of the page's first minute, ten pixels in from the left edge
    // of the frame, at the bottom of the picture.
    std::int32_t m = m_geo.Dep1;
    const DateTime d = m_doc->EpochToDate(m);
    std::string text = FormatDateTime(d, "Short Date") + FormatDateTime(d, " HH:MM");
    if (m_app.TimeBase == 2)
        text += "z";
    else if (m_app.TimeBase == 0 || m_app.TimeBase == 1)
        text += m_doc->GetDST(m_geo.Dep1);
    m_label1->setText(QString::fromStdString(text));
    m_label1->adjustSize();
    // Placed in twips of the whole schedule, as the graph is: ten pixels
    // right of the page's left edge, its bottom one pixel above the bottom
    // of Display. The widget shows that surface from displayLeft.
    const double labelLeft = -m_place.displayLeft + 10 * m_tppX;
    const double labelTop = Display()->height() * m_tppY - m_label1->height() * m_tppY - m_tppY;
    m_label1->move(static_cast<int>(std::lround((labelLeft + m_place.displayLeft) / m_tppX)),
                   std::max(0, static_cast<int>(std::lround(labelTop / m_tppY))));
    m_label1->show();
    m_label1->raise();
    m_sTimer->start();

    m_app.ScrollValue = h;
    if (m_app.frame)
        m_app.frame->AdjustScroll();
    // Only the window the user scrolled takes the focus.
    if (!m_sharing && Display()->isVisible())
        Display()->setFocus();
}

void ScheduleWindow::SelectTimeBase(int index)
{
    // The selector's own handling runs only on a user's choice.
    const QSignalBlocker block(m_cbo);
    m_cbo->setCurrentIndex(index >= 0 && index <= 2 ? index : -1);
}

} // namespace quav::view
