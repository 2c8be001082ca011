#include "view/OrderedScrollBar.h"

#include <QMouseEvent>

namespace quav::view {

OrderedScrollBar::OrderedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{}

OrderedScrollBar::~OrderedScrollBar() = default;

void OrderedScrollBar::mousePressEvent(QMouseEvent *event)
{
    // A button that is up by now was released somewhere the bar never heard
    // of (the bar was hidden while it was down).
    m_down = (m_down & event->buttons()) | event->button();
    QScrollBar::mousePressEvent(event);
    // A release that came first ends the press at once; one older than the
    // press belonged to an earlier click and is dropped.
    std::unique_ptr<QMouseEvent> early = std::move(m_early);
    if (early && early->button() == event->button() && early->timestamp() >= event->timestamp() &&
        (m_down & event->button())) {
        m_down &= ~event->button();
        QScrollBar::mouseReleaseEvent(early.get());
    }
}

void OrderedScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!(m_down & event->button())) {
        m_early.reset(event->clone());
        event->accept();
        return;
    }
    m_down &= ~event->button();
    QScrollBar::mouseReleaseEvent(event);
}

// A release kept before its press stays: its time pairs it with its own
// press only, which may still come after the bar is back.
void OrderedScrollBar::hideEvent(QHideEvent *event)
{
    m_down = Qt::NoButton;
    QScrollBar::hideEvent(event);
}

void OrderedScrollBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_down = Qt::NoButton;
    QScrollBar::changeEvent(event);
}

} // namespace quav::view
