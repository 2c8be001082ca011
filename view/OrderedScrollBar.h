#pragma once

// The graph's scroll bar. A press on it can give the graph the focus before
// the press reaches the bar, and the graph's focus handling lets waiting
// events run. It holds the user's input back while it does, but any other
// pump of all events there would hand the release of a quick click (a
// touchpad tap, a scripted click) to the bar before its press. The bar would
// ignore that release and then start the repeat its arrow starts while held
// down, which nothing stops any more: the page would scroll on by itself. So
// such a release is kept and handled right after its press.
//
// A button counts as down on the bar from its press to its release. A bar
// that is hidden or disabled while a button is down never hears of that
// release (the graph captured for Copy, a page that comes to fit one screen):
// it then forgets the button, as the bar's own press state does, so that the
// next click is again taken whole.

#include <QScrollBar>

#include <memory>

class QMouseEvent;

namespace quav::view {

class OrderedScrollBar : public QScrollBar
{
public:
    OrderedScrollBar(Qt::Orientation orientation, QWidget *parent);
    ~OrderedScrollBar() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Qt::MouseButtons m_down;              // pressed on the bar, not yet released
    std::unique_ptr<QMouseEvent> m_early; // a release that came before its press
};

} // namespace quav::view
