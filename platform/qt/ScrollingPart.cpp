#include "platform/qt/ScrollingPart.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace quav::platform {

namespace {

// The least of the content a part keeps in view along its scrolling
// direction, in lines of its font: enough to see where one is.
constexpr int LinesInView = 4;

} // namespace

ScrollingPart::ScrollingPart(QWidget *content, Qt::Orientation scrolls, QWidget *parent)
    : QScrollArea(parent)
    , m_scrolls(scrolls)
{
    setFrameShape(QFrame::NoFrame);
    // A part that scrolls down also scrolls across where the screen is too
    // narrow for its content; one that scrolls across gives its content its
    // own height.
    if (scrolls == Qt::Horizontal)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(content->layout() != nullptr);
    setWidget(content);
    // The window's own background shows through, as if nothing scrolled.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // A field that takes the keys comes into view: by Tab, or given back
    // by a check that refused its text. One clicked is in view already, and
    // scrolling under the pointer would move what the click lands on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && widget() && widget()->isAncestorOf(now) &&
            QApplication::mouseButtons() == Qt::NoButton)
            bringIntoView(*now);
    });
    // Moves of the pointer over it reach the window as over its own
    // background.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    content->setMouseTracking(true);
}

void ScrollingPart::bringIntoView(const QWidget &control)
{
    // The whole control, not only its text cursor as ensureWidgetVisible()
    // does for a text box.
    const QRect r(control.mapTo(widget(), QPoint(0, 0)), control.size());
    ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
}

int ScrollingPart::barExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

QSize ScrollingPart::wholeSize() const
{
    const QWidget *content = widget();
    if (!content)
        return {0, 0};
    // A content laid out asks for its size; one placed by hand has it.
    QSize s = content->layout() ? content->sizeHint().expandedTo(content->minimumSizeHint())
                                : content->size();
    s = s.expandedTo(content->minimumSize());
    const int f = 2 * frameWidth();
    return s + QSize(f, f);
}

bool ScrollingPart::eventFilter(QObject *watched, QEvent *event)
{
    // The content's size changes as its controls come and go, and the
    // window's layout holds on to what this part asked for before.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void ScrollingPart::setRoom(const QSize &room)
{
    if (room == m_room)
        return;
    m_room = room;
    updateGeometry();
}

QSize ScrollingPart::barsShown() const
{
    if (!m_room.isValid())
        return {0, 0};
    const QSize whole = wholeSize();
    const int bar = barExtent();
    const bool down = m_scrolls == Qt::Vertical && whole.height() > m_room.height();
    const bool across = whole.width() + (down ? bar : 0) > m_room.width();
    return {down ? bar : 0, across ? bar : 0};
}

QSize ScrollingPart::sizeHint() const
{
    QSize s = wholeSize() + barsShown();
    if (m_room.isValid())
        s = s.boundedTo(m_room);
    return s.expandedTo(minimumSizeHint());
}

QSize ScrollingPart::minimumSizeHint() const
{
    const QSize whole = wholeSize();
    const QWidget *content = widget();
    if (!content)
        return whole;
    const int f = 2 * frameWidth();
    // Across, the content at its least (as far as the room goes), and the
    // scroll bar while it shows; along, a few lines of it.
    const QSize least = (content->layout() ? content->minimumSizeHint() : content->size())
                            .expandedTo(content->minimumSize()) +
                        QSize(f, f);
    const QSize bars = barsShown();
    const int along = LinesInView * fontMetrics().height();
    if (m_scrolls == Qt::Vertical) {
        int across = least.width() + bars.width();
        if (m_room.isValid())
            across = std::min(across, m_room.width());
        return {across, std::min(whole.height(), along)};
    }
    return {std::min(whole.width(), along), least.height() + bars.height()};
}

} // namespace quav::platform
