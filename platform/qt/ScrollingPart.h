#pragma once

// The part of a window that scrolls what a short or narrow screen cannot
// show whole: a window's fields below its buttons, a pair of tables beside
// each other. It asks for the room its whole content needs, so that on a
// screen with room the window opens showing all of it; FitOnScreen
// (platform/qt/ScreenFit.h) gives it less where the screen has less, and it then
// scrolls in its one direction. The buttons that close the window stay
// outside it, in view. It has no frame of its own: it reads as the window.

#include <QScrollArea>

namespace quav::platform {

class ScrollingPart : public QScrollArea
{
    Q_OBJECT

public:
    // `content` laid out by a layout is resized to the part's width (or
    // height) and scrolls the other way; a content without a layout keeps
    // the size it is given and may scroll both ways.
    ScrollingPart(QWidget *content, Qt::Orientation scrolls, QWidget *parent = nullptr);

    // At most `room` (the whole content where it is larger), scrolling
    // what does not fit; an invalid size takes the bound away.
    void setRoom(const QSize &room);
    QSize room() const { return m_room; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Scrolls so that the whole of `control`, a control of the content, is
    // in view (as far as the part is large enough).
    void bringIntoView(const QWidget &control);
    // The whole content, with the frame.
    QSize wholeSize() const;
    int barExtent() const;
    // The scroll bars the room leaves room for: the width of the one down,
    // the height of the one across; none without a room.
    QSize barsShown() const;

    Qt::Orientation m_scrolls;
    QSize m_room;
};

} // namespace quav::platform
