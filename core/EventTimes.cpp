#include "core/EventTimes.h"

#include "core/Convert.h"
#include "core/PublicStuff.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace quav::EventTimes {

namespace {

constexpr double MinutesPerHour = 60.0;
constexpr double MinutesPerDay = 1440.0;
const char *const ShortDate = "Short Date";

bool hasDigit(const std::string &text)
{
    for (char c : text)
        if (c >= '0' && c <= '9')
            return true;
    return false;
}

// The text without its trailing marks (everything after the last digit).
std::string withoutMarks(const std::string &text)
{
    std::string t = text;
    while (!t.empty() && !(t.back() >= '0' && t.back() <= '9'))
        t.pop_back();
    return t;
}

// The date text without its marks; empty when it holds no "/" or "-" (a
// number alone is no date of the schedule).
std::string dateOf(const std::string &dateText)
{
    const std::string d = Trim(withoutMarks(Trim(dateText)));
    if (d.find('/') == std::string::npos && d.find('-') == std::string::npos)
        return {};
    return d;
}

// The date text reads as a day and nothing more. A date-time in the date box
// ("03/05/2024 07:00", "2024-03-05T10:00") is no day: with the time box it
// would name two times of day, and it is the date that has to be mended.
// Every time of day holds a colon, so a day alone holds none.
bool readDate(const std::string &dateText)
{
    const std::string d = dateOf(dateText);
    DateTime day = 0;
    return !d.empty() && d.find(':') == std::string::npos && ParseDateTime(d, day);
}

// The date and time typed, or false when they do not read as one.
bool readEntry(const std::string &dateText, const std::string &timeText, DateTime &out)
{
    const std::string t = Trim(withoutMarks(Trim(timeText)));
    // A date alone, or a time alone, is no instant of the schedule.
    if (!readDate(dateText) || t.find(':') == std::string::npos)
        return false;
    return ParseDateTime(dateOf(dateText) + " " + t, out);
}

// A minute index for a minute count that may lie beyond the 32-bit range
// (a date thousands of years from the schedule): held at the range's end on
// its own side, which keeps it outside the schedule on that side.
std::int32_t saturated(double m)
{
    constexpr double Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double Highest = std::numeric_limits<std::int32_t>::max();
    return CLng(std::clamp(m, Lowest, Highest));
}

} // namespace

int EntryFor(int timeBase)
{
    return timeBase == Local || timeBase == Zulu ? timeBase : Base;
}

Instants MinuteInstants(const Clock &clock, std::int32_t m)
{
    const DateTime d = AddMinutes(clock.StartDate, static_cast<double>(m) - FirstMinute);
    Instants at;
    at.Base = clock.BaseDST ? AddMinutes(d, MinutesPerHour) : d;
    at.Zulu = AddMinutes(d, -static_cast<double>(clock.H) * MinutesPerHour);
    double local = (static_cast<double>(clock.E) - static_cast<double>(clock.H)) * MinutesPerHour;
    if (clock.EventDST)
        local += MinutesPerHour;
    at.Local = AddMinutes(d, local);
    return at;
}

std::string Mark(const Clock &clock, int entry)
{
    switch (entry) {
    case Local:
        return clock.EventDST ? "+" : "";
    case Zulu:
        return "z";
    default:
        return clock.BaseDST ? "+" : "";
    }
}

const std::string &Readouts::date(int entry) const
{
    return entry == Local ? lDate : entry == Zulu ? zDate : bDate;
}

const std::string &Readouts::time(int entry) const
{
    return entry == Local ? lTime : entry == Zulu ? zTime : bTime;
}

Readouts MinuteReadouts(const Clock &clock, std::int32_t m)
{
    const Instants at = MinuteInstants(clock, m);
    Readouts r;
    const std::string base = Mark(clock, Base);
    const std::string local = Mark(clock, Local);
    r.bDate = FormatDateTime(at.Base, ShortDate) + base;
    r.bTime = FormatDateTime(at.Base, "HH:mm") + base;
    r.zDate = FormatDateTime(at.Zulu, ShortDate) + "z";
    r.zTime = FormatDateTime(at.Zulu, "HH:mm") + "z";
    r.lDate = FormatDateTime(at.Local, ShortDate) + local;
    r.lTime = FormatDateTime(at.Local, "HH:mm") + local;
    return r;
}

Conversion EntryToMinute(const Clock &clock, int entry, const std::string &dateText,
                         const std::string &timeText)
{
    Conversion c;
    if (Trim(dateText).empty() || Trim(timeText).empty()) {
        c.reading = Reading::Empty;
        c.dateUnreadable = Trim(dateText).empty();
        return c;
    }
    if (!hasDigit(dateText) || !hasDigit(timeText)) {
        c.reading = Reading::NoDigit;
        c.dateUnreadable = !hasDigit(dateText);
        return c;
    }
    DateTime typed = 0;
    if (!readEntry(dateText, timeText, typed)) {
        c.reading = Reading::Unreadable;
        c.dateUnreadable = !readDate(dateText);
        return c;
    }
    double m = 0;
    try {
        m = PublicStuff::DateToEpoch(clock.StartDate, typed);
    } catch (const std::overflow_error &) {
        // Too far from the schedule's start for a minute index: it still
        // lies on one side of the schedule, and is held at that end.
        m = DateTimeToMinutes(typed) > DateTimeToMinutes(clock.StartDate)
                ? std::numeric_limits<double>::max()
                : std::numeric_limits<double>::lowest();
    }
    switch (entry) {
    case Local: {
        double shift = (static_cast<double>(clock.E) - static_cast<double>(clock.H)) * 60.0;
        if (clock.EventDST)
            shift += 60.0;
        m -= RoundHalfEven(shift);
        break;
    }
    case Zulu:
        m += RoundHalfEven(static_cast<double>(clock.H) * 60.0);
        break;
    default:
        if (clock.BaseDST)
            m -= 60;
        break;
    }
    c.minute = saturated(m);
    c.reading = Reading::Converted;
    return c;
}

std::int32_t HoldInside(const Clock &clock, std::int32_t m, bool &late)
{
    late = m > clock.MaxE();
    if (late)
        return clock.MaxE();
    return m < 1 ? 1 : m;
}

std::vector<std::string> DateList(const Clock &clock, int entry)
{
    std::vector<std::string> list;
    const std::string mark = Mark(clock, entry);
    for (int i = 0; i <= clock.Days; ++i) {
        const DateTime d = AddMinutes(clock.StartDate, i * MinutesPerDay);
        DateTime shown = d;
        if (entry == Zulu)
            shown = AddMinutes(d, -static_cast<double>(clock.H) * MinutesPerHour);
        list.push_back(FormatDateTime(shown, ShortDate) + mark);
    }
    return list;
}

std::vector<std::string> TimeList(const Clock &clock, int entry)
{
    std::vector<std::string> list;
    const std::string mark = Mark(clock, entry);
    for (int h = 0; h < 24; ++h)
        list.push_back(FormatNumber(h, "00") + ":00" + mark);
    return list;
}

EntryTexts ShiftForDaylightSaving(const Clock &clock, int entry, const EntryTexts &texts,
                                  bool checked)
{
    if (entry != Local)
        return texts;
    DateTime typed = 0;
    if (!hasDigit(texts.date) || !hasDigit(texts.time) || !readEntry(texts.date, texts.time, typed))
        return texts;
    const DateTime moved = AddMinutes(typed, checked ? MinutesPerHour : -MinutesPerHour);
    const std::string mark = Mark(clock, Local);
    return {FormatDateTime(moved, ShortDate) + mark, FormatDateTime(moved, "HH:mm") + mark};
}

} // namespace quav::EventTimes
