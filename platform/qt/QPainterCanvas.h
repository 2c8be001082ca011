#pragma once

// Canvas on a QPainter: the screen (a widget or pixmap), a printer or PDF,
// or an image for the clipboard. Coordinates are twips; the canvas converts
// them with the device's resolution.

#include "platform/Canvas.h"

#include <QPainter>

#include <vector>

namespace quav::platform {

class QPainterCanvas : public Canvas
{
public:
    // The painter must be active on its device for the canvas's lifetime.
    // widthTwips/heightTwips default to the device's size.
    QPainterCanvas(QPainter &painter, bool printer, double widthTwips = -1,
                   double heightTwips = -1);

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    bool isPrinter() const override { return m_printer; }
    double twipsPerPixelX() const override { return m_tppX; }
    double twipsPerPixelY() const override { return m_tppY; }
    double pixelOriginX() const override;

    void line(double x1, double y1, double x2, double y2, Rgb color) override;
    void box(double x1, double y1, double x2, double y2, Rgb color, bool filled) override;
    void point(double x, double y, Rgb color) override;
    void circle(double x, double y, double radius, Rgb color, bool filled, Rgb fillColor,
                double startAngle, double endAngle) override;
    void print(const std::string &text) override;
    double textWidth(const std::string &text) const override;
    double textHeight(const std::string &text) const override;
    void clear(Rgb background) override;
    void printRotated(const std::string &text) override;
    void paintPicture(const Picture &picture, double x, double y, double width,
                      double height) override;

    QPainter &painter() { return m_painter; }
    QPointF toDevice(double x, double y) const { return {x / m_tppX, y / m_tppY}; }

private:
    void applyPen(Rgb color);
    // Devices without raster operations (printers, PDF) get the mask pen's
    // AND from the filled boxes painted before it.
    bool rasterOps() const;

    struct Fill
    {
        QRectF rect;
        Rgb color;
    };
    std::vector<Fill> m_fills;

    QPainter &m_painter;
    bool m_printer;
    double m_tppX;
    double m_tppY;
    double m_width;
    double m_height;
};

QColor toQColor(Rgb c);
QFont toQFont(const Font &font);

} // namespace quav::platform
