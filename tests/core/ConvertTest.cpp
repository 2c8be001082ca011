/*
 * Checks the conversions between numbers, texts and dates against tables of worked results, and
 * feeds several conversions into each other to show that they agree. Dates are day numbers counted
 * from 30 December 1899, with the time of day as the fraction. Before that day the fraction still
 * runs forwards, so -1.25 is 29 December at 06:00, and plain arithmetic on such values goes wrong.
 * Ties are rounded in two ways: number patterns round halves away from zero, while the rounding
 * functions and integer assignments go to the even neighbour. The tests share no objects, but the
 * locale test changes a setting of the whole process and has to put it back.
 */
#include "core/Convert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace quav;

namespace {

struct DoubleText
{
    double value;
    const char *text;
};

TEST(GeneralText, DoublesUpTo15DigitsWithExponentOutsideTheClassicRange)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
    // gives "0.3". They also set the upper limit of the plain form: 999999999999999 has 15 digits
    // and stays plain, while 1e15 needs 16 and takes an exponent. At the lower end 0.0001 is plain
    // and 0.00001 is not. An exponent carries its sign and at least two digits, and minus zero
    // loses its sign.
    const DoubleText cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {-1.5e16, "-1.5E+16"},
        {1.23e100, "1.23E+100"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-05"},
        {1.5e-5, "1.5E-05"},
        {-1e-10, "-1E-10"},
        {4321.25, "4321.25"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GeneralText(c.value), c.text) << "value " << c.value;
}

TEST(GeneralText, SinglesUpTo7DigitsIntegersPlainly)
{
    // The float must reach its own overload. Widened to double, 0.55f is about 0.550000011920929,
    // and 15 digits would show all of that. Seven digits make 1234567 the plain form's neighbour
    // of 1e7, which already needs eight, and 12345678 is rounded to 1.234568E+07.
    const struct
    {
        float value;
        const char *text;
    } cases[] = {
        {0.55f, "0.55"},
        {3.4f, "3.4"},
        {0.0026564f, "0.0026564"},
        {0.00312f, "0.00312"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {77.5f, "77.5"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {-0.04f, "-0.04"},
        {2.5e-5f, "2.5E-05"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GeneralText(c.value), c.text) << "value " << c.value;
    EXPECT_EQ(GeneralText(-32768), "-32768");
    EXPECT_EQ(GeneralText(static_cast<short>(2880)), "2880");
    // Ten digits, beyond both a 32-bit integer and the seven digits of a float, must still come
    // out plainly, without an exponent.
    EXPECT_EQ(GeneralText(9000000000LL), "9000000000");
}

TEST(GeneralText, ReadsBackThroughVal)
{
    // Texts written in the general form are read back by Val to the precision
    // they were written with, across the plain and the exponent forms.
    for (int e = -30; e <= 30; ++e)
        for (double mantissa : {1.0, -1.0, 1.5, 3.14159265358979, -9.87654321012345, 7.0000001}) {
            const double v = mantissa * std::pow(10.0, e);
            // Rounding to 15 digits moves a value by at most 5e-15 of its size, so 1e-14 leaves a
            // small margin. The float check below allows 1e-6 for the same reason, seven digits
            // being good to 5e-7.
            EXPECT_NEAR(Val(GeneralText(v)), v, std::fabs(v) * 1e-14) << GeneralText(v);
            const float f = static_cast<float>(v);
            // With exponents from -30 to 30 each float here is finite and not zero. The condition
            // matters once the range is widened past about 1e38, where the float becomes infinite
            // and a difference means nothing.
            if (std::isfinite(f) && f != 0) {
                EXPECT_NEAR(Val(GeneralText(f)), f, std::fabs(f) * 1e-6) << GeneralText(f);
            }
        }
}

TEST(GeneralText, IgnoresTheHostLocale)
{
    const char *previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied because the pointer returned by setlocale may refer to storage that the
    // next call overwrites.
    const std::string saved = previous ? previous : "C";
    bool switched = false;
    // A locale whose decimal point is a comma, when one is installed.
    for (const char *name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
            switched = true;
            break;
        }
    // These checks use EXPECT, not ASSERT, because a failed ASSERT would leave the function before
    // the locale is restored and carry the comma into later tests.
    EXPECT_EQ(GeneralText(0.5), "0.5");
    EXPECT_EQ(FormatNumber(1234.5, "#,##0.00"), "1,234.50");
    EXPECT_DOUBLE_EQ(Val("2.75"), 2.75);
    std::setlocale(LC_ALL, saved.c_str());
    // Skipping comes after the restore because GTEST_SKIP returns from the test. Without a comma
    // locale the checks above ran but showed nothing about the locale, so the test is reported as
    // skipped and not as passed.
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma installed";
}

struct NumberCase
{
    double value;
    const char *pattern;
    const char *text;
};

TEST(FormatNumber, Patterns)
{
    // Leading blanks are copied as they stand and the sign goes after them, so -7 under three
    // blanks gives "   -7.00". A percent sign multiplies by 100. "0" forces a digit where "#"
    // leaves it out, so zero under "#" is an empty text. Semicolons separate the forms for
    // positive, negative and zero values; the negative form gets the value without its sign, which
    // turns -5 into "(5)".
    const NumberCase cases[] = {
        {2.5, "0", "3"}, // halves away from zero, as the classic formatter does
        {-2.5, "0", "-3"},
        {123.0, "0", "123"},
        {3.14159, "0.00", "3.14"},
        {0.005, "0.00", "0.01"},
        {1.005, "0.00", "1.01"}, // rounded on the decimal form, not the binary neighbour
        {99.996, "0.00", "100.00"},
        {-1.5, "0.00", "-1.50"},
        {-0.001, "0.00", "0.00"}, // no sign when every shown digit is zero
        {1e-20, "0.00", "0.00"},
        {12.3456, "000.000", "012.346"},
        {7.5, "00.000", "07.500"},
        {0.5, "#0.00", "0.50"},
        {5.0, "00", "05"},
        {5.0, " 0", " 5"},
        {7.0, "  0.00", "  7.00"},
        {-7.0, "   0.00", "   -7.00"},
        {1234567.891, "#,##0.0", "1,234,567.9"},
        {999.0, "#,##0", "999"},
        {0.256, "0.0%", "25.6%"},
        {12.5, "#", "13"},
        {0.0, "#", ""},
        {1.5, "0.##", "1.5"},
        {45.0, "0.0", "45.0"},
        {0.22, "0.000", "0.220"},
        {12.0, "0000.000", "0012.000"},
        {-5.0, "0;(0)", "(5)"},
        {5.0, "0;(0)", "5"},
        {0.0, "0;(0);\"zero\"", "zero"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text)
            << c.value << " with \"" << c.pattern << "\"";
}

TEST(Val, ReadsTheNumberAtTheStartAndNeverFails)
{
    // Blanks are skipped even between digits, so "1 2 3" is 123, and reading stops at the first
    // character that cannot continue the number. An exponent letter without digits is dropped, and
    // D works like E. Hexadecimal values that fit in 16 bits are signed: &HFFFF is -1, while
    // &h10000 is 65536.
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        {"", 0},         {"abc", 0},         {"  12.5abc", 12.5},
        {"1 2 3", 123},  {"\t7", 7},         {"-.5", -0.5},
        {"+3", 3},       {"1.2.3", 1.2},     {"1e3", 1000},
        {"1E+3x", 1000}, {"2D2", 200},       {"1e", 1},
        {"1e-2", 0.01},  {"--1", 0},         {"08:30", 8},
        {"0830", 830},   {"1,5", 1},         {".", 0},
        {"-", 0},        {"&H1F", 31},       {"&HFFFF", -1},
        {"&O17", 15},    {"&h10000", 65536}, {"2359+", 2359},
        {" - 4", -4},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << "\"" << c.text << "\"";
    // Overflow gives infinity and not an error, and a value too small gives 0. Callers that need a
    // finite number have to check the range themselves.
    EXPECT_TRUE(std::isinf(Val("1e999")));
    EXPECT_EQ(Val("1e-999"), 0.0);
}

TEST(Rounding, HalfToEvenOnTheDecimalForm)
{
    // Ties are judged on the decimal digits. The double nearest to 2.675 lies slightly below it
    // and would round to 2.67, but as a decimal it is a tie, and the odd 7 goes up to 2.68. For
    // 1.005 the digit before the tie is the even 0, so the result is 1.0, where FormatNumber gives
    // 1.01.
    const struct
    {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 2},          {3.5, 0, 4},          {-2.5, 0, -2},       {-3.5, 0, -4},
        {0.5, 0, 0},          {2.4999, 0, 2},       {0.125, 2, 0.12},    {0.375, 2, 0.38},
        {38.8725, 3, 38.872}, {38.8735, 3, 38.874}, {1.005, 2, 1.0},     {2.675, 2, 2.68},
        {-1.005, 2, -1.0},    {99.995, 2, 100.0},   {1.23456, 3, 1.235}, {-77.03049, 3, -77.03},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
    // VbInt rounds down and VbFix cuts towards zero, so they differ only for negative values with
    // a fraction.
    EXPECT_EQ(VbInt(-1.5), -2);
    EXPECT_EQ(VbInt(1.9), 1);
    EXPECT_EQ(VbFix(-1.5), -1);
    EXPECT_EQ(VbFix(1.9), 1);
}

TEST(Rounding, IntegerAssignmentOverflows)
{
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-0.5), 0);
    // The range is checked after rounding to even, which makes the limits uneven. 32767.4 becomes
    // 32767 and fits, while the tie 32767.5 goes to the even 32768 and throws. At the other end
    // the tie -32768.5 goes to -32768 and fits, and only -32768.6 becomes -32769.
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_THROW(CInt(32767.5), std::overflow_error);
    EXPECT_THROW(CInt(-32768.6), std::overflow_error);
    EXPECT_THROW(CInt(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CLng(5760.5), 5760);
    EXPECT_THROW(CLng(2147483647.5), std::overflow_error);
    EXPECT_EQ(AddInt16(100, -200), -100);
    // A sum outside 16 bits throws and does not wrap round to the other end of the range.
    EXPECT_THROW(AddInt16(32767, 1), std::overflow_error);
    EXPECT_THROW(AddInt16(-32768, -1), std::overflow_error);
}

TEST(DateTime, SerialDaysFromTheEpoch)
{
    // Months and days outside the calendar carry over: month 13 of 2024 is January 2025, month 0
    // is December 2023, and day 0 of March is the last of February. The years 24 and 99 are read
    // as 2024 and 1999. 1 March 1900 is day 61, that is 2 + 31 + 28, since 1900 has no leap day.
    const struct
    {
        int y, m, d;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 29, -1},  {1900, 1, 1, 2},      {1900, 3, 1, 61},
        {2000, 1, 1, 36526}, {2024, 1, 1, 45292}, {2024, 2, 29, 45351}, {2024, 13, 1, 45658},
        {2024, 3, 0, 45351}, {2024, 0, 1, 45261}, {24, 1, 1, 45292},    {99, 12, 31, 36525},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateSerial(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_DOUBLE_EQ(TimeSerial(6, 0, 0), 0.25);
    // Ninety minutes carry into an hour and a half; hour 24 below likewise carries into the next
    // day.
    EXPECT_DOUBLE_EQ(TimeSerial(0, 90, 0), 1.5 / 24);
    EXPECT_DOUBLE_EQ(MakeDateTime(2024, 6, 21, 12, 0, 0), 45464.5);
    EXPECT_DOUBLE_EQ(MakeDateTime(1899, 12, 29, 6, 0, 0), -1.25); // day backwards, time forwards
    EXPECT_DOUBLE_EQ(MakeDateTime(2024, 6, 21, 24, 0, 0), 45465.0);
}

TEST(DateTime, SplitRoundsToTheSecond)
{
    // Weekdays run from 1 for Sunday to 7 for Saturday. A value is rounded to the nearest second
    // before it is split, so 45351.99999999, under a millisecond before midnight, already shows 1
    // March. Values between -1 and 0 belong to 30 December 1899: -0.75 is that day at 18:00, not
    // the evening before.
    const struct
    {
        double value;
        int y, mo, d, h, mi, s, weekday;
    } cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0, 7},
        {-1.25, 1899, 12, 29, 6, 0, 0, 6},
        {-0.75, 1899, 12, 30, 18, 0, 0, 7},
        {45464.5, 2024, 6, 21, 12, 0, 0, 6},
        {45351 + (6 * 3600 + 59 * 60 + 59.9999) / 86400.0, 2024, 2, 29, 7, 0, 0, 5},
        {45351.99999999, 2024, 3, 1, 0, 0, 0, 6},
        {36526 + 0.5 / 86400.0 * 0.98, 2000, 1, 1, 0, 0, 0, 7},
        {2.0, 1900, 1, 1, 0, 0, 0, 2},
        {MakeDateTime(1850, 6, 15, 12), 1850, 6, 15, 12, 0, 0, 7},
        {-1.99999999, 1899, 12, 30, 0, 0, 0, 7},
    };
    for (const auto &c : cases) {
        const DateParts p = SplitDateTime(c.value);
        EXPECT_EQ(p.year, c.y) << c.value;
        EXPECT_EQ(p.month, c.mo) << c.value;
        EXPECT_EQ(p.day, c.d) << c.value;
        EXPECT_EQ(p.hour, c.h) << c.value;
        EXPECT_EQ(p.minute, c.mi) << c.value;
        EXPECT_EQ(p.second, c.s) << c.value;
        EXPECT_EQ(p.weekday, c.weekday) << c.value;

        // The day it falls on is the date it shows, at 00:00, also before
        // the epoch, where the day is not the value rounded down.
        const DateTime day = DayOf(c.value);
        EXPECT_EQ(day, MakeDateTime(c.y, c.mo, c.d)) << c.value;
        EXPECT_EQ(FormatDateTime(day, "HH:mm:ss"), "00:00:00") << c.value;
    }
}

TEST(DateTime, NearestDayByTheCalendar)
{
    // Before the epoch the fraction pulls a plain rounding the wrong way. 15 June 1850 at 18:00 is
    // -18095.75, which would round to -18096, or 14 June, although the nearest day is 16 June,
    // -18094. A noon lies between two day numbers and takes the even one, so the noons of 1 and 2
    // March 2004 both go to 2 March.
    const struct
    {
        DateTime value;
        DateTime nearest;
    } cases[] = {
        {MakeDateTime(2004, 3, 1, 11, 59), DateSerial(2004, 3, 1)},
        {MakeDateTime(2004, 3, 1, 18), DateSerial(2004, 3, 2)},
        // An exact noon goes to the even day number.
        {MakeDateTime(2004, 3, 1, 12), DateSerial(2004, 3, 2)}, // 38048
        {MakeDateTime(2004, 3, 2, 12), DateSerial(2004, 3, 2)},
        {MakeDateTime(1850, 6, 15, 6), DateSerial(1850, 6, 15)},
        {MakeDateTime(1850, 6, 15, 18), DateSerial(1850, 6, 16)},
        {MakeDateTime(1850, 6, 15, 12), DateSerial(1850, 6, 16)}, // -18094
        {MakeDateTime(1850, 6, 16, 12), DateSerial(1850, 6, 16)},
        {MakeDateTime(1899, 12, 29, 18), DateSerial(1899, 12, 30)},
        {MakeDateTime(1899, 12, 30, 11), DateSerial(1899, 12, 30)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(NearestDay(c.value), "MM/dd/yyyy HH:mm"),
                  FormatDateTime(c.nearest, "MM/dd/yyyy HH:mm"))
            << FormatDateTime(c.value, "MM/dd/yyyy HH:mm");
}

// 30 December 1899 comes out as day 0, not -0. Every value but -0.25 lies on
// 29 December, in the afternoon for NearestDay and within half a second of
// midnight for DayOf: its straight day count lies just below 0, and rounded
// as a plain number it gives -0.
TEST(DateTime, TheEpochDayIsZeroNotMinusZero)
{
    const struct
    {
        const char *what;
        // NearestDay and DayOf have the same signature, so a function pointer lets one table cover
        // both.
        DateTime (*convert)(DateTime);
        DateTime value;
    } cases[] = {
        {"NearestDay, 29 December 1899 18:00", NearestDay, -1.75},
        {"NearestDay, 29 December 1899 12:00 (to the even day)", NearestDay, -1.5},
        {"NearestDay, a hair before midnight", NearestDay, -1.99999999},
        {"NearestDay, 30 December 1899 06:00", NearestDay, -0.25},
        {"DayOf, a hair before midnight", DayOf, -1.99999999},
        {"DayOf, 0.4 seconds before midnight", DayOf, -1 - 86399.6 / 86400},
    };
    for (const auto &c : cases) {
        const DateTime day = c.convert(c.value);
        EXPECT_EQ(day, 0.0) << c.what;
        // Minus zero compares equal to zero, so the check above cannot tell them apart and the
        // sign bit has to be looked at.
        EXPECT_FALSE(std::signbit(day)) << c.what;
    }
}

TEST(DateTime, DamagedValuesStayInTheCalendar)
{
    // Values that are no date are brought to the nearest end of the calendar, 1 January 100 or 31
    // December 9999, and a NaN, which has no nearest end, becomes day 0.
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        int year, month, day;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 1899, 12, 30},
        {1e300, 9999, 12, 31},
        {inf, 9999, 12, 31},
        {-1e300, 100, 1, 1},
        {-inf, 100, 1, 1},
    };
    for (const auto &c : cases) {
        const DateParts p = SplitDateTime(c.value);
        EXPECT_EQ(p.year, c.year) << c.value;
        EXPECT_EQ(p.month, c.month) << c.value;
        EXPECT_EQ(p.day, c.day) << c.value;
    }
    // Day 2958465 is 31 December 9999, and the fraction is about a second before its end. The
    // conversion to minutes must stop at the same limit as the split into parts.
    EXPECT_EQ(DateTimeToMinutes(1e300), DateTimeToMinutes(2958465.999988));
}

TEST(DateTime, MinutesRoundTripAndExactToTheMinute)
{
    for (std::int64_t m :
         {0LL, 1LL, 59LL, 419LL, 1439LL, 1440LL, -1LL, -1080LL, -1441LL, 65308680LL + 1234LL}) {
        EXPECT_EQ(DateTimeToMinutes(MinutesToDateTime(m)), m) << m;
        // A step of one minute at a time never drifts.
        EXPECT_EQ(DateTimeToMinutes(AddMinutes(MinutesToDateTime(m), 1)), m + 1) << m;
    }
    // Minutes are a straight count through the epoch: 1080 minutes are 18 hours, which leads back
    // from 30 December at 00:00 to 29 December at 06:00.
    EXPECT_DOUBLE_EQ(MinutesToDateTime(-1080), -1.25);
    // A moment 0.1 milliseconds before 07:00 counts as minute 420. Cutting off the fraction would
    // give 419.
    EXPECT_EQ(DateTimeToMinutes(45351 + (6 * 3600 + 59 * 60 + 59.9999) / 86400.0),
              45351LL * 1440 + 420);
    EXPECT_DOUBLE_EQ(AddMinutes(-1.25, 1440), 0.25);
    // A result a hair (well under a millisecond) below midnight is midnight,
    // also before the epoch, where day and time would otherwise run into
    // each other; 0.6 seconds before midnight stays before it.
    EXPECT_EQ(AddMinutes(-1.5, 720 - 1e-12), 0.0);
    EXPECT_EQ(AddMinutes(0.5, 720 - 1e-9), 1.0);
    EXPECT_LT(AddMinutes(0.5, 720 - 0.01), 1.0);
    // Plain subtraction of one day would give -0.75, which reads as 30 December at 18:00. The step
    // has to pass through the straight count to reach 29 December at 06:00.
    EXPECT_DOUBLE_EQ(AddMinutes(0.25, -1440), -1.25);
    // 4320 minutes walked one at a time from a start date land on its third day.
    DateTime t = DateSerial(2024, 3, 9);
    for (int i = 0; i < 4320; ++i)
        t = AddMinutes(t, 1);
    EXPECT_EQ(FormatDateTime(t, "MM/dd/yyyy hh:mm"), "03/12/2024 00:00");
}

TEST(DateTime, Patterns)
{
    const double noon = 45464.5;                                 // Friday 21 June 2024 12:00
    const double afternoon = MakeDateTime(2024, 1, 5, 13, 5, 9); // Friday 5 January
    const struct
    {
        // "hh" and "HH" both give the 24-hour clock, a single letter drops the leading zero, and
        // letters without a meaning, such as the z, are copied. "Short Date" and "Short Time" are
        // names for fixed patterns.
        double value;
        const char *pattern;
        const char *text;
    } cases[] = {
        {noon, "MM/dd/yyyy", "06/21/2024"},
        {noon, "Short Date", "06/21/2024"},
        {afternoon, "Short Time", "13:05"},
        {afternoon, "hh:mm", "13:05"},
        {afternoon, "HH:mmz", "13:05z"},
        {afternoon, "hhmm", "1305"},
        {afternoon, "hh:mm:ss", "13:05:09"},
        {afternoon, " HH:MM", " 13:05"}, // "MM" after an hour means minutes
        {afternoon, "MM/dd/yyyy HH:mm", "01/05/2024 13:05"},
        {afternoon, "d/M/yy H:m:s", "5/1/24 13:5:9"},
        {noon, "ddd", "Fri"},
        {noon, " ddd ", " Fri "},
        {noon, "dddd, MMMM d", "Friday, June 21"},
        {afternoon, "MMM", "Jan"},
        {noon, "yyyy-MM-dd", "2024-06-21"},
        {-1.25, "MM/dd/yyyy hh:mm", "12/29/1899 06:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTime(c.value, c.pattern), c.text) << "\"" << c.pattern << "\"";
}

TEST(DateTime, Parse)
{
    // A time without a date falls on day 0, so it gives just the fraction. Month and day may be
    // written with one digit when slashes are used.
    const struct
    {
        const char *text;
        double value;
    } good[] = {
        {"06/21/2024", 45464},
        {"6/21/2024", 45464},
        {"06/21/2024 12:00", 45464.5},
        {"06/21/2024 18:00:00", 45464.75},
        {"2024-06-21", 45464},
        {"2024-06-21T06:00:00", 45464.25},
        {" 2024-06-21 12:00 ", 45464.5},
        {"06:00", 0.25},
        {"18:00:00", 0.75},
        {"02/29/2024", 45351},
        // A century year leaps only every 400 years: 1 January 2000 is day
        // 36526, so 29 February 2000 is 36526 + 31 + 28.
        {"02/29/2000", 36585},
        {"2000-02-29", 36585},
    };
    for (const auto &c : good) {
        // The result starts at a value that no row expects, so a parse that reports success
        // without storing anything fails the next check.
        DateTime out = -99;
        EXPECT_TRUE(ParseDateTime(c.text, out)) << c.text;
        EXPECT_DOUBLE_EQ(out, c.value) << c.text;
    }
    // Parsing carries nothing over, unlike DateSerial and TimeSerial: 24:00, 12:60 and month 13
    // are refused, and so are a two-digit year and text left after the time. 1900 and 2100 can be
    // divided by 100 but not by 400, so they have no 29 February.
    for (const char *bad : {"", "abc", "02/30/2023", "13/01/2024", "00/10/2024", "24:00", "12:60",
                            "12:5", "2024-06-21 7:5", "06/21/2024 12:00x", "2024-13-01", "06/21/24",
                            "02/29/1900", "02/29/2100", "2100-02-29"}) {
        DateTime out = -99;
        EXPECT_FALSE(ParseDateTime(bad, out)) << bad;
    }
}

TEST(Text, TrimCaseAndCompare)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\tx "), "\tx"); // only blanks are trimmed
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(ToLower("AbC1"), "abc1");
    EXPECT_EQ(ToUpper("AbC1"), "ABC1");
    EXPECT_TRUE(EqualsNoCase("Short Date", "short DATE"));
    // A text that is only the beginning of the other is not equal to it.
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
}

TEST(Text, SplitAtKeepsEmptyParts)
{
    using Parts = std::vector<std::string>;
    EXPECT_EQ(SplitAt("a|b||", "|"), (Parts{"a", "b", "", ""}));
    // Each character of the second argument separates on its own. The semicolon and the blank
    // after it are two separators, with an empty part between them that callers have to expect.
    EXPECT_EQ(SplitAt("*.qxm; *.ras", "; "), (Parts{"*.qxm", "", "*.ras"}));
    EXPECT_EQ(SplitAt("plain", "|"), (Parts{"plain"}));
    // There is one part more than there are separators, so even an empty text gives one empty part
    // and the list is not empty.
    EXPECT_EQ(SplitAt("", "|"), (Parts{""}));
}

} // namespace
