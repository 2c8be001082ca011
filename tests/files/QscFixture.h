#pragma once

// .qsc byte images laid out field by field at the documented offsets, for
// tests that must not trust the writer they check.

#include <cstdint>
#include <cstring>
#include <string>

namespace quav::test {

// A byte image written field by field at explicit offsets, little-endian.
struct Image
{
    std::string b;
    explicit Image(std::size_t size) : b(size, '\0') {}

    void u(std::size_t at, std::uint64_t v, int size)
    {
        for (int i = 0; i < size; ++i)
            b.at(at + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    void i16(std::size_t at, std::int16_t v) { u(at, static_cast<std::uint16_t>(v), 2); }
    void i32(std::size_t at, std::int32_t v) { u(at, static_cast<std::uint32_t>(v), 4); }
    void f32(std::size_t at, float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u(at, bits, 4);
    }
    void f64(std::size_t at, double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        u(at, bits, 8);
    }
    // An assigned text field: blank-padded to its width.
    void text(std::size_t at, const std::string &t, std::size_t width)
    {
        for (std::size_t i = 0; i < width; ++i)
            b.at(at + i) = i < t.size() ? t[i] : ' ';
    }
};

inline constexpr std::size_t statusAt = 244;

// Header of a schedule of `days` days, version `version`, `events` events.
// Import name left zero-filled, as a never-assigned field is on disk.
inline Image headerImage(std::int16_t days, std::int16_t version, std::int16_t events,
                         std::size_t size)
{
    Image im(size);
    im.text(0, "week1", 50);
    im.text(50, "Night shifts", 50);
    im.i16(100, days);
    im.f64(102, 36526.0); // 1 January 2000
    im.i16(110, -550);
    im.f64(112, 38.5);
    im.f64(120, -77.25);
    im.i16(128, version);
    im.i16(130, events);
    im.i16(132, 1);
    im.f64(134, 0.0);
    // Model at 192
    im.f32(192, 18);
    im.f32(196, 3);
    im.f32(200, 0.5f);
    im.f32(204, 0);
    im.f32(208, 0.55f);
    im.f32(212, 4.4f);
    im.f32(216, 7);
    im.f32(220, 5);
    im.i16(224, 2880);
    im.f32(226, -0.0026564f);
    im.f32(230, 0.04f);
    im.f32(234, 5);
    im.f32(238, 0.5f);
    im.i16(242, 3);
    return im;
}

} // namespace quav::test
