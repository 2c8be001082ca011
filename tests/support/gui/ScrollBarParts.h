#pragma once

// Where the parts of a scroll bar lie, as its style draws them: tests press
// an arrow or the track where a user would.

#include <QPoint>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace quav::test {

// The middle of a part of the scroll bar (an arrow, the track, the thumb).
inline QPoint ScrollBarPart(const QScrollBar *bar, QStyle::SubControl which)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, which, bar).center();
}

} // namespace quav::test
