#pragma once

// The Display's canvas for one paint event. Qt's raster engine cuts a line
// wider than a pixel at the painter's clip before it places its pixels, so
// a repaint of a narrow strip would draw such a line a pixel off from where
// the whole page draws it. A wide line that the exposed part cuts where the
// widget's own edges do not is drawn on a scratch image as large as the
// widget, whose only edges are the widget's, and copied from there: every
// repaint then shows the pixels the whole page shows.

#include "platform/qt/QPainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <vector>

namespace quav::view {

// The scratch image with its painter, kept by the widget between paints
// (beginning a painter on it for every repaint would cost more than the
// lines drawn there).
struct WideLineScratch
{
    QImage image;
    QPainter painter; // declared after the image: ends before it goes
};

class ExposedCanvas final : public platform::QPainterCanvas
{
public:
    // widget and exposed are in the widget's pixels; the scratch image is
    // made or resized here when needed.
    ExposedCanvas(QPainter &painter, double widthTwips, double heightTwips, const QRect &widget,
                  const QRegion &exposed, WideLineScratch &scratch);

    void line(double x1, double y1, double x2, double y2, platform::Rgb color) override;

private:
    QRect m_widget;
    QRegion m_exposed;
    WideLineScratch &m_scratch;
};

// The exposed region of a paint event in groups painted one pass each:
// rectangles whose columns lie within `gap` pixels of each other (the parts
// of one page around a child box on it) go together; parts further apart
// (the old and the new cursor column after a jump) are painted on their own
// rather than as the stretch of page between them.
std::vector<QRegion> PaintGroups(const QRegion &exposed, int gap = 16);

} // namespace quav::view
