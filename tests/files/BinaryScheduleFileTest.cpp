// The .qsc layout checked against fixtures laid out here by hand from the
// documented offsets, not produced by the writer under test.

#include "files/BinaryScheduleFile.h"

#include "files/QscFixture.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace quav;
using namespace quav::files;
using quav::test::headerImage;
using quav::test::Image;
using quav::test::statusAt;
using quav::test::TempDir;
using quav::test::writeFile;

// One day is stored with three lead-in days: (1 + 3) x 1440 = 5760 status words of 2 bytes, which
// after the 244-byte header gives 11,764 bytes.
TEST(BinaryScheduleFile, OneDayWithoutEventsMatchesTheDocumentedLayout)
{
    Image im = headerImage(1, 6, 0, 11764);
    // Minutes count from 1 and file offsets from 0, so the word of minute m lies at statusAt + 2 x
    // (m - 1). The bits 1 and 8 read back as 9 below.
    im.i16(statusAt + 2 * 0, 1 | 8);               // minute 1: asleep, Fair
    // Minute 4321 is the first one after the lead-in, since 3 x 1440 = 4320.
    im.i16(statusAt + 2 * 4320, 256 | 512 | 1024); // minute 4321
    im.i16(statusAt + 2 * 5759, 2 | 4096);         // minute 5760 = MaxE

    const QscContents c = DecodeScheduleFile(im.b);
    const ScheduleHeader &h = c.Header;
    // raw() keeps the padding of the fixed 50-character field: 5 letters and 45 blanks. text(),
    // used on the next field, gives the words without it.
    EXPECT_EQ(h.Name.raw(), "week1" + std::string(45, ' '));
    EXPECT_EQ(h.Description.text(), "Night shifts");
    EXPECT_EQ(h.Days, 1);
    EXPECT_EQ(h.StartDate, 36526.0);
    EXPECT_EQ(h.ZuluDelta, -550);
    EXPECT_EQ(h.Lat, 38.5);
    EXPECT_EQ(h.Lon, -77.25);
    EXPECT_EQ(h.Version, 6);
    EXPECT_EQ(h.EventCount, 0);
    EXPECT_EQ(h.PhaseShift, 1);
    // A field of zero bytes is told apart from one filled with blanks, and that difference has to
    // survive for the file to be written back unchanged.
    EXPECT_TRUE(h.ImportName.neverAssigned());
    // The literals carry an f because the comparison is exact: 4.4 as a double is not equal to 4.4
    // stored in single precision.
    EXPECT_EQ(h.Model.P24, 18.0f);
    EXPECT_EQ(h.Model.sMax, 4.4f);
    EXPECT_EQ(h.Model.Rc, 2880);
    EXPECT_EQ(h.Model.fAmp, -0.0026564f);
    EXPECT_EQ(h.Model.iTC, 0.04f);
    EXPECT_EQ(h.Model.K, 0.5f);
    EXPECT_EQ(h.Model.RA, 3);

    ASSERT_EQ(c.Status.size(), 5760u);
    EXPECT_EQ(c.Status[0], 9);
    EXPECT_EQ(c.Status[4320], 256 | 512 | 1024);
    EXPECT_EQ(c.Status[5759], 2 | 4096);
    EXPECT_TRUE(c.Events.empty());

    // Written back byte for byte; spot-check raw bytes that do not depend on
    // any packing code: 36526.0 and -550 little-endian.
    VbArray<std::int16_t> status(1, 5760);
    // The decoded vector starts at 0, while the array given to the encoder is indexed by minute
    // from 1 to 5760.
    for (int m = 1; m <= 5760; ++m)
        status[m] = c.Status[m - 1];
    const std::string out = EncodeScheduleFile(h, status, {});
    ASSERT_EQ(out.size(), 11764u);
    // The length 8 must be given, as the value begins with zero bytes that would otherwise end the
    // string at once.
    EXPECT_EQ(out.substr(102, 8), std::string("\x00\x00\x00\x00\xC0\xD5\xE1\x40", 8));
    // -550 in two's complement is 65536 - 550 = 64986, hexadecimal FDDA, stored with the low byte
    // DA first.
    EXPECT_EQ(out.substr(110, 2), std::string("\xDA\xFD", 2));
    EXPECT_TRUE(out == im.b);
}

TEST(BinaryScheduleFile, SevenDaysWithTwoEventsRoundTripByteForByte)
{
    // 244 + 2 x 14,400 = 29,044; two records of 221 end the file at 29,486.
    constexpr std::size_t eventsAt = 29044;
    // The version is negative here, yet the file must decode with the same 221-byte event records
    // that version 6 has.
    Image im = headerImage(7, -6, 2, 29486);
    im.text(142, "Import watch.zol", 50);
    im.f64(134, 36520.25);
    for (int m = 1; m <= 14400; m += 97)
        im.i16(statusAt + 2 * (m - 1), static_cast<std::int16_t>(m % 3 == 0 ? 1 | 4 : 2));

    // Event 1: a waypoint with blank-padded texts and a never-assigned drug.
    std::size_t e = eventsAt;
    // The fields follow each other without alignment gaps, for example a double at 193 straight
    // after the 4-byte dose at 189. They have to be packed one by one, since a plain struct would
    // get padding. The last field, 4 characters at 217, ends the record at 221.
    im.f64(e + 0, 36527.5);
    im.i16(e + 8, -3);
    im.text(e + 10, "KDOV", 50);
    im.text(e + 60, "Dover AFB", 50);
    im.text(e + 110, "Depart Dover", 50);
    im.f32(e + 160, -5);
    im.f64(e + 193, 39.13);
    im.f64(e + 201, -75.47);
    im.i16(e + 209, -1);
    im.i32(e + 211, 5761);
    im.text(e + 217, "KDOV", 4);
    // Event 2: a drug event; locations never assigned (zero bytes).
    e += 221;
    // The second record starts at 29,044 + 221 = 29,265. The fields not set here stay as the
    // fixture left them and must come back the same.
    im.i16(e + 8, 1);
    im.text(e + 110, "Caffeine 200", 50);
    im.f32(e + 160, 1.5f);
    im.text(e + 164, "Caffeine", 25);
    im.f32(e + 189, 200);
    im.f64(e + 193, 50.03);
    im.f64(e + 201, 8.57);
    im.i32(e + 211, 9000);

    const QscContents c = DecodeScheduleFile(im.b);
    EXPECT_TRUE(c.CurrentEventForm);
    // The count announced by the header and the count actually read are kept apart, because a cut
    // file can hold fewer events than it promises.
    ASSERT_EQ(c.EventsAnnounced, 2);
    ASSERT_EQ(c.EventsRead, 2);
    const EventRecord &w = c.Events[0];
    EXPECT_EQ(w.EventDate, 36527.5);
    EXPECT_EQ(w.EventType, -3);
    EXPECT_EQ(w.LocationName.text(), "Dover AFB");
    EXPECT_EQ(w.Description.text(), "Depart Dover");
    EXPECT_EQ(w.ZuluDelta, -5.0f);
    // Nothing was laid out at offset 164 of the first record, so its drug text counts as never
    // assigned and not as an empty text.
    EXPECT_TRUE(w.DrugText.neverAssigned());
    EXPECT_EQ(w.Lat, 39.13);
    EXPECT_EQ(w.Lon, -75.47);
    EXPECT_EQ(w.EventDST, -1);
    EXPECT_EQ(w.MinuteIndex, 5761);
    EXPECT_EQ(w.LocCode.text(), "KDOV");
    const EventRecord &d = c.Events[1];
    EXPECT_EQ(d.EventType, 1);
    EXPECT_EQ(d.DrugText.text(), "Caffeine");
    EXPECT_EQ(d.Dose, 200.0f);
    EXPECT_EQ(d.ZuluDelta, 1.5f);
    EXPECT_EQ(d.MinuteIndex, 9000);
    EXPECT_TRUE(d.LocationIdent.neverAssigned());

    VbArray<std::int16_t> status(1, 14400);
    for (int m = 1; m <= 14400; ++m)
        status[m] = c.Status[m - 1];
    // The bounds are 0 to 2, but events are numbered from 1 and slot 0 stays at its default. The
    // encoder must leave that slot out: writing it would add 221 bytes and break the size check
    // below.
    VbArray<EventRecord> events(0, 2);
    events[1] = c.Events[0];
    events[2] = c.Events[1];
    const std::string out = EncodeScheduleFile(c.Header, status, events);
    ASSERT_EQ(out.size(), 29486u);
    EXPECT_TRUE(out == im.b) << "the round trip must be byte-identical";
}

// Version 5 records are 82 bytes long: minute (4), kind (2), description (50), four unused bytes,
// drug number (2), dose (4), latitude (8) and longitude (8). They decode into OldEvents instead of
// Events.
TEST(BinaryScheduleFile, OlderFilesCarryEightyTwoByteEventRecords)
{
    constexpr std::size_t eventsAt = 244 + 2 * 5760;
    Image im = headerImage(1, 5, 3, eventsAt + 3 * 82 + 10); // 10 stray bytes after the last record
    struct Row
    {
        std::int32_t minute;
        std::int16_t kind;
        const char *description;
        std::int16_t drug;
        float dose;
        double lat, lon;
    };
    const Row rows[] = {
        {4400, 1, "Dose", 7, 200, 40.0, -75.0},
        {4500, 3, "", -3, 0, 51.5, -0.1},
        {5000, 2, "Landing", 0, 0, -33.9, 151.2},
    };
    for (int i = 0; i < 3; ++i) {
        // The records start at 11,764, 11,846 and 11,928. The 10 stray bytes after the third are
        // too few for another record and must not disturb the reading.
        const std::size_t at = eventsAt + 82 * i;
        im.i32(at, rows[i].minute);
        im.i16(at + 4, rows[i].kind);
        im.text(at + 6, rows[i].description, 50);
        // The filler is not zero, so a decoder that took the drug number from offset 56 instead of
        // 60 would get a visibly wrong value.
        im.i32(at + 56, 0x7F7F7F7F); // unused bytes
        im.i16(at + 60, rows[i].drug);
        im.f32(at + 62, rows[i].dose);
        im.f64(at + 66, rows[i].lat);
        im.f64(at + 74, rows[i].lon);
    }

    const QscContents c = DecodeScheduleFile(im.b);
    // With the old layout this flag is false, which tells a caller to look in OldEvents.
    EXPECT_FALSE(c.CurrentEventForm);
    ASSERT_EQ(c.EventsRead, 3);
    ASSERT_EQ(c.OldEvents.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const OldEventRecord &o = c.OldEvents[i];
        EXPECT_EQ(o.MinuteIndex, rows[i].minute);
        EXPECT_EQ(o.EventKind, rows[i].kind);
        EXPECT_EQ(o.Description.text(), rows[i].description);
        EXPECT_EQ(o.DrugNumber, rows[i].drug);
        EXPECT_EQ(o.Dose, rows[i].dose);
        EXPECT_EQ(o.Lat, rows[i].lat);
        EXPECT_EQ(o.Lon, rows[i].lon);
    }
}

// Missing status words make a file unusable and are refused, while missing events are tolerated:
// the whole records present are read and counted.
TEST(BinaryScheduleFile, BytesThatDoNotHoldWhatTheHeaderSaysAreRefusedOrCounted)
{
    // 244 + 11,520 + 442 = 12,206 bytes, the exact size of a one-day file with two events.
    const std::size_t full = 244 + 2 * 5760 + 2 * 221;
    struct Case
    {
        const char *what;
        std::int16_t days;
        std::int16_t events;
        std::size_t size;
        const char *error; // part of the reason, nullptr: decodes
        std::int32_t eventsRead;
    };
    // With one byte less than full, 441 bytes follow the status words: one whole record of 221 and
    // 220 bytes of a second, so 1 is read. With 500 bytes more there would be room for four
    // records, but the header's count of 2 is the limit. 32767 days would need 32,770 x 1440
    // words, over 94 million bytes, against the 300 present. A negative event count reads as no
    // events.
    const Case cases[] = {
        {"empty file", 1, 0, 0, "too short for a schedule file header", 0},
        {"header cut", 1, 0, 243, "holds 243 bytes", 0},
        {"no days", 0, 0, 244, "length of 0 days", 0},
        {"negative days", -4, 0, 11764, "length of -4 days", 0},
        {"status cut by one byte", 1, 0, 11763, "ends inside the minute status words", 0},
        {"huge day count in a small file", 32767, 0, 300, "ends inside the minute status words", 0},
        {"events missing", 1, 2, 11764, nullptr, 0},
        {"second event cut", 1, 2, full - 1, nullptr, 1},
        {"both events and more", 1, 2, full + 500, nullptr, 2},
        {"negative event count", 1, -7, full, nullptr, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The header is laid out at its full 244 bytes even for shorter cases, then the resize
        // cuts the image to the size under test.
        Image im = headerImage(k.days, 6, k.events, std::max<std::size_t>(k.size, 244));
        im.b.resize(k.size);
        if (k.error) {
            try {
                DecodeScheduleFile(im.b);
                ADD_FAILURE() << "accepted";
            } catch (const FileFormatError &e) {
                EXPECT_NE(std::string(e.what()).find(k.error), std::string::npos) << e.what();
            }
        } else {
            const QscContents c = DecodeScheduleFile(im.b);
            EXPECT_EQ(c.EventsRead, k.eventsRead);
            EXPECT_EQ(c.Events.size(), static_cast<std::size_t>(k.eventsRead));
        }
    }
}

// The limits themselves, 90 and 180 degrees, belong to the valid range on both signs. Either
// coordinate alone is enough to have the file refused.
TEST(BinaryScheduleFile, AHomePositionOffTheGlobeIsRefused)
{
    // Latitude at offset 112, longitude at 120 (doubles).
    struct Case
    {
        double lat, lon;
        bool ok;
    };
    // NaN needs its own case because comparisons with it are false: a check asking just whether
    // the value is below -90 or above 90 would let it through.
    const Case cases[] = {
        {90, 180, true},    {-90, -180, true}, {38.85, -77.03, true}, {90.01, 0, false},
        {0, -180.5, false}, {58186, 0, false}, {0, 1e300, false},     {std::nan(""), 0, false},
    };
    for (const Case &c : cases) {
        Image im = headerImage(1, 6, 0, 11764);
        im.f64(112, c.lat);
        im.f64(120, c.lon);
        if (c.ok) {
            EXPECT_NO_THROW(DecodeScheduleFile(im.b)) << c.lat << " " << c.lon;
        } else {
            try {
                DecodeScheduleFile(im.b);
                ADD_FAILURE() << "accepted " << c.lat << " " << c.lon;
            } catch (const FileFormatError &e) {
                EXPECT_NE(std::string(e.what()).find("home position"), std::string::npos);
            }
        }
    }
}

TEST(BinaryScheduleFile, AStartDateThatIsNoNumberIsRefused)
{
    // The start date is the double at offset 102.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double start;
        bool ok;
    };
    // Zero, negative and fractional dates are ordinary numbers and pass; the infinities and NaN
    // cannot be placed on a calendar.
    const Case cases[] = {
        {36526.0, true},       {0.0, true},  {-600000.5, true},
        {std::nan(""), false}, {inf, false}, {-inf, false},
    };
    for (const Case &c : cases) {
        Image im = headerImage(1, 6, 0, 11764);
        im.f64(102, c.start);
        if (c.ok) {
            EXPECT_NO_THROW(DecodeScheduleFile(im.b)) << c.start;
        } else {
            try {
                DecodeScheduleFile(im.b);
                ADD_FAILURE() << "accepted " << c.start;
            } catch (const FileFormatError &e) {
                EXPECT_NE(std::string(e.what()).find("start date"), std::string::npos);
            }
        }
    }
}

TEST(BinaryScheduleFile, AScheduleOutsideTheStartDatesIsRefused)
{
    // Dates go from 1 January 100 (-657434) to 31 December 9999 (2958465).
    // The lead-in takes the 3 days before the start, and local time may run
    // 28 hours behind base standard time, so a stored schedule starts on
    // 6 January 100 at the earliest; one without dates (a start of 0) opens.
    // Its last day ends 29 hours (the largest lead of local time over base
    // standard time) before 31 December 9999 23:59 at the latest.
    struct Case
    {
        const char *what;
        double start;
        std::int16_t days;
        bool ok;
    };
    // At the late end, 23 December plus 7 days ends at 2958464, and 29 hours more is 31 December
    // 05:00, which still fits; one day later it would be 1 January 10000. At the early end, 6
    // January less 3 days and 28 hours is about -657433.17, still after -657434, whereas 5 January
    // gives -657434.17 and is refused.
    const Case cases[] = {
        {"1e300", 1e300, 1, false},
        {"3.0e7 days", 3.0e7, 7, false},
        {"24 December 9999, 7 days", 2958458.0, 7, false},
        {"23 December 9999, 7 days", 2958457.0, 7, true},
        {"29 December 9999, 1 day", 2958463.0, 1, true},
        {"31 December 9999, 1 day", 2958465.0, 1, false},
        {"31 December 1899", 1.0, 1, true},
        {"30 December 1899: no dates", 0.0, 1, true},
        {"15 December 1899", -15.0, 1, true},
        // Three lead-in days and 28 hours of room after 1 January 100.
        {"6 January 100", -657429.0, 1, true},
        {"5 January 100", -657430.0, 1, false},
        {"4 January 100", -657431.0, 1, false},
        {"-700000.5", -700000.5, 1, false},
    };
    for (const Case &c : cases) {
        // The image is as large as its day count demands, 11,764 bytes for 1 day and 29,044 for 7.
        // Otherwise the file would be refused for missing status words, and the date check would
        // not be what is tested.
        const std::size_t size = 244 + 2 * std::size_t((c.days + 3) * 1440);
        Image im = headerImage(c.days, 6, 0, size);
        im.f64(102, c.start);
        if (c.ok) {
            EXPECT_NO_THROW(DecodeScheduleFile(im.b)) << c.what;
        } else {
            try {
                DecodeScheduleFile(im.b);
                ADD_FAILURE() << "accepted " << c.what;
            } catch (const FileFormatError &e) {
                // The text is checked as well as the exception type, because other defects in a
                // file raise FileFormatError too.
                EXPECT_NE(
                    std::string(e.what()).find("within the dates the program can show, 01/01/0100 "
                                               "to 12/31/9999"),
                    std::string::npos)
                    << c.what << ": " << e.what();
            }
        }
    }
}

TEST(BinaryScheduleFile, LoadingReadsOnlyWhatTheHeaderAnnounces)
{
    TempDir dir;
    Image im = headerImage(1, 6, 0, 11764);
    // A mark in the last status word, at minute 5760, shows that loading gets to the end of the
    // status words, although 100,000 more bytes follow.
    im.i16(statusAt + 2 * 5759, 2);
    writeFile(dir.file("a.qsc"), im.b + std::string(100000, 'x'));
    const QscContents c = LoadScheduleFile(dir.file("a.qsc"));
    EXPECT_EQ(c.Status.size(), 5760u);
    EXPECT_EQ(c.Status.back(), 2);
    EXPECT_EQ(LoadScheduleHeader(dir.file("a.qsc")).Days, 1);

    try {
        LoadScheduleFile(dir.file("missing.qsc"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const FileFormatError &e) {
        EXPECT_NE(std::string(e.what()).find("cannot be opened"), std::string::npos) << e.what();
    }
    // On Linux a folder can be opened for reading and fails only when it is read, so testing the
    // open alone would not catch this.
    EXPECT_THROW(LoadScheduleFile(dir.str()), FileFormatError) << "a folder is not a file";

    // 5000 bytes hold the whole header but not the 11,520 bytes of status words it calls for.
    writeFile(dir.file("short.qsc"), im.b.substr(0, 5000));
    EXPECT_THROW(LoadScheduleFile(dir.file("short.qsc")), FileFormatError);
    // A 244-byte file announcing 32767 days and 32767 events: refused from
    // what the file holds, without reading (or reserving) what it announces.
    Image huge = headerImage(32767, 6, 32767, 244);
    writeFile(dir.file("huge.qsc"), huge.b);
    try {
        LoadScheduleFile(dir.file("huge.qsc"));
        ADD_FAILURE() << "accepted";
    } catch (const FileFormatError &e) {
        // The message gives the size the file really has, which shows that the refusal was based
        // on it.
        EXPECT_NE(std::string(e.what()).find("holds 244"), std::string::npos) << e.what();
    }
    // Reading the header alone is no excuse for a short file: 100 bytes are fewer than the 244 it
    // needs.
    writeFile(dir.file("tiny.qsc"), im.b.substr(0, 100));
    EXPECT_THROW(LoadScheduleHeader(dir.file("tiny.qsc")), FileFormatError);
}
