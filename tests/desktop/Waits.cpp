#include "desktop/Waits.h"

#include <QElapsedTimer>
#include <QWidget>

namespace quav::desktop {

namespace {

// How long a window's geometry must stay unchanged to count as settled:
// longer than the round trips of a window manager's configure requests.
constexpr int QuietMs = 200;

} // namespace

bool WaitSettled(QWidget *window, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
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
