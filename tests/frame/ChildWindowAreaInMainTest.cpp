// When the child window in front leaves (a schedule window or a statistics
// window closes, or a statistics window in front is hidden because its
// schedule closes), the window used most recently among those still shown
// comes to the front with the keys, and the other windows keep their places
// in the stack. The Window menu keeps listing the windows in the order they
// were opened.

#include "frame/MainWindowFixture.h"

#include "support/gui/EventPump.h"

#include <QAction>
#include <QPointer>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace quav {
namespace {

using platform::Answer;

// How the window that leaves goes.
enum class Leave {
    Close,          // its close button; a saved schedule closes without a question
    CloseAfterNo,   // a changed schedule's close button, the question answered "No"
    CloseUnderStats // a schedule closes while its statistics window is in front
};

struct FrontCase
{
    const char *what;
    int schedules; // opened as s1, s2, ... in that order, each in front when opened
    // Then brought to the front in this order; "T" calls Summary Data Tables
    // over the schedule in front, whose statistics window is then "T<n>".
    std::vector<std::string> use;
    Leave leave;
    std::string leaving;  // the window that closes
    std::string expected; // the window in front afterwards
};

std::ostream &operator<<(std::ostream &out, const FrontCase &c)
{
    return out << c.what;
}

// The windows by the names the test gives them.
struct ChildWindowsInMain : MainWithStatisticsFixture
{
    std::map<QMdiSubWindow *, std::string> names;

    std::string nameOf(QMdiSubWindow *sub) const
    {
        const auto n = names.find(sub);
        return n == names.end() ? std::string("?") : n->second;
    }
    QMdiSubWindow *named(const std::string &name) const
    {
        for (const auto &[sub, n] : names)
            if (n == name)
                return sub;
        return nullptr;
    }
    // The shown windows from the back to the front.
    std::vector<std::string> stack()
    {
        std::vector<std::string> order;
        for (QMdiSubWindow *s : area()->subWindowList(QMdiArea::StackingOrder))
            if (!s->isHidden())
                order.push_back(nameOf(s));
        return order;
    }
    std::string front()
    {
        QMdiSubWindow *s = area()->currentSubWindow();
        return s && !s->isHidden() ? nameOf(s) : std::string("none");
    }
    static bool keysWith(QMdiSubWindow *sub)
    {
        QWidget *keys = QApplication::focusWidget();
        return sub && keys && sub->isAncestorOf(keys);
    }
    // Summary Data Tables over the schedule window in front.
    void statistics()
    {
        const std::string over = front();
        main->item("mIntStats")->trigger();
        ASSERT_EQ(main->activeChildName(), "Stats");
        names[area()->currentSubWindow()] = "T" + over.substr(1);
    }
    // Closes the window as its close button does and lets the events it
    // leaves behind run, its deletion included. `atOnce` is the window in
    // front when the close returns, before any other event: under a window
    // system the keys would move on to whatever control follows a window
    // that leaves without another in front.
    void close(QMdiSubWindow *sub, std::string &atOnce)
    {
        QPointer<QMdiSubWindow> gone(sub);
        ASSERT_TRUE(sub->close());
        QMdiSubWindow *active = area()->activeSubWindow();
        atOnce = active && !active->isHidden() ? nameOf(active) : std::string("none");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_TRUE(gone.isNull());
    }
};

struct FrontAfterLeaving : ChildWindowsInMain, ::testing::WithParamInterface<FrontCase>
{};

// Each window that comes to the front is raised over the others, so the
// window used before the one in front is the one directly behind it.
const FrontCase frontCases[] = {
    {"the last opened closes", 4, {}, Leave::Close, "s4", "s3"},
    {"the first opened closes from the front", 4, {"s1"}, Leave::Close, "s1", "s4"},
    {"a middle one closes from the front", 4, {"s2"}, Leave::Close, "s2", "s4"},
    {"windows used out of order", 4, {"s2", "s1", "s4"}, Leave::Close, "s4", "s1"},
    {"a changed schedule closes after No", 3, {}, Leave::CloseAfterNo, "s3", "s2"},
    {"its statistics window closes", 3, {"s2", "T"}, Leave::Close, "T2", "s2"},
    {"the statistics of the first closes", 3, {"s1", "T"}, Leave::Close, "T1", "s1"},
    {"a statistics window was used before", 3, {"s1", "T", "s2"}, Leave::Close, "s2", "T1"},
    {"the schedule under its statistics closes",
     3,
     {"s2", "s1", "T"},
     Leave::CloseUnderStats,
     "s1",
     "s2"},
};

TEST_P(FrontAfterLeaving, TheWindowUsedLastComesToTheFrontAndTheStackStays)
{
    const FrontCase &c = GetParam();
    std::vector<Schedule *> docs;
    for (int i = 1; i <= c.schedules; ++i) {
        const std::string name = "s" + std::to_string(i);
        Schedule *doc = newSchedule(name.c_str(), "2");
        ASSERT_NE(doc, nullptr);
        doc->SchChanged = false;
        names[subOf(doc)] = name;
        docs.push_back(doc);
    }
    // The program's window is the active one, so the window in front has
    // the keys.
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    for (const std::string &step : c.use) {
        if (step == "T") {
            ASSERT_NO_FATAL_FAILURE(statistics());
            continue;
        }
        area()->setActiveSubWindow(named(step));
        test::pump(20);
        ASSERT_EQ(front(), step);
    }

    QMdiSubWindow *leaving = named(c.leaving);
    ASSERT_NE(leaving, nullptr);
    // What should stay: the stack and the Window menu as they are, less the
    // window that leaves and, when a schedule closes, its statistics window.
    const std::string itsStats = "T" + c.leaving.substr(1);
    QMdiSubWindow *hiddenWith = c.leaving[0] == 's' ? named(itsStats) : nullptr;
    std::vector<std::string> expectedStack = stack();
    std::erase_if(expectedStack, [&](const std::string &n) {
        return n == c.leaving || (hiddenWith && n == itsStats);
    });
    ASSERT_EQ(expectedStack.back(), c.expected) << "the case expects a window not directly behind";
    std::vector<std::string> expectedMenu = windowMenu();
    std::erase_if(expectedMenu, [&](const std::string &title) {
        return title == leaving->windowTitle().toStdString() ||
               (hiddenWith && title == hiddenWith->windowTitle().toStdString());
    });
    switch (c.leave) {
    case Leave::Close:
        break;
    case Leave::CloseAfterNo:
        docs.at(static_cast<std::size_t>(c.leaving[1] - '1'))->SchChanged = true;
        ui.expectMessage("has changed.  Do you want to save it", Answer::No);
        break;
    case Leave::CloseUnderStats:
        ASSERT_EQ(front(), itsStats);
        break;
    }

    ASSERT_TRUE(keysWith(area()->currentSubWindow()));

    // Every window put in front on the way: only the one that stays there,
    // never the window that is closing.
    std::vector<std::string> activated;
    const QMetaObject::Connection watch =
        QObject::connect(area(), &QMdiArea::subWindowActivated, main.get(), [&](QMdiSubWindow *s) {
            if (s)
                activated.push_back(nameOf(s));
        });
    std::string atOnce;
    close(leaving, atOnce);
    QObject::disconnect(watch);
    ASSERT_FALSE(HasFatalFailure());
    names.erase(leaving);
    EXPECT_EQ(activated, std::vector<std::string>{c.expected});
    EXPECT_EQ(atOnce, c.expected);

    EXPECT_EQ(front(), c.expected);
    EXPECT_EQ(stack(), expectedStack);
    QMdiSubWindow *now = area()->currentSubWindow();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->windowState().testFlag(Qt::WindowActive));
    EXPECT_TRUE(keysWith(now)) << "the keys are not with the window in front";
    EXPECT_EQ(main->activeChildName().toStdString(), c.expected[0] == 's' ? "Schedule" : "Stats");
    EXPECT_EQ(windowMenu(), expectedMenu);
    EXPECT_TRUE(ui.allAnswered());
}

INSTANTIATE_TEST_SUITE_P(ChildWindowAreaInMain, FrontAfterLeaving, ::testing::ValuesIn(frontCases));

// Maximising and restoring the window in front hides it for a moment: it
// stays in front, and no other window comes forward meanwhile.
using WindowInFront = ChildWindowsInMain;

TEST_F(WindowInFront, StaysInFrontWhenMaximisedAndRestored)
{
    for (const char *name : {"s1", "s2", "s3"}) {
        Schedule *doc = newSchedule(name, "2");
        ASSERT_NE(doc, nullptr);
        doc->SchChanged = false;
        names[subOf(doc)] = name;
    }
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    QMdiSubWindow *front = named("s3");
    ASSERT_EQ(area()->activeSubWindow(), front);
    std::vector<std::string> activated;
    const QMetaObject::Connection watch =
        QObject::connect(area(), &QMdiArea::subWindowActivated, main.get(), [&](QMdiSubWindow *s) {
            if (s)
                activated.push_back(nameOf(s));
        });
    front->showMaximized();
    test::pump(20);
    EXPECT_EQ(this->front(), "s3");
    front->showNormal();
    test::pump(20);
    QObject::disconnect(watch);
    EXPECT_EQ(this->front(), "s3");
    EXPECT_EQ(activated, std::vector<std::string>{});
    EXPECT_EQ(stack(), (std::vector<std::string>{"s1", "s2", "s3"}));
}

} // namespace
} // namespace quav
