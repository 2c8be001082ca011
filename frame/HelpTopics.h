#pragma once

// Topic numbers of QUAV's help pages (data/help/*.html in the program
// folder). Windows and dialogs open their own topic with
// AppState::ui.showHelp(number); 0 opens the contents page.

#include <string>

namespace quav::help {

constexpr int Contents = 0;
constexpr int GettingStarted = 7;
constexpr int MainWindow = 10;
constexpr int ScheduleWindow = 11;
constexpr int ModelParameters = 12;
constexpr int AutoSleepOptions = 13;
constexpr int IntervalTables = 14;
constexpr int ScheduleGrid = 15;
constexpr int Events = 16;
constexpr int Statistics = 17;
constexpr int ScheduleProperties = 18;
constexpr int Locations = 19;
constexpr int DisplayOptions = 20;
constexpr int ImportData = 21;
constexpr int Printing = 22;
constexpr int TableView = 23;

// The folder of the help pages below the program folder.
std::string HelpFolder(const std::string &programFolder);
// The contents page: the application's help file.
std::string HelpFile(const std::string &programFolder);
// The page of a topic number; the contents page for an unknown number.
std::string TopicFile(const std::string &programFolder, int topic);

} // namespace quav::help
