// The graph's scroll bar takes a click on an arrow as one step, also when the
// release of a quick click reaches it before the press (the press gave the
// graph the focus first, and the graph's focus handling let the release run):
// nothing scrolls on after the button is up.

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

enum class Button { Press, Release };

struct Sent
{
    Button what;
    quint64 time;
};

void send(QScrollBar &bar, const Sent &s)
{
    const QPointF at = rightArrow(bar);
    const bool press = s.what == Button::Press;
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
    };
    const Case cases[] = {
        {"press, then release", {{Button::Press, 1000}, {Button::Release, 1000}}, false},
        {"release first, then its press", {{Button::Release, 1000}, {Button::Press, 1000}}, false},
        {"a slow click's release first", {{Button::Release, 1080}, {Button::Press, 1000}}, false},
        // A release older than the press ends no later press.
        {"a stale release, then a press held down",
         {{Button::Release, 900}, {Button::Press, 1000}},
         true},
        {"press held down", {{Button::Press, 1000}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view::OrderedScrollBar bar(Qt::Horizontal, nullptr);
        bar.resize(300, bar.sizeHint().height());
        bar.setRange(0, 100);
        bar.setValue(10);
        for (const Sent &s : c.events)
            send(bar, s);
        EXPECT_EQ(bar.value(), 11);
        EXPECT_EQ(repeating(bar), c.held);
        if (c.held) {
            send(bar, {Button::Release, 1200});
            EXPECT_FALSE(repeating(bar)) << "the release of the held arrow";
            EXPECT_EQ(bar.value(), 11);
        }
    }
}

} // namespace
} // namespace quav::test
