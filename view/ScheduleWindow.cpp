#include "view/ScheduleWindow.h"
#include "view/ApplicationEvents.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/FrameHost.h"
#include "core/PrinterDialog.h"
#include "core/PublicStuff.h"
#include "core/ScheduleFileTitle.h"
#include "core/SkipOnFailure.h"
#include "core/TimeBaseCaption.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "platform/qt/QPainterCanvas.h"
#include "view/EventPanel.h"
#include "view/ExposedCanvas.h"
#include "view/InfoBox.h"
#include "view/OrderedScrollBar.h"
#include "view/ScaleLabels.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace quav::view {

namespace {

// A canvas that measures text as the screen would and draws nothing: the
// full pass of DrawSched runs on it for what the pass works out (counts,
// marker tops, caption places) while the widgets paint their exposed parts.
class MeasureCanvas : public platform::Canvas
{
public:
    MeasureCanvas(QWidget *device, double width, double height, double tppX, double tppY)
        : m_device(device)
        , m_width(width)
        , m_height(height)
        , m_tppX(tppX)
        , m_tppY(tppY)
    {}
    double width() const override { return m_width; }
    double height() const override { return m_height; }
    bool isPrinter() const override { return false; }
    double twipsPerPixelX() const override { return m_tppX; }
    double twipsPerPixelY() const override { return m_tppY; }
    void line(double, double, double x2, double y2, platform::Rgb) override
    {
        currentX = x2;
        currentY = y2;
    }
    void box(double, double, double, double, platform::Rgb, bool) override {}
    void point(double, double, platform::Rgb) override {}
    void circle(double, double, double, platform::Rgb, bool, platform::Rgb, double, double) override
    {}
    void print(const std::string &text) override { currentY += textHeight(text); }
    double textWidth(const std::string &text) const override
    {
        Measured &m = measured();
        const auto known = m.widths.find(text);
        if (known != m.widths.end())
            return known->second;
        const double w = m.metrics.horizontalAdvance(QString::fromStdString(text)) * m_tppX;
        m.widths.emplace(text, w);
        return w;
    }
    double textHeight(const std::string &) const override
    {
        return measured().metrics.height() * m_tppY;
    }
    void clear(platform::Rgb) override {}

private:
    // A pass measures the same few texts in the same few fonts many times:
    // each font's metrics and each text's width are worked out once.
    struct Measured
    {
        platform::Font font;
        QFontMetricsF metrics;
        std::unordered_map<std::string, double> widths;
    };
    Measured &measured() const
    {
        for (Measured &m : m_measured)
            if (m.font == font)
                return m;
        m_measured.push_back({font, QFontMetricsF(platform::toQFont(font), m_device), {}});
        return m_measured.back();
    }

    QWidget *m_device;
    double m_width, m_height, m_tppX, m_tppY;
    mutable std::deque<Measured> m_measured;
};

} // namespace

// The whole-schedule surface; paints only what is exposed.
class DisplayWidget : public QWidget
{
public:
    explicit DisplayWidget(ScheduleWindow &w, QWidget *parent) : QWidget(parent), m_w(w)
    {
        setObjectName("Display");
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        // Moves without a button reach the interval readouts.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Each pass paints every layer of its part, so the parts of one
        // stretch of page share a pass (see PaintGroups).
        for (const QRegion &part : PaintGroups(event->region()))
            paintPart(part);
    }

private:
    void paintPart(const QRegion &part)
    {
        QPainter p(this);
        const double tppX = m_w.tppX();
        const double tppY = m_w.tppY();
        const ScreenPlacement &pl = m_w.m_place;
        const GraphGeometry &g = m_w.m_geo;
        const QRect exposed = part.boundingRect();
        // A part paints only itself: the page-wide fills of the bands would
        // otherwise wipe a part painted before it.
        if (part.rectCount() > 1)
            p.setClipRegion(part);
        else
            p.setClipRect(exposed);
        p.fillRect(exposed, Qt::white);
        if (!m_w.WindowInitialised || !g.valid() || m_w.doc().nDays < 1)
            return;
        const double leftPx = pl.displayLeft / tppX;
        // Right of the schedule's end the frame shows the window colour.
        const double endPx = leftPx + pl.displayWidth / tppX;
        if (endPx < width())
            p.fillRect(QRectF(endPx, 0, width() - endPx, height()),
                       platform::toQColor(colours::Toolbar));
        p.translate(leftPx, 0);
        ExposedCanvas canvas(p, pl.displayWidth, height() * tppY, rect(), part, m_scratch);
        GraphPainter &gp = *m_w.m_graph;
        const double x1 = (exposed.left() - leftPx) * tppX;
        const double x2 = (exposed.right() + 1 - leftPx) * tppX;
        gp.printIt = false;
        gp.countingPass = false;
        gp.coalesce = true;
        gp.frame.pageLeft = -pl.displayLeft;
        // What is drawn a few pixels outside the exposed part can still reach
        // into it (wide pens, a segment from the minute before, rounding).
        const double reach = 4 * tppX;
        const MinuteRange exposedMinutes = ExposedMinutes(g, x1 - reach, x2 + reach);
        gp.visibleFrom = exposedMinutes.from;
        gp.visibleTo = exposedMinutes.to;
        gp.PaintDisplay(canvas);
        gp.coalesce = false;
        gp.visibleFrom = 1;
        gp.visibleTo = std::numeric_limits<std::int32_t>::max();
        // The cursor line, where the last cursor move placed it.
        if (m_w.cursorLineVisible()) {
            canvas.drawMode = platform::DrawMode::CopyPen;
            canvas.drawWidth = 1;
            canvas.line(m_w.CursorX, g.PlotTop, m_w.CursorX, g.LightBandTop, colours::Red);
        }
        // The start line of a pending span and the statistics interval lines.
        canvas.drawStyle = platform::PenStyle::Dot;
        if (m_w.EditStart.visible)
            canvas.line(m_w.EditStart.x, g.PlotTop, m_w.EditStart.x, g.LightBandTop, colours::Red);
        for (const ScheduleWindow::MarkLine &mark : m_w.IntMark)
            if (mark.visible)
                canvas.line(mark.x, g.PlotTop, mark.x, g.LightBandTop, colours::Blue);
        canvas.drawStyle = platform::PenStyle::Solid;
        // The dashboard's tether, dotted green.
        if (const Tether &t = m_w.tether(); t.visible) {
            canvas.drawStyle = platform::PenStyle::Dot;
            canvas.line(t.x1, t.y1, t.x2, t.y2, colours::DarkGreen);
            canvas.drawStyle = platform::PenStyle::Solid;
        }
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        m_w.DisplayGotFocus();
    }
    // A press that gives the graph the focus lets waiting events run before
    // it reaches the graph (the focus redraws the graph): the release of a
    // quick click can come first. It is kept until its press has been
    // handled, or the readout the press shows would stay on the graph.
    void mousePressEvent(QMouseEvent *event) override
    {
        m_down |= event->button();
        forward(event, true);
        if (m_early && m_early->button() == event->button() &&
            m_early->timestamp() >= event->timestamp()) {
            m_down &= ~event->button();
            forward(m_early.get(), false);
        }
        m_early.reset();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!(m_down & event->button())) {
            m_early.reset(event->clone());
            event->accept();
            return;
        }
        m_down &= ~event->button();
        forward(event, false);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const double x = event->position().x() * m_w.tppX() - m_w.m_place.displayLeft;
        const double y = event->position().y() * m_w.tppY();
        m_w.DisplayMouseMove(event->buttons(), shiftOf(event), x, y);
        event->accept();
    }

    static int shiftOf(const QMouseEvent *event)
    {
        int shift = 0;
        if (event->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (event->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (event->modifiers() & Qt::AltModifier)
            shift |= 4;
        return shift;
    }

    void forward(QMouseEvent *event, bool press)
    {
        // To twips of the whole schedule: the widget is a page wide and
        // shows the schedule from displayLeft.
        const double x = event->position().x() * m_w.tppX() - m_w.m_place.displayLeft;
        const double y = event->position().y() * m_w.tppY();
        int shift = 0;
        if (event->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (event->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (event->modifiers() & Qt::AltModifier)
            shift |= 4;
        if (press)
            m_w.DisplayMouseDown(event->button(), shift, x, y);
        else
            m_w.DisplayMouseUp(event->button(), shift, x, y);
        event->accept();
    }

private:
    ScheduleWindow &m_w;
    WideLineScratch m_scratch;            // where wide lines cut by the exposed part are drawn
    Qt::MouseButtons m_down;              // pressed on the graph, not yet released
    std::unique_ptr<QMouseEvent> m_early; // a release that came before its press
};

// The background with the scale numbers, captions and legend.
class BackWidget : public QWidget
{
public:
    explicit BackWidget(ScheduleWindow &w, QWidget *parent) : QWidget(parent), m_w(w)
    {
        setObjectName("fBack");
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        platform::QPainterCanvas canvas(p, false, width() * m_w.tppX(), height() * m_w.tppY());
        canvas.clear(colours::Toolbar);
        if (!m_w.WindowInitialised)
            return;
        GraphPainter &gp = *m_w.m_graph;
        gp.printIt = false;
        gp.countingPass = false;
        // fBack shows the parts of the page's edge labels beyond the frame:
        // it paints before Display, for the page as it is now.
        gp.frame.pageLeft = -m_w.m_place.displayLeft;
        gp.hideRightCaptions = m_w.m_captionsHidden;
        gp.PaintBack(canvas);
        gp.hideRightCaptions = false;
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_w.BackMouseUp(event->button(), event->position().y() * m_w.tppY(),
                        event->globalPosition().toPoint());
    }

private:
    ScheduleWindow &m_w;
};

ScheduleWindow::ScheduleWindow(AppState &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName("Schedule");
    help::SetTopic(this, help::ScheduleWindow);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_doc = std::make_unique<Schedule>(app, this);
    m_graph = std::make_unique<GraphPainter>(*m_doc, m_geo);

    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    m_tppX = std::round(1440.0 / dpiX);
    m_tppY = std::round(1440.0 / dpiY);
    m_graph->tppX = m_tppX;
    m_graph->tppY = m_tppY;

    m_back = new BackWidget(*this, this);
    m_cbo = new QComboBox(m_back);
    m_cbo->setObjectName("cboAdjust");
    m_cbo->addItems({"Base", "Local", "Zulu"});
    // A new window opens showing the time base in force, no entry for
    // Mission; its passes leave the selector as it is under Mission, so the
    // list would otherwise keep its first entry, "Base".
    SelectTimeBase(m_app.TimeBase);
    m_cbo->setFocusPolicy(Qt::NoFocus);
    m_fDisplay = new QWidget(m_back);
    m_fDisplay->setObjectName("fDisplay");
    m_display = new DisplayWidget(*this, m_fDisplay);
    m_scroll = new OrderedScrollBar(Qt::Horizontal, m_fDisplay);
    m_scroll->setObjectName("HScroll1");
    m_eventPanel = new EventPanel(*this, m_display);
    buildBoxes();

    m_redrawTimer = new QTimer(this);
    m_redrawTimer->setObjectName("RedrawTimer");
    m_redrawTimer->setInterval(250);
    m_redrawTimer->setSingleShot(true);
    connect(m_redrawTimer, &QTimer::timeout, this, &ScheduleWindow::RedrawTimerTick);

    connect(m_cbo, qOverload<int>(&QComboBox::activated), this, &ScheduleWindow::cboAdjustClick);
    buildCursorControls();
    // The window loses the focus when it moves to a widget outside it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old && now && (old == this || isAncestorOf(old)) && now != this && !isAncestorOf(now))
            LostFocus();
        // A click on the window's frame or title bar (or a dialog closing
        // onto it) focuses the frame itself, where no key is handled: the
        // keys belong to the view in front.
        if (now && (now == this || now == outerWindow()))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const QWidget *focus = QApplication::focusWidget();
                    if (focus == this || focus == outerWindow())
                        FocusShownView();
                },
                Qt::QueuedConnection);
    });
    resize(800, 500);
}

ScheduleWindow::~ScheduleWindow()
{
    // The document must not call back into a half-destroyed window, nor the
    // application's events reach it.
    m_doc->setView(nullptr);
    StopWatchingApplicationEvents(*this);
}

QWidget *ScheduleWindow::fBack() const
{
    return m_back;
}

QWidget *ScheduleWindow::Display() const
{
    return m_display;
}

int ScheduleWindow::px(double twips) const
{
    return static_cast<int>(std::lround(twips / m_tppX));
}

QWidget *ScheduleWindow::outerWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub;
    return this;
}

ScreenMetrics ScheduleWindow::measureScreen()
{
    // The fonts and sizes measured are those of a polished window, also in
    // a window drawn before it is first shown.
    ensurePolished();
    ScreenMetrics m;
    m.scaleWidth = width() * m_tppX;
    m.scaleHeight = height() * m_tppY;
    m.tppX = m_tppX;
    m.tppY = m_tppY;
    m.twoPixelsX = 2 * m_tppX;
    m.cboWidth = m_cbo->sizeHint().width() * m_tppX;
    m.hScrollHeight = m_scroll->sizeHint().height() * m_tppY;
    MeasureCanvas c(m_back, 0, 0, m_tppX, m_tppY);
    m.backTextWidthXXXX = c.textWidth("XXXX");
    m.backTextWidthXXXXXXX = c.textWidth("XXXXXXX");
    m.backTextHeightX = c.textHeight("X");
    m.displayTextHeightX = c.textHeight("X");
    return m;
}

void ScheduleWindow::placeContainers()
{
    const ScreenPlacement &p = m_place;
    // The layout's own changes of the scroll bar scroll nothing; a nested
    // placing leaves the flag as the outer one set it.
    const QScopedValueRollback<bool> placing(m_placing, true);
    m_back->setGeometry(0, 0, px(p.fBackWidth),
                        static_cast<int>(std::lround(p.fBackHeight / m_tppY)));
    m_cbo->move(px(p.cboLeft), m_cbo->y());
    m_cbo->resize(m_cbo->sizeHint());
    if (m_app.TimeBase >= 0 && m_app.TimeBase <= 2)
        m_cbo->setCurrentIndex(m_app.TimeBase);
    m_fDisplay->setGeometry(
        px(p.fDisplayLeft), static_cast<int>(std::lround(p.fDisplayTop / m_tppY)),
        px(p.fDisplayWidth), static_cast<int>(std::lround(p.fDisplayHeight / m_tppY)));
    m_scroll->setRange(p.hScrollMin, p.hScrollMax);
    m_scroll->setPageStep(p.hScrollLargeChange);
    m_scroll->setSingleStep(1);
    m_scroll->setValue(p.hScrollValue);
    m_scroll->setGeometry(0, static_cast<int>(std::lround(p.hScrollTop / m_tppY)),
                          px(p.hScrollWidth), m_scroll->sizeHint().height());
    m_display->setGeometry(0, 0, px(p.fDisplayWidth),
                           std::max(0, static_cast<int>(std::lround(p.displayHeight / m_tppY))));
    m_graph->frame.backWidth = p.fBackWidth;
    m_graph->frame.fDisplayLeft = p.fDisplayLeft;
    m_graph->frame.fDisplayTop = p.fDisplayTop;
    m_graph->frame.fDisplayWidth = p.fDisplayWidth;
    m_graph->frame.displayWidth = p.displayWidth;
}

void ScheduleWindow::DrawSched()
{
    drawSched(true);
}

void ScheduleWindow::drawSched(bool eventsFirst)
{
    // A redraw asked for while a pass runs (from the events the pass lets
    // run) comes after it instead of inside it.
    if (m_inPass) {
        if (m_doc->DisChanged || PrintIt)
            m_redrawAsked = true;
        return;
    }
    if (!PrintIt && m_doc->DisChanged && drawnWhenShown()) {
        deferPass();
        return;
    }
    // A window showing its table stays in it: a redraw asked by another
    // window's change waits, with DisChanged, until the graph is shown again.
    if (!PrintIt && m_doc->DisChanged && m_tableView && WindowInitialised)
        return;
    m_inPass = true;
    do {
        m_redrawAsked = false;
        if (eventsFirst)
            m_app.ui.processEvents();
        eventsFirst = true;
        if (m_doc->nDays < 1)
            break;
        const bool printed = PrintIt;
        if (PrintIt) {
            if (!printPass()) {
                // A cancelled printer dialog ends the operation at once: no
                // flag changes and nothing else runs.
                m_redrawAsked = false;
                break;
            }
        } else if (m_doc->DisChanged) {
            screenPass();
        } else {
            continue;
        }
        // End of the operation.
        m_doc->DisChanged = false;
        m_app.NewSchedule = false;
        WindowInitialised = true;
        if (m_app.frame)
            m_app.frame->ConfigureMenus();
        SetBusyPointer(false);
        m_back->show();
        m_keepPanelLines = printed;
        // The first page of the run places the cursor for every window.
        if (m_app.CursorMinute == 0)
            m_doc->MoveSharedCursor(m_geo.Dep1);
        else
            ShowPEp();
        m_keepPanelLines = false;
        ++m_passes;
        m_app.ui.processEvents();
        if (m_redrawAsked && !PrintIt)
            m_doc->DisChanged = true;
    } while (m_redrawAsked);
    m_inPass = false;
}

QMdiSubWindow *ScheduleWindow::hiddenFrame() const
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    return sub && sub->isHidden() ? sub : nullptr;
}

bool ScheduleWindow::drawnWhenShown() const
{
    // The frame hides a window while its file is read, and for good when a
    // batch import leaves it in the background: nobody sees its page until
    // it is shown, and the page is laid out for the size it is shown at. The
    // first pass of the program places the shared cursor from the page it
    // lays out, so it is never put off.
    return hiddenFrame() && m_doc->nDays >= 1 && m_app.CursorMinute != 0;
}

bool ScheduleWindow::polishedWhenShown(QObject *watched) const
{
    // A widget asks to be polished soon after it is made; showing polishes
    // whatever it shows anyway. The frame of a window it keeps hidden, and
    // everything in it, waits for that.
    QMdiSubWindow *sub = hiddenFrame();
    if (!sub)
        return false;
    for (QObject *o = watched; o; o = o->parent())
        if (o == sub)
            return true;
    return false;
}

void ScheduleWindow::deferPass()
{
    m_passPending = true;
    // What a pass leaves outside the page is left now: the end of the
    // operation, the page span and the scroll range the shared scrolling
    // reads from every window, and the caption the Window menu lists.
    m_doc->DisChanged = false;
    m_app.NewSchedule = false;
    WindowInitialised = true;
    clearPassBoxes();
    m_label1->hide();
    // The page start as the screen layout would place it; only a window
    // narrower than a few pixels an hour places it otherwise, and the pass
    // at the showing places it again anyway.
    PageWindow(m_geo, m_app.DisplaySpanHours);
    const std::int32_t max = ScrollHours(m_doc->MaxE, m_geo.PrintSpan);
    const std::int32_t value = ScrollValueLaidOut(m_scroll->value(), max);
    if (value != m_scroll->value())
        m_geo.Dep1 = 60 * value + 1;
    if (m_doc->MaxE <= m_geo.PrintSpan)
        m_geo.Dep1 = 1;
    {
        const QScopedValueRollback<bool> placing(m_placing, true);
        m_scroll->setRange(0, max);
        m_scroll->setValue(value);
    }
    if (m_app.frame)
        m_app.frame->ConfigureMenus();
    // The page follows the shared cursor, the caption reads it out, the
    // menus follow the event at it, as after a pass.
    ShowPEp();
}

void ScheduleWindow::runPendingPass()
{
    if (!m_passPending)
        return;
    m_passPending = false;
    m_doc->DisChanged = true;
    if (m_tableView)
        return; // the table is shown; the graph is drawn when it is looked at
    // Laid out before any other event runs: nothing sees the window shown
    // without its page.
    drawSched(false);
}

void ScheduleWindow::screenPass()
{
    m_passPending = false;
    m_captionsHidden = false;
    PageWindow(m_geo, m_app.DisplaySpanHours);
    // Drawing the graph always leaves the window in graph view.
    if (m_tableView || (m_table && m_table->shown())) {
        if (m_table) {
            m_table->grid()->hide();
            m_table->list()->hide();
        }
        m_tableView = false;
        fBack()->show();
        SetViewMenu();
    }
    m_tableView = false;
    m_doc->DisChanged = false;
    m_laidOutFor = size();
    m_place = LayoutScreenPage(m_geo, measureScreen(), m_doc->MaxE, m_app.RightAxisCurve,
                               m_scroll->value());
    placeContainers();
    m_display->show();
    // The boxes about minutes and the scroll readout are hidden by every
    // pass; the schedule information is filled again at the end of it.
    clearPassBoxes();
    m_label1->hide();
    // The span start and statistics interval lines stand at the pixel of
    // their minute on the page they were placed on; a pass may lay the page
    // out at another scale (a resized or re-tiled window, a zoom), so they
    // go with it, as the statistics box does.
    HideEditMarks();
    m_hooks->SetDashboardVisible(false);
    // A failing step is skipped; the bands show the lists as they were.
    skipOnFailure([&] { m_doc->GetIntervals(); });
    DerivedQuantities(m_geo, m_app.ScaleMinimum, m_app.DisplaySpanHours);
    SetBusyPointer(true);
    GraphPainter &gp = *m_graph;
    gp.printIt = false;
    gp.visibleFrom = 1;
    gp.visibleTo = std::numeric_limits<std::int32_t>::max();
    if (m_geo.valid()) {
        MeasureCanvas display(m_display, m_place.displayWidth, m_place.displayHeight, m_tppX,
                              m_tppY);
        MeasureCanvas back(m_back, m_place.fBackWidth, m_place.fBackHeight, m_tppX, m_tppY);
        gp.countingPass = true;
        gp.frame.pageLeft = -m_place.displayLeft;
        try {
            gp.PaintDisplay(display);
            gp.PaintBack(back);
        } catch (const std::exception &) {
            m_app.ui.progressHide();
        }
        gp.countingPass = false;
        // The dashboard sits on the event markers, or on the plot's bottom.
        m_hooks->GraphDrawn(m_doc->Header.EventCount > 0 ? m_geo.EventMarkTop : m_geo.PlotBot);
        placeSelector();
        m_cbo->show();
    }
    keepSchedInfo();
    m_back->update();
    m_display->update();
}

void ScheduleWindow::placeSelector()
{
    // The selector stands just above the band legend: below it, where the
    // legend ends, the time axis prints its time-base caption, which the
    // selector would cover. Where a short plot puts a number of the scale,
    // or the scale's caption, under that place, it stands in the band of
    // the day labels above the plot instead, beside the first of them.
    const int legendTop =
        static_cast<int>(std::lround((m_place.fDisplayTop + m_geo.PlotBot) / m_tppY));
    const int usual = std::max(0, legendTop - m_cbo->height() - 2);
    const int spare =
        static_cast<int>(std::lround((m_place.fDisplayTop + m_geo.HeaderTop) / m_tppY));
    // What the scale's texts cover: a number its digits (the text's box
    // holds room for accents and descenders it has none of), the turned
    // caption its whole box.
    std::vector<Box> texts;
    for (const GraphPainter::ScaleText &t : m_graph->scaleTexts) {
        const QFontMetricsF fm(platform::toQFont(t.font), m_back);
        const double left = t.left / m_tppX;
        const double top = t.top / m_tppY;
        const QString text = QString::fromStdString(t.text);
        if (t.turned) {
            texts.push_back({left, top, left + fm.height(), top + fm.horizontalAdvance(text)});
        } else {
            const QRectF ink = fm.tightBoundingRect(text);
            const double baseline = top + fm.ascent();
            texts.push_back({left + ink.left(), baseline + ink.top(), left + ink.right(),
                             baseline + ink.bottom()});
        }
    }
    const double y =
        SelectorTop(m_cbo->x(), m_cbo->x() + m_cbo->width(), m_cbo->height(), usual, spare, texts);
    m_cbo->move(m_cbo->x(), static_cast<int>(y));
}

bool ScheduleWindow::printPass()
{
    platform::PrinterChoice choice = ShowPrinter(m_app, {"graph", m_doc->FileSpec});
    if (!choice.accepted)
        return false; // PrintIt stays set; the caller clears it
    // The event panel goes on paper as the screen showed it before the pass.
    const bool panelShown =
        !m_eventPanel->isHidden() && m_eventPanel->EventShown == m_doc->SelectedEvent;
    const std::vector<std::string> panelLines = m_eventPanel->lines();
    clearPassBoxes();
    GraphGeometry saved = m_geo;
    GraphPainter &gp = *m_graph;
    PrintCopies(*choice.job, choice.copies, [&] {
        platform::Canvas &page = choice.job->canvas();
        GraphGeometry g = saved;
        PageWindow(g, m_app.DisplaySpanHours);
        PrinterMetrics pm;
        pm.pageWidth = page.width();
        pm.textWidthXXXXX = page.textWidth("XXXXX");
        pm.textHeightX = page.textHeight("X");
        const double titleY = LayoutPrinterPage(g, pm, m_app.RightAxisCurve);
        skipOnFailure([&] { m_doc->GetIntervals(); });
        DerivedQuantities(g, m_app.ScaleMinimum, m_app.DisplaySpanHours);
        SetBusyPointer(true);
        GraphPainter printer(*m_doc, g);
        printer.tppX = m_tppX;
        printer.tppY = m_tppY;
        printer.printIt = true;
        printer.nSleep = gp.nSleep;
        try {
            printer.PaintPage(page, titleY);
            if (panelShown)
                printEventPanel(page, g, panelLines);
        } catch (const std::exception &) {
            m_app.ui.progressHide();
        }
        gp.nSleep = printer.nSleep;
    });
    EndPrintJob(m_app, *choice.job);
    PrintIt = false;
    m_display->update();
    return true;
}

void ScheduleWindow::ShowWork()
{
    // Callers changed work minutes: the band follows the status words.
    skipOnFailure([&] { m_doc->GetIntervals(); });
    m_display->update();
}

void ScheduleWindow::SetBusyPointer(bool busy)
{
    m_app.ui.setBusy(busy);
    if (busy)
        m_display->setCursor(Qt::WaitCursor);
    else
        m_display->unsetCursor();
}

void ScheduleWindow::EraseEventMarkers()
{
    m_display->update();
}

void ScheduleWindow::MarkEvent(std::int16_t)
{
    m_display->update();
}

void ScheduleWindow::FocusDisplay()
{
    m_display->setFocus();
}

std::int16_t ScheduleWindow::OnEvent(double x, double y) const
{
    MeasureCanvas c(m_display, 0, 0, m_tppX, m_tppY);
    return m_graph->OnEvent(x, y, c.textWidth("W"), c.textHeight("W"));
}

// ---- life cycle -----------------------------------------------------------------

void ScheduleWindow::Form_Activate()
{
    // A closed window waits for its deletion: a click that still lands on it
    // (the toolkit may hand it the focus meanwhile) must not let the waiting
    // events run, which would delete it under the toolkit's own handling.
    if (m_closed)
        return;
    // A click on the window behind activates it before the click reaches
    // its target: the click's release, queued already, waits for it.
    const platform::InputHold held(m_app.ui);
    Schedule &s = *m_doc;
    m_app.FromConverter = s.XTW;
    // Activated as an icon, the window puts the rest off until it is
    // restored while still the active one.
    m_activationWaits = outerWindow()->isMinimized();
    if (m_activationWaits)
        return;
    // The view menu marks, and the buttons that follow them, show the view
    // of the window in front.
    SetViewMenu();
    if (m_app.frame)
        m_app.frame->ConfigureMenus();
    // The page follows a size this window was given while another window
    // was active.
    FollowClientArea();
    if (!s.SchChanged && !s.RefreshRequested) {
        // The parameters dialog shows the set of the window in front, also
        // when nothing else of this window needs refreshing. A window still
        // to be set up takes its header first (below, at a later activation).
        if (WindowInitialised)
            skipOnFailure([&] { s.SetParamsForm(); });
        return;
    }
    s.RefreshRequested = false;

    const QPointer<ScheduleWindow> self(this);
    m_app.ui.processEvents();
    if (!self || m_closed)
        return;
    PageTurned = false;
    SyncingScroll = false;

    if (!WindowInitialised && (s.PendingNewSchedule || m_app.NewSchedule))
        s.SetUpNewSchedule();

    s.nDays = s.Header.Days;
    s.MaxE = MaxEFor(s.nDays);
    s.ZDelta = s.Header.ZuluDelta;
    if (std::abs(s.ZDelta) > 49)
        s.ZDelta = s.ZDelta / 100.0f;
    skipOnFailure([&] {
        if (s.RecalcNeeded)
            s.EnableRecalc();
        else
            s.CancelRecalc();
    });
    skipOnFailure([&] { s.SetParamsForm(); });
    QWidget *outer = outerWindow();
    if (m_app.LastWindowState == 2 && !outer->isMaximized())
        outer->showMaximized();
    else if (m_app.LastWindowState == 0 && outer->isMaximized())
        outer->showNormal();
    // A schedule is named after its file: only after a file name with its
    // extension, never after the folder and name a rename keeps it under
    // until it is saved, which may hold periods of their own.
    if (s.FileSpec != s.FileSpecOfName) {
        if (const std::optional<std::string> title = ScheduleFileTitle(s.FileSpec)) {
            s.Header.Name = *title;
            PublicStuff::SetCurrentDirectory(m_app, s.FileSpec);
        }
    }
    s.SchedName = Trim(s.Header.Name.text());
    if (m_app.frame) {
        // The statistics window follows the name the file may just have given.
        m_app.frame->SetStatCaption(s);
        m_app.frame->ShowImportInfoItem(s.Header.ImportDate != 0);
    }
    s.Date0 = s.Header.StartDate;
    WindowInitialised = true;
    // The keys go to the view in front, graph or table.
    FocusShownView();
    s.DST = (s.Status.valueAt(FirstMinute, 0) & Flag::DST) ? 1 : 0;
    SetCaption("");
}

void ScheduleWindow::Deactivate()
{
    // The boxes about this window's minutes go when another window comes to
    // the front; a switch to another program leaves them where they are.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        ClearInfoBoxes();
    // Leaving the window only stops the reminder: the pending run stays
    // marked and its reminder comes back with the next activation.
    skipOnFailure([&] { m_doc->StopRecalcReminder(); });
    if (m_app.frame)
        m_app.frame->ConfigureMenus();
}

void ScheduleWindow::LostFocus()
{
    // As when leaving the window, the pending run stays marked; only its
    // reminder stops.
    skipOnFailure([&] { m_doc->StopRecalcReminder(); });
    if (m_app.frame)
        m_app.frame->ConfigureMenus();
}

bool ScheduleWindow::QueryUnload()
{
    if (!m_doc->SchChanged)
        return true;
    switch (PublicStuff::AskSaveChanges(m_app, m_doc->FileSpec)) {
    case platform::Answer::Yes:
        return m_doc->SaveAs();
    case platform::Answer::No:
        return true;
    default:
        return false;
    }
}

void ScheduleWindow::Form_Unload()
{
    const std::string name = Trim(m_doc->Header.Name.text());
    if (name.empty())
        return;
    if (m_app.frame) {
        m_app.frame->KillStatForm(*m_doc);
        m_app.frame->SetClosingSchedule();
        m_app.frame->ConfigureMenus();
    }
}

void ScheduleWindow::closeEvent(QCloseEvent *event)
{
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    m_closed = true;
    event->accept();
}

void ScheduleWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The table and its header list fill the window at every size.
    if (m_tableView)
        ResizeElist();
    FollowClientArea();
}

void ScheduleWindow::FollowClientArea()
{
    // A pass waiting for the window's showing lays the page out for the
    // size it is shown at.
    if (outerWindow()->isMinimized() || !WindowInitialised || m_passPending)
        return;
    // A resize caused while another kind of window is active is not ours to
    // act on, unless the Window menu is arranging the windows; the page
    // follows at this window's next activation.
    if (anotherKindActive() && !m_app.ArrangingWindows)
        return;
    // Nothing to do while the page is laid out for this size and no redraw
    // is coming; repeated events of the size a coming redraw answers cost
    // nothing either.
    if (pageFollowsClientArea() && !m_redrawTimer->isActive()) {
        LastResizeHeight = height();
        LastResizeWidth = width();
        return;
    }
    if (height() == LastResizeHeight && width() == LastResizeWidth && m_redrawTimer->isActive())
        return;
    LastResizeHeight = height();
    LastResizeWidth = width();
    // One redraw 250 ms after the last of a run of resizes.
    m_redrawTimer->start();
    // The selector and the captions are placed again by that redraw; until
    // then they would stand where the old size put them.
    m_cbo->hide();
    m_captionsHidden = true;
    m_back->update();
}

bool ScheduleWindow::pageFollowsClientArea() const
{
    return m_laidOutFor == size();
}

bool ScheduleWindow::anotherKindActive() const
{
    // The main window's active child is its current one even while a dialog
    // or another program has the focus: the area then has no active window
    // of its own, and the windows it holds still resize (a maximised child
    // when the tool strip comes and goes).
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return false; // a window on its own is always the active one
    QMdiSubWindow *current = area->currentSubWindow();
    return current && current->widget() && current->widget()->objectName() != objectName();
}

void ScheduleWindow::RedrawTimerTick()
{
    QWidget *outer = outerWindow();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(outer)) {
        if (QMdiArea *area = sub->mdiArea()) {
            const QSize inner = area->viewport()->size();
            QSize size = sub->size();
            if (!sub->isMaximized()) {
                size.setHeight(std::max(size.height(), inner.height() / 4));
                size.setWidth(std::max(size.width(), inner.width() / 4));
                if (size != sub->size())
                    sub->resize(size);
            }
        }
    }
    // The pass below lays the page out for the size just set.
    m_redrawTimer->stop();
    m_doc->DisChanged = true;
    if (!m_tableView)
        DrawSched();
    m_app.LastWindowState = outer->isMaximized() ? 2 : outer->isMinimized() ? 1 : 0;
}

void ScheduleWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchSubWindow();
    // A window drawn while hidden is drawn now, at the size it shows.
    runPendingPass();
    // A page drawn while the window was hidden was laid out for the size it
    // had then.
    FollowClientArea();
}

bool ScheduleWindow::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchSubWindow();
    // The table's grid or list asks for another width (a fill, a renamed
    // schedule): the two are laid out again.
    if (event->type() == QEvent::LayoutRequest && m_tableView)
        ResizeElist();
    return QWidget::event(event);
}

void ScheduleWindow::watchSubWindow()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub || m_watched == sub)
        return;
    m_watched = sub;
    // The MDI area marks the active child in its window state.
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                const bool was = before.testFlag(Qt::WindowActive);
                const bool is = now.testFlag(Qt::WindowActive);
                if (is && !was) {
                    Form_Activate();
                } else if (was && !is) {
                    m_activationWaits = false;
                    Deactivate();
                } else if (is && m_activationWaits && !now.testFlag(Qt::WindowMinimized)) {
                    Form_Activate();
                }
            });
}

} // namespace quav::view
