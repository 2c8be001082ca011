#include "frame/FileCommands.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "core/SkipOnFailure.h"
#include "files/AtomicFile.h"
#include "files/CheckScheduleFile.h"
#include "frame/SchedProperties.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace quav {

namespace fs = std::filesystem;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Paths from Windows files and old settings may use "\" as well as "/".
std::size_t lastSeparator(const std::string &path)
{
    return path.find_last_of("/\\");
}

bool hasFolder(const std::string &path)
{
    return lastSeparator(path) != std::string::npos;
}

std::string lastChars(const std::string &text, std::size_t n)
{
    return text.size() <= n ? text : text.substr(text.size() - n);
}

bool isRegularFile(const std::string &path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

bool pathExists(const std::string &path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(fs::path(path), ec));
}

DateTime today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void reportNotAFile(AppState &app, const std::string &path)
{
    app.ui.message("Cannot open \"" + PathText(path) + "\": there is no such file.", "QUAV",
                   Buttons::OK, Icon::Exclamation);
}

bool isScheduleType(const std::string &path)
{
    const std::string ext = ToLower(lastChars(path, 4));
    return ext == ".qsc" || ext == ".qxm" || ext == ".ras";
}

// A file of another kind would otherwise be passed over without a word.
void reportNotASchedule(AppState &app, const std::string &path)
{
    app.ui.message("\"" + PathText(path) +
                       "\" is not a schedule file that QUAV can open.\r\n"
                       "Schedule files end in .qsc, .qxm or .ras; epoch text files and actigraph "
                       "recordings are read through File > Import Data.",
                   "QUAV", Buttons::OK, Icon::Exclamation);
}

} // namespace

FileCommands::FileCommands(AppState &app, FileCommandsHost &host) : m_app(app), m_host(host) {}

int FileCommands::FindCopies(const std::string &fileName)
{
    int n = 0;
    for (Schedule *doc : m_host.scheduleWindows())
        if (doc && doc->FileName == fileName)
            ++n;
    return n;
}

std::string FileCommands::CopyCandidate(const std::string &path, int openCount)
{
    if (path.size() < 4)
        return path;
    const std::string head = path.substr(0, path.size() - 4);
    const std::string ext = path.substr(path.size() - 4);
    std::string candidate = path;
    int n = openCount;
    while (pathExists(candidate)) {
        candidate = head + "_Copy_" + std::to_string(n) + ext;
        ++n;
    }
    return candidate;
}

void FileCommands::AddPrevFile(const std::string &path)
{
    m_app.recentFiles.AddPrevFile(path);
    m_host.recentFilesChanged();
}

// A path handed over from the command line or a drop. True when it is a
// schedule file to open; false when it went to an import or was refused.
bool FileCommands::takePendingFile(std::string &path)
{
    path = m_app.PendingFile;
    if (!path.empty() && path.front() == '"')
        path.erase(0, 1);
    while (!path.empty() && path.back() == '"')
        path.pop_back();
    if (!hasFolder(path))
        path = m_app.programFolder + "/" + path;
    m_app.PendingFile = path;

    // The imports take the file from PendingFile. Whatever they did with it,
    // nothing stays pending afterwards: a path left here would turn every
    // later Open into the same hand-over.
    const bool text =
        path.find(".txt") != std::string::npos || path.find(".ebe") != std::string::npos;
    if (text || path.find(".zol") != std::string::npos) {
        if (text) {
            m_app.PendingTextImport = path;
            m_host.runTextImport();
        } else {
            m_app.PendingZolImport = true;
            m_host.runZolImport();
        }
        m_app.PendingFile.clear();
        m_app.PendingTextImport.clear();
        m_app.PendingZolImport = false;
        return false;
    }

    m_app.PendingFile.clear();
    if (!isRegularFile(path)) {
        reportNotAFile(m_app, path);
        return false;
    }
    if (!isScheduleType(path)) {
        reportNotASchedule(m_app, path);
        return false;
    }
    return PublicStuff::CheckScheduleFile(m_app, path);
}

bool FileCommands::askPath(std::string &path)
{
    platform::FileDialogRequest request;
    request.title = "Select schedule file to open";
    request.filter = "Schedule files (*.qsc)|*.qsc|XML Schedule files (*.qxm), *.ras)|*.qxm; *.ras";
    if (m_app.LastFileType != "qsc" && !m_app.LastFileType.empty()) {
        request.filterIndex = 2;
        request.defaultExt = "qxm";
    } else {
        request.filterIndex = 1;
        request.defaultExt = "qsc";
    }
    request.initialDir = PublicStuff::StartFolder(m_app);
    request.multiSelect = false;

    const platform::FileDialogResult result = m_app.ui.openFile(request);
    if (!result.accepted || result.paths.empty() || result.paths.front().empty())
        return false;
    path = result.paths.front();
    if (!isScheduleType(path)) {
        reportNotASchedule(m_app, path);
        return false;
    }
    return PublicStuff::CheckScheduleFile(m_app, path);
}

void FileCommands::openPath(std::string path)
{
    m_app.ui.processEvents();

    const int n = FindCopies(PublicStuff::FileNamePart(path));
    const bool copied = n > 0;
    // A file already shown by a window is opened as a copy, so that two
    // windows never write to one file. Every check comes before the copy is
    // written: a title too long for a schedule's name (the copy's, longer
    // by its number) leaves nothing behind.
    const std::string target = copied ? CopyCandidate(path, n) : path;
    if (!PublicStuff::CheckTitleLength(m_app, target))
        return;
    if (copied) {
        try {
            std::ifstream in(path, std::ios::binary);
            if (!in)
                throw files::WriteError("Cannot read " + PathText(path));
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (in.bad())
                throw files::WriteError("Cannot read " + PathText(path));
            files::WriteFileAtomically(target, bytes.str());
        } catch (const std::exception &e) {
            m_app.ui.message("Cannot make a copy of \"" + PathText(path) + "\" to open it:\n" +
                                 e.what(),
                             "QUAV", Buttons::OK, Icon::Exclamation);
            return;
        }
        path = target;
    }
    const std::string fileName = PublicStuff::FileNamePart(path);

    AddPrevFile(path);
    m_app.PendingOpenFile.clear();
    m_app.LastFileType = lastChars(path, 3);

    Schedule &doc = m_host.createScheduleWindow();
    doc.FileSpec = path;
    doc.FileName = fileName;
    m_app.CurrentDirectory = PublicStuff::FolderPart(path);
    // The new schedule is read and drawn at its first day; the reader then
    // brings every window in line with that minute, once. A file that
    // cannot be read leaves the cursor where every window shows it.
    const std::int32_t cursorBefore = m_app.CursorMinute;
    m_app.CursorMinute = FirstMinute;
    m_app.NewSchedule = false;

    if (doc.ReadScheduleFile(path) == 0) {
        // The reader has said what is wrong; a window without a schedule
        // would only invite saving an empty one over the file.
        doc.SchChanged = false;
        m_host.closeScheduleWindow(doc);
        m_app.CursorMinute = cursorBefore;
    } else {
        if (copied) {
            // A file that stores its schedule's name (an XML schedule does)
            // gives the copy the original's name, and the two windows one
            // table caption, Window menu entry and statistics window. The
            // copy is named after its own file instead, as a binary file
            // names every schedule read from it; the file is left as it is.
            doc.Header.Name = fileName;
            doc.SchedName = Trim(doc.Header.Name.text());
            doc.view().SetCaption("");
        }
        m_host.showScheduleWindow(doc);
    }
    m_host.configureMenus();
    m_app.PendingFile.clear();
}

void FileCommands::mOpen_Click()
{
    m_host.unloadSplash();
    try {
        std::string path;
        if (!m_app.PendingFile.empty()) {
            if (!takePendingFile(path)) {
                m_app.PendingOpenFile.clear();
                return;
            }
        } else if (!m_app.PendingOpenFile.empty()) {
            path = m_app.PendingOpenFile;
            if (!isRegularFile(path)) {
                reportNotAFile(m_app, path);
                m_app.PendingOpenFile.clear();
                return;
            }
        } else if (!askPath(path)) {
            return;
        }
        openPath(path);
    } catch (const std::exception &e) {
        m_app.ui.message("Error opening schedule: " + std::string(e.what()), "QUAV", Buttons::OK,
                         Icon::Exclamation);
        m_app.PendingFile.clear();
    }
    m_app.PendingOpenFile.clear();
}

void FileCommands::mNew_Click()
{
    m_app.EditHeader = ScheduleHeader{};
    m_host.unloadSplash();

    int n = 0;
    for (Schedule *doc : m_host.scheduleWindows())
        if (doc && (doc->SchedName.empty() || doc->SchedName.compare(0, 8, "schedule") == 0))
            ++n;
    const std::string name = "schedule" + std::to_string(n + 1);

    m_app.EditHeader.Name = name;
    m_app.EditHeader.Description = "";
    m_app.EditHeader.StartDate = today();
    m_app.EditHeader.Lat = m_app.DefaultLocation.Lat;
    m_app.EditHeader.Lon = m_app.DefaultLocation.Lon;
    m_app.EditHeader.Days = 7;
    m_app.EditHeader.Version = 6;

    m_app.NewSchedule = true;
    std::optional<Schedule::NewScheduleRequest> typed = SchedProperties::askNewSchedule(
        m_app, [this] { return m_host.activeScheduleWindow(); }, m_host.dialogParent());
    if (!typed) {
        // Nothing was made: no later window may take itself for a new one.
        m_app.NewSchedule = false;
        return;
    }

    Schedule &doc = m_host.createScheduleWindow();
    doc.SchedName = name;
    doc.SchChanged = true;
    // The window is built from what the planner typed, whatever other
    // windows put into the shared records before its first activation (the
    // one in front gets the focus back as the dialog closes).
    doc.PendingNewSchedule = std::move(*typed);
    m_app.NewSchedule = true;
    m_host.showScheduleWindow(doc);
}

void FileCommands::mSave_Click()
{
    Schedule *doc = m_host.activeScheduleWindow();
    if (!doc)
        return;

    std::string name = doc->FileName;
    if (name.empty() || hasFolder(name)) {
        // Never saved: its file name is only a proposal, which may well be
        // the name of another schedule's file. Ask for the name instead.
        doc->SaveAs();
        listOwnFile(*doc);
        return;
    }

    const std::string ext = ToLower(Trim(lastChars(name, 4)));
    if (ext != ".qsc" && ext != ".qxm" && ext != ".ras")
        name += ".qsc";

    std::string folder = PublicStuff::FolderPart(doc->FileSpec);
    if (folder.empty())
        folder = m_app.CurrentDirectory;
    if (folder.empty())
        folder = m_app.programFolder + "/";
    doc->SaveIt(folder + name);
    listOwnFile(*doc);
}

void FileCommands::mSaveAs_Click()
{
    Schedule *doc = m_host.activeScheduleWindow();
    if (!doc)
        return;
    // A cancelled Save As still brings the schedule's file to the top.
    doc->SaveAs();
    listOwnFile(*doc);
}

void FileCommands::listOwnFile(const Schedule &doc)
{
    // Only a schedule file that was opened or written is listed: the file a
    // new schedule proposes, the folder and name a rename keeps a schedule
    // under, a details text a schedule was exported to, name no schedule
    // file an entry of the list could open. A schedule read from or saved
    // to its file has that file's name as its own.
    const std::string &name = doc.FileName;
    if (name.empty() || hasFolder(name) || PublicStuff::FileNamePart(doc.FileSpec) != name ||
        !isScheduleType(doc.FileSpec) || !isRegularFile(doc.FileSpec))
        return;
    AddPrevFile(doc.FileSpec);
}

bool FileCommands::saveChangedForExit(Schedule &doc)
{
    const Answer answer = PublicStuff::AskSaveChanges(m_app, doc.FileSpec);
    if (answer == Answer::Yes) {
        // A save that failed or was cancelled keeps the window and its changes.
        if (!doc.SaveAs() || doc.SchChanged)
            return false;
        return m_host.closeScheduleWindow(doc);
    }
    if (answer == Answer::No) {
        doc.SchChanged = false;
        m_host.closeScheduleWindow(doc);
        return true;
    }
    return false;
}

bool FileCommands::mExit_Click()
{
    skipOnFailure([&] { m_host.writeUserSettings(); });

    int cancelled = 0;
    const std::vector<Schedule *> windows = m_host.scheduleWindows();
    for (Schedule *doc : windows) {
        // A window may have gone while an earlier one was handled.
        const std::vector<Schedule *> open = m_host.scheduleWindows();
        if (std::find(open.begin(), open.end(), doc) == open.end() || !doc->SchChanged)
            continue;
        try {
            if (!saveChangedForExit(*doc))
                ++cancelled;
        } catch (const std::exception &) {
            ++cancelled;
        }
    }
    if (cancelled > 0)
        return true;

    m_exiting = true;
    skipOnFailure([&] { m_host.endProgram(); });
    return false;
}

bool FileCommands::queryUnload()
{
    if (m_exiting)
        return true;
    return !mExit_Click();
}

void FileCommands::mLocation_Click()
{
    platform::FileDialogRequest request;
    request.title = "Select location file to open";
    request.filter = "Location files (*.txt)|*.txt";
    request.filterIndex = 1;
    request.defaultExt = "txt";
    request.initialDir = PublicStuff::GetUserDataDirectory(m_app);
    const platform::FileDialogResult result = m_app.ui.openFile(request);
    if (!result.accepted || result.paths.empty() || result.paths.front().empty())
        return;
    // The editor is started directly with the path as its argument, never
    // through a shell.
    const std::string &path = result.paths.front();
    if (!m_app.ui.openInTextEditor(path))
        m_app.ui.message("The text editor could not be started for\n" + PathText(path), "QUAV",
                         Buttons::OK, Icon::Exclamation);
}

void FileCommands::mPrev_Click(int index)
{
    if (index < 0 || index >= RecentFiles::Count || !m_app.recentFiles.inUse(index))
        return;
    m_app.PendingOpenFile = m_app.recentFiles.path(index);
    mOpen_Click();
}

} // namespace quav
