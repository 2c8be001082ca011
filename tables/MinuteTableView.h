#pragma once

// The minute table of a schedule window: the grid EpochGrid over the
// table's rows and the header list eList beside it. The program hands one
// to each schedule window, which shows it in table view.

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
    void FillTable() override;
    void TableToArray() override;
    void EpochGridKey(int keyCode, int shift) override;
    int columnWidths() const override;
    void ForgetTypedCell() override { m_edit.ForgetTypedCell(); }
    void PrintEpochGrid() override;

    // Minutes per table row; 0 until the first fill makes it 30.
    int TableRowMinutes = 0;

    const MinuteTableRows &rows() const { return m_rows; }
    EpochGrid *epochGrid() const { return m_grid; }
    QListWidget *eList() const { return m_list; }
    const MinuteTableEdit &edit() const { return m_edit; }
    // The block the grid shows: current cell and the far corner of the
    // selection around it.
    GridBlock block() const;
    void setBlock(const GridBlock &block);

private:
    void sizeColumns();
    void fitListLines();

    AppState &m_app;
    Schedule &m_doc;
    MinuteTableRows m_rows;
    MinuteTableEdit m_edit;
    std::unique_ptr<TableModel> m_model;
    QPointer<EpochGrid> m_grid;
    QPointer<QListWidget> m_list;
};

} // namespace quav::tables
