#pragma once

// The rows and columns of a grid, free of any window: a statistics table,
// an event list or an interval table says what each cell holds, and one
// table model shows any of them.

#include <cstdint>
#include <optional>
#include <string>

namespace quav {

class TableSource
{
public:
    virtual ~TableSource() = default;

    virtual int rows() const = 0;
    virtual int columns() const = 0;
    // The caption above a column.
    virtual std::string header(int column) const = 0;
    virtual std::string cell(int row, int column) const = 0;
    // A cell's background as 0x00BBGGRR; empty keeps the grid's own colour.
    virtual std::optional<std::uint32_t> cellColour(int /*row*/, int /*column*/) const
    {
        return std::nullopt;
    }
};

} // namespace quav
