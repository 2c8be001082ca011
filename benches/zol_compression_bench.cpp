// Implode and explode of the actigraph data file against Debian's peers on
// the same data in one run: StormLib (libstorm) for both directions and
// libdynamite for explode. The peers are loaded by name; a benchmark whose
// peer is missing reports an error instead of a time.
//
// Data: a week of four channels of 5-byte samples as a recording's data file
// holds them (activity counts, light, scored sleep, a mostly empty channel).

#include "dcl/Dcl.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Builds the sample data on the first call and returns the same buffer afterwards, so every codec
// works on identical input. The four channels follow one another, 20,160 samples of 5 bytes each,
// 403,200 bytes in all.
const Bytes &recordingData()
{
    static const Bytes data = [] {
        // The fixed seed makes the data repeatable from run to run of the same build.
        std::mt19937 rng(2024);
        std::normal_distribution<float> noise(0.0f, 1.0f);
        constexpr int samples = 7 * 2880; // a week of 30-second epochs
        Bytes out;
        // Appends one sample: the four bytes of the float in the machine's own byte order, then
        // the status byte.
        auto add = [&out](float v, unsigned char status) {
            unsigned char b[5];
            std::memcpy(b, &v, 4);
            b[4] = status;
            out.insert(out.end(), b, b + 5);
        };
        for (int i = 0; i < samples; ++i) {
            // The first 960 epochs of each day are night, which is 8 hours of 30 seconds each.
            const bool night = (i % 2880) < 960;
            const float level = night ? 0.0f : 120.0f + 60.0f * noise(rng);
            // Negative levels become 0, and so does about a third of the daytime samples, which
            // breaks up the active stretches with zeros. The night level is 0, so the && skips the
            // second random draw there.
            add(level > 0 && rng() % 3 ? std::round(level) : 0.0f, 1);
        }
        for (int i = 0; i < samples; ++i) {
            const bool dark = (i % 2880) < 1100;
            // The exponential gives a skewed light level with a median near 55 and occasional much
            // higher values. Dark lasts 1,100 epochs, or 9 hours and 10 minutes.
            add(dark ? 0.0f : std::round(std::exp(4.0f + noise(rng))), 1);
        }
        for (int i = 0; i < samples; ++i)
            add((i % 2880) < 960 ? 1.0f : 0.0f, 1);
        // The value stays 0 throughout and only the status changes, from 1 to 0 at the halfway
        // point, which leaves long repeats for the compressor.
        for (int i = 0; i < samples; ++i)
            add(0.0f, i < samples / 2 ? 1 : 0);
        return out;
    }();
    return data;
}

// State behind the read and write callbacks, passed through their void pointer. It owns neither
// buffer, so both must outlive the codec call.
struct Io
{
    const Bytes *in;
    std::size_t pos;
    Bytes *out;
};

unsigned readBytes(char *buffer, unsigned size, void *param)
{
    auto *io = static_cast<Io *>(param);
    // Limits the request to what is left: with 100 bytes remaining, a request for 4,096 copies
    // 100. Once pos reaches the end the result is 0, which tells the codec that the input is
    // finished.
    const std::size_t n = std::min<std::size_t>(size, io->in->size() - io->pos);
    std::memcpy(buffer, io->in->data() + io->pos, n);
    io->pos += n;
    return static_cast<unsigned>(n);
}

void writeBytes(const char *buffer, unsigned size, void *param)
{
    auto *io = static_cast<Io *>(param);
    io->out->insert(io->out->end(), buffer, buffer + size);
}

Bytes ourImplode(const Bytes &in, unsigned dictionary)
{
    // The work buffer and the growing output are allocated on each call, so their cost is part of
    // the implode time.
    std::vector<char> work(dcl::ImplodeWorkSize);
    Bytes out;
    Io io{&in, 0, &out};
    dcl::implode(readBytes, writeBytes, work.data(), &io, dcl::BinaryMode, dictionary);
    return out;
}

// Entry points of the peer libraries, looked up at run time. A pointer stays null if its library
// or symbol is not found, and each benchmark tests the ones it needs before calling.
struct Peers
{
    using Whole = int (*)(void *, int *, void *, int);
    using StormReadCb = unsigned (*)(char *, unsigned *, void *);
    using StormWriteCb = void (*)(char *, unsigned *, void *);
    using StormStream = unsigned (*)(StormReadCb, StormWriteCb, char *, void *, unsigned *,
                                     unsigned *);
    using DynReader = size_t (*)(void *, size_t, void *);
    using DynExplode = int (*)(DynReader, DynReader, void *);
    Whole stormImplode = nullptr;
    Whole stormExplode = nullptr;
    StormStream stormImplodeStream = nullptr;
    DynExplode dynamite = nullptr;

    static const Peers &get()
    {
        static const Peers peers = [] {
            Peers p;
            // The handle is never closed, because the function pointers are valid only while the
            // library stays loaded. RTLD_LOCAL keeps general names such as implode from resolving
            // symbols in other libraries.
            if (void *h = dlopen("libstorm.so.9", RTLD_NOW | RTLD_LOCAL)) {
                p.stormImplode = reinterpret_cast<Whole>(dlsym(h, "SCompImplode"));
                p.stormExplode = reinterpret_cast<Whole>(dlsym(h, "SCompExplode"));
                p.stormImplodeStream = reinterpret_cast<StormStream>(dlsym(h, "implode"));
            }
            if (void *h = dlopen("libdynamite.so.0", RTLD_NOW | RTLD_LOCAL))
                p.dynamite = reinterpret_cast<DynExplode>(dlsym(h, "dynamite_explode"));
            return p;
        }();
        return peers;
    }
};

// StormLib's whole-buffer implode picks the dictionary itself: 4096 bytes for
// data of this size, so the explode benchmarks read that stream.
const Bytes &stormStream()
{
    static const Bytes packed = [] {
        const Peers &p = Peers::get();
        // A copy, because the peer's signature takes a non-const input pointer.
        Bytes in = recordingData();
        Bytes out(in.size() * 2 + 64);
        // In and out: the capacity of the buffer before the call, the packed length after it.
        int size = static_cast<int>(out.size());
        // Zero means failure here. The empty result is kept as well, and the explode benchmarks
        // take it as the sign to skip.
        if (!p.stormImplode ||
            !p.stormImplode(out.data(), &size, in.data(), static_cast<int>(in.size())))
            return Bytes{};
        out.resize(static_cast<std::size_t>(size));
        return out;
    }();
    return packed;
}

void setRatio(benchmark::State &state, std::size_t packed)
{
    // Packed size over original size, so smaller is better: 100,800 bytes out of 403,200 would
    // give 0.25.
    state.counters["ratio"] =
        static_cast<double>(packed) / static_cast<double>(recordingData().size());
    // Throughput counts uncompressed bytes in both directions, which keeps the figures comparable
    // between codecs with different ratios.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(recordingData().size()));
}

// ---- explode -------------------------------------------------------------------

void BM_ExplodeOurs(benchmark::State &state)
{
    const Bytes &packed = stormStream();
    if (packed.empty())
        return state.SkipWithError("libstorm missing: no reference stream");
    std::vector<char> work(dcl::ExplodeWorkSize);
    Bytes out;
    // Reserved once; clear() keeps the capacity, so the passes do not reallocate the output.
    out.reserve(recordingData().size());
    for (auto _ : state) {
        out.clear();
        Io io{&packed, 0, &out};
        // Each pass must restore the original byte for byte. The comparison runs inside the timed
        // loop.
        if (dcl::explode(readBytes, writeBytes, work.data(), &io) != dcl::Ok ||
            out != recordingData())
            return state.SkipWithError("explode failed");
    }
    setRatio(state, packed.size());
}
BENCHMARK(BM_ExplodeOurs)->Unit(benchmark::kMicrosecond);

void BM_ExplodeLibdynamite(benchmark::State &state)
{
    const Bytes &packed = stormStream();
    const Peers &p = Peers::get();
    if (packed.empty() || !p.dynamite)
        return state.SkipWithError("libdynamite or libstorm missing");
    struct Cookie
    {
        const Bytes *in;
        std::size_t pos;
        Bytes *out;
    };
    // Neither lambda captures anything, which lets them convert to the plain function pointers the
    // library expects; their state travels in the cookie.
    auto reader = [](void *buffer, size_t size, void *cookie) -> size_t {
        auto *c = static_cast<Cookie *>(cookie);
        const std::size_t n = std::min<std::size_t>(size, c->in->size() - c->pos);
        std::memcpy(buffer, c->in->data() + c->pos, n);
        c->pos += n;
        return n;
    };
    auto writer = [](void *buffer, size_t size, void *cookie) -> size_t {
        auto *c = static_cast<Cookie *>(cookie);
        auto *b = static_cast<unsigned char *>(buffer);
        c->out->insert(c->out->end(), b, b + size);
        return size;
    };
    Bytes out;
    out.reserve(recordingData().size());
    for (auto _ : state) {
        out.clear();
        Cookie cookie{&packed, 0, &out};
        // Success is 0 for this library, whereas the StormLib calls return nonzero for success.
        if (p.dynamite(reader, writer, &cookie) != 0 || out != recordingData())
            return state.SkipWithError("libdynamite failed");
    }
    setRatio(state, packed.size());
}
BENCHMARK(BM_ExplodeLibdynamite)->Unit(benchmark::kMicrosecond);

void BM_ExplodeStormLib(benchmark::State &state)
{
    const Bytes &packed = stormStream();
    const Peers &p = Peers::get();
    if (packed.empty() || !p.stormExplode)
        return state.SkipWithError("libstorm missing");
    Bytes in = packed;
    Bytes out(recordingData().size());
    for (auto _ : state) {
        // Reset on every pass, since the call replaces the capacity with the number of bytes it
        // produced.
        int size = static_cast<int>(out.size());
        if (!p.stormExplode(out.data(), &size, in.data(), static_cast<int>(in.size())))
            return state.SkipWithError("StormLib explode failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Every pass overwrites the same buffer, so this checks the output of the last one, after
    // timing has ended.
    if (out != recordingData())
        state.SkipWithError("StormLib explode gave other bytes");
    setRatio(state, packed.size());
}
BENCHMARK(BM_ExplodeStormLib)->Unit(benchmark::kMicrosecond);

// ---- implode -------------------------------------------------------------------

void BM_ImplodeOurs(benchmark::State &state)
{
    const unsigned dictionary = static_cast<unsigned>(state.range(0));
    std::size_t packed = 0;
    // The input never changes, so the size from the last pass serves for the ratio.
    for (auto _ : state)
        packed = ourImplode(recordingData(), dictionary).size();
    setRatio(state, packed);
}
BENCHMARK(BM_ImplodeOurs)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

// The whole-buffer form (4096-byte dictionary for this size).
void BM_ImplodeStormLib(benchmark::State &state)
{
    const Peers &p = Peers::get();
    if (!p.stormImplode)
        return state.SkipWithError("libstorm missing");
    Bytes in = recordingData();
    Bytes out(in.size() * 2 + 64);
    int size = 0;
    for (auto _ : state) {
        // The capacity must be restored before each call, or the next pass would be offered only
        // the previous packed length as room.
        size = static_cast<int>(out.size());
        p.stormImplode(out.data(), &size, in.data(), static_cast<int>(in.size()));
    }
    setRatio(state, static_cast<std::size_t>(size));
}
BENCHMARK(BM_ImplodeStormLib)->Unit(benchmark::kMicrosecond);

// Its streaming form with the parameters the .zol file uses: binary, 1024 bytes.
void BM_ImplodeStormLibStream(benchmark::State &state)
{
    const Peers &p = Peers::get();
    if (!p.stormImplodeStream)
        return state.SkipWithError("libstorm missing");
    const unsigned dictionaryArg = static_cast<unsigned>(state.range(0));
    // Holds a byte count instead of an output buffer: the packed data is dropped, so storing it
    // adds nothing to the time.
    struct Cookie
    {
        const Bytes *in;
        std::size_t pos;
        std::size_t written;
    };
    // This interface passes the requested size by pointer, unlike readBytes, which takes it by
    // value.
    auto rd = [](char *b, unsigned *s, void *param) -> unsigned {
        auto *c = static_cast<Cookie *>(param);
        const std::size_t n = std::min<std::size_t>(*s, c->in->size() - c->pos);
        std::memcpy(b, c->in->data() + c->pos, n);
        c->pos += n;
        return static_cast<unsigned>(n);
    };
    auto wr = [](char *, unsigned *s, void *param) { static_cast<Cookie *>(param)->written += *s; };
    std::vector<char> work(dcl::ImplodeWorkSize);
    std::size_t packed = 0;
    for (auto _ : state) {
        Cookie cookie{&recordingData(), 0, 0};
        // The call takes the type and dictionary size by address, so each pass gets fresh copies.
        // The work buffer is shared by all passes.
        unsigned type = dcl::BinaryMode;
        unsigned dictionary = dictionaryArg;
        p.stormImplodeStream(rd, wr, work.data(), &cookie, &type, &dictionary);
        packed = cookie.written;
    }
    setRatio(state, packed);
}
BENCHMARK(BM_ImplodeStormLibStream)->Arg(1024)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace
