#pragma once

// "Schedule grid": the schedule's sleep and work as one row per day of 96
// quarter-hour cells, in home (base) or Zulu time. The planner drags over
// cells to read times, lengths and events, and paints the selection as sleep
// (with its environment), work or wake; every edit goes into
// AppState::ActiveStatus at once and the grid is reloaded from it. OK hands
// the minutes back to the opening command; Cancel leaves the schedule as it
// was. The cells themselves are core/ScheduleGridCells.h.

#include "core/Records.h"
#include "core/ScheduleGridCells.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace quav {

struct AppState;
class Schedule;

namespace editors {

// The grid's cells as a table: column 0 the dates, 1..96 the quarter hours,
// coloured from the cell classes; the selection is a rectangle.
class ScheduleGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ScheduleGridModel(AppState &app, GridCells &cells, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setDates(std::vector<std::string> dates) { m_dates = std::move(dates); }
    void setBoldRows(int first, int last)
    {
        m_boldFirst = first;
        m_boldLast = last;
    }
    // Selection from (row, col) to (rowSel, colSel); row -1: none.
    void setSelection(int row, int col, int rowSel, int colSel);
    void resetAll();
    void refreshCells();

private:
    AppState &m_app;
    GridCells &m_cells;
    std::vector<std::string> m_dates;
    int m_boldFirst = -1, m_boldLast = -2;
    int m_row = -1, m_col = -1, m_rowSel = -1, m_colSel = -1;
};

class ScheduleGrid : public QDialog
{
    Q_OBJECT
public:
    explicit ScheduleGrid(AppState &app, QWidget *parent = nullptr);

    // ---- what the opening command sets and reads ---------------------------
    std::int16_t eTB = 0;
    std::int16_t nDays = 0;
    DateTime Date0 = 0;
    std::int32_t MaxE = 0;
    float ZDelta = 0;
    bool Canceled = false;

    // Prepares one opening on a schedule whose minutes are in ActiveStatus:
    // resets selection and copied rows, lays out and loads the grid, takes the
    // snapshot the changed test compares with.
    void Open(Schedule &doc);

    // ---- the grid ------------------------------------------------------------
    void LoadSchedule();
    void ShowDates();
    bool GridChanged() const;
    void HighlightCells(GridCell cell);
    void CancelSelect();
    const GridCells &cells() const { return m_cells; }
    // Layout: the whole grid built again for the present time base.
    void Relayout();

    // ---- commands ------------------------------------------------------------
    void cmdSleep_Click();
    void cmdWork_Click();
    void cmdClear_Click();
    void cmdNoChange_Click();
    void cmdCopyRows_Click();
    void cmdPasteRows_Click();
    void cmdCopy_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void TB_Click(int index);

    // Pointer events on the grid, in viewport pixels (tests call them too).
    void gridMouseDown(QPoint at, Qt::MouseButton button);
    void gridMouseMove(QPoint at, Qt::MouseButtons buttons);
    void gridMouseUp(QPoint at, Qt::MouseButton button);

    // The controls, under their object names.
    QTableView *SchGrid = nullptr;
    QWidget *TimeScale = nullptr;
    QGroupBox *fTB = nullptr;
    std::array<QRadioButton *, 2> TB{};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdCancel = nullptr;
    QFrame *frmEdit = nullptr;
    QPushButton *cmdSleep = nullptr;
    QPushButton *cmdWork = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdNoChange = nullptr;
    QPushButton *cmdCopyRows = nullptr;
    QPushButton *cmdPasteRows = nullptr;
    QFrame *frmTimes = nullptr;
    QLabel *lblBase = nullptr;
    QLabel *lblLocal = nullptr;
    QLabel *lblZulu = nullptr;
    QFrame *frmInterval = nullptr;
    QLabel *lblStart = nullptr;
    QLabel *lblEndInterval = nullptr;
    QLabel *lblDuration = nullptr;
    QLabel *lblEvent = nullptr;

    // The scale labels as last laid out (tests read them).
    const std::vector<std::string> &scaleLabels() const { return m_scaleLabels; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildControls();
    void placeControls();
    int scaleHeight() const;
    int rowHeight() const;
    // The widest label the time scale may show, in pixels.
    int widestScaleLabel() const;
    int leastColumnWidth() const;
    // The least size that shows the controls, the whole scale and a few rows.
    QSize leastSize() const;
    // The dialog's height that shows `rows` rows of the grid whole.
    int heightForRows(int rows) const;
    // The date column: a weekday and a date, with room to spare.
    int dateColumnWidth() const;
    // The size within the screen's available area.
    QSize boundedToScreen(QSize size) const;
    // Makes the least size the window manager lets the planner give the
    // dialog the least size that shows its parts, and at least a quarter of
    // the screen it stands on either way, as far as that screen holds it.
    // False when that made the dialog larger (and so laid it out again).
    bool holdLeastSize();
    void layoutGrid();
    void placeTimeScale();
    // How far the time scale's last label reaches past the last column.
    int scaleOverhang() const;
    void StoreGrid();
    void SaveEState();
    std::vector<std::uint32_t> colours() const;
    // Cell under a viewport point: grid row and column (0 the dates), -1 outside.
    int rowAt(QPoint at) const;
    int columnAt(QPoint at) const;
    int gridHeight() const;
    void ShowEventLabel(std::int32_t minute, QPoint at);
    void updateSelection();
    void finish(bool canceled);
    bool queryUnload();
    // The edited schedule came from the outside schedule writer's file: the
    // grid then edits its sleep alone.
    bool fromConverter() const;

    AppState &m_app;
    Schedule *m_doc = nullptr;
    GridCells m_cells;
    ScheduleGridModel *m_model = nullptr;
    std::vector<std::uint32_t> m_saved;
    bool m_minutesChanged = false;
    bool m_closing = false;
    bool m_selecting = false;
    int m_anchorRow = -1, m_anchorCol = -1;
    int m_row = 0, m_col = 1, m_rowSel = 0, m_colSel = 1;
    int m_lastRow = -1, m_lastCol = -1;
    std::vector<std::vector<std::optional<GridCell>>> m_copiedRows;
    bool m_rowsCopied = false;
    std::vector<std::string> m_scaleLabels;
    std::vector<QLabel *> m_readoutCaptions;
    int m_gridTop = 120;
    int m_controlsRight = 0;
};

} // namespace editors
} // namespace quav
