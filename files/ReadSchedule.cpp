// Opening a schedule file into a new schedule.

#include "core/Convert.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "files/BinaryScheduleFile.h"
#include "files/CheckScheduleFile.h"
#include "files/EventNames.h"
#include "files/EventRecordCheck.h"
#include "files/OldEvents.h"
#include "files/XmlCoordinates.h"

#include <exception>
#include <string>
#include <vector>

namespace quav {

std::int32_t Schedule::ReadScheduleFile(const std::string &path)
{
    const std::string ext = PublicStuff::FileType(path);
    const bool xml = ext == "qxm" || ext == "ras";
    if (xml) {
        if (!ReadXMLfile(path))
            return 0;
    } else {
        NonCrewWork = false;

        // Everything is read and checked before the schedule takes any of it,
        // so a file that cannot be read leaves the schedule as it was.
        files::QscContents file;
        try {
            file = files::LoadScheduleFile(path);
        } catch (const std::exception &e) {
            PublicStuff::ReportReadError(m_app, path, e.what());
            return 0;
        }

        // Events: the records the file holds, in today's form and named.
        std::vector<EventRecord> events;
        std::string eventProblem;
        if (file.EventsRead < file.EventsAnnounced)
            eventProblem = "The file ends after " + std::to_string(file.EventsRead) + " of its " +
                           std::to_string(file.EventsAnnounced) +
                           " event records; the schedule opens without the others.";
        files::UnnamedEventCounts named{TimezoneEvents, DrugEvents, CriticalEvents, WayPoints};
        const auto dropEvents = [&](const std::exception &e) {
            eventProblem = std::string("The events cannot be read (") + e.what() +
                           "); the schedule opens without them.";
            events.clear();
            named = {TimezoneEvents, DrugEvents, CriticalEvents, WayPoints};
        };
        try {
            if (file.CurrentEventForm)
                events = file.Events;
            else
                for (const files::OldEventRecord &old : file.OldEvents)
                    events.push_back(files::OldEventFields(old));
            files::NameUnnamedEvents(events, named);
        } catch (const std::exception &e) {
            dropEvents(e);
        }
        // An event the program cannot show or place refuses the file, as its
        // header would; the records are checked before the old ones look
        // their places up.
        if (const std::string problem = files::EventRecordsProblem(events, file.Header);
            !problem.empty()) {
            PublicStuff::ReportReadError(m_app, path, problem);
            return 0;
        }
        if (!file.CurrentEventForm) {
            try {
                for (EventRecord &e : events)
                    files::LookUpOldEventPlace(m_app, e);
            } catch (const std::exception &e) {
                dropEvents(e);
            }
        }

        ScheduleHeader header = file.Header;
        if (!path.empty())
            header.Name = PublicStuff::GetFileName(m_app, path);

        // The schedule takes the file.
        Header = header;
        SchedName = Trim(Header.Name.text());
        nDays = Header.Days;
        MaxE = files::MaxEForDays(Header.Days);
        Date0 = Header.StartDate;
        ZDelta = ZuluHours(Header.ZuluDelta);
        Status.redim(1, MaxE);
        for (std::int32_t m = 1; m <= MaxE; ++m)
            Status[m] = file.Status[static_cast<std::size_t>(m - 1)];
        WorkSourceIndex.redim(1, MaxE);
        SleepSourceIndex.redim(1, MaxE);

        Header.EventCount = static_cast<std::int16_t>(events.size());
        if (events.empty()) {
            Events.redim(0, 0);
        } else {
            Events.redim(1, Header.EventCount);
            for (std::int16_t i = 1; i <= Header.EventCount; ++i)
                Events[i] = events[static_cast<std::size_t>(i - 1)];
        }
        TimezoneEvents = named.timezone;
        DrugEvents = named.drug;
        CriticalEvents = named.critical;
        WayPoints = named.waypoints;
        // Named waypoints mean the stored daylight-saving marks may not fit
        // them; otherwise the marks as stored stand.
        if (WayPoints > 0)
            SetDST();

        if (!eventProblem.empty())
            PublicStuff::ReportReadError(m_app, path, eventProblem);
    }

    // Both kinds of file: the derived state and the model run.
    try {
        SleepMarkStart = 0;
        AwakeMarkStart = 0;
        WorkMarkStart = 0;
        if (Header.Version > 0)
            GetDaylight(xml ? files::EventHeldAsRead : nullptr);
        SetParamsForm();
        ZDelta = ZuluHours(Header.ZuluDelta);
        // One page shows the whole schedule; 32 bits so long schedules open.
        m_app.DisplaySpanHours = static_cast<std::int32_t>(Header.Days) * 24;
        DialogModel = Header.Model;
        ModelIt();
        MoveSharedCursor(FirstMinute);
        DST = (Status.valueAt(FirstMinute) & Flag::DST) ? 1 : 0;
    } catch (const std::exception &e) {
        PublicStuff::ReportReadError(m_app, path, e.what());
        return 0;
    }
    return MaxE;
}

} // namespace quav
