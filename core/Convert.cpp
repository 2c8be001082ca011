/*
 * Converts between date-times, numbers and text: it builds, splits, formats and parses dates,
 * writes numbers by pattern, reads the number a text starts with, and rounds or narrows values.
 * Date arithmetic passes through whole seconds or a straight day count, because the encoded form
 * runs its fraction away from zero before the epoch and cannot simply be added to. Number patterns
 * and decimal rounding share one path: the value becomes decimal digits, roundDecimal rounds those
 * as text, and the caller puts the parts together. Nothing is remembered between calls.
 */
#include "core/Convert.h"

#include "core/UnicodeText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace quav {

namespace {

// ---- calendar arithmetic -------------------------------------------------------

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // Integer division drops the fraction toward zero, so one is taken off when the signs differ
    // and something is left over: -1 / 12 is 0 and becomes -1.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// For a positive b the result lies in 0..b-1, also for a negative a: floorMod(-1, 12) is -1 + 12 =
// 11. The time of day, month and weekday sums below rely on this.
std::int64_t floorMod(std::int64_t a, std::int64_t b)
{
    return a - floorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    // The year is counted from March, so that a leap day falls at its very end and needs no case
    // of its own. January and February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before month mp, with March as 0: 155 / 5 = 31 for
    // April and 308 / 5 = 61 for May.
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have 146097 days, and 719468 days lie between 1 March of year 0 and 1
    // January 1970.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, in the same years that begin in March; the last lines turn the
// month and year back to January counting.
void civilFromDays(std::int64_t z, std::int64_t &y, int &m, int &d)
{
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The leap days already passed are taken out before the division, or the last day of a leap
    // year would slip into the next one. For the last day of an era, 146096 - 100 + 4 - 1 =
    // 145999, which divided by 365 gives 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

// Day 0 of a date-time is 30 December 1899, 25569 days before 1 January 1970, so this is -25569.
const std::int64_t kEpochOffset = daysFromCivil(1899, 12, 30);

std::int64_t serialDay(std::int64_t y, int m, int d)
{
    return daysFromCivil(y, m, d) - kEpochOffset;
}

bool isLeap(std::int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m has to be 1..12, because it indexes the table. ParseDateTime tests the month before it asks
// for the days.
int daysInMonth(std::int64_t y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// A date-time keeps the day in its whole part and the time of day in the
// size of its fraction, also before the epoch (-1.25 is 29 Dec 1899 06:00).
// These two helpers move between that form and a straight day count.
constexpr double kFirstDay = FirstCalendarDay;
constexpr double kLastDay = LastCalendarDay;

// Gives a signed whole day and a fraction that is never negative, so that day + fraction is the
// straight count: -1.25 gives -1 and 0.25, together -0.75. The limit of 0.999988 of a day is
// 86398.96 seconds, which rounds to 23:59:59 and so stays inside the last day.
void decode(DateTime value, double &day, double &fraction)
{
    // A value from a damaged file must not turn into an integer out of range:
    // not-a-number reads as the epoch, anything else is held to the calendar.
    if (std::isnan(value))
        value = 0;
    else if (value < kFirstDay - 0.999988)
        value = kFirstDay - 0.999988; // 100-01-01 23:59:59
    else if (value > kLastDay + 0.999988)
        value = kLastDay + 0.999988; // 9999-12-31 23:59:59
    day = std::trunc(value);
    fraction = std::fabs(value - day);
}

// The way back from the straight count: -0.75 has the floor -1 and the fraction 0.25, and is
// written as -1.25.
DateTime encodeLinear(double linearDays)
{
    double day = std::floor(linearDays);
    double fraction = linearDays - day;
    // A value a hair below midnight (well under a millisecond) is midnight:
    // before the epoch the day and the time would otherwise collide in the
    // encoded form (-1 - 0.99999999999999 reads as -2).
    if (fraction > 1.0 - 1e-9) {
        day += 1.0;
        fraction = 0.0;
    }
    return day >= 0 ? day + fraction : day - fraction;
}

// Here the day and the time of day are already apart. The callers pass whole seconds or minutes
// over a day, so the fraction stays clearly below 1 and needs no care near midnight.
DateTime encodeParts(std::int64_t day, double fraction)
{
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

// Whole seconds since the epoch, rounded to the nearest second.
std::int64_t toSeconds(DateTime value)
{
    double day = 0, fraction = 0;
    decode(value, day, fraction);
    // A fraction a hair below 1 can round to 86400 seconds. Added to the day, that is the next
    // midnight, so the date and the time move on together.
    return static_cast<std::int64_t>(day) * 86400 + std::llround(fraction * 86400.0);
}

const char *const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
const char *const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// The width counts digits only: pad(-5, 2) is "-05". A number longer than the width is not cut.
std::string pad(long long n, int width)
{
    std::string s = std::to_string(n < 0 ? -n : n);
    while (static_cast<int>(s.size()) < width)
        s.insert(s.begin(), '0');
    return n < 0 ? "-" + s : s;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ---- decimal digits of a double -------------------------------------------------

// The value as significant digits d1 d2 ... (no leading zeros) and the decimal
// exponent of d1; value = 0.d1d2... x 10^(exponent + 1). Zero gives "0", 0.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The scientific form does the rounding to `significant` digits. 1234.5 with 15 digits becomes
// 1.23450000000000e+03, so the digits are 12345 followed by ten zeros and the exponent is 3. The
// value has to be finite, since an infinity has no digits to collect.
template <typename T> Decimal toDecimal(T value, int significant)
{
    Decimal d;
    // Taken from the sign bit, so a negative zero counts as negative too. Callers that show a sign
    // have to look at the digits as well.
    d.negative = std::signbit(value);
    if (value == 0) {
        d.digits = "0";
        return d;
    }
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                 std::chars_format::scientific, significant - 1);
    std::string s(buf.data(), r.ptr);
    const auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    d.exponent = std::atoi(s.c_str() + e + 1);
    for (char c : mantissa)
        if (isDigit(c))
            d.digits.push_back(c);
    return d;
}

// Rounds decimal digits to `decimals` places after the point; half away from
// zero when evenTies is false, half to even otherwise. Returns the integer and
// fraction digit strings.
void roundDecimal(const Decimal &d, int decimals, bool evenTies, std::string &intPart,
                  std::string &fracPart)
{
    // Place the digits on a fixed grid: position k holds 10^(exponent - k).
    std::string all;
    int pointPos; // number of digits before the decimal point in `all`
    if (d.digits == "0") {
        all = "0";
        pointPos = 1;
    } else if (d.exponent >= 0) {
        all = d.digits;
        pointPos = d.exponent + 1;
        while (static_cast<int>(all.size()) < pointPos)
            all.push_back('0');
    } else {
        // 0.05 has the digit 5 and the exponent -2. Two zeros go in front, and "005" with the
        // point after its first digit reads 0.05.
        all = std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
        pointPos = 1;
    }
    while (static_cast<int>(all.size()) < pointPos + decimals)
        all.push_back('0');
    // 12.345 to 2 places gives the grid 12345 with pointPos 2, so 4 digits stay and the dropped 5
    // is an exact tie. Half away from zero makes 12.35; half to even looks at the 4 before it and
    // leaves 12.34.
    const std::size_t keep = static_cast<std::size_t>(pointPos + decimals);
    bool roundUp = false;
    if (all.size() > keep) {
        const char first = all[keep];
        bool restNonZero = false;
        for (std::size_t i = keep + 1; i < all.size(); ++i)
            if (all[i] != '0')
                restNonZero = true;
        if (first > '5' || (first == '5' && restNonZero))
            roundUp = true;
        else if (first == '5') {
            if (!evenTies)
                roundUp = true;
            else {
                const char last = keep > 0 ? all[keep - 1] : '0';
                roundUp = ((last - '0') % 2) == 1;
            }
        }
        all.resize(keep);
    }
    // The carry runs left through the nines. 9.99 to 1 place is cut to "99", turns into "00", gets
    // a 1 in front and has its point moved by one, which reads 10.0.
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') {
            all[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            all.insert(all.begin(), '1');
            ++pointPos;
        } else {
            ++all[static_cast<std::size_t>(i)];
        }
    }
    intPart = all.substr(0, static_cast<std::size_t>(pointPos));
    fracPart = all.substr(static_cast<std::size_t>(pointPos));
    // Leading zeros go, so the integer part of a value below 1 is empty. Each caller puts back the
    // zeros it wants to show.
    const auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
}

// from_chars leaves v as it was when the number does not fit a double, so the result is chosen by
// hand: "1e-999" gives 0 and "-1e999" minus infinity. A text that is no number gives 0.
double parseDouble(const std::string &text)
{
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small: decide by the exponent's sign.
        const auto e = text.find_first_of("eE");
        const bool negative = !text.empty() && text[0] == '-';
        if (e != std::string::npos && e + 1 < text.size() && text[e + 1] == '-')
            return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return v;
}

// Shortest plain form with at most `significant` digits. Exponents from -4 to significant - 1 are
// written in full, others in E notation: with 15 digits 0.0001 stays as it is and 0.00001 becomes
// "1E-05".
template <typename T> std::string generalText(T value, int significant)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0)
        return "0";
    Decimal d = toDecimal(value, significant);
    // toDecimal pads with zeros up to the full count. They go here, and a whole number gets its
    // own back below: 1200 is held as "12" with exponent 3, so 4 - 2 = 2 zeros are added.
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    std::string out = d.negative ? "-" : "";
    if (d.exponent < -4 || d.exponent >= significant) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out += d.digits.substr(1);
        }
        out += d.exponent < 0 ? "E-" : "E+";
        out += pad(std::abs(d.exponent), 2);
        return out;
    }
    if (d.exponent < 0) {
        out += "0.";
        // The exponent -2 of 0.05 asks for one zero between the point and the 5.
        out += std::string(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
        return out;
    }
    const std::size_t intDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= intDigits) {
        out += d.digits;
        out += std::string(intDigits - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, intDigits);
        out += '.';
        out += d.digits.substr(intDigits);
    }
    return out;
}

// ---- number patterns ----------------------------------------------------------

struct NumberPattern
{
    std::string prefix;
    std::string suffix;
    int intZeros = 0;   // "0" placeholders before the point
    int intHashes = 0;  // "#" placeholders before the point
    int fracZeros = 0;  // "0" placeholders after the point
    int fracHashes = 0; // "#" placeholders after the point
    bool point = false;
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

// Cuts one section into literal text and counted placeholders. #,##0.0 "kg" gives three hashes and
// one zero before the point, one zero after it, grouping, and the suffix " kg".
NumberPattern parsePattern(std::string_view p)
{
    NumberPattern np;
    bool inDigits = false;
    bool afterDigits = false;
    std::string *literal = &np.prefix;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '"') {
            const auto end = p.find('"', i + 1);
            // A quote that is never closed runs to the end of the pattern.
            const std::size_t stop = end == std::string_view::npos ? p.size() : end;
            literal->append(p.substr(i + 1, stop - i - 1));
            i = stop;
            continue;
        }
        if (c == '\\' && i + 1 < p.size()) {
            literal->push_back(p[++i]);
            continue;
        }
        const bool placeholder = c == '0' || c == '#';
        // A comma asks for grouping only after a first placeholder and before the point. Once the
        // run of digits has ended, further 0 and # characters are plain text.
        if (!afterDigits &&
            (placeholder || (c == '.' && !np.point) || (c == ',' && inDigits && !np.point))) {
            inDigits = true;
            np.hasDigits = np.hasDigits || placeholder;
            if (c == '.')
                np.point = true;
            else if (c == ',')
                np.grouping = true;
            else if (!np.point)
                (c == '0' ? np.intZeros : np.intHashes)++;
            else
                (c == '0' ? np.fracZeros : np.fracHashes)++;
            continue;
        }
        if (inDigits) {
            afterDigits = true;
            literal = &np.suffix;
        }
        if (c == '%')
            np.percent = true;
        literal->push_back(c);
    }
    return np;
}

// A comma follows a digit when the digits still to come are a multiple of three: in 1234567 that
// is after the 1 (6 left) and after the 4 (3 left), giving 1,234,567.
std::string groupThousands(const std::string &digits)
{
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const std::size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0)
            out.push_back(',');
    }
    return out;
}

// signInPattern tells that the section stands for its sign itself, so no minus is put before the
// number.
std::string formatSection(double value, std::string_view pattern, bool signInPattern)
{
    NumberPattern np = parsePattern(pattern);
    // Scaled before rounding, so the decimals of the pattern apply to the percentage: 0.125 with
    // 0.0% gives 12.5%.
    if (np.percent)
        value *= 100.0;
    // A section of literal text alone is shown as it stands, without the value.
    if (!np.hasDigits && !np.point)
        return np.prefix + np.suffix;
    // Rounding goes to the most places the pattern allows, and the optional ones are then cut
    // back. 1.5 with 0.0## is rounded to 1.500 and loses two zeros, down to the one required
    // place.
    const int decimals = np.fracZeros + np.fracHashes;
    std::string intPart, fracPart;
    roundDecimal(toDecimal(value, 15), decimals, false, intPart, fracPart);
    // Optional decimals: drop trailing zeros beyond the required ones.
    while (static_cast<int>(fracPart.size()) > np.fracZeros && !fracPart.empty() &&
           fracPart.back() == '0')
        fracPart.pop_back();
    while (static_cast<int>(intPart.size()) < np.intZeros)
        intPart.insert(intPart.begin(), '0');
    if (np.grouping)
        intPart = groupThousands(intPart);
    // Judged on the rounded digits, so that a value shown as zero carries no minus: -0.004 with
    // 0.00 gives "0.00".
    const bool allZero = intPart.find_first_of("123456789") == std::string::npos &&
                         fracPart.find_first_of("123456789") == std::string::npos;
    std::string number = intPart;
    // When optional decimals all fall away the point goes with them, so 5 with 0.## is "5". A
    // pattern that ends in the point keeps it, so 5 with 0. is "5.".
    if (np.point && (!fracPart.empty() || np.fracZeros > 0))
        number += "." + fracPart;
    else if (np.point && decimals == 0)
        number += ".";
    const bool negative = std::signbit(value) && !allZero && !signInPattern;
    return np.prefix + (negative ? "-" : "") + number + np.suffix;
}

// ---- date patterns --------------------------------------------------------------

bool startsWith(std::string_view text, std::size_t at, std::string_view what)
{
    return text.substr(at, what.size()) == what;
}

} // namespace

// ---- date-times -------------------------------------------------------------------

DateTime DateSerial(int year, int month, int day)
{
    // Two-digit years read as the classic date functions read them.
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    // Months outside 1..12 carry into the year: month 13 has m0 12 and is January of the next
    // year, and month 0 has m0 -1 and is December of the year before.
    const std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    const std::int64_t y = year + floorDiv(m0, 12);
    const int m = static_cast<int>(floorMod(m0, 12)) + 1;
    // The day is counted from the first of the month, so day 0 is the last day of the month
    // before, and a day past the end runs on into the next month.
    return static_cast<double>(serialDay(y, m, 1) + day - 1);
}

// The sum may be negative or exceed a day. TimeSerial(-6, 0, 0) is -0.25 as a straight count and
// is returned as -1.75, which is 18:00 on the day before the epoch.
DateTime TimeSerial(int hour, int minute, int second)
{
    const std::int64_t seconds =
        static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
    return encodeLinear(static_cast<double>(seconds) / 86400.0);
}

// Adds in whole seconds and splits again, so hour 24 or minute -1 moves the date exactly.
// Two-digit years are read as DateSerial reads them.
DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const std::int64_t days = static_cast<std::int64_t>(DateSerial(year, month, day));
    const std::int64_t seconds =
        static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
    const std::int64_t total = days * 86400 + seconds;
    const std::int64_t d = floorDiv(total, 86400);
    return encodeParts(d, static_cast<double>(floorMod(total, 86400)) / 86400.0);
}

DateParts SplitDateTime(DateTime value)
{
    return SplitSeconds(toSeconds(value));
}

std::int64_t DateTimeToSeconds(DateTime value)
{
    return toSeconds(value);
}

// Rounds down, so second -1 belongs to day -1 and not to day 0.
std::int64_t WholeDays(std::int64_t seconds)
{
    return floorDiv(seconds, 86400);
}

// The same straight count that decode leads to, but without its limits: -1.25 gives -0.75, and a
// day beyond the calendar stays where it is.
double LinearDays(DateTime value)
{
    const double day = std::trunc(value);
    return day + std::fabs(value - day);
}

// Whole day numbers are the same in both forms, so the days below are
// worked out on the straight count. Not held to the calendar: a day beyond
// it stays beyond it, for the caller to refuse. "+ 0.0" gives 30 December
// 1899 as 0, not -0.
DateTime DayOf(DateTime value)
{
    if (!std::isfinite(value))
        return value;
    // Rounded to the second first, as SplitDateTime rounds.
    return std::floor(std::round(LinearDays(value) * 86400.0) / 86400.0) + 0.0;
}

// Noon is a tie and goes to the even day: 1.5 and 2.5 both give 2.
DateTime NearestDay(DateTime value)
{
    if (!std::isfinite(value))
        return value;
    return std::nearbyint(LinearDays(value)) + 0.0;
}

DateParts SplitSeconds(std::int64_t seconds)
{
    // Rounding down keeps the second of the day in 0..86399 before the epoch as well: second -1 is
    // day -1 at 23:59:59.
    const std::int64_t day = floorDiv(seconds, 86400);
    const std::int64_t sod = floorMod(seconds, 86400);
    DateParts p;
    std::int64_t y = 0;
    civilFromDays(day + kEpochOffset, y, p.month, p.day);
    p.year = static_cast<int>(y);
    p.hour = static_cast<int>(sod / 3600);
    p.minute = static_cast<int>(sod / 60 % 60);
    p.second = static_cast<int>(sod % 60);
    // Day 0, 30 December 1899, was a Saturday, so remainder 1 is a Sunday. The weekday therefore
    // runs from 1 for Sunday to 7 for Saturday, the order of kDayNames.
    const int w = static_cast<int>(floorMod(day, 7)); // 0 is a Saturday
    p.weekday = w == 0 ? 7 : w;
    return p;
}

// Rounds to the nearest minute, so 23:59:45 counts as 1440 minutes, the next midnight.
std::int64_t DateTimeToMinutes(DateTime value)
{
    double day = 0, fraction = 0;
    decode(value, day, fraction);
    return static_cast<std::int64_t>(day) * 1440 + std::llround(fraction * 1440.0);
}

// Minute -360 is day -1 with 1080 minutes, a fraction of 0.75, and is returned as -1.75.
DateTime MinutesToDateTime(std::int64_t minutes)
{
    return encodeParts(floorDiv(minutes, 1440),
                       static_cast<double>(floorMod(minutes, 1440)) / 1440.0);
}

// Has to add on the straight count. -1.25 is 06:00 on the day before the epoch; 720 minutes more
// is -0.75 + 0.5 = -0.25, returned as -1.75, 18:00 of the same day. Added to the encoded value,
// the half day would give -0.75, a time on the next day.
DateTime AddMinutes(DateTime value, double minutes)
{
    double day = 0, fraction = 0;
    decode(value, day, fraction);
    return encodeLinear(day + fraction + minutes / 1440.0);
}

std::string FormatDateTime(DateTime value, std::string_view pattern)
{
    if (EqualsNoCase(pattern, "Short Date"))
        pattern = "MM/dd/yyyy";
    else if (EqualsNoCase(pattern, "Short Time"))
        pattern = "HH:mm";
    else if (EqualsNoCase(pattern, "General Date"))
        pattern = "MM/dd/yyyy HH:mm:ss";
    else if (EqualsNoCase(pattern, "Long Date"))
        pattern = "dddd, MMMM d, yyyy";
    else if (EqualsNoCase(pattern, "Long Time"))
        pattern = "HH:mm:ss";
    // The value is rounded to the second before it is split, so a time just short of midnight
    // shows the next date together with 00:00:00.
    const DateParts p = SplitDateTime(value);
    std::string out;
    bool afterHour = false; // "MM" right after an hour means minutes ("HH:MM")
    std::size_t i = 0;
    while (i < pattern.size()) {
        // Moves on only when the token matches. The longer tokens have to be tried first, or "M"
        // would take the first letter of "MMMM" and print the month number four times.
        auto take = [&](std::string_view token) {
            if (startsWith(pattern, i, token)) {
                i += token.size();
                return true;
            }
            return false;
        };
        if (take("yyyy")) {
            out += pad(p.year, 4);
            afterHour = false;
        } else if (take("yy")) {
            out += pad(p.year % 100, 2);
            afterHour = false;
        } else if (take("MMMM")) {
            out += kMonthNames[p.month - 1];
            afterHour = false;
        } else if (take("MMM")) {
            out += std::string(kMonthNames[p.month - 1]).substr(0, 3);
            afterHour = false;
        } else if (take("MM")) {
            // The claim of an hour is used up by one token: in "HH:MM MM" the first MM is the
            // minute and the second the month.
            out += pad(afterHour ? p.minute : p.month, 2);
            afterHour = false;
        } else if (take("M")) {
            out += std::to_string(afterHour ? p.minute : p.month);
            afterHour = false;
        } else if (take("dddd")) {
            out += kDayNames[p.weekday - 1];
            afterHour = false;
        } else if (take("ddd")) {
            out += std::string(kDayNames[p.weekday - 1]).substr(0, 3);
            afterHour = false;
        } else if (take("dd")) {
            out += pad(p.day, 2);
            afterHour = false;
        } else if (take("d")) {
            out += std::to_string(p.day);
            afterHour = false;
        } else if (take("HH") || take("hh")) {
            out += pad(p.hour, 2);
            afterHour = true;
        } else if (take("H") || take("h")) {
            out += std::to_string(p.hour);
            afterHour = true;
        } else if (take("mm")) {
            out += pad(p.minute, 2);
            afterHour = false;
        } else if (take("m")) {
            out += std::to_string(p.minute);
            afterHour = false;
        } else if (take("ss")) {
            out += pad(p.second, 2);
            afterHour = false;
        } else if (take("s")) {
            out += std::to_string(p.second);
            afterHour = false;
        } else {
            // Separators keep an hour's claim on a following "MM".
            const char c = pattern[i++];
            out += c;
            if (isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                afterHour = false;
        }
    }
    return out;
}

namespace {

// Reads 1..maxDigits digits at pos.
bool readNumber(std::string_view t, std::size_t &pos, int minDigits, int maxDigits, int &out)
{
    int n = 0;
    int v = 0;
    // Stops at maxDigits and leaves the rest in place: of "123" with at most 2 digits the 3
    // remains, and the caller's test for a separator refuses it. pos moves even when too few
    // digits are found.
    while (pos < t.size() && isDigit(t[pos]) && n < maxDigits) {
        v = v * 10 + (t[pos] - '0');
        ++pos;
        ++n;
    }
    out = v;
    return n >= minDigits;
}

// The hour may have one digit, but minutes and seconds need two: "7:05" is read and "7:5" is
// refused. Without seconds s stays 0.
bool readTime(std::string_view t, std::size_t &pos, int &h, int &m, int &s)
{
    s = 0;
    if (!readNumber(t, pos, 1, 2, h) || pos >= t.size() || t[pos] != ':')
        return false;
    ++pos;
    if (!readNumber(t, pos, 2, 2, m))
        return false;
    if (pos < t.size() && t[pos] == ':') {
        ++pos;
        if (!readNumber(t, pos, 2, 2, s))
            return false;
    }
    return h <= 23 && m <= 59 && s <= 59;
}

} // namespace

// Looks for a date first, then for a time that must reach the end of the text. out is written only
// on success, so a caller's value survives a refused text.
bool ParseDateTime(std::string_view text, DateTime &out)
{
    const std::string t = Trim(text);
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    bool haveDate = false;
    // A date with "/" (month first) or "-" (year first)?
    const auto slash = t.find('/');
    const auto colon = t.find(':');
    // The slash has to come before any colon to mark a date, since the date stands in front of the
    // time.
    if (slash != std::string::npos && (colon == std::string::npos || slash < colon)) {
        if (!readNumber(t, pos, 1, 2, mo) || pos >= t.size() || t[pos] != '/')
            return false;
        ++pos;
        if (!readNumber(t, pos, 1, 2, d) || pos >= t.size() || t[pos] != '/')
            return false;
        ++pos;
        if (!readNumber(t, pos, 4, 4, y))
            return false;
        haveDate = true;
    } else if (t.size() >= 10 && t[4] == '-') {
        // The text has at least 10 characters here, so t[pos] after four digits is within it.
        if (!readNumber(t, pos, 4, 4, y) || t[pos] != '-')
            return false;
        ++pos;
        if (!readNumber(t, pos, 2, 2, mo) || pos >= t.size() || t[pos] != '-')
            return false;
        ++pos;
        if (!readNumber(t, pos, 2, 2, d))
            return false;
        haveDate = true;
    }
    if (haveDate) {
        // The order matters: daysInMonth may only be asked once the month is known to be 1..12.
        // Years below 100 are refused, which also keeps MakeDateTime from reading them as
        // two-digit years.
        if (y < 100 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo))
            return false;
        if (pos == t.size()) {
            out = static_cast<double>(serialDay(y, mo, d));
            return true;
        }
        if (t[pos] != ' ' && t[pos] != 'T')
            return false;
        while (pos < t.size() && (t[pos] == ' ' || t[pos] == 'T'))
            ++pos;
    }
    if (!readTime(t, pos, h, mi, s) || pos != t.size())
        return false;
    // A time without a date becomes a bare fraction of a day, so "06:00" is 0.25.
    if (haveDate)
        out = MakeDateTime(y, mo, d, h, mi, s);
    else
        out = static_cast<double>(h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

// ---- numbers ----------------------------------------------------------------------

std::string GeneralText(double value)
{
    // 15 digits hide the binary remainder of a sum: 0.1 + 0.2 is written "0.3".
    return generalText(value, 15);
}
std::string GeneralText(float value)
{
    return generalText(value, 7);
}
std::string GeneralText(long long value)
{
    return std::to_string(value);
}

std::string FormatNumber(double value, std::string_view pattern)
{
    // Sections: positive;negative;zero. The negative section carries its own
    // sign (or none); the zero section is used when the value shows as zero.
    std::vector<std::string_view> sections;
    {
        // Semicolons inside quotes or after a backslash are text and do not cut. The last piece is
        // added after the loop, so there is at least one section, if only an empty one.
        std::size_t start = 0;
        bool quoted = false;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '"')
                quoted = !quoted;
            else if (pattern[i] == '\\')
                ++i;
            else if (pattern[i] == ';' && !quoted) {
                sections.push_back(pattern.substr(start, i - start));
                start = i + 1;
            }
        }
        sections.push_back(pattern.substr(start));
    }
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (sections.size() == 1)
        return formatSection(value, sections[0], false);
    std::string text;
    // The negative section gets the value without its sign. An empty one falls back to the first
    // section, which adds the minus itself.
    if (value < 0 && !sections[1].empty())
        text = formatSection(-value, sections[1], true);
    else
        text = formatSection(value, sections[0], false);
    if (sections.size() >= 3 && !sections[2].empty()) {
        // Whether the value shows as zero is judged by the output of the first section: 0.004 with
        // "0.00;-0.00;zero" would show 0.00 and so gives "zero".
        const std::string zeroCheck = formatSection(std::fabs(value), sections[0], true);
        if (zeroCheck.find_first_of("123456789") == std::string::npos)
            return formatSection(0.0, sections[2], true);
    }
    return text;
}

// Reads the number a text starts with and gives 0 when there is none. What follows the number is
// ignored, so "8 hours" is 8, while "12 34" closes up to 1234.
double Val(std::string_view text)
{
    // Blanks, tabs and line feeds are passed over wherever they stand.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            s.push_back(c);
    // "&H" starts a hexadecimal number; "&O" or a bare "&" an octal one. "&HFF" is 255, but
    // "&HFFFF" fills all 16 bits and is -1, and "&H10000" needs 32 bits and is 65536.
    if (s.size() >= 2 && s[0] == '&') {
        int base = 8;
        std::size_t pos = 1;
        if (s[1] == 'H' || s[1] == 'h') {
            base = 16;
            pos = 2;
        } else if (s[1] == 'O' || s[1] == 'o') {
            pos = 2;
        }
        std::uint64_t v = 0;
        int digits = 0;
        for (; pos < s.size(); ++pos) {
            const char c = s[pos];
            int dv = -1;
            if (isDigit(c))
                dv = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                dv = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                dv = c - 'A' + 10;
            if (dv < 0 || dv >= base)
                break;
            v = v * static_cast<unsigned>(base) + static_cast<unsigned>(dv);
            if (++digits > 22)
                break;
        }
        // Hex and octal literals are 16-bit when they fit, else 32-bit, both signed.
        if (v <= 0xFFFF)
            return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
        return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    }
    // Only the accepted characters are copied, in a form from_chars can read. A leading plus is
    // left out because from_chars refuses it.
    std::string number;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            number.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        number.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number.push_back('.');
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            number.push_back(s[i++]);
            digits = true;
        }
    }
    // A sign or a point alone is no number, so "-", "." and "abc" all end here.
    if (!digits)
        return 0.0;
    // D marks an exponent just as E does. It counts only when digits follow: "1.5D2" is 150, and
    // "2e" is 2.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) {
            exp.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            number += exp;
    }
    // Puts a zero before a bare point, after the minus if there is one: ".5" becomes "0.5" and
    // "-.5" becomes "-0.5".
    if (number[0] == '.' || (number[0] == '-' && number.size() > 1 && number[1] == '.'))
        number.insert(number[0] == '-' ? 1 : 0, "0");
    return parseDouble(number);
}

double RoundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (decimals <= 0)
        return std::nearbyint(value); // the default rounding mode takes halves to even
    // Decimal places are rounded on the number's decimal form (15 digits), so
    // 38.8725 rounds as written, not as its nearest binary neighbour.
    std::string intPart, fracPart;
    // 38.8725 to 3 places keeps 38872 and drops a 5 with only zeros behind it. The 2 before it is
    // even, so the result is 38.872.
    const Decimal d = toDecimal(value, 15);
    roundDecimal(d, decimals, true, intPart, fracPart);
    const std::string text =
        (d.negative ? "-" : "") + (intPart.empty() ? std::string("0") : intPart) + "." + fracPart;
    return parseDouble(text);
}

// VbInt goes down and VbFix toward zero, which differs for negative values: -2.5 gives -3 here and
// -2 there.
double VbInt(double value)
{
    return std::floor(value);
}
double VbFix(double value)
{
    return std::trunc(value);
}

// Halves go to the even number before the range is tested: 2.5 gives 2, 32767.4 still fits, and
// 32767.5 becomes 32768 and throws. The test is written as a negation so that not-a-number fails
// it and throws too.
std::int16_t CInt(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= -32768.0 && r <= 32767.0))
        throw std::overflow_error("Overflow");
    return static_cast<std::int16_t>(r);
}

// Works as CInt does, with the range of 32 bits. Both limits are exact in a double, so the
// comparison loses nothing.
std::int32_t CLng(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw std::overflow_error("Overflow");
    return static_cast<std::int32_t>(r);
}

// Added as int, so a sum out of range is seen and throws instead of wrapping: 32767 + 1 is 32768
// here.
std::int16_t AddInt16(std::int16_t a, std::int16_t b)
{
    const int sum = static_cast<int>(a) + static_cast<int>(b);
    if (sum < -32768 || sum > 32767)
        throw std::overflow_error("Overflow");
    return static_cast<std::int16_t>(sum);
}

// ---- text ----------------------------------------------------------------------------

std::string Trim(std::string_view text)
{
    // Only blanks are removed at either end; tabs and line ends stay.
    return LTrim(RTrim(text));
}

std::string RTrim(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return std::string(text.substr(0, n));
}

std::string LTrim(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return std::string(text.substr(i));
}

// Changes A to Z only. The bytes of other UTF-8 letters lie outside that range and pass through
// unchanged, unlike in ToUpper, which hands the text to UpperCaseText.
std::string ToLower(std::string_view text)
{
    std::string s(text);
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Each separator opens a new part, so "a,,b" split at commas gives "a", "" and "b", and an empty
// text gives one empty part.
std::vector<std::string> SplitAt(std::string_view text, std::string_view separators)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (separators.find(c) == std::string_view::npos)
            parts.back() += c;
        else
            parts.emplace_back();
    }
    return parts;
}

std::string ToUpper(std::string_view text)
{
    return UpperCaseText(text);
}

// Folds A to Z only. The sizes are compared first, which lets one index serve both texts.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace quav
