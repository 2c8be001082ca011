// Every item the main window offers acts, whatever kind of window is in
// front. An item is offered when it is shown and enabled on a menu that is
// itself shown and enabled all the way up to the menu bar, or, having a key,
// when it is shown and enabled itself (its key reaches it through a greyed
// menu); a toolbar button when it is enabled. The walk presses each offered
// item in turn, with the same window in front each time, and looks for what
// it did: a dialog, a prompt, a window, a pop-up menu, a sound, the clipboard,
// a help page, a changed schedule, window or setting. With the commands wired
// as the program wires them.

#include "frame/MainWindowFixture.h"

#include "frame/ChildWindowArea.h"
#include "frame/DisplayOptions.h"
#include "frame/EventCommands.h"
#include "frame/IntervalCommands.h"
#include "frame/ScheduleCommands.h"
#include "frame/ScheduleGridCommand.h"
#include "frame/Splash.h"

#include <QMenuBar>
#include <QPointer>

#include <functional>
#include <numeric>
#include <sstream>

namespace quav {
namespace {

// An item of the menu bar or a toolbar button, with the path a user takes
// to it.
struct Offered
{
    std::string what;
    QPointer<QAction> action;
    bool windowEntry = false;
};

struct OfferedItemsActInMain : MainWithEventCommandsFixture
{
    // What the walk puts back in front before each item.
    std::function<void()> front = [] {};
    int modalDialogs = 0;

    void SetUp() override
    {
        MainWithEventCommandsFixture::SetUp();
        // The commands the program wires beside the main window's own.
        (new IntervalCommands(app, *main))->install(editors.get());
        ScheduleGridCommand::Install(*main, editors.get());
        DisplayOptions::Install(*main);
        ScheduleCommands::Install(*main);
    }
    // The items offered now, in the order of the menus and the toolbar.
    std::vector<Offered> offered()
    {
        std::vector<Offered> found;
        std::function<void(QMenu *, const std::string &, bool)> walk =
            [&](QMenu *menu, const std::string &path, bool reachable) {
                // The Window menu lists the windows as it opens.
                emit menu->aboutToShow();
                for (QAction *a : menu->actions()) {
                    if (a->isSeparator())
                        continue;
                    const bool shownAndEnabled = a->isVisible() && a->isEnabled();
                    const std::string here = path + " > " + a->text().remove('&').toStdString();
                    if (QMenu *sub = a->menu()) {
                        walk(sub, here, reachable && shownAndEnabled);
                        continue;
                    }
                    if (shownAndEnabled && (reachable || !a->shortcut().isEmpty()))
                        found.push_back({here, a, a->property("windowEntry").toBool()});
                }
            };
        for (QAction *top : main->menuBar()->actions()) {
            const bool reachable = top->isVisible() && top->isEnabled();
            if (QMenu *menu = top->menu())
                walk(menu, top->text().remove('&').toStdString(), reachable);
            else if (reachable)
                found.push_back({top->text().remove('&').toStdString(), top});
        }
        for (int b = 1; b <= ToolbarPositions; ++b) {
            QAction *a = main->button(b);
            if (a && !a->isSeparator() && a->isVisible() && a->isEnabled())
                found.push_back(
                    {"button " + std::to_string(b) + " " + a->toolTip().toStdString(), a});
        }
        return found;
    }

    static std::vector<std::string> names(const std::vector<Offered> &items)
    {
        std::vector<std::string> out;
        for (const Offered &o : items)
            out.push_back(o.what);
        return out;
    }

    // Everything a command can be seen to do, in words.
    std::vector<std::string> seen()
    {
        std::vector<std::string> s;
        auto add = [&s](auto... parts) {
            std::ostringstream os;
            (os << ... << parts);
            s.push_back(os.str());
        };
        add("prompts ", ui.prompts.size(), " sounds ", ui.sounds.size(), " help pages ",
            ui.helpTopics.size(), " edited files ", ui.editedFiles.size(), " progress ",
            ui.progressCaptions.size());
        add("clipboard ", ui.clipboard, " picture ", !ui.clipboardPicture.empty(), " cleared ",
            ui.clipboardClears);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                add("shown ", w->metaObject()->className(), " ", w->objectName().toStdString(), " ",
                    static_cast<const void *>(w));
        for (QMdiSubWindow *sub : area()->subWindowList())
            add("window ", sub->windowTitle().toStdString(), " hidden ", sub->isHidden(),
                " minimised ", sub->isMinimized(), " at ", sub->x(), ",", sub->y(), " ",
                sub->width(), "x", sub->height());
        if (QMdiSubWindow *sub = area()->currentSubWindow())
            add("in front ", sub->windowTitle().toStdString());
        // The Window menu's entries are made afresh as it opens, their marks
        // with them: the window in front is what counts.
        for (QAction *a : main->findChildren<QAction *>())
            if (a->isCheckable() && a->isChecked() && !a->property("windowEntry").toBool())
                add("checked ", a->objectName().toStdString(), " ", a->text().toStdString());
        add("tool strip ", main->Tools->isVisible(), " rows box ",
            main->fTableRowSize->isVisible());
        add("span ", app.DisplaySpanHours, " time base ", app.TimeBase, " cursor ",
            app.CursorMinute, " dashboard ", app.DashOn);
        for (Schedule *doc : windows())
            add("schedule ", doc->SchedName, " changed ", doc->SchChanged, " events ",
                doc->Header.EventCount, " status ",
                std::accumulate(doc->Status.data().begin(), doc->Status.data().end(), 0LL));
        return s;
    }

    // Presses the item; what it did, or nothing. Dialogs it opens are
    // closed as they come up, prompts answered with Cancel.
    std::vector<std::string> press(const Offered &item)
    {
        const std::vector<std::string> before = seen();
        modalDialogs = 0;
        // Looks for a dialog now and then while the item runs: a dialog's
        // own loop runs the timer too.
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout,
                         [this] { modalDialogs += test::closeModalDialogs(); });
        watcher.start();
        const auto failure = ui.onFailure;
        ui.onFailure = [](const std::string &) {}; // a prompt is what it did
        // A choice in force (the window in front, the view shown) may be
        // chosen again: it is kept.
        const bool viewInForce =
            item.action->isChecked() && (item.action->objectName() == "mnuGraphical" ||
                                         item.action->objectName() == "mnuTabular");
        QMdiSubWindow *inFront = area()->currentSubWindow();
        const bool windowInFront = item.windowEntry && item.action->isChecked();
        item.action->trigger();
        watcher.stop();
        test::RunPendingEvents();
        modalDialogs += test::closeModalDialogs();
        ui.onFailure = failure;
        std::vector<std::string> done;
        if (modalDialogs > 0)
            done.push_back(std::to_string(modalDialogs) + " dialog(s)");
        const std::vector<std::string> after = seen();
        for (const std::string &line : after)
            if (std::find(before.begin(), before.end(), line) == before.end())
                done.push_back("now " + line);
        for (const std::string &line : before)
            if (std::find(after.begin(), after.end(), line) == after.end())
                done.push_back("no longer " + line);
        if (done.empty() && viewInForce && item.action && item.action->isChecked())
            done.push_back("the view shown kept");
        if (done.empty() && windowInFront && area()->currentSubWindow() == inFront)
            done.push_back("the window in front kept");
        tidyUp();
        return done;
    }

    // What a press left up goes; the toolbar and the start wizard's mark
    // come back; the window in front is put back.
    void tidyUp()
    {
        test::closeModalDialogs();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != main.get())
                w->hide();
        if (!main->item("mInfoPanel")->isChecked())
            main->item("mInfoPanel")->trigger();
        main->item("mStartWizard")->setChecked(true);
        main->fTableRowSize->hide();
        front();
        test::RunPendingEvents();
    }

    // Presses every offered item; the ones that did nothing.
    std::vector<std::string> idle(const std::vector<Offered> &items,
                                  const std::vector<std::string> &notPressed = {})
    {
        std::vector<std::string> out;
        for (const Offered &item : items) {
            if (std::find(notPressed.begin(), notPressed.end(), item.what) != notPressed.end())
                continue;
            if (!item.action) {
                out.push_back(item.what + " (gone)");
                continue;
            }
            const std::vector<std::string> done = press(item);
            if (done.empty())
                out.push_back(item.what);
        }
        return out;
    }

    QMdiSubWindow *statistics()
    {
        for (QMdiSubWindow *sub : area()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == "Stats")
                return sub;
        return nullptr;
    }

    bool offers(const std::vector<Offered> &items, const char *name)
    {
        QAction *a = main->item(name);
        return std::any_of(items.begin(), items.end(),
                           [a](const Offered &o) { return o.action == a; });
    }
};

// Exit ends the program where nothing is left to save; where a schedule has
// changes it asks, and the walk's Cancel keeps the program.
const std::vector<std::string> ExitWithNothingToSave{"File > Exit", "button 21 Exit QUAV"};

TEST_F(OfferedItemsActInMain, AStatisticsWindowInFrontOffersOnlyWhatActs)
{
    Schedule *first = newSchedule("first", "7");
    Schedule *later = newSchedule("later", "7");
    ASSERT_TRUE(first && later);
    home(later);
    // Ctrl+T: the statistics of the schedule in front, in front.
    main->item("mIntStats")->trigger();
    test::RunPendingEvents();
    QMdiSubWindow *stats = statistics();
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(main->activeChildName(), "Stats");
    front = [this, stats] {
        area()->setActiveSubWindow(stats);
        main->ConfigureMenus();
    };
    // The schedules have changes: Exit asks.
    first->SchChanged = later->SchChanged = true;

    const std::vector<Offered> items = offered();
    EXPECT_FALSE(offers(items, "mnuDeleteSleep"));
    EXPECT_FALSE(offers(items, "mnuChangeSleep"));
    EXPECT_FALSE(offers(items, "mnuDeleteWork"));
    EXPECT_FALSE(offers(items, "mEvent"));
    EXPECT_FALSE(offers(items, "mnuImportScheduleComponents_0"));
    EXPECT_FALSE(offers(items, "mIntStats"));
    EXPECT_TRUE(offers(items, "mCopy"));
    EXPECT_EQ(idle(items), std::vector<std::string>{}) << ::testing::PrintToString(names(items));
}

// Nothing open with the splash up (as the program starts), a schedule window
// with its cursor on sleep, a child window of another kind, and nothing open
// once the last schedule window closed: the items each offers all act.
TEST_F(OfferedItemsActInMain, EveryKindOfWindowInFrontOffersOnlyWhatActs)
{
    struct Case
    {
        const char *what;
        std::function<void()> setUp;
        std::vector<std::string> notPressed;
    };
    Schedule *first = nullptr;
    Schedule *later = nullptr;
    QPointer<QMdiSubWindow> notes;
    const Case cases[] = {
        {"nothing open, the splash up",
         [&] {
             ASSERT_TRUE(main->splash() && main->splash()->isVisible());
             front = [this] {
                 if (main->splash())
                     main->splash()->show();
             };
         },
         ExitWithNothingToSave},
        {"a schedule window, its cursor on sleep",
         [&] {
             first = newSchedule("first", "7");
             later = newSchedule("later", "7");
             ASSERT_TRUE(first && later);
             home(later);
             first->SchChanged = later->SchChanged = true;
             front = [this, &later] { backTo(later); };
         },
         {}},
        {"another kind of window",
         [&] {
             auto *content = new QWidget;
             content->setObjectName("Notes");
             notes = AddChildWindow(*area(), content);
             notes->setWindowTitle("Notes");
             notes->show();
             front = [this, &notes] {
                 area()->setActiveSubWindow(notes);
                 main->ConfigureMenus();
             };
             front();
         },
         {}},
        {"the last schedule window closed",
         [&] {
             delete notes;
             for (Schedule *doc : windows())
                 doc->SchChanged = false;
             area()->closeAllSubWindows();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             test::RunPendingEvents();
             ASSERT_TRUE(windows().empty());
             front = [] {};
         },
         ExitWithNothingToSave},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        test::RunPendingEvents();
        const std::vector<Offered> items = offered();
        EXPECT_FALSE(items.empty());
        EXPECT_EQ(idle(items, c.notPressed), std::vector<std::string>{});
    }
}

} // namespace
} // namespace quav
