// The wrapper library as quav uses it: loaded by file name from the program
// folder, working on "header.$$$" and "data.$$$" in the current directory,
// with ZOLCLOSE taken from zoldbio directly.

#include "ZolTestFiles.h"

#include "ZolErrors.h"
#include "ZolRecords.h"
#include "core/ProgramFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <string>

using namespace zoltest;

namespace {

// Binds the wrapper's exported functions by name at run time and drives them against real files.
// dll() fills this table once per process, the fixture stops a test unless the table is complete,
// and the tests then call through its pointers, with MAKEZOL and OPENZOL ahead of the record
// calls. The calls that work on an open recording take no handle, so which recording is open is
// state kept behind these functions, and the fixture closes it after each test.
struct Dll
{
    int32_t (*MAKEZOL)(const char *, int32_t, int32_t, const char *);
    int32_t (*OPENZOL)();
    int32_t (*UNZIPZOL)(const char *);
    int32_t (*ZIPZOL)(const char *);
    int32_t (*GETZOLMASTER)(int16_t *, char *, int32_t *, int32_t *, char *, int32_t *);
    int32_t (*PUTZOLMASTER)(const char *, const char *);
    int32_t (*SEEKZOLAPPDATA)(int16_t);
    int32_t (*GETZOLAPPDATA)(int16_t, void *);
    int32_t (*ADDZOLAPPDATA)(int16_t, const void *, int16_t);
    int32_t (*UPDATEZOLAPPDATA)(int16_t, const void *);
    int32_t (*DELETEZOLAPPDATA)(int16_t);
    int32_t (*GETZOLCHANNEL)(int16_t, void *);
    int32_t (*PUTZOLCHANNEL)(int16_t, void *);
    int32_t (*ADDZOLCHANNEL)(void *);
    int32_t (*DELETEZOLCHANNEL)(int16_t);
    int32_t (*GETZOLDATA)(int16_t, int32_t, int32_t, void *, void *);
    int32_t (*PUTZOLDATA)(int16_t, int32_t, int32_t, const void *, const void *);
    int32_t (*GETZOLINTERVAL)(int16_t, int16_t, int16_t, int32_t *, int32_t *);
    int32_t (*PUTZOLINTERVAL)(int16_t, int16_t, int16_t, const int32_t *, const int32_t *);
    int32_t (*ADDZOLINTERVAL)(int16_t, int16_t);
    int32_t (*DELETEZOLINTERVAL)(int16_t, int16_t);
    int32_t (*ZOLCLOSE)();
    bool complete = false;
};

// F is deduced from the field passed in, so the untyped dlsym result is cast to that field's own
// signature. Neither compiler nor linker compares it with the library, so the declarations in Dll
// must match the exports exactly.
template <typename F> bool bind(void *handle, const char *name, F &f)
{
    f = reinterpret_cast<F>(dlsym(handle, name));
    return f != nullptr;
}

const Dll &dll()
{
    // The static initializer runs once, on first use. The handles are not closed, so the pointers
    // stay valid until the process ends.
    static Dll d = [] {
        Dll x{};
        // RTLD_NOW makes an unresolved function reference fail here instead of at some later call
        // inside a test.
        void *handle =
            dlopen((quav::ProgramFolder() + "/libzoldll.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        void *bio =
            dlopen((quav::ProgramFolder() + "/libzoldbio.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle || !bio)
            return x;
        // The chain stops at the first missing name, leaving the remaining pointers null, so a new
        // entry point belongs both in the struct and here.
        x.complete = bind(handle, "MAKEZOL", x.MAKEZOL) && bind(handle, "OPENZOL", x.OPENZOL) &&
                     bind(handle, "UNZIPZOL", x.UNZIPZOL) && bind(handle, "ZIPZOL", x.ZIPZOL) &&
                     bind(handle, "GETZOLMASTER", x.GETZOLMASTER) &&
                     bind(handle, "PUTZOLMASTER", x.PUTZOLMASTER) &&
                     bind(handle, "SEEKZOLAPPDATA", x.SEEKZOLAPPDATA) &&
                     bind(handle, "GETZOLAPPDATA", x.GETZOLAPPDATA) &&
                     bind(handle, "ADDZOLAPPDATA", x.ADDZOLAPPDATA) &&
                     bind(handle, "UPDATEZOLAPPDATA", x.UPDATEZOLAPPDATA) &&
                     bind(handle, "DELETEZOLAPPDATA", x.DELETEZOLAPPDATA) &&
                     bind(handle, "GETZOLCHANNEL", x.GETZOLCHANNEL) &&
                     bind(handle, "PUTZOLCHANNEL", x.PUTZOLCHANNEL) &&
                     bind(handle, "ADDZOLCHANNEL", x.ADDZOLCHANNEL) &&
                     bind(handle, "DELETEZOLCHANNEL", x.DELETEZOLCHANNEL) &&
                     bind(handle, "GETZOLDATA", x.GETZOLDATA) &&
                     bind(handle, "PUTZOLDATA", x.PUTZOLDATA) &&
                     bind(handle, "GETZOLINTERVAL", x.GETZOLINTERVAL) &&
                     bind(handle, "PUTZOLINTERVAL", x.PUTZOLINTERVAL) &&
                     bind(handle, "ADDZOLINTERVAL", x.ADDZOLINTERVAL) &&
                     bind(handle, "DELETEZOLINTERVAL", x.DELETEZOLINTERVAL) &&
                     bind(bio, "ZOLCLOSE", x.ZOLCLOSE);
        return x;
    }();
    return d;
}

// Runs each test in a folder of its own as the current directory.
class ZolDll : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(dll().complete)
            << "libzoldll.so or libzoldbio.so cannot be loaded from the program folder";
        // With a null buffer glibc allocates the result with malloc, hence the free after copying.
        char *cwd = getcwd(nullptr, 0);
        ASSERT_NE(cwd, nullptr);
        previous = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
    }
    void TearDown() override
    {
        // Without this check a failed load would end in a call through a null pointer. The result
        // is ignored because a test may already have closed the recording.
        if (dll().complete)
            dll().ZOLCLOSE();
        // Leaves the test folder before the Folder member, destroyed after TearDown, deletes it.
        EXPECT_EQ(chdir(previous.c_str()), 0);
    }

    Folder folder;
    std::string previous;
};

TEST_F(ZolDll, WorkingPairLiesInTheCurrentDirectory)
{
    const Dll &z = dll();
    ASSERT_EQ(z.MAKEZOL("info", 100, 86400, "id"), 0);
    EXPECT_EQ(readFile(folder / "header.$$$").size(), 13824u);
    EXPECT_TRUE(exists(folder / "data.$$$"));
    EXPECT_EQ(textAt(readFile(folder / "header.$$$"), 400, 96), "ZOL file");

    ASSERT_EQ(z.OPENZOL(), 0);
    // The starting values differ from the expected ones, so a call that reports success without
    // writing its outputs is caught.
    int16_t channels = -1;
    char info[64], id[64];
    int32_t start = 0, length = 0, zips = -1;
    EXPECT_EQ(z.GETZOLMASTER(&channels, info, &start, &length, id, &zips), 0);
    EXPECT_EQ(channels, 0);
    EXPECT_STREQ(info, "info");
    EXPECT_EQ(start, 100);
    EXPECT_EQ(length, 86400);
    EXPECT_STREQ(id, "id");
    EXPECT_EQ(zips, 0);

    // The wrapper always writes its own description.
    ASSERT_EQ(z.ZOLCLOSE(), 0);
    Bytes h = readFile(folder / "header.$$$");
    // The 15 bytes are 14 characters plus the terminator, which is where textAt stops reading.
    std::memcpy(h.data() + 400, "something else", 15);
    writeFile(folder / "header.$$$", h);
    ASSERT_EQ(z.OPENZOL(), 0);
    EXPECT_EQ(z.PUTZOLMASTER("new info", "new id"), 0);
    // Read while the recording is still open, so PUTZOLMASTER must have reached the file by the
    // time it returns.
    h = readFile(folder / "header.$$$");
    EXPECT_EQ(textAt(h, 400, 96), "ZOL file");
    EXPECT_EQ(textAt(h, 12, 64), "new info");
}

TEST_F(ZolDll, RecordsAndChannelsPassThrough)
{
    const Dll &z = dll();
    ASSERT_EQ(z.MAKEZOL("", 0, 3600, ""), 0);
    ASSERT_EQ(z.OPENZOL(), 0);
    // 32767 is the largest size an int16_t parameter can carry.
    std::string big(32767, 'r');
    EXPECT_EQ(z.ADDZOLAPPDATA(95, big.data(), 32767), 0);
    // On success this returns the record's size, not a zero status.
    EXPECT_EQ(z.SEEKZOLAPPDATA(95), 32767);
    EXPECT_EQ(z.ADDZOLAPPDATA(96, big.data(), -1),
              ZOL_BAD_RECORD_SIZE); // the 16-bit size widens with its sign
    big[0] = 'R';
    // No size is passed, so the buffer has to be as long as the record already stored.
    EXPECT_EQ(z.UPDATEZOLAPPDATA(95, big.data()), 0);
    std::string back(32767, '\0');
    EXPECT_EQ(z.GETZOLAPPDATA(95, back.data()), 0);
    EXPECT_EQ(back[0], 'R');
    EXPECT_EQ(z.DELETEZOLAPPDATA(95), 0);

    unsigned char record[512];
    // Bytes 4 to 9 keep 0xAA behind the terminator of "ACT", while bytes 10 to 361 become zero.
    std::memset(record, 0xAA, sizeof record);
    std::strcpy(reinterpret_cast<char *>(record), "ACT");
    std::memset(record + 10, 0, 352);
    zol::ZolChannel act{};
    std::memcpy(&act, record, sizeof act);
    act.EpochSeconds = 60;
    act.StorageClass = 1;
    ASSERT_EQ(z.ADDZOLCHANNEL(&act), 0);
    zol::ZolChannel down{};
    std::strcpy(down.Name, "DOWN");
    down.StorageClass = zol::IntervalStorage;
    // ADDZOLCHANNEL returns the new channel's index: 0 for ACT, then 1 for DOWN.
    ASSERT_EQ(z.ADDZOLCHANNEL(&down), 1);

    // Always 512 bytes back: the record, then zeros.
    std::memset(record, 0xAA, sizeof record);
    EXPECT_EQ(z.GETZOLCHANNEL(0, record), 0);
    EXPECT_STREQ(reinterpret_cast<char *>(record), "ACT");
    // Offset 252 holds the point count: length 3600 over 60-second epochs gives 60. That equals
    // EpochSeconds here; the import test tells them apart with 600 / 60 = 10.
    EXPECT_EQ(at<int32_t>(Bytes(record, record + 512), 252), 60);
    for (int i = 362; i < 512; ++i)
        ASSERT_EQ(record[i], 0) << i;
    std::memset(record, 0xAA, sizeof record);
    // Only indexes 0 and 1 exist. The whole 512-byte buffer is cleared on failure too.
    EXPECT_EQ(z.GETZOLCHANNEL(5, record), ZOL_BAD_CHANNEL);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(record[i], 0) << i;

    const float values[2] = {3.0f, 4.0f};
    const unsigned char status[2] = {1, 1};
    EXPECT_EQ(z.PUTZOLDATA(0, 10, 2, values, status), 0);
    float v[2];
    unsigned char s[2];
    EXPECT_EQ(z.GETZOLDATA(0, 10, 2, v, s), 0);
    EXPECT_EQ(v[1], 4.0f);
    // Channel 1 is DOWN, the one created with interval storage.
    EXPECT_EQ(z.ADDZOLINTERVAL(1, 2), 0);
    const int32_t starts[2] = {1, 3}, ends[2] = {2, 4};
    EXPECT_EQ(z.PUTZOLINTERVAL(1, 0, 2, starts, ends), 0);
    int32_t a[2], b[2];
    EXPECT_EQ(z.GETZOLINTERVAL(1, 0, 2, a, b), 0);
    EXPECT_EQ(b[1], 4);
    EXPECT_EQ(z.DELETEZOLINTERVAL(1, 1), 0);
    // Two intervals less one leaves index 0 alone, so index 1 is now out of range.
    EXPECT_EQ(z.GETZOLINTERVAL(1, 1, 1, a, b), ZOL_INTERVAL_RANGE);
    zol::ZolChannel r{};
    ASSERT_EQ(z.GETZOLCHANNEL(0, &r), 0);
    std::strcpy(r.Comment, "put");
    EXPECT_EQ(z.PUTZOLCHANNEL(0, &r), 0);
    // Deletion renumbers the channels behind it: DOWN moves from index 1 to 0.
    EXPECT_EQ(z.DELETEZOLCHANNEL(0), 0);
    EXPECT_EQ(z.GETZOLCHANNEL(0, &r), 0);
    EXPECT_STREQ(r.Name, "DOWN");
}

// The calls an actigraph import makes, in its order.
TEST_F(ZolDll, ImportSequenceReadsAPackedRecording)
{
    const Dll &z = dll();
    ASSERT_EQ(z.MAKEZOL("", 0, 600, ""), 0);
    ASSERT_EQ(z.OPENZOL(), 0);
    const std::string range = "ANE1= 1 ANEN= 10";
    // Stores 16 characters without a terminator, so a reader has to take the length from
    // SEEKZOLAPPDATA.
    ASSERT_EQ(z.ADDZOLAPPDATA(95, range.data(), static_cast<int16_t>(range.size())), 0);
    zol::ZolChannel sleep{};
    std::strcpy(sleep.Name, "SLEEP1");
    sleep.ChannelType = 9;
    sleep.StorageClass = 2;
    sleep.EpochSeconds = 60;
    ASSERT_EQ(z.ADDZOLCHANNEL(&sleep), 0);
    const float values[10] = {0, 0, 1, 1, 1, 0, 1, 1, 0, 0};
    const unsigned char status[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(z.PUTZOLDATA(0, 0, 10, values, status), 0);
    ASSERT_EQ(z.ZOLCLOSE(), 0);
    ASSERT_EQ(z.ZIPZOL("night.zol"), 0);
    // With the working pair gone, what is read back below has to come out of night.zol.
    std::remove("header.$$$");
    std::remove("data.$$$");

    const std::string path = "night.zol";
    ASSERT_EQ(z.UNZIPZOL(path.c_str()), 0);
    // Unchecked, since the recording was already closed before packing.
    z.ZOLCLOSE();
    ASSERT_EQ(z.OPENZOL(), 0);
    // GETZOLAPPDATA takes no buffer length, so the size is asked for first and the string
    // allocated to fit.
    const int32_t size = z.SEEKZOLAPPDATA(95);
    ASSERT_EQ(size, static_cast<int32_t>(range.size()));
    std::string text(static_cast<std::size_t>(size), '\0');
    ASSERT_EQ(z.GETZOLAPPDATA(95, text.data()), 0);
    EXPECT_EQ(text, range);
    int16_t channels = 0;
    char info[64], id[64];
    int32_t start, length, zips;
    ASSERT_EQ(z.GETZOLMASTER(&channels, info, &start, &length, id, &zips), 0);
    // One ZIPZOL has run; a freshly made pair reports 0.
    EXPECT_EQ(zips, 1);
    ASSERT_EQ(channels, 1);
    unsigned char record[512];
    ASSERT_EQ(z.GETZOLCHANNEL(0, record), 0);
    const int32_t points = at<int32_t>(Bytes(record, record + 512), 252);
    // Must stay fatal and ahead of GETZOLDATA: points sets how much is written into v and s, which
    // hold 10 entries each.
    ASSERT_EQ(points, 10);
    float v[10];
    unsigned char s[10];
    ASSERT_EQ(z.GETZOLDATA(0, 0, points, v, s), 0);
    EXPECT_EQ(std::memcmp(v, values, sizeof v), 0);
    EXPECT_EQ(z.ZOLCLOSE(), 0);
}

} // namespace
