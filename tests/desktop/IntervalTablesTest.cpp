// The interval tables editor on a desktop: the rows that Duplicate
// Interval adds one after another, past the rows the table has room for,
// each come into view with the row editor over them.

#include "desktop/DesktopProgram.h"
#include "desktop/DesktopTest.h"
#include "desktop/Waits.h"
#include "frame/Main.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace quav::desktop {
namespace {

void click(QWidget *w, const QPoint &at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

using IntervalTables = DesktopTest;

TEST_F(IntervalTables, DuplicatedRowsComeIntoViewWithTheRowEditor)
{
    DesktopProgram p;
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(p.dismissStartWindows());
    // A new fortnight: its sleep table holds the lead-in nights only.
    const bool created = p.whenShown(
        "SchedProperties", [&p] { p.main().item("mNew")->trigger(); },
        [](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("tbDays")->setText("14");
            QTimer::singleShot(0, dialog->findChild<QPushButton *>("cmdSchedOK"),
                               &QPushButton::click);
        });
    ASSERT_TRUE(created);
    view::ScheduleWindow *w = p.waitForScheduleWindow(1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(p.settle(w));

    int added = 0;
    const bool shown = p.whenShown(
        "SleepWizard", [&p] { p.main().item("mnuSleepTable")->trigger(); },
        [&](QWidget *wizard) {
            // Closed with Cancel however the checks end, so that the
            // command's modal loop returns.
            struct CancelAtEnd
            {
                QWidget *wizard;
                ~CancelAtEnd()
                {
                    QTimer::singleShot(0, wizard->findChild<QPushButton *>("cmdCancel"),
                                       &QPushButton::click);
                }
            } cancel{wizard};
            auto *table = wizard->findChild<QTableView *>("SleepTable");
            auto *duplicate = wizard->findChild<QPushButton *>("cmdDuplicate");
            auto *editor = wizard->findChild<QWidget *>("fEdit");
            ASSERT_TRUE(table && duplicate && editor);
            // The last lead-in night picked, as a user clicks its start time.
            const int first = table->model()->rowCount();
            const QRect start = table->visualRect(table->model()->index(first - 1, 2));
            click(table->viewport(), start.center());
            ASSERT_TRUE(duplicate->isEnabled());
            // One night after another up to the fortnight's last but one
            // (the last night would run past its end): more rows than the
            // table shows.
            ASSERT_LT(table->viewport()->height() / table->rowHeight(0), first + 13);
            for (int i = 0; i < 13; ++i) {
                duplicate->click();
                const int last = table->model()->rowCount() - 1;
                ASSERT_EQ(last, first + i) << "no row added";
                ++added;
                for (const char *when : {"at once", "afterwards"}) {
                    SCOPED_TRACE(std::string("duplicate ") + std::to_string(i + 1) + ", " + when);
                    const QRect row = table->visualRect(table->model()->index(last, 1));
                    EXPECT_TRUE(table->viewport()->rect().contains(row))
                        << "the new row is out of view";
                    EXPECT_EQ(table->indexAt(row.center()).row(), last)
                        << "another row shows there";
                    EXPECT_TRUE(editor->isVisible()) << "no row editor";
                    EXPECT_EQ(editor->geometry().topLeft(),
                              table->viewport()->mapTo(wizard, row.topLeft()))
                        << "the editor is not on the new row";
                    WaitSettled(wizard, 1000);
                }
            }
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(added, 13);
    EXPECT_TRUE(p.ui.script.allAnswered());
}

} // namespace
} // namespace quav::desktop
