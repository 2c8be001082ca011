#pragma once

// Conversions between the window-system-free Picture and Qt's QImage.

#include "platform/Picture.h"

#include <QImage>

namespace quav::platform {

QImage toQImage(const Picture &picture);
Picture fromQImage(const QImage &image);

} // namespace quav::platform
