/*
 * Turns a key of the table view into changed cell texts, and later the typed Sleep and Work shares
 * into minute flags. EpochGridKey first pulls the block inside the table, then clears, copies,
 * pastes, types or moves down. An edit calls markCells before it touches texts and changed()
 * after, so the schedule knows that a recalculation is due. The texts stay in MinuteTableRows
 * until TableToArray writes the two share columns into Status, and there sharesWritten must come
 * last because it drops the typed texts that were read.
 */
#include "core/MinuteTableEdit.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/GridContents.h"
#include "core/MinuteTableRows.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"

#include <algorithm>

namespace quav {

namespace {

constexpr int KeyEnter = 13;
constexpr int KeyDelete = 46;
constexpr int KeyC = 67;
constexpr int KeyU = 85;
constexpr int KeyV = 86;
constexpr int KeyPeriod = 190;
constexpr int Ctrl = 2;

// The cells of a block as a table of their own, for the clipboard text.
class BlockSource : public TableSource
{
public:
    // Holds references to both arguments, so the source must not outlive the block or the rows.
    // Row and column 0 are the top left corner of the rectangle, whichever way the selection was
    // made.
    BlockSource(const MinuteTableRows &rows, const GridBlock &block) : m_rows(rows), m_block(block)
    {}
    int rows() const override { return m_block.bottom() - m_block.top() + 1; }
    int columns() const override { return m_block.right() - m_block.left() + 1; }
    std::string header(int column) const override { return m_rows.header(m_block.left() + column); }
    std::string cell(int row, int column) const override
    {
        return m_rows.cell(m_block.top() + row, m_block.left() + column);
    }

private:
    const MinuteTableRows &m_rows;
    const GridBlock &m_block;
};

} // namespace

// A separator starts a new field, so "a,,b" gives three fields with the middle one empty, and a
// blank line gives one empty field. "a" followed by CR LF gives one line, not two, since nothing
// has been opened after the ending.
PastedText ParseT(const std::string &text)
{
    PastedText out;
    std::vector<std::string> fields(1);
    bool open = false; // a line has begun and not yet ended
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            out.lines.push_back(std::move(fields));
            fields.assign(1, std::string());
            open = false;
            // CR LF is one ending; without this skip the LF would add a blank line after every
            // pasted row.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        open = true;
        if (ch == '\t' || ch == ',' || ch == ';')
            fields.emplace_back();
        else
            fields.back() += ch;
    }
    if (open)
        out.lines.push_back(std::move(fields));
    return out;
}

bool MinuteTableEdit::EpochGridKey(int keyCode, int shift, GridBlock &block)
{
    // An empty table has no valid index, and clamping to 0..-1 would be undefined.
    if (m_rows.rows() == 0 || m_rows.columns() == 0)
        return false;
    block.row = std::clamp(block.row, 0, m_rows.rows() - 1);
    block.rowSel = std::clamp(block.rowSel, 0, m_rows.rows() - 1);
    block.col = std::clamp(block.col, 0, m_rows.columns() - 1);
    block.colSel = std::clamp(block.colSel, 0, m_rows.columns() - 1);

    if (keyCode == KeyDelete) {
        clearBlock(block);
        return true;
    }
    // These three letters are settled here whatever the shift state, so they do not reach the
    // typing below. Copying returns false because no cell text changes.
    if (keyCode == KeyC || keyCode == KeyV || keyCode == KeyU) {
        if (shift != Ctrl || keyCode == KeyU)
            return false;
        if (keyCode == KeyC) {
            copyBlock(block);
            return false;
        }
        return paste(block);
    }
    if (shift != 0 && shift != 1)
        return false;
    if (keyCode == KeyEnter) {
        if (block.row < m_rows.rows() - 1)
            ++block.row;
        // The selection shrinks to the current cell, also on the last row, where Enter does not
        // move.
        block.rowSel = block.row;
        block.colSel = block.col;
        return false;
    }
    if (PublicStuff::IsTextKey(static_cast<std::int16_t>(keyCode)))
        return type(keyCode == KeyPeriod ? '.' : static_cast<char>(keyCode), block);
    return false;
}

void MinuteTableEdit::markCells(int left, int right)
{
    const MinuteTableLayout &l = m_rows.layout();
    // Work typed into the table must reach the schedule through Recalculate
    // as sleep does, so both columns arm it.
    const auto within = [&](int c) { return c >= left && c <= right; };
    if (within(l.SleepCol) || within(l.WorkCol))
        m_doc.RecalcNeeded = true;
}

void MinuteTableEdit::changed()
{
    m_doc.SchChanged = true;
    m_doc.DisChanged = true;
    m_doc.EnableRecalc();
}

// Puts "0" into every cell of the block, whatever its column. Where the schedule already gives
// "0", setText keeps no typed entry.
void MinuteTableEdit::clearBlock(const GridBlock &block)
{
    markCells(block.left(), block.right());
    for (int r = block.top(); r <= block.bottom(); ++r)
        for (int c = block.left(); c <= block.right(); ++c)
            m_rows.setText(r, c, "0");
    changed();
}

std::string MinuteTableEdit::BlockText(const GridBlock &block) const
{
    // The same plain form as every grid copy: no caption row here.
    return GridText(BlockSource(m_rows, block), false);
}

void MinuteTableEdit::copyBlock(const GridBlock &block)
{
    platform::Platform &ui = m_doc.app().ui;
    ui.clipboardClear();
    ui.clipboardSetText(BlockText(block));
}

// Pastes from the current cell down and right, not from the top left of the selection. Values are
// not held to 0 and 1 as typed keys are, so a share such as 0.25 can come in this way.
bool MinuteTableEdit::paste(GridBlock &block)
{
    const std::string text = m_doc.app().ui.clipboardText();
    if (text.empty())
        return false;
    const PastedText pasted = ParseT(text);
    if (pasted.lines.empty())
        return false;
    const int row = block.row;
    const int col = block.col;
    // Lines below the table's end are dropped: 5 lines pasted at row 8 of a 10 row table end at
    // min(9, 8 + 5 - 1) = 9, so two are used. The 64-bit sum cannot overflow on a huge paste.
    const int lastRow = std::min<long long>(m_rows.rows() - 1, static_cast<long long>(row) +
                                                                   pasted.PasteLineCount() - 1);
    // The width comes from the lines that land in the table; a wide line cut off at the bottom
    // does not widen the selection.
    std::size_t widest = 0;
    for (int r = row; r <= lastRow; ++r)
        widest = std::max(widest, pasted.lines[static_cast<std::size_t>(r - row)].size());
    const int lastCol = static_cast<int>(
        std::min<long long>(m_rows.columns() - 1, static_cast<long long>(col) + widest - 1));
    markCells(col, lastCol);
    // A line shorter than the block leaves the rest of its row as it was.
    for (int r = row; r <= lastRow; ++r) {
        const std::vector<std::string> &fields = pasted.lines[static_cast<std::size_t>(r - row)];
        for (int c = col; c <= lastCol && static_cast<std::size_t>(c - col) < fields.size(); ++c)
            m_rows.setText(r, c, fields[static_cast<std::size_t>(c - col)]);
    }
    changed();
    block.rowSel = lastRow;
    block.colSel = lastCol;
    return true;
}

// In a share column the key replaces the text, elsewhere it is appended unless the text is "0":
// typing 1 and 2 over "0" gives "1", then "12".
bool MinuteTableEdit::type(char ch, GridBlock &block)
{
    const MinuteTableLayout &l = m_rows.layout();
    const int r = block.row;
    const int c = block.col;
    const bool share = c == l.SleepCol || c == l.WorkCol;
    if (share && ch != '0' && ch != '1') {
        m_doc.app().ui.message("Only values of \"0\" and \"1\" are allowed in this column\r\n"
                               "Enter minute-by-minute values in graphical mode",
                               "QUAV", platform::Buttons::OK);
        return false;
    }
    // Further keys in the same cell skip the marking. The remembered cell has no say in whether
    // the text is appended or replaced.
    if (r != LastKeyRow || c != LastKeyCol)
        markCells(c, c);
    const std::string text = m_rows.cell(r, c);
    if (text != "0" && !share)
        m_rows.setText(r, c, text + ch);
    else
        m_rows.setText(r, c, std::string(1, ch));
    LastKeyRow = r;
    LastKeyCol = c;
    block.rowSel = r;
    block.colSel = c;
    changed();
    return true;
}

bool MinuteTableEdit::pending() const
{
    return m_rows.sharesEdited();
}

void MinuteTableEdit::TableToArray()
{
    const MinuteTableLayout &l = m_rows.layout();
    const int n = m_rows.rowMinutes();
    VbArray<std::int16_t> &status = m_doc.Status;
    const auto writeBack = [&](int column, std::int16_t bit) {
        // The rows come as a list of their own, sorted, so the order in which cells were typed
        // does not matter.
        for (int r : m_rows.editedRows(column)) {
            const float s = static_cast<float>(Val(Trim(m_rows.cell(r, column))));
            std::int32_t marked = 0;
            if (s >= 1)
                marked = n;
            else if (s > 0)
                marked = static_cast<std::int32_t>(
                    VbInt(static_cast<double>(s * static_cast<float>(n))));
            // The marked minutes are packed at the start of the row: 0.25 of 30 minutes is 7.5,
            // cut to 7, so minutes 0 to 6 get the bit and the other 23 lose it.
            const std::int32_t first = m_rows.firstMinute(r);
            for (std::int32_t k = 0; k < n; ++k) {
                const std::int32_t m = first + k;
                // The last row can reach past the end of the status words; those minutes are
                // passed over.
                if (!status.contains(m))
                    continue;
                if (k < marked)
                    status[m] = static_cast<std::int16_t>(status[m] | bit);
                else
                    status[m] = static_cast<std::int16_t>(status[m] & ~bit);
            }
        }
    };
    writeBack(l.SleepCol, Flag::Asleep);
    writeBack(l.WorkCol, Flag::Work);
    // Written once: a later write-back must not put these texts over what
    // an editor has changed in the schedule since.
    m_rows.sharesWritten();
}

} // namespace quav
