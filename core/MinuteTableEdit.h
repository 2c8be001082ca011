#pragma once

// Keyboard editing of the minute table and the write-back of its Sleep and
// Work columns into the schedule's minute flags, free of any window: the
// table view hands over the key and its current cell and selection, and
// shows the rows again afterwards.

#include <cstdint>
#include <string>
#include <vector>

namespace quav {

class MinuteTableRows;
class Schedule;

// The current cell (row, col) and the far corner of the selection (rowSel,
// colSel), data rows from 0. A selection made up or left is the same
// rectangle as one made down and right.
struct GridBlock
{
    int row = 0;
    int col = 0;
    int rowSel = 0;
    int colSel = 0;

    int top() const { return row < rowSel ? row : rowSel; }
    int bottom() const { return row < rowSel ? rowSel : row; }
    int left() const { return col < colSel ? col : colSel; }
    int right() const { return col < colSel ? colSel : col; }
};

// A pasted text split into lines and fields. Lines end at CR LF, LF or CR; a
// last line without an ending counts. Each Tab, comma or semicolon ends a
// field; empty fields are kept, so blank cells paste back in place.
struct PastedText
{
    std::vector<std::vector<std::string>> lines;
    std::size_t PasteLineCount() const { return lines.size(); }
    // Fields of the first line.
    std::size_t PasteFieldCount() const { return lines.empty() ? 0 : lines.front().size(); }
};
PastedText ParseT(const std::string &text);

class MinuteTableEdit
{
public:
    MinuteTableEdit(Schedule &doc, MinuteTableRows &rows) : m_doc(doc), m_rows(rows) {}

    // One key of the table view: key code and shift state (1 Shift, 2 Ctrl,
    // 4 Alt). The block is updated to what the view shows afterwards.
    // Returns true when cell texts changed.
    bool EpochGridKey(int keyCode, int shift, GridBlock &block);

    // The next typed key starts a new cell entry.
    void ForgetTypedCell()
    {
        LastKeyRow = -1;
        LastKeyCol = -1;
    }
    int LastKeyRow = -1;
    int LastKeyCol = -1;

    // Writes edited Sleep and Work cells back into the minute flags: a Sleep
    // cell into the asleep bit of its row's minutes, a Work cell into the
    // work bit; share s of n minutes marks none at 0 or below, all at 1 or
    // above, else the first Int(s x n). Every other bit stays. The cells
    // then show what the schedule holds, and no edit is pending.
    void TableToArray();
    // Typed Sleep or Work cells wait to be written into the schedule.
    bool pending() const;

    // The texts of a block, trimmed: cells Tab-separated, every row ended by
    // CR LF.
    std::string BlockText(const GridBlock &block) const;

private:
    void clearBlock(const GridBlock &block);
    void copyBlock(const GridBlock &block);
    bool paste(GridBlock &block);
    bool type(char ch, GridBlock &block);
    // Marks what an edit of these cells means for the schedule, before it.
    void markCells(int left, int right);
    // After an edit: the schedule is changed and the Recalculate command
    // follows the pending run.
    void changed();

    Schedule &m_doc;
    MinuteTableRows &m_rows;
};

} // namespace quav
