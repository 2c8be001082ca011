#pragma once

// The grid of the minute table (object name "EpochGrid"): a table view over
// the table's model, with no item per cell. Its own editors and its
// keyboard search are off: the schedule window hands every key to the
// table's editing, and the grid itself only moves its current cell and
// selection with the navigation keys. Whenever it is shown (the window
// switches to its table, or a fill shows it again) it opens at its first
// column with its current row in view.

#include <QTableView>

#include <functional>

namespace quav::tables {

class EpochGrid : public QTableView
{
    Q_OBJECT
public:
    explicit EpochGrid(QWidget *parent = nullptr);

    // Called when the grid gets the focus.
    std::function<void()> onFocus;

    void keyboardSearch(const QString &) override {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Brings the current cell's row into view with the first column (the
    // date) at the left edge.
    void showCurrentRowFromFirstColumn();
};

} // namespace quav::tables
