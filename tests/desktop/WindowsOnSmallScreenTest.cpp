// The windows that held more than a short screen (800 x 480) has room for,
// opened as a user opens them (through the menus; a long message, the
// desktop's printer dialog showing its options): each lies whole on the
// screen's free area, frame and all; what it cannot show scrolls inside it,
// every field can be brought into view there, and its OK and Cancel (or its
// close box) stay in view and take a click through the X server. On a large
// screen the event table opens where it belongs, centred for the width its
// grid has once filled.

#include "core/Schedule.h"
#include "desktop/ClickNamed.h"
#include "desktop/WeekOnDesktop.h"
#include "desktop/WholeOnScreen.h"
#include "frame/Main.h"
#include "view/ScheduleWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace quav::desktop {
namespace {

// The part of a control that its window shows: cut by every widget it lies
// in, a scrolling part's viewport among them.
QRect shownPart(const QWidget *w)
{
    QRect shown = onScreen(w);
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= onScreen(p);
        if (p->isWindow())
            break;
    }
    return shown;
}

// The control is shown whole by its window, and lies on the free area.
bool wholeInView(const QWidget *w, const QRect &area)
{
    return w && w->isVisible() && shownPart(w) == onScreen(w) && area.contains(onScreen(w));
}

// Scrolls every part of the window that holds `w` until the whole of `w`
// is in view, as a user scrolls to it.
void scrollTo(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *part = qobject_cast<QScrollArea *>(p); part && part->widget()) {
            const QRect r(w->mapTo(part->widget(), QPoint(0, 0)), w->size());
            part->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1,
                                r.height() / 2 + 1);
        }
    QApplication::processEvents();
}

// Critical events a day apart, each with a long description, so that the
// event table's grid is wider than a short screen.
void WideEvents(Schedule &s)
{
    constexpr int Count = 6;
    s.Header.EventCount = Count;
    s.Events.redim(1, Count);
    for (int i = 1; i <= Count; ++i) {
        EventRecord &e = s.Events[i];
        e.EventType = 2;
        e.MinuteIndex = FirstMinute + (i - 1) * 1440 + 10 * 60;
        e.EventDate = s.EpochToBaseDate(e.MinuteIndex);
        e.Description = "Crew briefing before the long leg over the ocean " + std::to_string(i);
        e.Lat = s.Header.Lat;
        e.Lon = s.Header.Lon;
        e.ZuluDelta = s.Header.ZuluDelta;
    }
}

class SmallScreenWindows : public StartedOn<SmallScreenTest>
{
protected:
    view::ScheduleWindow *w = nullptr;

    // The week, changed by `adjust`, opened through File > Open.
    void open(const std::function<void(Schedule &)> &adjust = {})
    {
        w = p.openFromFileMenu(p.writeWeek("week.qsc", adjust));
        ASSERT_NE(w, nullptr);
        ASSERT_NE(p.main().screen(), nullptr);
    }

    // Opens the window through the menu item and records what a user sees
    // of it; `look` adds what is particular to the window, then the window
    // is closed by a click on `closeBy` (or on its close box when empty).
    Seen see(const char *window, const char *item, const char *ok, const char *cancel,
             const char *closeBy, const std::function<void(QWidget *, Seen &)> &look = {})
    {
        Seen seen;
        seen.area = p.main().screen()->availableGeometry();
        seen.shown = p.whenShown(
            window, [&] { p.main().item(item)->trigger(); },
            [&](QWidget *d) {
                seen.frame = FrameOnScreen(d);
                seen.okInView = wholeInView(d->findChild<QWidget *>(ok), seen.area);
                seen.cancelInView = wholeInView(d->findChild<QWidget *>(cancel), seen.area);
                if (look)
                    look(d, seen);
                bool clicked = false;
                if (*closeBy) {
                    clicked = ClickNamed(d, closeBy);
                } else if (const std::optional<QPoint> box = FrameCloseButton(d);
                           box && seen.area.contains(*box)) {
                    clicked = ClickOnScreen(*box);
                }
                seen.closed = ClosedByClick(d, clicked);
            });
        return seen;
    }
};

TEST_F(SmallScreenWindows, ModelParametersScrollTheirItemsBelowTheButtons)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const Seen seen = see(
        "ModelParams", "mParameters", "cmdOK", "cmdCancel", "cmdCancel", [](QWidget *d, Seen &s) {
            for (int i = 0; i <= 20; ++i) {
                const QString name = QString("pValue_%1").arg(i);
                auto *item = d->findChild<QLineEdit *>(name);
                if (!item || !item->isVisibleTo(d))
                    continue;
                scrollTo(item);
                if (!wholeInView(item, s.area))
                    s.outOfReach.push_back(name.toStdString());
            }
            // The items scrolled, the buttons did not.
            s.okInView = s.okInView && wholeInView(d->findChild<QWidget *>("cmdOK"), s.area);
        });
    ExpectWholeOnScreen(seen);
}

TEST_F(SmallScreenWindows, TheIntervalEditorScrollsItsTablesAcross)
{
    ASSERT_NO_FATAL_FAILURE(open());
    bool durationInView = false;
    const Seen seen =
        see("SleepWizard", "mnuSleepTable", "cmdOK", "cmdCancel", "", [&](QWidget *d, Seen &s) {
            auto *work = d->findChild<QTableView *>("WorkTable");
            ASSERT_NE(work, nullptr);
            // Scrolled across as far as it goes, the work table's last
            // column is in view, and OK and Cancel are still there.
            for (QWidget *p = work->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
                if (auto *part = qobject_cast<QScrollArea *>(p))
                    part->horizontalScrollBar()->setValue(part->horizontalScrollBar()->maximum());
            QApplication::processEvents();
            QHeaderView *headings = work->horizontalHeader();
            const int duration = 4;
            const QRect heading(headings->viewport()->mapToGlobal(
                                    QPoint(headings->sectionViewportPosition(duration), 0)),
                                QSize(headings->sectionSize(duration), headings->height()));
            durationInView =
                (shownPart(headings->viewport()) & heading) == heading && s.area.contains(heading);
            s.okInView = s.okInView && wholeInView(d->findChild<QWidget *>("cmdOK"), s.area);
            s.cancelInView =
                s.cancelInView && wholeInView(d->findChild<QWidget *>("cmdCancel"), s.area);
        });
    ExpectWholeOnScreen(seen);
    EXPECT_TRUE(durationInView) << "the work table's Duration column cannot be brought into view";
}

TEST_F(SmallScreenWindows, TheEventTableOpensWholeWithItsGridScrolling)
{
    ASSERT_NO_FATAL_FAILURE(open(WideEvents));
    const Seen seen = see("EventTable", "mnuEventTable", "cmdOK", "cmdCancel", "cmdCancel");
    ExpectWholeOnScreen(seen);
}

TEST_F(SmallScreenWindows, TheEventDialogOfADrugDoseScrollsItsFields)
{
    const std::int32_t dose = FirstMinute + 1440 + 10 * 60;
    ASSERT_NO_FATAL_FAILURE(open([dose](Schedule &s) {
        // A dose of caffeine on the second morning, before the waypoints.
        const EventRecord first = s.Events[1];
        const EventRecord second = s.Events[2];
        s.Header.EventCount = 3;
        s.Events.redim(1, 3);
        EventRecord &e = s.Events[1];
        e.EventType = 1;
        e.MinuteIndex = dose;
        e.EventDate = s.EpochToBaseDate(dose);
        e.Description = "Coffee before the briefing";
        e.DrugText = "Caffeine";
        e.Dose = 200;
        e.Lat = s.Header.Lat;
        e.Lon = s.Header.Lon;
        e.ZuluDelta = s.Header.ZuluDelta;
        s.Events[2] = first;
        s.Events[3] = second;
    }));
    // The cursor on the dose, where a click on its marker puts it.
    p.app.CursorMinute = dose;
    p.main().AdjustPEp(p.app.CursorMinute);
    bool drugShown = false;
    const Seen seen = see("EventForm", "mEditEventProperties", "cmdEventOK", "cmdEventCancel",
                          "cmdEventCancel", [&](QWidget *d, Seen &s) {
                              QWidget *drug = d->findChild<QWidget *>("fDrug");
                              drugShown = drug && drug->isVisible();
                              for (const char *name : {"Description", "DrugDose", "cmdLocation"}) {
                                  QWidget *field = d->findChild<QWidget *>(name);
                                  if (!field)
                                      continue;
                                  scrollTo(field);
                                  if (!wholeInView(field, s.area))
                                      s.outOfReach.push_back(name);
                              }
                          });
    EXPECT_TRUE(drugShown) << "the dialog does not show the drug dose";
    ExpectWholeOnScreen(seen);
    EXPECT_EQ(w->doc().Header.EventCount, 3) << "Cancel changed the events";
}

// The button of a dialog of the desktop's own that reads `caption`.
QPushButton *buttonReading(QWidget *dialog, const QString &caption)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->isVisible() && b->text().remove('&') == caption)
            return b;
    return nullptr;
}

// A message box's text that lists more lines than a short screen holds, as
// a batch import that failed for many files does.
TEST_F(SmallScreenWindows, AMessageTallerThanTheScreenScrollsAboveItsButton)
{
    ASSERT_NO_FATAL_FAILURE(open());
    std::string text = "Schedule files were created for 0 text files.\r\n\r\nThese files could "
                       "not be imported:";
    for (int i = 1; i <= 40; ++i)
        text += "\r\nrecording_" + std::to_string(i) + ".txt: not imported";
    Seen seen;
    seen.area = p.main().screen()->availableGeometry();
    platform::Answer answer = platform::Answer::Cancel;
    seen.shown =
        p.whenFound([] { return QApplication::activeModalWidget(); },
                    [&] {
                        answer = p.ui.platform::QtPlatform::message(
                            text, "QUAV", platform::Buttons::OK, platform::Icon::Exclamation);
                    },
                    [&](QWidget *box) {
                        seen.frame = FrameOnScreen(box);
                        QPushButton *ok = buttonReading(box, "OK");
                        seen.okInView = wholeInView(ok, seen.area);
                        seen.cancelInView = seen.okInView; // the box has no Cancel
                        seen.closed = ClosedByClick(box, ok && ClickOn(ok, ok->rect().center()));
                    });
    ExpectWholeOnScreen(seen);
    EXPECT_EQ(answer, platform::Answer::OK);
}

// The desktop's printer dialog shows its options below the printer's
// settings, growing where it stands: it stays whole on the screen.
TEST_F(SmallScreenWindows, ThePrinterDialogStaysOnTheScreenShowingItsOptions)
{
    ASSERT_NO_FATAL_FAILURE(open());
    p.ui.realPrinterDialog = true;
    Seen seen;
    seen.area = p.main().screen()->availableGeometry();
    bool grew = false;
    seen.shown = p.whenFound(
        [] { return qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()); },
        [&] { p.main().item("mnuPrintSomething_0")->trigger(); },
        [&](QWidget *dialog) {
            QPushButton *options = buttonReading(dialog, "Options >>");
            ASSERT_NE(options, nullptr) << "no Options button";
            const int before = dialog->height();
            ASSERT_TRUE(ClickOn(options, options->rect().center())) << LastClickReport();
            grew = WaitUntil([&] { return dialog->height() > before; }, 5000);
            WaitSettled(dialog);
            seen.frame = FrameOnScreen(dialog);
            seen.okInView = wholeInView(buttonReading(dialog, "Print"), seen.area);
            QPushButton *cancel = buttonReading(dialog, "Cancel");
            seen.cancelInView = wholeInView(cancel, seen.area);
            seen.closed = ClosedByClick(dialog, cancel && ClickOn(cancel, cancel->rect().center()));
        });
    EXPECT_TRUE(grew) << "the options did not open";
    ExpectWholeOnScreen(seen);
}

// The printer's properties, a dialog of the desktop's own that the printer
// dialog's Properties button opens, hold more than a short screen shows:
// they lie whole on it, what they hold scrolling above OK and Cancel, every
// setting of the page shown can be brought into view, and OK takes a click.
TEST_F(SmallScreenWindows, ThePrintersPropertiesLieWholeOnTheScreenAboveTheirButtons)
{
    ASSERT_NO_FATAL_FAILURE(open());
    p.ui.realPrinterDialog = true;
    Seen seen;
    seen.area = p.main().screen()->availableGeometry();
    constexpr int PrinterDialogMs = 30000;
    const bool printerDialogShown = p.whenFound(
        [] { return qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()); },
        [&] { p.main().item("mnuPrintSomething_0")->trigger(); },
        [&](QWidget *printer) {
            QPushButton *properties = buttonReading(printer, "Properties");
            if (!properties || !properties->isEnabled()) {
                ADD_FAILURE() << "no enabled Properties button";
            } else {
                seen.shown = p.whenFound(
                    [printer] {
                        QWidget *modal = QApplication::activeModalWidget();
                        return modal != printer ? modal : nullptr;
                    },
                    [&] {
                        EXPECT_TRUE(ClickOn(properties, properties->rect().center()))
                            << LastClickReport();
                    },
                    [&](QWidget *dialog) {
                        seen.frame = FrameOnScreen(dialog);
                        seen.cancelInView = wholeInView(buttonReading(dialog, "Cancel"), seen.area);
                        for (QWidget *setting : dialog->findChildren<QComboBox *>()) {
                            if (!setting->isVisibleTo(dialog))
                                continue;
                            scrollTo(setting);
                            if (!wholeInView(setting, seen.area))
                                seen.outOfReach.push_back(setting->objectName().toStdString());
                        }
                        QPushButton *ok = buttonReading(dialog, "OK");
                        seen.okInView = wholeInView(ok, seen.area);
                        seen.closed = ClosedByClick(dialog, ok && ClickOn(ok, ok->rect().center()));
                    });
            }
            if (QPushButton *cancel = buttonReading(printer, "Cancel"))
                cancel->click();
            else
                printer->close();
        },
        PrinterDialogMs);
    ASSERT_TRUE(printerDialogShown) << "the printer dialog was not shown";
    ExpectWholeOnScreen(seen);
}

using EventTablePlacement = StartedOnDesktop;

// On a large screen the table's frame opens an eighth of the way down and
// centred across, for the width its grid has once filled with the events.
TEST_F(EventTablePlacement, TheTableOpensCentredForItsFilledGrid)
{
    view::ScheduleWindow *w = p.openFromFileMenu(p.writeWeek("week.qsc", WideEvents));
    ASSERT_NE(w, nullptr);
    const QRect area = p.main().screen()->availableGeometry();
    std::optional<QRect> frame;
    QRect client;
    const bool shown = p.whenShown(
        "EventTable", [&] { p.main().item("mnuEventTable")->trigger(); },
        [&](QWidget *table) {
            frame = FrameOnScreen(table);
            client = table->geometry();
            ClosedByClick(table, ClickNamed(table, "cmdOK"));
        });
    ASSERT_TRUE(shown) << "the table did not open";
    ASSERT_TRUE(frame.has_value()) << "the table has no frame on the screen";
    const QRect &f = *frame;
    EXPECT_GT(area.height(), 480) << "not the large screen";
    EXPECT_TRUE(area.contains(f)) << "frame " << rectText(f) << " is not all on the screen";
    EXPECT_LT(f.top(), client.top()) << "no title bar above the table";
    const int leftRoom = f.left() - area.left();
    const int rightRoom = area.right() - f.right();
    EXPECT_LE(std::abs(leftRoom - rightRoom), 1) << "left " << leftRoom << ", right " << rightRoom;
    EXPECT_LE(std::abs(f.top() - (area.top() + area.height() / 8)), 1)
        << "the frame's top " << f.top();
}

} // namespace
} // namespace quav::desktop
