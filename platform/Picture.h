#pragma once

// A picture in memory, free of any window system: what a window capture
// gives and what the clipboard and the canvas take. Pixels are 0xAARRGGBB,
// row by row from the top-left corner.

#include <cstdint>
#include <vector>

namespace quav::platform {

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t pixel(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace quav::platform
