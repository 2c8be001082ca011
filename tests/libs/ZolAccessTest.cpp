// The working pair of the actigraph library: making, opening, the master,
// application data, channels, samples, intervals and the read-side pair.

#include "ZolTestFiles.h"

#include "ZolErrors.h"
#include "ZolRecords.h"
#include "zoldbio.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace zoltest;

namespace {

// Builds a request for ZOLADDCHANNEL. The record starts zero-filled, and NumPoints is left at 0
// because the library works it out from the pair's length and EpochSeconds and writes it back into
// the record. Storage class 1 marks a channel of samples, as opposed to IntervalStorage.
zol::ZolChannel sampleChannel(const char *name, int32_t epochSeconds, int16_t type = 8)
{
    zol::ZolChannel record{};
    std::strncpy(record.Name, name, sizeof record.Name);
    record.ChannelType = type;
    record.StorageClass = 1;
    record.EpochSeconds = epochSeconds;
    std::strncpy(record.Units, "Counts", sizeof record.Units);
    return record;
}

// Leaves EpochSeconds at 0, which ZOLADDCHANNEL refuses for a sample channel but accepts here: the
// area of an interval channel has a fixed 1024 places, whatever the recording length.
zol::ZolChannel intervalChannel(const char *name)
{
    zol::ZolChannel record{};
    std::strncpy(record.Name, name, sizeof record.Name);
    record.ChannelType = 10;
    record.StorageClass = zol::IntervalStorage;
    return record;
}

// Gives each test a fresh, open working pair of one day (86400 seconds) with no channels. The
// library calls take no handle, so the open pair is state shared by the whole process and has to
// be closed again between tests.
class ZolPairTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT rather than EXPECT, because a fatal failure in SetUp keeps the test body from
        // running against a pair that was never made. ZOLMAKE leaves the pair closed, hence the
        // separate ZOLOPEN.
        ASSERT_FALSE(folder.path().empty());
        ASSERT_EQ(ZOLMAKE(header.c_str(), data.c_str(), "info", 1000, 86400, "id", "desc"), 0);
        ASSERT_EQ(ZOLOPEN(header.c_str(), data.c_str()), 0);
    }
    void TearDown() override
    {
        // The results are ignored on purpose: many tests have closed the pair already and get
        // ZOL_NOT_OPEN here. A pair left open would make the next SetUp fail with
        // ZOL_ALREADY_OPEN.
        ZOLCLOSE();
        ZOLCLOSE2();
    }

    // Reads count samples and hands back the values, with the status bytes copied out when status
    // is not null. It checks with EXPECT because the fatal ASSERT macros need a function that
    // returns void.
    std::vector<float> readValues(int16_t channel, int32_t first, int32_t count,
                                  std::vector<unsigned char> *status = nullptr)
    {
        // The buffers start at -1.0 and 0xEE, values a new channel does not hold, so a read that
        // reports success but fills nothing shows up in the comparison instead of passing as
        // zeros.
        std::vector<float> values(static_cast<std::size_t>(count), -1.0f);
        std::vector<unsigned char> st(static_cast<std::size_t>(count), 0xEE);
        EXPECT_EQ(ZOLGETDATA(channel, first, count, values.data(), st.data()), 0);
        if (status)
            *status = st;
        return values;
    }

    // Members are initialised in the order of declaration, and the two paths below are built from
    // folder, so folder has to stay first.
    Folder folder;
    std::string header = folder / "h.hdr";
    std::string data = folder / "d.dat";
};

TEST(ZolMake, NewPairIsMasterAndEmptySlots)
{
    Folder folder;
    const std::string header = folder / "h";
    const std::string data = folder / "d";
    // The info field is 64 bytes and the last is kept for the terminator, so of these 100
    // characters 63 must survive, both in the file and through ZOLGETMASTER.
    const std::string longInfo(100, 'i');
    ASSERT_EQ(ZOLMAKE(header.c_str(), data.c_str(), longInfo.c_str(), 77, 3600, "who", "what"), 0);
    const Bytes h = readFile(header);
    // The size is a 512-byte master followed by 26 channel slots of 512 bytes: 512 + 13312 =
    // 13824. All slots exist from the start, so adding a channel fills a slot and does not
    // lengthen the header.
    ASSERT_EQ(h.size(), 13824u);
    EXPECT_EQ(readFile(data).size(), 0u);
    EXPECT_EQ(std::string(h.begin(), h.begin() + 6), "IamZOL");
    // Offset 6 holds the format version, 8 the channel count and 10 the number of application-data
    // records. ZolOpen.ImpossibleHeadersAreRefused overwrites the same three fields.
    EXPECT_EQ(at<int16_t>(h, 6), 4);
    EXPECT_EQ(at<int16_t>(h, 8), 0);
    EXPECT_EQ(at<int16_t>(h, 10), 0);
    EXPECT_EQ(textAt(h, 12, 64), std::string(63, 'i'));
    EXPECT_EQ(at<int32_t>(h, 76), 77);
    EXPECT_EQ(at<int32_t>(h, 80), 3600);
    EXPECT_EQ(textAt(h, 84, 64), "who");
    EXPECT_EQ(textAt(h, 148, 128), "None");
    EXPECT_EQ(at<int32_t>(h, 396), 0);
    EXPECT_EQ(textAt(h, 400, 96), "what");
    for (std::size_t i = 512; i < h.size(); ++i)
        ASSERT_EQ(h[i], 0) << "slot byte " << i;

    ASSERT_EQ(ZOLOPEN(header.c_str(), data.c_str()), 0);
    int16_t channels = -1;
    char info[64], id[64], description[96];
    int32_t start = 0, length = 0, zips = -1;
    EXPECT_EQ(ZOLGETMASTER(&channels, info, &start, &length, id, &zips, description), 0);
    EXPECT_EQ(channels, 0);
    EXPECT_EQ(std::string(info), std::string(63, 'i'));
    EXPECT_EQ(start, 77);
    EXPECT_EQ(length, 3600);
    EXPECT_EQ(std::string(id), "who");
    EXPECT_EQ(zips, 0);
    EXPECT_EQ(std::string(description), "what");
    EXPECT_EQ(ZOLCLOSE(), 0);
}

TEST(ZolMake, OpenAndCloseStates)
{
    Folder folder;
    const std::string header = folder / "h";
    const std::string data = folder / "d";
    ASSERT_EQ(ZOLMAKE(header.c_str(), data.c_str(), "", 0, 60, "", ""), 0);
    // ZOLMAKE alone does not open the pair. The failed open on the next line must also leave the
    // state closed, or the valid open after it would return ZOL_ALREADY_OPEN.
    EXPECT_EQ(ZOLCLOSE(), ZOL_NOT_OPEN);
    EXPECT_EQ(ZOLOPEN((folder / "missing").c_str(), data.c_str()), ZOL_CANNOT_OPEN);
    EXPECT_EQ(ZOLOPEN(header.c_str(), data.c_str()), 0);
    EXPECT_EQ(ZOLOPEN(header.c_str(), data.c_str()), ZOL_ALREADY_OPEN);
    EXPECT_EQ(ZOLCLOSE(), 0);
    EXPECT_EQ(ZOLCLOSE(), ZOL_NOT_OPEN);

    // Every export that needs the pair says so while it is closed.
    char name[] = "x";
    float v = 0;
    unsigned char s = 0;
    int32_t a = 0, b = 0;
    zol::ZolChannel record = sampleChannel("x", 60);
    EXPECT_EQ(ZOLFLUSH(), ZOL_NOT_OPEN);
    EXPECT_EQ(ZOLPUTMASTER("a", "b", "c"), ZOL_NOT_OPEN);
    EXPECT_EQ(ZOLSEEKAPPDATA(1), ZOL_NOT_OPEN);
    EXPECT_EQ(ZOLADDAPPDATA(1, "x", 1), ZOL_NOT_OPEN);
    EXPECT_EQ(ZOLADDCHANNEL(&record), ZOL_NOT_OPEN);
    EXPECT_EQ(ZOLRENAMECHANNEL(0, name), ZOL_NOT_OPEN);
    EXPECT_EQ(ZOLGETDATA(0, 0, 1, &v, &s), ZOL_NOT_OPEN);
    EXPECT_EQ(ZOLGETINTERVAL(0, 0, 1, &a, &b), ZOL_NOT_OPEN);
    EXPECT_EQ(ZOLGETCHANNEL2(0, &record), ZOL_NOT_OPEN);
    // The name check works without a pair, on the form alone.
    EXPECT_EQ(ZOLNAME(name), 0);
}

TEST(ZolMake, UnwritableTargetIsRefused)
{
    Folder folder;
    // The folder no/such does not exist, so the header file cannot be created, and ZOLMAKE must
    // report that without making the folders itself.
    EXPECT_EQ(ZOLMAKE((folder / "no/such/h").c_str(), (folder / "d").c_str(), "", 0, 60, "", ""),
              ZOL_CANNOT_CREATE);
}

TEST_F(ZolPairTest, NamesAreTrimmedAndChecked)
{
    // This channel is there to be clashed with: the last two cases spell its name in other letter
    // cases and must be refused as used.
    zol::ZolChannel act = sampleChannel("Act", 60);
    ASSERT_EQ(ZOLADDCHANNEL(&act), 0);
    // ZOLNAME edits the text in place, so a case holds the expected text as well as the result.
    // The trimming stands even when the name is then refused: " ACT " comes back as "ACT" with
    // ZOL_NAME_USED.
    struct Case
    {
        const char *given;
        int32_t result;
        const char *after;
    };
    // A name may have up to 8 characters after trimming: "abcdefgh" passes and the ninth letter
    // makes it bad. Names that trim to nothing are bad too, and clashes are found without regard
    // to case.
    const Case cases[] = {
        {" ab ", 0, "ab"},
        {"\tab\xA0", 0, "ab"},        // bytes from 0x80 up count as blanks
        {"a b", ZOL_BAD_NAME, "a b"}, // an inner blank is outside the allowed range
        {"abcdefgh", 0, "abcdefgh"},
        {"abcdefghi", ZOL_BAD_NAME, "abcdefghi"},
        {"a\"b", ZOL_BAD_NAME, "a\"b"},
        {"   ", ZOL_BAD_NAME, ""},
        {"", ZOL_BAD_NAME, ""},
        {"aCT", ZOL_NAME_USED, "aCT"},
        {" ACT ", ZOL_NAME_USED, "ACT"},
    };
    for (const Case &c : cases) {
        char text[32] = {};
        std::strcpy(text, c.given);
        EXPECT_EQ(ZOLNAME(text), c.result) << "'" << c.given << "'";
        EXPECT_STREQ(text, c.after) << "'" << c.given << "'";
    }
}

TEST_F(ZolPairTest, SampleChannelStartsInvalidAndKeepsWrittenSamples)
{
    zol::ZolChannel record = sampleChannel("  ACT  ", 60);
    ASSERT_EQ(ZOLADDCHANNEL(&record), 0);
    // ZOLADDCHANNEL writes back into the caller's record: the name is trimmed and NumPoints
    // becomes 86400 / 60 = 1440.
    EXPECT_STREQ(record.Name, "ACT");
    EXPECT_EQ(record.NumPoints, 1440);
    // The whole sample area is laid out when the channel is added, 1440 samples of 5 bytes or 7200
    // bytes, before any sample is written.
    EXPECT_EQ(readFile(data).size(), 1440u * 5);

    std::vector<unsigned char> status;
    const std::vector<float> fresh = readValues(0, 0, 1440, &status);
    for (int i = 0; i < 1440; ++i) {
        ASSERT_EQ(fresh[static_cast<std::size_t>(i)], 0.0f);
        ASSERT_EQ(status[static_cast<std::size_t>(i)], 0);
    }

    const float values[3] = {1.5f, -2.0f, 300.0f};
    const unsigned char states[3] = {1, 4, 1};
    // Samples 1437 to 1439 are the last three of the channel, so this write ends exactly on the
    // upper limit. Reading from 1436 afterwards also shows that the sample before them was not
    // touched.
    EXPECT_EQ(ZOLPUTDATA(0, 1437, 3, values, states), 0);
    const std::vector<float> back = readValues(0, 1436, 4, &status);
    EXPECT_EQ(back, (std::vector<float>{0.0f, 1.5f, -2.0f, 300.0f}));
    EXPECT_EQ(status, (std::vector<unsigned char>{0, 1, 4, 1}));
    // Stored as 4 value bytes and a status byte per sample.
    const Bytes d = readFile(data);
    // Sample 1438 starts at byte 1438 * 5 = 7190 and its status byte is at 7194. No ZOLFLUSH comes
    // before the file is read, so ZOLPUTDATA's bytes have to be in the file when it returns.
    EXPECT_EQ(at<float>(d, 1438 * 5), -2.0f);
    EXPECT_EQ(d[1438 * 5 + 4], 4);

    float v[2];
    unsigned char s[2];
    EXPECT_EQ(ZOLGETDATA(0, -1, 1, v, s), ZOL_SAMPLE_RANGE);
    // The range check covers the end as well as the start: sample 1439 exists, but two samples
    // from there would reach 1440. A count of zero succeeds even from 5000, since nothing is
    // touched.
    EXPECT_EQ(ZOLGETDATA(0, 1439, 2, v, s), ZOL_SAMPLE_RANGE);
    EXPECT_EQ(ZOLPUTDATA(0, 1440, 1, v, s), ZOL_SAMPLE_RANGE);
    EXPECT_EQ(ZOLGETDATA(0, 5000, 0, v, s), 0);
    EXPECT_EQ(ZOLGETDATA(1, 0, 1, v, s), ZOL_BAD_CHANNEL);
    EXPECT_EQ(ZOLGETDATA(-1, 0, 1, v, s), ZOL_BAD_CHANNEL);
    int32_t a, b;
    // Sample and interval calls refuse the other kind of channel instead of reading its area in
    // the wrong layout. IntervalChannelHoldsUpTo640Intervals checks the opposite direction.
    EXPECT_EQ(ZOLGETINTERVAL(0, 0, 1, &a, &b), ZOL_WRONG_KIND);
    EXPECT_EQ(ZOLADDINTERVAL(0, 1), ZOL_WRONG_KIND);
}

TEST_F(ZolPairTest, PointCountIsTheQuotientOfLengthAndEpoch)
{
    zol::ZolChannel odd = sampleChannel("odd", 7); // 86400 / 7 = 12342.86
    EXPECT_EQ(ZOLADDCHANNEL(&odd), 0);
    // The quotient is cut, not rounded: the 6 seconds left after 12342 epochs of 7 seconds get no
    // sample.
    EXPECT_EQ(odd.NumPoints, 12342);
    zol::ZolChannel none = sampleChannel("none", 0);
    // A zero epoch would mean a division by zero, so the channel is refused, and the count read
    // below shows that no slot was used up for it.
    EXPECT_EQ(ZOLADDCHANNEL(&none), ZOL_BAD_EPOCH);
    int16_t channels = 0;
    // Outputs the caller does not want may be null; here only the channel count is asked for.
    EXPECT_EQ(ZOLGETMASTER(&channels, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(channels, 1);
}

TEST_F(ZolPairTest, IntervalChannelHoldsUpTo640Intervals)
{
    zol::ZolChannel act = sampleChannel("act", 3600);
    ASSERT_EQ(ZOLADDCHANNEL(&act), 0);
    zol::ZolChannel down = intervalChannel("DOWN");
    ASSERT_EQ(ZOLADDCHANNEL(&down), 1);
    // An interval is two 32-bit times, 8 bytes, so 640 of them fill 5120 bytes. That is the same
    // as 1024 places of 5 bytes, which lets the size sum treat both kinds of channel alike.
    EXPECT_EQ(down.NumPoints, 1024);
    EXPECT_EQ(readFile(data).size(), 24u * 5 + 5120);

    int32_t starts[2] = {10, 30};
    int32_t ends[2] = {20, 40};
    EXPECT_EQ(ZOLPUTINTERVAL(1, 0, 1, starts, ends), ZOL_INTERVAL_RANGE); // beyond the count
    // ZOLADDINTERVAL raises the count by the given number and ZOLPUTINTERVAL fills entries below
    // that count, so the order is add first, then put. The put just above fails because the count
    // is still 0.
    EXPECT_EQ(ZOLADDINTERVAL(1, 2), 0);
    EXPECT_EQ(ZOLPUTINTERVAL(1, 0, 2, starts, ends), 0);
    int32_t s[2] = {}, e[2] = {};
    EXPECT_EQ(ZOLGETINTERVAL(1, 0, 2, s, e), 0);
    EXPECT_EQ(s[1], 30);
    EXPECT_EQ(e[1], 40);
    // Two intervals from index 1 would need a third, so the request is refused as a whole.
    EXPECT_EQ(ZOLGETINTERVAL(1, 1, 2, s, e), ZOL_INTERVAL_RANGE);
    EXPECT_EQ(ZOLGETINTERVAL(1, -1, 1, s, e), ZOL_INTERVAL_RANGE);

    EXPECT_EQ(ZOLADDINTERVAL(1, 0), ZOL_INTERVAL_RANGE);
    // 2 + 638 = 640 fills the area exactly. Deletion is bounded by the current count in the same
    // way, so 641 is refused, and removing 639 leaves the single interval that the header check
    // expects.
    EXPECT_EQ(ZOLADDINTERVAL(1, 638), 0);
    EXPECT_EQ(ZOLADDINTERVAL(1, 1), ZOL_INTERVAL_RANGE); // the 641st
    EXPECT_EQ(ZOLDELETEINTERVAL(1, 641), ZOL_INTERVAL_RANGE);
    EXPECT_EQ(ZOLDELETEINTERVAL(1, -1), ZOL_INTERVAL_RANGE);
    EXPECT_EQ(ZOLDELETEINTERVAL(1, 639), 0);
    float v;
    unsigned char st;
    EXPECT_EQ(ZOLGETDATA(1, 0, 1, &v, &st), ZOL_WRONG_KIND);
    // The area stays 5120 bytes and the count is in the slot.
    EXPECT_EQ(readFile(data).size(), 24u * 5 + 5120);
    // The count is at offset 246 of a slot; 512 for the master and 512 for slot 0 lead to the slot
    // of channel 1.
    EXPECT_EQ(at<int16_t>(readFile(header), 512 + 512 + 246), 1);

    ASSERT_EQ(ZOLCLOSE(), 0);
    ASSERT_EQ(ZOLOPEN(header.c_str(), data.c_str()), 0);
    EXPECT_EQ(ZOLGETINTERVAL(1, 0, 1, s, e), 0);
    EXPECT_EQ(s[0], 10);
    EXPECT_EQ(ZOLGETINTERVAL(1, 1, 1, s, e), ZOL_INTERVAL_RANGE);
}

// Sample i of channel c holds c * 1000 + i, so a value tells which channel and position it came
// from. Deleting channel 1 must close the gap in the data file, move the next slot down and lower
// the channel count.
TEST_F(ZolPairTest, DeletingTheMiddleChannelMovesTheNextDown)
{
    const int32_t epochs[3] = {3600, 1800, 900}; // 24, 48 and 96 samples
    const char *names[3] = {"one", "two", "three"};
    for (int c = 0; c < 3; ++c) {
        zol::ZolChannel r = sampleChannel(names[c], epochs[c]);
        ASSERT_EQ(ZOLADDCHANNEL(&r), c);
        std::vector<float> values(static_cast<std::size_t>(r.NumPoints));
        std::vector<unsigned char> status(values.size(), 1);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float>(c * 1000 + static_cast<int>(i));
        ASSERT_EQ(ZOLPUTDATA(static_cast<int16_t>(c), 0, r.NumPoints, values.data(), status.data()),
                  0);
    }
    ASSERT_EQ(ZOLDELETECHANNEL(1), 0);
    // Two channels are left, numbered 0 and 1, so the old index 2 is no longer valid.
    EXPECT_EQ(ZOLDELETECHANNEL(2), ZOL_BAD_CHANNEL);

    const Bytes d = readFile(data);
    // The 48 * 5 = 240 bytes of the deleted channel are gone: 24 + 96 samples make 600 bytes, and
    // the moved samples begin at byte 120.
    ASSERT_EQ(d.size(), (24u + 96u) * 5);
    EXPECT_EQ(at<float>(d, 24 * 5), 2000.0f); // the third's data directly after the first's
    const std::vector<float> third = readValues(1, 0, 96);
    EXPECT_EQ(third[95], 2095.0f);
    zol::ZolChannel r{};
    ASSERT_EQ(ZOLGETCHANNEL(1, &r), 0);
    EXPECT_STREQ(r.Name, "three");
    EXPECT_EQ(r.NumPoints, 96);
    int16_t channels = 0;
    ZOLGETMASTER(&channels, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(channels, 2);
    // The name is free again; the moved channel keeps its own.
    char two[] = "TWO";
    EXPECT_EQ(ZOLNAME(two), 0);
    char three[] = "Three";
    EXPECT_EQ(ZOLNAME(three), ZOL_NAME_USED);

    // Reopening reads the slots from the file again, which proves that the move was stored and not
    // just applied in memory.
    ASSERT_EQ(ZOLCLOSE(), 0);
    ASSERT_EQ(ZOLOPEN(header.c_str(), data.c_str()), 0);
    EXPECT_EQ(readValues(1, 0, 96)[0], 2000.0f);
}

TEST_F(ZolPairTest, PutChannelKeepsTheLibrarysNameCountAndKind)
{
    zol::ZolChannel r = sampleChannel("act", 60);
    ASSERT_EQ(ZOLADDCHANNEL(&r), 0);
    zol::ZolChannel changed = r;
    std::strcpy(changed.Name, "other");
    changed.NumPoints = 5;
    changed.StorageClass = zol::IntervalStorage;
    changed.NumIntervals = 9;
    std::strcpy(changed.Comment, "a comment");
    // Only the library may change the name, point count, storage class and interval count, since
    // they fix the layout and the uniqueness of names. ZOLPUTCHANNEL puts the stored values back
    // into the caller's record and takes over the rest, such as the comment.
    EXPECT_EQ(ZOLPUTCHANNEL(0, &changed), 0);
    EXPECT_STREQ(changed.Name, "act");
    EXPECT_EQ(changed.NumPoints, 1440);
    EXPECT_EQ(changed.StorageClass, 1);
    EXPECT_EQ(changed.NumIntervals, 0);
    zol::ZolChannel back{};
    ASSERT_EQ(ZOLGETCHANNEL(0, &back), 0);
    // Comparing whole records shows that what was stored is exactly the corrected record the
    // caller got back.
    EXPECT_EQ(std::memcmp(&back, &changed, sizeof back), 0);
    EXPECT_STREQ(back.Comment, "a comment");
}

TEST_F(ZolPairTest, RenameChecksAgainstOtherChannelsOnly)
{
    zol::ZolChannel a = sampleChannel("act", 60);
    zol::ZolChannel b = sampleChannel("lux", 60);
    ASSERT_EQ(ZOLADDCHANNEL(&a), 0);
    ASSERT_EQ(ZOLADDCHANNEL(&b), 1);
    char own[] = " ACT";
    // The new name equals the channel's own apart from case, so the search for clashes has to skip
    // the channel being renamed. The refused renames below must leave this name in place.
    EXPECT_EQ(ZOLRENAMECHANNEL(0, own), 0);
    EXPECT_STREQ(own, "ACT");
    char clash[] = "LUX";
    EXPECT_EQ(ZOLRENAMECHANNEL(0, clash), ZOL_NAME_USED);
    char bad[] = "too long name";
    EXPECT_EQ(ZOLRENAMECHANNEL(0, bad), ZOL_BAD_NAME);
    zol::ZolChannel r{};
    ASSERT_EQ(ZOLGETCHANNEL(0, &r), 0);
    EXPECT_STREQ(r.Name, "ACT");
    EXPECT_STREQ(r.Units, "Counts"); // the rest of the slot is untouched
}

TEST_F(ZolPairTest, TwentySixChannelsAtMost)
{
    for (int c = 0; c < 26; ++c) {
        const std::string name = "c" + std::to_string(c);
        zol::ZolChannel r = sampleChannel(name.c_str(), 3600);
        ASSERT_EQ(ZOLADDCHANNEL(&r), c);
    }
    zol::ZolChannel r = sampleChannel("more", 3600);
    // The header has 26 slots, so the 27th channel is refused. The next call shows the order of
    // the checks: with the slots full, a used name is still reported as ZOL_NAME_USED.
    EXPECT_EQ(ZOLADDCHANNEL(&r), ZOL_TOO_MANY_CHANNELS);
    zol::ZolChannel same = sampleChannel("C3", 3600);
    EXPECT_EQ(ZOLADDCHANNEL(&same), ZOL_NAME_USED);
}

TEST_F(ZolPairTest, ApplicationDataStaysBackToBack)
{
    const std::string first = "ane1= 1 anen= 1440";
    const std::string second = "second record";
    EXPECT_EQ(ZOLADDAPPDATA(95, first.data(), static_cast<int32_t>(first.size())), 0);
    EXPECT_EQ(ZOLADDAPPDATA(7, second.data(), static_cast<int32_t>(second.size())), 0);
    EXPECT_EQ(ZOLADDAPPDATA(7, "x", 1), ZOL_KEY_EXISTS);
    EXPECT_EQ(ZOLADDAPPDATA(8, "x", 0), ZOL_BAD_RECORD_SIZE);
    // ZOLSEEKAPPDATA returns the size of the record, here 18 bytes, which is what a caller needs
    // to size the buffer for ZOLGETAPPDATA.
    EXPECT_EQ(ZOLSEEKAPPDATA(95), static_cast<int32_t>(first.size()));
    EXPECT_EQ(ZOLSEEKAPPDATA(96), ZOL_NO_SUCH_KEY);
    // Records follow the slots at byte 13824 without gaps: 13824 + 18 + 13 = 13855.
    EXPECT_EQ(readFile(header).size(), 13824u + first.size() + second.size());

    std::string updated = second;
    updated[0] = 'S';
    EXPECT_EQ(ZOLUPDATEAPPDATA(7, updated.data()), 0);
    EXPECT_EQ(ZOLDELETEAPPDATA(95), 0);
    EXPECT_EQ(ZOLDELETEAPPDATA(95), ZOL_NO_SUCH_KEY);
    const Bytes h = readFile(header);
    // Deleting the first record moves the second to the front, in the file and in the key table,
    // so key 7 now stands in the first entry at offset 276 and the file shrinks to 13837 bytes.
    ASSERT_EQ(h.size(), 13824u + second.size());
    EXPECT_EQ(std::string(h.begin() + 13824, h.end()), updated);
    EXPECT_EQ(at<int16_t>(h, 10), 1);
    EXPECT_EQ(at<int16_t>(h, 276), 7);

    ASSERT_EQ(ZOLCLOSE(), 0);
    ASSERT_EQ(ZOLOPEN(header.c_str(), data.c_str()), 0);
    std::string back(second.size(), '\0');
    EXPECT_EQ(ZOLGETAPPDATA(7, back.data()), 0);
    EXPECT_EQ(back, updated);
    EXPECT_EQ(ZOLDELETEAPPDATA(7), 0);
    EXPECT_EQ(readFile(header).size(), 13824u);

    // The table is empty again at this point, so all 20 entries can be filled, key 0 included, and
    // the 21st record must be refused.
    for (int16_t key = 0; key < 20; ++key)
        ASSERT_EQ(ZOLADDAPPDATA(key, "r", 1), 0);
    EXPECT_EQ(ZOLADDAPPDATA(20, "r", 1), ZOL_TOO_MANY_RECORDS);
}

TEST_F(ZolPairTest, MasterTextsAreCutToTheirFields)
{
    const std::string longText(200, 'x');
    // ZOLPUTMASTER sets the three texts only. Those too long for their field are cut to leave room
    // for a terminator: 63 of 64 bytes and 95 of 96.
    EXPECT_EQ(ZOLPUTMASTER(longText.c_str(), "id2", longText.c_str()), 0);
    const Bytes h = readFile(header);
    EXPECT_EQ(textAt(h, 12, 64), std::string(63, 'x'));
    EXPECT_EQ(h[12 + 63], 0);
    EXPECT_EQ(textAt(h, 84, 64), "id2");
    EXPECT_EQ(textAt(h, 400, 96), std::string(95, 'x'));
    EXPECT_EQ(at<int32_t>(h, 80), 86400); // untouched
}

TEST_F(ZolPairTest, OpeningSetsTheDataFileToWhatTheChannelsNeed)
{
    zol::ZolChannel r = sampleChannel("act", 3600);
    ASSERT_EQ(ZOLADDCHANNEL(&r), 0);
    // The pair is closed before its data file is replaced, because the size is put right while
    // opening: 24 samples of 5 bytes make 120, so 500 bytes are cut and 7 are extended.
    ASSERT_EQ(ZOLCLOSE(), 0);
    Bytes longer(500, 0x55);
    writeFile(data, longer);
    ASSERT_EQ(ZOLOPEN(header.c_str(), data.c_str()), 0);
    EXPECT_EQ(readFile(data).size(), 120u);
    ASSERT_EQ(ZOLCLOSE(), 0);
    writeFile(data, Bytes(7, 0x55));
    ASSERT_EQ(ZOLOPEN(header.c_str(), data.c_str()), 0);
    const Bytes d = readFile(data);
    ASSERT_EQ(d.size(), 120u);
    EXPECT_EQ(d[119], 0);
}

TEST_F(ZolPairTest, ReadSidePairIsIndependent)
{
    zol::ZolChannel r = sampleChannel("act", 3600);
    ASSERT_EQ(ZOLADDCHANNEL(&r), 0);
    const float value = 42.0f;
    const unsigned char one = 1;
    ASSERT_EQ(ZOLPUTDATA(0, 5, 1, &value, &one), 0);
    ASSERT_EQ(ZOLADDAPPDATA(3, "abc", 3), 0);
    // The read side opens the files for itself, so whatever the working pair has written must be
    // on disk first.
    ASSERT_EQ(ZOLFLUSH(), 0);

    ASSERT_EQ(ZOLOPEN2(header.c_str(), data.c_str()), 0);
    EXPECT_EQ(ZOLOPEN2(header.c_str(), data.c_str()), ZOL_ALREADY_OPEN);
    float v[2] = {};
    unsigned char s[2] = {};
    EXPECT_EQ(ZOLGETDATA2(0, 4, 2, v, s), 0);
    EXPECT_EQ(v[1], 42.0f);
    EXPECT_EQ(s[1], 1);
    // The 3 returned is the record's size; that it equals the key is chance.
    EXPECT_EQ(ZOLSEEKAPPDATA2(3), 3);
    char text[3];
    EXPECT_EQ(ZOLGETAPPDATA2(3, text), 0);
    EXPECT_EQ(std::string(text, 3), "abc");
    zol::ZolChannel back{};
    EXPECT_EQ(ZOLGETCHANNEL2(0, &back), 0);
    EXPECT_STREQ(back.Name, "act");
    int16_t channels = 0;
    EXPECT_EQ(ZOLGETMASTER2(&channels, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(channels, 1);

    // Closing the working pair leaves the read side open.
    EXPECT_EQ(ZOLCLOSE(), 0);
    EXPECT_EQ(ZOLGETDATA2(0, 5, 1, v, s), 0);
    EXPECT_EQ(ZOLCLOSE2(), 0);
    EXPECT_EQ(ZOLCLOSE2(), ZOL_NOT_OPEN);
}

TEST_F(ZolPairTest, DataFileBufferAndFlush)
{
    zol::ZolChannel r = sampleChannel("act", 60);
    ASSERT_EQ(ZOLADDCHANNEL(&r), 0);
    EXPECT_EQ(ZOLBUFFER(0), ZOL_NO_MEMORY);
    // The buffer of 65536 bytes is larger than the channel's 7200, so the file is read only after
    // ZOLFLUSH has written out what may still be waiting.
    EXPECT_EQ(ZOLBUFFER(1 << 16), 0);
    std::vector<float> values(1440, 2.5f);
    std::vector<unsigned char> status(1440, 1);
    EXPECT_EQ(ZOLPUTDATA(0, 0, 1440, values.data(), status.data()), 0);
    EXPECT_EQ(ZOLFLUSH(), 0);
    const Bytes d = readFile(data);
    ASSERT_EQ(d.size(), 1440u * 5);
    EXPECT_EQ(at<float>(d, 1439 * 5), 2.5f);
    EXPECT_EQ(readValues(0, 1000, 1)[0], 2.5f);
    ASSERT_EQ(ZOLCLOSE(), 0);
    EXPECT_EQ(ZOLBUFFER(1024), ZOL_NOT_OPEN);
}

TEST(ZolOpen, ImpossibleHeadersAreRefused)
{
    Folder folder;
    const std::string header = folder / "h";
    const std::string data = folder / "d";
    ASSERT_EQ(ZOLMAKE(header.c_str(), data.c_str(), "", 0, 86400, "", ""), 0);
    const Bytes good = readFile(header);

    // A case overwrites a few bytes of a good header at offset and names the result that ZOLOPEN
    // must give. Each one starts from a fresh copy, so the damages do not add up.
    struct Case
    {
        const char *what;
        std::size_t offset;
        std::vector<unsigned char> bytes;
        int32_t result;
    };
    auto i16 = [](int16_t v) {
        std::vector<unsigned char> b(2);
        std::memcpy(b.data(), &v, 2);
        return b;
    };
    const Case cases[] = {
        {"magic", 0, {'I', 'a', 'm', 'Z', 'O', 'X'}, ZOL_BAD_MAGIC},
        {"version", 6, i16(3), ZOL_BAD_VERSION},
        {"27 channels", 8, i16(27), ZOL_BAD_FILE},
        {"negative channels", 8, i16(-1), ZOL_BAD_FILE},
        {"21 records", 10, i16(21), ZOL_BAD_FILE},
        {"record past the end", 10, i16(1), ZOL_BAD_FILE}, // size 0 in the table
    };
    for (const Case &c : cases) {
        Bytes h = good;
        std::memcpy(h.data() + c.offset, c.bytes.data(), c.bytes.size());
        writeFile(header, h);
        EXPECT_EQ(ZOLOPEN(header.c_str(), data.c_str()), c.result) << c.what;
        // Normally this closes nothing. Should a damaged header be accepted, it keeps the
        // following cases from failing with ZOL_ALREADY_OPEN.
        ZOLCLOSE();
    }

    // A record size that the file does not hold.
    Bytes h = good;
    put<int16_t>(h, 10, 1);
    // Offset 316 is the first entry of the record size table. The file ends at 13824, so none of
    // the 1000 announced bytes are there.
    put<int32_t>(h, 316, 1000);
    writeFile(header, h);
    EXPECT_EQ(ZOLOPEN(header.c_str(), data.c_str()), ZOL_BAD_FILE);

    // Channels whose areas would pass what a 32-bit offset can hold.
    h = good;
    put<int16_t>(h, 8, 2);
    for (int c = 0; c < 2; ++c) {
        // One area of 300000000 * 5 = 1.5 billion bytes still fits a signed 32-bit offset, but the
        // two together make 3 billion and pass 2147483647.
        put<int32_t>(h, 512 + 512 * c + 252, 300000000);
        put<int32_t>(h, 512 + 512 * c + 248, 1);
    }
    writeFile(header, h);
    EXPECT_EQ(ZOLOPEN(header.c_str(), data.c_str()), ZOL_BAD_FILE);

    // An interval channel claiming more intervals than its area holds.
    h = good;
    put<int16_t>(h, 8, 1);
    put<int16_t>(h, 512 + 244, 4);
    // The area of 1024 places holds 640 intervals, so 700 would reach beyond it. The storage class
    // at offset 244 must be set to 4 for the count to be looked at as an interval count.
    put<int16_t>(h, 512 + 246, 700);
    put<int32_t>(h, 512 + 252, 1024);
    writeFile(header, h);
    EXPECT_EQ(ZOLOPEN(header.c_str(), data.c_str()), ZOL_BAD_FILE);

    // A truncated header file.
    writeFile(header, Bytes(good.begin(), good.begin() + 100));
    EXPECT_EQ(ZOLOPEN(header.c_str(), data.c_str()), ZOL_SHORT_READ);
    // After all of this the pair is closed.
    EXPECT_EQ(ZOLCLOSE(), ZOL_NOT_OPEN);
}

TEST(ZolOpen, OverlongPathsAreRefused)
{
    const std::string longPath(200, 'p');
    // The length is refused before any file is looked for, which is why no folder or pair is made
    // here.
    EXPECT_EQ(ZOLOPEN(longPath.c_str(), "d"), ZOL_PATH_TOO_LONG);
}

} // namespace
