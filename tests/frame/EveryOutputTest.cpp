// Every file the program writes, written through the command or the step
// that writes it, onto what a planner may find at its name: a named pipe, a
// link to a device, a disk too full for it (with an earlier file there) and
// a link to a regular file. All go through the one atomic writer: the first
// two are refused before anything opens them and stay what they were, the
// full disk is reported and the earlier file stays, the link leads to the
// file that is replaced. (A place that cannot be added to a location file is
// left out without a word, as every failure of the location lookup is.)

#include "frame/MainWindowFixture.h"

#include "core/AdminPassword.h"
#include "core/Locations.h"
#include "core/PublicStuff.h"
#include "core/UserSettings.h"
#include "editors/SleepWizard.h"
#include "frame/IntervalCommands.h"
#include "frame/QtEditorsHost.h"
#include "frame/StatsCommands.h"
#include "frame/commands/ActionRegistry.h"
#include "platform/qt/QtPrintJobs.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/TestDevice.h"

#include <QListWidget>
#include <QTableView>

#include <cstdint>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quav {
namespace {

// The main window with its editors and statistics windows, and a three-day
// schedule saved as night_shifts.qsc and run through the model.
struct EveryOutput : MainWindowFixture
{
    Schedule *doc = nullptr;
    std::unique_ptr<QtEditorsHost> editors;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        (new IntervalCommands(app, *main))->install(editors.get());
        editors->setStatistics(&main->statsCommands());
        ui.pdfJobs = std::make_shared<platform::QtPdfJobs>();
        doc = newSchedule("Night shifts", "3");
        ASSERT_NE(doc, nullptr);
        saveAs(doc, "night_shifts.qsc");
        doc->ModelIt();
        doc->SchChanged = false;
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        editors.reset();
    }

    // The report a failing write gives, once the dialogs before it are
    // answered; nothing when the write is to succeed.
    void report(const std::string &reason)
    {
        if (!reason.empty())
            ui.expectMessage(reason);
    }
    // The schedule's window brought to the front, as a click on it does.
    void front()
    {
        main->mdiArea->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(windowOf(doc)->parentWidget()));
        QApplication::processEvents();
    }
    void run(const char *action)
    {
        front();
        main->actions().run(action);
    }
};

// One output: where it writes (a name the planner chooses in a save dialog,
// or the fixed name the program gives it), how it is made, a size its file
// outgrows, and what stands in the file before it (a location file must be
// one to be added to).
struct Output
{
    const char *name;
    std::function<std::string(EveryOutput &)> target;
    // Writes the file at `path`, where a failure is to be reported with
    // `reason` (empty: none); gives what the planner was told other than
    // through a message box (the password record's command line).
    std::function<std::string(EveryOutput &, const std::string &path, const std::string &reason)>
        write;
    std::uint64_t outgrows;
    // Only a file of its own kind is written to (a place is added to a
    // location file).
    bool needsItsKind = false;
    // A failure is not reported: a place that cannot be added to its
    // location file is left out quietly, as every failure of the lookup.
    bool quiet = false;
};

std::string InWork(EveryOutput &t, const char *name)
{
    return t.dir.file(std::string("work/") + name);
}

const std::vector<Output> &Outputs()
{
    static const std::vector<Output> outputs = {
        {"model trace", [](EveryOutput &t) { return InWork(t, "QUAV_trace_night_shifts.csv"); },
         [](EveryOutput &t, const std::string &, const std::string &reason) {
             t.report(reason);
             t.app.TraceOn = true;
             t.app.TraceFailuresReported.clear();
             t.doc->ModelIt();
             t.app.TraceOn = false;
             return std::string();
         },
         64},
        {"details text", [](EveryOutput &t) { return InWork(t, "details.txt"); },
         [](EveryOutput &t, const std::string &path, const std::string &reason) {
             t.report(reason);
             t.doc->SaveDetails(path);
             return std::string();
         },
         64},
        {"minute text", [](EveryOutput &t) { return InWork(t, "minutes.txt"); },
         [](EveryOutput &t, const std::string &path, const std::string &reason) {
             t.ui.expectSaveFile(path);
             t.report(reason);
             t.run("mASCII");
             return std::string();
         },
         64},
        {"statistics", [](EveryOutput &t) { return InWork(t, "night_Summary.qdt"); },
         [](EveryOutput &t, const std::string &path, const std::string &reason) {
             t.run("mIntStats");
             QApplication::processEvents();
             t.ui.expectSaveFile(path);
             t.report(reason);
             t.main->actions().run("mnuCG_1");
             return std::string();
         },
         64},
        {"intervals", [](EveryOutput &t) { return InWork(t, "night.qin"); },
         [](EveryOutput &t, const std::string &path, const std::string &reason) {
             t.ui.expectSaveFile(path);
             t.report(reason);
             t.front();
             QTimer::singleShot(0, [] {
                 auto *w = qobject_cast<editors::SleepWizard *>(QApplication::activeModalWidget());
                 if (!w) {
                     ADD_FAILURE() << "the interval tables did not come up";
                     test::closeModalDialogs();
                     return;
                 }
                 emit w->SleepTable->customContextMenuRequested(QPoint(5, 5));
                 emit w->lstOut->itemClicked(w->lstOut->item(1)); // "Save in File"
                 w->reject();
             });
             t.main->actions().run("mnuSleepTable");
             return std::string();
         },
         64},
        {"graph PDF", [](EveryOutput &t) { return InWork(t, "night_shifts-graph.pdf"); },
         [](EveryOutput &t, const std::string &path, const std::string &reason) {
             t.ui.expectPrintToPdf(path);
             t.report(reason);
             t.run("mnuPrintSomething_0");
             return std::string();
         },
         16384},
        {"settings file",
         [](EveryOutput &t) { return UserParametersPath(t.app.SettingsDirectory); },
         [](EveryOutput &t, const std::string &, const std::string &reason) {
             t.report(reason);
             t.main->WriteUserParameters();
             return std::string();
         },
         64},
        {"location file",
         [](EveryOutput &t) { return PublicStuff::GetUserDataDirectory(t.app) + "/cities.txt"; },
         [](EveryOutput &t, const std::string &, const std::string &reason) {
             t.app.FromConverter = true;
             t.ui.expectInput("Enter a location name for code QQQ", std::string("Nowhere"));
             t.report(reason);
             t.app.CurrentLocation = LocationRecord{};
             t.app.CurrentLocation.Code = "QQQ";
             t.app.CurrentLocation.Lat = 12.5;
             t.app.CurrentLocation.Lon = -45.25;
             PublicStuff::GetLocationName(t.app);
             t.app.FromConverter = false;
             return std::string();
         },
         64, true, true},
        {"password record",
         [](EveryOutput &t) { return t.app.programFolder + "/" + AdminPassword::FileName; },
         [](EveryOutput &, const std::string &path, const std::string &) {
             std::string error;
             AdminPassword::WriteRecordFile(path, std::string(100, 'r'), error);
             return error;
         },
         16},
        // Last: a save gives the schedule its new file.
        {"schedule", [](EveryOutput &t) { return InWork(t, "saved.qsc"); },
         [](EveryOutput &t, const std::string &path, const std::string &reason) {
             t.report(reason);
             t.doc->SaveIt(path);
             return std::string();
         },
         64},
    };
    return outputs;
}

enum class Target { Pipe, LinkToDevice, FullDisk, LinkToFile };

TEST_F(EveryOutput, GoesThroughTheAtomicWriter)
{
    const std::string device = test::MakeTestDevice(dir.str());
    for (const Output &output : Outputs()) {
        for (const Target kind :
             {Target::Pipe, Target::LinkToDevice, Target::FullDisk, Target::LinkToFile}) {
            const char *kindName[] = {"a named pipe", "a link to a device", "a full disk",
                                      "a link to a file"};
            SCOPED_TRACE(std::string(output.name) + " on " + kindName[static_cast<int>(kind)]);
            const std::string path = output.target(*this);
            // What stands there before: the file as the program left it, or
            // an earlier one.
            std::string earlier = fs::is_regular_file(path) ? test::readFile(path) : "earlier";
            if (earlier.empty())
                earlier = "earlier";
            fs::remove(path);
            const std::string real = dir.file("real-file");
            fs::remove(real);
            int reader = -1;
            std::string reason;
            switch (kind) {
            case Target::Pipe:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                // A reader, so that a writer that opened the pipe would not wait.
                reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
                reason = "it is a named pipe, not a file.";
                break;
            case Target::LinkToDevice:
                fs::create_symlink(device, path);
                reason = "it is a link to " + device + ", which is a device, not a file.";
                break;
            case Target::FullDisk:
                test::writeFile(path, earlier);
                reason = "File too large";
                break;
            case Target::LinkToFile:
                test::writeFile(real, output.needsItsKind ? earlier : "earlier");
                fs::create_symlink(real, path);
                break;
            }
            const std::size_t before = ui.prompts.size();
            const std::string reported =
                std::string(output.name) == "password record" || output.quiet ? std::string()
                                                                              : reason;
            std::string told;
            if (kind == Target::FullDisk)
                told = test::WithFileSizeLimit(output.outgrows,
                                               [&] { return output.write(*this, path, reported); });
            else
                told = output.write(*this, path, reported);
            for (std::size_t i = before; i < ui.prompts.size(); ++i)
                if (ui.prompts[i].kind == platform::ScriptedPlatform::Kind::Message)
                    told += ui.prompts[i].text;
            EXPECT_TRUE(ui.allAnswered());

            if (output.quiet) {
                EXPECT_EQ(told, "");
            }
            if (reason.empty()) {
                EXPECT_EQ(told, "");
                EXPECT_TRUE(fs::is_symlink(path));
                const std::string now = test::readFile(real);
                EXPECT_FALSE(now.empty());
                EXPECT_TRUE(now != earlier && now != "earlier")
                    << "the file behind the link was written";
            } else if (!output.quiet) {
                EXPECT_NE(told.find(reason), std::string::npos) << told;
                EXPECT_NE(told.find(path), std::string::npos) << told;
            }
            switch (kind) {
            case Target::Pipe: {
                EXPECT_TRUE(fs::is_fifo(path));
                char byte = 0;
                EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing went into the pipe";
                ::close(reader);
                break;
            }
            case Target::LinkToDevice:
                EXPECT_TRUE(fs::is_character_file(device));
                EXPECT_TRUE(fs::is_symlink(path));
                break;
            case Target::FullDisk:
                EXPECT_TRUE(test::readFile(path) == earlier) << "the earlier file stays";
                break;
            case Target::LinkToFile:
                break;
            }
            fs::remove(path);
            // The next case of the output starts from the file it had.
            test::writeFile(path, earlier);
        }
    }
}

} // namespace
} // namespace quav
