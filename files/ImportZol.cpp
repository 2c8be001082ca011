// Actigraph import: the analysed stretch of a sleep-scored recording fills
// the minute flags of a new schedule and its event marks become Critical
// events.

#include "core/Convert.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "core/ScheduleDates.h"
#include "files/CheckScheduleFile.h"
#include "files/EpochImport.h"
#include "files/ZolFunctions.h"

#include <algorithm>
#include <cmath>

namespace quav {

namespace {

// The refusal message in ImportZOL spells this limit out as text, so both have to change together.
constexpr double MostZolDays = 100;

// Holds TimeBase at 0 while it lives and gives the earlier value back however the import ends, by
// return or by exception. It must be a named local: a temporary would restore the value at once.
class TimeBaseGuard
{
public:
    explicit TimeBaseGuard(AppState &app) : m_app(app), m_saved(app.TimeBase) { app.TimeBase = 0; }
    ~TimeBaseGuard() { m_app.TimeBase = m_saved; }

private:
    AppState &m_app;
    std::int16_t m_saved;
};

} // namespace

// Reads the recording, sizes the minute arrays, places sleep and marks, then saves and models the
// schedule. Returns true only after the save has succeeded; each return of false clears SchChanged
// first. Members are filled along the way, so after false or an exception Header may already
// describe the new recording.
bool Schedule::ImportZOL(const std::string &path)
{
    // The schedule is saved beside the recording and named by it: a name
    // too long for a schedule would make a file that cannot be opened.
    if (!PublicStuff::CheckTitleLength(m_app, files::QscBeside(path))) {
        SchChanged = false;
        return false;
    }
    const files::ImportOptions options = files::CurrentImportOptions(m_app);
    TimeBaseGuard timeBase(m_app);

    files::ZolRecording rec;
    try {
        // Only ImportRefused becomes a plain false here; other exceptions go on to the caller.
        rec = files::ReadZolFile(m_app, path);
    } catch (const files::ImportRefused &) {
        SchChanged = false;
        return false;
    }

    // 30-second epochs give 2 and 120-second epochs 0.5, so dividing an epoch number by this turns
    // it into minutes.
    const float epochsPerMinute = 60.0f / static_cast<float>(rec.epochSeconds);
    const double span =
        static_cast<double>(static_cast<float>(rec.analysisLastEpoch) / epochsPerMinute) -
        static_cast<double>(static_cast<float>(rec.analysisFirstEpoch) / epochsPerMinute);
    // Halves round to the even number: a span of 720 minutes gives 1.5 and so 2 days, and 2160
    // minutes gives 2.5 and also 2 days.
    const double days = RoundHalfEven(span / 1440 + 1);

    Header.Version = 6;
    // A new schedule takes the phase-shift setting the properties dialog
    // holds, as one made with New does.
    Header.PhaseShift = m_app.SchedProperties.optPhaseShift;
    Header.Description = PathText(path);
    Header.Name = PublicStuff::GetFileTitle(m_app, path);
    Header.ImportName = "Import " + PublicStuff::GetFileName(m_app, path);
    const files::ZolDays recordingDays = files::ZolScheduleDays(rec);
    Header.ImportDate = recordingDays.importDate;
    Header.Lat = options.location.Lat;
    Header.Lon = options.location.Lon;
    Header.ZuluDelta = files::StoredZuluDelta(options.location.ZuluDelta);

    // Tested while days is still a double, before the cast to 16 bits below.
    if (days > MostZolDays) {
        m_app.ui.message("File is " + FormatNumber(days, "0") +
                         " days long.\r\nMaximum allowed is 100 days");
        SchChanged = false;
        return false;
    }
    // Reached when the last epoch lies well before the first: a span of -1440 minutes gives 0
    // days. A single epoch has span 0 and gives 1 day.
    if (days < 1)
        throw files::ImportError("The analysed range covers no days.");

    const DateTime startDate = recordingDays.startDate;
    if (const std::string problem = ScheduleDatesProblem(startDate, static_cast<std::int64_t>(days),
                                                         ZuluHours(Header.ZuluDelta));
        !problem.empty()) {
        m_app.ui.message("File " + PathText(path) + ": " + problem);
        SchChanged = false;
        return false;
    }
    nDays = static_cast<std::int16_t>(days);
    Header.Days = nDays;
    // The lead-in minutes come before the days, so 3 days need 4320 + LeadIn minutes. The arrays
    // below are indexed by this minute number, so MaxE has to be set first.
    MaxE = static_cast<std::int32_t>(nDays) * 1440 + LeadIn;

    Status.redim(1, MaxE);
    SleepSourceIndex.redim(1, MaxE);
    WorkSourceIndex.redim(1, MaxE);
    Effectiveness.redim(1, MaxE);
    Reservoir.redim(1, MaxE);
    EffLowPct.redim(1, MaxE);
    SleepIntensity.redim(1, MaxE);
    Events.redim(0, 0);
    Header.EventCount = 0;

    FileSpec = path;
    SetBaselineSleep();
    SetDefaultModel();
    const std::string name = Trim(Header.Name.text());
    Header.Name = name;
    SchedName = name;

    Header.StartDate = startDate;

    // Place the epochs.
    const auto sleepAt = [&rec](std::int64_t b) {
        // An epoch outside the stored bits counts as awake, which lets the loops below run past
        // the end of the data.
        return b >= 0 && b < static_cast<std::int64_t>(rec.sleepBits.size()) &&
               rec.sleepBits[static_cast<std::size_t>(b)];
    };
    const auto markAt = [&rec](std::int64_t b) {
        return b >= 0 && b < static_cast<std::int64_t>(rec.eventMarks.size()) &&
               rec.eventMarks[static_cast<std::size_t>(b)];
    };
    std::vector<std::int32_t> eventMinutes;
    // i is the schedule minute that belongs to epoch b. The two advance at different rates: short
    // epochs move b on by a whole minute's group, long ones move i on by several minutes.
    std::int64_t i = static_cast<std::int64_t>(rec.firstEpochMinute) + LeadIn;
    const std::int32_t seconds = rec.epochSeconds;
    for (std::int64_t b = rec.analysisFirstEpoch; b <= rec.analysisLastEpoch; ++b) {
        // Remembered because the branch for long epochs moves i on before the mark is stored.
        const std::int64_t epochMinute = i;
        bool mark = false;
        if (seconds == 60) {
            mark = markAt(b);
            if (i > MaxE)
                break;
            if (sleepAt(b) && i >= 1)
                Status[static_cast<long>(i)] =
                    static_cast<std::int16_t>(Status[static_cast<long>(i)] | Flag::Asleep);
        } else if (seconds < 60) {
            const std::int64_t perMinute = 60 / seconds;
            const std::int64_t last = std::min<std::int64_t>(b + perMinute - 1, rec.maxPoints);
            std::int64_t asleep = 0;
            for (std::int64_t k = b; k <= last; ++k)
                asleep += sleepAt(k) ? 1 : 0;
            mark = markAt(b);
            if (i > MaxE)
                break;
            // More than half of a full minute must be asleep. With 30-second epochs one of two is
            // not enough (2 > 2 fails); with 15-second epochs three of four are (6 > 4). A group
            // cut short at the end is still measured against the full minute.
            if (asleep * 2 > perMinute && i >= 1)
                Status[static_cast<long>(i)] =
                    static_cast<std::int16_t>(Status[static_cast<long>(i)] | Flag::Asleep);
            b += perMinute - 1; // the group's last epoch
        } else {
            // A 120-second epoch at minute 10 fills minutes 10 and 11; i then grows by 1 here and
            // by 1 at the loop's end, reaching 12.
            const std::int64_t length = seconds / 60;
            const bool asleep = sleepAt(b);
            // Needed because the break below leaves only the inner loop. An epoch that crosses
            // MaxE keeps its sleep up to there, but its mark is not stored.
            bool past = false;
            for (std::int64_t m = i; m < i + length; ++m) {
                if (m > MaxE) {
                    past = true;
                    break;
                }
                if (asleep && m >= 1)
                    Status[static_cast<long>(m)] =
                        static_cast<std::int16_t>(Status[static_cast<long>(m)] | Flag::Asleep);
            }
            if (past)
                break;
            mark = markAt(b);
            i += length - 1;
        }
        if (mark && epochMinute >= 1) {
            // Tested before the push, so the count still fits the 16 bits of n and
            // Header.EventCount.
            if (eventMinutes.size() >= 32767)
                throw files::ImportError(
                    "The recording marks more events than a schedule holds (32767).");
            eventMinutes.push_back(static_cast<std::int32_t>(epochMinute));
        }
        ++i;
    }

    const auto n = static_cast<std::int16_t>(eventMinutes.size());
    // i only grows and each pass stores at most one mark, so the minutes are already in ascending
    // order without repeats and need no sorting.
    if (n > 0) {
        Events.redim(1, n);
        for (std::int16_t e = 1; e <= n; ++e) {
            EventRecord r;
            r.EventType = EventKind::Critical;
            r.Description = "Actigraph event " + std::to_string(e);
            r.MinuteIndex = eventMinutes[static_cast<std::size_t>(e - 1)];
            Events[e] = r;
        }
    }
    Header.EventCount = n;
    CriticalEvents = n;

    ZDelta = ZuluHours(Header.ZuluDelta);
    // Smoothing needs all epochs in place, and comes before SaveIt and ModelIt so that both work
    // from the smoothed flags.
    if (options.smooth)
        files::SmoothSleep(Status, MaxE, options.smoothWindow);
    GetDaylight();
    SchChanged = true;
    DisChanged = true;
    Date0 = Header.StartDate;

    const std::string qsc = files::QscBeside(path);
    if (!files::MayWriteQsc(m_app, qsc)) {
        SchChanged = false;
        return false;
    }
    if (!SaveIt(qsc, SaveRequest::Unasked)) {
        SchChanged = false;
        return false;
    }
    // Until the save has succeeded FileSpec names the recording; from here on it names the
    // schedule file.
    FileSpec = qsc;
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // the name.
    FileName = qsc.substr(qsc.find_last_of("/\\") + 1);
    ModelIt();
    m_app.EditHeader = Header;
    return true;
}

} // namespace quav
