#pragma once

// The check the Open command runs before it creates a schedule window.

#include "core/AppState.h"

#include <string>

namespace quav::PublicStuff {

// True when the file may be opened: a .qsc file whose header gives version 5
// or 6 (either sign) and at least one day, or a .qxm/.ras file with
// "<ScheduleData" in one of its first ten lines. A missing file or another
// extension gives false without a message; everything else that fails is
// explained to the user.
bool CheckScheduleFile(AppState &app, const std::string &path);

// Says "Error reading file" with the path, and `reason` on the next line.
void ReportReadError(AppState &app, const std::string &path, const std::string &reason);

// True when the title of the schedule file at `path` (its file name less
// the four characters of its extension) has at most MaxNameLength
// characters, the room of a schedule's name, so that the file can be
// opened; otherwise says "File name too long" with the path, and false.
// Anything that writes a schedule file to be opened later asks this first.
bool CheckTitleLength(AppState &app, const std::string &path);

// The last three characters of a path in lower case ("qsc", "qxm", ...): the
// file type opening and saving go by.
std::string FileType(const std::string &path);

} // namespace quav::PublicStuff
