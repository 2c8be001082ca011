/*
 * Copies pixels between Picture and QImage in both directions, so the result shares no memory with
 * its source; an empty picture and a null image turn into each other.
 */
#include "platform/qt/QtPicture.h"

#include <cstring>

namespace quav::platform {

QImage toQImage(const Picture &picture)
{
    if (picture.empty())
        return {};
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
        // Picture rows follow each other without gaps, while QImage places its own rows, so each
        // is found through scanLine().
        std::memcpy(image.scanLine(y), &picture.pixels[static_cast<std::size_t>(y) * picture.width],
                    static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t));
    }
    return image;
}

Picture fromQImage(const QImage &image)
{
    Picture picture;
    if (image.isNull())
        return picture;
    // Other formats may use another pixel size or channel order; the copy below needs 32 bits a
    // pixel.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    picture.width = argb.width();
    picture.height = argb.height();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * picture.width],
                    argb.constScanLine(y),
                    static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t));
    }
    return picture;
}

} // namespace quav::platform
