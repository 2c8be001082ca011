// Epoch-by-epoch text import: one scored epoch per line (asleep, awake or at
// work) becomes the minute flags of a new schedule.

#include "core/Convert.h"
#include "core/Latin1252.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "core/ScheduleDates.h"
#include "core/UnicodeText.h"
#include "files/CheckScheduleFile.h"
#include "files/EpochImport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quav {

namespace {

using files::ImportError;

// The longest schedule an import makes, as the schedule properties and the
// XML schedule file allow.
constexpr double MostDays = MaxScheduleDays;

// Lines end with CR LF, CR or LF. Empty lines and lines starting with "*" are
// dropped; the others are kept upper-cased. A text file is UTF-8 by
// convention, but a recorder may write code page 1252: each line is read as
// UTF-8 where its bytes are well-formed UTF-8, else as 1252 (DecodeText),
// before its letters, accented ones too, are upper-cased.
std::vector<std::string> keptLines(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ImportError("The file cannot be opened.");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw ImportError("The file cannot be read.");
    const std::string text = bytes.str();

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.front() != '*')
            lines.push_back(ToUpper(DecodeText(line)));
        start = end;
        if (start < text.size() && text[start] == '\r')
            ++start;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

// Date field, one blank and time field read together.
DateTime lineDateTime(const std::vector<std::string> &fields, std::size_t lineNumber)
{
    DateTime value = 0;
    const std::string text = Trim(fields[0]) + " " + Trim(fields[1]);
    if (!ParseDateTime(text, value))
        throw ImportError("Line " + std::to_string(lineNumber) + ": \"" + text +
                          "\" is not a date and time (MM/dd/yyyy hh:mm:ss).");
    return value;
}

bool isWork(const std::string &line)
{
    return line.find('W') != std::string::npos;
}

// The epoch code of a line of one minute or longer.
void longEpochCode(const std::string &line, bool &asleep, bool &work)
{
    work = isWork(line);
    asleep = !work && !line.empty() && line.back() == '1';
}

// Restores the program's time base on every way out of an import.
class TimeBaseGuard
{
public:
    explicit TimeBaseGuard(AppState &app) : m_app(app), m_saved(app.TimeBase) { app.TimeBase = 0; }
    ~TimeBaseGuard() { restore(); }
    void restore() { m_app.TimeBase = m_saved; }

private:
    AppState &m_app;
    std::int16_t m_saved;
};

} // namespace

bool Schedule::ImportASCII(const std::string &path)
{
    // The schedule is saved beside the file and named by it: a name too
    // long for a schedule would make a file that cannot be opened.
    if (!PublicStuff::CheckTitleLength(m_app, files::QscBeside(path)))
        return false;
    const files::ImportOptions options = files::CurrentImportOptions(m_app);
    TimeBaseGuard timeBase(m_app);

    const std::vector<std::string> lines = keptLines(path);
    ImportLines = lines;
    const std::int64_t n = static_cast<std::int64_t>(lines.size());
    auto line = [&lines](std::int64_t i) -> const std::string & {
        return lines[static_cast<std::size_t>(i - 1)];
    };

    const std::vector<std::string> first =
        n > 0 ? PublicStuff::SplitFields(line(1)) : std::vector<std::string>{};
    if (n == 0 || first.size() != 3) {
        // The message names what an epoch file starts with, so a file of
        // another kind is recognised as such.
        const std::string found = n == 0 ? "the file holds no lines to import"
                                         : "its first line holds " + std::to_string(first.size()) +
                                               (first.size() == 1 ? " field" : " fields");
        m_app.ui.message("Error importing From File " + PathText(path) + ": " + found +
                         ". An epoch-by-epoch text file starts with a line of three fields: "
                         "the start date, the start time and the epoch length in seconds "
                         "(for example 03/01/2004,00:00:00,30).");
        return false;
    }
    if (n == 1)
        throw ImportError("The file holds a first line but no epochs.");

    DateTime firstTime = lineDateTime(first, 1);
    // The epoch length is a 16-bit count of seconds, rounded half to even; a
    // longer one (or a number too large to hold at all) ends the import with
    // the conversion's overflow, which the command reports with the file.
    std::int16_t epochLength = CInt(Val(first[2]));

    // Line 2 decides the layout: three fields no more than an hour after line
    // 1 make every line an epoch, spaced by that difference.
    std::int64_t firstLine = 3;
    bool importNameFromLine2 = false;
    const std::vector<std::string> second = PublicStuff::SplitFields(line(2));
    if (second.size() == 3) {
        const DateTime secondTime = lineDateTime(second, 2);
        // Counted in seconds, not as the difference of the date-times: before
        // 30 December 1899 those count the days backwards.
        const double difference =
            static_cast<double>(DateTimeToSeconds(secondTime) - DateTimeToSeconds(firstTime));
        if (difference <= 3600) {
            epochLength = CInt(difference);
            firstLine = 1;
        } else {
            importNameFromLine2 = true;
        }
    }

    // A line 2 that is no epoch names the import, whatever its letters.
    const std::string line2Name = importNameFromLine2 ? line(2) : std::string();

    if (!files::LegalEpoch(epochLength)) {
        m_app.ui.message(std::to_string(epochLength) +
                         " seconds is not a legal epoch (sampling interval)");
        return false;
    }

    // Location and zone.
    Header.Lat = options.location.Lat;
    Header.Lon = options.location.Lon;
    Header.ZuluDelta = files::StoredZuluDelta(options.location.ZuluDelta);
    ZDelta = ZuluHours(Header.ZuluDelta);

    if (options.zulu) {
        // Zulu = base standard time - zulu delta; a fractional zone moves the
        // times by its exact minutes.
        firstTime = AddMinutes(firstTime, std::round(static_cast<double>(ZDelta) * 60));
        m_app.TimeBase = 2;
    }

    Header.StartDate = DayOf(firstTime);
    Header.Version = 6;
    // A new schedule takes the phase-shift setting the properties dialog
    // holds, as one made with New does.
    Header.PhaseShift = m_app.SchedProperties.optPhaseShift;
    const std::int64_t startOffset = std::clamp<std::int64_t>(
        (DateTimeToSeconds(firstTime) - DateTimeToSeconds(Header.StartDate)) / 60, 0, 1439);

    const double totalMinutes = static_cast<double>(n) * epochLength / 60.0;
    const double days = std::floor((totalMinutes + static_cast<double>(startOffset)) / 1440) + 1;
    if (days > MostDays) {
        m_app.ui.message("File " + PathText(path) + " covers " + FormatNumber(days, "0") +
                         " days; a schedule holds at most " + FormatNumber(MostDays, "0") +
                         " days.");
        return false;
    }
    if (const std::string problem = ScheduleDatesProblem(
            Header.StartDate, static_cast<std::int64_t>(days), ZuluHours(Header.ZuluDelta));
        !problem.empty()) {
        m_app.ui.message("File " + PathText(path) + ": " + problem);
        return false;
    }
    const std::int32_t epochMinutes = epochLength / 60;
    nDays = static_cast<std::int16_t>(days);
    Header.Days = nDays;
    MaxE = (static_cast<std::int32_t>(nDays) + 3) * 1440;

    Status.redim(1, MaxE);
    SleepSourceIndex.redim(1, MaxE);
    WorkSourceIndex.redim(1, MaxE);
    Events.redim(0, 0);
    Header.EventCount = 0;

    Header.ImportDate = firstTime;
    FileSpec = path;
    // The schedule's name is the file's, read as text and composed as a
    // typed name is, in the 50 characters of the header's field.
    Header.Name = Trim(PublicStuff::GetFileTitle(m_app, path));
    SchedName = Trim(Header.Name.text());
    const std::string fileName = PublicStuff::GetFileName(m_app, path);
    Header.ImportName = importNameFromLine2 ? line2Name : "Import " + fileName;

    SetBaselineSleep();

    // Place the epochs.
    const std::int64_t base = FirstMinute + startOffset;
    std::int64_t overlap = 0;
    const std::int16_t sleepBits = static_cast<std::int16_t>(Flag::Asleep | Flag::EnvMask);
    auto place = [&](std::int64_t m, bool asleep, bool work) {
        std::int16_t s = Status[static_cast<long>(m)];
        if (m > BaselineSleepEnd)
            s = static_cast<std::int16_t>(s & ~sleepBits);
        if (asleep)
            s = static_cast<std::int16_t>(s | Flag::Asleep);
        if (options.work) {
            s = static_cast<std::int16_t>(s & ~Flag::Work);
            if (work)
                s = static_cast<std::int16_t>(s | Flag::Work);
        }
        if ((s & Flag::Asleep) && (s & Flag::Work))
            ++overlap;
        Status[static_cast<long>(m)] = s;
    };

    if (epochLength >= 60) {
        for (std::int64_t i = firstLine; i <= n; ++i) {
            bool asleep = false;
            bool work = false;
            longEpochCode(line(i), asleep, work);
            const std::int64_t from = base + (i - firstLine) * epochMinutes;
            if (from > MaxE)
                break;
            for (std::int64_t m = from; m < from + epochMinutes && m <= MaxE; ++m)
                place(m, asleep, work);
        }
    } else {
        const std::int64_t perMinute = 60 / epochLength;
        for (std::int64_t i = firstLine; i <= n; i += perMinute) {
            std::int64_t sleepEpochs = 0;
            std::int64_t workEpochs = 0;
            for (std::int64_t j = i; j < i + perMinute && j <= n; ++j) {
                const std::string &l = line(j);
                if (isWork(l))
                    ++workEpochs;
                else if (!l.empty() && l.back() != '0')
                    ++sleepEpochs;
            }
            const std::int64_t m = base + (i - firstLine + 1) / perMinute;
            if (m > MaxE)
                break;
            place(m, sleepEpochs * 2 > perMinute, workEpochs * 2 > perMinute);
        }
    }

    GetDaylight();
    if (options.smooth)
        files::SmoothSleep(Status, MaxE, options.smoothWindow);

    if (overlap > 0)
        m_app.ui.message("Sleep and Work intervals overlap for " + std::to_string(overlap) +
                             " minutes!\r\n\r\nPlease verify that this is correct.",
                         "QUAV", platform::Buttons::OK, platform::Icon::Information);

    timeBase.restore();
    // The window keeps a date origin even when a batch hides it, so it shows
    // its own dates if the user brings it forward.
    Date0 = Header.StartDate;
    if (!m_app.BatchImportActive) {
        SchChanged = true;
        DisChanged = true;
    }

    const std::string qsc = files::QscBeside(path);
    if (!files::MayWriteQsc(m_app, qsc))
        return false;
    if (!SaveIt(qsc, SaveRequest::Unasked))
        return false;
    // The schedule's file is the .qsc now, also in a batch (whose saves leave
    // the names alone): a later Save must not aim at the text file.
    FileSpec = qsc;
    FileName = qsc.substr(qsc.find_last_of("/\\") + 1);
    ModelIt();
    view().DrawSched();
    return true;
}

} // namespace quav
