#pragma once

// A streaming compressor and decompressor for the PKWARE Data Compression
// Library's "implode" format. The stream starts with two bytes (literal mode:
// 0 binary, 1 coded; dictionary size: 4, 5 or 6 for 1024, 2048 or 4096
// bytes) followed by a bit stream, least significant bit first, of literals
// and back-references, closed by a reference of length 519.
//
// Both directions pull their input through a read callback and push their
// output through a write callback, and keep all their state in the caller's
// work buffer, so memory stays bounded whatever the stream's length.

#include <cstddef>
#include <cstdint>

namespace dcl {

constexpr unsigned BinaryMode = 0;
constexpr unsigned CodedMode = 1;

constexpr std::size_t ImplodeWorkSize = 36312;
constexpr std::size_t ExplodeWorkSize = 12596;

// Gives up to size bytes into buffer, 0 at the end of the input.
using ReadFn = unsigned (*)(char *buffer, unsigned size, void *param);
// Takes size bytes from buffer.
using WriteFn = void (*)(const char *buffer, unsigned size, void *param);

enum Result : unsigned {
    Ok = 0,
    BadDictionarySize = 1,
    BadMode = 2,
    BadData = 3, // corrupt or truncated stream
};

// work must hold ImplodeWorkSize bytes; dictionarySize is 1024, 2048 or 4096.
Result implode(ReadFn read, WriteFn write, char *work, void *param, unsigned mode,
               unsigned dictionarySize);

// work must hold ExplodeWorkSize bytes. Ends with BadData on any corrupt or
// truncated stream; never reads or writes outside its buffers.
Result explode(ReadFn read, WriteFn write, char *work, void *param);

// The most bytes a stream of streamBytes bytes can explode to. After the two
// header bytes no code gives more than the longest copy: 518 bytes for 22
// bits (the copy's flag bit, a 7-bit length code with 8 extra bits, a 2-bit
// distance code and at least 4 low distance bits).
constexpr std::uint64_t maxExplodedSize(std::uint64_t streamBytes)
{
    return streamBytes <= 2 ? 0 : (streamBytes - 2) * 8 * 518 / 22;
}

} // namespace dcl
