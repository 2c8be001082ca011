#include "core/GridContents.h"

#include "core/Convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

using Lines = std::vector<std::vector<std::string>>;

// A grid given as plain rows of text; the first row is the caption row.
class FixedGrid : public TableSource
{
public:
    explicit FixedGrid(Lines lines) : m_lines(std::move(lines)) {}
    int rows() const override { return static_cast<int>(m_lines.size()) - 1; }
    int columns() const override
    {
        return m_lines.empty() ? 0 : static_cast<int>(m_lines[0].size());
    }
    std::string header(int c) const override { return m_lines[0][c]; }
    std::string cell(int r, int c) const override { return m_lines[r + 1][c]; }

private:
    Lines m_lines;
};

TEST(GridContents, NameDateLineThenEveryRowTabbedAndCrLfEnded)
{
    FixedGrid grid(Lines{{" Time ", "Eff", "Status"},
                         {"06/01 00:00b", " 98.5 ", "S"},
                         {"06/01 00:01b", "98.4", ""},
                         {"", "  ", " W x "}});
    const std::string text = GetGridContents("Pilot A   ", DateSerial(2024, 6, 1), grid);
    EXPECT_EQ(text, "Pilot A -- 06/01/2024\r\n"
                    "Time\tEff\tStatus\r\n"
                    "06/01 00:00b\t98.5\tS\r\n"
                    "06/01 00:01b\t98.4\t\r\n"
                    "\t\tW x\r\n");
}

TEST(GridContents, EdgeShapes)
{
    // Only the caption row.
    FixedGrid headerOnly(Lines{{"A", "B"}});
    EXPECT_EQ(GridText(headerOnly), "A\tB\r\n");
    EXPECT_EQ(GridText(headerOnly, false), "");
    // One column: no Tab anywhere; tabs inside a cell are passed on as they are.
    FixedGrid oneColumn(Lines{{"H"}, {"x\ty"}});
    EXPECT_EQ(GridText(oneColumn), "H\r\nx\ty\r\n");
    // No columns: nothing at all, the title line still stands.
    FixedGrid none(Lines{});
    EXPECT_EQ(GridText(none), "");
    EXPECT_EQ(GetGridContents("", DateSerial(2001, 12, 31), none), " -- 12/31/2001\r\n");
}

} // namespace
} // namespace quav
