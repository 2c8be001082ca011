#include "view/WindowCapture.h"

#include "platform/qt/QtPicture.h"

#include <QPixmap>
#include <QWidget>

namespace quav::view {

platform::Picture CaptureWidget(QWidget *widget, const QRect &part)
{
    if (!widget)
        return {};
    const QRect area = part.isNull() ? widget->rect() : part;
    QImage image = widget->grab(area).toImage();
    // One picture pixel per widget pixel, whatever the screen's scaling.
    if (image.size() != area.size())
        image = image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return platform::fromQImage(image);
}

} // namespace quav::view
