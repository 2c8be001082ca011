#pragma once

// The statistics window of one schedule (object name "Stats"; one per open
// schedule): summary statistics on five tabs, "Summary", "Work", "Wake",
// "Sleep" and "Events", each a grid over the cell tables of a StatsBook. The
// schedule window hands it its members and asks it to reload
// (tables/StatsWindows.h); the main window's Copy command and CopyGrid menu
// reach OutputData by name, on the window of AppState::StatsWindowId. Its
// figures come from the active copies that the schedule window filled just
// before the reload.

#include "core/NearestLettersNotices.h"
#include "core/StatsBook.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class QTabBar;
class QTableView;
class QTimer;

namespace quav {
struct AppState;
}

namespace quav::tables {

class CellTableModel;

class Stats : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString SchedName READ schedNameProperty WRITE setSchedNameProperty)
    Q_PROPERTY(qulonglong scheduleId READ scheduleIdProperty)
    Q_PROPERTY(qulonglong windowId READ windowIdProperty CONSTANT)
public:
    explicit Stats(AppState &app, QWidget *parent = nullptr);
    ~Stats() override;

    // ---- public members ----------------------------------------------------
    std::string SchedName; // the key by which windows are found; empty: shows nothing
    std::int32_t MaxE = 0;
    DateTime Date0 = 0;
    std::int16_t nDays = 0;
    std::int32_t Dep1 = 0;
    std::int16_t nEvents = 0;
    // The schedule's file, after which the printout's PDF file is named.
    std::string FileSpec;
    // Schedule::id() of the schedule shown: the window follows it through
    // its renames. 0 once the schedule's window closed.
    std::uint64_t scheduleId = 0;
    // This window's own number, never given to another window in the
    // program's run: the CopyGrid items find the window they were asked from
    // by it (AppState::StatsWindowId), whatever name the window carries.
    const std::uint64_t windowId;
    bool Loaded = false;
    float ZDelta = 0;
    std::string ActiveTab; // caption of the tab shown; "Summary" when empty after a load
    std::string GridToolTip;

    // ---- operations ----------------------------------------------------------
    // Clears Loaded and runs the activation, which rebuilds everything.
    void ReLoad();
    // The schedule shown took a new name or file: the window takes them, in
    // its caption too, and the CopyGrid items that were meant for it still
    // are. The figures stay as they are.
    void FollowSchedule(const std::string &name, const std::string &fileSpec);
    // The activation: hides a window without schedule, sets the menus, the
    // caption and StatsScheduleName, and loads when not Loaded.
    void Form_Activate();
    // Rebuilds the figures and grids from the active copies and shows the
    // grid of ActiveTab. A schedule that cannot be read is reported once and
    // leaves every grid empty.
    void LoadEm();
    void ShowTable();
    void HideEm();
    void SetToolTips();
    // The shown tab's grid: 0 to the clipboard, 1 to a .qdt file, 2 to the
    // printer. A cancelled dialog ends it silently.
    Q_INVOKABLE void OutputData(int index);
    // The right-click menu: this window becomes the one the CopyGrid items
    // act on, and the menu pops up at the mouse.
    void DoCopy();
    void Timer1_Timer();

    const StatsBook &book() const { return m_book; }
    // The text of the grid of ActiveTab as copied (TAB) or saved (",").
    std::string DataText(char separator) const;
    // Number of loads so far (each recomputes every figure).
    int loads() const { return m_loads; }

    // ---- controls ----------------------------------------------------------------
    QTabBar *StatTabs = nullptr;
    QTableView *AllStats = nullptr;
    QTableView *WorkStats = nullptr;
    QTableView *WakeStats = nullptr;
    QTableView *SleepStats = nullptr;
    QTableView *EventTable = nullptr;
    QTimer *Timer1 = nullptr;
    // The grid of a tab caption; nullptr for none.
    QTableView *gridOf(const std::string &tab) const;

    // The design size, or as much more as the grid shown needs to show
    // every cell: the window opens at it (tables/StatsWindows.h).
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString schedNameProperty() const { return QString::fromStdString(SchedName); }
    void setSchedNameProperty(const QString &name) { SchedName = name.toStdString(); }
    qulonglong scheduleIdProperty() const { return scheduleId; }
    qulonglong windowIdProperty() const { return windowId; }
    // This window becomes the one the Copy command and the CopyGrid items act on.
    void takeOutputs();
    QString caption() const;
    void watchSubWindow();
    void copyCommand();
    void saveInFile();
    void print();

    AppState &m_app;
    StatsBook m_book;
    std::array<QTableView *, 5> m_grids{};
    std::array<CellTableModel *, 5> m_models{};
    QWidget *m_watched = nullptr;
    // The inner area of the main window's child windows, watched for its size.
    QWidget *m_area = nullptr;
    int m_loads = 0;
    // What the saves of the statistics of the schedule scheduleId (at the
    // time) told the user about nearest letters: the same texts are named
    // once for a schedule.
    NearestLettersNotices m_nearestLetters;
    std::uint64_t m_nearestLettersOf = 0;
};

} // namespace quav::tables
