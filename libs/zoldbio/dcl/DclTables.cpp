/*
 * Holds the fixed code lengths of the format and turns a list of lengths into the bit patterns
 * that go into the stream. The encoder sends these patterns as they stand and the decoder fills
 * its lookup tables from them, so both directions must use the same numbers.
 */
#include "dcl/DclTables.h"

namespace dcl {

const uint8_t LengthCodeBits[16] = {2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};
// Symbols 0 and 1 are swapped against the order of the lengths, which gives the single 2-bit code
// to length 3. From symbol 8 on the ranges join up: 10..11, 12..15, 16..23 and so on to 264..519.
const uint16_t LengthBase[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
const uint8_t LengthExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

const uint8_t DistanceCodeBits[64] = {
    2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};

// The coded mode favours printable text: blanks, lower-case letters and
// digits get the shortest codes, control and high bytes the longest.
const uint8_t LiteralCodeBits[256] = {
    11, 12, 12, 12, 12, 12, 12, 12, 12, 8,  7,  12, 12, 7,  12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
    12, 12, 13, 12, 12, 12, 12, 12, 4,  10, 8,  12, 10, 12, 10, 8,  7,  7,  8,  9,  7,  6,  7,  8,
    7,  6,  7,  7,  7,  7,  8,  7,  7,  8,  8,  12, 11, 7,  9,  11, 12, 6,  7,  6,  6,  5,  7,  8,
    8,  6,  11, 9,  6,  7,  6,  6,  7,  11, 6,  6,  6,  7,  9,  8,  9,  9,  11, 8,  11, 9,  12, 8,
    12, 5,  6,  6,  6,  5,  6,  6,  6,  5,  11, 7,  5,  6,  5,  5,  6,  10, 5,  5,  5,  5,  8,  7,
    8,  8,  10, 11, 11, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,
    13, 13, 13, 13, 13, 13, 13, 13, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
    12, 12, 12, 12, 12, 12, 12, 12, 13, 12, 13, 13, 13, 12, 13, 13, 13, 12, 13, 13, 13, 13, 12, 13,
    13, 13, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13};

// Lengths must be at most 15, the last index of the counting arrays.
void buildCodes(const uint8_t *lengths, int count, Code *codes)
{
    int perLength[16] = {};
    for (int s = 0; s < count; ++s)
        ++perLength[lengths[s]];
    perLength[0] = 0;
    unsigned next[16] = {};
    unsigned code = 0;
    // For the copy lengths (one 2-bit code, three 3-bit codes) the 3-bit codes start at (0 + 1) <<
    // 1 = 2 and the 4-bit codes at (2 + 3) << 1 = 10.
    for (int l = 1; l < 16; ++l) {
        code = (code + static_cast<unsigned>(perLength[l - 1])) << 1;
        next[l] = code;
    }
    for (int s = 0; s < count; ++s) {
        const int l = lengths[s];
        const unsigned canonical = next[l]++;
        // Inverted, and the code's first (most significant) bit goes out first.
        unsigned pattern = 0;
        for (int k = 0; k < l; ++k) {
            // Length symbol 1 has the canonical code 010, inverted 101, which gives pattern 5.
            const unsigned bit = ((canonical >> (l - 1 - k)) & 1u) ^ 1u;
            pattern |= bit << k;
        }
        codes[s] = {static_cast<uint16_t>(pattern), static_cast<uint8_t>(l)};
    }
}

} // namespace dcl
