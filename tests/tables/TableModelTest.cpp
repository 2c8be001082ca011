/*
 * Feeds a small in-memory table to TableModel and checks what Qt gets back as text, captions and
 * background colours. Each test builds its own source first, then the model over it, and reads
 * cells through the model's indexes. The second test also attaches a view, changes the source and
 * calls reload() before it reads again.
 */
#include "tables/TableModel.h"

#include "core/TableSource.h"

#include <QBrush>
#include <QColor>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav {
namespace {

// Two rows of work intervals; the second row's start is painted red.
class Intervals : public TableSource
{
public:
    // Public so that a test can add rows directly; a row needs three entries, because columns() is
    // fixed at 3.
    std::vector<std::vector<std::string>> cells{{"1", "08:00", "16:00"}, {"2", "20:00", "04:00"}};
    int rows() const override { return static_cast<int>(cells.size()); }
    int columns() const override { return 3; }
    std::string header(int column) const override
    {
        static const char *const captions[] = {"#", "Start", "End"};
        return captions[column];
    }
    std::string cell(int row, int column) const override
    {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    std::optional<std::uint32_t> cellColour(int row, int column) const override
    {
        if (row == 1 && column == 1)
            return 0x0000FF; // red, stored blue-green-red
        return std::nullopt;
    }
};

TEST(TableModel, ShowsTheSourceCellsHeadersAndColours)
{
    Intervals source;
    tables::TableModel model(source);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Start");
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "04:00");
    EXPECT_EQ(model.data(model.index(1, 1), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 0, 0));
    // A cell without a colour must give an invalid QVariant, which leaves the view its normal
    // background.
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::BackgroundRole).isValid());
    // Rows are numbered at the side as the view does; the source names columns only.
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toInt(), 1);
}

TEST(TableModel, AViewReadsTheSourceAgainAfterReload)
{
    Intervals source;
    tables::TableModel model(source);
    QTableView view;
    view.setModel(&model);
    // The row goes straight into the source, so the model hears of it only through reload().
    source.cells.push_back({"3", "06:00", "07:30"});
    model.reload();
    ASSERT_EQ(view.model()->rowCount(), 3);
    EXPECT_EQ(view.model()->index(2, 2).data().toString(), "07:30");
    EXPECT_FALSE(model.data(model.index(5, 0)).isValid());
}

} // namespace
} // namespace quav
