#pragma once

// A drawing surface in twips (1/1440 inch) with the operations of a classic
// picture box: a current position, a current font and pen, lines, boxes,
// circles and text. The screen, the printer, PDF files, clipboard images and
// a recording canvas for tests implement it.

#include <cstdint>
#include <string>

#include "platform/Picture.h"

namespace quav::platform {

// 0x00BBGGRR, as colours are stored throughout the program.
using Rgb = std::uint32_t;
constexpr Rgb rgb(int r, int g, int b)
{
    return static_cast<Rgb>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red(Rgb c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int green(Rgb c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blue(Rgb c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

struct Font
{
    std::string name = "Arial";
    double size = 8.0; // points
    bool bold = false;
    bool italic = false;

    bool operator==(const Font &) const = default;
};

enum class PenStyle { Solid, Dash, Dot };
// CopyPen paints the colour; MaskPen keeps the bits the colour shares with
// what is already there (AND).
enum class DrawMode { CopyPen, MaskPen };

class Canvas
{
public:
    virtual ~Canvas() = default;

    // Size of the drawable area in twips (the printable area on paper).
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual bool isPrinter() const = 0;
    // Twips per device pixel, horizontally and vertically.
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    // Where the device's pixel columns begin, in twips of this canvas: a
    // column runs from pixelOriginX() + k x twipsPerPixelX() for one pixel,
    // and a one-pixel line through its middle fills it (a line on its edge
    // may fill either neighbour). 0 unless the surface is drawn shifted by
    // part of a pixel (a page of the whole schedule shown from an hour that
    // is not a whole number of pixels).
    virtual double pixelOriginX() const { return 0; }

    // Current text position (CurrentX / CurrentY).
    double currentX = 0;
    double currentY = 0;

    Font font;
    Rgb foreColor = 0;
    int drawWidth = 1; // device pixels
    PenStyle drawStyle = PenStyle::Solid;
    DrawMode drawMode = DrawMode::CopyPen;

    virtual void line(double x1, double y1, double x2, double y2, Rgb color) = 0;
    virtual void box(double x1, double y1, double x2, double y2, Rgb color, bool filled) = 0;
    virtual void point(double x, double y, Rgb color) = 0;
    // A circle, or a pie when startAngle != endAngle (radians, counter-clockwise).
    virtual void circle(double x, double y, double radius, Rgb color, bool filled, Rgb fillColor,
                        double startAngle = 0, double endAngle = 0) = 0;
    // Prints text at currentX/currentY in the current font and colour; moves
    // currentY to the next line and currentX back to where the text started.
    virtual void print(const std::string &text) = 0;
    virtual double textWidth(const std::string &text) const = 0;
    virtual double textHeight(const std::string &text) const = 0;
    virtual void clear(Rgb background) = 0;

    // Prints text turned a quarter turn counter-clockwise (reading upwards)
    // in the current font and colour. Its box, textHeight wide and textWidth
    // high, has its top-left corner at currentX/currentY; the position does
    // not move. Axis captions use it.
    virtual void printRotated(const std::string &text) {}

    // Draws a picture with its top-left corner at (x, y), stretched to
    // width x height twips (a window capture on paper). Surfaces that cannot
    // show pictures ignore it.
    virtual void paintPicture(const Picture &picture, double x, double y, double width,
                              double height)
    {}
};

} // namespace quav::platform
