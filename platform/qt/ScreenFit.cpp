#include "platform/qt/ScreenFit.h"

#include "platform/qt/ScrollingPart.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <optional>
#include <vector>

namespace quav::platform {

namespace {

ScreenRect ScreenRectOf(const QRect &r)
{
    return {r.left(), r.top(), r.width(), r.height()};
}

// The window a window without a parent opens over, named by OpenOver.
const char *const OpenerProperty = "quavOpensOver";

QWidget *Over(const QWidget &window)
{
    if (window.parentWidget())
        return window.parentWidget()->window();
    const QWidget *over = window.property(OpenerProperty).value<QPointer<QWidget>>();
    return over && over->window() != &window ? over->window() : nullptr;
}

// A window stands on the screen once the window system shows it. While it
// is being shown (its showEvent runs before the window system maps it) or
// while it is hidden, it has no place of its own yet.
bool InView(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return window.isVisible() && handle && handle->isVisible();
}

QMargins OwnFrame(const QWidget &window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

// The frame the window manager has put round the window, as the window
// system reports it now, where it reports a whole one. Until the window
// manager has framed the window, the toolkit finds no frame; while it is
// framing it, the toolkit may work one out from a frame still being built
// (smaller than the window: sides of less than nothing). Neither is a
// frame to place the window by.
std::optional<QMargins> ReportedFrame(const QWidget &window)
{
    // A window without a frame gets none from the window manager.
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return QMargins();
    const QMargins frame = OwnFrame(window);
    if (frame.isNull() || frame.left() < 0 || frame.top() < 0 || frame.right() < 0 ||
        frame.bottom() < 0)
        return std::nullopt;
    return frame;
}

// The frame round a window in view, once it is known.
std::optional<QMargins> KnownFrame(const QWidget &window)
{
    return InView(window) ? ReportedFrame(window) : std::nullopt;
}

// Where the frame of a window lies on the screen, as far as it is known:
// its client area with the frame the window system reports round it. The
// toolkit's own frame geometry (and its pos() and move(), which go by it)
// holds on to the first frame it saw, which may be one the window manager
// was still building, until the window next moves or changes its size.
QRect FrameRect(const QWidget &window, const QMargins &frame)
{
    return window.geometry().marginsAdded(frame);
}

QRect KnownFrameRect(const QWidget &window)
{
    return FrameRect(window, KnownFrame(window).value_or(QMargins()));
}

// Of `reported` and the screens beside it, the one that holds most of
// `frame`; `reported` where no other holds more of it.
QScreen *HoldingMost(QScreen &reported, const QRect &frame)
{
    const QList<QScreen *> screens = reported.virtualSiblings();
    std::vector<ScreenRect> rects;
    int reportedAt = -1;
    for (QScreen *screen : screens) {
        if (screen == &reported)
            reportedAt = static_cast<int>(rects.size());
        rects.push_back(ScreenRectOf(screen->geometry()));
    }
    const int most = ScreenHoldingMost(rects, ScreenRectOf(frame), reportedAt);
    return most >= 0 ? screens[most] : &reported;
}

// The screen a window in view stands on: the one that holds most of its
// frame. Qt names the screen that holds the frame's centre, and keeps the
// one it named before (or the last one the frame touches) while the centre
// lies between screens; so a frame mostly on one screen could be kept on
// another.
QScreen *StoodOn(const QWidget &window)
{
    QScreen *reported = window.screen();
    return reported ? HoldingMost(*reported, KnownFrameRect(window)) : nullptr;
}

// The screen whose free area the window is fitted, placed and kept on:
// the one it stands on once it is in view; until then that of the window
// it opens over, as each showing opens it over that window.
QScreen *ShownOn(const QWidget &window)
{
    const QWidget *shown = &window;
    // A window opens over a short chain of others; the bound only keeps
    // two windows named to open over each other from going round for ever.
    for (int depth = 0; depth < 16; ++depth) {
        if (InView(*shown))
            return StoodOn(*shown);
        const QWidget *over = Over(*shown);
        if (!over)
            break;
        shown = over;
    }
    return shown->screen();
}

// The window's contents have changed, and their layouts have only asked to
// be redone: how soon they are depends on what else is queued. Each
// control's layout is redone before the one holding it, so that the window
// has the size it appears at.
void SettleLayouts(QWidget &window)
{
    const QList<QWidget *> controls = window.findChildren<QWidget *>();
    for (auto c = controls.rbegin(); c != controls.rend(); ++c)
        if (QLayout *inner = (*c)->layout())
            inner->activate();
    if (QLayout *outer = window.layout())
        outer->activate();
}

void ForgetSizes(QLayout &layout)
{
    layout.invalidate();
    for (int i = 0; i < layout.count(); ++i)
        if (QLayout *inner = layout.itemAt(i)->layout())
            ForgetSizes(*inner);
}

// What the window asks for: its layout's size with every scrolling part
// at the room it is given, or the size it has. Every control and layout
// works its size out afresh (a layout holds on to what its controls asked
// for before, and a control's polish or its contents may have changed
// that since), and nothing is laid out yet.
QSize Wanted(QWidget &window)
{
    if (!window.layout())
        return window.size();
    for (QWidget *control : window.findChildren<QWidget *>()) {
        control->updateGeometry();
        if (QLayout *inner = control->layout())
            ForgetSizes(*inner);
    }
    ForgetSizes(*window.layout());
    return window.layout()->totalSizeHint();
}

// What a window is fitted from: what its contents ask for; the size it has
// or more where its contents ask for more; or only the size it has (a size
// the planner or the window gave itself stays, as far as the area holds
// it).
enum class FitFrom { Contents, SizeOrContents, Size };

// Fits the window to the free area `area`, with the frame the window
// manager puts round it.
void FitSize(QWidget &window, const QRect &area, const QMargins &frame, FitFrom from)
{
    const QList<ScrollingPart *> parts = window.findChildren<ScrollingPart *>();
    for (ScrollingPart *part : parts)
        part->setRoom(QSize());
    // In a window laid out, the first shown part gives up what the area
    // lacks; the rest of the window (its buttons) keeps its size. A scroll
    // bar the part then shows takes room too: a second pass gives that up
    // as well. A window placed by hand lays out its parts itself.
    ScrollingPart *giving = nullptr;
    for (ScrollingPart *part : parts)
        if (window.layout() && part->isVisibleTo(&window)) {
            giving = part;
            break;
        }
    for (int pass = 0; pass < 2 && giving; ++pass) {
        const QSize wanted = Wanted(window).grownBy(frame);
        const ScreenSize fit = SizeOnArea(ScreenRectOf(area), wanted.width(), wanted.height());
        const int lackAcross = wanted.width() - fit.width;
        const int lackDown = wanted.height() - fit.height;
        if (lackAcross <= 0 && lackDown <= 0)
            break;
        const QSize now = giving->sizeHint();
        const QSize room = giving->room();
        giving->setRoom(QSize(lackAcross > 0 ? now.width() - lackAcross
                                             : (room.isValid() ? room.width() : QWIDGETSIZE_MAX),
                              lackDown > 0 ? now.height() - lackDown
                                           : (room.isValid() ? room.height() : QWIDGETSIZE_MAX)));
    }
    SettleLayouts(window);
    // A layout of a fixed size has sized the window itself.
    if (window.layout() && window.layout()->sizeConstraint() == QLayout::SetFixedSize)
        return;
    QSize asked = window.layout() ? window.layout()->totalSizeHint() : window.size();
    if (from == FitFrom::SizeOrContents)
        asked = asked.expandedTo(window.size());
    else if (from == FitFrom::Size)
        asked = window.size();
    const QSize framed = asked.grownBy(frame);
    const ScreenSize fit = SizeOnArea(ScreenRectOf(area), framed.width(), framed.height());
    const QSize size =
        QSize(fit.width, fit.height).shrunkBy(frame).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
}

// Puts the top-left corner of the window's frame, `frame` round it, at
// `at`. A window not yet made on the window system is placed by its frame,
// by the window manager. One that is made is placed by its client area,
// inside the frame: where the frame the toolkit goes by may not be the one
// the window manager puts round it (QWidget::move).
void MoveFrame(QWidget &window, ScreenPoint at, const QMargins &frame)
{
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        window.move(at.x, at.y);
        return;
    }
    const QPoint client = QPoint(at.x, at.y) + QPoint(frame.left(), frame.top());
    if (window.geometry().topLeft() != client)
        window.setGeometry(QRect(client, window.size()));
}

bool Maximised(const QWidget &window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The frame the window manager puts round the window in its normal state
// (title bar and borders): its own once it has one, else that of the
// window it opens over, else that of another framed window of the program.
QMargins FrameMargins(const QWidget &window)
{
    // A window without a frame gets none from the window manager.
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    // A maximised window has no side borders: the frame of a window in its
    // normal state is the one that counts, and the last one seen stands in
    // while no window shows one.
    static QMargins lastNormal;
    auto normalFrame = [](const QWidget &w) {
        return Maximised(w) ? QMargins() : ReportedFrame(w).value_or(QMargins());
    };
    std::vector<const QWidget *> others{&window, Over(window)};
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible())
            others.push_back(other);
    for (const QWidget *other : others)
        if (other)
            if (const QMargins frame = normalFrame(*other); !frame.isNull())
                return lastNormal = frame;
    if (!lastNormal.isNull())
        return lastNormal;
    // Only maximised windows to go by: their title bar, and borders taken
    // to be as wide as a tenth of it (at least a pixel) where a window in
    // its normal state has them.
    for (const QWidget *other : others)
        if (other)
            if (const QMargins frame = ReportedFrame(*other).value_or(QMargins());
                !frame.isNull()) {
                const int border = std::max(1, frame.top() / 10);
                return {std::max(frame.left(), border), frame.top() + border,
                        std::max(frame.right(), border), std::max(frame.bottom(), border)};
            }
    return {};
}

void Keep(QWidget &window, FitFrom from);

// How a window is placed on its free area: centred across, its top by
// `top`; beside the window it opens over; or at a place of its own (the
// top-left corner of its frame on the desktop), which the window works out
// itself.
struct Rule
{
    TopAt top = TopAt::Middle;
    bool beside = false;
    std::optional<QPoint> own;
};

// The free area of the screen that holds most of `frame`; that of the
// screen the window shows on where none holds any of it.
QRect AreaHolding(const QWidget &window, const QRect &frame)
{
    QScreen *shownOn = ShownOn(window);
    return shownOn ? HoldingMost(*shownOn, frame)->availableGeometry() : QRect();
}

// The free area the rule places a frame of `outer` pixels on: that of the
// screen the window shows on, or for a window with a place of its own that
// of the screen which holds most of its frame there.
QRect AreaFor(const QWidget &window, const Rule &rule, QSize outer)
{
    return rule.own ? AreaHolding(window, QRect(*rule.own, outer)) : FreeArea(window);
}

// Where the rule puts the top-left corner of a frame of `outer` pixels.
ScreenPoint Corner(const QWidget &window, const QRect &area, QSize outer, Rule rule)
{
    if (rule.own)
        return KeepOnArea(ScreenRectOf(area), {rule.own->x(), rule.own->y()}, outer.width(),
                          outer.height());
    if (const QWidget *over = Over(window); rule.beside && over && over->isVisible()) {
        const std::optional<QMargins> known = KnownFrame(*over);
        const QRect overFrame = FrameRect(*over, known ? *known : FrameMargins(*over));
        return PlaceBeside(ScreenRectOf(area), ScreenRectOf(overFrame), outer.width(),
                           outer.height());
    }
    return PlaceOnArea(ScreenRectOf(area), outer.width(), outer.height(), rule.top);
}

// What is put right once the window manager has framed the window: the
// frame it gave the window, which until then was only estimated; and the
// frame of a window restored from maximised.
//
// The window manager frames a window, and restores one, in steps of its
// own, and the window system reports each step as it comes; the toolkit
// reads some of what it reports (the frame, the place) afresh as it takes
// up a report, and so may mix a step with one still to come. Under load the
// program may see the window framed but not yet at its place, or back in
// its normal state with its width restored while its height, its place and
// its frame are still the maximised ones. Nothing is put right until what
// the window system reports holds together, and each step is taken up as it
// comes; a request built from a half-done step would carry a place or a
// size the window manager has already left behind, and it would keep that.
class FramePlacement : public QObject
{
public:
    explicit FramePlacement(QWidget &window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
    }

    static FramePlacement &of(QWidget &window)
    {
        for (QObject *child : window.children())
            if (auto *placement = dynamic_cast<FramePlacement *>(child))
                return *placement;
        return *new FramePlacement(window);
    }

    void placed(Rule rule)
    {
        m_rule = rule;
        m_checkPending = true;
        m_checkTried = false;
    }

    void keepWhileShown() { m_keepWhileShown = true; }

    Rule rule() const { return m_rule; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window)
            return false;
        const QEvent::Type type = event->type();
        const bool reported =
            event->spontaneous() && (type == QEvent::Move || type == QEvent::Resize);
        if (type == QEvent::Hide) {
            m_checkPending = false;
            m_checkTried = false;
            m_restoring = false;
            return false;
        }
        if (m_keepWhileShown && type == QEvent::WindowStateChange) {
            // Restored from maximised: the window manager gives the window
            // back the frame it had, which may have been placed before the
            // window manager framed it, or dragged partly off its screen.
            // Kept on the area as the window has it again: as the window
            // system reports its restored size and place, which may already
            // have come.
            const auto *change = static_cast<const QWindowStateChangeEvent *>(event);
            if ((change->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
                !Maximised(m_window)) {
                m_restoring = true;
                keepRestored();
            }
        } else if (m_keepWhileShown && m_restoring && reported) {
            keepRestored();
        } else if (m_keepWhileShown && !m_keeping &&
                   (type == QEvent::Show || (type == QEvent::Resize && !event->spontaneous()))) {
            // Once the window has taken the new size (a dialog that shows
            // more of itself grows where it stands). A size the window
            // system reports is otherwise the planner's, dragging an edge
            // of the frame: the window manager moves the other edges as
            // the planner does, and a move of the program's then would make
            // the window slide under the pointer.
            keepSoon(false);
        }
        if (m_checkPending && ((type == QEvent::ActivationChange && m_window.isActiveWindow()) ||
                               (m_checkTried && reported))) {
            // As the window first becomes active: the window manager has
            // framed it by then. One that becomes active before (or as the
            // toolkit has yet to learn its frame) is put right as soon as
            // the window system next reports its place or size. Once only:
            // later the planner may have moved it.
            m_checkTried = true;
            if (check())
                m_checkPending = false;
        }
        // After a restore is taken up: the state it reports is not yet the
        // frame of the normal state.
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange ||
            type == QEvent::Show)
            noteState();
        return false;
    }

private:
    // What the window looks like maximised, and in its normal state, to
    // tell a restore that is done from one still under way.
    void noteState()
    {
        if (Maximised(m_window))
            m_restoring = false;
        const std::optional<QMargins> frame = KnownFrame(m_window);
        if (!frame)
            return;
        const bool coversArea = FrameRect(m_window, *frame).contains(FreeArea(m_window));
        if (Maximised(m_window)) {
            // Where it stands maximised, its frame over the whole free
            // area. (The window system may report the restored place and
            // size before the window's new state.)
            if (coversArea) {
                m_maximised = m_window.geometry();
                m_maximisedFrame = *frame;
            }
        } else if (!m_restoring && !coversArea) {
            // (One that covers the whole area may be one the window manager
            // is maximising, and reports before the window's new state.)
            m_normalFrame = *frame;
            m_normalSize = m_window.size();
        }
    }

    // Whether the window system reports the window restored: in its normal
    // state, its frame known and no longer the maximised one (where the
    // window manager frames a maximised window otherwise), and back at the
    // size it had before, or at least at neither the width nor the height
    // it had maximised (where the window manager restores it to another).
    bool restored() const
    {
        if (Maximised(m_window))
            return false;
        const std::optional<QMargins> frame = KnownFrame(m_window);
        if (!frame)
            return false;
        if (m_maximisedFrame && m_normalFrame && *m_maximisedFrame != *m_normalFrame &&
            *frame == *m_maximisedFrame)
            return false;
        const QSize now = m_window.size();
        return (now == m_normalSize && now != m_maximised.size()) ||
               (now.width() != m_maximised.width() && now.height() != m_maximised.height());
    }

    // Keeps the window on the area once it has taken what it is taking;
    // for a window being restored, only while what the window system
    // reports by then holds together.
    void keepSoon(bool restoring)
    {
        QTimer::singleShot(0, this, [this, restoring] {
            const QScopedValueRollback keeping(m_keeping, true);
            if (m_window.isVisible() && (!restoring || restored()))
                Keep(m_window, FitFrom::Size);
        });
    }

    // The window system reports the window's state, size or place after
    // the restore: kept on the area at its restored size, where it stands,
    // once it is restored. At its maximised place still, its place may yet
    // come (the window manager may give it its size first), and it is kept
    // again as it comes.
    void keepRestored()
    {
        if (!restored())
            return;
        if (m_window.geometry().topLeft() != m_maximised.topLeft())
            m_restoring = false;
        keepSoon(true);
    }

    // Puts the window where its rule places it, by the frame the window
    // manager gave it; false while that frame is not known.
    bool check()
    {
        // A maximised window is the window manager's to place.
        if (Maximised(m_window))
            return true;
        const std::optional<QMargins> margins = KnownFrame(m_window);
        if (!margins)
            return false;
        const QRect area = AreaFor(m_window, m_rule, m_window.size().grownBy(*margins));
        if (area.isEmpty())
            return true;
        FitSize(m_window, area, *margins, FitFrom::Size);
        const QSize outer = m_window.size().grownBy(*margins);
        MoveFrame(m_window, Corner(m_window, area, outer, m_rule), *margins);
        return true;
    }

    QWidget &m_window;
    Rule m_rule;
    bool m_checkPending = false;
    // A check found the frame not known yet.
    bool m_checkTried = false;
    bool m_keepWhileShown = false;
    bool m_keeping = false;
    // Restored from maximised, and not yet at its restored size and place.
    bool m_restoring = false;
    // The client area and the frame the window had maximised, and the size
    // and the frame it had in its normal state.
    QRect m_maximised;
    std::optional<QMargins> m_maximisedFrame;
    QSize m_normalSize;
    std::optional<QMargins> m_normalFrame;
};

void Keep(QWidget &window, FitFrom from)
{
    const QRect area = FreeArea(window);
    if (area.isEmpty() || Maximised(window))
        return;
    // Until the window manager has framed the window, where it stands is
    // not known: a window still to be shown is fitted with the frame it is
    // likely to get, and one being placed is left to the window manager (a
    // new size would also set its place, at where Qt thinks it is).
    const std::optional<QMargins> frame = KnownFrame(window);
    if (!frame) {
        if (!window.isVisible())
            FitSize(window, area, FrameMargins(window), from);
        return;
    }
    FitSize(window, area, *frame, from);
    const QRect outer = FrameRect(window, *frame);
    const ScreenPoint at =
        KeepOnArea(ScreenRectOf(area), {outer.x(), outer.y()}, outer.width(), outer.height());
    MoveFrame(window, at, *frame);
}

// Fits the window and places its frame on the free area by `rule`.
void Place(QWidget &window, Rule rule, FitFrom from)
{
    const QMargins frame = FrameMargins(window);
    const QRect area = AreaFor(window, rule, window.size().grownBy(frame));
    if (area.isEmpty())
        return;
    FitSize(window, area, frame, from);
    const QSize outer = window.size().grownBy(frame);
    MoveFrame(window, Corner(window, area, outer, rule), frame);
    FramePlacement::of(window).placed(rule);
}

} // namespace

QRect FreeArea(const QWidget &window)
{
    const QScreen *shownOn = ShownOn(window);
    return shownOn ? shownOn->availableGeometry() : QRect();
}

QSize RoomOnScreen(const QWidget &window)
{
    const QRect area = FreeArea(window);
    if (area.isEmpty())
        return {};
    return area.size().shrunkBy(FrameMargins(window));
}

void FitOnScreen(QWidget &window, TopAt top)
{
    Place(window, {top, false, std::nullopt}, FitFrom::Contents);
}

void PlaceOnScreen(QWidget &window, TopAt top)
{
    Place(window, {top, false, std::nullopt}, FitFrom::Size);
}

void PlaceBesideOpener(QWidget &window)
{
    Place(window, {TopAt::Middle, true, std::nullopt}, FitFrom::Size);
}

void PlaceAt(QWidget &window, QPoint frameTopLeft)
{
    Place(window, {TopAt::Middle, false, frameTopLeft}, FitFrom::Size);
}

void KeepOnScreen(QWidget &window)
{
    Keep(window, FitFrom::SizeOrContents);
}

void KeepOnScreenWhileShown(QWidget &window)
{
    FramePlacement::of(window).keepWhileShown();
}

void PlaceByItsRule(QWidget &window)
{
    if (Maximised(window))
        return;
    Place(window, FramePlacement::of(window).rule(), FitFrom::Size);
}

bool BeingShown(const QWidget &window)
{
    return window.isVisible() && !InView(window);
}

void OpenOver(QWidget &window, QWidget *over)
{
    window.setProperty(OpenerProperty, QVariant::fromValue(QPointer<QWidget>(over)));
}

} // namespace quav::platform
