#pragma once

// The fixed code tables of the format. Every code is a canonical prefix code
// built from its code lengths (shorter codes first, symbols in order), sent
// with its bits inverted and its first bit first.

#include <cstdint>

namespace dcl {

// Copy lengths: 16 symbols; symbol s stands for lengths LengthBase[s] ..
// LengthBase[s] + 2^LengthExtra[s] - 1.
extern const uint8_t LengthCodeBits[16];
extern const uint16_t LengthBase[16];
extern const uint8_t LengthExtra[16];

// High bits of a copy distance: 64 symbols.
extern const uint8_t DistanceCodeBits[64];

// Literal bytes in the coded mode: 256 symbols.
extern const uint8_t LiteralCodeBits[256];

// Stream patterns of the codes: the bits as they are sent, first bit in bit 0.
struct Code
{
    uint16_t bits;
    uint8_t length;
};
void buildCodes(const uint8_t *lengths, int count, Code *codes);

constexpr unsigned EndLength = 519;

} // namespace dcl
