#pragma once

// The window of one open schedule (object name "Schedule"): it owns the
// schedule document, shows its graph and implements what the document asks
// of its view. The graph has three containers: fBack (the background with
// the scales and captions), fDisplay (the frame showing one page) and inside
// it Display, the surface that spans the whole schedule. Display is never
// held as a picture: it paints the exposed part of the page on demand.

#include "core/PanelPlacement.h"
#include "core/Schedule.h"
#include "core/ScheduleView.h"
#include "view/GraphHooks.h"
#include "view/GraphLayout.h"
#include "view/GraphPainter.h"
#include "view/MinuteTable.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QMdiSubWindow;
class QScrollBar;
class QTimer;

namespace quav {
struct AppState;
}

namespace quav::view {

class DisplayWidget;
class BackWidget;
class EventPanel;
class InfoBox;

class ScheduleWindow : public QWidget, public ScheduleView
{
    Q_OBJECT
public:
    explicit ScheduleWindow(AppState &app, QWidget *parent = nullptr);
    ~ScheduleWindow() override;

    AppState &app() { return m_app; }
    Schedule &doc() { return *m_doc; }
    GraphGeometry &geometry() { return m_geo; }
    GraphPainter &graph() { return *m_graph; }
    const ScreenPlacement &placement() const { return m_place; }

    // Members of the window
    bool PrintIt = false;
    bool WindowInitialised = false;
    bool PageTurned = false;
    bool SyncingScroll = false;
    int LastResizeHeight = 0;
    int LastResizeWidth = 0;
    int passCount() const { return m_passes; }

    // ---- ScheduleView ---------------------------------------------------------
    void DrawSched() override;
    void FillTable() override
    {
        if (m_table)
            m_table->FillTable();
    }
    void ShowWork() override;
    // Reloads the schedule's statistics window, when it has one, once the
    // present event is done (view/RefreshGrids.cpp).
    void RefreshGrids() override;
    // Cursor, paging and caption (GraphCursor.cpp).
    void ShowPEp() override;
    // Minute m brought onto this window's schedule (1 to its last minute;
    // unchanged in a window without minutes): a key or click here moves the
    // cursor only where the red line can go.
    std::int32_t OwnMinute(std::int32_t m) const;
    // The hour at which this schedule's own last page begins: the shared
    // scroll bar may reach further, up to a longer schedule's last page.
    int OwnLastPageHour() const;
    void SetCaption(const std::string &instruction) override;
    void SetBusyPointer(bool busy) override;
    bool TableView() const override { return m_tableView; }
    // The view `table` selects, through SetMode.
    void ShowTableView(bool table) override;
    // The view m_tableView selects, without SetMode's pending run.
    void ShowChosenView() override;
    void TableToArray() override;
    void ShowImportInfo() override { m_hooks->ShowImportInfo(); }
    void EraseEventMarkers() override;
    void MarkEvent(std::int16_t eventNumber) override;
    void FocusDisplay() override;
    // Display receives the focus: a pending redraw runs, then waiting window
    // events once.
    void DisplayGotFocus();
    std::int32_t FirstShownMinute() const override { return m_geo.Dep1; }

    // ---- life cycle -------------------------------------------------------------
    void Form_Activate();
    void Deactivate();
    void LostFocus();
    // The closing question; true when the window may close.
    bool QueryUnload();
    void Form_Unload();
    // The delayed redraw after a resize.
    void RedrawTimerTick();
    // Starts the delayed redraw when the page is no longer laid out for the
    // window's client area (every resize, showing and activation asks).
    void FollowClientArea();
    // The last screen layout was made for the window's present size.
    bool pageFollowsClientArea() const;
    QTimer *redrawTimer() const { return m_redrawTimer; }
    // A screen pass asked for while the frame kept the window hidden waits
    // for the window's showing.
    bool passPending() const { return m_passPending; }

    // The event whose marker lies under a point of Display (twips), 0 none.
    std::int16_t OnEvent(double x, double y) const;

    // Screen metrics, twips per pixel.
    double tppX() const { return m_tppX; }
    double tppY() const { return m_tppY; }

    // Children, found by object name as well.
    QWidget *fBack() const;
    QWidget *fDisplay() const { return m_fDisplay; }
    QWidget *Display() const;
    QComboBox *cboAdjust() const { return m_cbo; }
    // The right-axis captions are hidden from a resize until the redraw
    // that follows it.
    bool captionsHidden() const { return m_captionsHidden; }
    QScrollBar *HScroll1() const { return m_scroll; }
    EventPanel *EventProperties() const { return m_eventPanel; }

    // ---- cursor (GraphCursor.cpp) ---------------------------------------------
    double CursorX = 0; // x of the cursor line on Display (twips)
    double CursorY = 0; // y of the curve at the cursor minute
    double CursorLat = 0;
    double CursorLon = 0;
    bool cursorLineVisible() const { return m_cursorShown; }
    // The x on the desktop of the pixel column the cursor line is drawn in.
    int cursorLineOnScreen() const;
    bool Sleeping() const override { return m_sleeping; }
    bool Working() const override { return m_working; }
    std::string GetLatLon(std::int32_t m);
    void MoveTimerTick();
    QTimer *MoveTimer() const { return m_moveTimer; }
    void SetDashboardVisible(bool visible) override;
    // The dashboard's tether line (RB), painted on Display like the cursor.
    const Tether &tether() const { return m_tether; }
    void setTether(const Tether &tether);

    // ---- output (ScheduleOutput.cpp) -------------------------------------------
    // The table view as clipboard text; empty in graph view.
    std::string GetGridContents();
    // A picture of the graph with the caption line where the scroll bar is,
    // on the clipboard.
    void CaptureSched();
    // Prints the view shown: the minute table, or the graph (then redrawn).
    void PrintSomething();
    // The dashboard menu's item (0 copy, 1 print, 2 hide).
    void DashOut(int index);

    // ---- scrolling (GraphScroll.cpp) -------------------------------------------
    void ShowScroll();
    // The schedule fits one page: no scroll bar, the page starts at minute 1.
    bool fitsOnePage() const;
    int ScrollMax() const override;
    void TakeSharedScroll(int max, int value) override;
    void SelectTimeBase(int index) override;
    QLabel *Label1() const { return m_label1; }
    QTimer *sTimer() const { return m_sTimer; }

    // ---- keys (GraphKeys.cpp) --------------------------------------------------
    // A key pressed in the window: key code and exact shift state (1 Shift,
    // 2 Ctrl, 4 Alt).
    void KeyDown(int keyCode, int shift);
    void SetStatInterval(std::int32_t minute, int mode) override;
    void DoStats(int mode) override;

    // ---- clicks and the view switch (GraphMouse.cpp) ---------------------------
    // Mouse on Display; x and y in twips of the whole schedule surface.
    void DisplayMouseDown(Qt::MouseButton button, int shift, double x, double y);
    void DisplayMouseUp(Qt::MouseButton button, int shift, double x, double y);
    void SetMode();
    // SetMode after its pending run: the chosen view shown, the caption, the
    // focus (when the window had it) and the view menu marks.
    void ShowMode(bool focusHere);
    // Gives the keyboard focus to the view on the screen, graph or table,
    // unless a control of that view has it.
    void FocusShownView();
    void SetViewMenu();
    void ResizeElist();
    void cboAdjustClick(int index);
    void setTableView(bool table) { m_tableView = table; }
    QLabel *lblTTT() const { return m_lblTTT; }
    // The main window's Edit menu, found by name; tests set popupEditMenu
    // to see the pop-up instead of showing it.
    QMenu *editMenu() const;
    std::function<void(QMenu *, QPoint)> popupEditMenu;
    void setMinuteTable(std::unique_ptr<MinuteTable> table);
    MinuteTable *minuteTable() const { return m_table.get(); }
    void setHooks(std::unique_ptr<GraphHooks> hooks);
    GraphHooks &hooks() { return *m_hooks; }

    // ---- marks, readouts and information boxes (GraphBoxes.cpp) -------------
    void ShowEditStart(bool visible) override;
    void ShowIntMark(int index, bool visible) override;
    void ShowIntervalInfo(const std::vector<std::string> &lines, std::int32_t startMinute) override;
    void HideImportInfo() override;
    void ShowSleep() override;
    void HideEditMarks() override;
    void HideEventPanel() override;
    bool SchedInfoVisible() const override;
    void ShowSchedInfo() override;
    // The import information box filled and shown (View > Import Information).
    void FillImportInfo();
    // Hides the schedule, interval, event and import boxes (Esc).
    void ClearInfoBoxes();
    // The boxes and the dashboard hidden.
    void HideAll();
    void ShowEventProperties(std::int16_t eventNumber);
    // The pointer moved over Display (x, y twips of the schedule surface).
    void DisplayMouseMove(Qt::MouseButtons buttons, int shift, double x, double y);
    // The lines of a mark that Display paints: where (twips) and whether.
    struct MarkLine
    {
        bool visible = false;
        double x = 0;
    };
    MarkLine EditStart;
    MarkLine IntMark[2];
    InfoBox *SchedInfo() const { return m_schedInfo; }
    InfoBox *ImportInformation() const { return m_importInfo; }
    InfoBox *IntervalInfo() const { return m_intervalInfo; }
    QLabel *lblWorkInt() const { return m_lblWorkInt; }
    QLabel *lblSleepInt() const { return m_lblSleepInt; }
    // Right releases on fBack (y in twips of fBack) and on the table view's
    // list: the time-base menu on the caption row, the list's menu.
    void BackMouseUp(Qt::MouseButton button, double y, QPoint globalPos);
    bool ListMouseUp(QObject *watched, QEvent *event);
    // Tests see the pop-ups of fBack and the list here instead of their showing.
    std::function<void(QMenu *, QPoint)> popupMenu;
    // Places a box at its twips on the page shown.
    void placeBox(InfoBox *box);
    // The event lines at the selected event on a printed page.
    void printEventPanel(platform::Canvas &page, const GraphGeometry &g,
                         const std::vector<std::string> &lines);

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class DisplayWidget;
    friend class BackWidget;

    // The drawing pass; eventsFirst lets waiting events run before it, as
    // every pass but the one at a hidden window's showing does.
    void drawSched(bool eventsFirst);
    void screenPass();
    // The window's frame in the main window while the frame is hidden; null
    // when it is shown or the window stands on its own.
    QMdiSubWindow *hiddenFrame() const;
    // The frame keeps the window hidden: a screen pass waits for its showing.
    bool drawnWhenShown() const;
    void deferPass();
    void runPendingPass();
    // A widget of the window's hidden frame is polished when it is shown.
    bool polishedWhenShown(QObject *watched) const;
    // The keyboard focus is on the window or one of its controls.
    bool hasKeyboardFocus() const;
    bool m_passPending = false;
    // Closed, and waiting for its deletion.
    bool m_closed = false;
    // False when the printer dialog was cancelled.
    bool printPass();
    // The main window's active child is a window of another kind.
    bool anotherKindActive() const;
    void placeContainers();
    // The time-base selector where it covers no text of the scale.
    void placeSelector();
    void watchSubWindow();
    void buildCursorControls();
    // The pixel column of the display that x (twips from the plot's left,
    // as CursorX) is drawn in.
    int columnOf(double x) const;
    void repaintColumn(double x);
    double displayLeftPx() const;
    ScreenMetrics measureScreen();
    QWidget *outerWindow();
    int px(double twips) const;

    AppState &m_app;
    std::unique_ptr<Schedule> m_doc;
    GraphGeometry m_geo;
    std::unique_ptr<GraphPainter> m_graph;
    ScreenPlacement m_place;
    QSize m_laidOutFor; // the window's size when the page was last laid out

    BackWidget *m_back = nullptr;
    QWidget *m_fDisplay = nullptr;
    DisplayWidget *m_display = nullptr;
    QComboBox *m_cbo = nullptr;
    QScrollBar *m_scroll = nullptr;
    EventPanel *m_eventPanel = nullptr;
    InfoBox *m_schedInfo = nullptr;
    InfoBox *m_importInfo = nullptr;
    InfoBox *m_intervalInfo = nullptr;
    QLabel *m_lblWorkInt = nullptr;
    QLabel *m_lblSleepInt = nullptr;
    void buildBoxes();
    // Every box placed again after the page moved.
    void placeBoxes();
    // The page start moved (a scroll or a page turn): the boxes and panels
    // follow, the page is painted again, and so is fBack, which shows the
    // parts of the page's first and last hour labels beyond the frame.
    void pageMoved();
    // What a drawing pass hides: the boxes about minutes and the import;
    // the schedule information stays (keepSchedInfo after the pass).
    void clearPassBoxes();
    // The schedule information box filled from the header and sized to
    // its lines (its place is left as it is).
    void fillSchedInfo();
    // A shown schedule information box filled again after a pass, where it
    // was on the page and wholly inside it.
    void keepSchedInfo();
    // The panel shown again after printing keeps its lines.
    bool m_keepPanelLines = false;
    // A band step of the pointer readout (work 0, sleep 1).
    void bandStep(int band, double x, double y);
    QTimer *m_redrawTimer = nullptr;

    double m_tppX = 15;
    double m_tppY = 15;
    bool m_tableView = false;
    bool m_inPass = false;
    bool m_redrawAsked = false;
    bool m_placing = false;
    bool m_captionsHidden = false;
    QWidget *m_watched = nullptr;
    // Activated while minimised: the activation runs once the window is
    // restored.
    bool m_activationWaits = false;
    int m_passes = 0;
    bool m_gridsRefreshQueued = false;
    void refreshGridsNow();

    // Cursor, scrolling, keys and clicks
    bool m_cursorShown = false;
    bool m_sleeping = false;
    bool m_working = false;
    bool m_sharing = false; // the main window is bringing the scroll bar in step
    const void *m_keySeen = nullptr;
    quint64 m_keySeenStamp = 0;
    QPointer<QObject> m_keySeenAt;
    QTimer *m_moveTimer = nullptr;
    QTimer *m_sTimer = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_lblTTT = nullptr;
    std::unique_ptr<MinuteTable> m_table;
    std::unique_ptr<GraphHooks> m_hooks;
    Tether m_tether;
};

} // namespace quav::view
