#pragma once

// Locale-independent conversions every part of the program relies on:
// date-times as day counts, number texts, the numeric value at the start of a
// text, rounding. "." is always the decimal point; dates never depend on the
// host's time zone.

#include "core/Records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quav {

// The calendar a date-time can show: 1 January 100 to 31 December 9999, as
// date-times (day counts). Values beyond are held to these days.
constexpr DateTime FirstCalendarDay = -657434.0;
constexpr DateTime LastCalendarDay = 2958465.0;

struct DateParts
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 7; // 1 Sunday .. 7 Saturday
};

// Date-time from calendar parts (day counts from 30 December 1899; times
// before it count backwards in the date but forwards in the time).
DateTime DateSerial(int year, int month, int day);
DateTime TimeSerial(int hour, int minute, int second);
DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Calendar parts of a date-time, rounded to the nearest second (so
// 06:59:59.9999 is 07:00:00).
DateParts SplitDateTime(DateTime value);
// The same in two steps, for a caller that splits many times of one day:
// whole seconds since the epoch, rounded as SplitDateTime rounds them, and
// the parts of such a count.
std::int64_t DateTimeToSeconds(DateTime value);
DateParts SplitSeconds(std::int64_t seconds);
// The whole days in such a count, rounded down (a time before the epoch is
// in the day before).
std::int64_t WholeDays(std::int64_t seconds);
// A date-time as a straight count of days from the epoch: before the epoch
// the whole part counts the days backwards while the fraction counts the
// time of day forwards (-1.25, 29 December 1899 06:00, is -0.75). Not held
// to the calendar.
double LinearDays(DateTime value);
// 00:00 of the day a date-time falls on, as SplitDateTime reads its date
// (a time that rounds to the next second at midnight is on the next day).
// Before the epoch the whole part counts the days backwards while the
// fraction counts the time of day forwards, so this is not the value
// rounded down (-1.5, 29 December 1899 12:00, is on day -1). Values beyond
// the calendar are not held to it.
DateTime DayOf(DateTime value);
// 00:00 of the nearest day: the day a date-time falls on, or the next one
// from 12:00 on, an exact 12:00 going to the even day number. Before the
// epoch this is not the value rounded (-1.75, 29 December 1899 18:00, is
// nearest to day 0). Values beyond the calendar are not held to it.
DateTime NearestDay(DateTime value);
// Whole minutes since the epoch, rounded to the nearest minute.
std::int64_t DateTimeToMinutes(DateTime value);
DateTime MinutesToDateTime(std::int64_t minutes);
DateTime AddMinutes(DateTime value, double minutes);

// Formats a date-time with a pattern of the tokens yyyy, yy, MMMM, MMM, MM, M,
// dddd, ddd, dd, d, HH, hh, H, h, mm, m, ss, s (hh is the 24-hour hour, as
// the program's "hh:mm" formats mean it; "M"/"MM" right after an hour are
// minutes, as in " HH:MM"); every other character is copied. The named
// formats "Short Date" (MM/dd/yyyy), "Short Time" (HH:mm), "Long Date",
// "Long Time" and "General Date" are fixed, not taken from the host.
// Not-a-number reads as the epoch; values beyond the years 100..9999 are held
// to those limits (also in SplitDateTime and DateTimeToMinutes).
std::string FormatDateTime(DateTime value, std::string_view pattern);
// Parses "MM/dd/yyyy", "MM/dd/yyyy hh:mm[:ss]", "yyyy-MM-dd[ hh:mm[:ss]]" and
// "hh:mm[:ss]"; false when the text is not a valid date or time.
bool ParseDateTime(std::string_view text, DateTime &out);

// The general number-to-text form: integers plainly; singles with up to 7
// significant digits, doubles up to 15; no trailing zeros; "0." never, ".5"
// printed as "0.5"; exponent form (1E+20, 1E-05) outside 1e-4..1e15 (singles
// 1e7) as the classic form does.
std::string GeneralText(double value);
std::string GeneralText(float value);
std::string GeneralText(long long value);
inline std::string GeneralText(int value)
{
    return GeneralText(static_cast<long long>(value));
}
inline std::string GeneralText(short value)
{
    return GeneralText(static_cast<long long>(value));
}
inline std::string GeneralText(long value)
{
    return GeneralText(static_cast<long long>(value));
}

// Formats a number with a pattern such as "0", "0.00", "000.000", "#0.00",
// "#,##0.0", "0.0%", "00"; "." is always the decimal point. The shown digits
// are rounded on the value's 15-digit decimal form, halves away from zero, as
// the classic formatter does ("0" of 2.5 is "3"). Optional sections
// "positive;negative;zero" and quoted literals are understood.
std::string FormatNumber(double value, std::string_view pattern);

// The numeric value at the start of a text: blanks and tabs passed over, an
// optional sign, digits, one ".", an exponent (E or D); stops at the first
// character that cannot continue the number; never fails (0 when nothing).
// "&H1F" and "&O17" are read as hex and octal.
double Val(std::string_view text);

// Rounding as the program stores numbers: half to even. With decimals the
// rounding works on the 15-digit decimal form (38.8725 to 3 places is 38.872).
double RoundHalfEven(double value, int decimals = 0);
// Int(): the floor.
double VbInt(double value);
// Fix(): toward zero.
double VbFix(double value);
// Assignment of a real number to a 16- or 32-bit integer: rounded half to
// even; throws std::overflow_error("Overflow") outside the range.
std::int16_t CInt(double value);
std::int32_t CLng(double value);
// 16-bit arithmetic that overflows like the classic integer type would
// (throws std::overflow_error("Overflow")).
std::int16_t AddInt16(std::int16_t a, std::int16_t b);

// Text helpers
std::string Trim(std::string_view text);
std::string RTrim(std::string_view text);
std::string LTrim(std::string_view text);
// The letters A to Z as a to z, every other byte as it is: the texts it
// folds are compared with plain keys (file types, "unknown", drug names), and
// the administrator's password records were made from this folding.
std::string ToLower(std::string_view text);
// Every letter in upper case, accented ones too, one character for one
// (UpperCaseText).
std::string ToUpper(std::string_view text);
// Case-insensitive (ASCII) comparison.
bool EqualsNoCase(std::string_view a, std::string_view b);
// The parts of `text` between any of the bytes of `separators`, empty ones
// kept: "a|b||" gives "a", "b", "", "" (a text without a separator is one
// part, an empty text one empty part).
std::vector<std::string> SplitAt(std::string_view text, std::string_view separators);

} // namespace quav
