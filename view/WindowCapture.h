#pragma once

// Pictures of windows for the clipboard and the printer. A capture renders
// the widgets themselves, so a window lying over them on the screen is
// never part of the picture.

#include "platform/Picture.h"

#include <QRect>

class QWidget;

namespace quav::view {

// The widget, or the part of it given in its own pixels.
platform::Picture CaptureWidget(QWidget *widget, const QRect &part = {});

} // namespace quav::view
