/*
 * Builds the fixed-size picture window and closes it on a click released in its corner. The
 * constructor centres it both ways; each showing runs Form_Activate, which restores the size and
 * the vertical place but keeps x.
 */
#include "frame/Splash.h"

#include "frame/Artwork.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace quav {

Splash::Splash(const QString &versionText, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName("Splash");
    help::SetTopic(this, help::Contents);
    // Closing deletes the object, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    m_picture = new QLabel(this);
    m_picture->setObjectName("Picture");
    m_picture->setPixmap(art::splashPicture(versionText));
    m_picture->setGeometry(0, 0, 600, 400);
    // The label passes clicks on to the window.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(600, 400);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        // An available area of 1920 x 1040 at 0,0 gives x 660 and y 320.
        move(s.left() + (s.width() - 600) / 2, s.top() + (s.height() - 400) / 2);
    }
}

void Splash::Form_Activate()
{
    resize(600, 400);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(x(), s.top() + (s.height() - height()) / 2);
    }
}

void Splash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void Splash::mouseReleaseEvent(QMouseEvent *event)
{
    if (InCloseCorner(event->position().toPoint()))
        close();
}

} // namespace quav
