#include "frame/ImportCommands.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/PathText.h"
#include "core/PublicStuff.h"
#include "core/Schedule.h"
#include "files/EpochImport.h"
#include "frame/Artwork.h"
#include "frame/FileCommands.h"

#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace quav {

namespace {

using platform::Buttons;
using platform::Icon;

std::string titlePart(const std::string &path)
{
    const std::string name = PublicStuff::FileNamePart(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A window made for an actigraph recording shows the recorder's picture in
// its frame, so it stands out from the planned schedules beside it. A
// document without a window of its own (as in tests) is left as it is.
void giveActigraphIcon(Schedule &doc)
{
    auto *window = dynamic_cast<QWidget *>(&doc.view());
    if (!window)
        return;
    const QIcon icon = art::actigraphIcon();
    window->setWindowIcon(icon);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->setWindowIcon(icon);
}

// The batch flag is down again on every way out of a command.
class BatchFlag
{
public:
    explicit BatchFlag(AppState &app) : m_app(app) {}
    ~BatchFlag() { m_app.BatchImportActive = false; }

private:
    AppState &m_app;
};

} // namespace

void ImportCommands::mnuImportZOL_Click()
{
    run(Kind::Zol);
}
void ImportCommands::mnuImportAscii_Click()
{
    run(Kind::Text);
}

// The files of the command, full paths in the order of their names. False
// when there are none (the file dialog was cancelled).
bool ImportCommands::takeFiles(Kind kind, std::vector<std::string> &paths)
{
    const bool pending =
        kind == Kind::Zol ? m_app.PendingZolImport : !m_app.PendingTextImport.empty();
    if (pending) {
        paths = {m_app.PendingFile};
        m_app.PendingFile.clear();
        m_app.PendingZolImport = false;
        m_app.PendingTextImport.clear();
        return !paths.front().empty();
    }

    platform::FileDialogRequest request;
    if (kind == Kind::Zol) {
        request.title = "Import sleep from ZOL file";
        request.filter = "ZOL Actigraph files (*.zol)|*.zol|All files (*.*)|*.*";
    } else {
        request.title = "Import ASCII data";
        request.filter = "Epoch by Epoch actigraph files (*.ebe, *.txt)|*.ebe; *.txt|ASCII TXT "
                         "files (*.txt)|*.txt"
                         "|All files (*.*)|*.*";
    }
    request.initialDir = PublicStuff::StartFolder(m_app);
    request.multiSelect = true;
    const platform::FileDialogResult answer = m_app.ui.openFile(request);
    if (!answer.accepted)
        return false;
    paths.clear();
    for (const std::string &p : answer.paths)
        if (!p.empty())
            paths.push_back(p);
    return !paths.empty();
}

void ImportCommands::run(Kind kind)
{
    m_host.unloadSplash();
    BatchFlag batchFlag(m_app);

    std::vector<std::string> paths;
    if (!takeFiles(kind, paths))
        return;
    // Imported in the order of their names, as a sorted list keeps them.
    std::stable_sort(paths.begin(), paths.end(), [](const std::string &a, const std::string &b) {
        return PublicStuff::FileNamePart(a) < PublicStuff::FileNamePart(b);
    });
    m_app.CurrentDirectory = PublicStuff::FolderPart(paths.front());

    std::vector<std::string> names;
    for (const std::string &p : paths)
        names.push_back(NameText(PublicStuff::FileNamePart(p)));
    const bool batch = paths.size() > 1;
    m_app.BatchImportActive = batch;
    if (!m_options.Ask(names))
        return;

    std::vector<std::string> failures;
    int created = 0;
    Schedule *shown = nullptr;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string &file = paths[i];
        if (i + 1 == paths.size())
            m_app.BatchImportActive = false;

        Schedule *doc = nullptr;
        std::string reason;
        bool imported = false;
        try {
            doc = &m_host.createScheduleWindow();
            doc->SchedName = NameText(titlePart(file));
            doc->SchChanged = true;
            if (kind == Kind::Zol) {
                doc->RecalcNeeded = true;
                giveActigraphIcon(*doc);
                imported = doc->ImportZOL(file);
            } else {
                imported = doc->ImportASCII(file);
            }
        } catch (const std::exception &e) {
            reason = e.what();
        }

        if (imported) {
            ++created;
            shown = doc;
            continue;
        }
        // No half-built window stays behind.
        if (doc) {
            doc->SchChanged = false;
            m_host.closeScheduleWindow(*doc);
        }
        if (!batch) {
            if (!reason.empty())
                m_app.ui.message("Error opening AscII file " + PathText(file) + "\r\n" + reason,
                                 "QUAV", Buttons::OK, Icon::Exclamation);
        } else {
            failures.push_back(NameText(PublicStuff::FileNamePart(file)) + ": " +
                               (reason.empty() ? std::string("not imported") : reason));
        }
    }

    // Only the last imported schedule is shown; the others stay hidden.
    if (shown)
        m_host.showScheduleWindow(*shown);
    m_host.configureMenus();
    m_app.PendingFile.clear();

    if (batch) {
        std::string text = "Schedule files were created for " + std::to_string(created) +
                           (kind == Kind::Zol ? " ZOL files." : " text files.");
        if (!failures.empty()) {
            text += "\r\n\r\nThese files could not be imported:";
            for (const std::string &f : failures)
                text += "\r\n" + f;
        }
        m_app.ui.message(text, "QUAV", Buttons::OK,
                         failures.empty() ? Icon::None : Icon::Exclamation);
    }
}

} // namespace quav
