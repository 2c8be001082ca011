// Schedule windows living in the real main window: what happens when files
// are handed over, windows close, print, are arranged, saved under a new
// name, and resized while another kind of window is active.

#include "frame/MainWindowFixture.h"

#include "support/gui/EventPump.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>

namespace quav {
namespace {

using platform::Answer;

// The redraw after a resize waits 250 ms for the last of a run of resizes:
// the tests let events run for 400 ms where they need it done.

struct ScheduleWindowsInMain : MainWindowFixture
{
    QMdiArea *area() { return main->findChild<QMdiArea *>(); }
    QMdiSubWindow *subOf(Schedule *doc)
    {
        return qobject_cast<QMdiSubWindow *>(windowOf(doc)->parentWidget());
    }
    bool buttonEnabled(int b) { return main->button(b)->isEnabled(); }
    // A schedule made through New and saved by the program as `file` in the
    // work folder, its window closed again: the file's path, empty (with the
    // failure) when the schedule was not made or its window did not close.
    std::string savedAndClosed(const char *name, const char *days, const char *file)
    {
        Schedule *doc = newSchedule(name, days);
        if (!doc)
            return {};
        const std::string path = saveAs(doc, file);
        doc->SchChanged = false;
        if (!main->closeScheduleWindow(*doc)) {
            ADD_FAILURE() << "the window of " << name << " did not close";
            return {};
        }
        QApplication::processEvents();
        return path;
    }
};

TEST_F(ScheduleWindowsInMain, OpenStillWorksAfterAFileWasHandedToAnImport)
{
    const std::string schedule = savedAndClosed("week", "2", "week.qsc");
    ASSERT_FALSE(schedule.empty());

    // Dropped recordings go to their imports; the options dialog is
    // cancelled, so nothing is imported and nothing stays pending.
    for (const char *name : {"sleep.ebe", "log.txt", "watch.zol"}) {
        SCOPED_TRACE(name);
        const std::string file = dir.file(std::string("work/") + name);
        test::writeFile(file, "1,2,3\r\n");
        bool asked = false;
        QTimer::singleShot(0, [&asked] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != "Import")
                return;
            asked = true;
            dialog->findChild<QPushButton *>("cmdImportCancel")->click();
        });
        main->dropFile(file);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(ui.allAnswered());
        EXPECT_TRUE(main->PendingFile().empty());
        EXPECT_TRUE(app.PendingTextImport.empty());
        EXPECT_FALSE(app.PendingZolImport);
        EXPECT_FALSE(app.BatchImportActive);
        EXPECT_TRUE(windows().empty());
    }

    // File > Open asks for a file again and opens it.
    ui.expectOpenFile({schedule});
    main->item("mOpen")->trigger();
    ASSERT_TRUE(ui.allAnswered());
    ASSERT_EQ(windows().size(), 1u);
    EXPECT_EQ(windows()[0]->FileSpec, schedule);
}

TEST_F(ScheduleWindowsInMain, ClosingTheLastWindowTurnsTheDocumentCommandsOff)
{
    Schedule *doc = newSchedule("only", "2");
    ASSERT_NE(doc, nullptr);
    main->ConfigureMenus();
    ASSERT_TRUE(main->item("mSave")->isEnabled());
    ASSERT_TRUE(buttonEnabled(3));

    doc->SchChanged = false;
    ASSERT_TRUE(subOf(doc)->close());
    // The window counted itself out while closing; no later event is needed.
    EXPECT_FALSE(main->item("mSave")->isEnabled());
    EXPECT_FALSE(main->item("mPrint")->isEnabled());
    EXPECT_FALSE(buttonEnabled(3));
    EXPECT_FALSE(buttonEnabled(5));
    EXPECT_FALSE(main->ClosingSchedule) << "consumed by the menu configuration";
    QApplication::processEvents();
    EXPECT_TRUE(windows().empty());
    EXPECT_FALSE(main->item("mSave")->isEnabled());
}

TEST_F(ScheduleWindowsInMain, ACancelledPrintChangesNoFlag)
{
    Schedule *doc = newSchedule("paper", "2");
    ASSERT_NE(doc, nullptr);
    view::ScheduleWindow *w = windowOf(doc);
    doc->DisChanged = true;
    app.NewSchedule = true;
    w->WindowInitialised = false;
    app.CursorMinute = 0;
    const int passes = w->passCount();
    w->setWindowTitle("untouched");

    ui.expectPrinter(platform::PrinterChoice{});
    w->PrintIt = true;
    w->DrawSched();
    ASSERT_TRUE(ui.allAnswered());
    EXPECT_TRUE(w->PrintIt) << "the caller clears it";
    EXPECT_TRUE(doc->DisChanged);
    EXPECT_TRUE(app.NewSchedule);
    EXPECT_FALSE(w->WindowInitialised);
    EXPECT_EQ(app.CursorMinute, 0);
    EXPECT_EQ(w->passCount(), passes);
    EXPECT_EQ(w->windowTitle(), "untouched") << "the caption readout did not run";
    w->PrintIt = false;
    w->WindowInitialised = true;
    app.NewSchedule = false;
}

TEST_F(ScheduleWindowsInMain, TilingAndCascadingRedrawEveryArrangedWindow)
{
    Schedule *a = newSchedule("left", "2");
    Schedule *b = newSchedule("right", "2");
    ASSERT_TRUE(a && b);
    test::pump(400); // the redraws of the first placement
    for (const char *arrangement : {"mTile_1", "mTile_2", "mTile_0"}) {
        SCOPED_TRACE(arrangement);
        const int passesA = windowOf(a)->passCount();
        const int passesB = windowOf(b)->passCount();
        main->item(arrangement)->trigger();
        EXPECT_FALSE(app.ArrangingWindows);
        test::pump(400);
        EXPECT_GT(windowOf(a)->passCount(), passesA);
        EXPECT_GT(windowOf(b)->passCount(), passesB);
        // Each window's page now fills its new width.
        for (Schedule *doc : {a, b}) {
            view::ScheduleWindow *w = windowOf(doc);
            EXPECT_EQ(w->fBack()->width(), w->width());
        }
    }
}

TEST_F(ScheduleWindowsInMain, AResizeWhileAnotherKindOfWindowIsActiveWaits)
{
    Schedule *doc = newSchedule("behind", "2");
    ASSERT_NE(doc, nullptr);
    test::pump(400);
    auto *stats = new QWidget;
    stats->setObjectName("Stats");
    QMdiSubWindow *statsSub = area()->addSubWindow(stats);
    statsSub->show();
    area()->setActiveSubWindow(statsSub);
    ASSERT_EQ(main->activeChildName(), "Stats");

    view::ScheduleWindow *w = windowOf(doc);
    subOf(doc)->resize(subOf(doc)->size() + QSize(40, 30));
    EXPECT_FALSE(w->redrawTimer()->isActive());
    EXPECT_TRUE(w->cboAdjust()->isVisible());

    // The schedule window active again: its resize restarts the delayed
    // redraw and hides the selector and the right-axis captions until then.
    area()->setActiveSubWindow(subOf(doc));
    subOf(doc)->resize(subOf(doc)->size() + QSize(40, 30));
    EXPECT_TRUE(w->redrawTimer()->isActive());
    EXPECT_FALSE(w->cboAdjust()->isVisible());
    EXPECT_TRUE(w->captionsHidden());
    test::pump(400);
    EXPECT_TRUE(w->cboAdjust()->isVisible());
    EXPECT_FALSE(w->captionsHidden());
    statsSub->close();
}

TEST_F(ScheduleWindowsInMain, ANewWindowFillsMostOfTheWorkArea)
{
    Schedule *doc = newSchedule("roomy", "2");
    ASSERT_NE(doc, nullptr);
    const QSize inner = area()->viewport()->size();
    const QSize size = subOf(doc)->size();
    // Far more than the quarter size the resize rule keeps as the least.
    EXPECT_GE(size.width(), inner.width() * 2 / 3);
    EXPECT_GE(size.height(), inner.height() / 2);
    EXPECT_LE(size.width(), inner.width());
    EXPECT_LE(size.height(), inner.height());
    // The next one is placed a little lower and further right.
    Schedule *next = newSchedule("next", "2");
    ASSERT_NE(next, nullptr);
    EXPECT_GT(subOf(next)->pos().x(), subOf(doc)->pos().x());
    EXPECT_GT(subOf(next)->pos().y(), subOf(doc)->pos().y());
}

TEST_F(ScheduleWindowsInMain, SaveAsRenamesTheCaptionAndShowsTheRecentListSeparator)
{
    QAction *separator = main->item("mDummy2");
    EXPECT_FALSE(separator->isVisible());
    Schedule *doc = newSchedule("draft", "2");
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(separator->isVisible()) << "nothing was added to the list yet";
    saveAs(doc, "first.qsc");
    EXPECT_TRUE(
        windowOf(doc)->windowTitle().startsWith("first.qsc: ")); // the cursor readout follows
    EXPECT_TRUE(separator->isVisible());
    saveAs(doc, "second.qsc");
    EXPECT_TRUE(windowOf(doc)->windowTitle().startsWith("second.qsc: "));
    EXPECT_EQ(doc->FileName, "second.qsc");
}

TEST_F(ScheduleWindowsInMain, ActivationShowsTheImportInformationItemOnlyForImportedSchedules)
{
    Schedule *plain = newSchedule("plain", "2");
    Schedule *imported = newSchedule("imported", "2");
    ASSERT_TRUE(plain && imported);
    imported->Header.ImportDate = 45000;
    imported->SchChanged = true;
    area()->setActiveSubWindow(subOf(imported));
    windowOf(imported)->Form_Activate();
    EXPECT_TRUE(main->item("mImportInfo")->isVisible());
    plain->SchChanged = true;
    area()->setActiveSubWindow(subOf(plain));
    windowOf(plain)->Form_Activate();
    EXPECT_FALSE(main->item("mImportInfo")->isVisible());
}

// The page is laid out for the client area the window has once it is
// shown, not for the size it had while its file was read and first drawn.
TEST_F(ScheduleWindowsInMain, AnOpenedFileIsDrawnForTheWindowItIsShownIn)
{
    const std::string file = savedAndClosed("opened", "7", "opened.qsc");
    ASSERT_FALSE(file.empty());

    ui.expectOpenFile({file});
    main->item("mOpen")->trigger();
    ASSERT_EQ(windows().size(), 1u);
    view::ScheduleWindow *w = windowOf(windows()[0]);
    test::pump(400);
    EXPECT_FALSE(w->redrawTimer()->isActive());
    EXPECT_TRUE(w->pageFollowsClientArea());
    EXPECT_EQ(w->fBack()->size(), w->size());
}

// While a dialog has the focus the area has no active window; a maximised
// schedule window resized then (the area changed under it) still follows.
TEST_F(ScheduleWindowsInMain, AResizeWhileADialogIsUpIsFollowed)
{
    Schedule *doc = newSchedule("under", "7");
    ASSERT_NE(doc, nullptr);
    test::pump(400);
    view::ScheduleWindow *w = windowOf(doc);
    QDialog dialog(main.get());
    dialog.setObjectName("AnyDialog");
    bool stillCurrent = false;
    QTimer::singleShot(0, [&] {
        area()->setActiveSubWindow(nullptr);
        stillCurrent = area()->currentSubWindow() == subOf(doc);
        if (stillCurrent) {
            subOf(doc)->resize(subOf(doc)->size() - QSize(60, 40));
            test::pump(400);
        }
        dialog.reject();
    });
    dialog.exec();
    ASSERT_TRUE(stillCurrent) << "the schedule window stays the area's current window";
    EXPECT_TRUE(w->pageFollowsClientArea());
    EXPECT_EQ(w->fBack()->size(), w->size());
}

// Cascading keeps every window at the size a new window gets, staggered one
// title bar apart, with the active window in front.
TEST_F(ScheduleWindowsInMain, CascadedWindowsKeepTheSizeOfANewWindow)
{
    Schedule *a = newSchedule("one", "2");
    Schedule *b = newSchedule("two", "2");
    Schedule *c = newSchedule("three", "2");
    ASSERT_TRUE(a && b && c);
    main->item("mTile_1")->trigger(); // small tiles first
    main->item("mTile_0")->trigger();
    test::pump(400);
    const QSize inner = area()->viewport()->size();
    QList<QMdiSubWindow *> order = area()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(order.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // As large as a new window (see ANewWindowFillsMostOfTheWorkArea),
        // all alike, and inside the area.
        EXPECT_GE(order[i]->width(), inner.width() * 2 / 3);
        EXPECT_GE(order[i]->height(), inner.height() / 2);
        EXPECT_EQ(order[i]->size(), order[0]->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), inner).contains(order[i]->geometry()));
        if (i > 0) {
            EXPECT_GT(order[i]->x(), order[i - 1]->x());
            EXPECT_EQ(order[i]->x() - order[i - 1]->x(), order[i]->y() - order[i - 1]->y());
        }
    }
    EXPECT_EQ(order.last(), area()->activeSubWindow());
    EXPECT_EQ(order.last(), subOf(c));
}

} // namespace
} // namespace quav
