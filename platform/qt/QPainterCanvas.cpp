/*
 * Draws the program's canvas calls through a QPainter that the caller owns. Positions and sizes
 * arrive in twips, 1440 to the inch, and are divided by the twips per pixel the constructor takes
 * from the device. Lines, shapes and texts first call applyPen(), which leaves a pen and a
 * composition mode on the painter. Where the device cannot combine colours, box() keeps its
 * copy-pen fills in m_fills for later mask-pen boxes, until clear() empties the list.
 */
#include "platform/qt/QPainterCanvas.h"

#include "platform/qt/QtPicture.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>

#include <cmath>

namespace quav::platform {

QColor toQColor(Rgb c)
{
    return QColor(red(c), green(c), blue(c));
}

QPainterCanvas::QPainterCanvas(QPainter &painter, bool printer, double widthTwips,
                               double heightTwips)
    : m_painter(painter)
    , m_printer(printer)
{
    QPaintDevice *device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : 96.0;
    const double dpiY = device ? device->logicalDpiY() : 96.0;
    // A missing or zero resolution counts as 96 dpi: 1440 / 96 = 15 twips a pixel, so toDevice()
    // never divides by zero.
    m_tppX = 1440.0 / (dpiX > 0 ? dpiX : 96.0);
    m_tppY = 1440.0 / (dpiY > 0 ? dpiY : 96.0);
    // A negative size asks for the device's own: 800 pixels at 15 twips make 12000. Zero is kept
    // as given.
    m_width = widthTwips >= 0 ? widthTwips : (device ? device->width() * m_tppX : 0);
    m_height = heightTwips >= 0 ? heightTwips : (device ? device->height() * m_tppY : 0);
}

QFont toQFont(const Font &font)
{
    QFont f(QString::fromStdString(font.name));
    f.setPointSizeF(font.size > 0 ? font.size : 8.0);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

void QPainterCanvas::applyPen(Rgb color)
{
    QPen pen(toQColor(color));
    // The width counts in the painter's units, not in twips.
    pen.setWidthF(std::max(1, drawWidth));
    switch (drawStyle) {
    case PenStyle::Solid:
        pen.setStyle(Qt::SolidLine);
        break;
    case PenStyle::Dash:
        pen.setStyle(Qt::DashLine);
        break;
    case PenStyle::Dot:
        pen.setStyle(Qt::DotLine);
        break;
    }
    m_painter.setPen(pen);
    // Mask pen keeps only the colour bits both share (AND); on devices
    // without raster operations box() works the AND out itself.
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (rasterOps() && drawMode == DrawMode::MaskPen)
        mode = QPainter::RasterOp_SourceAndDestination;
    m_painter.setCompositionMode(mode);
}

double QPainterCanvas::pixelOriginX() const
{
    // The painter's shift moves the device's columns by its fraction of a
    // pixel; a scaled or turned drawing has no columns of its own to keep.
    const QTransform t = m_painter.combinedTransform();
    if (t.type() > QTransform::TxTranslate)
        return 0;
    // floor() keeps the fraction positive for negative shifts too: at 15 twips a pixel, a shift of
    // 10.25 gives -3.75 and one of -0.25 gives -11.25.
    return -(t.dx() - std::floor(t.dx())) * m_tppX;
}

bool QPainterCanvas::rasterOps() const
{
    // Only pixel devices really combine colours bit by bit; printers, PDF
    // and recorded pictures may accept the mode and ignore it.
    const QPaintDevice *device = m_painter.device();
    const QPaintEngine *engine = m_painter.paintEngine();
    if (!device || !engine || !engine->hasFeature(QPaintEngine::RasterOpModes))
        return false;
    const int type = device->devType();
    return type == QInternal::Widget || type == QInternal::Pixmap || type == QInternal::Image;
}

void QPainterCanvas::line(double x1, double y1, double x2, double y2, Rgb color)
{
    applyPen(color);
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void QPainterCanvas::box(double x1, double y1, double x2, double y2, Rgb color, bool filled)
{
    applyPen(color);
    // The corners may come in any order; intersected() and isEmpty() below need a rectangle
    // without negative sizes.
    QRectF r(toDevice(std::min(x1, x2), std::min(y1, y2)),
             toDevice(std::max(x1, x2), std::max(y1, y2)));
    if (!filled) {
        m_painter.drawRect(r);
        return;
    }
    if (drawMode == DrawMode::MaskPen && !rasterOps()) {
        // Paper: white AND colour is the colour; where an earlier filled box
        // lies under it, paint the AND of both colours there.
        m_painter.fillRect(r, toQColor(color));
        // Yellow (255, 255, 0) over a cyan fill (0, 255, 255) leaves green (0, 255, 0). The fills
        // are walked in painting order, so where two overlap the later one decides.
        for (const Fill &f : m_fills) {
            const QRectF both = r.intersected(f.rect);
            if (!both.isEmpty())
                m_painter.fillRect(both, toQColor(color & f.color));
        }
        return;
    }
    // This goes through the mode applyPen() set, so on a pixel device the mask pen's fill is ANDed
    // here.
    m_painter.fillRect(r, toQColor(color));
    if (!rasterOps() && drawMode == DrawMode::CopyPen)
        m_fills.push_back({r, color});
}

void QPainterCanvas::point(double x, double y, Rgb color)
{
    applyPen(color);
    m_painter.drawPoint(toDevice(x, y));
}

void QPainterCanvas::circle(double x, double y, double radius, Rgb color, bool filled,
                            Rgb fillColor, double startAngle, double endAngle)
{
    applyPen(color);
    const QPointF c = toDevice(x, y);
    const double rx = radius / m_tppX;
    const double ry = radius / m_tppY;
    QRectF r(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    m_painter.setBrush(filled ? QBrush(toQColor(fillColor)) : Qt::NoBrush);
    // Equal angles stand for the whole ellipse, not for an empty slice.
    if (startAngle == endAngle) {
        m_painter.drawEllipse(r);
    } else {
        // Qt counts in sixteenths of a degree: pi / 2 becomes 90 * 16 = 1440.
        const int start = static_cast<int>(std::lround(startAngle * 180.0 / M_PI * 16));
        double span = endAngle - startAngle;
        // A slice across angle zero: from 3 pi / 2 to pi / 2 the difference is -pi, and adding 2
        // pi gives the half turn meant.
        if (span < 0)
            span += 2 * M_PI;
        m_painter.drawPie(r, start, static_cast<int>(std::lround(span * 180.0 / M_PI * 16)));
    }
    // drawRect() fills with the painter's brush, so one left here would fill the next unfilled
    // box().
    m_painter.setBrush(Qt::NoBrush);
}

void QPainterCanvas::print(const std::string &text)
{
    const QFont f = toQFont(font);
    m_painter.setFont(f);
    applyPen(foreColor);
    QFontMetricsF fm(f, m_painter.device());
    const QPointF p = toDevice(currentX, currentY);
    // currentY is the top of the line, while drawText() wants the base line, hence the ascent.
    m_painter.drawText(QPointF(p.x(), p.y() + fm.ascent()), QString::fromStdString(text));
    currentY += fm.height() * m_tppY;
}

double QPainterCanvas::textWidth(const std::string &text) const
{
    QFontMetricsF fm(toQFont(font), m_painter.device());
    return fm.horizontalAdvance(QString::fromStdString(text)) * m_tppX;
}

double QPainterCanvas::textHeight(const std::string &) const
{
    QFontMetricsF fm(toQFont(font), m_painter.device());
    return fm.height() * m_tppY;
}

void QPainterCanvas::printRotated(const std::string &text)
{
    const QFont f = toQFont(font);
    m_painter.save();
    m_painter.setFont(f);
    applyPen(foreColor);
    // Replaces the mode applyPen() set, so turned text is not ANDed even with the mask pen.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QFontMetricsF fm(f, m_painter.device());
    const QString s = QString::fromStdString(text);
    const QPointF p = toDevice(currentX, currentY);
    // Turned a quarter counter-clockwise: the text's base line runs up the
    // right side of its box, its start at the box's bottom.
    m_painter.translate(p.x() + fm.ascent(), p.y() + fm.horizontalAdvance(s));
    // From (100, 50), with an ascent of 12 and a text 80 long, the base line starts at (112, 130)
    // and runs up to (112, 50).
    m_painter.rotate(-90);
    m_painter.drawText(QPointF(0, 0), s);
    m_painter.restore();
}

void QPainterCanvas::clear(Rgb background)
{
    // Boxes under the new background must no longer combine with later mask-pen boxes.
    m_fills.clear();
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.fillRect(QRectF(0, 0, m_width / m_tppX, m_height / m_tppY), toQColor(background));
    m_painter.restore();
}

void QPainterCanvas::paintPicture(const Picture &picture, double x, double y, double width,
                                  double height)
{
    if (picture.empty())
        return;
    const QPointF at = toDevice(x, y);
    m_painter.drawImage(QRectF(at.x(), at.y(), width / m_tppX, height / m_tppY), toQImage(picture));
}

} // namespace quav::platform
