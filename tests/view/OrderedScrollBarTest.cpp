// The graph's scroll bar takes a click on an arrow as one step, also when the
// release of a quick click reaches it before the press (the press gave the
// graph the focus first, and the graph's focus handling let the release run),
// and after a press whose release it never heard of (it was hidden or
// disabled while the arrow was held): nothing scrolls on after the button is
// up.

#include "view/OrderedScrollBar.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

#include <vector>

namespace quav::test {
namespace {

// The middle of the bar's right arrow, as its style draws it.
QPoint rightArrow(const QScrollBar &bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = Qt::Horizontal;
    opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    return bar.style()
        ->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddLine, &bar)
        .center();
}

// The bar's own repeat (it steps on while an arrow is held down) runs on a
// timer of the bar.
bool repeating(QScrollBar &bar)
{
    return !QAbstractEventDispatcher::instance()->registeredTimers(&bar).isEmpty();
}

// A press or release on the right arrow at a time, or the bar hidden (or
// disabled) and back again, which a button held on it does not outlast.
enum class Step { Press, Release, HideAndShow, DisableAndEnable };

struct Sent
{
    Step what;
    quint64 time = 0;
};

void send(QScrollBar &bar, const Sent &s)
{
    if (s.what == Step::HideAndShow) {
        bar.hide();
        bar.show();
        return;
    }
    if (s.what == Step::DisableAndEnable) {
        bar.setEnabled(false);
        bar.setEnabled(true);
        return;
    }
    const QPointF at = rightArrow(bar);
    const bool press = s.what == Step::Press;
    QMouseEvent e(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at,
                  bar.mapToGlobal(at), Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    e.setTimestamp(s.time);
    QApplication::sendEvent(&bar, &e);
}

TEST(OrderedScrollBar, AClickOnAnArrowIsOneStepWhateverOrderItsEventsCome)
{
    struct Case
    {
        const char *name;
        std::vector<Sent> events;
        // The bar still steps on: its arrow is held down.
        bool held;
        // The value after the events: one step from 10 per click.
        int value = 11;
    };
    const Case cases[] = {
        {"press, then release", {{Step::Press, 1000}, {Step::Release, 1000}}, false},
        {"release first, then its press", {{Step::Release, 1000}, {Step::Press, 1000}}, false},
        {"a slow click's release first", {{Step::Release, 1080}, {Step::Press, 1000}}, false},
        // A release older than the press ends no later press.
        {"a stale release, then a press held down",
         {{Step::Release, 900}, {Step::Press, 1000}},
         true},
        {"press held down", {{Step::Press, 1000}}, true},
        // The release of the held arrow is lost: the next tap is one step,
        // its release coming first or last.
        {"held, hidden, then a tap whose release comes first",
         {{Step::Press, 1000}, {Step::HideAndShow}, {Step::Release, 2000}, {Step::Press, 2000}},
         false,
         12},
        {"held, disabled, then a tap whose release comes first",
         {{Step::Press, 1000},
          {Step::DisableAndEnable},
          {Step::Release, 2000},
          {Step::Press, 2000}},
         false,
         12},
        {"held, hidden, then a tap",
         {{Step::Press, 1000}, {Step::HideAndShow}, {Step::Press, 2000}, {Step::Release, 2000}},
         false,
         12},
        // The lost release reaches the bar once it is back: it ends no later press.
        {"held, hidden, its release late, then a tap whose release comes first",
         {{Step::Press, 1000},
          {Step::HideAndShow},
          {Step::Release, 1500},
          {Step::Release, 2000},
          {Step::Press, 2000}},
         false,
         12},
        // Hidden between a tap's early release and its press (the events
        // that ran before the press hid the bar): the tap is still one step.
        {"a tap's release, the bar hidden, then its press",
         {{Step::Release, 1000}, {Step::HideAndShow}, {Step::Press, 1000}},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view::OrderedScrollBar bar(Qt::Horizontal, nullptr);
        bar.resize(300, bar.sizeHint().height());
        bar.setRange(0, 100);
        bar.setValue(10);
        bar.show();
        for (const Sent &s : c.events)
            send(bar, s);
        EXPECT_EQ(bar.value(), c.value);
        EXPECT_EQ(repeating(bar), c.held);
        if (c.held) {
            send(bar, {Step::Release, 1200});
            EXPECT_FALSE(repeating(bar)) << "the release of the held arrow";
            EXPECT_EQ(bar.value(), c.value);
        }
    }
}

} // namespace
} // namespace quav::test
