#include "platform/qt/OpenerActivated.h"

#include "platform/qt/WindowManagerActive.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace quav::platform {

namespace {

const char *const WatchName = "quavOpenerActivated";

// The window `window` was opened over: its parent's, or for a window
// without a parent the one the window system keeps it above.
QWidget *OpenedOver(const QWidget &window)
{
    if (QWidget *parent = window.parentWidget())
        return parent->window();
    const QWindow *handle = window.windowHandle();
    const QWindow *over = handle ? handle->transientParent() : nullptr;
    if (!over)
        return nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != &window && top->windowHandle() == over)
            return top;
    return nullptr;
}

class OpenerActivated : public QObject
{
public:
    OpenerActivated(QObject *parent, std::function<void(QWidget &)> focusIn)
        : QObject(parent)
        , m_focusIn(std::move(focusIn))
    {
        setObjectName(WatchName);
        // The window system has activated a window of the program: the
        // activation handed on before is answered (or overtaken).
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *now) {
            if (now)
                m_handedTo = nullptr;
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The program's own hiding of the window: one the window system
        // reports (a window minimised) is no closing.
        if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isWindow() || !window->isModal() || QCoreApplication::closingDown())
            return false;
        QWidget *opener = OpenedOver(*window);
        if (!opener || !opener->isVisible() || opener->isMinimized())
            return false;
        if (!hadActivation(*window, *opener))
            return false;
        opener->activateWindow();
        m_handedTo = opener;
        m_focusIn(*opener);
        return false;
    }

private:
    // Whether `window` had the activation as it closed, by the window
    // manager's record: a window closed while another program is in front
    // (the About box closing by itself after the planner went on elsewhere)
    // had it no more, and the program must not take it back. The window
    // manager may already have given it to the opener, which then takes it
    // again with the keys in the right place. The toolkit's own idea of the
    // active window serves only where the window manager keeps no record:
    // it may name none while a busy window manager holds the keyboard for a
    // moment. A window the program handed the activation to as a modal
    // window over it closed counts as having it until the window system
    // activates one: when a question box and the dialog under it close
    // together, a busy window manager has activated neither yet.
    bool hadActivation(const QWidget &window, const QWidget &opener) const
    {
        if (m_handedTo == &window)
            return true;
        const std::optional<quintptr> active = WindowManagerActiveWindow();
        if (!active)
            return QApplication::activeWindow() == &window;
        return *active != 0 &&
               (*active == window.internalWinId() || *active == opener.internalWinId());
    }

    std::function<void(QWidget &)> m_focusIn;
    QPointer<QWidget> m_handedTo;
};

} // namespace

void ActivateOpenerAfterModals(std::function<void(QWidget &opener)> focusIn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<OpenerActivated *>(WatchName, Qt::FindDirectChildrenOnly))
        return;
    if (!focusIn)
        focusIn = [](QWidget &) {};
    app->installEventFilter(new OpenerActivated(app, std::move(focusIn)));
}

} // namespace quav::platform
