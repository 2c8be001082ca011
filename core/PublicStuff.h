#pragma once

// Helper procedures shared by every window: paths and the shared data
// folder, file names, field splitting, time texts, fixed-length fields, the
// event table housekeeping of the editors, the copy sound, the print footer
// and the save-changes question.
//
// Procedures that read or write program-wide values (CurrentDirectory, the
// active copies, VersionText, the program folder) or talk to the user take the
// application state first. Both "/" and "\" separate folders in the paths
// they take apart, since paths also come from files written on Windows.
//
// The grid cell helpers SetGridText/GetGridText live on the Qt side in
// platform/qt/GridText.h; the solar zenith call in core/SolarZenith.h.

#include "core/AppState.h"
#include "core/FixedText.h"
#include "core/Records.h"
#include "core/SolarZenith.h"
#include "core/VbArray.h"
#include "platform/Canvas.h"
#include "platform/Platform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quav::PublicStuff {

// True when a file or folder of that name exists (trailing separators
// ignored); false when it cannot be looked up or the name is empty.
bool PathExists(const std::string &path);

// The shared data folder: $PUBLIC + "/Brenvik/QUAV", or the program folder
// when PUBLIC is not set or empty. No trailing separator.
std::string GetUserDataDirectory(const AppState &app);
// Creates $PUBLIC/Brenvik and $PUBLIC/Brenvik/QUAV when missing; without
// PUBLIC shows "Program Directory may be missing". Throws
// std::filesystem::filesystem_error when a folder cannot be created.
void MakeUserDataDirectory(AppState &app);

// These take paths and names apart as the file system holds them, in
// bytes; where a name becomes text, NameText (core/PathText.h) reads it.
//
// The part of path after its last separator; sets CurrentDirectory to the
// part up to and including it (empty when there is none).
std::string GetFileName(AppState &app, const std::string &path);
// GetFileName(path) less its last four characters when it holds a period,
// else the empty text. A name shorter than four characters loses the part
// from its last period on.
std::string GetFileTitle(AppState &app, const std::string &path);
// CurrentDirectory := path less its file name part.
void SetCurrentDirectory(AppState &app, const std::string &path);
// The folder of path with its trailing separator; empty when it has none.
std::string FolderPart(const std::string &path);
// The part of path after its last separator (all of it when it has none).
std::string FileNamePart(const std::string &path);
// The folder file dialogs and new schedules start in, with a trailing "/":
// CurrentDirectory when known, else the user's home folder, else the
// program folder.
std::string StartFolder(const AppState &app);
// text with every folder separator ("/", "\\") and control character
// replaced by "_": the start of a file name made from a title (a name of
// dots alone is still the caller's to mend).
std::string WithoutSeparators(const std::string &text);

// Stores the fields of line (delimited by comma, semicolon or tab; runs of
// delimiters count as one) in fields from index 1, at most up to its upper
// bound, and returns how many it stored.
std::int16_t SplitFields(const std::string &line, VbArray<std::string> &fields);
// Every field of line.
std::vector<std::string> SplitFields(const std::string &line);

// Key codes of the digit keys, the letter keys and the period key.
bool IsTextKey(std::int16_t keyCode);

// Removes trailing characters until the text ends in a digit; "Invalid time"
// when nothing is left.
std::string TrimTimeText(AppState &app, const std::string &text);
// A five-character "HH:MM" text as hours x 100 + minutes, else -1.
std::int32_t TimeTextToHHMM(AppState &app, const std::string &text);
// True for a valid HH:MM time; otherwise a beep, text + " is NOT a valid
// time", and false.
bool ValidTime(AppState &app, const std::string &text);
// The refusal of a time text: a beep and text + " is NOT a valid time".
void RefuseTime(AppState &app, const std::string &text);

// The text of a fixed-length field (declared with FixedText).
using quav::FixedToText;
// Trimmed text before its first code-0 character, or "*" when that is empty.
std::string TextOrStar(std::string_view text);

// After a change of the active events: sorts them and gives drug and critical
// events their track position and zulu delta. Never raises.
void SetEventLocations(AppState &app);
// Sorts ActiveEvents 1..ActiveHeader.EventCount by MinuteIndex, stable.
void SortEventTable(AppState &app);

// Minute boundaries passed from start to date (seconds do not count) + 4321:
// the minute index of date in a schedule starting at start. Throws
// std::overflow_error("Overflow") beyond the 32-bit range.
std::int32_t DateToEpoch(DateTime start, DateTime date);

// Asks whether to save the changed schedule; Yes, No or Cancel.
platform::Answer AskSaveChanges(AppState &app, const std::string &scheduleName);

// Plays whoosh.wav from the program folder without waiting; failures are silent.
void PlayCopySound(AppState &app);
// Prints the credit line "QUAV " + VersionText centred at the foot of the
// page, in small grey italics, and restores the canvas's font and colour.
void PrintFooter(AppState &app, platform::Canvas &canvas);

} // namespace quav::PublicStuff
