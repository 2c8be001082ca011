// The lists of the interval editor's row: with the cursor in a night of the
// week, Edit > Edit Sleep and Work Intervals opens with the row editor over
// that night. A click opens its Date list, then its Environment list, and
// the item highlighted in each reads as in every other list: the palette's
// highlight colour under text that stands out from it, as the X server
// shows them. Everything is chosen with the X server's pointer, on the large
// screen and on two monitors.

#include "desktop/ClickNamed.h"
#include "desktop/GraphMarkers.h"
#include "desktop/MenuBarChoice.h"
#include "desktop/WeekOnDesktop.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace quav::desktop {
namespace {

// 03:00 on the second day of the week, in its fifth night.
constexpr std::int32_t SecondNight = FirstMinute + 1440 + 3 * 60;

int Lightness(QRgb c)
{
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

bool Near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) <= 8 && std::abs(qGreen(a) - b.green()) <= 8 &&
           std::abs(qBlue(a) - b.blue()) <= 8;
}

// What the screen shows of the highlighted item of the box's open list: its
// most frequent colour (the item's background) and how many of its pixels
// stand out from that in lightness (its text).
struct ItemSeen
{
    QRgb background = 0;
    int textPixels = 0;
};

ItemSeen HighlightedItemOnScreen(QComboBox *box)
{
    QAbstractItemView *view = box->view();
    const QRect item = view->visualRect(view->currentIndex());
    QWidget *popup = view->window();
    const QPoint at = view->viewport()->mapTo(popup, item.topLeft());
    const QImage shown =
        popup->screen()
            ->grabWindow(popup->winId(), at.x(), at.y(), item.width(), item.height())
            .toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ++counts[shown.pixel(x, y) & 0xFFFFFF];
    ItemSeen seen;
    int most = 0;
    for (const auto &[colour, n] : counts)
        if (n > most) {
            most = n;
            seen.background = colour;
        }
    for (const auto &[colour, n] : counts)
        if (std::abs(Lightness(colour) - Lightness(seen.background)) >= 100)
            seen.textPixels += n;
    return seen;
}

template <class Screen> class IntervalLists : public WeekOn<Screen>
{
protected:
    // Each list of the row editor opened with a click, looked at and closed
    // with Escape.
    static void checkLists(QWidget *dialog)
    {
        ASSERT_TRUE(WaitUntil(
            [dialog] { return dialog->findChild<QWidget *>("fEdit")->isVisible(); }, 5000))
            << "no row editor over the night";
        for (const char *name : {"sDay", "Frag"}) {
            SCOPED_TRACE(name);
            auto *box = dialog->findChild<QComboBox *>(name);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(ClickNamed(dialog, name));
            QAbstractItemView *view = box->view();
            ASSERT_TRUE(
                WaitUntil([view] { return view->isVisible() && exposed(view->window()); }, 5000))
                << "the list did not open";
            ASSERT_TRUE(WaitSettled(view->window()));
            const ItemSeen seen = HighlightedItemOnScreen(box);
            const QColor highlight = view->palette().color(QPalette::Highlight);
            EXPECT_TRUE(Near(seen.background, highlight))
                << "the highlighted item is drawn on #" << std::hex << seen.background
                << ", the highlight colour is " << highlight.name().toStdString();
            EXPECT_GE(seen.textPixels, 20) << "its text hardly stands out";
            ASSERT_TRUE(TypeKey(Qt::Key_Escape));
            ASSERT_TRUE(WaitUntil([view] { return !view->isVisible(); }, 5000))
                << "Escape did not close the list";
        }
    }

    void listsReadAsEveryOtherList()
    {
        DesktopProgram &p = this->p;
        view::ScheduleWindow *w = this->w;
        QWidget *display = w->Display();
        ASSERT_TRUE(ClickOn(display, QPoint(MinuteX(w, SecondNight), display->height() / 2)))
            << LastClickReport();
        ASSERT_TRUE(
            WaitUntil([&] { return std::abs(p.app.CursorMinute - SecondNight) < 30; }, 5000))
            << "the cursor is at minute " << p.app.CursorMinute;
        const bool shown = p.whenShown(
            "SleepWizard", [&] { ChooseFromMenuBar(p.main(), "mEdit", "mnuSleepTable"); },
            [&](QWidget *dialog) {
                checkLists(dialog);
                // A list left open takes the first click.
                for (auto *box : dialog->findChildren<QComboBox *>())
                    box->hidePopup();
                ClickNamed(dialog, "cmdCancel");
                if (!WaitUntil([dialog] { return !dialog->isVisible(); }, 5000)) {
                    ADD_FAILURE() << "Cancel did not close the editor";
                    dialog->close();
                }
            });
        ASSERT_TRUE(shown) << "the interval editor did not come";
    }
};

using IntervalListColours = IntervalLists<DesktopTest>;
using TwoMonitorsIntervalListColours = IntervalLists<TwoMonitorsTest>;

TEST_F(IntervalListColours, TheHighlightedItemReadsInTheHighlightColours)
{
    this->listsReadAsEveryOtherList();
}

TEST_F(TwoMonitorsIntervalListColours, TheHighlightedItemReadsInTheHighlightColours)
{
    this->listsReadAsEveryOtherList();
}

} // namespace
} // namespace quav::desktop
