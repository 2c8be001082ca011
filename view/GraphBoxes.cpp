// What floats over a schedule's graph: the start line of a pending span and
// the two statistics interval lines, the statistics box, the interval
// readouts under the pointer, the event panel (also on paper) and the
// schedule and import information boxes, with their dragging and their
// right-click actions.

#include "view/ScheduleWindow.h"

#include "core/AppState.h"
#include "core/FrameHost.h"
#include "core/GraphReadouts.h"
#include "view/EventPanel.h"
#include "view/FloatingPanel.h"
#include "view/InfoBox.h"
#include "view/MinuteTable.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace quav::view {

namespace {

QString shown(const std::string &text)
{
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n");
    return t;
}

} // namespace

void ScheduleWindow::buildBoxes()
{
    m_schedInfo =
        new InfoBox(*this, "SchedInfo", QColor(255, 192, 192), QColor(64, 0, 64), Display());
    m_schedInfo->setToolTip("Right-click to edit");
    const QColor windowText = palette().color(QPalette::WindowText);
    m_importInfo =
        new InfoBox(*this, "ImportInformation", QColor(255, 255, 0), windowText, Display());
    m_intervalInfo =
        new InfoBox(*this, "IntervalInfo", QColor(192, 255, 255), windowText, Display());
    // The two boxes about the schedule as a whole stay in view, whole, on
    // the page the planner scrolls to; the others belong to their minutes.
    m_schedInfo->panel().heldByPage = true;
    m_importInfo->panel().heldByPage = true;

    connect(&m_schedInfo->panel(), &FloatingPanel::menuAsked, this, [this] {
        if (auto *edit = window()->findChild<QAction *>("mEditSchedProperties"))
            edit->trigger();
    });
    connect(&m_importInfo->panel(), &FloatingPanel::menuAsked, this,
            [this] { m_importInfo->hide(); });
    connect(&m_intervalInfo->panel(), &FloatingPanel::menuAsked, this,
            [this] { m_intervalInfo->hide(); });
    // Any release over the statistics box takes the interval lines away.
    m_intervalInfo->released = [this](Qt::MouseButton) {
        ShowIntMark(0, false);
        ShowIntMark(1, false);
    };

    // The interval readouts: a single border and white text.
    m_lblWorkInt = new QLabel(Display());
    m_lblWorkInt->setObjectName("lblWorkInt");
    m_lblWorkInt->setStyleSheet("border: 1px solid black; color: white; background-color: black;");
    m_lblWorkInt->hide();
    m_lblSleepInt = new QLabel(Display());
    m_lblSleepInt->setObjectName("lblSleepInt");
    m_lblSleepInt->setStyleSheet(
        "border: 1px solid black; color: white; background-color: rgb(0, 0, 192);");
    m_lblSleepInt->hide();
}

void ScheduleWindow::placeBox(InfoBox *box)
{
    box->panel().apply();
}

// A box's place and size, twips of the schedule surface.
static void setPlace(InfoBox *box, double left, double top, double width, double height)
{
    box->panel().place = {left, top, width, height};
}

void ScheduleWindow::placeBoxes()
{
    for (InfoBox *box :
         {m_schedInfo, m_importInfo, m_intervalInfo, static_cast<InfoBox *>(m_eventPanel)})
        placeBox(box);
}

// ---- marks ------------------------------------------------------------------------

void ScheduleWindow::ShowEditStart(bool visible)
{
    EditStart = {visible, CursorX};
    Display()->update();
}

void ScheduleWindow::ShowIntMark(int index, bool visible)
{
    if (index < 0 || index > 1)
        return;
    IntMark[index] = {visible, CursorX};
    Display()->update();
}

void ScheduleWindow::ShowIntervalInfo(const std::vector<std::string> &lines,
                                      std::int32_t startMinute)
{
    if (lines.empty()) {
        m_intervalInfo->hide();
        return;
    }
    const QFontMetricsF fm(m_intervalInfo->font());
    double w = 0;
    for (const std::string &l : lines)
        w = std::max(w, fm.horizontalAdvance(QString::fromStdString(l)));
    m_intervalInfo->setLines(lines);
    // Twenty pixels down, but never over the day labels: their two lines,
    // in the graph's own font, fill the band above the plot.
    const double top = std::max(20 * m_tppX, static_cast<double>(m_geo.PlotTop));
    setPlace(m_intervalInfo, startMinute * m_geo.XInc, top,
             std::ceil(w + fm.horizontalAdvance("  ")) * m_tppX,
             std::ceil(4.2 * fm.height()) * m_tppY);
    placeBox(m_intervalInfo);
    m_intervalInfo->show();
    m_intervalInfo->raise();
}

void ScheduleWindow::HideImportInfo()
{
    m_importInfo->hide();
}

void ScheduleWindow::ShowSleep()
{
    // The band is painted from the status words on the next paint.
    Display()->update();
    RefreshGrids();
}

void ScheduleWindow::HideEditMarks()
{
    EditStart.visible = false;
    IntMark[0].visible = false;
    IntMark[1].visible = false;
    m_importInfo->hide();
    m_intervalInfo->hide();
    Display()->update();
}

void ScheduleWindow::HideEventPanel()
{
    m_eventPanel->hide();
}

// ---- information boxes ------------------------------------------------------------

bool ScheduleWindow::SchedInfoVisible() const
{
    return !m_schedInfo->isHidden();
}

void ScheduleWindow::fillSchedInfo()
{
    const std::vector<std::string> lines = SchedInfoLines(*m_doc);
    const QFontMetricsF fm(m_schedInfo->font());
    double w = 0;
    for (const std::string &l : lines)
        w = std::max(w, std::round(fm.horizontalAdvance(QString::fromStdString(l)) * m_tppX));
    PanelRect &place = m_schedInfo->panel().place;
    place.width = w + fm.horizontalAdvance("    ") * m_tppX;
    place.height = lines.size() * fm.height() * m_tppY + 3 * m_tppY;
    m_schedInfo->setLines(lines, "  ");
}

void ScheduleWindow::ShowSchedInfo()
{
    fillSchedInfo();
    // One letter right of the page's first minute; kept in twips of the page.
    const QFontMetricsF fm(m_schedInfo->font());
    PanelRect &place = m_schedInfo->panel().place;
    place.left = m_geo.Dep1 * m_geo.XInc + fm.horizontalAdvance("X") * m_tppX + m_place.displayLeft;
    place.top = m_place.displayHeight * 0.0909 + m_geo.PlotTop;
    placeBox(m_schedInfo);
    m_schedInfo->show();
    m_schedInfo->raise();
}

void ScheduleWindow::keepSchedInfo()
{
    if (m_schedInfo->isHidden())
        return;
    // A redraw may follow a change of the header (the properties, a
    // lengthened schedule) or of the page's size: the box shows the header
    // as it is now, and stays where the planner had it, inside the page.
    fillSchedInfo();
    PanelRect &place = m_schedInfo->panel().place;
    place.left = std::clamp(place.left, 0.0, std::max(0.0, m_place.fDisplayWidth - place.width));
    place.top = std::clamp(place.top, 0.0, std::max(0.0, m_place.displayHeight - place.height));
    placeBox(m_schedInfo);
    m_schedInfo->raise();
}

void ScheduleWindow::FillImportInfo()
{
    const std::vector<std::string> lines = ImportInfoLines(*m_doc);
    const QFontMetricsF fm(m_importInfo->font());
    double w = 0;
    for (const std::string &l : lines)
        w = std::max(w, std::round(fm.horizontalAdvance(QString::fromStdString(l)) * m_tppX));
    const double width = w + fm.horizontalAdvance("    ") * m_tppX;
    const double height = fm.height() * m_tppY * 2.2;
    m_importInfo->setLines(lines, "  ");
    // Where the schedule information box opens, in twips of the page.
    setPlace(m_importInfo,
             m_geo.Dep1 * m_geo.XInc + fm.horizontalAdvance("X") * m_tppX + m_place.displayLeft,
             m_place.displayHeight * 0.0909 + m_geo.PlotTop, width, height);
    placeBox(m_importInfo);
    m_importInfo->show();
    m_importInfo->raise();
}

void ScheduleWindow::ClearInfoBoxes()
{
    m_schedInfo->hide();
    clearPassBoxes();
}

void ScheduleWindow::clearPassBoxes()
{
    m_intervalInfo->hide();
    m_eventPanel->hide();
    m_importInfo->hide();
}

void ScheduleWindow::HideAll()
{
    ClearInfoBoxes();
    m_hooks->SetDashboardVisible(false);
}

// ---- event panel --------------------------------------------------------------------

void ScheduleWindow::ShowEventProperties(std::int16_t n)
{
    // Bringing the panel back after printing shows what it showed: the
    // place is not looked up again.
    if (m_keepPanelLines && n == m_eventPanel->EventShown && !m_eventPanel->lines().empty()) {
        m_eventPanel->show();
        m_eventPanel->raise();
        return;
    }
    const std::vector<std::string> lines = EventPanelLines(*m_doc, n);
    if (lines.empty())
        return;
    const QFontMetricsF fm(m_eventPanel->font());
    double w = 0;
    for (const std::string &l : lines)
        w = std::max(w, fm.horizontalAdvance(QString::fromStdString(l)) * m_tppX);
    const double x = m_doc->Events[n].MinuteIndex * m_geo.XInc;
    const double h = fm.height() * m_tppY;
    const double height = lines.size() * h + 3 * m_tppY;
    const double width = w + fm.horizontalAdvance("   ") * m_tppX;
    double left = x - width / 2;
    // Kept inside the page shown, three pixels from its edges.
    const double v = std::round(-m_place.displayLeft);
    if (left < v)
        left = v + 3 * m_tppX;
    if (left > m_place.fDisplayWidth + v - width)
        left = m_place.fDisplayWidth + v - width - 3 * m_tppX;
    m_eventPanel->EventShown = n;
    m_eventPanel->setLines(lines);
    setPlace(m_eventPanel, left, m_geo.EventMarkTop - height - 3 * m_tppY, width, height);
    placeBox(m_eventPanel);
    m_eventPanel->show();
    m_eventPanel->raise();
}

void ScheduleWindow::printEventPanel(platform::Canvas &page, const GraphGeometry &g,
                                     const std::vector<std::string> &lines)
{
    const std::int16_t n = m_eventPanel->EventShown;
    if (lines.empty() || !m_doc->Events.contains(n))
        return;
    double w = 0;
    for (const std::string &l : lines)
        w = std::max(w, page.textWidth(l));
    const double x = g.XLeft + (m_doc->Events[n].MinuteIndex - g.Dep1) * g.XInc;
    const double h = page.textHeight("X");
    const double b = page.textWidth("  ");
    // One pixel (at 96 dots per inch) inside the plot's edges.
    double x0 = x - (b + w) / 2;
    if (x0 < g.XLeft)
        x0 = g.XLeft + 15;
    double x1 = x0 + w + b;
    if (x1 > g.xRight) {
        x1 = g.xRight - 15;
        x0 = x1 - (b + w);
    }
    const double y0 = g.EventMarkTop - (lines.size() + 0.5) * h;
    page.currentY = y0 + 0.2 * h;
    for (const std::string &l : lines) {
        page.currentX = x0 + 0.2 * h;
        page.print(l);
    }
}

// ---- readouts under the pointer -----------------------------------------------------

void ScheduleWindow::DisplayMouseMove(Qt::MouseButtons buttons, int, double x, double y)
{
    if (PageTurned)
        return;
    // Before the first drawing pass there is no scale to read minutes with.
    if (m_geo.XInc <= 0)
        return;
    if (buttons & Qt::LeftButton) {
        m_doc->MoveSharedCursor(OwnMinute(PointerMinute(x, m_geo.XInc)));
    }
    bandStep(0, x, y);
    bandStep(1, x, y);
}

void ScheduleWindow::bandStep(int band, double x, double y)
{
    const GraphGeometry &g = m_geo;
    QLabel *label = band == 0 ? m_lblWorkInt : m_lblSleepInt;
    const VbArray<IntervalRecord> &list =
        band == 0 ? m_doc->SchedWorkIntervals : m_doc->SchedSleepIntervals;
    const double low = (band == 0 ? g.PlotBot : g.SleepBandTop) - 5 * m_tppY;
    const double high = band == 0 ? g.SleepBandTop : g.LightBandTop;
    if (y < low || y > high || list.empty() || list[list.lower()].StartMinute < 1) {
        label->hide();
        return;
    }
    // A shown label stays as it is until the pointer leaves the band.
    if (!label->isHidden())
        return;
    const long i = IntervalUnder(list, PointerMinute(x, g.XInc));
    if (i == 0)
        return;
    const std::string text = band == 0 ? WorkIntervalText(*m_doc, i) : SleepIntervalText(*m_doc, i);
    if (band == 0)
        label->setStyleSheet("border: 1px solid black; color: white; background-color: black;");
    label->setText(shown(text));
    label->adjustSize();
    const double top = g.PlotBot - label->height() * m_tppY - 3 * m_tppY;
    double left = list[i].StartMinute * g.XInc;
    const double width = label->width() * m_tppX;
    if (m_place.displayWidth - width < left)
        left = m_place.displayWidth - width;
    label->move(static_cast<int>(std::lround((left + m_place.displayLeft) / m_tppX)),
                static_cast<int>(std::lround(top / m_tppY)));
    label->show();
    label->raise();
}

// ---- right-click menus of fBack and the list ------------------------------------

namespace {

void popUp(ScheduleWindow &w, const char *name, QPoint at)
{
    QMenu *menu = w.window() ? w.window()->findChild<QMenu *>(name) : nullptr;
    if (w.popupMenu)
        w.popupMenu(menu, at);
    else if (menu)
        menu->popup(at);
}

} // namespace

void ScheduleWindow::BackMouseUp(Qt::MouseButton button, double y, QPoint globalPos)
{
    if (button != Qt::RightButton)
        return;
    // Only the row where the time axis printed its time-base caption.
    const double captionY = m_graph->TimeBaseCaptionY;
    const double height = QFontMetricsF(font()).height() * m_tppY;
    if (y >= captionY && y < captionY + height)
        popUp(*this, "MnuChangeTBtop", globalPos);
}

bool ScheduleWindow::ListMouseUp(QObject *watched, QEvent *event)
{
    // A table never shown has no list to release a button over.
    if (!m_table || event->type() != QEvent::MouseButtonRelease || !m_table->shown())
        return false;
    QWidget *list = m_table->list();
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != list && !list->isAncestorOf(w)))
        return false;
    auto *e = static_cast<QMouseEvent *>(event);
    if (e->button() != Qt::RightButton)
        return false;
    popUp(*this, "mnuEList", e->globalPosition().toPoint());
    return true;
}

} // namespace quav::view
