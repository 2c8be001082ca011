/*
 * Turns a help topic number into the path of an HTML page by table lookup and string joining,
 * without touching the disk; HelpWindow::ShowTopic checks that the page exists.
 */
#include "frame/HelpTopics.h"

#include <map>

namespace quav::help {

namespace {

const std::map<int, const char *> &pages()
{
    // Built on the first lookup and then kept; a topic constant without a row here opens the
    // contents page.
    static const std::map<int, const char *> p{
        {Contents, "QUAV.html"},
        {GettingStarted, "getting-started.html"},
        {MainWindow, "main-window.html"},
        {ScheduleWindow, "schedule-window.html"},
        {ModelParameters, "model-parameters.html"},
        {AutoSleepOptions, "autosleep.html"},
        {IntervalTables, "interval-tables.html"},
        {ScheduleGrid, "schedule-grid.html"},
        {Events, "events.html"},
        {Statistics, "statistics.html"},
        {ScheduleProperties, "schedule-properties.html"},
        {Locations, "locations.html"},
        {DisplayOptions, "display-options.html"},
        {ImportData, "import.html"},
        {Printing, "printing.html"},
        {TableView, "table-view.html"},
    };
    return p;
}

} // namespace

std::string HelpFolder(const std::string &programFolder)
{
    return programFolder + "/help";
}

std::string HelpFile(const std::string &programFolder)
{
    // The Contents row holds this page name too, so both must change together.
    return HelpFolder(programFolder) + "/QUAV.html";
}

std::string TopicFile(const std::string &programFolder, int topic)
{
    const auto it = pages().find(topic);
    if (it == pages().end())
        return HelpFile(programFolder);
    // Topic 15 under "/opt/quav" gives "/opt/quav/help/schedule-grid.html".
    return HelpFolder(programFolder) + "/" + it->second;
}

} // namespace quav::help
