/*
 * Shows the About picture on a frameless modal dialog and closes it again. Each showing starts the
 * timer, and both its timeout and a mouse release in the close corner end in closeBox.
 */
#include "frame/About.h"

#include "frame/Artwork.h"
#include "frame/HelpKey.h"
#include "frame/HelpTopics.h"
#include "frame/Splash.h"
#include "platform/qt/ScreenFit.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace quav {

About::About(const QString &versionText, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("About");
    help::SetTopic(this, help::Contents);
    setModal(true);
    m_picture = new QLabel(this);
    m_picture->setObjectName("Picture");
    m_picture->setPixmap(art::aboutPicture(versionText));
    m_picture->setGeometry(0, 0, 600, 400);
    // The label covers the whole dialog, so mouse events must pass through it for
    // mouseReleaseEvent to get the release.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(600, 400);

    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(10000);
    m_timer->setSingleShot(false);
    connect(m_timer, &QTimer::timeout, this, &About::closeBox);
}

void About::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // In the middle of the screen of the window it opens over.
    platform::PlaceOnScreen(*this, TopAt::Middle);
    // Every showing starts a new ten-second period.
    m_timer->start();
}

void About::mouseReleaseEvent(QMouseEvent *event)
{
    if (Splash::InCloseCorner(event->position().toPoint()))
        closeBox();
}

void About::closeBox()
{
    // The timer repeats, so left running it would call closeBox every ten seconds while the box is
    // hidden.
    m_timer->stop();
    hide();
    if (isModal())
        done(QDialog::Accepted);
}

} // namespace quav
