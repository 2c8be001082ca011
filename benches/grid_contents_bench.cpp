// The table view's Copy of a 30-day schedule at one minute per row: 43,201
// rows of 9 columns turned into clipboard text in one pass. Target: under
// 100 ms.

#include "core/Convert.h"
#include "core/GridContents.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Cell texts as the minute table shows them, made once so that the pass
// measures the text building and not the formatting of the numbers.
class MinuteRows : public quav::TableSource
{
public:
    explicit MinuteRows(int rowCount)
    {
        m_cells.reserve(static_cast<std::size_t>(rowCount) * Columns);
        for (int r = 0; r < rowCount; ++r) {
            const double at = quav::AddMinutes(quav::DateSerial(2024, 6, 1), r);
            m_cells.push_back(quav::FormatDateTime(at, "MM/dd HH:mm") + "b");
            m_cells.push_back(quav::FormatNumber(70 + (r % 300) / 10.0, "0.0"));
            m_cells.push_back(quav::FormatNumber(2400 - (r % 960), "0"));
            m_cells.push_back((r / 60) % 24 < 8 ? "S" : " ");
            m_cells.push_back((r / 60) % 24 >= 9 && (r / 60) % 24 < 17 ? "W" : "");
            m_cells.push_back(quav::FormatNumber(15 + (r % 1440) / 120.0, "0.00"));
            m_cells.push_back(quav::FormatNumber(r % 700 / 7.0, "0.0"));
            m_cells.push_back("  Good ");
            m_cells.push_back(r % 1440 < 600 ? "Daylight" : "Dark");
        }
        m_rows = rowCount;
    }
    int rows() const override { return m_rows; }
    int columns() const override { return Columns; }
    std::string header(int c) const override { return "Column " + std::to_string(c); }
    std::string cell(int r, int c) const override
    {
        return m_cells[static_cast<std::size_t>(r) * Columns + static_cast<std::size_t>(c)];
    }

private:
    static constexpr int Columns = 9;
    int m_rows = 0;
    std::vector<std::string> m_cells;
};

void BM_GetGridContents30Days(benchmark::State &state)
{
    const MinuteRows table(30 * 1440 + 1);
    for (auto _ : state) {
        std::string text = quav::GetGridContents("Pilot A", quav::DateSerial(2024, 6, 1), table);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_GetGridContents30Days)->Unit(benchmark::kMillisecond);

} // namespace
