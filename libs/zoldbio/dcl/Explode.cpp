/*
 * Decodes an imploded stream. Input bytes pass through a 64-bit bit buffer, codes are resolved by
 * table lookup, and the decoded bytes collect in a window that also serves as the history for
 * copies. When the upper part of the window is full it is written out and the last 4096 bytes move
 * to the front. The tables must be filled before the decoder runs, and a decoder object handles
 * one stream.
 */
#include "dcl/Dcl.h"
#include "dcl/DclTables.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace dcl {

namespace {

constexpr unsigned MaxDictionary = 4096;
constexpr unsigned FlushSize = 4096;
constexpr unsigned MaxCopy = 518;
// A code is decoded only while the output position is below 8192, so the longest copy ends at 8191
// + 518 = 8709 at most, inside the 8710 bytes.
constexpr unsigned WindowSize = MaxDictionary + FlushSize + MaxCopy;
constexpr unsigned InputSize = 1024;
// The longest length code has 7 bits and the longest distance code 8, so one lookup resolves
// either; literal codes reach 13 bits and need the slower walk as well.
constexpr unsigned LengthBits = 7;
constexpr unsigned DistanceBits = 8;
constexpr unsigned LiteralBits = 8;
constexpr unsigned MaxLiteralCode = 13;

// Lookup entries: symbol in the low byte, code length in the high byte; a
// length of 0 marks a literal code longer than the table (decoded bit by bit).
struct ExplodeState
{
    uint16_t lengthTable[1u << LengthBits];
    uint16_t distanceTable[1u << DistanceBits];
    uint16_t literalTable[1u << LiteralBits];
    uint16_t literalCount[MaxLiteralCode + 1]; // codes per length
    uint8_t literalSorted[256];                // symbols in canonical order
    uint8_t input[InputSize + 8];
    uint8_t window[WindowSize];
};
static_assert(sizeof(ExplodeState) <= ExplodeWorkSize, "explode state must fit the work buffer");

// A code of l bits fills each entry whose low l bits equal its pattern, whatever bits follow it in
// the stream. The 2-bit pattern 3 in the 7-bit table takes the 32 entries 3, 7, 11 and so on to
// 127.
void fillTable(uint16_t *table, unsigned tableBits, const uint8_t *lengths, int count)
{
    Code codes[256];
    buildCodes(lengths, count, codes);
    std::memset(table, 0, sizeof(uint16_t) << tableBits);
    for (int s = 0; s < count; ++s) {
        const unsigned l = codes[s].length;
        if (l > tableBits)
            continue;
        for (unsigned fill = 0; fill < (1u << (tableBits - l)); ++fill)
            table[codes[s].bits | (fill << l)] = static_cast<uint16_t>(s | (l << 8));
    }
}

class Decoder
{
public:
    Decoder(ReadFn read, WriteFn write, void *param, ExplodeState &state)
        : m_read(read)
        , m_write(write)
        , m_param(param)
        , m_s(state)
    {}

    Result run();

private:
    // Tops the bit buffer up to at least 56 bits while input lasts.
    void refill()
    {
        while (m_bitCount < 56) {
            if (m_inPos == m_inEnd) {
                if (m_atEnd || !readMore())
                    return;
            }
            if (m_inEnd - m_inPos >= 8) {
                // Loads 8 bytes at once but counts only the whole bytes that fit: with 20 bits
                // held, take is 43 >> 3 = 5 and the count becomes 60. The surplus bits above the
                // count belong to the next unread byte, and the next refill ORs the same values
                // over them.
                uint64_t word;
                std::memcpy(&word, m_s.input + m_inPos, 8);
                m_bits |= word << m_bitCount;
                const unsigned take = (63 - m_bitCount) >> 3;
                m_inPos += take;
                m_bitCount += take * 8;
                continue;
            }
            m_bits |= static_cast<uint64_t>(m_s.input[m_inPos++]) << m_bitCount;
            m_bitCount += 8;
        }
    }

    bool readMore()
    {
        const unsigned n = m_read(reinterpret_cast<char *>(m_s.input), InputSize, m_param);
        // The end is remembered, so the callback is not called again after it; a count larger than
        // the buffer also ends the input.
        if (n == 0 || n > InputSize) {
            m_atEnd = true;
            return false;
        }
        m_inPos = 0;
        m_inEnd = n;
        return true;
    }

    // Fails without consuming anything when fewer than n bits are left, which is how a truncated
    // stream is noticed. With n = 0 it gives 0, as for length symbols without extra bits.
    bool take(unsigned n, unsigned &value)
    {
        if (m_bitCount < n)
            return false;
        value = static_cast<unsigned>(m_bits & ((1u << n) - 1u));
        m_bits >>= n;
        m_bitCount -= n;
        return true;
    }

    bool decodeLiteral(unsigned &value);
    void flush()
    {
        const unsigned n = m_outPos - MaxDictionary;
        if (n > 0)
            m_write(reinterpret_cast<const char *>(m_s.window + MaxDictionary), n, m_param);
        // The last flush may hold fewer than 4096 new bytes; source and target then overlap, hence
        // memmove.
        std::memmove(m_s.window, m_s.window + m_outPos - MaxDictionary, MaxDictionary);
        m_outPos = MaxDictionary;
    }

    ReadFn m_read;
    WriteFn m_write;
    void *m_param;
    ExplodeState &m_s;
    uint64_t m_bits = 0;
    unsigned m_bitCount = 0;
    unsigned m_inPos = 0;
    unsigned m_inEnd = 0;
    bool m_atEnd = false;
    // Starts behind an empty history area, so that even a distance of 4096 stays inside the
    // window.
    unsigned m_outPos = MaxDictionary;
    uint64_t m_produced = 0; // bytes decoded so far: no copy may reach before the first
};

bool Decoder::decodeLiteral(unsigned &value)
{
    const uint16_t entry = m_s.literalTable[m_bits & ((1u << LiteralBits) - 1u)];
    const unsigned length = entry >> 8;
    if (length != 0) {
        if (m_bitCount < length)
            return false;
        value = entry & 0xFF;
        m_bits >>= length;
        m_bitCount -= length;
        return true;
    }
    // A long code: walk the canonical code one bit at a time.
    unsigned code = 0;
    unsigned first = 0;
    unsigned index = 0;
    // Here first is the first canonical code of l bits and index the number of symbols with
    // shorter codes. After the single 4-bit code, first becomes (0 + 1) << 1 = 2 and index 1 for
    // the 5-bit codes.
    for (unsigned l = 1; l <= MaxLiteralCode; ++l) {
        if (m_bitCount < l)
            return false;
        code |= static_cast<unsigned>(((m_bits >> (l - 1)) & 1u) ^ 1u);
        const unsigned count = m_s.literalCount[l];
        if (code - first < count) {
            value = m_s.literalSorted[index + code - first];
            m_bits >>= l;
            m_bitCount -= l;
            return true;
        }
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return false;
}

// Output goes out in portions, so on BadData earlier portions have already reached the write
// callback, while bytes since the last flush are dropped.
Result Decoder::run()
{
    refill();
    unsigned mode = 0;
    unsigned dictionaryBits = 0;
    if (!take(8, mode) || !take(8, dictionaryBits))
        return BadData;
    if (mode != BinaryMode && mode != CodedMode)
        return BadMode;
    if (dictionaryBits < 4 || dictionaryBits > 6)
        return BadDictionarySize;

    for (;;) {
        // The longest code takes 30 bits (flag 1, length 7 + 8, distance 8 + 6), so one check per
        // round is enough.
        if (m_bitCount < 32)
            refill();
        unsigned flag;
        if (!take(1, flag))
            return BadData;
        if (flag == 0) {
            unsigned literal;
            if (mode == BinaryMode) {
                if (!take(8, literal))
                    return BadData;
            } else if (!decodeLiteral(literal)) {
                return BadData;
            }
            m_s.window[m_outPos++] = static_cast<uint8_t>(literal);
            ++m_produced;
        } else {
            const uint16_t lengthEntry = m_s.lengthTable[m_bits & ((1u << LengthBits) - 1u)];
            const unsigned lengthCodeBits = lengthEntry >> 8;
            unsigned discard;
            if (lengthCodeBits == 0 || !take(lengthCodeBits, discard))
                return BadData;
            const unsigned symbol = lengthEntry & 0xFF;
            unsigned extra = 0;
            if (!take(LengthExtra[symbol], extra))
                return BadData;
            const unsigned length = LengthBase[symbol] + extra;
            // The end mark carries no distance, so it must be recognised before one is read.
            if (length == EndLength)
                break;
            const uint16_t distanceEntry = m_s.distanceTable[m_bits & ((1u << DistanceBits) - 1u)];
            const unsigned distanceCodeBits = distanceEntry >> 8;
            if (distanceCodeBits == 0 || !take(distanceCodeBits, discard))
                return BadData;
            // Length 2 reaches back at most 63 * 4 + 3 + 1 = 256 bytes; other lengths reach the
            // full dictionary, such as 63 * 64 + 63 + 1 = 4096.
            const unsigned lowBits = length == 2 ? 2 : dictionaryBits;
            unsigned low;
            if (!take(lowBits, low))
                return BadData;
            const unsigned distance = ((distanceEntry & 0xFFu) << lowBits) + low + 1;
            // The window is not cleared at the start, so a copy from before the first decoded byte
            // would read leftover memory.
            if (distance > m_produced)
                return BadData;
            uint8_t *to = m_s.window + m_outPos;
            const uint8_t *from = to - distance;
            if (distance >= length) {
                std::memcpy(to, from, length);
            } else {
                // Source and target overlap, and the copy must see bytes it has just written:
                // distance 1 with length 5 repeats the last byte five times.
                for (unsigned k = 0; k < length; ++k)
                    to[k] = from[k];
            }
            m_outPos += length;
            m_produced += length;
        }
        if (m_outPos >= MaxDictionary + FlushSize)
            flush();
    }
    flush();
    return Ok;
}

} // namespace

// The state is built in place, so work must be aligned for uint16_t.
Result explode(ReadFn read, WriteFn write, char *work, void *param)
{
    auto *state = new (work) ExplodeState;
    fillTable(state->lengthTable, LengthBits, LengthCodeBits, 16);
    fillTable(state->distanceTable, DistanceBits, DistanceCodeBits, 64);
    fillTable(state->literalTable, LiteralBits, LiteralCodeBits, 256);
    std::memset(state->literalCount, 0, sizeof state->literalCount);
    for (int s = 0; s < 256; ++s)
        ++state->literalCount[LiteralCodeBits[s]];
    unsigned next = 0;
    // Sorting by length, then by symbol, gives the order in which buildCodes numbers the codes;
    // decodeLiteral relies on that match.
    for (unsigned l = 1; l <= MaxLiteralCode; ++l) {
        for (int s = 0; s < 256; ++s) {
            if (LiteralCodeBits[s] == l)
                state->literalSorted[next++] = static_cast<uint8_t>(s);
        }
    }
    Decoder decoder(read, write, param, *state);
    return decoder.run();
}

} // namespace dcl
