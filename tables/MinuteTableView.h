#pragma once

// The minute table of a schedule window: the grid EpochGrid over the
// table's rows and the header list eList beside it. The program hands one
// to each schedule window, which shows it in table view. The grid and the
// list are built when first asked for, and a fill asked for while the grid
// is hidden (the window shows its graph, or is kept hidden) waits until the
// rows are next shown or read: nobody sees a hidden table's rows.

#include "core/MinuteTableEdit.h"
#include "core/MinuteTableRows.h"
#include "tables/EpochGrid.h"
#include "view/MinuteTable.h"

#include <QListWidget>
#include <QPointer>

#include <memory>

namespace quav {
struct AppState;
class Schedule;
} // namespace quav

namespace quav::tables {

class TableModel;

class MinuteTableView : public view::MinuteTable
{
public:
    MinuteTableView(AppState &app, Schedule &doc);
    ~MinuteTableView() override;

    QWidget *grid() override;
    QWidget *list() override;
    void attach(QWidget *window) override;
    bool shown() override;
    void FillTable() override;
    void FollowScheduleName() override;
    void TableToArray() override;
    bool editsPending() const override { return m_edit.pending(); }
    void EpochGridKey(int keyCode, int shift) override;
    int columnWidths() const override;
    int listWidth() const override;
    void ForgetTypedCell() override { m_edit.ForgetTypedCell(); }
    void PrintEpochGrid() override;

    // Minutes per table row; 0 until the first fill makes it 30.
    int TableRowMinutes = 0;

    // The rows as the grid shows them (a waiting fill is made first).
    const MinuteTableRows &rows();
    EpochGrid *epochGrid();
    QListWidget *eList();
    const MinuteTableEdit &edit() const { return m_edit; }
    // The grid and the list exist (they are built when first asked for).
    bool built() const { return m_grid != nullptr; }
    // A fill waits for the rows to be shown or read.
    bool fillPending() const { return m_fillPending; }
    // The block the grid shows: current cell and the far corner of the
    // selection around it.
    GridBlock block() const;
    void setBlock(const GridBlock &block);

private:
    // Builds the grid and the list, as hidden children of the window.
    void build();
    // The widgets built and a waiting fill made.
    void ensureFilled();
    void fill();
    // The block selected and its cell made current, without setBlock's
    // scroll to that cell.
    void selectBlock(const GridBlock &block);
    void sizeColumns();
    void fitListLines();

    AppState &m_app;
    Schedule &m_doc;
    MinuteTableRows m_rows;
    MinuteTableEdit m_edit;
    std::unique_ptr<TableModel> m_model;
    QPointer<EpochGrid> m_grid;
    QPointer<QListWidget> m_list;
    QPointer<QWidget> m_window;
    // The list's longest line with the margins of a list entry (pixels).
    int m_listLine = 0;
    bool m_fillPending = false;
};

} // namespace quav::tables
