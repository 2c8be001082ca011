// What the Copy and Print commands take from a schedule window: the table
// view as text, a picture of the graph with its caption line, the printout
// of the view shown, and the dashboard's own output.

#include "view/ScheduleWindow.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/GridContents.h"
#include "platform/qt/QPainterCanvas.h"
#include "platform/qt/QtPicture.h"
#include "tables/ItemModelSource.h"
#include "view/ScheduleHooks.h"
#include "view/WindowCapture.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <cmath>

namespace quav::view {

std::string ScheduleWindow::GetGridContents()
{
    if (!m_table || !m_tableView)
        return {};
    auto *grid = qobject_cast<QAbstractItemView *>(m_table->grid());
    if (!grid || !grid->isVisible() || !grid->model())
        return {};
    // A grid that shows its column captions has them as its first line; one
    // that keeps its headings in its first rows has them there already.
    auto *table = qobject_cast<QTableView *>(grid);
    const bool captions = table && !table->horizontalHeader()->isHidden();
    const tables::ItemModelSource source(*grid->model());
    return quav::GetGridContents(m_doc->Header.Name.text(), m_doc->Header.StartDate, source,
                                 captions);
}

void ScheduleWindow::CaptureSched()
{
    // The picture is of the widgets themselves: the scroll bar is left out
    // and the caption line written where it stood.
    const bool barShown = m_scroll->isVisible();
    m_scroll->hide();
    QImage image = platform::toQImage(CaptureWidget(this));
    if (barShown)
        m_scroll->show();
    if (image.isNull())
        return;

    std::string caption = RTrim(windowTitle().toStdString());
    const std::string description = RTrim(m_doc->Header.Description.text());
    if (!description.empty())
        caption += ", Description: " + description;

    {
        QPainter p(&image);
        const QPoint frame = m_fDisplay->mapTo(this, QPoint(0, 0));
        p.translate(frame);
        platform::QPainterCanvas canvas(p, false, m_fDisplay->width() * m_tppX,
                                        m_fDisplay->height() * m_tppY);
        const double barTop = m_scroll->y() * m_tppY;
        const double width = m_fDisplay->width() * m_tppX;
        canvas.font = platform::Font{m_fDisplay->font().family().toStdString(),
                                     m_fDisplay->font().pointSizeF(), false};
        const QColor back = m_fDisplay->palette().color(QPalette::Window);
        canvas.line(0, barTop, width, barTop, 0);
        canvas.box(m_tppX, barTop + m_tppY, width - m_tppX,
                   barTop + m_tppY + canvas.textHeight("X"),
                   platform::rgb(back.red(), back.green(), back.blue()), true);
        canvas.currentX = 7 * m_tppX;
        canvas.currentY = barTop + m_tppY;
        canvas.print(caption);
    }
    m_app.ui.clipboardSetPicture(platform::fromQImage(image));
}

void ScheduleWindow::PrintSomething()
{
    if (m_tableView) {
        if (m_table)
            m_table->PrintEpochGrid();
        return;
    }
    PrintIt = true;
    DrawSched();
    m_doc->DisChanged = true;
    PrintIt = false;
    DrawSched();
}

void ScheduleWindow::DashOut(int index)
{
    if (auto *panels = dynamic_cast<ScheduleHooks *>(m_hooks.get()))
        panels->DashOut(index);
}

} // namespace quav::view
