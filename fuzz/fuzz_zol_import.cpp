// The actigraph import of a recording (.zol) through the libraries the
// program loads, from the unpacked recording: the fuzzer changes the master,
// the channel records, the application data and the samples, and this target
// packs them into a .zol file with its format mark, its version and its four
// checksums made to match, so that the changes reach the import instead of
// being refused at the first checksum.
//
// Input: the 512-byte master; then the first 362 bytes of a channel slot for
// each channel the master counts (at most 26, as far as the input goes); then
// the application data, as many bytes as the master's record sizes add up to
// (as far as the input goes); the rest is the data file.

#include "FuzzSupport.h"

#include "core/Schedule.h"
#include "files/EpochImport.h"
#include "files/ZolFunctions.h"

#include "dcl/Dcl.h"
#include "tests/libs/ZolTestFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using zoltest::Bytes;
using zoltest::put;
using zoltest::signedSum;

constexpr std::size_t MasterSize = 512;
constexpr std::size_t SlotSize = 512;
constexpr std::size_t RecordSize = 362;
constexpr std::size_t Slots = 26;

struct Stream
{
    const Bytes *in;
    std::size_t at = 0;
    Bytes out;
};

unsigned readIn(char *buffer, unsigned size, void *param)
{
    auto *s = static_cast<Stream *>(param);
    const std::size_t n = std::min<std::size_t>(size, s->in->size() - s->at);
    if (n > 0)
        std::memcpy(buffer, s->in->data() + s->at, n);
    s->at += n;
    return static_cast<unsigned>(n);
}

void writeOut(const char *buffer, unsigned size, void *param)
{
    auto *s = static_cast<Stream *>(param);
    s->out.insert(s->out.end(), buffer, buffer + size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace quav;
    if (size < MasterSize)
        return 0;
    std::size_t at = 0;
    Bytes master(data, data + MasterSize);
    at = MasterSize;
    std::memcpy(master.data(), "IamZOL", 6);
    put<std::int16_t>(master, 6, 4);

    Bytes slots(Slots * SlotSize, 0);
    const std::size_t channels = static_cast<std::size_t>(
        std::clamp<std::int16_t>(zoltest::at<std::int16_t>(master, 8), 0, 26));
    for (std::size_t c = 0; c < channels && at < size; ++c) {
        const std::size_t n = std::min(RecordSize, size - at);
        std::memcpy(slots.data() + c * SlotSize, data + at, n);
        at += n;
    }

    std::size_t appBytes = 0;
    const std::int16_t records =
        std::clamp<std::int16_t>(zoltest::at<std::int16_t>(master, 10), 0, 20);
    for (std::int16_t r = 0; r < records; ++r)
        appBytes += static_cast<std::size_t>(
            std::max<std::int32_t>(0, zoltest::at<std::int32_t>(master, 316 + 4 * r)));
    appBytes = std::min(appBytes, size - at);
    const Bytes appData(data + at, data + at + appBytes);
    at += appBytes;
    const Bytes samples(data + at, data + size);

    put<std::int32_t>(master, 500, signedSum(slots.data(), slots.size()));
    put<std::int32_t>(master, 504, signedSum(appData.data(), appData.size()));
    put<std::int32_t>(master, 508, signedSum(samples.data(), samples.size()));
    put<std::int32_t>(master, 496, signedSum(master.data(), 496));

    Bytes zol = master;
    zol.insert(zol.end(), slots.begin(), slots.end());
    zol.insert(zol.end(), appData.begin(), appData.end());
    if (zoltest::at<std::int16_t>(master, 8) > 0) {
        static std::vector<char> work(dcl::ImplodeWorkSize);
        Stream stream{&samples};
        if (dcl::implode(readIn, writeOut, work.data(), &stream, dcl::BinaryMode, 1024) != dcl::Ok)
            std::abort();
        zol.insert(zol.end(), stream.out.begin(), stream.out.end());
    }

    const std::string path = fuzz::ScratchFolder() + "/recording.zol";
    const std::string qsc = fuzz::ScratchFolder() + "/recording.qsc";
    fuzz::WriteBytes(path, zol.data(), zol.size());
    std::error_code ec;
    std::filesystem::remove(qsc, ec);

    fuzz::FuzzApp f;
    f.app.ImportSmooth = samples.size() % 2 == 0;
    Schedule s(f.app);
    try {
        if (!s.ImportZOL(path))
            return 0;
    } catch (const files::ImportError &) {
        return 0;
    }
    if (s.Header.Days < 1 || s.Header.Days > 100 || s.MaxE != MaxEFor(s.Header.Days) ||
        s.Header.EventCount < 0)
        std::abort();
    return 0;
}
