// A waypoint added through the event dialog before a critical event that a
// file named FRA at Frankfurt, the schedule's home: the route now takes the
// event to the waypoint at London (51 28' N 0 27' W), so FRA and the file's
// place name go, and the panel, the event table and the file saved name
// the event's new place. Added with Define Event and with the event table's
// Add, the location picked from the city list of the location dialog.

#include "core/Convert.h"
#include "core/EventTableRows.h"
#include "core/GraphReadouts.h"
#include "frame/EventCommands.h"
#include "frame/MainWindowFixture.h"
#include "support/core/FrankfurtPlan.h"
#include "support/gui/ShownDialogs.h"

#include <QComboBox>
#include <QRadioButton>

#include <functional>

namespace quav {
namespace {

constexpr std::int32_t Briefing = FirstMinute + 12 * 60; // noon of the first day
constexpr std::int32_t Departure = FirstMinute + 9 * 60;

using test::closeWith;
using test::dialogUp;
using test::in;
using test::shownDialog;

// In the event dialog once it is up: a waypoint, its location LONDON picked
// from the cities of the location dialog, then OK.
void answerLondonWaypoint()
{
    QWidget *form = dialogUp("EventForm");
    if (!form)
        return;
    if (auto *kind = in<QRadioButton>(form, "eType_3"))
        kind->click();
    QTimer::singleShot(0, [] {
        QWidget *location = dialogUp("frmLocation");
        if (!location)
            return;
        if (auto *cities = in<QRadioButton>(location, "LocList_0"))
            cities->click();
        auto *list = in<QComboBox>(location, "LLList");
        const int index = list ? list->findText("LONDON", Qt::MatchStartsWith) : -1;
        if (index < 0) {
            ADD_FAILURE() << "no LONDON in the list";
        } else {
            list->setCurrentIndex(index);
            emit list->activated(index);
        }
        closeWith(location, "cmdOK");
    });
    if (auto *b = in<QPushButton>(form, "cmdLocation"))
        b->click();
    closeWith(form, "cmdEventOK");
}

struct RouteMovesCodedEventInMain : MainWithEventCommandsFixture
{

    void SetUp() override { MainWithEventCommandsFixture::SetUp(); }
    Schedule *open(const std::string &name)
    {
        const std::string path = dir.file("work/" + name);
        test::writeFile(path, test::FrankfurtBriefingPlan);
        const std::size_t before = windows().size();
        app.PendingOpenFile = path;
        commands().mOpen_Click();
        if (windows().size() != before + 1)
            return nullptr;
        Schedule *doc = windows().back();
        activate(doc);
        return doc;
    }

    // Edit > Events > Define Event at the departure minute.
    void defineEvent()
    {
        app.CursorMinute = Departure;
        QTimer::singleShot(0, [] { answerLondonWaypoint(); });
        QAction *define = main->item("mEvent");
        define->setEnabled(true);
        define->trigger();
        QApplication::processEvents();
    }

    // Edit > Events > Event Table, Add (a copy of the briefing, one minute
    // later, moved to the departure minute), then the table's OK.
    void addInTable()
    {
        QTimer::singleShot(0, [] {
            QWidget *table = dialogUp("EventTable");
            if (!table)
                return;
            QTimer::singleShot(0, [] {
                if (QWidget *form = shownDialog("EventForm"))
                    if (auto *time = in<QComboBox>(form, "EventTime"))
                        time->setEditText("09:00");
                answerLondonWaypoint();
            });
            if (auto *add = in<QPushButton>(table, "cmdAdd"))
                add->click();
            closeWith(table, "cmdOK");
        });
        QAction *table = main->item("mnuEventTable");
        table->setEnabled(true);
        table->trigger();
        QApplication::processEvents();
    }
};

TEST_F(RouteMovesCodedEventInMain, AWaypointAddedBeforeTheEventTakesItsCodeAway)
{
    struct Way
    {
        const char *how;
        void (RouteMovesCodedEventInMain::*add)();
    };
    const Way ways[] = {
        {"Define Event", &RouteMovesCodedEventInMain::defineEvent},
        {"the event table's Add", &RouteMovesCodedEventInMain::addInTable},
    };
    int n = 0;
    for (const Way &way : ways) {
        SCOPED_TRACE(way.how);
        const std::string name = "plan" + std::to_string(++n);
        Schedule *doc = open(name + ".qxm");
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->Header.EventCount, 1);
        EXPECT_EQ(EventPanelLines(*doc, 1).back(), "  Frankfurt Main") << "as the file names it";

        (this->*way.add)();
        ASSERT_TRUE(ui.allAnswered());
        ASSERT_EQ(doc->Header.EventCount, 2) << "the waypoint was not added";
        const EventRecord &waypoint = doc->Events[1];
        ASSERT_EQ(std::abs(waypoint.EventType), EventKind::Waypoint);
        EXPECT_EQ(waypoint.MinuteIndex, Departure);
        const EventRecord &briefing = doc->Events[2];
        ASSERT_EQ(briefing.MinuteIndex, Briefing);
        EXPECT_NEAR(briefing.Lat, waypoint.Lat, 1e-9);
        EXPECT_NEAR(briefing.Lon, waypoint.Lon, 1e-9);
        EXPECT_EQ(Trim(briefing.LocCode.text()), "");
        EXPECT_EQ(Trim(briefing.LocationName.text()), "");

        EXPECT_EQ(EventPanelLines(*doc, 2).back(), " Location: LONDON - LHR");
        doc->CopyArrays();
        const std::vector<EventTableRows::Row> rows = EventTableRows::Rows(app, 0);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(Trim(rows[1][5]), "LONDON - LHR");
        EXPECT_EQ(rows[1][6] + " " + rows[1][7], "51\xC2\xB0 28' N 0\xC2\xB0 27' W");

        const std::string event =
            test::CriticalEvent(test::readFile(saveAs(doc, name + "-saved.qxm")));
        ASSERT_FALSE(event.empty());
        EXPECT_NE(event.find("<EventLocation>LHR</EventLocation>"), std::string::npos) << event;
        EXPECT_EQ(event.find("FRA"), std::string::npos) << event;
        doc->SchChanged = false;
    }
}

} // namespace
} // namespace quav
