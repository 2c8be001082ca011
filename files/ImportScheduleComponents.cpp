// File > Import Data > Events / Work Intervals: the events, or the work
// minutes, of another schedule file merged into this schedule at the same
// calendar date and time. What falls outside this schedule is dropped. The
// merge is worked out on copies and taken over whole, or not at all.

#include "core/Convert.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "files/BinaryScheduleFile.h"
#include "files/CheckScheduleFile.h"
#include "files/EventNames.h"
#include "files/EventRecordCheck.h"
#include "files/OldEvents.h"
#include "files/XmlScheduleReader.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <vector>

namespace quav {

namespace {

using platform::Icon;

constexpr const char *ImportFilter = "Schedule files (*.qsc, *.qxm)|*.qsc; *.qxm";

// What the other file offers.
struct ImportSource
{
    // Tells which group below is filled: status and events for a binary file, xmlData for an XML
    // file. The dates and hasWork are set for both.
    bool xml = false;
    DateTime start = 0;
    DateTime end = 0;
    bool hasWork = false;
    // Binary file: its status words (minutes 1..MaxE) and its events.
    std::vector<std::int16_t> status;
    std::vector<EventRecord> events;
    // XML file: what the reader found.
    files::XmlScheduleData xmlData;
};

// Minute boundaries from start to date + 4321, in 64 bits.
std::int64_t minuteIndex64(DateTime start, DateTime date)
{
    // Cuts the seconds off both dates before they are subtracted, so minute boundaries are counted
    // and not elapsed time: from 08:00:30 to 08:01:10 is one minute, though only 40 seconds pass.
    auto wholeMinute = [](DateTime value) {
        const DateParts p = SplitDateTime(value);
        return DateTimeToMinutes(MakeDateTime(p.year, p.month, p.day, p.hour, p.minute, 0));
    };
    // The start itself gives FirstMinute and earlier dates give less, even negative numbers.
    // Callers must check the range before they narrow the result.
    return wholeMinute(date) - wholeMinute(start) + FirstMinute;
}

std::string shortDate(DateTime d)
{
    return FormatDateTime(d, "Short Date");
}

} // namespace

// Index 0 takes the events, other values the work minutes. Both kinds of file are first brought
// into one ImportSource, then tested for overlap, then shifted to this schedule's minutes. Status,
// Events and Header are assigned only after the last check of their branch, so a return before
// that leaves them as they were.
void Schedule::ImportScheduleComponents(std::int16_t Index)
{
    AppState &app = m_app;
    platform::FileDialogRequest request;
    request.filter = ImportFilter;
    request.title = "Select file for data import";
    request.initialDir = PublicStuff::StartFolder(app);
    request.fileName = "";
    const platform::FileDialogResult chosen = app.ui.openFile(request);
    // A dismissed dialog or an empty path ends the import without a message.
    if (!chosen.accepted || chosen.paths.empty() || chosen.paths.front().empty())
        return;
    const std::string ImportFilePath = chosen.paths.front();
    const std::string type = PublicStuff::FileType(ImportFilePath);
    const bool events = Index == 0;

    // Only tells the user. It does not end the import, so the checks below have to return right
    // after calling it.
    auto nothingImported = [&](const std::string &why) {
        app.ui.message("Nothing was imported from " + PathText(ImportFilePath) + ".\r\n" + why,
                       "Import", platform::Buttons::OK, Icon::Exclamation);
    };

    try {
        // 1. What the other file holds.
        ImportSource src;
        if (type == "qsc") {
            files::QscContents file;
            try {
                file = files::LoadScheduleFile(ImportFilePath);
            } catch (const std::exception &e) {
                nothingImported(e.what());
                return;
            }
            src.start = file.Header.StartDate;
            // The end is the start of the last day, not its last minute: 3 days from the 1st at
            // 00:00 end on the 3rd at 00:00. schedEnd below follows the same rule, so the two can
            // be compared.
            src.end = AddMinutes(file.Header.StartDate, (file.Header.Days - 1) * 1440.0);
            // Has to come before the next statement, which moves the status words out of
            // file.Status.
            src.hasWork = std::any_of(file.Status.begin(), file.Status.end(),
                                      [](std::int16_t w) { return (w & Flag::Work) != 0; });
            src.status = std::move(file.Status);
            // Missing event records stop only an event import. The work minutes come from the
            // status words, so they can still be taken from such a file.
            if (events && file.EventsRead < file.EventsAnnounced) {
                nothingImported("The file ends after " + std::to_string(file.EventsRead) +
                                " of its " + std::to_string(file.EventsAnnounced) +
                                " event records.");
                return;
            }
            if (file.CurrentEventForm)
                src.events = std::move(file.Events);
            else
                for (const files::OldEventRecord &old : file.OldEvents)
                    src.events.push_back(files::OldEventFields(old));
            // The events come as the file shows them when it is opened: an
            // event stored without a description has the name the file's
            // own window gives it, as in the XML file saved from there.
            files::UnnamedEventCounts named;
            files::NameUnnamedEvents(src.events, named);
            // A file that would not open for its events gives none of them;
            // checked before the old records look their places up.
            if (events) {
                // A work import skips this check, since it uses nothing from the event records.
                if (const std::string problem = files::EventRecordsProblem(src.events, file.Header);
                    !problem.empty()) {
                    nothingImported(problem);
                    return;
                }
            }
            if (!file.CurrentEventForm)
                for (EventRecord &e : src.events)
                    files::LookUpOldEventPlace(app, e);
        } else if (type == "qxm" || type == "ras") {
            files::XmlScheduleReader reader(app);
            if (!reader.ReadXMLSchedule(ImportFilePath))
                return; // the reader has said why
            src.xml = true;
            src.xmlData = reader.data();
            const files::XmlScheduleData &x = src.xmlData;
            // Both dates go into the overlap test, and the start also fixes the offset between the
            // two minute counts, so neither may be missing.
            if (!x.StartDateRead || !x.EndDateRead) {
                nothingImported(
                    "The file's start or end date is missing or is not a valid date-time.");
                return;
            }
            // Only the half being imported has to be complete: unreadable events do not block a
            // work import, nor unreadable activities an event import.
            if (events ? !x.EventsComplete : !x.ActivitiesComplete) {
                nothingImported(events ? "Not all of its events could be read."
                                       : "Not all of its sleep and work activities could be read.");
                return;
            }
            src.start = x.StartDate;
            src.end = x.EndDate;
            src.hasWork = !x.WorkIntervals.empty();
        } else {
            nothingImported("Only schedule files (*.qsc, *.qxm) can be imported from.");
            return;
        }

        // 2. The two schedules must share some time.
        const DateTime schedStart = Header.StartDate;
        const DateTime schedEnd = AddMinutes(schedStart, (nDays - 1) * 1440.0);
        // Compared as straight day counts: before 30 December 1899 a
        // date-time counts its day backwards and its time of day forwards,
        // so its plain value does not grow with the time of day.
        const double srcFrom = LinearDays(src.start);
        const double srcTo = LinearDays(src.end);
        const double schedFrom = LinearDays(schedStart);
        // No overlap means that both ends of the other file lie before this schedule, or that its
        // start lies after the start of this schedule's last day. Equal dates pass: a binary file
        // of 3 days from the 8th ends on the 10th at 00:00, and still shares that day with a
        // schedule starting then.
        if ((srcFrom < schedFrom && srcTo < schedFrom) || srcFrom > LinearDays(schedEnd)) {
            app.ui.message("Import file does not overlap the open schedule file.\r\n\r\n"
                           "Schedule file: " +
                               PathText(FileSpec) +
                               "\r\n"
                               "    Starts on " +
                               shortDate(schedStart) +
                               "\r\n"
                               "    Ends on " +
                               shortDate(schedEnd) +
                               "\r\n\r\n"
                               "Import file: " +
                               PathText(ImportFilePath) +
                               "\r\n"
                               "    Starts on " +
                               shortDate(src.start) +
                               "\r\n"
                               "    Ends on " +
                               shortDate(src.end) + "\r\n",
                           "Date mismatch", platform::Buttons::OK, Icon::Exclamation);
            return;
        }
        // Minute i of the other file is minute i + offset here.
        const std::int64_t offset = minuteIndex64(schedStart, src.start) - FirstMinute;
        // Keeps imported data out of this schedule's lead-in and past its end. With the other file
        // starting one day earlier, offset is -1440: its minute LeadIn + 1 falls into the lead-in
        // and is dropped, while LeadIn + 1441 becomes LeadIn + 1 and is kept. The parameter stays
        // 64 bits wide so that a far-off date is rejected before it is narrowed.
        auto inSchedule = [&](std::int64_t j) { return j > LeadIn && j <= MaxE; };

        if (!events) {
            // 3. Work minutes.
            if (!src.hasWork) {
                app.ui.message(PathText(ImportFilePath) + " does not contain any work intervals.",
                               "No work intervals", platform::Buttons::OK, Icon::Exclamation);
                return;
            }
            VbArray<std::int16_t> status = Status;
            std::int32_t count = 0;
            auto mark = [&](std::int64_t j) {
                if (!inSchedule(j) || !status.contains(static_cast<long>(j)))
                    return;
                // The work bit is added with OR, so the minute's other flags, such as Asleep,
                // survive, and work already in this schedule is not removed.
                status[static_cast<long>(j)] =
                    static_cast<std::int16_t>(status[static_cast<long>(j)] | Flag::Work);
                ++count; // already work or not: counted
            };
            // status[k] holds minute k + 1, so beginning at k = LeadIn takes the first minute
            // after the lead-in, and mark() gets k + 1 plus the offset.
            if (!src.xml) {
                // The other file's lead-in is not taken.
                for (std::size_t k = LeadIn; k < src.status.size(); ++k)
                    if (src.status[k] & Flag::Work)
                        mark(static_cast<std::int64_t>(k) + 1 + offset);
            } else {
                for (const files::XmlWorkInterval &w : src.xmlData.WorkIntervals) {
                    // src.start cancels out over the two steps, so s and e are the minutes counted
                    // from this schedule's start.
                    const std::int64_t s = minuteIndex64(src.start, w.Start) + offset;
                    const std::int64_t e = minuteIndex64(src.start, w.End) + offset;
                    // The interval is clipped before the loop, so a very long one does not run
                    // through minutes that mark() would drop. Its end minute is included: 08:00 to
                    // 08:10 covers 11 minutes.
                    for (std::int64_t j = std::max<std::int64_t>(s, LeadIn + 1);
                         j <= std::min<std::int64_t>(e, MaxE); ++j)
                        mark(j);
                }
            }
            app.ui.message(std::to_string(count) + " work minutes imported", "Work Import",
                           platform::Buttons::OK, Icon::Information);
            // When no minute fell inside the schedule the copy is discarded and the schedule is
            // not flagged as changed.
            if (count > 0) {
                Status = std::move(status);
                SchChanged = true;
                view().ShowWork();
            }
            return;
        }

        // 4. Events.
        const std::size_t n = src.xml ? src.xmlData.Events.size() : src.events.size();
        if (n == 0) {
            app.ui.message(PathText(ImportFilePath) + " has no events", "No events!",
                           platform::Buttons::OK, Icon::Exclamation);
            return;
        }
        // Parallel lists: minutes[k] belongs to candidates[k]. The minute is kept apart in 64 bits
        // and goes into the record only once it is known to lie in the schedule.
        std::vector<EventRecord> candidates;
        std::vector<std::int64_t> minutes;
        if (src.xml) {
            const std::vector<EventRecord> &file = src.xmlData.Events;
            for (std::size_t k = 0; k < file.size(); ++k) {
                const EventRecord &read = file[k];
                // The event's own date-time, placed directly in this schedule.
                const std::int64_t minute = minuteIndex64(schedStart, read.EventDate);
                // One event with a problem refuses the whole import, even if the others are good.
                // Events are numbered from 1 here, hence k + 1.
                if (const std::string problem = files::EventRecordProblem(
                        k + 1, read, minute, schedStart, nDays, ZuluHours(Header.ZuluDelta));
                    !problem.empty()) {
                    nothingImported(problem);
                    return;
                }
                // Only the fields set here are carried over from an XML event; the others keep the
                // defaults of EventRecord. Binary events are copied whole.
                EventRecord e;
                // A nonzero EventDST is carried as the sign of the type: type 3 becomes -3.
                e.EventType = read.EventDST != 0 ? static_cast<std::int16_t>(-read.EventType)
                                                 : read.EventType;
                e.Description = Trim(read.Description.text());
                e.Lat = read.Lat;
                e.Lon = read.Lon;
                e.ZuluDelta = read.ZuluDelta;
                minutes.push_back(minute);
                candidates.push_back(e);
            }
        } else {
            for (const EventRecord &e : src.events) {
                // The record's own minute counts from the other file's start. With that file
                // starting one day after this schedule, offset is 1440 and minute LeadIn + 10
                // becomes LeadIn + 1450.
                minutes.push_back(static_cast<std::int64_t>(e.MinuteIndex) + offset);
                candidates.push_back(e);
            }
        }

        // This schedule's own events go in first, so they win over an imported event at the same
        // minute.
        std::vector<EventRecord> merged;
        for (long i = 1; i <= Header.EventCount && Events.contains(i); ++i)
            merged.push_back(Events[i]);
        // Each candidate ends up in exactly one of these counts. Bounds are tested first, so an
        // event outside the schedule is not also compared for duplicates.
        int imported = 0, outOfBounds = 0, duplicates = 0;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (!inSchedule(minutes[k])) {
                ++outOfBounds;
                continue;
            }
            const std::int32_t m = static_cast<std::int32_t>(minutes[k]);
            // The minute alone makes a duplicate; type and description are not compared. As merged
            // grows with each accepted event, the second of two imported events at one minute is
            // dropped as well.
            if (std::any_of(merged.begin(), merged.end(),
                            [m](const EventRecord &e) { return e.MinuteIndex == m; })) {
                ++duplicates;
                continue;
            }
            EventRecord e = candidates[k];
            e.MinuteIndex = m;
            merged.push_back(e);
            ++imported;
        }
        // Header.EventCount has 16 bits, so 32000 own events and 800 new ones are refused as a
        // whole. This has to come before the success message and the assignments.
        if (merged.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
            nothingImported("A schedule holds at most " +
                            std::to_string(std::numeric_limits<std::int16_t>::max()) + " events.");
            return;
        }
        // Imported events were appended at the end and must be sorted in among the others. The
        // stable sort leaves own events that share a minute in their present order.
        std::stable_sort(merged.begin(), merged.end(),
                         [](const EventRecord &a, const EventRecord &b) {
                             return a.MinuteIndex < b.MinuteIndex;
                         });

        std::string text =
            std::to_string(imported) + " events imported from " + ImportFilePath + "\r\n";
        if (outOfBounds > 0)
            text +=
                std::to_string(outOfBounds) + " events were NOT imported: date out of bounds\r\n";
        if (duplicates > 0)
            text += std::to_string(duplicates) + " events were NOT imported: duplicate";
        app.ui.message(text, "Event import", platform::Buttons::OK, Icon::Information);

        if (imported > 0) {
            // Events counts from 1, so the earliest event lands in Events[1]. Header.EventCount
            // must change together with the array, as loops such as the one filling merged run up
            // to it.
            Events.redim(1, static_cast<long>(merged.size()));
            std::copy(merged.begin(), merged.end(), Events.data().begin());
            Header.EventCount = static_cast<std::int16_t>(merged.size());
            DisChanged = true;
            SchChanged = true;
            view().DrawSched();
        }
    } catch (const std::exception &e) {
        nothingImported(e.what());
    }
}

} // namespace quav
