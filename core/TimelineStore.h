#pragma once

// The mission timeline set-up ("Define Timeline Printout") as values: which
// columns to print, the row step, the page size the layout assumes, colour
// highlights, and, for one printout, the start and end events, the base name
// and the mission title. One store lives in AppState for the whole run; the
// Qt dialog shows and edits it, the printout (core/TimelinePrint.h) reads it.
//
// Columns, step, page size and colours last for the run (the first four are
// also kept in the user settings file); the event lists, the two event
// choices, the base name and the title are rebuilt for every printout.

#include "core/Records.h"
#include "core/VbArray.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quav {

struct AppState;
struct UserParameters;

// One printable column: the check box caption, the heading printed over the
// column and its width in digit widths of the printout font.
struct TimelineColumn
{
    const char *caption;
    const char *heading;
    int width;
    bool designChecked;
};

inline constexpr int TimelineColumnCount = 11;
extern const std::array<TimelineColumn, TimelineColumnCount> TimelineColumns;

// Column indices, in print order.
namespace TimelineCol {
constexpr int DayNumber = 0;
constexpr int Date = 1;
constexpr int BaseTime = 2;
constexpr int LocalTime = 3;
constexpr int ZuluTime = 4;
constexpr int Effectiveness = 5;
constexpr int LatLon = 6;
constexpr int Illumination = 7;
constexpr int Sleep = 8;
constexpr int Work = 9;
constexpr int Events = 10;
} // namespace TimelineCol

// What "Print" does with the present values: go on, or stay open with a
// message and/or a corrected text in one field, which gets the focus.
struct TimelineCheck
{
    enum class Field { None, Width, Height, StartList, Resolution };
    bool pass = false;
    std::string message; // empty: no message
    Field focus = Field::None;
    std::string corrected; // empty: no correction; else the focused field's new text

    bool operator==(const TimelineCheck &) const = default;
};

class TimelineStore
{
public:
    TimelineStore();

    // ---- values kept for the run -------------------------------------------
    std::array<bool, TimelineColumnCount> Column{};
    bool Colors = true;
    std::string Width = "8.5"; // inches, as typed
    std::string Height = "11"; // inches, as typed

    // The row step: always one of ResolutionChoices, shown by the list and
    // the label alike, so the check and the printout read the same value.
    static const std::array<const char *, 2> ResolutionChoices; // "30", "60"
    const std::string &Resolution() const { return m_resolution; }
    // Picks a step; a text that is not one of the choices picks "30".
    void SelectResolution(const std::string &text);
    // The step in minutes: 30 or 60.
    int Step() const { return m_resolution == "60" ? 60 : 30; }

    // The user settings file's keys (TLCol0..10, TLRez, TLWidth, TLHeight).
    void FromSettings(const UserParameters &p);
    void ToSettings(UserParameters &p) const;

    // ---- one printout ----------------------------------------------------------
    std::string Base;
    std::string MissionTitle;
    // Entries of both event lists: "none" first, then the trimmed
    // description of each event, so entry n is event n.
    std::vector<std::string> EventList{"none"};
    // Copies of the schedule's events the lists were built from (1-based).
    VbArray<EventRecord> TimelineEvents;
    // The chosen entries; 0 is "none".
    int StartIndex = 0;
    int EndIndex = 0;
    const std::string &StartEvent() const { return entry(StartIndex); }
    const std::string &EndEvent() const { return entry(EndIndex); }
    // True after Cancel or the close box; false from each activation on.
    bool Cancelled = false;

    // Empties the event lists to their "none" entry (every printout).
    void ClearEventLists();
    // Fills the lists from a schedule with two or more events: start at the
    // first event (the base named after its place), end at the last, the
    // schedule's name as the title.
    void Prepare(AppState &app, const ScheduleHeader &header, const VbArray<EventRecord> &events);
    // A start entry chosen: "none" makes the base "unknown"; an event names
    // the base after its place, replacing whatever was typed there.
    void SelectStart(AppState &app, int index);
    void SelectEnd(int index);
    // Each showing: not cancelled, and an empty base or title reads "unknown".
    void Activate();

    // The checks of "Print", in order; nothing is changed here.
    TimelineCheck CheckPrint() const;
    // CheckPrint and its correction applied; true when the printout may go on.
    TimelineCheck Print();

private:
    const std::string &entry(int index) const;

    std::string m_resolution = "30";
};

} // namespace quav
