/*
 * Turns interval and event records into text for the pointer readouts, the event panel and the
 * information boxes. PointerMinute and IntervalUnder lead from an x position to an interval
 * number, which the two interval texts take; a number their list lacks gives an empty string.
 * Clock times depend on shared state: EpochToDate sets the date-times in the schedule's AppState,
 * and TimeBase picks the one to show. The interval texts grow piece by piece, so a failing piece
 * does not cost the rest. EventPanelLines also changes its event, storing the zulu delta of the
 * looked-up place.
 */
#include "core/GraphReadouts.h"

#include "core/Convert.h"
#include "core/EventPlace.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "core/SkipOnFailure.h"
#include "files/XmlScheduleReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace quav {

namespace {

const std::string CrLf = "\r\n";

// A non-negative number gets a blank in the sign's place.
std::string signed_(double value)
{
    return (value >= 0 ? " " : "") + GeneralText(value);
}
// Kept apart from the double form so that a float reaches GeneralText unwidened; 0.1f as a double
// is 0.100000001490116.
std::string signed_(float value)
{
    return (value >= 0 ? " " : "") + GeneralText(value);
}

// The date-time of minute m in the time base in force: Local for 1, Zulu
// for 2, Base otherwise.
DateTime clockAt(Schedule &s, std::int32_t m)
{
    // The conversion leaves its result in the AppState, so it has to run before the fields are
    // read, and the next call replaces them.
    s.EpochToDate(m);
    const AppState &app = s.app();
    switch (app.TimeBase) {
    case 1:
        return app.LocalDateTime;
    case 2:
        return app.ZuluDateTime;
    default:
        return app.BaseDateTime;
    }
}

// "Start: " / "End: " line pieces: weekday, short date and the time.
std::string dayAndDate(DateTime d)
{
    return FormatDateTime(d, " ddd ") + FormatDateTime(d, "Short Date");
}

// The clock minute m and the minute asked for daylight saving are separate, because an end line
// shows the minute after the interval but takes the mark of its last minute. Zulu time gets a "z"
// and no mark.
std::string timeLine(Schedule &s, const std::string &head, std::int32_t m, std::int32_t dstMinute)
{
    const DateTime d = clockAt(s, m);
    std::string line = head + dayAndDate(d);
    if (s.app().TimeBase == 2)
        line += FormatDateTime(d, " hh:mmz ");
    else
        line += FormatDateTime(d, " hh:mm") + s.GetDST(dstMinute) + " ";
    return line + CrLf;
}

std::string headLine(const char *kind, long i, const IntervalRecord &r)
{
    // Both end minutes belong to the interval, hence the + 1. Minutes 100 to 589 make 490, so h is
    // 8 and rest is 10, and work interval 1 reads "Work1: 8h , 10m".
    const std::int32_t length = r.EndMinute - r.StartMinute + 1;
    const std::int32_t h = static_cast<std::int32_t>(std::floor(length / 60.0));
    const std::int32_t rest = length - 60 * h;
    return kind + std::to_string(i) + ":" + signed_(static_cast<double>(h)) + "h , " +
           FormatNumber(rest, "00") + "m" + CrLf;
}

// Runs one piece of a text; a piece that fails is left out.
template <class F> void piece(std::string &text, F &&f)
{
    // f runs to its end before anything is appended, so a piece that throws adds no partial text.
    skipOnFailure([&] { text += f(); });
}

std::string environmentName(int code)
{
    switch (code) {
    case 0:
        return "Excellent";
    case 4:
        return "Good";
    case 8:
        return "Fair";
    default:
        return "Poor";
    }
}

const std::array<const char *, 4> DrugNames{"Modafinil", "Amphetamine", "Caffeine", "Alcohol"};

// The drug of a drug text: the name of drug number 0..3, else the text as it
// stands (a file may carry the name itself).
std::string drugName(const std::string &text)
{
    const std::string t = Trim(text);
    // Only a single digit counts as a number: "2" gives Caffeine, while "12" or "7" comes back
    // unchanged.
    if (t.size() == 1 && t[0] >= '0' && t[0] <= '3')
        return DrugNames[static_cast<std::size_t>(t[0] - '0')];
    return t;
}

std::string doseUnit(const std::string &drug)
{
    // Compared in lower case, since a name taken from a file may be written in any case. An
    // unknown drug gets no unit.
    const std::string name = ToLower(drug);
    if (name == "modafinil" || name == "amphetamine")
        return " mg";
    if (name == "caffeine")
        return " cups";
    if (name == "alcohol")
        return " drinks";
    return {};
}

} // namespace

// With 2 units per minute, x = 5 gives 2.5 and so minute 2, while x = 7 gives 3.5 and so minute 4.
// A width of zero or less gives 0 instead of a division.
std::int32_t PointerMinute(double x, double xInc)
{
    // The default rounding of the floating-point unit sends halves to even.
    return xInc > 0 ? static_cast<std::int32_t>(std::nearbyint(x / xInc)) : 0;
}

long IntervalUnder(const VbArray<IntervalRecord> &list, std::int32_t m)
{
    if (list.empty() || list[list.lower()].StartMinute < 1)
        return 0;
    // Both ends are inclusive and the first match wins, should intervals overlap.
    for (long i = list.lower(); i <= list.upper(); ++i)
        if (list[i].StartMinute <= m && m <= list[i].EndMinute)
            return i;
    return 0;
}

std::string WorkIntervalText(Schedule &s, long i)
{
    // This also catches the 0 that IntervalUnder returns for no interval, as the lists are
    // numbered from 1.
    if (!s.SchedWorkIntervals.contains(i))
        return {};
    const IntervalRecord r = s.SchedWorkIntervals[i];
    const std::int32_t length = r.EndMinute - r.StartMinute + 1;
    std::string text;
    piece(text, [&] { return headLine("Work", i, r); });
    if (s.NonCrewWork)
        text += std::string(r.Crewing ? "Crewing: yes" : "Crewing: no") + CrLf;
    // Trim only decides whether there is a label to show; the text itself goes out untrimmed.
    if (const std::string label = r.Label.text(); !Trim(label).empty())
        text += "Label: " + label + CrLf;
    piece(text, [&] { return timeLine(s, "Start: ", r.StartMinute, r.StartMinute); });
    // EndMinute is the last minute inside the interval, so the clock shows the following one: a
    // run ending with minute 480 shows the time of minute 481.
    piece(text, [&] { return timeLine(s, "End: ", r.EndMinute + 1, r.EndMinute); });
    piece(text,
          [&] { return "Effectiveness: " + FormatNumber(r.MeanEffectiveness, "0.00") + CrLf; });
    piece(text, [&] {
        // Throwing makes piece drop the line, which avoids a division by zero. With 120 of 480
        // minutes below the criterion the line reads 25.00.
        if (length <= 0)
            throw std::domain_error("empty interval");
        return "% BCL: " + FormatNumber(r.BelowCriterion * 100.0 / length, "0.00");
    });
    // The percentage line above has no line end of its own, so the attributes bring one in front.
    if (const std::string attributes = r.Attributes.text(); !Trim(attributes).empty())
        piece(text, [&] { return CrLf + files::JoinLines(attributes); });
    return text;
}

std::string SleepIntervalText(Schedule &s, long i)
{
    if (!s.SchedSleepIntervals.contains(i))
        return {};
    const IntervalRecord r = s.SchedSleepIntervals[i];
    std::string text;
    piece(text, [&] { return headLine("Sleep", i, r); });
    if (const std::string label = r.Label.text(); !Trim(label).empty())
        text += "Label: " + label + CrLf;
    if (const std::string type = r.IntervalType.text(); !Trim(type).empty())
        text += "Type: " + type + CrLf;
    text += "Environment: " + environmentName(r.EnvCode) + CrLf;
    piece(text, [&] { return timeLine(s, "Start: ", r.StartMinute, r.StartMinute); });
    piece(text, [&] {
        if (s.app().TimeBase == 2)
            return timeLine(s, "End: ", r.EndMinute + 1, r.EndMinute);
        // Outside Zulu time the end line carries a line end only with its
        // daylight-saving mark.
        const DateTime d = clockAt(s, r.EndMinute + 1);
        std::string line = "End: " + dayAndDate(d) + FormatDateTime(d, " hh:mm ");
        if (s.GetDST(r.EndMinute) == "+")
            line += "+ " + CrLf;
        return line;
    });
    if (const std::string attributes = r.Attributes.text(); !Trim(attributes).empty())
        piece(text, [&] { return CrLf + files::JoinLines(attributes); });
    return text;
}

std::vector<std::string> EventPanelLines(Schedule &s, std::int16_t n)
{
    if (n < 1 || n > s.Header.EventCount || !s.Events.contains(n))
        return {};
    AppState &app = s.app();
    EventRecord &e = s.Events[n];
    // The sign of the type is ignored here and in the count below, so 1 and -1 are the same kind.
    const int kind = std::abs(e.EventType);
    long k = 0;
    // Numbers the event among those of its kind, itself included. With types 1, 3, -1 the third
    // event gets k = 2.
    for (std::int16_t i = 1; i <= n; ++i)
        if (s.Events.contains(i) && std::abs(s.Events[i].EventType) == kind)
            ++k;

    // The event's own place, looked up now: a zone the location tables give
    // for it replaces the one the event carried.
    LocationRecord found;
    // The place name an XML schedule file gave the event travels with the
    // event; a schedule from any other source has none.
    const std::string xmlName = s.XmlLines.empty() ? std::string() : Trim(e.LocationName.text());
    const std::string place = LookUpEventPlace(app, e, s.XTW, found);
    // e refers to the stored record, so the new delta stays with the event, and the "Change
    // (hours)" line below prints it.
    e.ZuluDelta = found.ZuluDelta;

    std::string timeText;
    // If the conversion fails, timeText stays empty and is still added below as a blank line, so
    // the lines after it keep their places.
    skipOnFailure([&] {
        std::int32_t m = e.MinuteIndex;
        s.EpochToDate(m);
        switch (app.TimeBase) {
        case 1:
            timeText = " Local time: " + FormatDateTime(app.LocalDateTime, "Short Date") + " " +
                       FormatDateTime(app.LocalDateTime, "HH:mm") + s.GetDST(e.MinuteIndex);
            // Without a known place the local time is only an estimate, so it is marked as such.
            if (ToLower(place).find("unknown") != std::string::npos)
                timeText += " (approx)";
            break;
        case 2:
            timeText = " Zulu time: " + FormatDateTime(app.ZuluDateTime, "Short Date") + " " +
                       FormatDateTime(app.ZuluDateTime, "HH:mmz");
            break;
        default:
            // Base time keeps the daylight-saving hour of the first day.
            timeText = " Base time: " + FormatDateTime(app.BaseDateTime, "Short Date") + " " +
                       FormatDateTime(app.BaseDateTime, "HH:mm") + s.GetDST(FirstMinute);
            break;
        }
    });

    static const std::array<const char *, 4> titles{" TIME ZONE CHANGE ", " DRUG ADMINISTRATION ",
                                                    " CRITICAL EVENT ", " WAYPOINT "};
    std::vector<std::string> lines;
    lines.push_back(
        std::string(kind >= 0 && kind <= 3 ? titles[static_cast<std::size_t>(kind)] : " EVENT ") +
        std::to_string(k));
    if (const std::string d = Trim(e.Description.text()); !d.empty())
        lines.push_back(" " + d);
    lines.push_back(timeText);
    // Time base 3 takes the default branch above for its clock time and adds the hours since
    // FirstMinute; 180 minutes after it gives 3.
    if (app.TimeBase == 3)
        lines.push_back("Elapsed time: " + FormatNumber((e.MinuteIndex - FirstMinute) / 60.0, "0"));
    if (kind == 0) {
        lines.push_back("  Change (hours):" + signed_(e.ZuluDelta));
    } else if (kind == 1) {
        // The number is resolved to a name first because doseUnit knows only names. Text "2" with
        // a dose of 3 gives " DRUG: Caffeine" and " Dosage: 3 cups".
        const std::string drug = drugName(e.DrugText.text());
        lines.push_back(" DRUG: " + drug);
        lines.push_back(" Dosage:" + signed_(e.Dose) + doseUnit(drug));
    }
    // The XML name wins over the looked-up place on this line only; the lookup still decides the
    // zulu delta and the "(approx)" mark.
    lines.push_back(xmlName.empty() ? " Location: " + place : "  " + xmlName);
    return lines;
}

std::vector<std::string> SchedInfoLines(Schedule &s)
{
    const ScheduleHeader &h = s.Header;
    std::vector<std::string> lines;
    lines.push_back("Name: " + RTrim(h.Name.text()));
    lines.push_back("Description: " + RTrim(h.Description.text()));
    lines.push_back("Duration (days): " + std::to_string(h.Days));
    // There is no separate location switch: a header version above 0 means on.
    lines.push_back(h.Version > 0 ? "Use Location: ON" : "Use Location: OFF");
    lines.push_back(h.PhaseShift != 0 ? "Automatic Phase Shift: ON" : "Automatic Phase Shift: OFF");
    if (h.StartDate > 0) {
        lines.push_back("Starting Date: " + FormatDateTime(h.StartDate, "Short Date"));
        lines.push_back("Zulu Delta: " + FormatNumber(s.ZDelta, "0.0"));
        lines.push_back("Starting Latitude: " + s.GetLatString());
        lines.push_back("Starting Longitude: " + s.GetLonString());
    }
    lines.push_back("Version: " + std::to_string(h.Version));
    // An import date of zero stands for no import. The value is rounded first, so anything below
    // one half counts as none too.
    if (std::lround(h.ImportDate) != 0) {
        lines.push_back("Imported Sleep Data");
        lines.push_back(FormatDateTime(h.ImportDate, "General Date"));
        lines.push_back(RTrim(h.ImportName.text()));
    }
    return lines;
}

std::vector<std::string> ImportInfoLines(const Schedule &s)
{
    // Builds both lines without testing the import date, unlike SchedInfoLines.
    return {FormatDateTime(s.Header.ImportDate, "General Date"), RTrim(s.Header.ImportName.text())};
}

} // namespace quav
