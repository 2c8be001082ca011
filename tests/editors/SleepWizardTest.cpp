// The interval tables editor on the screen: clicks, typing, Enter and Esc,
// the close box, the output list, and what the dialog shows of its store.

#include "core/ModelTestSchedule.h"

#include "editors/SleepWizard.h"
#include "support/gui/Typing.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace quav {
namespace {

using editors::SleepWizard;
using test::At;

void mouse(QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void click(QWidget *w, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, at, button);
    mouse(w, QEvent::MouseButtonRelease, at, button);
}

void key(QWidget *w, int k, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void type(QWidget *w, const QString &text)
{
    for (QChar c : text)
        key(w, c.unicode(), QString(c));
}

struct Dialog : test::ModelTestSchedule
{
    SleepWizard wizard{app};

    explicit Dialog(int days = 3, DateTime start = DateSerial(2024, 1, 8)) : ModelTestSchedule(days)
    {
        test::LayOutDays(s, days, start);
        s.Header.Name = std::string("Night shift");
        s.SchedName = "Night shift";
        s.SleepSourceIndex.redim(1, s.MaxE);
        s.WorkSourceIndex.redim(1, s.MaxE);
        sleep(At(1, 23), At(2, 7) - 1);
        sleep(At(2, 23), At(3, 7) - 1);
        work(At(1, 9), At(1, 17) - 1);
    }
    void open()
    {
        s.CopyArrays();
        wizard.Form_Activate(s);
        wizard.show();
        QApplication::processEvents();
    }
    QString cell(QTableView *t, int row, int col) const
    {
        return t->model()->index(row, col).data().toString();
    }
    QColor background(QTableView *t, int row) const
    {
        return t->model()->index(row, 2).data(Qt::BackgroundRole).value<QBrush>().color();
    }
    void clickCell(QTableView *t, int row, int col)
    {
        const QRect r = t->visualRect(t->model()->index(row, col));
        click(t->viewport(), r.center());
        QApplication::processEvents();
    }
};

TEST(SleepWizard, ShowsTheTables)
{
    Dialog d;
    d.open();
    QTableView *sleep = d.wizard.findChild<QTableView *>("SleepTable");
    QTableView *work = d.wizard.findChild<QTableView *>("WorkTable");
    ASSERT_TRUE(sleep && work);
    EXPECT_EQ(sleep->model()->rowCount(), 2);
    EXPECT_EQ(work->model()->rowCount(), 1);
    EXPECT_EQ(sleep->model()->headerData(5, Qt::Horizontal).toString(), "Environment");
    EXPECT_EQ(d.cell(sleep, 1, 1), "01/09/2024");
    EXPECT_EQ(d.cell(sleep, 1, 2), "23:00");
    EXPECT_EQ(d.cell(sleep, 1, 6), " 0") << "the source number stays in the model";
    EXPECT_TRUE(sleep->isColumnHidden(6));
    EXPECT_TRUE(work->isColumnHidden(5));
    EXPECT_FALSE(sleep->isColumnHidden(5));
    // Every column fits its widest text.
    const QFontMetrics fm(d.wizard.font());
    EXPECT_GE(sleep->columnWidth(1), fm.horizontalAdvance("01/09/2024    "));
    EXPECT_GE(sleep->columnWidth(5), fm.horizontalAdvance("Environment    "));
    EXPECT_LT(sleep->x() + sleep->width(), work->x());
    // Writing the boxes at opening ran no rule: nothing was asked, nothing changed.
    EXPECT_TRUE(d.ui.prompts.empty());
    EXPECT_EQ(d.ui.beeps, 0);
    EXPECT_FALSE(d.wizard.findChild<QFrame *>("fEdit")->isVisible());
}

TEST(SleepWizard, ClickTypeEnterAndEsc)
{
    Dialog d;
    d.open();
    QTableView *sleep = d.wizard.SleepTable;
    d.clickCell(sleep, 1, 2);
    QFrame *fEdit = d.wizard.fEdit;
    ASSERT_TRUE(fEdit->isVisible());
    EXPECT_EQ(d.background(sleep, 1), QColor(255, 255, 0));
    EXPECT_EQ(d.background(sleep, 0), QColor(255, 255, 255));
    // The editor lies over the row.
    const QRect row = sleep->visualRect(sleep->model()->index(1, 1));
    const QPoint rowTop = sleep->viewport()->mapTo(&d.wizard, row.topLeft());
    EXPECT_EQ(fEdit->geometry().top(), rowTop.y());
    EXPECT_EQ(fEdit->geometry().left(), rowTop.x());
    EXPECT_EQ(d.wizard.sDay->currentText(), "01/09/2024");
    EXPECT_EQ(d.wizard.iStart->currentText(), "23:00");
    EXPECT_TRUE(d.wizard.frmTimes->isVisible());
    EXPECT_EQ(d.wizard.lbltime[0]->text(), "23:00");
    EXPECT_TRUE(d.wizard.lSleep->font().bold());
    EXPECT_FALSE(d.wizard.lWork->font().bold());

    // Typing a start runs the start rule once the time is whole.
    QLineEdit *start = d.wizard.iStart->lineEdit();
    start->selectAll();
    type(start, "22:3");
    EXPECT_EQ(d.cell(sleep, 1, 2), "23:00");
    type(start, "0");
    EXPECT_EQ(d.cell(sleep, 1, 2), "22:30");
    EXPECT_EQ(d.cell(sleep, 1, 3), "06:30");
    EXPECT_EQ(d.wizard.iEnd->currentText(), "06:30");
    // Enter runs the rule again and never OK.
    key(start, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(d.wizard.isVisible());
    EXPECT_EQ(d.wizard.result(), 0);
    // Duration typed into its box.
    QLineEdit *dur = d.wizard.Dur->lineEdit();
    dur->selectAll();
    type(dur, "60");
    EXPECT_EQ(d.cell(sleep, 1, 3), "23:30");
    EXPECT_EQ(d.wizard.store().SleepTable.list[1].EndMinute, At(2, 23, 30) - 1);

    // Esc hides the editor only.
    key(start, Qt::Key_Escape);
    EXPECT_FALSE(fEdit->isVisible());
    EXPECT_TRUE(d.wizard.isVisible());
    EXPECT_EQ(d.background(sleep, 1), QColor(255, 255, 0));
    key(&d.wizard, Qt::Key_Escape);
    EXPECT_TRUE(d.wizard.isVisible());

    // A click on a work row makes the work table active.
    d.clickCell(d.wizard.WorkTable, 0, 4);
    EXPECT_EQ(d.wizard.store().ActiveTableNum, 1);
    EXPECT_EQ(d.background(sleep, 1), QColor(255, 255, 255));
    EXPECT_TRUE(d.wizard.lWork->font().bold());
    EXPECT_FALSE(d.wizard.Frag->isVisible()) << "the work editor ends with the duration";
    EXPECT_FALSE(d.wizard.frmTimes->isVisible());
    EXPECT_TRUE(d.wizard.cmdDuplicate->isEnabled());
}

// The date the row editor's date box shows: its item, or with no item
// selected the text it shows in place of one.
std::string shownDate(const QComboBox *box)
{
    return (box->currentIndex() >= 0 ? box->currentText() : box->placeholderText()).toStdString();
}

// In Zulu time 5 hours ahead of base time (days 7 to 10 March 2024), a sleep
// late on the last base day is dated 11 March: clicked, its row editor shows
// that date, as it does for the row Duplicate Interval makes there. A row
// the date list does not reach shows its own date.
TEST(SleepWizard, TheRowEditorShowsTheRowsDate)
{
    {
        Dialog d(4, DateSerial(2024, 3, 7));
        d.app.TimeBase = 2;
        d.s.Header.ZuluDelta = -5;
        d.s.ZDelta = -5;
        d.sleep(At(4, 22), At(4, 23) - 1);
        d.work(At(0, 8), At(0, 9) - 1); // in the lead-in, before the work dates
        d.open();
        QTableView *sleep = d.wizard.SleepTable;
        ASSERT_EQ(d.cell(sleep, 2, 1), "03/11/2024z");
        d.clickCell(sleep, 1, 2);
        EXPECT_EQ(shownDate(d.wizard.sDay), "03/09/2024z");
        d.clickCell(sleep, 2, 2);
        ASSERT_TRUE(d.wizard.fEdit->isVisible());
        EXPECT_EQ(d.wizard.sDay->currentText().toStdString(), "03/11/2024z");
        EXPECT_EQ(d.wizard.sDay->itemText(d.wizard.sDay->count() - 1).toStdString(), "03/11/2024z");

        QTableView *work = d.wizard.WorkTable;
        ASSERT_EQ(d.cell(work, 0, 1), "03/06/2024z");
        d.clickCell(work, 0, 1);
        ASSERT_TRUE(d.wizard.fEdit->isVisible());
        EXPECT_EQ(d.wizard.sDay->currentIndex(), -1);
        EXPECT_EQ(shownDate(d.wizard.sDay), "03/06/2024z");
        // The date is drawn in the box, not only held by it.
        QComboBox *day = d.wizard.sDay;
        const QImage drawn = day->grab().toImage();
        day->setPlaceholderText(QString());
        EXPECT_NE(day->grab().toImage(), drawn) << "the box shows no date";
        day->setPlaceholderText("03/06/2024z");
        d.clickCell(work, 1, 1);
        EXPECT_EQ(d.wizard.sDay->currentText().toStdString(), "03/07/2024z");
    }
    {
        Dialog d(4, DateSerial(2024, 3, 7));
        d.app.TimeBase = 2;
        d.s.Header.ZuluDelta = -5;
        d.s.ZDelta = -5;
        d.sleep(At(3, 22), At(3, 23) - 1); // 03:00z on 10 March
        d.open();
        QTableView *sleep = d.wizard.SleepTable;
        d.clickCell(sleep, 2, 0);
        ASSERT_TRUE(d.wizard.cmdDuplicate->isEnabled());
        d.wizard.cmdDuplicate->click();
        ASSERT_EQ(sleep->model()->rowCount(), 4);
        EXPECT_EQ(d.cell(sleep, 3, 1), "03/11/2024z");
        EXPECT_EQ(d.wizard.sDay->currentText().toStdString(), "03/11/2024z");
        EXPECT_TRUE(d.ui.prompts.empty());
    }
}

TEST(SleepWizard, OkCancelAndTheCloseBox)
{
    {
        // OK without a change hides the dialog and writes nothing back.
        Dialog d;
        d.open();
        d.wizard.cmdOK->click();
        EXPECT_FALSE(d.wizard.isVisible());
        EXPECT_EQ(d.wizard.result(), QDialog::Accepted);
        EXPECT_FALSE(d.s.SchChanged);
    }
    {
        // The close box after a change: Cancel keeps it, No closes it.
        Dialog d;
        d.open();
        d.clickCell(d.wizard.SleepTable, 0, 4);
        QLineEdit *dur = d.wizard.Dur->lineEdit();
        dur->selectAll();
        type(dur, "300");
        d.ui.expectMessage("Some intervals have changed.", platform::Answer::Cancel);
        d.wizard.close();
        EXPECT_TRUE(d.wizard.isVisible());
        EXPECT_FALSE(d.wizard.closedByCloseBox());
        d.ui.expectMessage("Some intervals have changed.", platform::Answer::No);
        d.wizard.close();
        EXPECT_FALSE(d.wizard.isVisible());
        EXPECT_TRUE(d.wizard.closedByCloseBox());
        EXPECT_FALSE(d.s.SchChanged);
    }
    {
        // Cancel drops the edits and does not ask.
        Dialog d;
        d.open();
        d.clickCell(d.wizard.SleepTable, 0, 0);
        d.wizard.cmdDelete->click();
        EXPECT_EQ(d.wizard.SleepTable->model()->rowCount(), 1);
        d.s.DisChanged = true;
        d.wizard.cmdCancel->click();
        EXPECT_FALSE(d.wizard.isVisible());
        EXPECT_FALSE(d.s.DisChanged);
        EXPECT_TRUE(d.asleep(At(1, 23)));
        // Opened again, the tables come from the schedule afresh.
        d.open();
        EXPECT_EQ(d.wizard.SleepTable->model()->rowCount(), 2);
    }
}

TEST(SleepWizard, RowCommandsAndOutputList)
{
    Dialog d;
    d.open();
    d.clickCell(d.wizard.SleepTable, 1, 0);
    d.wizard.cmdInsert->click();
    EXPECT_EQ(d.wizard.SleepTable->model()->rowCount(), 3);
    d.wizard.cmdNew->click(); // on the last day
    EXPECT_EQ(d.wizard.SleepTable->model()->rowCount(), 4);
    EXPECT_EQ(d.cell(d.wizard.SleepTable, 3, 1), "01/10/2024");
    EXPECT_TRUE(d.wizard.fEdit->isVisible());
    d.wizard.cmdNew->click();
    EXPECT_EQ(d.ui.beeps, 1) << "no date after the last one";
    EXPECT_EQ(d.wizard.SleepTable->model()->rowCount(), 4);

    // Right-click near the lower right corner: the list stays inside the form.
    QTableView *work = d.wizard.WorkTable;
    const QPoint corner(work->viewport()->width() - 2, work->viewport()->height() - 2);
    emit work->customContextMenuRequested(corner);
    QListWidget *list = d.wizard.lstOut;
    ASSERT_TRUE(list->isVisible());
    EXPECT_LE(list->geometry().right() + 1, d.wizard.width() - 5);
    EXPECT_LE(list->geometry().bottom() + 1, d.wizard.height() - 5);
    emit list->itemClicked(list->item(0));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(d.ui.clipboard.substr(0, 38), "Night shift\t Day 0 = Mon 01/08/2024\r\nS");
}

} // namespace
} // namespace quav

namespace quav {
namespace {

TEST(SleepWizard, ScrollingHidesTheRowEditor)
{
    Dialog d;
    for (int day = 1; day <= 3; ++day)
        for (int h = 0; h < 6; ++h)
            d.sleep(At(day, 8 + h * 2), At(day, 9 + h * 2) - 1);
    d.open();
    d.wizard.resize(d.wizard.width(), 300);
    QTableView *sleep = d.wizard.SleepTable;
    ASSERT_GT(sleep->verticalScrollBar()->maximum(), 0);
    d.clickCell(sleep, 0, 2);
    ASSERT_TRUE(d.wizard.fEdit->isVisible());
    sleep->verticalScrollBar()->setValue(sleep->verticalScrollBar()->maximum());
    EXPECT_FALSE(d.wizard.fEdit->isVisible());
    EXPECT_FALSE(d.wizard.store().editor.visible);
    EXPECT_EQ(d.background(sleep, 0), QColor(255, 255, 0)) << "the row stays selected";
}

TEST(SleepWizard, ARefusedDurationLeavesTheBoxWithTheRowsDuration)
{
    Dialog d;
    d.open();
    d.wizard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.wizard));
    QTableView *sleep = d.wizard.SleepTable;
    d.clickCell(sleep, 0, 4);
    QComboBox *dur = d.wizard.Dur;
    QTest::mouseClick(dur->lineEdit(), Qt::LeftButton);
    QTest::keyClick(dur, Qt::Key_A, Qt::ControlModifier);
    const int beeps = d.ui.beeps;
    QTest::keyClicks(dur, "-60");
    EXPECT_GT(d.ui.beeps, beeps) << "refused with a beep";
    QTest::keyClick(dur, Qt::Key_Tab);
    EXPECT_EQ(dur->currentText().toStdString(), "480");
    EXPECT_EQ(d.cell(sleep, 0, 4).toStdString(), "480");
    // The start moved afterwards keeps the row's 480 minutes.
    test::typeInto(d.wizard.iStart, "22:00");
    EXPECT_EQ(d.cell(sleep, 0, 3).toStdString(), "06:00");
    EXPECT_EQ(d.cell(sleep, 0, 4).toStdString(), "480");
}

} // namespace
} // namespace quav

namespace quav {
namespace {

// The clocks name the home place and the place of the last waypoint passed,
// each whole beside its clock, the box clear of the buttons beside it.
TEST(SleepWizard, TheClocksShowWholePlaceNames)
{
    Dialog d;
    LocationRecord home;
    home.Name = std::string("WASHINGTON NATIONAL");
    home.Code = std::string("DCA");
    home.Lat = 38.85;
    home.Lon = -77.0333;
    home.ZuluDelta = -5;
    LocationRecord away;
    away.Name = std::string("SAINT PETERSBURG CLEARWATER INTERNATIONAL");
    away.Code = std::string("PIE");
    away.Lat = 27.9;
    away.Lon = -82.6833;
    away.ZuluDelta = -5;
    d.app.CityTable = {home, away};
    d.app.CityCount = 2;
    d.s.Header.Lat = home.Lat;
    d.s.Header.Lon = home.Lon;
    // The waypoint at noon of the second day: the first night is spent at
    // home, the second away.
    d.s.Header.EventCount = 1;
    d.s.Events.redim(1, 1);
    EventRecord &e = d.s.Events[1];
    e.EventType = 3;
    e.MinuteIndex = At(2, 12);
    e.Lat = away.Lat;
    e.Lon = away.Lon;
    e.ZuluDelta = away.ZuluDelta;
    d.app.CurrentLocation.Name = std::string("KEPT");
    d.open();
    EXPECT_EQ(d.app.CurrentLocation.Name.text(), "KEPT") << "opening looked the places up";

    const struct
    {
        int row;
        const char *base;
        const char *local;
    } nights[] = {
        {0, "WASHINGTON NATIONAL - DCA", "WASHINGTON NATIONAL - DCA"},
        {1, "WASHINGTON NATIONAL - DCA", "SAINT PETERSBURG CLEARWATER INTERNATIONAL - PIE"},
    };
    QFrame *box = d.wizard.frmTimes;
    // Room for both names was made at opening: nothing moves on a click.
    const QRect commands = d.wizard.cmdNew->geometry();
    for (const auto &night : nights) {
        SCOPED_TRACE(night.local);
        d.clickCell(d.wizard.SleepTable, night.row, 2);
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(d.wizard.lblBase->text().toStdString(), night.base);
        EXPECT_EQ(d.wizard.lblLocal->text().toStdString(), night.local);
        for (QLabel *place : {d.wizard.lblBase, d.wizard.lblLocal}) {
            const QFontMetrics fm(place->font());
            EXPECT_GE(place->width(), fm.horizontalAdvance(place->text()));
            EXPECT_TRUE(box->rect().contains(place->geometry()))
                << place->objectName().toStdString()
                << " is cut by the box: " << place->geometry().right() << " beyond "
                << box->rect().right();
        }
        EXPECT_TRUE(d.wizard.rect().contains(box->geometry()));
        EXPECT_EQ(d.wizard.cmdNew->geometry(), commands) << "the row commands moved";
        for (QPushButton *b : {d.wizard.cmdOK, d.wizard.cmdCancel, d.wizard.cmdNew,
                               d.wizard.cmdInsert, d.wizard.cmdDelete, d.wizard.cmdDuplicate})
            EXPECT_FALSE(box->geometry().intersects(b->geometry()))
                << "the clocks cover " << b->objectName().toStdString();
    }
}

} // namespace
} // namespace quav

namespace quav {
namespace {

// A row that Duplicate Interval or Add Interval puts below the part of the
// table in view comes into view, with the row editor over it.
TEST(SleepWizard, AddedRowsComeIntoView)
{
    const struct
    {
        const char *command;
        int table;
    } commands[] = {{"cmdDuplicate", 0}, {"cmdNew", 0}, {"cmdDuplicate", 1}, {"cmdNew", 1}};
    for (const auto &c : commands) {
        SCOPED_TRACE(std::string(c.command) + (c.table == 0 ? " on sleep" : " on work"));
        Dialog d(6);
        // Naps in the small hours of the first day and short work spells in
        // those of the second: more rows than a short table shows.
        for (int h = 0; h < 8; ++h) {
            d.sleep(At(1, h), At(1, h, 30) - 1);
            d.work(At(2, h), At(2, h, 30) - 1);
        }
        d.open();
        d.wizard.resize(d.wizard.width(), 300);
        QApplication::processEvents();
        QTableView *t = c.table == 0 ? d.wizard.SleepTable : d.wizard.WorkTable;
        QScrollBar *bar = t->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "every row is in view";
        bar->setValue(bar->maximum());
        const int rows = t->model()->rowCount();
        d.clickCell(t, rows - 1, 2);
        ASSERT_TRUE(d.wizard.findChild<QPushButton *>(c.command)->isEnabled());
        d.wizard.findChild<QPushButton *>(c.command)->click();
        ASSERT_EQ(t->model()->rowCount(), rows + 1) << "no row added";
        // As the command leaves the table, and once the window system has
        // caught up with it.
        for (const char *when : {"at once", "afterwards"}) {
            SCOPED_TRACE(when);
            const QRect added = t->visualRect(t->model()->index(rows, 1));
            EXPECT_TRUE(t->viewport()->rect().contains(added)) << "the new row is out of view";
            EXPECT_EQ(t->indexAt(added.center()).row(), rows) << "another row shows there";
            ASSERT_TRUE(d.wizard.fEdit->isVisible()) << "no row editor";
            const QPoint rowTop = t->viewport()->mapTo(&d.wizard, added.topLeft());
            EXPECT_EQ(d.wizard.fEdit->geometry().topLeft(), rowTop)
                << "the editor is not on the row";
            QApplication::processEvents();
        }
        EXPECT_TRUE(d.ui.prompts.empty());
    }
}

} // namespace
} // namespace quav
