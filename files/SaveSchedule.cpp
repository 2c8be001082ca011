// Saving a schedule: Save (SaveIt) and Save As.

#include "core/Convert.h"
#include "core/FrameHost.h"
#include "core/Latin1252.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "core/ScheduleFileTitle.h"
#include "files/AtomicFile.h"
#include "files/BinaryScheduleFile.h"
#include "files/CheckScheduleFile.h"

#include <exception>
#include <optional>
#include <string>

namespace quav {

namespace {

constexpr const char *SaveAsFilter =
    "QUAV Schedule File (*.qsc)|*.qsc|QUAV XML Schedule File (*.qxm)|*.qxm|"
    "XIMES XML Schedule File (*.ras)|*.ras|Quav Details (*.txt)|*.txt";

// The folder part of a path without its trailing separator.
std::string folderWithoutSeparator(const std::string &path)
{
    const auto sep = path.find_last_of("/\\");
    return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

void addRecentFile(AppState &app, const std::string &path)
{
    if (app.frame)
        app.frame->AddPrevFile(path);
    else
        app.recentFiles.AddPrevFile(path);
}

} // namespace

bool Schedule::SaveIt(const std::string &path, SaveRequest asked)
{
    try {
        // What was typed into the minute table is saved with the schedule.
        view().TableToArray();
        if (SchChanged && RecalcNeeded && !m_app.BatchImportActive)
            ModelIt();
        Header.Version = Header.Version < 0 ? -6 : 6;
        const std::string ext = PublicStuff::FileType(path);
        m_app.LastFileType = ext;

        if (ext == "qsc") {
            files::WriteFileAtomically(path, files::EncodeScheduleFile(Header, Status, Events));
            SchChanged = false;
            // The schedule in memory keeps its texts whole; the user learns
            // how the file holds those its code page has no letters for.
            if (asked == SaveRequest::Asked)
                NearestLetters.AfterSave(m_app.ui, ".qsc", path,
                                         files::TextsWrittenNearest(Header, Events),
                                         "an XML schedule file (.qxm)");
        } else if (ext == "qxm" || ext == "ras") {
            if (!SaveXML(path))
                return false; // the writer has said why
            SchChanged = false;
        } else {
            m_app.ui.message("Unrecognized File type: " + PathText(path));
            return false;
        }

        if (m_app.BatchImportActive)
            return true;
        FileSpec = path;
        // Also makes the file's folder the current directory.
        FileName = PublicStuff::GetFileName(m_app, path);
        addRecentFile(m_app, path);
        return true;
    } catch (const std::exception &e) {
        m_app.ui.message(std::string("SaveIt error: ") + e.what());
        return false;
    }
}

bool Schedule::SaveAs()
{
    try {
        const std::string ext0 = PublicStuff::FileType(FileName);
        int filterIndex = 1;
        if (ext0 == "qxm")
            filterIndex = 2;
        else if (ext0 == "ras")
            filterIndex = 3;
        else if (ext0 == "txt" || ext0 == "ebe")
            filterIndex = 4;

        platform::FileDialogRequest request;
        request.fileName = Trim(Header.Name.text());
        std::string chosen;
        std::string name;
        for (;;) {
            request.filter = SaveAsFilter;
            if (!FileSpec.empty()) {
                // The file's title, or a renamed schedule's name whole: its
                // FileSpec ends in the name as typed, periods and all.
                const std::optional<std::string> title = ScheduleFileTitle(FileSpec);
                request.fileName = title && FileSpec != FileSpecOfName
                                       ? *title
                                       : PublicStuff::FileNamePart(FileSpec);
                // Its folder is the current one from now on, also when the
                // dialog is cancelled.
                PublicStuff::SetCurrentDirectory(m_app, FileSpec);
                request.initialDir = folderWithoutSeparator(FileSpec);
            } else {
                request.initialDir = PublicStuff::StartFolder(m_app);
            }
            request.title = "Save As";
            request.defaultExt = ext0;
            request.filterIndex = filterIndex;
            request.confirmOverwrite = true;
            const platform::FileDialogResult answer = m_app.ui.saveFile(request);
            if (!answer.accepted || answer.paths.empty())
                return false; // cancelled: nothing to say
            chosen = answer.paths.front();
            name = PublicStuff::GetFileName(m_app, chosen);
            // The name is the schedule's from now on, kept in the 50
            // characters of the file's name field, and counted as Open
            // counts the title of the file it opens. It is a file name the
            // file system keeps whole; a .qsc holds a character its code
            // page has no letter for as the nearest one, and says so.
            const std::size_t length = NameLength(name);
            if (length <= MaxNameLength)
                break;
            m_app.ui.message(
                "Schedule name \"" + NameText(name) + "\" contains = " + std::to_string(length) +
                    " characters.\r\nThe maximum length is 50 characters.",
                "Schedule name is too long", platform::Buttons::OK, platform::Icon::Exclamation);
            request.fileName = name;
        }

        const FixedText<50> oldName = Header.Name;
        const std::string oldSpec = FileSpec;
        const bool oldChanged = SchChanged;
        const auto restoreName = [&] {
            Header.Name = oldName;
            FileSpec = oldSpec;
            view().SetCaption("");
        };

        const std::string ext = PublicStuff::FileType(RTrim(name));
        const bool scheduleFile = ext == "qsc" || ext == "qxm" || ext == "ras";
        if (!scheduleFile && ext != "txt") {
            // Nothing is written: the schedule keeps its name and file.
            m_app.ui.beep();
            return false;
        }
        // The chosen file names the schedule from now on (the details text
        // too: its header and the window's caption name that text file).
        // The file chosen is the one written, also when it is a new
        // schedule's proposed file taken as it stands after the schedule's
        // properties pointed FileSpec at the bare schedule name.
        const bool renamed = FileName != chosen;
        FileSpec = chosen;
        if (renamed) {
            Header.Name = name;
            view().SetCaption("");
        }
        if (!scheduleFile) {
            // A details text that could not be written renames nothing.
            if (!SaveDetails(chosen))
                restoreName();
            return false;
        }
        // Any pending model run is left for later: the file holds no results.
        SchChanged = false;
        if (!SaveIt(FileSpec)) {
            // Not saved: the schedule stays what it was, under its old name.
            restoreName();
            SchChanged = oldChanged;
            return false;
        }
        addRecentFile(m_app, FileSpec);
        PublicStuff::SetCurrentDirectory(m_app, FileSpec);
        SchedName = Trim(Header.Name.text());
        // The window now shows the file it was saved to, as after Open.
        FileName = FileSpec.substr(FileSpec.find_last_of("/\\") + 1);
        view().SetCaption("");
        // The schedule's statistics window follows its new name and file,
        // whatever name it carried before.
        if (m_app.frame)
            m_app.frame->SetStatCaption(*this);
        return true;
    } catch (const std::exception &e) {
        m_app.ui.message(std::string("Error saving schedule file: ") + e.what());
        return false;
    }
}

} // namespace quav
