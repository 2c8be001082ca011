// The schedule as a whole: publishing it to the editors and taking over an
// edited header (length, home position, zone, daylight-saving start).

#include "core/Schedule.h"

#include "core/Convert.h"
#include "core/PublicStuff.h"
#include "core/ScheduleDates.h"
#include "files/EventRecordCheck.h"

#include <cmath>

namespace quav {

namespace {

// A description as compared: cut at its first NUL, trimmed, "*" when empty.
std::string DescriptionKey(const FixedText<50> &d)
{
    return PublicStuff::TextOrStar(d.raw());
}

std::string NameKey(const FixedText<50> &n)
{
    const std::string raw = n.raw();
    return ToLower(Trim(raw.substr(0, raw.find('\0'))));
}

double Round3(double v)
{
    return RoundHalfEven(v, 3);
}

// The program runs on one thread.
std::uint64_t nextScheduleId()
{
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

Schedule::Schedule(AppState &app, ScheduleView *view)
    : m_app(app)
    , m_view(view)
    , m_id(nextScheduleId())
{}

// The schedule name becomes a file name in the current folder. A name is
// free text, so nothing in it may lead elsewhere: separators, "..", and
// control characters are replaced.
std::string Schedule::FileNameFromScheduleName(const std::string &name)
{
    std::string out = PublicStuff::WithoutSeparators(name);
    std::size_t pos;
    while ((pos = out.find("..")) != std::string::npos)
        out.replace(pos, 2, "_");
    if (out == ".")
        out = "_";
    return out;
}

void Schedule::CopyArrays()
{
    // The editors work on these copies and write them back whole: shares
    // typed into the minute table must be in them.
    view().TableToArray();
    m_app.ActiveStatus = Status;
    m_app.ActiveEffectiveness = Effectiveness;
    m_app.ActiveReservoir = Reservoir;
    m_app.ActiveLatTrack = LatTrack;
    m_app.ActiveLonTrack = LonTrack;
    m_app.ActiveHeader = Header;
    if (Header.EventCount > 0) {
        if (Events.empty())
            Events.redim(1, Header.EventCount);
        else
            Events.redimPreserve(Header.EventCount);
        m_app.ActiveEvents.redim(1, Header.EventCount);
        for (long i = 1; i <= Header.EventCount; ++i)
            m_app.ActiveEvents[i] = Events[i];
    }
}

void Schedule::CheckHeaderChanges()
{
    ScheduleHeader &edit = m_app.EditHeader;
    bool changed = false;

    ZDelta = ZuluHours(edit.ZuluDelta);
    LastLat = Round3(edit.Lat);
    LastLon = Round3(edit.Lon);

    const bool moved = Round3(edit.Lat) != Round3(Header.Lat) ||
                       Round3(edit.Lon) != Round3(Header.Lon) ||
                       edit.ZuluDelta != Header.ZuluDelta || edit.PhaseShift != Header.PhaseShift;

    // A schedule has at least one day; a length below that is not taken over.
    if (edit.Days < 1)
        edit.Days = Header.Days;

    if (edit.Days == Header.Days) {
        changed = moved || edit.Version != Header.Version ||
                  NameKey(edit.Name) != NameKey(Header.Name) ||
                  DescriptionKey(edit.Description) != DescriptionKey(Header.Description) ||
                  edit.StartDate != Header.StartDate;
    } else {
        const bool shorter = edit.Days < Header.Days;
        const std::string question =
            shorter
                ? "Do you want to shorten the schedule to " + std::to_string(edit.Days) + " days?"
                : "Do you want to lengthen the schedule to " + std::to_string(edit.Days) + " days?";
        const platform::Answer answer =
            m_app.ui.message(question, "QUAV", platform::Buttons::YesNo, platform::Icon::Question);
        if (answer != platform::Answer::Yes) {
            edit.Days = Header.Days;
        } else {
            MaxE = MaxEFor(edit.Days);
            Header.Days = edit.Days;
            nDays = edit.Days;
            if (Status.empty())
                Status.redim(1, MaxE);
            else
                Status.redimPreserve(MaxE);
            if (shorter) {
                // Events are sorted: from the first one past the new end on,
                // none counts any more. An event exactly at the end stays.
                const long count = std::min<long>(Header.EventCount, Events.upper());
                for (long i = 1; i <= count && Events.contains(i); ++i) {
                    if (Events[i].MinuteIndex > MaxE) {
                        edit.EventCount = static_cast<std::int16_t>(i - 1);
                        break;
                    }
                }
            }
        }
        changed = true;
    }

    // The start date was accepted for the length the planner typed; with the
    // length kept instead it may reach past the calendar, and then the
    // schedule keeps its start date as well.
    if (const std::string problem =
            ScheduleDatesProblem(edit.StartDate, edit.Days, ZuluHours(edit.ZuluDelta));
        !problem.empty()) {
        m_app.ui.message(problem + "\r\nThe schedule keeps its start date, " +
                             FormatDateTime(Header.StartDate, "MM/dd/yyyy") + ".",
                         "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
        edit.StartDate = Header.StartDate;
    }
    // Events before the start or after the end move with the start date; one
    // moved off the calendar would make a file no reader takes again.
    // (A shortened schedule has let go of the events past its new end.)
    if (edit.StartDate != Header.StartDate) {
        const long count = std::min<long>(edit.EventCount, Events.upper());
        for (long i = 1; i <= count && Events.contains(i); ++i) {
            const std::string problem = files::EventRecordProblem(
                static_cast<std::size_t>(i), Events[i], Events[i].MinuteIndex, edit.StartDate,
                edit.Days, ZuluHours(edit.ZuluDelta));
            if (problem.empty())
                continue;
            m_app.ui.message("With the start date " + FormatDateTime(edit.StartDate, "MM/dd/yyyy") +
                                 ": " + problem + "\r\nThe schedule keeps its start date, " +
                                 FormatDateTime(Header.StartDate, "MM/dd/yyyy") + ".",
                             "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
            edit.StartDate = Header.StartDate;
            break;
        }
    }

    m_app.ui.processEvents();

    const SchedPropertiesStore &props = m_app.SchedProperties;
    if (props.chkDST != props.cDST) {
        DST = props.chkDST;
        std::int32_t end = MaxE;
        const long count = std::min<long>(Header.EventCount, Events.upper());
        for (long i = 1; i <= count && Events.contains(i); ++i) {
            // Only a waypoint without daylight saving ends the start span.
            if (Events[i].EventType == Waypoint) {
                end = MinuteBefore(Events[i].MinuteIndex);
                break;
            }
        }
        SetDSTEp(1, end, DST == 1 ? 1 : 0);
        SetBaselineSleep();
        changed = true;
    }

    if (changed) {
        Header = edit;
        Date0 = Header.StartDate;
        // The schedule stays in its own folder: the shared current folder
        // is that of whichever window last showed its caption. Only Save As
        // takes it elsewhere.
        std::string folder = PublicStuff::FolderPart(FileSpec);
        if (folder.empty())
            folder = PublicStuff::StartFolder(m_app);
        FileSpec = folder + FileNameFromScheduleName(RTrim(Header.Name.text()));
        FileSpecOfName = FileSpec;
        if (Header.Version > 0)
            GetDaylight();
        SchChanged = true;
        DisChanged = true;
        ModelIt();
        if (view().SchedInfoVisible())
            view().ShowSchedInfo();
    }

    view().SetCaption("");
}

} // namespace quav
