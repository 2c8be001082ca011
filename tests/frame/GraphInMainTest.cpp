// The graph's view switch and keys in the real main window: Graphical View
// and Tabular View over a graph window and a table window (fake minute
// tables), with the View menu's marks set by the windows; Ctrl+O typed on
// the graph runs Open once although it is also the main window's shortcut.

#include "MainWindowFixture.h"

#include "frame/commands/ActionRegistry.h"
#include "view/GraphHooks.h"
#include "view/MinuteTable.h"

#include <QAction>
#include <QtTest/QTest>

namespace quav {
namespace {

using platform::ScriptedPlatform;

class FakeTable : public view::MinuteTable
{
public:
    QWidget gridWidget;
    QWidget listWidget;
    int takes = 0;
    bool typed = false; // values typed into the table wait to be taken
    FakeTable()
    {
        gridWidget.setObjectName("EpochGrid");
        listWidget.setObjectName("eList");
    }
    QWidget *grid() override { return &gridWidget; }
    QWidget *list() override { return &listWidget; }
    bool editsPending() const override { return typed; }
    void TableToArray() override
    {
        ++takes;
        typed = false;
    }
};

struct GraphInMain : MainWindowFixture
{
    FakeTable *giveTable(Schedule *doc)
    {
        auto table = std::make_unique<FakeTable>();
        FakeTable *t = table.get();
        windowOf(doc)->setMinuteTable(std::move(table));
        return t;
    }
    bool checked(const char *name) { return main->item(name)->isChecked(); }
    bool inTable(Schedule *doc) { return windowOf(doc)->TableView(); }
};

TEST_F(GraphInMain, ViewSwitchOverAGraphAndATableWindow)
{
    Schedule *graph = newSchedule("day", "2");
    Schedule *table = newSchedule("night", "2");
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(table, nullptr);
    FakeTable *graphTable = giveTable(graph);
    FakeTable *tableTable = giveTable(table);
    windowOf(table)->ShowTableView(true);
    ASSERT_EQ(main->activeScheduleWindow(), table);
    EXPECT_TRUE(checked("mnuTabular"));
    EXPECT_FALSE(checked("mnuGraphical"));
    const int graphPasses = windowOf(graph)->passCount();

    main->item("mnuGraphical")->trigger();
    EXPECT_FALSE(inTable(table));
    EXPECT_FALSE(tableTable->gridWidget.isVisible());
    EXPECT_TRUE(windowOf(table)->fBack()->isVisible());
    EXPECT_FALSE(inTable(graph));
    EXPECT_EQ(windowOf(graph)->passCount(), graphPasses)
        << "a window already in the view is left alone";
    EXPECT_TRUE(checked("mnuGraphical"));
    EXPECT_FALSE(checked("mnuTabular"));
    EXPECT_TRUE(main->button(14)->isEnabled());
    EXPECT_EQ(main->activeScheduleWindow(), table) << "the active window stays active";

    main->item("mnuTabular")->trigger();
    EXPECT_TRUE(inTable(graph));
    EXPECT_TRUE(inTable(table));
    EXPECT_TRUE(graphTable->gridWidget.isVisible());
    EXPECT_TRUE(tableTable->listWidget.isVisible());
    EXPECT_TRUE(checked("mnuTabular"));
    EXPECT_FALSE(checked("mnuGraphical"));
    EXPECT_FALSE(main->button(14)->isEnabled());

    // Again: no window switches, and Qt's own toggle does not clear the mark.
    main->item("mnuTabular")->trigger();
    EXPECT_TRUE(checked("mnuTabular"));
    EXPECT_FALSE(checked("mnuGraphical"));

    // Recalculate takes the typed values of the table first.
    tableTable->typed = true;
    main->item("mRecalc")->setEnabled(true);
    main->item("mRecalc")->trigger();
    EXPECT_EQ(tableTable->takes, 1);
    EXPECT_EQ(graphTable->takes, 0);
}

TEST_F(GraphInMain, AWindowWithoutATableKeepsTheGraph)
{
    Schedule *doc = newSchedule("day", "2");
    ASSERT_NE(doc, nullptr);
    // The program gives every window a table; this one has it taken away.
    windowOf(doc)->setMinuteTable(nullptr);
    main->item("mnuTabular")->trigger();
    EXPECT_FALSE(inTable(doc));
    EXPECT_TRUE(checked("mnuGraphical"));
    EXPECT_FALSE(checked("mnuTabular"));
}

// Import Information reaches the window's information boxes.
TEST_F(GraphInMain, ImportInformationReachesTheBoxes)
{
    struct Boxes : view::GraphHooks
    {
        int *shown;
        explicit Boxes(int *n) : shown(n) {}
        void ShowImportInfo() override { ++*shown; }
    };
    Schedule *doc = newSchedule("day", "2");
    ASSERT_NE(doc, nullptr);
    int shown = 0;
    windowOf(doc)->setHooks(std::make_unique<Boxes>(&shown));
    ASSERT_TRUE(main->actions().run("mImportInfo"));
    EXPECT_EQ(shown, 1);
}

// Ctrl+O is a row of the graph's key map and the main window's shortcut for
// Open: typed on the graph it opens the file dialog once.
TEST_F(GraphInMain, CtrlOOnTheGraphOpensOnce)
{
    Schedule *doc = newSchedule("day", "2");
    ASSERT_NE(doc, nullptr);
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    QWidget *display = windowOf(doc)->Display();
    display->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), display);
    ui.expectFileCancel(ScriptedPlatform::Kind::OpenFile);
    // The key goes through the shortcut map first, as the platform's keys
    // do, after the Ctrl key's own press.
    QTest::sendKeyEvent(QTest::Press, display, Qt::Key_O, QString("o"), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, display, Qt::Key_O, QString("o"), Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(ui.allAnswered());
    int dialogs = 0;
    for (const auto &p : ui.prompts)
        dialogs += p.kind == ScriptedPlatform::Kind::OpenFile;
    EXPECT_EQ(dialogs, 1);
}

} // namespace
} // namespace quav
