#include "platform/qt/DialogsPlaced.h"

#include "platform/qt/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScopedValueRollback>

namespace quav::platform {

namespace {

const char *const WatchName = "quavDialogsPlaced";

class DialogsPlaced : public QObject
{
public:
    explicit DialogsPlaced(QObject *parent) : QObject(parent) { setObjectName(WatchName); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The program's own show and its own changes of size: the window
        // system's come once the dialog is in view.
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Resize) || event->spontaneous() || m_placing)
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || !dialog->isWindow() || !BeingShown(*dialog))
            return false;
        // Placing it may fit its size to the screen, which comes back here.
        const QScopedValueRollback placing(m_placing, true);
        PlaceByItsRule(*dialog);
        return false;
    }

private:
    bool m_placing = false;
};

} // namespace

void PlaceEveryDialog()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->findChild<DialogsPlaced *>(WatchName, Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new DialogsPlaced(app));
}

} // namespace quav::platform
