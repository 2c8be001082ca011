#pragma once

// Screen metrics and the colour table, set at start-up: one part of the
// application state.

#include <cstdint>

namespace quav {

struct PaletteState
{
    // Screen metrics in twips per pixel (1/1440 inch).
    std::int32_t TwipsPerPixelX = 15;
    std::int32_t TwipsPerPixelY = 15;
    std::int32_t TwoPixelsX = 30;
    // Colour table (0x00BBGGRR).
    std::uint32_t ColourRed = 0x0000FF;
    std::uint32_t ColourBlue = 0xFF0000;
    std::uint32_t ColourGreen = 0x00FF00;
    std::uint32_t ColourDarkGreen = 0x008000;
    std::uint32_t ColourLightGrey = 0xD8D8D8;
    std::uint32_t ColourLightGrey2 = 0xD8D8D8;
    std::uint32_t ColourGrey = 0xC0C0C0;
    std::uint32_t ColourYellow = 0x00FFFF;
    std::uint32_t ColourLightRed = 0x7F7FFF;
    std::uint32_t ColourToolbar = 0xD8E9EC;
};

} // namespace quav
