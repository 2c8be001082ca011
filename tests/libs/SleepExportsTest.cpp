// The scoring exports of libzoldbio over a real working pair: the algorithm
// tables, the refusals, the new sleep channel's record and samples, and the
// pair left as it was when scoring cannot be done.

#include "libs/zoldbio/ZolRecords.h"
#include "libs/zoldbio/ZolSleep.h"
#include "libs/zoldbio/zoldbio.h"
#include "support/core/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(SleepExportTables, CheckAlgo)
{
    struct Case
    {
        int32_t type, epoch, algorithm, expected;
    } cases[] = {
        {8, 6, 1, 0},     {8, 20, 1, 0},   {8, 10, 1, 10},   {2, 60, 4, 10},  {8, 60, 18, 0},
        {8, 30, 18, 30},  {8, 60, 2, 60},  {1, 60, 2, 0},    {8, 5, 14, 10},  {8, 15, 14, 0},
        {2, 4, 4, 0},     {2, 12, 4, 10},  {2, 3, 9, 0},     {2, 60, 13, 10}, {8, 12, 18, 0},
        {8, 15, 18, 30},  {8, 1, 18, 30},  {13, 20, 6, 60},  {14, 1, 17, 60}, {64, 60, 19, 60},
        {63, 60, 20, 60}, {64, 60, 22, 0}, {63, 30, 22, 60}, {8, 60, 10, 60}, {8, 10, 11, 60},
        {8, 7, 2, 0},     {8, 0, 2, 0},    {8, 120, 2, 0},   {9, 60, 2, 0},   {8, 60, 0, 0},
        {8, 60, 23, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZOLCHECKALGO(c.type, c.epoch, c.algorithm), c.expected)
            << "type " << c.type << " epoch " << c.epoch << " algorithm " << c.algorithm;
}

TEST(SleepExportTables, Names)
{
    struct Case
    {
        int32_t algorithm;
        const char *name;
    } cases[] = {
        {1, "Cole-Kripke KVR ZCM 10 sec"},
        {6, "UCSD Time-Above-Threshold"},
        {7, "USCD PIM"},
        {10, "Sadeh Adult KVR ZCM"},
        {18, "Cole-Kripke KVR ZCM 30sec"},
        {22, "Custom PIM High"},
    };
    for (const Case &c : cases) {
        char text[32];
        std::memset(text, 'x', sizeof text);
        ZOLSLEEPNAME(c.algorithm, text);
        EXPECT_STREQ(text, c.name);
    }
    for (int32_t outside : {0, 23, -1}) {
        char text[32];
        std::memset(text, 'x', sizeof text);
        ZOLSLEEPNAME(outside, text);
        EXPECT_EQ(std::string(text, sizeof text), std::string(32, 'x')) << outside;
    }
}

TEST(SleepExportTables, Coefficients)
{
    struct Row
    {
        int32_t algorithm;
        float p;
        float w[7];
    } rows[] = {
        {1, 0.01f, {0.404f, 0.598f, 0.326f, 0.441f, 1.408f, 0.508f, 0.35f}},
        {2, 0.0033f, {1.06f, 0.54f, 0.58f, 0.76f, 2.3f, 0.74f, 0.67f}},
        {3, 0.04f, {1.06f, 0.54f, 0.38f, 0.76f, 0.3f, 0.74f, 0.67f}},
        {4, 1.0f, {0.0392f, 0.0199f, 0.014f, 0.028f, 0.085f, 0.0274f, 0.0248f}},
        {5, 0.01f, {0.1f, 0.15f, 0.28f, 0.31f, 0.85f, 0.15f, 0.1f}},
        {6, 0.01f, {0.1f, 0.15f, 0.28f, 0.31f, 0.85f, 0.15f, 0.1f}},
        {7, 0.01f, {0.01f, 0.015f, 0.028f, 0.031f, 0.085f, 0.015f, 0.01f}},
        {8, 0.09f, {0.1f, 0.15f, 0.28f, 0.31f, 0.85f, 0.15f, 0.1f}},
        {9, 0.05f, {0.01f, 0.015f, 0.028f, 0.031f, 0.085f, 0.015f, 0.01f}},
        {18, 0.01f, {0.5f, 0.3f, 0.14f, 0.28f, 1.21f, 0.08f, 0.5f}},
        {19, 0.0025f, {0.01f, 0.015f, 0.028f, 0.031f, 0.085f, 0.015f, 0.01f}},
        {20, 0.00125f, {0.01f, 0.015f, 0.028f, 0.031f, 0.085f, 0.015f, 0.01f}},
    };
    for (const Row &r : rows) {
        float p = -1, q = -1, w[7];
        std::fill(std::begin(w), std::end(w), -1.0f);
        ZOLSLEEPCOEFF(r.algorithm, &p, &q, w);
        EXPECT_EQ(p, r.p) << r.algorithm;
        EXPECT_EQ(q, 0.0f) << r.algorithm;
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(w[k], r.w[k]) << r.algorithm << " w" << k;
    }
    for (int32_t none : {0, 10, 11, 12, 13, 14, 15, 16, 17, 21, 22, 23}) {
        float p = -1, q = -2, w[7];
        std::fill(std::begin(w), std::end(w), -3.0f);
        ZOLSLEEPCOEFF(none, &p, &q, w);
        EXPECT_EQ(p, -1.0f) << none;
        EXPECT_EQ(q, -2.0f) << none;
        for (float x : w)
            EXPECT_EQ(x, -3.0f) << none;
    }
}

// ------------------------------------------------------------ on a pair

struct SamplePattern
{
    std::vector<float> values; // one minute's samples, repeated
};

class SleepExports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quav-sleep-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_header = (m_dir / "header.$$$").string();
        m_data = (m_dir / "data.$$$").string();
    }

    void TearDown() override
    {
        ZOLCLOSE();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    void makePair(int32_t lengthSeconds)
    {
        ASSERT_EQ(
            ZOLMAKE(m_header.c_str(), m_data.c_str(), "info", 0, lengthSeconds, "id", "ZOL file"),
            0);
        ASSERT_EQ(ZOLOPEN(m_header.c_str(), m_data.c_str()), 0);
    }

    int32_t addChannel(const char *name, int16_t type, int32_t epoch, int16_t storageClass = 0)
    {
        zol::ZolChannel record{};
        std::strncpy(record.Name, name, sizeof record.Name - 1);
        record.ChannelType = type;
        record.EpochSeconds = epoch;
        record.StorageClass = storageClass;
        std::strcpy(record.Units, "Counts");
        return ZOLADDCHANNEL(&record);
    }

    // Fills a channel with the pattern repeated; every sample valid.
    void fill(int16_t channel, int32_t count, const std::vector<float> &pattern)
    {
        std::vector<float> values(static_cast<size_t>(count));
        std::vector<uint8_t> status(static_cast<size_t>(count), 1);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = pattern[i % pattern.size()];
        ASSERT_EQ(ZOLPUTDATA(channel, 0, count, values.data(), status.data()), 0);
    }

    std::vector<float> sleepValues(int16_t channel, int32_t count,
                                   std::vector<uint8_t> *status = nullptr)
    {
        std::vector<float> values(static_cast<size_t>(count));
        std::vector<uint8_t> st(static_cast<size_t>(count));
        EXPECT_EQ(ZOLGETDATA(channel, 0, count, values.data(), st.data()), 0);
        if (status)
            *status = st;
        return values;
    }

    static std::vector<char> bytesOf(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    struct PairImage
    {
        std::vector<char> header, data;
        bool operator==(const PairImage &) const = default;
    };

    PairImage image()
    {
        EXPECT_EQ(ZOLFLUSH(), 0);
        return {bytesOf(m_header), bytesOf(m_data)};
    }

    int16_t channelCount()
    {
        int16_t n = -1;
        char info[64], id[64], description[96];
        int32_t start, length, zips;
        EXPECT_EQ(ZOLGETMASTER(&n, info, &start, &length, id, &zips, description), 0);
        return n;
    }

    fs::path m_dir;
    std::string m_header, m_data;
};

// Each row: an algorithm on a source of some type and epoch. Accepted rows
// also give the value every minute must have after stage 1; it is read back
// through a one-weight scorer (w4 = 1, P = 1 / (v -+ 0.5)), which turns a
// full-window minute to wake exactly when its value is at least v.
TEST_F(SleepExports, AlgorithmBySourceTypeByEpoch)
{
    struct Case
    {
        int32_t algorithm;
        int16_t type;
        int32_t epoch;
        std::vector<float> minute; // the source samples of one minute
        int32_t expected;          // 0: accepted; else the refusal
        float minuteValue;
    } cases[] = {
        {2, 8, 60, {42}, 0, 42},               // the source values themselves
        {1, 8, 10, {1, 2, 3, 4, 5, 6}, 0, 6},  // the busiest of six
        {2, 8, 10, {1, 2, 3, 4, 5, 6}, 0, 21}, // the sum of six
        {18, 8, 15, {5, 6, 10, 0}, 0, 11},     // the larger of two 30-second sums
        {4, 2, 60, {17}, 0, 17},               // a 10-second algorithm on whole minutes
        {9, 2, 5, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}, 0, 15}, // six pairs of 5 seconds
        {19, 64, 30, {8, 9}, 0, 17},
        {1, 8, 6, {1}, -56, 0},
        {1, 8, 20, {1}, -56, 0},
        {18, 8, 60, {1}, -56, 0},
        {2, 1, 60, {1}, -56, 0},   // Glimmet SumAct is not zero crossing
        {6, 14, 60, {1}, -56, 0},  // TAT algorithm on a PIM channel
        {20, 64, 60, {1}, -56, 0}, // PIM high algorithm on a PIM low channel
        {12, 3, 60, {1}, -56, 0},  // light is no activity
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("algorithm " + std::to_string(c.algorithm) + " type " +
                     std::to_string(c.type) + " epoch " + std::to_string(c.epoch));
        ZOLCLOSE();
        makePair(10 * 60);
        const auto source = int16_t(addChannel("ACT", c.type, c.epoch));
        ASSERT_EQ(source, 0);
        fill(source, 600 / c.epoch, c.minute);
        const float w[7] = {0, 0, 0, 0, 1, 0, 0};
        if (c.expected != 0) {
            const PairImage before = image();
            char name[] = "SLEEP1";
            EXPECT_EQ(ZOLCUSTOMSLEEP(source, name, "", c.algorithm, 1.0f, w, 0.0f, 0, "x"),
                      c.expected);
            EXPECT_TRUE(image() == before);
            continue;
        }
        for (float offset : {-0.5f, 0.5f}) {
            char name[] = "SLEEP1";
            const int32_t index = ZOLCUSTOMSLEEP(source, name, "", c.algorithm,
                                                 1.0f / (c.minuteValue + offset), w, 0.0f, 0, "x");
            ASSERT_EQ(index, 1);
            const std::vector<float> scores = sleepValues(1, 10);
            for (size_t m = 4; m < 8; ++m)
                EXPECT_EQ(scores[m], offset < 0 ? 0.0f : 1.0f) << "minute " << m;
            ASSERT_EQ(ZOLDELETECHANNEL(1), 0);
        }
    }
}

// The slot of a new sleep channel, byte by byte, against an image built from
// the record's offsets.
TEST_F(SleepExports, SleepChannelRecordFieldByField)
{
    makePair(3 * 3600 + 59); // 180 whole minutes and 59 seconds
    ASSERT_EQ(addChannel("ACT", 8, 30), 0);
    fill(0, (3 * 3600 + 59) / 30, {3, 4});
    char name[] = " SLP ";
    ASSERT_EQ(ZOLSLEEPSCORE(0, name, "night one", 5, 3), 1);
    EXPECT_STREQ(name, "SLP");

    std::vector<uint8_t> expected(362, 0);
    auto text = [&](size_t offset, const char *s) {
        std::memcpy(expected.data() + offset, s, std::strlen(s));
    };
    auto i16 = [&](size_t offset, int16_t v) { std::memcpy(expected.data() + offset, &v, 2); };
    auto i32 = [&](size_t offset, int32_t v) { std::memcpy(expected.data() + offset, &v, 4); };
    auto f32 = [&](size_t offset, float v) { std::memcpy(expected.data() + offset, &v, 4); };
    text(0, "SLP");        // Name
    text(10, "night one"); // Comment
    i16(240, 9);           // ChannelType: sleep
    i16(242, 3);           // ValueCoding: 0 and 1
    i16(244, 2);           // StorageClass
    i16(246, 0);           // NumIntervals
    i32(248, 60);          // EpochSeconds
    i32(252, 180);         // NumPoints: 10859 / 60
    f32(268, 0.01f);       // ScoreP of UCSD Zero Crossing
    f32(272, 0.0f);        // ScoreQ
    const float weights[7] = {0.1f, 0.15f, 0.28f, 0.31f, 0.85f, 0.15f, 0.1f};
    for (int k = 0; k < 7; ++k)
        f32(276 + 4 * size_t(k), weights[k]);
    i16(304, 3);                     // RescoreOption
    text(306, "ACT");                // SourceName
    i16(316, 5);                     // Algorithm
    text(320, "Sleep");              // Units
    text(330, "UCSD Zero Crossing"); // AlgorithmName

    ASSERT_EQ(ZOLFLUSH(), 0);
    const std::vector<char> header = bytesOf(m_header);
    ASSERT_GE(header.size(), size_t(512 + 2 * 512));
    const std::vector<uint8_t> slot(header.begin() + 1024, header.begin() + 1024 + 362);
    for (size_t i = 0; i < slot.size(); ++i)
        EXPECT_EQ(int(slot[i]), int(expected[i])) << "byte " << i;
    EXPECT_EQ(channelCount(), 2);
    // Its samples: 180 scored minutes, each 0 or 1 with status 1.
    std::vector<uint8_t> status;
    const std::vector<float> scores = sleepValues(1, 180, &status);
    for (size_t m = 0; m < scores.size(); ++m) {
        EXPECT_TRUE(scores[m] == 0.0f || scores[m] == 1.0f) << m;
        EXPECT_EQ(status[m], 1) << m;
    }
}

TEST_F(SleepExports, SadehChannelsCarryNoCoefficients)
{
    makePair(3600);
    ASSERT_EQ(addChannel("ACT", 8, 60), 0);
    fill(0, 60, {0, 0, 0, 500});
    const float w[7] = {1, 2, 3, 4, 5, 6, 7};
    char name[] = "INF";
    ASSERT_EQ(ZOLCUSTOMSLEEP(0, name, "", 11, 9.0f, w, 8.0f, 2, "Sadeh Infant KVR ZCM"), 1);
    zol::ZolChannel record{};
    ASSERT_EQ(ZOLGETCHANNEL(1, &record), 0);
    EXPECT_EQ(record.ValueCoding, 4);
    EXPECT_EQ(record.ScoreP, 0.0f);
    EXPECT_EQ(record.ScoreQ, 0.0f);
    for (float x : record.ScoreWeights)
        EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(record.RescoreOption, 2);
    EXPECT_EQ(record.Algorithm, 11);
}

TEST_F(SleepExports, RefusalsLeaveThePairAsItWas)
{
    makePair(600);
    ASSERT_EQ(addChannel("ACT", 8, 60), 0);
    ASSERT_EQ(addChannel("GLIM", 1, 60), 1);
    ASSERT_EQ(addChannel("LIST", 8, 60, 4), 2); // an interval channel
    fill(0, 10, {10});
    const float w[7] = {0, 0, 0, 0, 1, 0, 0};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char *what;
        int16_t source;
        std::string name;
        std::string comment;
        int32_t algorithm;
        float p;
        const float *weights;
        std::string algorithmName;
        int32_t expected;
    } cases[] = {
        {"empty name", 0, "", "", 2, 1, w, "", -55},
        {"inner blank", 0, " A B ", "", 2, 1, w, "", -55},
        {"nine characters", 0, "ABCDEFGHI", "", 2, 1, w, "", -55},
        {"name in use", 0, "act", "", 2, 1, w, "", -52},
        {"source index outside", 7, "S", "", 2, 1, w, "", -56},
        {"wrong source type", 1, "S", "", 2, 1, w, "", -56},
        {"interval channel", 2, "S", "", 2, 1, w, "", -54},
        {"weights missing", 0, "S", "", 15, 1, nullptr, "", -56},
        {"P not a number", 0, "S", "", 15, nan, w, "", -56},
    };
    const PairImage before = image();
    for (const Case &c : cases) {
        std::string name = c.name;
        EXPECT_EQ(ZOLCUSTOMSLEEP(c.source, name.data(), c.comment.c_str(), c.algorithm, c.p,
                                 c.weights, 0.0f, 0, c.algorithmName.c_str()),
                  c.expected)
            << c.what;
        EXPECT_TRUE(image() == before) << c.what;
    }
    // The custom algorithms have no built-in coefficients to score with.
    for (int32_t custom : {14, 15}) {
        char name[] = "S";
        EXPECT_EQ(ZOLSLEEPSCORE(0, name, "", custom, 0), -56) << custom;
    }
    // Texts that just fit are taken whole.
    char name[] = "S";
    const std::string comment(65, 'c');
    const std::string algorithm(31, 'a');
    ASSERT_EQ(ZOLCUSTOMSLEEP(0, name, comment.c_str(), 2, 1, w, 0, 0, algorithm.c_str()), 3);
    zol::ZolChannel record{};
    ASSERT_EQ(ZOLGETCHANNEL(3, &record), 0);
    EXPECT_EQ(std::string(record.Comment), comment);
    EXPECT_EQ(std::string(record.AlgorithmName), algorithm);
}

TEST_F(SleepExports, ClosedPairAndFullPair)
{
    char name[] = "S";
    EXPECT_EQ(ZOLSLEEPSCORE(0, name, "", 2, 0), -1);
    char bad[] = "\"Q\"";
    EXPECT_EQ(ZOLSLEEPSCORE(0, bad, "", 2, 0), -55); // the name is checked before the pair

    makePair(600);
    for (int i = 0; i < 26; ++i)
        ASSERT_EQ(addChannel(("C" + std::to_string(i)).c_str(), 8, 60), i);
    EXPECT_EQ(ZOLSLEEPSCORE(0, name, "", 2, 0), -51);
}

TEST_F(SleepExports, LongTextsAreCutToTheirFields)
{
    makePair(600);
    ASSERT_EQ(addChannel("ACT", 8, 60), 0);
    fill(0, 10, {10});
    const float w[7] = {0, 0, 0, 0, 1, 0, 0};
    const std::string comment = std::string(65, 'c') + "TAIL";
    const std::string algorithm = std::string(31, 'a') + "TAIL";
    char custom[] = "S";
    ASSERT_EQ(ZOLCUSTOMSLEEP(0, custom, comment.c_str(), 2, 1, w, 0, 0, algorithm.c_str()), 1);
    zol::ZolChannel record{};
    ASSERT_EQ(ZOLGETCHANNEL(1, &record), 0);
    EXPECT_EQ(std::string(record.Comment), std::string(65, 'c'));
    EXPECT_EQ(std::string(record.AlgorithmName), std::string(31, 'a'));
    EXPECT_STREQ(record.Name, "S");

    char builtIn[] = "T";
    const std::string longer(200, 'x');
    ASSERT_EQ(ZOLSLEEPSCORE(0, builtIn, longer.c_str(), 2, 0), 2);
    ASSERT_EQ(ZOLGETCHANNEL(2, &record), 0);
    EXPECT_EQ(std::string(record.Comment), std::string(65, 'x'));
    EXPECT_STREQ(record.AlgorithmName, "Cole-Kripke KVR ZCM 1 min");
}

TEST_F(SleepExports, ShortRecordings)
{
    // 90 seconds: a sleep channel of one minute. The weighted window finds
    // neither the four minutes before nor the two after it inside the
    // channel, so the minute stays unscored; the Sadeh rule scores it.
    makePair(90);
    ASSERT_EQ(addChannel("ACT", 8, 10), 0);
    fill(0, 9, {0});
    char weighted[] = "CK";
    ASSERT_EQ(ZOLSLEEPSCORE(0, weighted, "", 2, 0), 1);
    zol::ZolChannel record{};
    ASSERT_EQ(ZOLGETCHANNEL(1, &record), 0);
    EXPECT_EQ(record.NumPoints, 1);
    std::vector<uint8_t> status;
    EXPECT_EQ(sleepValues(1, 1, &status)[0], 0.0f);
    EXPECT_EQ(status[0], 0);

    char sadeh[] = "SAD";
    ASSERT_EQ(ZOLSLEEPSCORE(0, sadeh, "", 10, 0), 2);
    ASSERT_EQ(ZOLGETCHANNEL(2, &record), 0);
    EXPECT_EQ(record.NumPoints, 1);
    EXPECT_EQ(sleepValues(2, 1, &status)[0], 1.0f); // still: sleep
    EXPECT_EQ(status[0], 1);

    // Under a minute: a channel without minutes.
    char none[] = "NONE";
    ZOLCLOSE();
    makePair(59);
    ASSERT_EQ(addChannel("ACT", 8, 10), 0);
    ASSERT_EQ(ZOLSLEEPSCORE(0, none, "", 1, 0), 1);
    ASSERT_EQ(ZOLGETCHANNEL(1, &record), 0);
    EXPECT_EQ(record.NumPoints, 0);
}

TEST_F(SleepExports, ASourceThatStopsEarlyLeavesItsMissingMinutesUnscored)
{
    // Ten minutes of recording; the source's record claims 30-second samples
    // over its ten places, so they reach over the first five minutes only.
    makePair(600);
    ASSERT_EQ(addChannel("HALF", 8, 60), 0);
    zol::ZolChannel half{};
    ASSERT_EQ(ZOLGETCHANNEL(0, &half), 0);
    half.EpochSeconds = 30;
    ASSERT_EQ(ZOLPUTCHANNEL(0, &half), 0);
    fill(0, 10, {0});
    // Sadeh adult on whole minutes: a minute is valid when both its samples are.
    char name[] = "S";
    ASSERT_EQ(ZOLSLEEPSCORE(0, name, "", 10, 0), 1);
    std::vector<uint8_t> status;
    const std::vector<float> v = sleepValues(1, 10, &status);
    for (size_t m = 0; m < 10; ++m) {
        EXPECT_EQ(status[m], m < 5 ? 1 : 0) << m;
        EXPECT_EQ(v[m], m < 5 ? 1.0f : 0.0f) << m;
    }
}

TEST_F(SleepExports, RescoreOptionThroughThePair)
{
    // Activity 500 reads as wake and 0 as sleep with one weight on the
    // scored minute and P = 0.01: 20 wake, 5 sleep, 15 wake.
    makePair(40 * 60);
    ASSERT_EQ(addChannel("ACT", 8, 60), 0);
    std::vector<float> minutes(40, 500);
    std::fill(minutes.begin() + 20, minutes.begin() + 25, 0.0f);
    fill(0, 40, minutes);
    const float w[7] = {0, 0, 0, 0, 1, 0, 0};
    char plain[] = "PLAIN";
    ASSERT_EQ(ZOLCUSTOMSLEEP(0, plain, "", 15, 0.01f, w, 0, 0, "Custom KVR ZCM 1 min"), 1);
    char rescored[] = "RESC";
    ASSERT_EQ(ZOLCUSTOMSLEEP(0, rescored, "", 15, 0.01f, w, 0, 1, "Custom KVR ZCM 1 min"), 2);
    const std::vector<float> a = sleepValues(1, 40);
    const std::vector<float> b = sleepValues(2, 40);
    for (size_t m = 0; m < 40; ++m) {
        EXPECT_EQ(a[m], m >= 20 && m < 25 ? 1.0f : 0.0f) << m;
        EXPECT_EQ(b[m], 0.0f) << m;
    }
}

TEST_F(SleepExports, LongChannelAcrossBlocks)
{
    // 300 minutes of 10-second samples, minute m busiest at (m x 37) mod 200
    // in its fourth sample: algorithm 1 with one weight sleeps below 100.
    makePair(300 * 60);
    ASSERT_EQ(addChannel("ACT", 8, 10), 0);
    std::vector<float> samples(1800, 1.0f);
    std::vector<float> busiest(300);
    for (size_t m = 0; m < 300; ++m) {
        busiest[m] = float((m * 37) % 200);
        samples[m * 6 + 3] = std::max(busiest[m], 1.0f);
    }
    std::vector<uint8_t> status(1800, 1);
    ASSERT_EQ(ZOLPUTDATA(0, 0, 1800, samples.data(), status.data()), 0);
    const float w[7] = {0, 0, 0, 0, 1, 0, 0};
    char name[] = "S";
    ASSERT_EQ(ZOLCUSTOMSLEEP(0, name, "", 1, 0.01f, w, 0, 0, ""), 1);
    const std::vector<float> scores = sleepValues(1, 300);
    for (size_t m = 4; m < 298; ++m)
        EXPECT_EQ(scores[m], std::max(busiest[m], 1.0f) < 100 ? 1.0f : 0.0f) << m;
}

// A data file that cannot grow: the channel is not added and nothing of it
// stays in the pair.
TEST_F(SleepExports, FailedAppendLeavesNoChannel)
{
    makePair(24 * 3600);
    ASSERT_EQ(addChannel("ACT", 8, 60), 0);
    fill(0, 1440, {5});
    const PairImage before = image();

    char name[] = "S";
    // The new channel needs 7200 bytes more.
    const int32_t rc = quav::test::WithFileSizeLimit(
        before.data.size() + 100, [&] { return ZOLSLEEPSCORE(0, name, "", 2, 0); });

    EXPECT_EQ(rc, -11);
    EXPECT_EQ(channelCount(), 1);
    EXPECT_TRUE(image() == before);
    // The pair still works: the same scoring succeeds now, its channel
    // directly behind the first one's 1440 samples.
    ASSERT_EQ(ZOLSLEEPSCORE(0, name, "", 2, 0), 1);
    EXPECT_EQ(image().data.size(), size_t(2 * 1440 * 5));
    const std::vector<float> scored = sleepValues(1, 1440);
    ASSERT_EQ(ZOLCLOSE(), 0);
    ASSERT_EQ(ZOLOPEN(m_header.c_str(), m_data.c_str()), 0);
    EXPECT_EQ(sleepValues(1, 1440), scored);
}

} // namespace
