// Zones typed in the location dialog as a user types them, at a position no
// table knows (10 N 20 E), and taken into a waypoint, into a schedule's home
// location and into an import. Each schedule is saved and opened again: the
// zone reads back as the hours typed, or the dialog refuses it in words and
// nothing is made of it.

#include "frame/EventCommands.h"
#include "frame/MainWindowFixture.h"
#include "frame/ScheduleCommands.h"
#include "frame/commands/ActionRegistry.h"

#include <QRadioButton>

#include <cmath>

namespace quav {
namespace {

struct Zone
{
    const char *typed;
    double hours; // as read back; for a refused zone, what the schedule keeps
    bool kept;
};

const Zone Zones[] = {
    {"0.3", 0, false},  {"-0.25", 0, false},  {"-0.49", 0, false},  {"0.5", 0.5, true},
    {"5.5", 5.5, true}, {"5.75", 5.75, true}, {"-9.5", -9.5, true}, {"14", 14, true},
    {"-14", -14, true}, {"0", 0, true},
};

const char *const Refusal = "cannot be used: it takes hours from -14 to 14, either whole or at "
                            "least half an hour from Zulu time (0.5 or more, -0.5 or less).";

QWidget *shownDialog(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

template <typename T> T *in(QWidget *dialog, const char *name)
{
    T *w = dialog ? dialog->findChild<T *>(name) : nullptr;
    if (!w)
        ADD_FAILURE() << "no " << name;
    return w;
}

// Inside the location dialog: the position 10 N 20 E, then the zone, then OK; a
// zone the dialog refuses is cancelled. Records whether OK closed it.
void answerLocation(const char *typed, bool &accepted)
{
    QWidget *d = shownDialog("frmLocation");
    if (!d) {
        ADD_FAILURE() << "the location dialog is not up";
        test::closeModalDialogs();
        return;
    }
    const std::pair<const char *, const char *> position[] = {
        {"tLat_0", "10"}, {"tLat_1", "0"}, {"tLon_0", "20"}, {"tLon_1", "0"}};
    for (const auto &[box, text] : position)
        if (auto *b = in<QLineEdit>(d, box))
            b->setText(text);
    if (auto *b = in<QLineEdit>(d, "tZuluDelta"))
        b->setText(typed);
    if (auto *ok = in<QPushButton>(d, "cmdOK"))
        ok->click();
    accepted = !d->isVisible();
    if (!accepted)
        if (auto *cancel = in<QPushButton>(d, "cmdCancel"))
            cancel->click();
}

// Works the dialog `name` that the next command opens: `first` runs in it,
// then its Edit Location button opens the location dialog, and `button` or
// `cancel` closes it, as the location dialog took the zone or not.
void throughLocation(const char *name, const char *locationButton, const char *typed,
                     const char *button, const char *cancel, bool &accepted,
                     std::function<void(QWidget *)> first = {})
{
    QTimer::singleShot(0, [=, &accepted] {
        QWidget *d = shownDialog(name);
        if (!d) {
            ADD_FAILURE() << name << " is not up";
            test::closeModalDialogs();
            return;
        }
        if (first)
            first(d);
        QTimer::singleShot(0, [typed, &accepted] { answerLocation(typed, accepted); });
        if (auto *b = in<QPushButton>(d, locationButton))
            b->click();
        if (auto *b = in<QPushButton>(d, accepted ? button : cancel))
            b->click();
        if (d->isVisible()) {
            ADD_FAILURE() << name << " stayed open";
            test::closeModalDialogs();
        }
    });
}

struct TypedZoneInMain : MainWindowFixture
{
    // The event and properties commands, wired as the program wires them.
    std::unique_ptr<QtEditorsHost> editors;
    std::unique_ptr<EventCommands> events;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        editors = std::make_unique<QtEditorsHost>(app, main.get());
        events = std::make_unique<EventCommands>(app, *main, *editors);
        ScheduleCommands::Install(*main);
    }
    void TearDown() override
    {
        closeAll();
        events.reset();
        editors.reset();
        MainWindowFixture::TearDown();
    }

    // The schedule saved at `path`, opened again in a window of its own.
    Schedule *reopened(Schedule *doc, const std::string &path)
    {
        doc->SchChanged = false;
        area()->setActiveSubWindow(subOf(doc));
        area()->closeActiveSubWindow();
        QApplication::processEvents();
        const std::size_t before = windows().size();
        app.PendingOpenFile = path;
        commands().mOpen_Click();
        EXPECT_EQ(windows().size(), before + 1) << path;
        return windows().size() == before + 1 ? windows().back() : nullptr;
    }

    // Hours between two clocks of minute m of a schedule.
    double localAhead(Schedule &s, std::int32_t m)
    {
        s.EpochToDate(m);
        return (app.LocalDateTime - app.BaseDateTime) * 24;
    }
    double zuluBehind(Schedule &s, std::int32_t m)
    {
        s.EpochToDate(m);
        return (app.BaseDateTime - app.ZuluDateTime) * 24;
    }
};

TEST_F(TypedZoneInMain, AWaypointsZoneReadsBackAsTypedOrIsRefusedInWords)
{
    int n = 0;
    for (const Zone &z : Zones) {
        SCOPED_TRACE(z.typed);
        Schedule *doc = newSchedule(("waypoint" + std::to_string(++n)).c_str(), "3");
        ASSERT_NE(doc, nullptr);
        const double home = doc->ZDelta;
        const std::int32_t at = FirstMinute + 720;
        app.CursorMinute = at;
        if (!z.kept)
            ui.expectMessage(std::string("Zulu Delta (hours) \"") + z.typed + "\" " + Refusal);
        bool accepted = false;
        throughLocation("EventForm", "cmdLocation", z.typed, "cmdEventOK", "cmdEventCancel",
                        accepted, [](QWidget *form) {
                            if (auto *kind = in<QRadioButton>(form, "eType_3"))
                                kind->click();
                        });
        QAction *define = main->item("mEvent");
        define->setEnabled(true);
        define->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(ui.allAnswered());
        EXPECT_EQ(accepted, z.kept);
        if (!z.kept) {
            EXPECT_EQ(doc->Header.EventCount, 0) << "nothing is made of a refused zone";
            continue;
        }
        ASSERT_EQ(doc->Header.EventCount, 1);

        Schedule *again = reopened(doc, saveAs(doc, "waypoint" + std::to_string(n) + ".qsc"));
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(again->Header.EventCount, 1);
        const EventRecord &e = again->Events[1];
        EXPECT_EQ(e.MinuteIndex, at);
        EXPECT_NEAR(Schedule::ZuluHours(e.ZuluDelta), z.hours, 1e-6);
        // Local time there is the waypoint's zone less the home zone ahead.
        EXPECT_NEAR(localAhead(*again, at), z.hours - home, 1e-6);
    }
}

TEST_F(TypedZoneInMain, AHomeZoneReadsBackAsTypedOrIsRefusedInWords)
{
    int n = 0;
    for (const Zone &z : Zones) {
        SCOPED_TRACE(z.typed);
        Schedule *doc = newSchedule(("home" + std::to_string(++n)).c_str(), "3");
        ASSERT_NE(doc, nullptr);
        const std::int16_t homeBefore = doc->Header.ZuluDelta;
        if (!z.kept)
            ui.expectMessage(std::string("Zulu Delta (hours) \"") + z.typed + "\" " + Refusal);
        bool accepted = false;
        throughLocation("SchedProperties", "cmdLocation", z.typed, "cmdSchedOK", "cmdSchedCancel",
                        accepted);
        ASSERT_TRUE(main->actions().run("mEditSchedProperties"));
        QApplication::processEvents();
        ASSERT_TRUE(ui.allAnswered());
        EXPECT_EQ(accepted, z.kept);
        if (!z.kept) {
            EXPECT_EQ(doc->Header.ZuluDelta, homeBefore) << "the home zone stays";
            continue;
        }

        Schedule *again = reopened(doc, saveAs(doc, "home" + std::to_string(n) + ".qsc"));
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->ZDelta, z.hours, 1e-6);
        EXPECT_NEAR(Schedule::ZuluHours(again->Header.ZuluDelta), z.hours, 1e-6);
        EXPECT_NEAR(zuluBehind(*again, FirstMinute), z.hours, 1e-6);
    }
}

TEST_F(TypedZoneInMain, AnImportsZoneReadsBackAsTypedOrIsRefusedInWords)
{
    app.ImportSmooth = false;
    int n = 0;
    for (const Zone &z : Zones) {
        SCOPED_TRACE(z.typed);
        const std::string name = "night" + std::to_string(++n);
        const std::string file = dir.file("work/" + name + ".ebe");
        test::writeFile(file, "03/01/2004,12:00:00,60\r\nSUBJECT\r\n1\r\n1\r\n0\r\n");
        if (!z.kept)
            ui.expectMessage(std::string("Zulu Delta (hours) \"") + z.typed + "\" " + Refusal);
        bool accepted = false;
        throughLocation("Import", "cmdChangeLocation", z.typed, "cmdImportOK", "cmdImportCancel",
                        accepted);
        const std::size_t before = windows().size();
        main->dropFile(file);
        QApplication::processEvents();
        ASSERT_TRUE(ui.allAnswered());
        EXPECT_EQ(accepted, z.kept);
        const std::string qsc = dir.file("work/" + name + ".qsc");
        if (!z.kept) {
            EXPECT_EQ(windows().size(), before) << "nothing is imported";
            EXPECT_FALSE(fs::exists(qsc));
            continue;
        }
        ASSERT_EQ(windows().size(), before + 1);
        Schedule *again = reopened(windows().back(), qsc);
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->ZDelta, z.hours, 1e-6);
        EXPECT_NEAR(Schedule::ZuluHours(again->Header.ZuluDelta), z.hours, 1e-6);
    }
}

} // namespace
} // namespace quav
