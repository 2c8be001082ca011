// A batch of text recordings imported through the real main window: the
// files it saves are those a one-by-one import saves, and the windows it
// leaves hidden are drawn when they are first shown, at the size they show
// at, with the page a full pass gives; until then they take part in the
// walks over the open windows as drawn windows do.

#include "frame/MainWindowFixture.h"

#include "core/Convert.h"
#include "support/gui/EventPump.h"
#include "tables/MinuteTableView.h"
#include "view/Dashboard.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>

#include <cmath>

namespace quav {
namespace {

// `days` whole days of one-minute epochs from noon, asleep from `sleepHour`
// to seven hours later.
std::string recording(int days, int sleepHour)
{
    std::string text = "06/03/2024,12:00:00,60\r\nSUBJECT\r\n";
    for (int i = 0; i < days * 1440; ++i) {
        const int hour = ((720 + i) % 1440) / 60;
        const int fromSleep = (hour - sleepHour + 24) % 24;
        text += fromSleep < 7 ? "1\r\n" : "0\r\n";
    }
    return text;
}

// What a page shows and what the program outside it reads of it.
struct Page
{
    view::GraphGeometry g;
    view::ScreenPlacement p;
    int scrollMax = 0;
    int scrollValue = 0;
    QString caption;
    QSize back;
};

Page pageOf(view::ScheduleWindow &w)
{
    return {w.geometry(),          w.placement(),   w.HScroll1()->maximum(),
            w.HScroll1()->value(), w.windowTitle(), w.fBack()->size()};
}

void expectSamePage(const Page &a, const Page &b)
{
    EXPECT_EQ(a.g.Dep1, b.g.Dep1);
    EXPECT_EQ(a.g.PrintSpan, b.g.PrintSpan);
    EXPECT_EQ(a.g.XLeft, b.g.XLeft);
    EXPECT_EQ(a.g.xRight, b.g.xRight);
    EXPECT_DOUBLE_EQ(a.g.XInc, b.g.XInc);
    EXPECT_EQ(a.g.PlotTop, b.g.PlotTop);
    EXPECT_EQ(a.g.PlotBot, b.g.PlotBot);
    EXPECT_EQ(a.g.LightBandTop, b.g.LightBandTop);
    EXPECT_FLOAT_EQ(a.g.YScale, b.g.YScale);
    EXPECT_EQ(a.p.fBackWidth, b.p.fBackWidth);
    EXPECT_EQ(a.p.fBackHeight, b.p.fBackHeight);
    EXPECT_EQ(a.p.fDisplayWidth, b.p.fDisplayWidth);
    EXPECT_DOUBLE_EQ(a.p.displayWidth, b.p.displayWidth);
    EXPECT_DOUBLE_EQ(a.p.displayLeft, b.p.displayLeft);
    EXPECT_EQ(a.scrollMax, b.scrollMax);
    EXPECT_EQ(a.scrollValue, b.scrollValue);
    EXPECT_EQ(a.caption, b.caption);
    EXPECT_EQ(a.back, b.back);
}

struct BatchImportInMain : MainWindowFixture
{
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        app.ImportSmooth = false;
        app.DefaultLocation.Lat = 51.48;
        app.DefaultLocation.Lon = -0.01;
        app.DisplaySpanHours = 168;
    }
    // Three days, nine days (longer than a page) and three days again.
    std::vector<std::string> writeBatch()
    {
        const std::vector<std::pair<std::string, std::string>> files = {
            {"a_short.ebe", recording(2, 23)},
            {"b_long.ebe", recording(9, 22)},
            {"c_last.ebe", recording(3, 1)}};
        std::vector<std::string> paths;
        for (const auto &[name, text] : files) {
            paths.push_back(dir.file("work/" + name));
            test::writeFile(paths.back(), text);
        }
        return paths;
    }
    void importFiles(const std::vector<std::string> &paths)
    {
        ui.expectOpenFile(paths);
        test::answerModal("cmdImportOK");
        if (paths.size() > 1)
            ui.expectMessage("Schedule files were created for " + std::to_string(paths.size()) +
                             " text files.");
        main->item("mnuImportAscii")->trigger();
        ASSERT_TRUE(ui.allAnswered());
    }
    static std::string qscOf(const std::string &path)
    {
        return path.substr(0, path.size() - 3) + "qsc";
    }
    QMdiSubWindow *subOf(Schedule *doc)
    {
        return qobject_cast<QMdiSubWindow *>(windowOf(doc)->parentWidget());
    }
    static tables::MinuteTableView *tableOf(view::ScheduleWindow *w)
    {
        return dynamic_cast<tables::MinuteTableView *>(w->minuteTable());
    }
    void closeAll()
    {
        for (Schedule *doc : windows())
            doc->SchChanged = false;
        main->findChild<QMdiArea *>()->closeAllSubWindows();
        QApplication::processEvents();
    }
};

TEST_F(BatchImportInMain, TheBatchSavesWhatOneByOneImportsSave)
{
    const std::vector<std::string> paths = writeBatch();
    importFiles(paths);
    std::vector<std::string> batch;
    for (const std::string &p : paths) {
        batch.push_back(test::readFile(qscOf(p)));
        ASSERT_FALSE(batch.back().empty()) << p;
    }

    closeAll();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        fs::remove(qscOf(paths[i]));
        importFiles({paths[i]});
        EXPECT_EQ(test::readFile(qscOf(paths[i])), batch[i]) << paths[i];
        closeAll();
    }

    // The import of the core, without any window, writes them too.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        fs::remove(qscOf(paths[i]));
        Schedule alone(app);
        ASSERT_TRUE(alone.ImportASCII(paths[i]));
        EXPECT_EQ(test::readFile(qscOf(paths[i])), batch[i]) << paths[i];
    }
}

TEST_F(BatchImportInMain, HiddenWindowsAreDrawnWhenShownAtTheirSizeWithTheSamePage)
{
    importFiles(writeBatch());
    const std::vector<Schedule *> docs = windows();
    ASSERT_EQ(docs.size(), 3u);
    view::ScheduleWindow *first = windowOf(docs[0]);
    view::ScheduleWindow *hidden = windowOf(docs[1]);
    view::ScheduleWindow *last = windowOf(docs[2]);
    EXPECT_TRUE(subOf(docs[0])->isHidden());
    EXPECT_TRUE(subOf(docs[1])->isHidden());
    EXPECT_FALSE(subOf(docs[2])->isHidden());

    // The hidden windows wait for their showing.
    for (view::ScheduleWindow *w : {first, hidden}) {
        EXPECT_EQ(w->passCount(), 0);
        EXPECT_TRUE(w->passPending());
        EXPECT_TRUE(w->WindowInitialised);
    }
    EXPECT_FALSE(last->passPending());
    EXPECT_GE(last->passCount(), 1);
    EXPECT_TRUE(last->pageFollowsClientArea());
    // Nothing is built or polished for what nobody has seen: no dashboard,
    // no minute table with its rows, no style applied to the frame and its
    // widgets.
    QApplication::processEvents();
    EXPECT_FALSE(subOf(docs[1])->testAttribute(Qt::WA_WState_Polished));
    EXPECT_FALSE(hidden->testAttribute(Qt::WA_WState_Polished));
    EXPECT_FALSE(hidden->fBack()->testAttribute(Qt::WA_WState_Polished));
    EXPECT_TRUE(last->fBack()->testAttribute(Qt::WA_WState_Polished));
    EXPECT_EQ(hidden->findChild<view::Dashboard *>("Dashboard"), nullptr);
    EXPECT_NE(last->findChild<view::Dashboard *>("Dashboard"), nullptr);
    for (view::ScheduleWindow *w : {first, hidden, last}) {
        ASSERT_NE(tableOf(w), nullptr);
        EXPECT_FALSE(tableOf(w)->built());
        EXPECT_TRUE(tableOf(w)->fillPending());
        EXPECT_EQ(tableOf(w)->TableRowMinutes, 30);
    }

    // Nine days at 168 hours a page scroll over the 144 hours beyond the
    // first page ((13 x 1440 - 10080) / 60); the others fit one page. The
    // shared scroll range reads the waiting window as a drawn one.
    EXPECT_EQ(docs[1]->MaxE, 13 * 1440);
    EXPECT_EQ(hidden->ScrollMax(), 144);
    EXPECT_EQ(first->ScrollMax(), 0);

    // The caption reads out the shared cursor, also in the Window menu.
    const std::int32_t noon = FirstMinute + 720;
    const std::int32_t night = FirstMinute + 1440 + 60; // 01:00 of day 2
    app.CursorMinute = noon;
    main->AdjustPEp(noon);
    EXPECT_TRUE(hidden->windowTitle().startsWith("b_long.qsc: 12:00"))
        << hidden->windowTitle().toStdString();
    EXPECT_TRUE(hidden->windowTitle().contains(" A O"));
    app.CursorMinute = night;
    main->AdjustPEp(night);
    EXPECT_TRUE(hidden->windowTitle().startsWith("b_long.qsc: 01:00"))
        << hidden->windowTitle().toStdString();
    EXPECT_TRUE(hidden->windowTitle().contains(" S O"));
    QMenu *windowMenu = main->menu("mWindow");
    ASSERT_NE(windowMenu, nullptr);
    emit windowMenu->aboutToShow();
    QStringList entries;
    for (QAction *a : windowMenu->actions())
        if (a->property("windowEntry").toBool())
            entries << a->text();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries.contains("&2 " + hidden->windowTitle()))
        << entries.join(" | ").toStdString();
    EXPECT_EQ(hidden->passCount(), 0) << "the walks draw nothing for a hidden window";

    // Shown, it is drawn once, for the client area it shows, before any
    // other event sees it: waiting events run once, after the pass.
    const int pumps = ui.eventPumps;
    main->showScheduleWindow(*docs[1]);
    EXPECT_EQ(ui.eventPumps, pumps + 1);
    EXPECT_FALSE(hidden->passPending());
    EXPECT_EQ(hidden->passCount(), 1);
    EXPECT_TRUE(hidden->pageFollowsClientArea());
    EXPECT_EQ(hidden->fBack()->size(), hidden->size());
    EXPECT_FALSE(hidden->redrawTimer()->isActive()) << "no second pass for another size";
    EXPECT_TRUE(subOf(docs[1])->testAttribute(Qt::WA_WState_Polished));
    EXPECT_TRUE(hidden->fBack()->testAttribute(Qt::WA_WState_Polished));
    EXPECT_EQ(hidden->HScroll1()->maximum(), 144);
    EXPECT_EQ(hidden->ScrollMax(), 144);
    // The dashboard is built with the page, in its place among the graph's
    // children: under the scroll readout.
    auto *dash = hidden->findChild<view::Dashboard *>("Dashboard");
    ASSERT_NE(dash, nullptr);
    const QObjectList children = hidden->Display()->children();
    EXPECT_LT(children.indexOf(dash), children.indexOf(hidden->Label1()));
    EXPECT_FALSE(tableOf(hidden)->built());

    // The page is the one a full pass gives at this size.
    const Page shown = pageOf(*hidden);
    // Day 1's first page (the scroll bar starts at hour 72), where the
    // cursor is.
    EXPECT_EQ(shown.g.Dep1, FirstMinute);
    docs[1]->DisChanged = true;
    hidden->DrawSched();
    EXPECT_EQ(hidden->passCount(), 2);
    expectSamePage(shown, pageOf(*hidden));
    test::pump(400);
    EXPECT_TRUE(hidden->pageFollowsClientArea());
}

// A scroll shared while a window is hidden moves its page start as it moves
// a drawn window's; shown, the window shows that page.
TEST_F(BatchImportInMain, AHiddenWindowFollowsTheSharedScroll)
{
    importFiles(writeBatch());
    Schedule *doc = windows()[1];
    view::ScheduleWindow *hidden = windowOf(doc);
    ASSERT_TRUE(hidden->passPending());
    // The cursor on the page scrolled to, so no page turn follows it.
    app.CursorMinute = 7000;
    main->AdjustPEp(app.CursorMinute);
    app.ScrollValue = 100;
    main->AdjustScroll();
    EXPECT_EQ(hidden->HScroll1()->maximum(), 144);
    EXPECT_EQ(hidden->HScroll1()->value(), 100);
    // Hour 100 starts at minute 6001.
    EXPECT_EQ(hidden->geometry().Dep1, 6001);
    EXPECT_EQ(hidden->passCount(), 0);

    main->showScheduleWindow(*doc);
    EXPECT_EQ(hidden->passCount(), 1);
    EXPECT_EQ(hidden->geometry().Dep1, 6001);
    EXPECT_EQ(hidden->HScroll1()->value(), 100);
    // The picture is slid to that hour, to whole pixels.
    const double tpp = hidden->tppX();
    EXPECT_DOUBLE_EQ(hidden->placement().displayLeft,
                     std::trunc(-(6000 * hidden->geometry().XInc) / tpp) * tpp);
}

// Every window of a batch is listed in the Window menu; choosing one that the
// batch left hidden brings it up, drawn, in front.
TEST_F(BatchImportInMain, TheWindowMenuBringsUpAWindowTheBatchLeftHidden)
{
    importFiles(writeBatch());
    view::ScheduleWindow *hidden = windowOf(windows()[0]);
    QMdiSubWindow *frame = nullptr;
    for (QMdiSubWindow *s : main->mdiArea->subWindowList())
        if (s->widget() == hidden)
            frame = s;
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->isHidden());

    QMenu *menu = main->menu("mWindow");
    emit menu->aboutToShow();
    QAction *entry = nullptr;
    for (QAction *a : menu->actions())
        if (a->property("windowEntry").toBool() && a->text().endsWith(frame->windowTitle()))
            entry = a;
    ASSERT_NE(entry, nullptr) << "the hidden window is listed";
    entry->trigger();
    QApplication::processEvents();

    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(main->mdiArea->currentSubWindow(), frame);
    EXPECT_FALSE(hidden->passPending());
    EXPECT_EQ(hidden->passCount(), 1);
}

// The first pass of the program places the shared cursor where its page
// starts: it is made although the window is hidden.
TEST_F(BatchImportInMain, TheProgramsFirstPassIsMadeInAHiddenWindow)
{
    app.CursorMinute = 0;
    importFiles(writeBatch());
    const std::vector<Schedule *> docs = windows();
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(windowOf(docs[0])->passCount(), 1);
    EXPECT_FALSE(windowOf(docs[0])->passPending());
    // Two days and the lead-in fit a page of 168 hours: it starts at minute 1.
    EXPECT_EQ(windowOf(docs[0])->geometry().Dep1, 1);
    EXPECT_EQ(app.CursorMinute, 1);
    EXPECT_TRUE(windowOf(docs[1])->passPending());
}

TEST_F(BatchImportInMain, ANeverShownWindowSavesWhatItsShownTwinSaves)
{
    const std::vector<std::string> paths = writeBatch();
    importFiles(paths);
    Schedule *hidden = windows()[1];
    ASSERT_TRUE(windowOf(hidden)->passPending());
    const std::string hiddenSave = dir.file("work/hidden.qsc");
    ASSERT_TRUE(hidden->SaveIt(hiddenSave));
    EXPECT_TRUE(windowOf(hidden)->passPending()) << "saving draws nothing";
    closeAll();

    fs::remove(qscOf(paths[1]));
    importFiles({paths[1]});
    Schedule *shown = windows()[0];
    ASSERT_FALSE(windowOf(shown)->passPending());
    const std::string shownSave = dir.file("work/shown.qsc");
    ASSERT_TRUE(shown->SaveIt(shownSave));
    EXPECT_EQ(test::readFile(hiddenSave), test::readFile(shownSave));
}

// The minute table of a window in graph view is filled when it is shown or
// read, with what the schedule holds then.
TEST_F(BatchImportInMain, AHiddenMinuteTableIsFilledWhenShownOrRead)
{
    const std::vector<std::string> paths = writeBatch();
    importFiles({paths[0]});
    Schedule *doc = windows()[0];
    view::ScheduleWindow *w = windowOf(doc);
    tables::MinuteTableView *table = tableOf(w);
    ASSERT_TRUE(table->fillPending());
    // A change of clock while the table waits: the fill reads it.
    app.TimeBase = 2;
    doc->ModelIt();
    EXPECT_TRUE(table->fillPending());
    main->item("mnuTabular")->trigger();
    EXPECT_TRUE(w->TableView());
    EXPECT_FALSE(table->fillPending());
    ASSERT_TRUE(table->epochGrid()->isVisible());
    // Three days at 30 minutes a row.
    EXPECT_EQ(table->rows().rows(), 3 * 48);
    EXPECT_EQ(table->rows().cell(0, 0).back(), 'z');
    // Shown, a fill is made at once.
    app.TimeBase = 0;
    doc->view().FillTable();
    EXPECT_FALSE(table->fillPending());
    EXPECT_NE(table->rows().cell(0, 0).back(), 'z');
}

} // namespace
} // namespace quav
