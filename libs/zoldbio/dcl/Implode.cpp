/*
 * Compresses input into the implode format. The window is filled through the read callback, hash
 * chains over byte pairs find earlier copies of the bytes at the current position, and each step
 * emits a literal or a copy into a small output buffer. Before settling on a copy, the encoder
 * checks whether the next byte starts a longer one. When look-ahead runs short, the window slides
 * and the stored positions are moved with it. A position must be searched before it is inserted,
 * and inserted only once.
 */
#include "dcl/Dcl.h"
#include "dcl/DclTables.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace dcl {

namespace {

constexpr unsigned MaxDictionary = 4096;
constexpr unsigned MinMatch = 2;
constexpr unsigned MaxMatch = 518;
// Room for a full dictionary behind the position, as much again to move through before the next
// slide, and one longest copy of look-ahead.
constexpr unsigned WindowSize = 2 * MaxDictionary + MaxMatch;
constexpr unsigned HashBits = 11;
constexpr unsigned HashSize = 1u << HashBits;
constexpr unsigned OutputSize = 1024;
// 64 distance symbols times 4 low values.
constexpr unsigned ShortDistanceLimit = 256; // length-2 copies carry only 2 low distance bits

// Positions are kept as position + 1 so that 0 means "none".
struct ImplodeState
{
    uint8_t window[WindowSize];
    uint16_t head[HashSize];
    // For each inserted position, the previous one with the same hash; entries are written by
    // insert before a chain can lead to them, so only head needs clearing.
    uint16_t prev[WindowSize];
    Code lengthCodes[16];
    Code distanceCodes[64];
    Code literalCodes[256];
    // put flushes only after appending and adds at most 2 bytes per call, so the fill can pass
    // OutputSize by a little.
    uint8_t output[OutputSize + 16];
};
static_assert(sizeof(ImplodeState) <= ImplodeWorkSize, "implode state must fit the work buffer");

// Reads two bytes, the shortest copy, so the caller must make sure that p[1] is filled.
unsigned hashAt(const uint8_t *p)
{
    return ((static_cast<unsigned>(p[0]) << 3) ^ (static_cast<unsigned>(p[1]) * 0x9Du)) &
           (HashSize - 1);
}

unsigned lengthSymbol(unsigned length)
{
    if (length <= 9)
        return length == 2 ? 1u : (length == 3 ? 0u : length - 2);
    // Length 20 passes the bases 12 and 16 but not 24, which gives symbol 10. The limit of 15
    // keeps the lookup inside the table.
    unsigned symbol = 8;
    while (symbol < 15 && length >= LengthBase[symbol + 1])
        ++symbol;
    return symbol;
}

class Encoder
{
public:
    Encoder(ReadFn read, WriteFn write, void *param, ImplodeState &state, unsigned mode,
            unsigned dictionaryBits)
        : m_read(read)
        , m_write(write)
        , m_param(param)
        , m_s(state)
        , m_mode(mode)
        , m_dictionaryBits(dictionaryBits)
        , m_dictionarySize(64u << dictionaryBits)
    {}

    void run();

private:
    // value must have no bits set from bit count upwards, since they would be ORed into the codes
    // that follow. Fewer than 8 bits stay behind after each call.
    void put(unsigned value, unsigned count)
    {
        m_bits |= static_cast<uint64_t>(value) << m_bitCount;
        m_bitCount += count;
        while (m_bitCount >= 8) {
            m_s.output[m_outLen++] = static_cast<uint8_t>(m_bits);
            m_bits >>= 8;
            m_bitCount -= 8;
        }
        if (m_outLen >= OutputSize)
            flushOutput();
    }

    void flushOutput()
    {
        if (m_outLen > 0)
            m_write(reinterpret_cast<const char *>(m_s.output), m_outLen, m_param);
        m_outLen = 0;
    }

    void literal(uint8_t byte)
    {
        if (m_mode == BinaryMode) {
            // The zero flag bit and the byte go out together as 9 bits.
            put(static_cast<unsigned>(byte) << 1, 9);
        } else {
            put(0, 1);
            put(m_s.literalCodes[byte].bits, m_s.literalCodes[byte].length);
        }
    }

    // For length 20 at distance 100 with 6 dictionary bits: symbol 10 with extra value 4, then d =
    // 99 as high part 1 and low part 35. A copy of length 2 needs a distance of at most 256, or
    // high would pass the 64 codes.
    void copy(unsigned length, unsigned distance)
    {
        const unsigned symbol = lengthSymbol(length);
        put(1, 1);
        put(m_s.lengthCodes[symbol].bits, m_s.lengthCodes[symbol].length);
        put(length - LengthBase[symbol], LengthExtra[symbol]);
        const unsigned lowBits = length == 2 ? 2 : m_dictionaryBits;
        const unsigned d = distance - 1;
        const unsigned high = d >> lowBits;
        put(m_s.distanceCodes[high].bits, m_s.distanceCodes[high].length);
        put(d & ((1u << lowBits) - 1u), lowBits);
    }

    // Puts the position at the head of its chain, so chains run from the nearest position to the
    // farthest.
    void insert(unsigned pos)
    {
        const unsigned h = hashAt(m_s.window + pos);
        m_s.prev[pos] = m_s.head[h];
        m_s.head[h] = static_cast<uint16_t>(pos + 1);
    }

    // Longest match for the bytes at pos among the earlier positions of its chain.
    unsigned longestMatch(unsigned pos, unsigned available, unsigned &bestDistance) const;
    bool fill();
    void slide(unsigned amount);

    ReadFn m_read;
    WriteFn m_write;
    void *m_param;
    ImplodeState &m_s;
    unsigned m_mode;
    unsigned m_dictionaryBits;
    unsigned m_dictionarySize;
    uint64_t m_bits = 0;
    unsigned m_bitCount = 0;
    unsigned m_outLen = 0;
    unsigned m_filled = 0;
    bool m_atEnd = false;
};

unsigned Encoder::longestMatch(unsigned pos, unsigned available, unsigned &bestDistance) const
{
    const unsigned limit = available < MaxMatch ? available : MaxMatch;
    if (limit < MinMatch)
        return 0;
    const uint8_t *here = m_s.window + pos;
    unsigned best = 0;
    unsigned candidate = m_s.head[hashAt(here)];
    while (candidate != 0) {
        const unsigned at = candidate - 1;
        const unsigned distance = pos - at;
        // Later candidates are only farther away, so the search can stop here.
        if (distance > m_dictionarySize)
            break;
        const uint8_t *there = m_s.window + at;
        // A candidate can beat the best only if it also agrees at index best, which rejects most
        // of the losers cheaply. The first two bytes are compared because different pairs can
        // share a hash.
        if (there[best] == here[best] && there[0] == here[0] && there[1] == here[1]) {
            unsigned n = 2;
            while (n < limit && there[n] == here[n])
                ++n;
            // Only a strictly longer match replaces the best, so among equal lengths the nearest
            // wins.
            if (n > best && (n > 2 || distance <= ShortDistanceLimit)) {
                best = n;
                bestDistance = distance;
                if (n == limit)
                    break;
            }
        }
        candidate = m_s.prev[at];
    }
    return best;
}

// Reads until the window is full or the input ends, since the callback may give fewer bytes than
// asked. It never asks for 0 bytes, because the answer 0 would be taken as the end.
bool Encoder::fill()
{
    while (!m_atEnd && m_filled < WindowSize) {
        const unsigned n =
            m_read(reinterpret_cast<char *>(m_s.window + m_filled), WindowSize - m_filled, m_param);
        if (n == 0 || n > WindowSize - m_filled)
            m_atEnd = true;
        else
            m_filled += n;
    }
    return m_filled > 0;
}

void Encoder::slide(unsigned amount)
{
    std::memmove(m_s.window, m_s.window + amount, m_filled - amount);
    std::memmove(m_s.prev, m_s.prev + amount, (m_filled - amount) * sizeof(uint16_t));
    m_filled -= amount;
    // Stored values are position + 1: with amount 100, the value 101 becomes 1 (position 0), while
    // 100 and below leave the window and become 0, which ends the chain.
    auto shift = [amount](uint16_t &v) { v = v > amount ? static_cast<uint16_t>(v - amount) : 0; };
    for (auto &v : m_s.head)
        shift(v);
    for (unsigned i = 0; i < m_filled; ++i)
        shift(m_s.prev[i]);
}

void Encoder::run()
{
    put(m_mode, 8);
    put(m_dictionaryBits, 8);
    std::memset(m_s.head, 0, sizeof m_s.head);
    fill();

    unsigned pos = 0;
    // A match found one step ahead while deciding the previous position.
    unsigned pendingLength = 0;
    unsigned pendingDistance = 0;
    bool havePending = false;
    for (;;) {
        // Keep a full copy's worth of look-ahead unless the input has ended.
        if (!m_atEnd && pos + MaxMatch > m_filled) {
            // Keeps 4096 bytes behind the position, enough for the largest dictionary. A pending
            // match survives the slide because it holds a distance, not a position.
            if (pos > MaxDictionary) {
                slide(pos - MaxDictionary);
                pos = MaxDictionary;
            }
            fill();
        }
        if (pos >= m_filled)
            break;
        const unsigned available = m_filled - pos;

        unsigned length;
        unsigned distance = 0;
        // This position was searched and inserted in the previous step; inserting it again would
        // link it to itself and the chain would never end.
        if (havePending) {
            length = pendingLength;
            distance = pendingDistance;
            havePending = false;
        } else {
            length = available >= MinMatch ? longestMatch(pos, available, distance) : 0;
            if (available >= MinMatch)
                insert(pos);
        }

        // No look at the next byte when the copy already reaches the end of the data or has the
        // greatest length, as nothing longer can follow.
        if (length >= MinMatch && available > length && length < MaxMatch) {
            // One step of lazy evaluation: a longer copy starting at the next
            // byte is worth a literal now.
            unsigned nextDistance = 0;
            const unsigned nextLength =
                available - 1 >= MinMatch ? longestMatch(pos + 1, available - 1, nextDistance) : 0;
            if (available - 1 >= MinMatch)
                insert(pos + 1);
            // With length 3 here and 5 at the next byte, one literal goes out and the 5 is carried
            // over. The carried match is compared with its own next byte in turn, so several
            // literals can precede a copy.
            if (nextLength > length) {
                literal(m_s.window[pos]);
                ++pos;
                pendingLength = nextLength;
                pendingDistance = nextDistance;
                havePending = true;
                continue;
            }
            copy(length, distance);
            // The first two positions are already in their chains, so this starts at 2; the loop
            // of the other branch starts at 1 because only pos was inserted there. The check keeps
            // the two hashed bytes inside the filled part.
            for (unsigned k = 2; k < length; ++k) {
                if (pos + k + MinMatch <= m_filled)
                    insert(pos + k);
            }
            pos += length;
        } else if (length >= MinMatch) {
            copy(length, distance);
            for (unsigned k = 1; k < length; ++k) {
                if (pos + k + MinMatch <= m_filled)
                    insert(pos + k);
            }
            pos += length;
        } else {
            literal(m_s.window[pos]);
            ++pos;
        }
    }
    // End mark: a copy of length 519.
    put(1, 1);
    put(m_s.lengthCodes[15].bits, m_s.lengthCodes[15].length);
    // Extra value 519 - 264 = 255, with no distance after it. Empty input thus gives 4 bytes: the
    // two header bytes and these 16 bits.
    put(EndLength - LengthBase[15], LengthExtra[15]);
    // Zero bits complete the last byte, since put stores whole bytes only.
    if (m_bitCount > 0)
        put(0, 8 - m_bitCount);
    flushOutput();
}

} // namespace

// Both parameters are checked before anything is read or written. The state is built in place, so
// work must be aligned for uint16_t.
Result implode(ReadFn read, WriteFn write, char *work, void *param, unsigned mode,
               unsigned dictionarySize)
{
    unsigned dictionaryBits;
    switch (dictionarySize) {
    case 1024:
        dictionaryBits = 4;
        break;
    case 2048:
        dictionaryBits = 5;
        break;
    case 4096:
        dictionaryBits = 6;
        break;
    default:
        return BadDictionarySize;
    }
    if (mode != BinaryMode && mode != CodedMode)
        return BadMode;
    auto *state = new (work) ImplodeState;
    buildCodes(LengthCodeBits, 16, state->lengthCodes);
    buildCodes(DistanceCodeBits, 64, state->distanceCodes);
    buildCodes(LiteralCodeBits, 256, state->literalCodes);
    Encoder encoder(read, write, param, *state, mode, dictionaryBits);
    encoder.run();
    return Ok;
}

} // namespace dcl
