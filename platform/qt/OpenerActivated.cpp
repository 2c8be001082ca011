#include "platform/qt/OpenerActivated.h"

#include <QApplication>
#include <QEvent>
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
        // Another window in view that has the activation keeps it. One that
        // is hidden already (a question box over this dialog, closed just
        // before it) has nothing to keep.
        QWidget *active = QApplication::activeWindow();
        if (active && active != window && active->isVisible())
            return false;
        opener->activateWindow();
        m_focusIn(*opener);
        return false;
    }

private:
    std::function<void(QWidget &)> m_focusIn;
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
