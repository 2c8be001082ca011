#include "desktop/XDisplay.h"

#include "desktop/Waits.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>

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

// Counts the presses and releases of a mouse button that reach the program.
// One for the whole run: an application event filter that comes and goes
// would leave its place in Qt's list of filters empty, and the program's own
// filters would not meet the list a user's program has.
class ButtonCounter : public QObject
{
public:
    ButtonCounter() : QObject(qApp) { qApp->installEventFilter(this); }
    int presses = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each reaches the program's window first, then its widget.
        if (event->spontaneous() && watched->isWindowType()) {
            if (event->type() == QEvent::MouseButtonPress)
                ++presses;
            else if (event->type() == QEvent::MouseButtonRelease)
                ++releases;
        }
        return false;
    }
};

} // namespace

std::string NoXTest()
{
    return connection().problem;
}

bool ClickAt(QPoint global, bool quick)
{
    Connection &x = connection();
    if (!x.problem.empty())
        return false;
    static ButtonCounter *const counter = new ButtonCounter;
    counter->presses = counter->releases = 0;
    xcb_test_fake_input(x.c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x.root,
                        static_cast<int16_t>(global.x()), static_cast<int16_t>(global.y()), 0);
    xcb_test_fake_input(x.c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    // A user's click: the program has handled the press before the button
    // comes up. The button comes up in any case: one left down would swallow
    // every later click on the display.
    const bool pressed = quick || WaitUntil([&] { return counter->presses > 0; }, 5000);
    xcb_test_fake_input(x.c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    x.sync();
    return WaitUntil([&] { return counter->releases > 0; }, 5000) && pressed;
}

bool TypeKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow *focus = QGuiApplication::focusWindow();
    if (!focus)
        return false;
    QTest::keyClick(focus, key, modifiers);
    return true;
}

int StackingPosition(const QWidget *widget)
{
    Connection &x = connection();
    if (!widget || xcb_connection_has_error(x.c))
        return -1;
    const xcb_window_t window = static_cast<xcb_window_t>(widget->window()->winId());
    const char *name = "_NET_CLIENT_LIST_STACKING";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        x.c, xcb_intern_atom(x.c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!atom)
        return -1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.c)).data->root;
    xcb_get_property_reply_t *list = xcb_get_property_reply(
        x.c, xcb_get_property(x.c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    free(atom);
    if (!list)
        return -1;
    // Bottom first.
    const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(list));
    const int count = xcb_get_property_value_length(list) / static_cast<int>(sizeof(xcb_window_t));
    int position = -1;
    for (int i = 0; i < count; ++i)
        if (windows[i] == window)
            position = i;
    free(list);
    return position;
}

} // namespace quav::desktop
