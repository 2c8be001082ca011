// A waypoint added before a coded event in the event dialog, with the X
// server's pointer as a user adds it: a schedule file names its briefing at
// Frankfurt, its home, "FRA Frankfurt Main"; Define Event at 09:00, the
// Waypoint option, Edit Location with LONDON picked from the city list, OK.
// The route now takes the briefing to London: its panel names London, not
// the file's Frankfurt, and the event table names London at London's
// position.

#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/EventTimeTyping.h"
#include "desktop/GraphMarkers.h"
#include "desktop/WeekOnDesktop.h"
#include "frame/Main.h"
#include "support/core/FrankfurtPlan.h"
#include "support/core/TestPlatform.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quav::desktop {
namespace {

constexpr std::int32_t Briefing = FirstMinute + 12 * 60;

class RouteMovesCodedEvent : public StartedOnDesktop
{
protected:
    // In the location dialog: the city list, LONDON picked from it with the
    // pointer, then OK.
    static void pickLondon(QWidget *location)
    {
        ASSERT_TRUE(ClickNamed(location, "LocList_0"));
        auto *list = location->findChild<QComboBox *>("LLList");
        ASSERT_NE(list, nullptr);
        const int row = list->findText("LONDON", Qt::MatchStartsWith);
        ASSERT_GE(row, 0) << "no LONDON among the cities";
        ASSERT_TRUE(ClickOn(list, QPoint(list->width() - 6, list->height() / 2)))
            << LastClickReport();
        QAbstractItemView *items = list->view();
        ASSERT_TRUE(WaitUntil([items] { return items->isVisible(); }, 5000))
            << "the list of cities did not open";
        const QModelIndex item = items->model()->index(row, 0);
        items->scrollTo(item);
        ASSERT_TRUE(
            WaitUntil([items] { return !items->viewport()->visibleRegion().isEmpty(); }, 5000));
        ASSERT_TRUE(ClickOn(items->viewport(), items->visualRect(item).center()))
            << LastClickReport();
        auto *degrees = location->findChild<QLineEdit *>("tLat_0");
        ASSERT_TRUE(WaitUntil([degrees] { return degrees && degrees->text() == "51"; }, 5000))
            << "the pick did not place the location at London";
        ClickNamed(location, "cmdOK");
        EXPECT_TRUE(WaitUntil([location] { return !location->isVisible(); }, 5000))
            << "OK did not close the location dialog";
    }
};

TEST_F(RouteMovesCodedEvent, AWaypointAddedInTheEventDialogNamesTheEventsNewPlace)
{
    const std::string file = p.workFile("plan.qxm");
    test::writeFile(file, test::FrankfurtBriefingPlan);
    view::ScheduleWindow *w = p.openFromFileMenu(file);
    ASSERT_NE(w, nullptr);
    Schedule &doc = w->doc();
    ASSERT_EQ(doc.Header.EventCount, 1);
    ASSERT_TRUE(ClickMarker(w, 1));
    ASSERT_FALSE(w->EventProperties()->lines().empty());
    EXPECT_EQ(w->EventProperties()->lines().back(), "  Frankfurt Main") << "as the file names it";

    // Edit > Events > Define Event: a waypoint at 09:00 at London.
    ASSERT_TRUE(p.whenShown(
        "EventForm", [this] { p.main().item("mEvent")->trigger(); },
        [&](QWidget *form) {
            ASSERT_TRUE(TypeEventTime(form, "09:00"));
            ASSERT_TRUE(ClickNamed(form, "eType_3"));
            auto *location = form->findChild<QAbstractButton *>("cmdLocation");
            ASSERT_TRUE(location && location->isEnabled()) << "Edit Location is not offered";
            ASSERT_TRUE(p.whenShown(
                "frmLocation",
                [location] { QTimer::singleShot(0, location, &QAbstractButton::click); },
                [](QWidget *dialog) { pickLondon(dialog); }));
            auto *name = form->findChild<QLabel *>("lblName");
            EXPECT_EQ(name->text().toStdString(), "LONDON - LHR");
            ClickNamed(form, "cmdEventOK");
            EXPECT_TRUE(WaitUntil([form] { return !form->isVisible(); }, 5000))
                << "OK did not close the event dialog";
            if (form->isVisible())
                form->close();
        }));
    ASSERT_TRUE(WaitUntil([&] { return doc.Header.EventCount == 2; }, 5000))
        << "no waypoint was added";
    ASSERT_EQ(doc.Events[2].MinuteIndex, Briefing);

    // The briefing's panel, as a click on its marker shows it.
    ASSERT_TRUE(ClickMarker(w, 2));
    EXPECT_EQ(w->EventProperties()->lines().back(), " Location: LONDON - LHR");

    // Its row of the event table (the first row holds the headings).
    std::vector<std::string> row;
    ASSERT_TRUE(p.whenShown(
        "EventTable", [this] { p.main().item("mnuEventTable")->trigger(); },
        [&row](QWidget *table) {
            auto *grid = table->findChild<QAbstractItemView *>("EventGrid");
            if (grid)
                for (int column = 0; column < grid->model()->columnCount(); ++column)
                    row.push_back(
                        grid->model()->index(2, column).data().toString().trimmed().toStdString());
            ClickNamed(table, "cmdCancel");
            EXPECT_TRUE(WaitUntil([table] { return !table->isVisible(); }, 5000));
            if (table->isVisible())
                table->close();
        }));
    ASSERT_GE(row.size(), 9u);
    EXPECT_EQ(row[5], "LONDON - LHR");
    EXPECT_EQ(row[6] + " " + row[7], "51\xC2\xB0 28' N 0\xC2\xB0 27' W");
    EXPECT_EQ(row[8], "briefing");
    EXPECT_TRUE(p.ui.script.allAnswered());
    doc.SchChanged = false;
}

} // namespace
} // namespace quav::desktop
