#include "desktop/XDisplay.h"

#include "desktop/Waits.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace quav::desktop {

namespace {

struct Connection
{
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    std::string problem;

    Connection()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            problem = "no connection to the X display";
            return;
        }
        const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &xcb_test_id);
        if (!ext || !ext->present) {
            problem = "the X display has no test extension (XTEST)";
            return;
        }
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    }
    ~Connection()
    {
        if (c)
            xcb_disconnect(c);
    }
    // The server has taken every request sent so far.
    void sync() { free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }
};

Connection &connection()
{
    static Connection connection;
    return connection;
}

// Moves the pointer to `global` on the screen and waits until the X server
// has taken the move.
void movePointer(Connection &x, QPoint global)
{
    xcb_test_fake_input(x.c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x.root,
                        static_cast<int16_t>(global.x()), static_cast<int16_t>(global.y()), 0);
    x.sync();
}

// The instance name of a window's WM_CLASS (the program's name for it, such
// as xmessage's -name); empty where it has none.
std::string instanceName(Connection &x, xcb_window_t window)
{
    xcb_get_property_reply_t *names = xcb_get_property_reply(
        x.c, xcb_get_property(x.c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    if (!names)
        return {};
    // The instance, then the class, each ended by a NUL.
    const std::string value(static_cast<const char *>(xcb_get_property_value(names)),
                            static_cast<std::size_t>(xcb_get_property_value_length(names)));
    free(names);
    return value.substr(0, value.find('\0'));
}

// Counts the presses and releases of a mouse button that reach the program.
// One for the whole run: an application event filter that comes and goes
// would leave its place in Qt's list of filters empty, and the program's own
// filters would not meet the list a user's program has.
class ButtonCounter : public QObject, public QAbstractNativeEventFilter
{
public:
    ButtonCounter() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    int presses = 0;
    int releases = 0;
    int moves = 0;
    // The button events the X server sent the program, before Qt saw them.
    int xPresses = 0;
    int xReleases = 0;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        int kind = e->response_type & 0x7f;
        if (kind == XCB_GE_GENERIC)
            kind = static_cast<const xcb_ge_generic_event_t *>(message)->event_type;
        // The core events and the input extension's share their numbers.
        if (kind == XCB_BUTTON_PRESS)
            ++xPresses;
        else if (kind == XCB_BUTTON_RELEASE)
            ++xReleases;
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each reaches the program's window first, then its widget.
        if (event->spontaneous() && watched->isWindowType()) {
            if (event->type() == QEvent::MouseButtonPress)
                ++presses;
            else if (event->type() == QEvent::MouseButtonRelease)
                ++releases;
            else if (event->type() == QEvent::MouseMove)
                ++moves;
        }
        return false;
    }
};

ButtonCounter *buttonCounter()
{
    static ButtonCounter *const counter = new ButtonCounter;
    return counter;
}

std::string &lastClickReport()
{
    static std::string report;
    return report;
}

// The X windows under the pointer, from the top-level one (a window
// manager's frame) down to the deepest.
std::vector<xcb_window_t> windowsUnderPointer(Connection &x, QPoint *at = nullptr)
{
    std::vector<xcb_window_t> path;
    xcb_window_t window = x.root;
    while (path.size() < 32) {
        xcb_query_pointer_reply_t *in =
            xcb_query_pointer_reply(x.c, xcb_query_pointer(x.c, window), nullptr);
        if (!in)
            break;
        if (at && window == x.root)
            *at = QPoint(in->root_x, in->root_y);
        window = in->child;
        free(in);
        if (window == XCB_NONE)
            break;
        path.push_back(window);
    }
    return path;
}

bool leadsInto(const std::vector<xcb_window_t> &path, const QWidget *top)
{
    return top && top->internalWinId() &&
           std::find(path.begin(), path.end(), static_cast<xcb_window_t>(top->internalWinId())) !=
               path.end();
}

QString nameOf(const QWidget *top)
{
    return top->objectName().isEmpty() ? QString::fromLatin1(top->metaObject()->className())
                                       : top->objectName();
}

// Where the pointer is and what lies under it: whether it is one of the
// program's top-level windows (or inside one), and whether another client
// holds the pointer.
std::string describePointer(Connection &x)
{
    QPoint at;
    const std::vector<xcb_window_t> path = windowsUnderPointer(x, &at);
    std::string text = "pointer at " + std::to_string(at.x()) + "," + std::to_string(at.y());
    if (path.empty()) {
        text += " over the bare root window";
    } else {
        QString owner;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (leadsInto(path, top))
                owner = nameOf(top);
        text += owner.isEmpty() ? " over no window of the program"
                                : " over the program's window " + owner.toStdString();
        text += " (" + std::to_string(path.size()) + " windows deep)";
    }
    // A grab held by another client (the window manager's) shows as ours
    // being refused.
    xcb_grab_pointer_reply_t *grab = xcb_grab_pointer_reply(
        x.c,
        xcb_grab_pointer(x.c, 0, x.root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                         XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    if (grab && grab->status == XCB_GRAB_STATUS_SUCCESS)
        xcb_ungrab_pointer(x.c, XCB_CURRENT_TIME);
    else
        text += "; another client holds the pointer";
    free(grab);
    x.sync();
    return text;
}

} // namespace

std::string LastClickReport()
{
    return lastClickReport();
}

std::string NoXTest()
{
    return connection().problem;
}

namespace {

// A press of `button` (1 the first, 2 the middle one) at `local` in
// `widget`, and its release after `whileDown` returned (the button comes up
// in any case).
bool pressAt(const QWidget *widget, QPoint local, bool quick,
             const std::function<void()> &whileDown, std::uint8_t button = 1)
{
    Connection &x = connection();
    lastClickReport().clear();
    if (!x.problem.empty()) {
        lastClickReport() = x.problem;
        return false;
    }
    ButtonCounter *const counter = buttonCounter();
    counter->presses = counter->releases = counter->xPresses = counter->xReleases = 0;
    const QPoint global = widget->mapToGlobal(local);
    const QWidget *target = widget->window();
    const QString place = QString::number(global.x()) + "," + QString::number(global.y());
    movePointer(x, global);
    // A user clicks on the window they see there. The window manager takes
    // its time to take away the frame of a window that has just closed (a
    // dialog, a start window): until it has, a press there is the window
    // manager's, not the program's.
    if (!WaitUntil([&] { return leadsInto(windowsUnderPointer(x), target); }, 5000)) {
        lastClickReport() = "the program's window " + nameOf(target).toStdString() +
                            " never came under the pointer at " + place.toStdString() + ": " +
                            describePointer(x);
        return false;
    }
    xcb_test_fake_input(x.c, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    // A user's click: the program has handled the press before the button
    // comes up. The button comes up in any case: one left down would swallow
    // every later click on the display.
    const bool pressed = quick || WaitUntil([&] { return counter->presses > 0; }, 5000);
    const std::string atPress = pressed ? std::string() : describePointer(x);
    if (pressed && whileDown)
        whileDown();
    xcb_test_fake_input(x.c, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    const bool released = WaitUntil([&] { return counter->releases > 0; }, 5000);
    if (!pressed || !released) {
        const QWidget *modal = QApplication::activeModalWidget();
        lastClickReport() =
            "click at " + place.toStdString() + ": " + std::to_string(counter->presses) +
            " presses and " + std::to_string(counter->releases) +
            " releases reached the program (" + std::to_string(counter->xPresses) + " and " +
            std::to_string(counter->xReleases) + " from the X server)" +
            (modal ? ", modal window " + nameOf(modal).toStdString() + " open" : std::string()) +
            "; " + (atPress.empty() ? describePointer(x) : atPress);
    }
    return pressed && released;
}

} // namespace

bool ClickOn(const QWidget *widget, QPoint local, bool quick)
{
    return pressAt(widget, local, quick, {});
}

bool MiddleClickOn(const QWidget *widget, QPoint local)
{
    return pressAt(widget, local, false, {}, 2);
}

bool PointAt(const QWidget *widget, QPoint local)
{
    Connection &x = connection();
    if (!x.problem.empty())
        return false;
    ButtonCounter *const counter = buttonCounter();
    const auto moveTo = [&](QPoint to) {
        counter->moves = 0;
        movePointer(x, to);
        return WaitUntil([&] { return counter->moves > 0; }, 5000);
    };
    const QPoint global = widget->mapToGlobal(local);
    // A pointer left there (by an earlier test) makes no move: it steps aside
    // first.
    QPoint at;
    windowsUnderPointer(x, &at);
    if (at == global && !moveTo(global + QPoint(1, 0)))
        return false;
    return moveTo(global);
}

bool HoldOn(const QWidget *widget, QPoint local, const std::function<bool()> &released,
            int timeoutMs)
{
    return pressAt(widget, local, false, [&] { WaitUntil(released, timeoutMs); });
}

namespace {

// The atom of `name`; with `make`, made where the server has none yet, else
// XCB_NONE then.
xcb_atom_t atomNamed(Connection &x, const char *name, bool make = false)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        x.c, xcb_intern_atom(x.c, make ? 0 : 1, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    free(reply);
    return atom;
}

// Requests the window manager answers at once, each by setting a property
// of a window of ours that no one shows; a few hundred keep it busy for a
// tenth of a second or so.
void busyWindowManager(Connection &x)
{
    static const xcb_window_t window = [&x] {
        const xcb_window_t w = xcb_generate_id(x.c);
        xcb_create_window(x.c, XCB_COPY_FROM_PARENT, w, x.root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        return w;
    }();
    const xcb_atom_t atom = atomNamed(x, "_NET_REQUEST_FRAME_EXTENTS", true);
    if (atom == XCB_NONE)
        return;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom;
    for (int i = 0; i < 400; ++i)
        xcb_send_event(x.c, 0, x.root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&request));
    x.sync();
}

} // namespace

void BusyWindowManager()
{
    if (connection().problem.empty())
        busyWindowManager(connection());
}

bool ClickWhileWindowManagerBusy(const QWidget *widget, QPoint local)
{
    return pressAt(widget, local, false, BusyWindowManager);
}

bool PressThen(const QWidget *widget, QPoint local, const std::function<void()> &whileDown)
{
    return pressAt(widget, local, true, whileDown);
}

bool TypeKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow *focus = QGuiApplication::focusWindow();
    if (!focus)
        return false;
    QTest::keyClick(focus, key, modifiers);
    return true;
}

namespace {

// A window's rectangle on the screen, or nothing when it is not mapped.
std::optional<QRect> mappedRect(Connection &x, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr);
    const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (!mapped)
        return std::nullopt;
    xcb_get_geometry_reply_t *g =
        xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, window), nullptr);
    if (!g)
        return std::nullopt;
    const QSize size(g->width, g->height);
    free(g);
    xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(
        x.c, xcb_translate_coordinates(x.c, window, x.root, 0, 0), nullptr);
    if (!at)
        return std::nullopt;
    const QRect rect(QPoint(at->dst_x, at->dst_y), size);
    free(at);
    return rect;
}

std::vector<xcb_window_t> childrenOf(Connection &x, xcb_window_t window, xcb_window_t *parent)
{
    std::vector<xcb_window_t> children;
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(x.c, xcb_query_tree(x.c, window), nullptr);
    if (!tree)
        return children;
    if (parent)
        *parent = tree->parent;
    const xcb_window_t *list = xcb_query_tree_children(tree);
    children.assign(list, list + xcb_query_tree_children_length(tree));
    free(tree);
    return children;
}

// The mapped windows within `window` that have no mapped window inside them.
void mappedLeaves(Connection &x, xcb_window_t window, std::vector<QRect> &out)
{
    bool inner = false;
    for (xcb_window_t child : childrenOf(x, window, nullptr)) {
        if (!mappedRect(x, child))
            continue;
        inner = true;
        mappedLeaves(x, child, out);
    }
    if (!inner)
        if (const std::optional<QRect> r = mappedRect(x, window))
            out.push_back(*r);
}

// The window manager's frame of the top-level window of `widget`: the
// ancestor of the program's window that sits on the root window.
std::optional<xcb_window_t> frameOf(Connection &x, const QWidget *widget)
{
    xcb_window_t frame = static_cast<xcb_window_t>(widget->window()->winId());
    for (int depth = 0; depth < 16; ++depth) {
        xcb_window_t parent = XCB_NONE;
        childrenOf(x, frame, &parent);
        if (parent == XCB_NONE)
            return std::nullopt;
        if (parent == x.root)
            return frame;
        frame = parent;
    }
    return std::nullopt;
}

} // namespace

std::optional<QRect> FrameOnScreen(const QWidget *widget)
{
    Connection &x = connection();
    if (!widget || !x.problem.empty())
        return std::nullopt;
    const std::optional<xcb_window_t> frame = frameOf(x, widget);
    return frame ? mappedRect(x, *frame) : std::nullopt;
}

std::optional<QRect> FrameTitleBar(const QWidget *widget)
{
    Connection &x = connection();
    if (!widget || !x.problem.empty())
        return std::nullopt;
    const std::optional<xcb_window_t> frame = frameOf(x, widget);
    if (!frame)
        return std::nullopt;
    const std::optional<QRect> frameRect = mappedRect(x, *frame);
    const QRect client = widget->window()->geometry();
    if (!frameRect || frameRect->top() >= client.top())
        return std::nullopt;
    return QRect(frameRect->left(), frameRect->top(), frameRect->width(),
                 client.top() - frameRect->top());
}

std::vector<QPoint> FrameButtons(const QWidget *widget)
{
    std::vector<QPoint> buttons;
    Connection &x = connection();
    const std::optional<QRect> bar = FrameTitleBar(widget);
    const std::optional<xcb_window_t> frame = bar ? frameOf(x, widget) : std::nullopt;
    if (!frame)
        return buttons;
    // The title bar's buttons: small, square-ish windows between the frame's
    // top and the program's window.
    std::vector<QRect> leaves;
    mappedLeaves(x, *frame, leaves);
    std::vector<QRect> found;
    for (const QRect &r : leaves) {
        const bool inTitleBar = r.top() >= bar->top() && r.bottom() <= bar->bottom();
        const bool buttonLike = r.width() >= 4 && r.width() <= 2 * r.height() &&
                                r.height() <= 2 * r.width() && r.width() < bar->width() / 3;
        if (inTitleBar && buttonLike)
            found.push_back(r);
    }
    std::sort(found.begin(), found.end(),
              [](const QRect &a, const QRect &b) { return a.x() < b.x(); });
    for (const QRect &r : found)
        buttons.push_back(r.center());
    return buttons;
}

std::optional<QPoint> FrameCloseButton(const QWidget *widget)
{
    // The last button at the right of the title bar.
    const std::vector<QPoint> buttons = FrameButtons(widget);
    if (buttons.empty())
        return std::nullopt;
    return buttons.back();
}

bool DragOnScreen(QPoint from, QPoint to)
{
    Connection &x = connection();
    if (!x.problem.empty())
        return false;
    const auto moveTo = [&x](QPoint at) { movePointer(x, at); };
    moveTo(from);
    xcb_test_fake_input(x.c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    // Steps of a few pixels, each taken by the window manager before the
    // next, past its threshold for a drag and through its resistance at the
    // edges of the screens.
    const QPoint way = to - from;
    const int steps = std::max(8, std::max(std::abs(way.x()), std::abs(way.y())) / 8);
    for (int i = 1; i <= steps; ++i) {
        moveTo(from + way * i / steps);
        test::RunPendingEvents();
    }
    xcb_test_fake_input(x.c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    return true;
}

bool DoubleClickOnScreen(QPoint global)
{
    Connection &x = connection();
    if (!x.problem.empty())
        return false;
    movePointer(x, global);
    for (int click = 0; click < 2; ++click) {
        xcb_test_fake_input(x.c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(x.c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    x.sync();
    return true;
}

bool ClickOnScreen(QPoint global)
{
    Connection &x = connection();
    if (!x.problem.empty())
        return false;
    movePointer(x, global);
    xcb_test_fake_input(x.c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    xcb_test_fake_input(x.c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    return true;
}

bool TypeKeyOnKeyboard(unsigned keySymbol, const std::vector<unsigned> &modifierSymbols)
{
    Connection &x = connection();
    if (!x.problem.empty())
        return false;
    const xcb_setup_t *setup = xcb_get_setup(x.c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
        x.c,
        xcb_get_keyboard_mapping(x.c, static_cast<xcb_keycode_t>(first),
                                 static_cast<uint8_t>(count)),
        nullptr);
    if (!map)
        return false;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map);
    const int perKey = map->keysyms_per_keycode;
    auto keyFor = [&](unsigned symbol) -> int {
        for (int k = 0; k < count; ++k)
            for (int i = 0; i < perKey; ++i)
                if (symbols[k * perKey + i] == symbol)
                    return first + k;
        return 0;
    };
    std::vector<int> modifiers;
    for (unsigned m : modifierSymbols)
        modifiers.push_back(keyFor(m));
    const int key = keyFor(keySymbol);
    free(map);
    if (key == 0 || std::find(modifiers.begin(), modifiers.end(), 0) != modifiers.end())
        return false;
    auto send = [&](uint8_t type, int code) {
        xcb_test_fake_input(x.c, type, static_cast<uint8_t>(code), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
    };
    for (int m : modifiers)
        send(XCB_KEY_PRESS, m);
    send(XCB_KEY_PRESS, key);
    send(XCB_KEY_RELEASE, key);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m)
        send(XCB_KEY_RELEASE, *m);
    x.sync();
    return true;
}

int StackingPosition(const QWidget *widget)
{
    if (!widget || xcb_connection_has_error(connection().c))
        return -1;
    return StackingPosition(static_cast<unsigned>(widget->window()->winId()));
}

namespace {

// The windows a window property of the root window lists; empty when it
// lists none.
std::vector<xcb_window_t> rootWindowList(Connection &x, const char *name)
{
    std::vector<xcb_window_t> windows;
    const xcb_atom_t atom = atomNamed(x, name);
    if (atom == XCB_NONE)
        return windows;
    xcb_get_property_reply_t *list = xcb_get_property_reply(
        x.c, xcb_get_property(x.c, 0, x.root, atom, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (!list)
        return windows;
    const auto *first = static_cast<const xcb_window_t *>(xcb_get_property_value(list));
    const int count = xcb_get_property_value_length(list) / static_cast<int>(sizeof(xcb_window_t));
    windows.assign(first, first + count);
    free(list);
    return windows;
}

} // namespace

int StackingPosition(unsigned window)
{
    Connection &x = connection();
    if (xcb_connection_has_error(x.c))
        return -1;
    // Bottom first.
    const std::vector<xcb_window_t> stacking = rootWindowList(x, "_NET_CLIENT_LIST_STACKING");
    const auto at = std::find(stacking.begin(), stacking.end(), window);
    return at == stacking.end() ? -1 : static_cast<int>(at - stacking.begin());
}

unsigned ManagedWindowNamed(const char *instance)
{
    Connection &x = connection();
    if (!x.problem.empty())
        return 0;
    for (xcb_window_t window : rootWindowList(x, "_NET_CLIENT_LIST"))
        if (instanceName(x, window) == instance)
            return window;
    return 0;
}

std::optional<QRect> WindowOnScreen(unsigned window)
{
    Connection &x = connection();
    if (!x.problem.empty() || window == 0)
        return std::nullopt;
    return mappedRect(x, window);
}

bool WindowManagerCaughtUp(int timeoutMs)
{
    Connection &x = connection();
    if (!x.problem.empty())
        return false;
    // The program's requests have reached the server before the one below.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *own = x11 ? x11->connection() : nullptr)
        free(xcb_get_input_focus_reply(own, xcb_get_input_focus(own), nullptr));
    // The window manager answers a request for a window's frame extents by
    // setting them on that window (one of ours that no one shows), and
    // handles its requests in the order they come.
    static const xcb_window_t window = [&x] {
        const xcb_window_t w = xcb_generate_id(x.c);
        xcb_create_window(x.c, XCB_COPY_FROM_PARENT, w, x.root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        return w;
    }();
    const xcb_atom_t request = atomNamed(x, "_NET_REQUEST_FRAME_EXTENTS", true);
    const xcb_atom_t extents = atomNamed(x, "_NET_FRAME_EXTENTS", true);
    if (request == XCB_NONE || extents == XCB_NONE)
        return false;
    xcb_delete_property(x.c, window, extents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(x.c, 0, x.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    x.sync();
    return WaitUntil(
        [&] {
            xcb_get_property_reply_t *reply = xcb_get_property_reply(
                x.c, xcb_get_property(x.c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
            const bool answered = reply && xcb_get_property_value_length(reply) > 0;
            free(reply);
            return answered;
        },
        timeoutMs);
}

namespace {

// The window the window manager names active; XCB_NONE when it names none.
xcb_window_t netActiveWindow(Connection &x)
{
    const xcb_atom_t atom = atomNamed(x, "_NET_ACTIVE_WINDOW");
    if (atom == XCB_NONE)
        return XCB_NONE;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        x.c, xcb_get_property(x.c, 0, x.root, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t window = XCB_NONE;
    if (reply && xcb_get_property_value_length(reply) >= static_cast<int>(sizeof(xcb_window_t)))
        window = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    free(reply);
    return window;
}

xcb_window_t inputFocus(Connection &x)
{
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(x.c, xcb_get_input_focus(x.c), nullptr);
    const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
    free(reply);
    return focus;
}

// `window` is `top` or lies inside it.
bool within(Connection &x, xcb_window_t window, xcb_window_t top)
{
    for (int depth = 0; depth < 32 && window != XCB_NONE && window != x.root; ++depth) {
        if (window == top)
            return true;
        xcb_window_t parent = XCB_NONE;
        childrenOf(x, window, &parent);
        window = parent;
    }
    return false;
}

std::string describeWindow(Connection &x, xcb_window_t window)
{
    if (window == XCB_NONE)
        return "none";
    if (window == XCB_INPUT_FOCUS_POINTER_ROOT)
        return "the window under the pointer (PointerRoot)";
    if (window == x.root)
        return "the root window";
    char id[16];
    std::snprintf(id, sizeof id, "0x%x", window);
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->internalWinId() &&
            within(x, window, static_cast<xcb_window_t>(top->internalWinId())))
            return "the program's window " + nameOf(top).toStdString() + " (" + id + ")" +
                   (top->isVisible() ? "" : ", hidden");
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr);
    const bool exists = attributes != nullptr;
    free(attributes);
    if (!exists)
        return std::string("a window that no longer exists (") + id + ")";
    const std::string instance = instanceName(x, window);
    return "another window (" + std::string(id) + (instance.empty() ? "" : ", " + instance) + ")";
}

} // namespace

bool ActiveOnX(const QWidget *widget)
{
    if (!widget || !widget->window()->internalWinId())
        return false;
    return ActiveOnX(static_cast<unsigned>(widget->window()->internalWinId()));
}

bool ActiveOnX(unsigned window)
{
    Connection &x = connection();
    if (!x.problem.empty() || window == 0)
        return false;
    return netActiveWindow(x) == window && within(x, inputFocus(x), window);
}

std::string ActivationReport()
{
    Connection &x = connection();
    if (!x.problem.empty())
        return x.problem;
    return "the window manager's active window is " + describeWindow(x, netActiveWindow(x)) +
           "; the keyboard focus is on " + describeWindow(x, inputFocus(x)) + "; " +
           describePointer(x);
}

} // namespace quav::desktop
