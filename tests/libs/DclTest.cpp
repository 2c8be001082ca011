// The compression engine of the actigraph file: round trips in every mode and
// dictionary size, corrupt and truncated streams, and streams exchanged with
// outside implementations of the same format (Debian's dynamite and libstorm,
// npm's node-pkware).

#include "ZolTestFiles.h"

#include "dcl/Dcl.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace zoltest;

namespace {

// Runs the codec through two callbacks: readBytes feeds it from a Stream's input and writeBytes
// collects what it produces, with the Stream travelling as the param pointer. The implode and
// explode helpers each make one whole run with a fresh work buffer, and the tests compare the
// bytes that come back with those put in. Generated samples use fixed seeds, so a failure repeats.
// The peer tests replace one side with an outside program or library and skip themselves when it
// is absent. A Stream keeps its read position, so it serves one pass over its input.
struct Stream
{
    // Borrowed: the input must outlive the Stream.
    const Bytes *in;
    std::size_t pos = 0;
    unsigned chunk = 0; // most bytes a read may give; 0: as many as asked
    Bytes out;
};

// Gives the next bytes and returns how many; 0 means the end of the input. With chunk 7 and ten
// bytes left, a request for 4096 gives 7, then 3, then 0. pos never passes the size, so the
// subtraction cannot wrap.
unsigned readBytes(char *buffer, unsigned size, void *param)
{
    auto *s = static_cast<Stream *>(param);
    std::size_t n = std::min<std::size_t>(size, s->in->size() - s->pos);
    if (s->chunk)
        n = std::min<std::size_t>(n, s->chunk);
    // Leaves before memcpy, because an empty vector's data() may be null, which memcpy does not
    // allow even for zero bytes.
    if (n == 0)
        return 0;
    std::memcpy(buffer, s->in->data() + s->pos, n);
    s->pos += n;
    return static_cast<unsigned>(n);
}

void writeBytes(const char *buffer, unsigned size, void *param)
{
    auto *s = static_cast<Stream *>(param);
    s->out.insert(s->out.end(), buffer, buffer + size);
    // A runaway decoder must not fill the disk or the memory of the test.
    ASSERT_LT(s->out.size(), 64u << 20);
}

// Expects success, so a failure is reported here and the caller still gets whatever was written.
// EXPECT is used because ASSERT cannot return from a function that gives a value. chunk limits the
// reads of the input only.
Bytes implode(const Bytes &in, unsigned mode, unsigned dictionary, unsigned chunk = 0)
{
    std::vector<char> work(dcl::ImplodeWorkSize);
    Stream s{&in, 0, chunk, {}};
    EXPECT_EQ(dcl::implode(readBytes, writeBytes, work.data(), &s, mode, dictionary), dcl::Ok);
    return s.out;
}

// Returns the result instead of checking it, since many callers want an error. out is replaced,
// not appended to, and after an error holds what was decoded up to that point.
dcl::Result explode(const Bytes &in, Bytes &out, unsigned chunk = 0)
{
    std::vector<char> work(dcl::ExplodeWorkSize);
    Stream s{&in, 0, chunk, {}};
    const dcl::Result rc = dcl::explode(readBytes, writeBytes, work.data(), &s);
    out = s.out;
    return rc;
}

Bytes textSample(std::size_t size)
{
    std::mt19937 rng(7);
    const char *words[] = {"sleep ",    "wake ",  "epoch ", "count ",
                           "activity ", "light ", "ZOL ",   "1440\r\n"};
    Bytes out;
    while (out.size() < size) {
        // The modulus must equal the number of words above. Taking the raw generator output, which
        // the standard fixes, keeps the sample the same with every standard library; a
        // distribution would not.
        const char *w = words[rng() % 8];
        out.insert(out.end(), w, w + std::strlen(w));
    }
    // The last word may overshoot by up to 8 bytes, as "activity " has nine letters and blanks, so
    // the excess is cut, perhaps in the middle of a word.
    out.resize(size);
    return out;
}

Bytes activitySample(std::size_t samples)
{
    std::mt19937 rng(11);
    std::vector<float> values(samples);
    // About a quarter of the values are whole numbers from 0 to 399 and the rest are zero, which
    // gives the long runs a compressor can use.
    for (float &v : values)
        v = (rng() % 4 == 0) ? static_cast<float>(rng() % 400) : 0.0f;
    return floatSamples(values, 1);
}

// Restarts from the same seed on each call, so a shorter sample is the beginning of a longer one.
Bytes randomSample(std::size_t size)
{
    std::mt19937 rng(3);
    Bytes out(size);
    for (auto &b : out)
        b = static_cast<unsigned char>(rng());
    return out;
}

// The shared inputs, from nothing at all to sizes well beyond the largest dictionary of 4096
// bytes. "every byte" must stay last: WeReadNodePkwareStreams takes it with back(). Its 768 bytes
// repeat at distance 256, which lies within each dictionary size.
std::vector<std::pair<std::string, Bytes>> inputs()
{
    return {
        {"empty", {}},
        {"one byte", {'A'}},
        {"two bytes", {'A', 'A'}},
        {"zeros", Bytes(70000, 0)},
        {"text", textSample(60000)},
        {"activity", activitySample(15000)},
        {"random", randomSample(20000)},
        {"every byte",
         [] {
             Bytes b;
             for (int r = 0; r < 3; ++r)
                 for (int i = 0; i < 256; ++i)
                     b.push_back(static_cast<unsigned char>(i));
             return b;
         }()},
    };
}

// Runs a program without a shell; its exit status, or -1 when it could not run.
int runProgram(const std::vector<std::string> &args)
{
    // The child either becomes the program or exits with 127, so a program that is not found gives
    // 127. A failed fork or wait, or a child ended by a signal, gives -1. args must not be empty,
    // since its first entry names the program.
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        // execvp reads the arguments up to a null pointer.
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // _exit rather than exit: the child must not run the parent's exit handlers or flush its
        // copy of the parent's output buffers.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// "command" is built into the shell, hence sh. The name goes in as $0 and not as part of the
// script, so blanks or quotes in it are not parsed.
bool onPath(const std::string &program)
{
    return runProgram({"sh", "-c", "command -v \"$0\" >/dev/null", program}) == 0;
}

std::string nodePkware(const std::string &tool)
{
    return std::string(QUAV_TEST_NPM_PEERS) + "/node-pkware/dist/bin/" + tool + ".js";
}

bool haveNodePkware()
{
    return onPath("node") && exists(nodePkware("implode"));
}

// Debian's libstorm, loaded by name so that the tests build without it.
struct Storm
{
    using Whole = int (*)(void *, int *, void *, int);
    using ReadCb = unsigned (*)(char *, unsigned *, void *);
    using WriteCb = void (*)(char *, unsigned *, void *);
    using Stream = unsigned (*)(ReadCb, WriteCb, char *, void *, unsigned *, unsigned *);
    // Each pointer stays null when the library or that one function is not found, so a test checks
    // the ones it calls before using them.
    Whole implodeWhole = nullptr;
    Whole explodeWhole = nullptr;
    Stream implodeStream = nullptr;

    // Loads the library on the first call and keeps the result for the whole run. The handle is
    // never closed, since the function pointers are valid only while the library stays loaded.
    static const Storm &get()
    {
        static Storm storm = [] {
            Storm s;
            // RTLD_LOCAL keeps the library's plain names, such as implode, from resolving symbols
            // of libraries loaded later.
            void *h = dlopen("libstorm.so.9", RTLD_NOW | RTLD_LOCAL);
            if (!h)
                h = dlopen("libstorm.so", RTLD_NOW | RTLD_LOCAL);
            if (h) {
                s.implodeWhole = reinterpret_cast<Whole>(dlsym(h, "SCompImplode"));
                s.explodeWhole = reinterpret_cast<Whole>(dlsym(h, "SCompExplode"));
                s.implodeStream = reinterpret_cast<Stream>(dlsym(h, "implode"));
            }
            return s;
        }();
        return storm;
    }
};

// Eight fixed bytes give thirteen. As our own encoder has no part in it, this catches a mistake
// that both directions share and a round trip would hide.
TEST(Dcl, KnownVectorDecodes)
{
    Bytes out;
    EXPECT_EQ(explode({0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f}, out), dcl::Ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), "AIAIAIAIAIAIA");
}

TEST(Dcl, RoundTripsInEveryModeAndDictionarySize)
{
    for (const auto &[name, data] : inputs()) {
        for (unsigned mode : {dcl::BinaryMode, dcl::CodedMode}) {
            for (unsigned dictionary : {1024u, 2048u, 4096u}) {
                // Small read chunks make both sides stream across their buffers.
                const Bytes packed = implode(data, mode, dictionary, 7);
                // Two header bytes and the 16 bits of the end mark make four even for the empty
                // input. The check also guards the two header reads that follow.
                ASSERT_GE(packed.size(), 4u);
                EXPECT_EQ(packed[0], mode);
                // The header holds the power of two less 6: 1024 is 2^10, giving 4, and 4096 is
                // 2^12, giving 6.
                EXPECT_EQ(packed[1], dictionary == 1024 ? 4 : dictionary == 2048 ? 5 : 6);
                Bytes back;
                EXPECT_EQ(explode(packed, back, 3), dcl::Ok) << name;
                EXPECT_TRUE(back == data)
                    << name << " mode " << mode << " dictionary " << dictionary;
            }
        }
    }
}

TEST(Dcl, CompressesRepetitiveData)
{
    // A copy yields at most 518 bytes and here takes 22 bits, so 70000 zeros need about 136
    // copies, some 374 bytes. The limit of 600 leaves room for a less than perfect encoder.
    EXPECT_LT(implode(Bytes(70000, 0), dcl::BinaryMode, 1024).size(), 600u);
    EXPECT_LT(implode(activitySample(15000), dcl::BinaryMode, 1024).size(), 75000u / 3);
}

TEST(Dcl, NoStreamUnpacksToMoreThanItsLengthAllows)
{
    for (const auto &[name, data] : inputs()) {
        for (unsigned mode : {dcl::BinaryMode, dcl::CodedMode}) {
            for (unsigned dictionary : {1024u, 2048u, 4096u}) {
                const Bytes packed = implode(data, mode, dictionary);
                // maxExplodedSize has to be an upper bound: were it too small for any of these, a
                // caller relying on it would turn away a valid stream.
                EXPECT_LE(data.size(), dcl::maxExplodedSize(packed.size()))
                    << name << " mode " << mode << " dictionary " << dictionary;
            }
        }
    }
    // A long run of one byte is all longest copies at the nearest distance:
    // the most a stream can give, within the few bits of its first literal
    // and its end mark.
    const Bytes run(1u << 20, 0);
    const std::uint64_t most = dcl::maxExplodedSize(implode(run, dcl::BinaryMode, 1024).size());
    // The other side of the bound: it may exceed what this best case really gives by no more than
    // about one percent, so it cannot pass by being needlessly large.
    EXPECT_GE(run.size(), most - most / 100);
    // Two bytes are the header alone, with no room for data.
    EXPECT_EQ(dcl::maxExplodedSize(2), 0u);
}

TEST(Dcl, BadHeadersAreRefused)
{
    struct Case
    {
        Bytes stream;
        dcl::Result result;
    };
    // One thing is wrong in each case, so the result names its cause. The dictionary codes 3 and 7
    // lie just outside the valid 4 to 6.
    const Case cases[] = {
        {{}, dcl::BadData},
        {{0x00}, dcl::BadData},
        {{0x02, 0x04, 0x00}, dcl::BadMode},
        {{0x00, 0x03, 0x00}, dcl::BadDictionarySize},
        {{0x00, 0x07, 0x00}, dcl::BadDictionarySize},
        {{0x01, 0x04}, dcl::BadData}, // no end mark
        // A copy (length 3, distance 1) before any byte was decoded.
        {{0x00, 0x04, 0x1F, 0x00, 0x00}, dcl::BadData},
    };
    for (const Case &c : cases) {
        Bytes out;
        EXPECT_EQ(explode(c.stream, out), c.result);
    }
    std::vector<char> work(dcl::ImplodeWorkSize);
    Bytes none;
    Stream s{&none, 0, 0, {}};
    // The encoder takes the size in bytes, not the header code: 512 would be code 3, which the
    // decoder refuses above. The Stream can serve both calls because its input is empty.
    EXPECT_EQ(dcl::implode(readBytes, writeBytes, work.data(), &s, dcl::BinaryMode, 512),
              dcl::BadDictionarySize);
    EXPECT_EQ(dcl::implode(readBytes, writeBytes, work.data(), &s, 2, 1024), dcl::BadMode);
}

TEST(Dcl, EveryTruncationEndsWithAnError)
{
    for (unsigned mode : {dcl::BinaryMode, dcl::CodedMode}) {
        const Bytes packed = implode(textSample(3000), mode, 2048);
        // Runs from the empty stream to one that lacks only its last byte. That one fails too,
        // because the end mark reaches into the last byte.
        for (std::size_t n = 0; n < packed.size(); ++n) {
            Bytes out;
            ASSERT_EQ(
                explode(Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(n)),
                        out),
                dcl::BadData)
                << "cut at " << n;
        }
    }
}

TEST(Dcl, DamagedStreamsEndCleanly)
{
    std::mt19937 rng(5);
    const Bytes packed = implode(activitySample(4000), dcl::BinaryMode, 1024);
    const Bytes coded = implode(textSample(8000), dcl::CodedMode, 4096);
    for (int round = 0; round < 400; ++round) {
        // Odd rounds damage the binary stream and even rounds the coded one, 200 each, always
        // starting from an intact copy.
        Bytes damaged = round % 2 ? packed : coded;
        const int flips = 1 + static_cast<int>(rng() % 8);
        // Positions start at 2, so the header stays valid and the damage reaches the decoder
        // proper; BadMode and BadDictionarySize are then no acceptable results. Ok is one, since a
        // flipped bit inside a literal changes only the data.
        for (int f = 0; f < flips; ++f)
            damaged[2 + rng() % (damaged.size() - 2)] ^=
                static_cast<unsigned char>(1u << (rng() % 8));
        Bytes out;
        const dcl::Result rc = explode(damaged, out);
        EXPECT_TRUE(rc == dcl::Ok || rc == dcl::BadData);
    }
    for (int round = 0; round < 200; ++round) {
        // The bytes come from the same sequence each time; rounds differ in length, from 1 to
        // 3000, and in the header set below.
        Bytes garbage = randomSample(1 + rng() % 3000);
        // Mode 0 or 1 and dictionary code 4 to 6 pass the header checks, so the random rest gets
        // decoded. A stream of one byte has no place for the code and ends as BadData.
        garbage[0] = static_cast<unsigned char>(rng() % 2);
        if (garbage.size() > 1)
            garbage[1] = static_cast<unsigned char>(4 + rng() % 3);
        Bytes out;
        const dcl::Result rc = explode(garbage, out);
        EXPECT_TRUE(rc == dcl::Ok || rc == dcl::BadData);
    }
}

// ---- outside peers -----------------------------------------------------------

TEST(DclPeers, DynamiteReadsOurStreams)
{
    if (!onPath("dynamite"))
        GTEST_SKIP() << "Debian's dynamite is not installed (scripts/install-deps installs it)";
    Folder folder;
    for (const auto &[name, data] : inputs()) {
        for (unsigned dictionary : {1024u, 4096u}) {
            writeFile(folder / "in.imploded", implode(data, dcl::BinaryMode, dictionary));
            // The file names are reused for each case, so a failed run must stop the test here;
            // otherwise the output of the case before could be compared.
            ASSERT_EQ(runProgram({"dynamite", folder / "in.imploded", folder / "out"}), 0) << name;
            EXPECT_TRUE(readFile(folder / "out") == data) << name << " dictionary " << dictionary;
        }
    }
}

TEST(DclPeers, NodePkwareReadsOurStreams)
{
    if (!haveNodePkware())
        GTEST_SKIP() << "node-pkware is not installed (scripts/install-test-peers installs it)";
    Folder folder;
    // Each call starts a node process, so a few cases cover the modes.
    struct Case
    {
        const char *name;
        Bytes data;
        unsigned mode;
        unsigned dictionary;
    };
    // Both modes and all three dictionary sizes occur, though not in every combination.
    const Case cases[] = {
        {"empty", {}, dcl::BinaryMode, 1024},
        {"activity", activitySample(15000), dcl::BinaryMode, 1024},
        {"random", randomSample(20000), dcl::BinaryMode, 2048},
        {"text", textSample(60000), dcl::CodedMode, 4096},
    };
    for (const Case &c : cases) {
        writeFile(folder / "in.imploded", implode(c.data, c.mode, c.dictionary));
        ASSERT_EQ(runProgram({"node", nodePkware("explode"), folder / "in.imploded",
                              "--output=" + (folder / "out")}),
                  0)
            << c.name;
        EXPECT_TRUE(readFile(folder / "out") == c.data) << c.name;
    }
}

TEST(DclPeers, WeReadNodePkwareStreams)
{
    if (!haveNodePkware())
        GTEST_SKIP() << "node-pkware is not installed (scripts/install-test-peers installs it)";
    Folder folder;
    // node-pkware 5.1.0 writes neither the bytes nor the end mark of an input
    // of one or two bytes, so the inputs here are longer.
    struct Case
    {
        const char *name;
        Bytes data;
        const char *mode;
        const char *size;
    };
    const Case cases[] = {
        {"three bytes", {'A', 'B', 'C'}, "--binary", "--small"},
        {"activity", activitySample(15000), "--binary", "--small"},
        {"activity", activitySample(15000), "--binary", "--medium"},
        {"random", randomSample(20000), "--binary", "--large"},
        {"text", textSample(60000), "--ascii", "--small"},
        {"every byte", inputs().back().second, "--ascii", "--large"},
    };
    for (const Case &c : cases) {
        writeFile(folder / "in", c.data);
        ASSERT_EQ(runProgram({"node", nodePkware("implode"), folder / "in", c.mode, c.size,
                              "--output=" + (folder / "out")}),
                  0);
        Bytes back;
        // Mode and size are not passed on: the decoder has to find both in the header that
        // node-pkware wrote.
        EXPECT_EQ(explode(readFile(folder / "out"), back), dcl::Ok) << c.name << c.mode << c.size;
        EXPECT_TRUE(back == c.data) << c.name << c.mode << c.size;
    }
}

TEST(DclPeers, WeReadLibstormStreams)
{
    const Storm &storm = Storm::get();
    if (!storm.implodeWhole || !storm.implodeStream)
        GTEST_SKIP() << "Debian's libstorm is not installed (scripts/install-deps installs it)";
    for (const auto &[name, data] : inputs()) {
        if (data.empty())
            continue;
        // The whole-buffer form picks binary mode and its own dictionary size.
        Bytes packed(data.size() * 2 + 64);
        // Goes in as the room in packed and comes back as the bytes used, hence the resize
        // afterwards. The buffer is larger than the input because data that does not compress
        // grows.
        int size = static_cast<int>(packed.size());
        // The library takes its input through a pointer that is not const, so it gets a copy and
        // data stays fit for the comparison.
        Bytes copy = data;
        // This form reports success with a nonzero value, while the streaming form below returns
        // 0.
        ASSERT_NE(
            storm.implodeWhole(packed.data(), &size, copy.data(), static_cast<int>(copy.size())),
            0);
        packed.resize(static_cast<std::size_t>(size));
        Bytes back;
        EXPECT_EQ(explode(packed, back), dcl::Ok) << name;
        EXPECT_TRUE(back == data) << name;

        // The streaming form in the coded mode.
        struct Io
        {
            const Bytes *in;
            std::size_t pos;
            Bytes out;
        } io{&data, 0, {}};
        // libstorm passes the size by pointer, so readBytes does not fit its signature. The
        // lambdas capture nothing, which lets them convert to function pointers; their state comes
        // through the last argument.
        auto rd = [](char *b, unsigned *s, void *p) -> unsigned {
            auto *x = static_cast<Io *>(p);
            const std::size_t n = std::min<std::size_t>(*s, x->in->size() - x->pos);
            if (n == 0)
                return 0u;
            std::memcpy(b, x->in->data() + x->pos, n);
            x->pos += n;
            return static_cast<unsigned>(n);
        };
        auto wr = [](char *b, unsigned *s, void *p) {
            auto *x = static_cast<Io *>(p);
            x->out.insert(x->out.end(), b, b + *s);
        };
        std::vector<char> work(dcl::ImplodeWorkSize);
        // Type and dictionary are passed by address, so they need variables of their own.
        unsigned type = dcl::CodedMode;
        unsigned dictionary = 2048;
        ASSERT_EQ(storm.implodeStream(rd, wr, work.data(), &io, &type, &dictionary), 0u);
        EXPECT_EQ(explode(io.out, back), dcl::Ok) << name;
        EXPECT_TRUE(back == data) << name << " coded";
    }
}

TEST(DclPeers, LibstormReadsOurStreams)
{
    const Storm &storm = Storm::get();
    if (!storm.explodeWhole)
        GTEST_SKIP() << "Debian's libstorm is not installed (scripts/install-deps installs it)";
    for (const auto &[name, data] : inputs()) {
        // The one-byte input, for example, packs to at least four bytes and is passed over below.
        const Bytes packed = implode(data, dcl::BinaryMode, 1024);
        // Its whole-buffer form takes input no shorter than the output as stored, not compressed.
        if (data.empty() || packed.size() >= data.size())
            continue;
        Bytes back(data.size());
        // Room for exactly the expected length on the way in, the decoded length on the way out.
        // The resize after the call makes an output that is too short fail the comparison by its
        // size.
        int size = static_cast<int>(back.size());
        Bytes in = packed;
        ASSERT_NE(storm.explodeWhole(back.data(), &size, in.data(), static_cast<int>(in.size())), 0)
            << name;
        back.resize(static_cast<std::size_t>(size));
        EXPECT_TRUE(back == data) << name;
    }
}

} // namespace
