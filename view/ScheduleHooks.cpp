#include "view/ScheduleHooks.h"

#include "core/AppState.h"
#include "core/DetailsButton.h"
#include "core/FrameHost.h"
#include "core/PrinterDialog.h"
#include "core/SkipOnFailure.h"
#include "view/Dashboard.h"
#include "view/FloatingPanel.h"
#include "view/ScheduleWindow.h"
#include "view/WindowCapture.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace quav::view {

namespace {

// The printed dashboard stands an inch and a half in from the left and the
// top of the page.
constexpr double PrintedInset = 1.5 * 1440;

} // namespace

ScheduleHooks::ScheduleHooks(ScheduleWindow &window) : m_window(window) {}

Dashboard &ScheduleHooks::dashboard()
{
    if (m_dashboard)
        return *m_dashboard;
    m_dashboard = new Dashboard(m_window, m_window.Display());
    // In the stacking order the window's other children have around it
    // when it is built with them: the scroll readout and the pointer
    // readout above it.
    if (QLabel *above = m_window.Label1())
        m_dashboard->stackUnder(above);
    QObject::connect(&m_dashboard->panel(), &FloatingPanel::dropped, m_dashboard,
                     [this] { ShowTether(); });
    QObject::connect(&m_dashboard->panel(), &FloatingPanel::menuAsked, m_dashboard,
                     [this](QPoint at) { showMenu(at); });
    // The details grid moves the dashboard and asks for its menu like the
    // other parts of the panel.
    m_dashboard->panel().watch(m_dashboard->Details()->viewport());
    QObject::connect(m_dashboard->cmdSize(), &QPushButton::clicked, m_dashboard,
                     [this] { cmdSize_Click(); });
    return *m_dashboard;
}

void ScheduleHooks::ShowDashboard()
{
    AppState &app = m_window.app();
    // Figures that cannot be worked out leave the panel hidden.
    std::optional<DashboardFigures> figures;
    skipOnFailure([&] { figures = WorkOutDashboard(app, m_window.doc()); });
    Dashboard &d = dashboard();
    d.hide();
    d.showFigures(figures);
    if (!figures)
        return;
    // Beside the cursor line when it is on the visible page; else the panel
    // comes back at its former place.
    FloatingPanel &panel = d.panel();
    const double pageLeft = -m_window.placement().displayLeft;
    const double pageWidth = m_window.fDisplay()->width() * m_window.tppX();
    const bool placed = PlaceBesideCursor(panel.place, m_window.CursorX, pageLeft, pageWidth);
    panel.apply();
    if (placed) {
        d.show();
        d.raise();
    }
}

void ScheduleHooks::SetDashboardVisible(bool visible)
{
    // A window whose model has not run has nothing to show on the panel; a
    // panel not built yet has no figures and stays hidden, unbuilt.
    if (visible && m_dashboard && m_dashboard->figures()) {
        m_dashboard->panel().apply();
        m_dashboard->show();
        m_dashboard->raise();
        return;
    }
    if (m_dashboard)
        m_dashboard->hide();
    if (!visible)
        m_window.setTether({});
}

void ScheduleHooks::ShowTether()
{
    FloatingPanel &panel = dashboard().panel();
    const Tether t = TieToCursor(panel.place, m_window.CursorX, m_window.CursorY,
                                 m_window.geometry().PlotBot, 5 * m_window.tppX());
    panel.apply();
    m_window.setTether(t);
}

void ScheduleHooks::GraphDrawn(double panelBottom)
{
    Dashboard &d = dashboard();
    d.hide();
    m_window.setTether({});
    FloatingPanel &panel = d.panel();
    panel.place.top = panelBottom - panel.place.height;
    panel.apply();
}

void ScheduleHooks::PageMoved()
{
    if (m_dashboard)
        m_dashboard->panel().apply();
}

void ScheduleHooks::showMenu(QPoint globalPos)
{
    QWidget *top = m_window.window();
    QMenu *menu = top ? top->findChild<QMenu *>("mnuDashOutput") : nullptr;
    if (popupMenu)
        popupMenu(menu, globalPos);
    else if (menu)
        menu->popup(globalPos);
}

void ScheduleHooks::DashOut(int index)
{
    // A copy or print that fails ends the command without a word; a print
    // job the printer refuses is reported by the printing itself.
    skipOnFailure([&] { dashOut(index); });
}

void ScheduleHooks::dashOut(int index)
{
    AppState &app = m_window.app();
    switch (index) {
    case 0: {
        const platform::Picture picture = CaptureWidget(&dashboard());
        app.ui.clipboardClear();
        app.ui.clipboardSetPicture(picture);
        break;
    }
    case 1: {
        const platform::PrinterChoice choice =
            ShowPrinter(app, {"dashboard", m_window.doc().FileSpec, "Print Dashboard"});
        if (!choice.accepted)
            return;
        const platform::Picture picture = CaptureWidget(&dashboard());
        // At its size on the screen, a page a copy.
        PrintCopies(*choice.job, choice.copies, [&] {
            choice.job->canvas().paintPicture(picture, PrintedInset, PrintedInset,
                                              picture.width * m_window.tppX(),
                                              picture.height * m_window.tppY());
        });
        EndPrintJob(app, *choice.job);
        break;
    }
    case 2:
        app.DashOn = false;
        if (app.frame)
            app.frame->AdjustPEp(app.CursorMinute);
        else
            SetDashboardVisible(false);
        break;
    default:
        break;
    }
}

void ScheduleHooks::cmdSize_Click()
{
    Dashboard &d = dashboard();
    FloatingPanel &panel = d.panel();
    const double tppY = m_window.tppY();
    QWidget *grid = d.Details();
    QPushButton *button = d.cmdSize();
    const DashboardSize size = ToggleDetails(d.property("Tag").toString().toStdString(),
                                             panel.place.top, panel.place.height, grid->y() * tppY,
                                             grid->height() * tppY, button->height() * tppY, tppY);
    button->setText(QString::fromStdString(size.caption));
    panel.place.top = size.top;
    panel.place.height = size.height;
    panel.apply();
    grid->setVisible(size.detailsVisible);
    d.setProperty("Tag", QString::fromStdString(size.tag));
    button->move(button->x(), static_cast<int>(std::lround(size.buttonTop / tppY)));
    d.update();
    SetDashboardVisible(true);
    ShowTether();
}

bool ScheduleHooks::MarkSpan(int keyCode, int shift)
{
    return m_window.doc().MarkSpan(keyCode, shift);
}

void ScheduleHooks::CancelMarks()
{
    m_window.doc().CancelMarks();
}

void ScheduleHooks::DoStats(int mode)
{
    m_window.doc().DoStats(mode);
}

void ScheduleHooks::ShowEventProperties(std::int16_t eventNumber)
{
    m_window.ShowEventProperties(eventNumber);
}

void ScheduleHooks::ShowImportInfo()
{
    m_window.FillImportInfo();
}

void ScheduleHooks::HideInfoBoxes()
{
    m_window.ClearInfoBoxes();
}

} // namespace quav::view
