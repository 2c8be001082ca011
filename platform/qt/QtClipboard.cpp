/*
 * Puts text or a drawn picture on the system clipboard, and does nothing where there is none. For
 * a picture, the caller's function paints on a canvas over a white image in memory, which is then
 * handed over.
 */
#include "platform/qt/QtClipboard.h"

#include "platform/qt/QPainterCanvas.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quav::platform {

void QtClipboard::setText(const std::string &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

void QtClipboard::setImage(double widthTwips, double heightTwips,
                           const std::function<void(Canvas &)> &paint)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // Screen resolution: 15 twips a pixel.
    const int w = std::max(1, static_cast<int>(std::lround(widthTwips / 15.0)));
    // At least one pixel, since an image without width or height is null and cannot be painted on.
    const int h = std::max(1, static_cast<int>(std::lround(heightTwips / 15.0)));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The canvas reads this resolution back and so also reckons 15 twips a pixel, matching w and
    // h.
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    {
        // The block ends the painter before the image is handed on.
        QPainter painter(&image);
        QPainterCanvas canvas(painter, false, widthTwips, heightTwips);
        paint(canvas);
    }
    clipboard->clear();
    clipboard->setImage(image);
}

} // namespace quav::platform
