// The notice of nearest letters on a short screen (800 x 480): a save of a
// schedule with many texts the code page lacks letters for, and a save of
// its statistics, each tell so in a box that lies whole on the screen, the
// list of texts scrolling inside it, and its OK button is clicked through
// the X server. The same texts saved again are not named again, whatever the
// file is called.

#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/WholeOnScreen.h"
#include "frame/Main.h"
#include "tables/Stats.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace quav::desktop {
namespace {

const std::string Lodz = "\xC5\x81\xC3\xB3"
                         "d\xC5\xBA"; // Łódź
constexpr int AddedEvents = 40;

class SmallScreenNotice : public StartedOn<SmallScreenTest>
{
protected:
    view::ScheduleWindow *w = nullptr;

    void SetUp() override
    {
        StartedOn<SmallScreenTest>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The week with many critical events on its sixth day, after the
        // waypoints.
        const std::string path = p.writeWeek("week.qsc", [](Schedule &s) {
            const int first = s.Header.EventCount;
            s.Events.redim(1, first + AddedEvents);
            for (int i = 1; i <= AddedEvents; ++i) {
                EventRecord &e = s.Events[first + i];
                e.EventType = 2;
                e.MinuteIndex = FirstMinute + 5 * 1440 + 10 * i;
                e.EventDate = s.EpochToBaseDate(e.MinuteIndex);
                e.Description = "Check " + std::to_string(i);
                e.Lat = 41.98;
                e.Lon = -87.9;
                e.ZuluDelta = -6;
            }
            s.Header.EventCount = static_cast<std::int16_t>(first + AddedEvents);
        });
        ASSERT_FALSE(path.empty());
        w = p.openFromFileMenu(path);
        ASSERT_NE(w, nullptr);
        // Texts from another file, in letters the .qsc's code page lacks.
        Schedule &doc = w->doc();
        for (int i = 1; i <= doc.Header.EventCount; ++i)
            if (doc.Events[i].EventType == 2)
                doc.Events[i].Description = "Odprawa w " + Lodz + " " + std::to_string(i);
        doc.SchChanged = true;
        p.ui.realListMessages = true;
    }

    // `save` brings up the notice; it is looked at and its OK clicked.
    // Returns the number of texts it lists.
    int noticeWholeAndClosedByOK(const std::function<void()> &save)
    {
        Seen seen;
        seen.area = p.main().screen()->availableGeometry();
        QRect client;
        int entries = -1;
        bool scrolls = false, wholeEntries = false;
        const int shownBefore = p.ui.listMessagesShown;
        seen.shown = p.whenShown("ListMessage", save, [&](QWidget *box) {
            seen.frame = FrameOnScreen(box);
            client = box->geometry();
            auto *button = box->findChild<QPushButton *>("cmdOK");
            auto *list = box->findChild<QListWidget *>("lstEntries");
            if (!button || !list) {
                ADD_FAILURE() << "no cmdOK or lstEntries";
                box->close();
                return;
            }
            seen.okInView = seen.area.contains(onScreen(button));
            seen.cancelInView = seen.okInView; // the box has no Cancel
            entries = list->count();
            scrolls = list->verticalScrollBar()->maximum() > 0;
            // The widest entry can be scrolled into view whole.
            wholeEntries = list->sizeHintForColumn(0) <=
                           list->viewport()->width() + list->horizontalScrollBar()->maximum();
            seen.closed = ClosedByClick(box, ClickNamed(box, "cmdOK"));
        });
        ExpectWholeOnScreen(seen);
        EXPECT_EQ(p.ui.listMessagesShown, shownBefore + 1);
        if (seen.frame) {
            EXPECT_LT(seen.frame->top(), client.top()) << "no title bar above the notice";
        }
        EXPECT_TRUE(scrolls) << "the list of " << entries << " texts does not scroll";
        EXPECT_TRUE(wholeEntries) << "the widest entry cannot be scrolled into view";
        return entries;
    }
};

TEST_F(SmallScreenNotice, ASaveWithManyTextsNamesThemInABoxOnTheScreen)
{
    Schedule &doc = w->doc();
    const auto save = [this] { p.main().item("mSave")->trigger(); };
    EXPECT_EQ(noticeWholeAndClosedByOK(save), AddedEvents);
    EXPECT_FALSE(doc.SchChanged);

    // Saved again with the same texts: nothing more is said (a notice now
    // would be the script's, unexpected).
    p.ui.realListMessages = false;
    doc.SchChanged = true;
    save();
    EXPECT_TRUE(WaitUntil([&doc] { return !doc.SchChanged; }, 10000));
    EXPECT_EQ(p.ui.listMessagesShown, 1);
    EXPECT_TRUE(p.ui.script.allAnswered());
}

TEST_F(SmallScreenNotice, AStatisticsSaveNamesItsLinesInABoxOnTheScreen)
{
    p.main().item("mIntStats")->trigger();
    ASSERT_TRUE(WaitUntil([this] { return p.findShown("Stats") != nullptr; }, 10000));
    auto *stats = qobject_cast<tables::Stats *>(p.findShown("Stats"));
    ASSERT_NE(stats, nullptr);
    // The events' tab, the last.
    QTabBar *tabs = stats->StatTabs;
    const int events = tabs->count() - 1;
    const std::string eventsTab = tabs->tabText(events).toStdString();
    ASSERT_TRUE(ClickOn(tabs, tabs->tabRect(events).center())) << LastClickReport();
    ASSERT_TRUE(WaitUntil([stats, &eventsTab] { return stats->ActiveTab == eventsTab; }, 5000));
    // Save in file, as the grid's right-click menu asks it of this window.
    p.app.StatsWindowId = stats->property("windowId").toULongLong();
    p.ui.script.expectSaveFile(p.workFile("week_stats.qdt"));
    EXPECT_EQ(noticeWholeAndClosedByOK([this] { p.main().item("mnuCG_1")->trigger(); }),
              AddedEvents);
    EXPECT_TRUE(p.ui.script.allAnswered());

    // The same lines saved again, under another name: nothing more is said
    // (a notice now would be the script's, unexpected).
    p.ui.realListMessages = false;
    const std::string again = p.workFile("week.stats_Events");
    p.ui.script.expectSaveFile(again);
    p.main().item("mnuCG_1")->trigger();
    EXPECT_TRUE(WaitUntil([this] { return p.ui.script.allAnswered(); }, 10000));
    // The name typed, periods and all, with the extension of its type.
    EXPECT_TRUE(std::filesystem::exists(again + ".qdt"));
    EXPECT_EQ(p.ui.listMessagesShown, 1);
}

} // namespace
} // namespace quav::desktop
