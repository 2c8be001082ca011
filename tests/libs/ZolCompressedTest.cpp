// The compressed .zol file: packing and unpacking a pair, the four sums and
// the order they are checked in, the old format's conversion, the format
// check, and packing the open pair.

#include "ZolTestFiles.h"

#include "ZolErrors.h"
#include "ZolRecords.h"
#include "dcl/Dcl.h"
#include "zoldbio.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace zoltest;

namespace {

// State passed through the param pointer of the two callbacks below: pos is how far in has been
// read, and out collects the stream. The input is only pointed to, so it must outlive the implode
// call.
struct Io
{
    const Bytes *in;
    std::size_t pos;
    Bytes out;
};

// Input callback for dcl::implode. It hands over at most size bytes and moves pos on. At the end
// of the input it returns 0, which tells the compressor that there is no more.
unsigned readBytes(char *buffer, unsigned size, void *param)
{
    auto *io = static_cast<Io *>(param);
    const std::size_t n = std::min<std::size_t>(size, io->in->size() - io->pos);
    if (n > 0)
        std::memcpy(buffer, io->in->data() + io->pos, n);
    io->pos += n;
    return static_cast<unsigned>(n);
}

void writeBytes(const char *buffer, unsigned size, void *param)
{
    auto *io = static_cast<Io *>(param);
    io->out.insert(io->out.end(), buffer, buffer + size);
}

// Makes a stream without going through ZOLZIP, so tests can build files whose stream does not
// match their header. Binary mode and the 1024-byte dictionary are the settings ZOLZIP's own
// streams carry in their first two bytes.
Bytes imploded(const Bytes &data)
{
    std::vector<char> work(dcl::ImplodeWorkSize);
    Io io{&data, 0, {}};
    EXPECT_EQ(dcl::implode(readBytes, writeBytes, work.data(), &io, dcl::BinaryMode, 1024),
              dcl::Ok);
    return io.out;
}

// Gives each test its own folder with paths for a pair and a .zol file, none of which exist yet.
// TearDown closes the working pair in case a test stopped half way, as the library's open state
// would carry over into the next test.
class ZolFileTest : public ::testing::Test
{
protected:
    void TearDown() override { ZOLCLOSE(); }

    // A pair with an activity channel of 1440 minutes, an interval channel
    // and one application-data record.
    void makePair(const std::string &h, const std::string &d, bool withChannels = true)
    {
        ASSERT_EQ(ZOLMAKE(h.c_str(), d.c_str(), "info", 12345, 86400, "id", "ZOL file"), 0);
        ASSERT_EQ(ZOLOPEN(h.c_str(), d.c_str()), 0);
        // This is 18 bytes of text, so in the packed file the compressed stream starts at 13824 +
        // 18 = 13842.
        ASSERT_EQ(ZOLADDAPPDATA(95, appText.data(), static_cast<int32_t>(appText.size())), 0);
        if (withChannels) {
            zol::ZolChannel act{};
            std::strcpy(act.Name, "ACT");
            act.ChannelType = 8;
            act.StorageClass = 1;
            act.EpochSeconds = 60;
            ASSERT_EQ(ZOLADDCHANNEL(&act), 0);
            std::vector<float> values(1440);
            std::vector<unsigned char> status(1440, 1);
            // Every seventh sample holds its own index and the others -1.5, so sample 6 reads -1.5
            // and sample 7 reads 7.0. The tests use these neighbours to see that positions survive
            // packing.
            for (std::size_t i = 0; i < values.size(); ++i)
                values[i] = (i % 7 == 0) ? static_cast<float>(i) : -1.5f;
            ASSERT_EQ(ZOLPUTDATA(0, 0, 1440, values.data(), status.data()), 0);
            zol::ZolChannel down{};
            std::strcpy(down.Name, "DOWN");
            down.ChannelType = 10;
            down.StorageClass = zol::IntervalStorage;
            ASSERT_EQ(ZOLADDCHANNEL(&down), 1);
            // The count has to be raised before the interval can be put, as an entry beyond the
            // count is refused.
            ASSERT_EQ(ZOLADDINTERVAL(1, 1), 0);
            const int32_t s = 60, e = 120;
            ASSERT_EQ(ZOLPUTINTERVAL(1, 0, 1, &s, &e), 0);
        }
        // The pair is left closed, with everything in the files. Tests that need it open call
        // ZOLOPEN themselves.
        ASSERT_EQ(ZOLCLOSE(), 0);
    }

    // The paths below are initialised from folder, so it must be declared before them.
    Folder folder;
    std::string header = folder / "h.$$$";
    std::string data = folder / "d.$$$";
    std::string zolPath = folder / "rec.zol";
    const std::string appText = "ane1= 1 anen= 1440";
};

TEST_F(ZolFileTest, PackedFileCarriesThePairAndItsSums)
{
    makePair(header, data);
    const Bytes h = readFile(header);
    const Bytes d = readFile(data);
    ASSERT_EQ(ZOLZIP(zolPath.c_str(), header.c_str(), data.c_str()), 0);
    const Bytes z = readFile(zolPath);
    ASSERT_GT(z.size(), 13824u + appText.size());

    EXPECT_EQ(textAt(z, 148, 128), zolPath);
    // The packed file's master differs from the pair's: its own path is written at 148 and the
    // count at 396 goes up by one. The first sum covers bytes 0 to 495, so it has to be taken
    // after both changes.
    EXPECT_EQ(at<int32_t>(z, 396), 1);
    EXPECT_EQ(at<int32_t>(z, 496), signedSum(z.data(), 496));
    // The other three sums cover the 13312 bytes of slots, the application data, and the channel
    // data before compression, so the last can be checked only once the stream has been unpacked.
    EXPECT_EQ(at<int32_t>(z, 500), signedSum(h.data() + 512, 13312));
    EXPECT_EQ(at<int32_t>(z, 504),
              signedSum(reinterpret_cast<const unsigned char *>(appText.data()), appText.size()));
    EXPECT_EQ(at<int32_t>(z, 508), signedSum(d.data(), d.size()));
    // Slots and records byte for byte, then the data as one stream.
    EXPECT_TRUE(std::equal(h.begin() + 512, h.end(), z.begin() + 512));
    EXPECT_EQ(z[13824 + appText.size()], 0);     // binary mode
    EXPECT_EQ(z[13824 + appText.size() + 1], 4); // 1024-byte dictionary
    // The pair's own header keeps its count.
    EXPECT_EQ(at<int32_t>(readFile(header), 396), 0);

    const std::string h2 = folder / "h2";
    const std::string d2 = folder / "d2";
    ASSERT_EQ(ZOLUNZIP(zolPath.c_str(), h2.c_str(), d2.c_str()), 0);
    EXPECT_TRUE(readFile(d2) == d);
    const Bytes back = readFile(h2);
    // The ranges compared leave out the path at 148 to 275 and the count at 396, which packing
    // changed. The four sums at 496 to 511 are carried over into the unpacked header as they stood
    // in the .zol file.
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 148, h.begin()));
    EXPECT_TRUE(std::equal(back.begin() + 276, back.begin() + 396, h.begin() + 276));
    EXPECT_TRUE(std::equal(back.begin() + 512, back.end(), h.begin() + 512));
    EXPECT_EQ(at<int32_t>(back, 396), 1);
    EXPECT_TRUE(std::equal(back.begin() + 496, back.begin() + 512, z.begin() + 496));

    // Compressing the unpacked pair counts once more.
    const std::string zol2 = folder / "again.zol";
    // The count comes from the header being packed: the unpacked one holds 1, so the new file
    // holds 2, while packing the first pair again would give 1.
    ASSERT_EQ(ZOLZIP(zol2.c_str(), h2.c_str(), d2.c_str()), 0);
    EXPECT_EQ(at<int32_t>(readFile(zol2), 396), 2);

    ASSERT_EQ(ZOLOPEN(h2.c_str(), d2.c_str()), 0);
    float v[2];
    unsigned char s[2];
    ASSERT_EQ(ZOLGETDATA(0, 6, 2, v, s), 0);
    EXPECT_EQ(v[0], -1.5f);
    EXPECT_EQ(v[1], 7.0f);
    int32_t start = 0, end = 0;
    ASSERT_EQ(ZOLGETINTERVAL(1, 0, 1, &start, &end), 0);
    EXPECT_EQ(end, 120);
}

TEST_F(ZolFileTest, PairWithoutChannelsHasNoStream)
{
    makePair(header, data, false);
    ASSERT_EQ(ZOLZIP(zolPath.c_str(), header.c_str(), data.c_str()), 0);
    const Bytes z = readFile(zolPath);
    // Without channels there is no data, so the file ends right after the application data,
    // without even the two header bytes of a stream, and the data sum is 0.
    EXPECT_EQ(z.size(), 13824u + appText.size());
    EXPECT_EQ(at<int32_t>(z, 508), 0);
    // Ten leftover bytes are put at the data path, so unpacking has to empty the file and not just
    // leave it alone because there is nothing to write.
    writeFile(data, Bytes(10, 1));
    ASSERT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), 0);
    EXPECT_EQ(readFile(data).size(), 0u);
    EXPECT_EQ(readFile(header).size(), 13824u + appText.size());
}

TEST_F(ZolFileTest, SumsAreCheckedInOrder)
{
    makePair(header, data);
    ASSERT_EQ(ZOLZIP(zolPath.c_str(), header.c_str(), data.c_str()), 0);
    const Bytes good = readFile(zolPath);
    const std::size_t streamAt = 13824 + appText.size();

    // A valid stream of other data bytes: only the data sum can tell.
    Bytes otherData = readFile(data);
    // Byte 3 belongs to the first sample, which is 0.0, so it goes from 0 to 16 and moves the data
    // sum by 16. The length stays the same, and the master still carries the sum of the original
    // data.
    otherData[3] ^= 0x10;
    Bytes swapped(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(streamAt));
    const Bytes stream = imploded(otherData);
    swapped.insert(swapped.end(), stream.begin(), stream.end());

    Bytes badCounts = good;
    put<int16_t>(badCounts, 8, 27);
    // The master sum is made right again after the change. Otherwise the file would be refused
    // with ZOL_MASTER_SUM before the channel count is looked at.
    put<int32_t>(badCounts, 496, signedSum(badCounts.data(), 496));

    struct Case
    {
        const char *what;
        Bytes file;
        int32_t result;
    };
    // Flipping the lowest bit changes a byte by exactly one, so the sum over its range is off by
    // one and cannot cancel out. The other ranges stay valid, so the result names the part that
    // was damaged.
    auto flipped = [&good](std::size_t offset) {
        Bytes b = good;
        b[offset] ^= 0x01;
        return b;
    };
    // Damage to the master, slots, application data and data must each give its own result. A
    // short file is told apart by where it ends: inside the fixed header it is a short read,
    // inside the stream a compression error.
    const Case cases[] = {
        {"master", flipped(20), ZOL_MASTER_SUM},
        {"master sum itself", flipped(497), ZOL_MASTER_SUM},
        {"slot", flipped(600), ZOL_CHANNEL_SUM},
        {"application data", flipped(13824), ZOL_APPDATA_SUM},
        {"data", swapped, ZOL_DATA_SUM},
        {"truncated stream", Bytes(good.begin(), good.end() - 3), ZOL_COMPRESSION},
        {"no stream", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(streamAt)),
         ZOL_COMPRESSION},
        {"truncated slots", Bytes(good.begin(), good.begin() + 5000), ZOL_SHORT_READ},
        {"short master", Bytes(good.begin(), good.begin() + 300), ZOL_SHORT_READ},
        {"27 channels", badCounts, ZOL_BAD_FILE},
        {"version",
         [&good] {
             Bytes b = good;
             // The master sum is not corrected for the new version and yet ZOL_BAD_VERSION is
             // expected, so the version must be checked before the sum. The same holds for the
             // magic in the last case.
             put<int16_t>(b, 6, 5);
             return b;
         }(),
         ZOL_BAD_VERSION},
        {"magic", flipped(0), ZOL_BAD_MAGIC},
    };
    for (const Case &c : cases) {
        writeFile(zolPath, c.file);
        EXPECT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), c.result) << c.what;
    }
    EXPECT_EQ(ZOLUNZIP((folder / "missing.zol").c_str(), header.c_str(), data.c_str()),
              ZOL_CANNOT_OPEN);
}

TEST_F(ZolFileTest, ExplodingStopsAtWhatTheChannelsAnnounce)
{
    // The channels announce 1440 + 1024 places of 5 bytes; the stream is
    // made of them and 4 MB more.
    makePair(header, data);
    Bytes longer = readFile(data);
    const std::size_t announced = (1440 + 1024) * 5;
    ASSERT_EQ(longer.size(), announced);
    // 12320 bytes are announced and 4194304 more follow. They are all the same byte, so they
    // compress to very little: a small file could fill the disk if unpacking did not stop at the
    // announced size.
    longer.resize(announced + (4u << 20), 0x55);
    ASSERT_EQ(ZOLZIP(zolPath.c_str(), header.c_str(), data.c_str()), 0);
    Bytes z = readFile(zolPath);
    const std::size_t streamAt = 13824 + appText.size();
    z.resize(streamAt);
    const Bytes stream = imploded(longer);
    z.insert(z.end(), stream.begin(), stream.end());
    // The data sum is made to match the longer data, so the size is the only thing wrong. Offset
    // 508 lies outside the 496 bytes of the master sum, which therefore stays valid.
    put<int32_t>(z, 508, signedSum(longer.data(), longer.size()));
    writeFile(zolPath, z);

    EXPECT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), ZOL_BAD_FILE);
    EXPECT_LE(readFile(data).size(), announced);

    // A place count below zero is impossible before anything is unpacked.
    makePair(header, data);
    ASSERT_EQ(ZOLZIP(zolPath.c_str(), header.c_str(), data.c_str()), 0);
    Bytes negative = readFile(zolPath);
    put<int32_t>(negative, 512 + 252, -1);
    // The slot sum is renewed after the count is changed; without this the file would already fail
    // with ZOL_CHANNEL_SUM.
    put<int32_t>(negative, 500, signedSum(negative.data() + 512, 13312));
    writeFile(zolPath, negative);
    EXPECT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), ZOL_BAD_FILE);
    EXPECT_EQ(readFile(data).size(), 0u);
}

TEST_F(ZolFileTest, FormatCheck)
{
    // ZOLZOL decides from the 512-byte master alone, so these files need neither slots nor a
    // stream. The current format has its magic at 0 and version 4 at offset 6.
    Bytes current(512, 0);
    std::memcpy(current.data(), "IamZOL", 6);
    put<int16_t>(current, 6, 4);
    Bytes old(512, 0);
    // The old format has its magic at 158 instead, followed by a version byte at 164 that must be
    // 0. ZOLZOL answers 1 for it, the value ZOLUNZIP also returns after converting such a file.
    std::memcpy(old.data() + 158, "IamZOL", 6);
    struct Case
    {
        const char *what;
        Bytes file;
        int32_t result;
    };
    const Case cases[] = {
        {"current", current, 0},
        {"current version 3",
         [&] {
             Bytes b = current;
             put<int16_t>(b, 6, 3);
             return b;
         }(),
         ZOL_BAD_VERSION},
        {"old", old, 1},
        {"old version 1",
         [&] {
             Bytes b = old;
             b[164] = 1;
             return b;
         }(),
         ZOL_BAD_VERSION},
        {"neither", Bytes(512, 'x'), ZOL_BAD_MAGIC},
        {"short", Bytes(current.begin(), current.begin() + 100), ZOL_SHORT_READ},
    };
    for (const Case &c : cases) {
        writeFile(zolPath, c.file);
        EXPECT_EQ(ZOLZOL(zolPath.c_str()), c.result) << c.what;
    }
    EXPECT_EQ(ZOLZOL((folder / "missing").c_str()), ZOL_CANNOT_OPEN);
}

TEST_F(ZolFileTest, FailedPackingKeepsTheOldFile)
{
    makePair(header, data);
    ASSERT_EQ(ZOLZIP(zolPath.c_str(), header.c_str(), data.c_str()), 0);
    const Bytes good = readFile(zolPath);

    // A good .zol file already lies at the target path. Each of the failures that follow must
    // leave it byte for byte as it was.
    EXPECT_EQ(ZOLZIP(zolPath.c_str(), (folder / "missing").c_str(), data.c_str()), ZOL_CANNOT_OPEN);
    EXPECT_EQ(ZOLZIP(zolPath.c_str(), header.c_str(), (folder / "missing").c_str()),
              ZOL_CANNOT_OPEN);
    Bytes badHeader = readFile(header);
    badHeader[1] = 'X';
    writeFile(folder / "bad", badHeader);
    EXPECT_EQ(ZOLZIP(zolPath.c_str(), (folder / "bad").c_str(), data.c_str()), ZOL_BAD_MAGIC);
    // This header is too short and has a bad magic as well. The expected result is the magic, so
    // it is checked before the length of the rest matters.
    writeFile(folder / "bad", Bytes(badHeader.begin(), badHeader.begin() + 4000));
    EXPECT_EQ(ZOLZIP(zolPath.c_str(), (folder / "bad").c_str(), data.c_str()), ZOL_BAD_MAGIC);
    EXPECT_TRUE(readFile(zolPath) == good);
    EXPECT_EQ(ZOLZIP((folder / "no/such/folder.zol").c_str(), header.c_str(), data.c_str()),
              ZOL_CANNOT_CREATE);

    // No half-written files are left behind.
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 4); // header, data, the .zol file and "bad"
}

TEST_F(ZolFileTest, LongPathIsStoredCut)
{
    makePair(header, data, false);
    // The 5 taken off stands for the slash and ".zol", so the whole path comes to 200 characters
    // whatever the folder is called. This needs a folder path shorter than 195.
    const std::string longPath =
        folder.path() + "/" + std::string(200 - folder.path().size() - 5, 'z') + ".zol";
    ASSERT_EQ(longPath.size(), 200u);
    ASSERT_EQ(ZOLZIP(longPath.c_str(), header.c_str(), data.c_str()), 0);
    // The field has 128 bytes but only 126 characters of the path are stored. The file itself is
    // still written and read under the full path.
    EXPECT_EQ(textAt(readFile(longPath), 148, 128), longPath.substr(0, 126));
    ASSERT_EQ(ZOLUNZIP(longPath.c_str(), header.c_str(), data.c_str()), 0);
    EXPECT_EQ(textAt(readFile(header), 148, 128), longPath.substr(0, 126));
}

TEST_F(ZolFileTest, PackingTheOpenPair)
{
    EXPECT_EQ(ZOLZIPOPEN(zolPath.c_str()), ZOL_NOT_OPEN);
    makePair(header, data);
    ASSERT_EQ(ZOLOPEN(header.c_str(), data.c_str()), 0);
    // ZOLZIPOPEN takes only the target path and packs the pair that is open at the moment, so
    // before makePair it had nothing to work on.
    EXPECT_EQ(ZOLZIPOPEN(zolPath.c_str()), 0);
    EXPECT_EQ(ZOLZOL(zolPath.c_str()), 0);
    // The pair is open again and knows where it was packed to.
    float v;
    unsigned char s;
    EXPECT_EQ(ZOLGETDATA(0, 7, 1, &v, &s), 0);
    EXPECT_EQ(v, 7.0f);
    const float changed = 99.0f;
    EXPECT_EQ(ZOLPUTDATA(0, 8, 1, &changed, &s), 0);
    // A failed packing must also leave the pair usable, and the sample written just before must
    // still read 99.0.
    EXPECT_EQ(ZOLZIPOPEN((folder / "no/such/folder.zol").c_str()), ZOL_CANNOT_CREATE);
    EXPECT_EQ(ZOLGETDATA(0, 8, 1, &v, &s), 0);
    EXPECT_EQ(v, 99.0f);
    ASSERT_EQ(ZOLCLOSE(), 0);
    ASSERT_EQ(ZOLUNZIP(zolPath.c_str(), (folder / "h2").c_str(), (folder / "d2").c_str()), 0);
    EXPECT_EQ(at<float>(readFile(folder / "d2"), 7 * 5), 7.0f);
}

// ---- the old format ----------------------------------------------------------

struct OldChannel
{
    std::string name;
    int16_t type = 8;
    int16_t coding = 0;
    int32_t epoch = 60;
    int32_t points = 0;
    int16_t storage = 1;
    int16_t intervals = 0;
    char flag = 'N';
    std::string units;
    Bytes data;
    float p = 0, q = 0;
    float weights[7] = {};
    int16_t algorithm = 0;
};

// Lays out an old-format file: a plain 512-byte master, then one compressed stream with 26 records
// of 512 bytes and the channel data behind them. The channels argument is written as given and not
// taken from list, so a test can claim 27 channels.
Bytes oldFile(int16_t channels, int32_t start, int32_t last, const std::vector<OldChannel> &list)
{
    Bytes master(512, 0);
    put<int16_t>(master, 4, channels);
    std::memcpy(master.data() + 6, "old info", 8);
    put<int32_t>(master, 70, start);
    // The master holds the last second of the recording and not its length. Both ends count: 1000
    // to 1599 is 600 seconds.
    put<int32_t>(master, 82, last);
    std::memcpy(master.data() + 94, "old id", 6);
    std::memcpy(master.data() + 158, "IamZOL", 6);
    // The stream holds all 26 records, however few channels are used, and those not filled stay
    // zero. The channel data must therefore start at a fixed 13312 bytes into it.
    Bytes body(26 * 512, 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const OldChannel &c = list[i];
        const std::size_t r = i * 512;
        // The name field is 10 bytes, as the comment starts at offset 10, so a longer name is cut
        // here to keep it out of that field.
        std::memcpy(body.data() + r, c.name.data(), std::min<std::size_t>(c.name.size(), 10));
        std::memcpy(body.data() + r + 10, "comment", 7);
        put<int16_t>(body, r + 76, c.type);
        put<int16_t>(body, r + 78, c.coding);
        put<int32_t>(body, r + 80, c.epoch);
        // The fixed numbers 555, 7, 8 and 9 differ from one another, so the conversion test can
        // tell whether each auxiliary field arrived in its proper place.
        put<int32_t>(body, r + 92, 555);
        put<int32_t>(body, r + 96, c.points);
        put<int16_t>(body, r + 100, c.storage);
        put<int16_t>(body, r + 102, c.intervals);
        put<int16_t>(body, r + 104, 7);
        put<float>(body, r + 306, c.p);
        put<float>(body, r + 310, c.q);
        for (int k = 0; k < 7; ++k)
            put<float>(body, r + 314 + 4 * static_cast<std::size_t>(k), c.weights[k]);
        // The block moves down by 38 bytes as a whole, so the algorithm stored here lands at 316
        // of the new slot.
        put<int16_t>(body, r + 354, c.algorithm); // old 306..355 move to 268..317
        put<int16_t>(body, r + 356, 8);
        put<int32_t>(body, r + 358, 9);
        body[r + 362] = static_cast<unsigned char>(c.flag);
        // No terminator is copied; the zeros already in body end the text. The field starts at
        // 363, so the text must stay below 149 bytes to remain inside the record.
        std::memcpy(body.data() + r + 363, c.units.data(), c.units.size());
    }
    // The areas follow one another in the order of the channels, with no offsets stored, so a
    // wrong length in one would shift all those after it.
    for (const OldChannel &c : list)
        body.insert(body.end(), c.data.begin(), c.data.end());
    const Bytes stream = imploded(body);
    master.insert(master.end(), stream.begin(), stream.end());
    return master;
}

TEST_F(ZolFileTest, OldFormatIsConverted)
{
    Bytes intervals(5120, 0);
    // Old intervals hold absolute times. With the recording starting at 1000 they must come out as
    // 100 to 200 and 300 to 400.
    const int32_t times[4] = {1100, 1200, 1300, 1400};
    std::memcpy(intervals.data(), times, sizeof times);
    put<int32_t>(intervals, 16, 5000); // beyond the count: left alone
    std::vector<OldChannel> list(4);
    list[0].name = "a b  ";
    list[0].coding = 2; // logarithms
    // 600 seconds at 60 per epoch need 10 samples, so the 8 stored ones must be followed by two
    // padded ones. Channel 1 is the opposite case: 600 / 30 = 20, so the last 5 of its 25 are
    // dropped.
    list[0].points = 8; // fewer than the 10 minutes of the recording
    list[0].data = floatSamples({0, 1, 2, 3, 0, 1, 2, -1}, 1);
    list[1].name = "A_B";
    list[1].type = 3;
    list[1].epoch = 30;
    list[1].points = 25; // more than the 20 the recording holds
    list[1].units = "old";
    {
        std::vector<float> v(25);
        for (int i = 0; i < 25; ++i)
            v[static_cast<std::size_t>(i)] = static_cast<float>(i);
        list[1].data = floatSamples(v, 1);
    }
    list[2].name = "";
    list[2].type = 10;
    list[2].storage = 4;
    list[2].intervals = 2;
    list[2].points = 1024;
    list[2].data = intervals;
    list[3].name = "q\"x";
    list[3].type = 77;
    list[3].epoch = 600;
    list[3].points = 1;
    list[3].flag = 'Y';
    list[3].units = "kept";
    list[3].data = floatSamples({5}, 1);
    writeFile(zolPath, oldFile(4, 1000, 1599, list));

    ASSERT_EQ(ZOLZOL(zolPath.c_str()), 1);
    // The result 1 reports a successful conversion, where a file in the current format gives 0.
    // Both count as success, so a caller must not treat every nonzero result as an error.
    ASSERT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), 1);
    const Bytes h = readFile(header);
    ASSERT_EQ(h.size(), 13824u);
    EXPECT_EQ(std::string(h.begin(), h.begin() + 6), "IamZOL");
    EXPECT_EQ(at<int16_t>(h, 6), 4);
    EXPECT_EQ(at<int16_t>(h, 8), 4);
    EXPECT_EQ(at<int16_t>(h, 10), 0);
    EXPECT_EQ(textAt(h, 12, 64), "old info");
    EXPECT_EQ(at<int32_t>(h, 76), 1000);
    EXPECT_EQ(at<int32_t>(h, 80), 600);
    EXPECT_EQ(textAt(h, 84, 64), "old id");
    EXPECT_EQ(textAt(h, 148, 128), zolPath);
    // The old format has no packing count, description or sums, so this end of the master stays
    // zero.
    for (std::size_t i = 396; i < 512; ++i)
        ASSERT_EQ(h[i], 0) << i;

    auto channel = [&h](int c) {
        zol::ZolChannel r;
        // Copies the slot into a real record instead of casting the byte pointer, which keeps the
        // access free of alignment trouble.
        std::memcpy(&r, h.data() + 512 + 512 * c, sizeof r);
        return r;
    };
    const zol::ZolChannel c0 = channel(0), c1 = channel(1), c2 = channel(2), c3 = channel(3);
    // Old names are made to fit the present rules: outer blanks go, and characters that are not
    // allowed become underscores. The clashing name of channel 1 gets B as its first letter, and
    // the empty one of channel 2 becomes C.
    EXPECT_STREQ(c0.Name, "a_b");
    EXPECT_STREQ(c1.Name, "B_B"); // "A_B" clashes with "a_b" ignoring case
    EXPECT_STREQ(c2.Name, "C");
    EXPECT_STREQ(c3.Name, "q_x");
    EXPECT_STREQ(c0.Comment, "comment");
    EXPECT_EQ(c0.NumPoints, 10);
    EXPECT_EQ(c1.NumPoints, 20);
    EXPECT_EQ(c2.NumPoints, 1024);
    EXPECT_EQ(c3.NumPoints, 1);
    EXPECT_EQ(c1.ChannelType, 3);
    EXPECT_EQ(c1.EpochSeconds, 30);
    EXPECT_EQ(c2.StorageClass, 4);
    EXPECT_EQ(c2.NumIntervals, 2);
    EXPECT_EQ(c0.AuxWord1, 7);
    EXPECT_EQ(c0.AuxWord2, 8);
    EXPECT_EQ(c0.AuxLong1, 555);
    EXPECT_EQ(c0.AuxLong2, 9);
    EXPECT_EQ(c0.LegacyFlag, 0);
    EXPECT_EQ(c3.LegacyFlag, 1);
    // Units follow the channel type, so the stored "old" gives way to "Lux" for type 3. Type 77
    // has no units of its own, and there the stored text is kept.
    EXPECT_STREQ(c0.Units, "Counts");
    EXPECT_STREQ(c1.Units, "Lux");
    EXPECT_STREQ(c2.Units, "Interval");
    EXPECT_STREQ(c3.Units, "kept");

    const Bytes d = readFile(data);
    ASSERT_EQ(d.size(), (10u + 20u + 1024u + 1u) * 5);
    const float logs[8] = {1, 10, 100, 1000, 1, 10, 100, 0.1f};
    // Stored logarithms come back as powers of ten: 3 gives 1000 and -1 gives 0.1. The tolerance
    // is a millionth of the value, since a fixed one would be too strict for 1000 or too loose for
    // 0.1.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(at<float>(d, static_cast<std::size_t>(i) * 5), logs[i], logs[i] * 1e-6) << i;
    EXPECT_EQ(d[8 * 5 + 4], 0); // padded samples are invalid
    // Channel 1 starts at byte 50 after the ten samples of channel 0, and its sample 19, the last
    // one kept, is at 50 + 95 = 145. The interval area follows at 30 * 5 = 150.
    EXPECT_EQ(at<float>(d, 10 * 5 + 19 * 5), 19.0f);
    const std::size_t areaAt = 30 * 5;
    EXPECT_EQ(at<int32_t>(d, areaAt), 100);
    EXPECT_EQ(at<int32_t>(d, areaAt + 12), 400);
    EXPECT_EQ(at<int32_t>(d, areaAt + 16), 5000);
    EXPECT_EQ(at<float>(d, areaAt + 5120), 5.0f);

    // The converted pair opens and reads like any other.
    ASSERT_EQ(ZOLOPEN(header.c_str(), data.c_str()), 0);
    int32_t s[2], e[2];
    EXPECT_EQ(ZOLGETINTERVAL(2, 0, 2, s, e), 0);
    EXPECT_EQ(s[1], 300);
}

TEST_F(ZolFileTest, ImpossibleOldFilesAreRefused)
{
    OldChannel zeroEpoch;
    zeroEpoch.name = "act";
    zeroEpoch.epoch = 0;
    // The sample count is the length divided by the epoch, so an epoch of 0 must be refused before
    // that division.
    writeFile(zolPath, oldFile(1, 0, 599, {zeroEpoch}));
    EXPECT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), ZOL_BAD_FILE);
    writeFile(zolPath, oldFile(27, 0, 599, {}));
    EXPECT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), ZOL_BAD_FILE);
    OldChannel missing;
    missing.name = "act";
    // The channel needs 10 samples in 600 seconds and claims to have them, so this is missing data
    // and not a short channel that could be padded.
    missing.points = 10; // but no data follows
    writeFile(zolPath, oldFile(1, 0, 599, {missing}));
    EXPECT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), ZOL_SHORT_READ);
    Bytes version = oldFile(0, 0, 599, {});
    version[164] = 1;
    writeFile(zolPath, version);
    EXPECT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), ZOL_BAD_VERSION);
}

TEST_F(ZolFileTest, OldSleepChannelsGetTheirAlgorithm)
{
    // Looks for the export in the running process, so the test also builds and links against a
    // library without the scoring part, and is skipped there instead of failing.
    if (!dlsym(RTLD_DEFAULT, "ZOLSLEEPCOEFF"))
        GTEST_SKIP() << "the scoring exports are not part of this build of the library";
    std::vector<OldChannel> list(3);
    for (OldChannel &c : list) {
        c.type = 9;
        c.points = 10;
        c.data = floatSamples(std::vector<float>(10, 1.0f), 1);
    }
    list[0].name = "S1"; // the built-in coefficients of algorithm 2
    // Channel S1 is recognised by its coefficients alone: its algorithm field stays 0, and the
    // result must still be algorithm 2. S2 and S3 have factors that match no built-in set, so
    // there the stored number decides.
    list[0].p = 0.0033f;
    const float w2[7] = {1.06f, 0.54f, 0.58f, 0.76f, 2.3f, 0.74f, 0.67f};
    std::memcpy(list[0].weights, w2, sizeof w2);
    list[1].name = "S2"; // own coefficients, stored algorithm 2 or less
    list[1].p = 0.5f;
    list[1].algorithm = 1;
    list[2].name = "S3"; // own coefficients, stored algorithm above 2
    list[2].p = 0.5f;
    list[2].algorithm = 5;
    writeFile(zolPath, oldFile(3, 0, 599, list));
    ASSERT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), 1);
    const Bytes h = readFile(header);
    struct Expect
    {
        int16_t algorithm;
        const char *name;
    };
    const Expect expected[3] = {{2, "Cole-Kripke KVR ZCM 1 min"},
                                {13, "Custom Glimmet MaxAct"},
                                {12, "Custom Glimmet SumAct"}};
    for (int c = 0; c < 3; ++c) {
        zol::ZolChannel r;
        std::memcpy(&r, h.data() + 512 + 512 * c, sizeof r);
        EXPECT_EQ(r.Algorithm, expected[c].algorithm) << c;
        EXPECT_STREQ(r.AlgorithmName, expected[c].name) << c;
        EXPECT_STREQ(r.Units, "Sleep");
    }
}

// ---- what an unpacking may write ---------------------------------------------

// The most bytes an imploded stream of n bytes can unpack to, from the stream
// format: two header bytes, then at best 518 bytes for every 22 bits (a copy's
// flag bit, the 7-bit length code and its 8 extra bits, the 2-bit code of the
// nearest distances and the 4 low distance bits of the 1024-byte dictionary).
int64_t mostUnpacked(int64_t streamBytes)
{
    // The product comes first so that the division rounds down just once. For a stream of 24
    // bytes, 22 * 8 = 176 bits hold 8 copies of 518 bytes, which gives 4144. Above roughly 518000
    // bytes the result would pass a 32-bit integer, hence int64_t.
    return (streamBytes - 2) * 8 * 518 / 22;
}

// An old recording of one sample channel of one-second epochs without a
// single stored sample: all its length is padding.
Bytes emptyOldRecording(int32_t seconds)
{
    OldChannel empty;
    empty.name = "act";
    // With one sample per second, the padded channel takes 5 bytes for each second, so the seconds
    // argument sets the unpacked size directly.
    empty.epoch = 1;
    return oldFile(1, 0, seconds - 1, {empty});
}

TEST_F(ZolFileTest, OldPaddingIsBoundedByWhatTheFileCanHold)
{
    // The channels, padded to the recording's length, may come to as much as
    // the file's stream could unpack to besides the 26 old records, no more.
    const Bytes probe = emptyOldRecording(1);
    // The 512-byte master is not compressed and is taken off first. The 26 old records take 13312
    // bytes of what the stream can unpack to, and the rest is the room for channel data.
    const int64_t room = mostUnpacked(static_cast<int64_t>(probe.size()) - 512) - 26 * 512;
    ASSERT_GT(room, 5);
    const auto fits = static_cast<int32_t>(room / 5);

    writeFile(zolPath, emptyOldRecording(fits));
    // The length is in the uncompressed master, so a longer recording must not change the stream.
    // If it did, the limit worked out from probe would not hold for this file.
    ASSERT_EQ(readFile(zolPath).size(), probe.size());
    ASSERT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), 1);
    EXPECT_EQ(readFile(header).size(), 13824u);
    EXPECT_TRUE(readFile(data) == Bytes(static_cast<std::size_t>(fits) * 5, 0));

    // One second more means 5 bytes more and passes the limit, while the file is no larger. The
    // refusal must come without leaving either working file behind.
    writeFile(zolPath, emptyOldRecording(fits + 1));
    EXPECT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), ZOL_BAD_FILE);
    EXPECT_FALSE(exists(header));
    EXPECT_FALSE(exists(data));
}

TEST_F(ZolFileTest, FailedUnpackingLeavesNoWorkingFiles)
{
    makePair(header, data);
    ASSERT_EQ(ZOLZIP(zolPath.c_str(), header.c_str(), data.c_str()), 0);
    const Bytes current = readFile(zolPath);
    Bytes badDataSum = current;
    // The sum at 508 is not covered by the master sum, so this file passes the other checks and
    // fails only after all its data has been unpacked and written.
    put<int32_t>(badDataSum, 508, at<int32_t>(current, 508) + 1);
    Bytes badVersion = current;
    put<int16_t>(badVersion, 6, 5);

    OldChannel act;
    act.name = "act";
    act.points = 10;
    act.data = floatSamples(std::vector<float>(10, 2.0f), 1);
    const Bytes oldGood = oldFile(1, 0, 599, {act});
    OldChannel missing = act; // announces ten samples the stream lacks
    missing.data.clear();
    OldChannel padded; // a megabyte of padding, then a channel without its samples
    padded.name = "pad";
    // In a recording of 200000 seconds this channel has as many samples, 1000000 bytes in all, so
    // the working data file is already large when the missing samples of the next channel are
    // noticed.
    padded.epoch = 1;
    OldChannel intervals;
    intervals.name = "down";
    intervals.type = 10;
    // No points and no data are given, but storage class 4 calls for a full area of 5120 bytes, so
    // the stream ends too early. An interval area is not padded the way samples are.
    intervals.storage = 4;
    Bytes oldVersion = oldGood;
    oldVersion[164] = 1;
    Bytes noMagic = oldGood;
    noMagic[160] = 'X';

    // The cases fail at different stages, from the magic in the first 512 bytes to the data sum at
    // the very end. The clean-up has to be the same for all of them.
    struct Case
    {
        const char *what;
        Bytes file;
        int32_t result;
    };
    const Case cases[] = {
        {"padding beyond what the file can hold", emptyOldRecording(800000), ZOL_BAD_FILE},
        {"samples missing after a padded channel", oldFile(2, 0, 199999, {padded, missing}),
         ZOL_SHORT_READ},
        {"samples missing", oldFile(1, 0, 599, {missing}), ZOL_SHORT_READ},
        {"interval area missing", oldFile(1, 0, 599, {intervals}), ZOL_SHORT_READ},
        {"27 old channels", oldFile(27, 0, 599, {}), ZOL_BAD_FILE},
        {"old stream cut short", Bytes(oldGood.begin(), oldGood.end() - 4), ZOL_COMPRESSION},
        {"old version", oldVersion, ZOL_BAD_VERSION},
        {"no magic", noMagic, ZOL_BAD_MAGIC},
        {"cut inside the master", Bytes(oldGood.begin(), oldGood.begin() + 300), ZOL_SHORT_READ},
        {"current version", badVersion, ZOL_BAD_VERSION},
        {"current data sum", badDataSum, ZOL_DATA_SUM},
    };
    for (const Case &c : cases) {
        // A pair of an earlier unpacking lies at the working paths.
        writeFile(header, Bytes(13824, 1));
        writeFile(data, Bytes(100, 1));
        writeFile(zolPath, c.file);
        EXPECT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), c.result) << c.what;
        // Even a file refused at its master must take the earlier pair away. Otherwise a caller
        // could go on and open an old recording in the belief that it was the new one.
        EXPECT_FALSE(exists(header)) << c.what;
        EXPECT_FALSE(exists(data)) << c.what;
        EXPECT_TRUE(readFile(zolPath) == c.file) << c.what;
    }

    // Valid files still unpack as they did.
    writeFile(zolPath, oldGood);
    // The working files are absent after the last failure, so this also shows that unpacking
    // creates them anew.
    ASSERT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), 1);
    EXPECT_EQ(readFile(header).size(), 13824u);
    EXPECT_TRUE(readFile(data) == floatSamples(std::vector<float>(10, 2.0f), 1));
    writeFile(zolPath, current);
    ASSERT_EQ(ZOLUNZIP(zolPath.c_str(), header.c_str(), data.c_str()), 0);
    EXPECT_EQ(readFile(header).size(), 13824u + appText.size());
    EXPECT_EQ(readFile(data).size(), (1440u + 1024u) * 5);
}

TEST_F(ZolFileTest, WorkingFilesNeverTakeTheRecordingsPlace)
{
    makePair(header, data);
    ASSERT_EQ(ZOLZIP(zolPath.c_str(), header.c_str(), data.c_str()), 0);
    const Bytes recording = readFile(zolPath);
    // This path does not exist at first and must not exist after any of the cases, so the refusal
    // has to come before a working file is created.
    const std::string other = folder / "other";
    struct Case
    {
        const char *what;
        std::string header;
        std::string data;
    };
    const Case cases[] = {
        {"header file is the recording", zolPath, other},
        {"data file is the recording", other, zolPath},
        {"one file for both", other, other},
    };
    for (const Case &c : cases) {
        // Puts the recording back before each case, so that if one case did overwrite it, the next
        // would still start from a valid file.
        writeFile(zolPath, recording);
        EXPECT_EQ(ZOLUNZIP(zolPath.c_str(), c.header.c_str(), c.data.c_str()), ZOL_CANNOT_CREATE)
            << c.what;
        EXPECT_TRUE(readFile(zolPath) == recording) << c.what;
        EXPECT_FALSE(exists(other)) << c.what;
    }
}

} // namespace
