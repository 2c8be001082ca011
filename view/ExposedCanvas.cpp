#include "view/ExposedCanvas.h"

#include <QPaintDevice>
#include <QPen>

#include <algorithm>

namespace quav::view {

ExposedCanvas::ExposedCanvas(QPainter &painter, double widthTwips, double heightTwips,
                             const QRect &widget, const QRegion &exposed, WideLineScratch &scratch)
    : QPainterCanvas(painter, false, widthTwips, heightTwips)
    , m_widget(widget)
    , m_exposed(exposed)
    , m_scratch(scratch)
{}

void ExposedCanvas::line(double x1, double y1, double x2, double y2, platform::Rgb color)
{
    QPainter &p = painter();
    // Thin lines (dotted ones too) come out the same whatever the clip. The
    // scratch image stands for an unscaled widget moved by whole or part
    // pixels only: a scaled screen keeps the plain path.
    const QPaintDevice *device = p.device();
    if (drawWidth <= 1 || drawStyle != platform::PenStyle::Solid ||
        drawMode != platform::DrawMode::CopyPen || !device || device->devicePixelRatioF() != 1 ||
        p.combinedTransform().type() > QTransform::TxTranslate) {
        QPainterCanvas::line(x1, y1, x2, y2, color);
        return;
    }
    const QLineF onWidget = p.combinedTransform().map(QLineF(toDevice(x1, y1), toDevice(x2, y2)));
    // Square caps and the rasterizer's rounding stay within a pen width.
    const double reach = drawWidth + 2.0;
    const QRect extent = QRectF(onWidget.p1(), onWidget.p2())
                             .normalized()
                             .adjusted(-reach, -reach, reach, reach)
                             .toAlignedRect()
                             .intersected(m_widget);
    if (extent.isEmpty()) {
        QPainterCanvas::line(x1, y1, x2, y2, color);
        return;
    }
    // Only a line inside one rectangle of the exposed part is sure to be
    // cut nowhere.
    for (const QRect &part : m_exposed)
        if (part.contains(extent)) {
            QPainterCanvas::line(x1, y1, x2, y2, color);
            return;
        }
    if (!m_exposed.intersects(extent))
        return; // nothing of it shows
    QImage &image = m_scratch.image;
    QPainter &s = m_scratch.painter;
    if (image.size() != m_widget.size()) {
        if (s.isActive())
            s.end();
        image = QImage(m_widget.size(), QImage::Format_ARGB32_Premultiplied);
    }
    if (!s.isActive())
        s.begin(&image);
    const QRect part = extent.translated(-m_widget.topLeft());
    s.setCompositionMode(QPainter::CompositionMode_Source);
    s.fillRect(part, Qt::transparent);
    s.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen(platform::toQColor(color));
    pen.setWidthF(drawWidth);
    s.setPen(pen);
    s.drawLine(onWidget.translated(-m_widget.topLeft()));
    p.save();
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(extent.topLeft(), image, part);
    p.restore();
}

std::vector<QRegion> PaintGroups(const QRegion &exposed, int gap)
{
    std::vector<QRect> parts(exposed.begin(), exposed.end());
    std::sort(parts.begin(), parts.end(),
              [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
    std::vector<QRegion> groups;
    int right = 0;
    for (const QRect &r : parts) {
        if (groups.empty() || r.left() > right + gap) {
            groups.emplace_back(r);
            right = r.right();
        } else {
            groups.back() += r;
            right = std::max(right, r.right());
        }
    }
    return groups;
}

} // namespace quav::view
