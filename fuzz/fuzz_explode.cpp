// libFuzzer target: any byte string fed to explode must end in Ok or an
// error, within bounds and without hanging.

#include "dcl/Dcl.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Io
{
    const uint8_t *data;
    size_t size;
    size_t pos;
    size_t written;
};

unsigned readBytes(char *buffer, unsigned size, void *param)
{
    auto *io = static_cast<Io *>(param);
    // Odd read sizes make the decoder refill in the middle of a code.
    size_t n = io->size - io->pos;
    if (n > size)
        n = size;
    if (n > 13)
        n = 13;
    std::memcpy(buffer, io->data + io->pos, n);
    io->pos += n;
    return static_cast<unsigned>(n);
}

void writeBytes(const char *buffer, unsigned size, void *param)
{
    auto *io = static_cast<Io *>(param);
    // Touch every byte so that a bad length shows up under the sanitizers.
    volatile unsigned char sink = 0;
    for (unsigned i = 0; i < size; ++i)
        sink = sink ^ static_cast<unsigned char>(buffer[i]);
    io->written += size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<char> work(dcl::ExplodeWorkSize);
    Io io{data, size, 0, 0};
    const dcl::Result rc = dcl::explode(readBytes, writeBytes, work.data(), &io);
    if (rc != dcl::Ok && rc != dcl::BadData && rc != dcl::BadMode && rc != dcl::BadDictionarySize)
        __builtin_trap();
    // The bound the actigraph library holds unpacked files to.
    if (io.written > dcl::maxExplodedSize(size))
        __builtin_trap();
    return 0;
}
