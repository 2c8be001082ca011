#pragma once

// The event table's contents and changes, without its window: one row of
// nine texts per active event in a chosen clock, the caption, and adding,
// replacing and removing events of the active copies.

#include "core/AppState.h"
#include "platform/Canvas.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quav::EventTableRows {

inline constexpr std::array<const char *, 9> Headers{
    "Day", "Date", "Time", "Type", "Eff.", "Location", "Lat", "Lon", "Description"};

using Row = std::array<std::string, 9>;

// The clock the table shows for a time base: Mission shows base times.
int DisplayFor(int timeBase);

// Rows for events 1..ActiveHeader.EventCount shown on `display` (0 Base,
// 1 Local, 2 Zulu). Fills the shared date results; the events' places are
// looked up on records of their own.
// An event outside the schedule's minutes shows an empty "Eff." cell.
std::vector<Row> Rows(AppState &app, int display);

// "Event Table: <name> -- Times are Base times".
std::string Caption(const AppState &app, int display);

// The event the table's Add hands to the event dialog: with no events one
// at the cursor minute and the home place (Critical, negative under
// daylight-saving time); otherwise a copy of the selected event (the last
// one when selectedRow is 0) one minute later, but not past the last
// minute, without the location code and place texts of the copied event.
// The description is blank.
EventRecord AddPreset(const AppState &app, std::int16_t selectedRow);

// Appends CurrentEvent, sorts and places the events; returns the row of
// the added event.
std::int16_t Append(AppState &app);
// Replaces event `row` by CurrentEvent, sorts and places; returns its new row.
std::int16_t Replace(AppState &app, std::int16_t row);
// Removes event `row` (nothing for a row that does not exist).
void Remove(AppState &app, std::int16_t row);

// The rows as clipboard text: trimmed cells joined by Tab, CR LF after each
// row, the header row first.
std::string ClipboardText(const std::vector<Row> &rows);

// Prints the caption and, under it, the header row and the rows in columns
// as wide as their widest text, on as many pages as they need, each page
// with the program's footer; each copy begins on a page of its own. Ends the
// job; a job that could not finish is reported, and false.
bool PrintRows(AppState &app, platform::PrintJob &job, const std::string &caption,
               const std::vector<Row> &rows, int copies = 1);

} // namespace quav::EventTableRows
