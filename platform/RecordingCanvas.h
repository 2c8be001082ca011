#pragma once

// A canvas that draws nothing and remembers every figure and text with the
// pen state it was drawn with, so tests can ask what was drawn where in
// which colour. Text sizes come from a fixed, font-size-proportional metric
// so that layouts are reproducible on any machine.

#include "platform/Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace quav::platform {

class RecordingCanvas : public Canvas
{
public:
    enum class Kind { Line, Box, FilledBox, Point, Circle, Text, RotatedText, Clear, Picture };

    struct Op
    {
        Kind kind = Kind::Line;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // text: x1/y1 the position, x2/y2 its far corner
        Rgb color = 0;
        int width = 1;
        PenStyle style = PenStyle::Solid;
        DrawMode mode = DrawMode::CopyPen;
        std::string text;
        Font font;
        double startAngle = 0, endAngle = 0; // circles
        Picture picture;                     // pictures

        bool isVertical() const { return x1 == x2; }
        bool isHorizontal() const { return y1 == y2; }
    };

    // A canvas of the given size in twips; 15 twips per pixel is a 96 dpi
    // screen, 2.4 a 600 dpi printer.
    RecordingCanvas(double widthTwips, double heightTwips, bool printer = false, double tppX = 15,
                    double tppY = 15);

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    bool isPrinter() const override { return m_printer; }
    double twipsPerPixelX() const override { return m_tppX; }
    double twipsPerPixelY() const override { return m_tppY; }

    void line(double x1, double y1, double x2, double y2, Rgb color) override;
    void box(double x1, double y1, double x2, double y2, Rgb color, bool filled) override;
    void point(double x, double y, Rgb color) override;
    void circle(double x, double y, double radius, Rgb color, bool filled, Rgb fillColor,
                double startAngle, double endAngle) override;
    void print(const std::string &text) override;
    void printRotated(const std::string &text) override;
    void paintPicture(const Picture &picture, double x, double y, double width,
                      double height) override;
    double textWidth(const std::string &text) const override;
    double textHeight(const std::string &text) const override;
    void clear(Rgb background) override;

    // Metric: every character is 0.6 of the font size wide, a line 1.2 of it
    // high (in points; 20 twips a point).
    static double charWidth(const Font &f) { return f.size * 20 * 0.6; }
    static double lineHeight(const Font &f) { return f.size * 20 * 1.2; }

    std::vector<Op> ops;

    // Queries
    std::vector<Op> select(const std::function<bool(const Op &)> &pred) const;
    std::vector<Op> ofKind(Kind kind) const;
    std::vector<Op> linesIn(Rgb color) const;
    std::vector<Op> texts() const; // plain and rotated
    // The first text op whose text equals `text`; nullptr when none.
    const Op *findText(const std::string &text) const;
    std::size_t countText(const std::string &text) const;
    void reset() { ops.clear(); }

private:
    Op make(Kind kind, double x1, double y1, double x2, double y2, Rgb color) const;

    double m_width;
    double m_height;
    bool m_printer;
    double m_tppX;
    double m_tppY;
};

} // namespace quav::platform
