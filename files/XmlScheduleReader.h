#pragma once

// Reading an XML schedule file (.qxm, and the .ras files of the outside shift
// planner) into plain values: the header values, the sleep and work
// activities, the events and, on a separate call, the model parameters. The
// reader builds no schedule; Schedule::ReadXMLfile and
// Schedule::ImportScheduleComponents turn what it found into schedule data.
//
// Every read gets a reader of its own, so what one file holds never leaks
// into the schedule of another. Problems are told to the user as they are
// met, step by step; the result says which steps did not finish.

#include "core/AppState.h"
#include "core/Records.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quav::files {

// One Work activity. End is the last work minute (the file's end is the
// minute after it).
struct XmlWorkInterval
{
    DateTime Start = 0;
    DateTime End = 0;
    std::string WorkType;
    std::string Comment;
    std::string Label;
    std::string Crewing;
    std::string Attributes;
};

// One Sleep activity. End is as written: the minute after the last sleep
// minute.
struct XmlSleepInterval
{
    DateTime Start = 0;
    DateTime End = 0;
    std::string Environment = "Excellent";
    std::string Comment;
    std::string Label;
    std::string Attributes;
    std::string Type;
};

// What one read found.
struct XmlScheduleData
{
    std::string ScheduleName;
    bool FromConverter = false;    // CreatedBy names the outside schedule writer
    bool SavedByConverter = false; // LastSavedBy names it
    DateTime StartDate = 0;        // time of day kept
    DateTime EndDate = 0;
    std::string Description;
    bool BaseDST = false;
    float TimeZoneOffset = 0; // hours as read (or hundredths, see Schedule::ZuluHours)
    float Latitude = 0;
    float Longitude = 0;
    std::vector<XmlWorkInterval> WorkIntervals;
    std::vector<XmlSleepInterval> SleepIntervals;
    // Filled fields: EventDate, EventType (0..3), LocationIdent,
    // LocationName, Description, ZuluDelta, DrugText, Dose, Lat, Lon,
    // EventDST. The callers work out the minute index.
    std::vector<EventRecord> Events;

    // How the steps went (every failure has been reported already).
    int HeaderErrors = 0;
    bool StartDateRead = false;
    bool EndDateRead = false;
    bool ActivitiesComplete = true;
    bool EventsComplete = true;
};

// The Model element of a file.
struct XmlModel
{
    bool Present = false;         // the file has a Model element
    ModelParameterSet Parameters; // all zero when absent or unreadable
    std::int16_t PhaseShift = 0;  // 1, or the PhaseShift child, when Present
};

// A date-time text that does not have the form yyyy-mm-ddThh:mm:ss.
class XmlDateError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class XmlScheduleReader
{
public:
    explicit XmlScheduleReader(AppState &app);
    ~XmlScheduleReader();
    XmlScheduleReader(const XmlScheduleReader &) = delete;
    XmlScheduleReader &operator=(const XmlScheduleReader &) = delete;

    // Loads the file and reads the header, the activities and the events.
    // False (after "LoadDocument XML error: " + path) when the file cannot
    // be parsed; data() is then empty.
    bool ReadXMLSchedule(const std::string &path);
    const XmlScheduleData &data() const { return m_data; }

    // The model parameters of the loaded document. Puts the slow-recovery
    // constants and the sleep-environment factors of the file into the
    // model parameters store (items 14..20), as the parameters dialog shows
    // them. A failure is reported and gives an all-zero parameter set.
    XmlModel GetXMLModel();

    // Every line of the loaded file, without its line end, read as text by
    // the rule its document was read by (XmlFileLines); none when no file
    // is loaded. From the bytes the document was parsed from: the file is
    // read once, so the lines a schedule keeps are those of the document it
    // was read from, also when the file changes meanwhile.
    std::vector<std::string> FileLines() const;

    // The document operations the steps are built on.
    bool LoadXMLDocument(const std::string &path);
    // Character content of the first element of that name (exact name, in
    // document order), blanks around it dropped; empty when there is none.
    std::string GetElementText(std::string_view element) const;
    // The attribute (compared by its name without prefix) on the first
    // element of that name that carries it; empty text and a message when
    // none does.
    std::string GetAttributeText(std::string_view element, std::string_view attribute);

private:
    void GetXMLHeader();
    void GetXMLActivityIntervals();
    void GetXMLEvents();

    struct Document;
    AppState &m_app;
    std::unique_ptr<Document> m_doc;
    XmlScheduleData m_data;
};

// "2004-03-01T06:30:00" as a date-time, fields taken by position; hours,
// minutes and seconds beyond their range carry over. Throws XmlDateError on
// a text without "T", a field that is not a whole number, or an impossible
// calendar date.
DateTime ParseXMLDateTime(std::string_view text);
// "7:30" as 7.5 hours; a plain number as itself.
float ParseHoursMinutes(std::string_view text);
// The first 10 fields of a text (split at commas, semicolons and tabs), one
// per line, CR LF between them.
std::string JoinLines(const std::string &text);

} // namespace quav::files
