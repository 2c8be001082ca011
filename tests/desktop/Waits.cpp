/*
 * Polls a window's visibility and geometry, restarting one timer at every disturbance, so success
 * needs an unbroken quiet stretch.
 */
#include "desktop/Waits.h"

#include <QElapsedTimer>
#include <QWidget>

namespace quav::desktop {

bool WaitSettled(QWidget *window, int timeoutMs)
{
    QRect lastFrame;
    QSize lastSize;
    QElapsedTimer quiet;
    quiet.start();
    return WaitUntil(
        [&] {
            if (!window->isVisible() || !exposed(window)) {
                quiet.restart();
                return false;
            }
            // The frame belongs to the top-level window, the size to the widget itself, which may
            // change inside a still frame.
            const QRect frame = window->window()->frameGeometry();
            const QSize size = window->size();
            if (frame != lastFrame || size != lastSize) {
                lastFrame = frame;
                lastSize = size;
                quiet.restart();
                return false;
            }
            return quiet.elapsed() >= QuietMs;
        },
        timeoutMs);
}

} // namespace quav::desktop
