#pragma once

// The date and time arithmetic of the event dialog and the event table: an
// event's minute index shown on the base, local and Zulu clocks, the entry
// texts typed on one of them turned back into a minute index, the date and
// hour lists offered for entry, and the one-hour shift of the local entry
// when daylight-saving time is switched at the event.
//
// Marks: a base text carries "+" when the schedule starts in daylight-saving
// time (base times keep that state throughout), a local text "+" when
// daylight-saving time is in force at the event, a Zulu text "z". Texts are
// read after their trailing marks are removed.

#include "core/Records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quav::EventTimes {

// The clock the entry texts are typed in.
enum Entry : int { Base = 0, Local = 1, Zulu = 2 };

// The entry clock for a time base: Mission (3) has no entry clock of its
// own and enters base times.
int EntryFor(int timeBase);

// What every conversion needs to know about the schedule and the event.
struct Clock
{
    DateTime StartDate = 0; // 00:00 base time of day 0 (minute 4321)
    std::int16_t Days = 0;
    float H = 0;           // schedule's zulu delta, hours
    float E = 0;           // event's zulu delta, hours
    bool BaseDST = false;  // the schedule starts in daylight-saving time
    bool EventDST = false; // daylight-saving time is in force at the event

    std::int32_t MaxE() const { return MaxEFor(Days); }
};

// The three clock readings of a minute (no limits applied).
struct Instants
{
    DateTime Base = 0;
    DateTime Zulu = 0;
    DateTime Local = 0;
};
Instants MinuteInstants(const Clock &clock, std::int32_t m);

// The six readouts of a minute: dates in the short date form, times "HH:mm",
// each with the mark of its clock.
struct Readouts
{
    std::string bDate, bTime, lDate, lTime, zDate, zTime;
    // The date and time texts of one clock.
    const std::string &date(int entry) const;
    const std::string &time(int entry) const;
};
Readouts MinuteReadouts(const Clock &clock, std::int32_t m);

// The mark the texts of a clock carry.
std::string Mark(const Clock &clock, int entry);

// How entry texts read.
enum class Reading {
    Converted,  // minute holds the minute index
    Empty,      // the date or the time text is blank
    NoDigit,    // a text holds no digit at all
    Unreadable, // the texts form no date and time (25:99, 13/45/2026, a
                // date-time in the date box, ...)
};
struct Conversion
{
    Reading reading = Reading::Empty;
    // Not limited to the schedule; a date too far away for a minute index
    // gives the lowest or highest one, on its side of the schedule.
    std::int32_t minute = 0;
    // Of texts not converted, the date text is the one at fault: blank, or
    // not a day on its own (otherwise the time text is).
    bool dateUnreadable = false;
};
// The minute index of the date and time typed on the entry clock:
// base texts lose the daylight-saving hour of the schedule's start, local
// texts the zone difference (and the event's daylight-saving hour), Zulu
// texts gain the schedule's zulu delta.
Conversion EntryToMinute(const Clock &clock, int entry, const std::string &dateText,
                         const std::string &timeText);

// The minute held inside the schedule's minutes 1..MaxE; `late` tells that
// it lay beyond the last minute.
std::int32_t HoldInside(const Clock &clock, std::int32_t m, bool &late);

// The date list for entry on a clock: one entry per day 0..Days, each with
// its mark. The Zulu list holds the Zulu dates of the base midnights, so for
// a positive zulu delta it starts on the day before the schedule's first.
std::vector<std::string> DateList(const Clock &clock, int entry);
// The hours 00:00 .. 23:00 with the mark of the entry clock.
std::vector<std::string> TimeList(const Clock &clock, int entry);

// The entry texts after the daylight-saving box was switched to `checked`
// (clock.EventDST already says the new state). Only local texts move: one
// hour later when checked, earlier when cleared, across midnight with their
// date; they take the new mark. Base and Zulu texts stay, since they do not
// depend on the event's daylight-saving time. Texts that do not read as a
// date and time are left as they are.
struct EntryTexts
{
    std::string date;
    std::string time;
};
EntryTexts ShiftForDaylightSaving(const Clock &clock, int entry, const EntryTexts &texts,
                                  bool checked);

} // namespace quav::EventTimes
