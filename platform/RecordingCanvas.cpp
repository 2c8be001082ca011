/*
 * Turns each drawing call into an Op appended to a public list, and answers queries by scanning
 * that list. The pen, font and current position are inherited state: make copies pen and font into
 * the Op, so later changes don't alter what is already recorded. Lines, boxes and points move the
 * current position, and the text calls start from it. Text extents come from the font size alone,
 * so the font must be set before printing or measuring.
 */
#include "platform/RecordingCanvas.h"

namespace quav::platform {

RecordingCanvas::RecordingCanvas(double widthTwips, double heightTwips, bool printer, double tppX,
                                 double tppY)
    : m_width(widthTwips)
    , m_height(heightTwips)
    , m_printer(printer)
    , m_tppX(tppX)
    , m_tppY(tppY)
{}

RecordingCanvas::Op RecordingCanvas::make(Kind kind, double x1, double y1, double x2, double y2,
                                          Rgb color) const
{
    Op op;
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    op.width = drawWidth;
    op.style = drawStyle;
    op.mode = drawMode;
    op.font = font;
    return op;
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, Rgb color)
{
    ops.push_back(make(Kind::Line, x1, y1, x2, y2, color));
    currentX = x2;
    currentY = y2;
}

void RecordingCanvas::box(double x1, double y1, double x2, double y2, Rgb color, bool filled)
{
    ops.push_back(make(filled ? Kind::FilledBox : Kind::Box, x1, y1, x2, y2, color));
    currentX = x2;
    currentY = y2;
}

void RecordingCanvas::point(double x, double y, Rgb color)
{
    ops.push_back(make(Kind::Point, x, y, x, y, color));
    currentX = x;
    currentY = y;
}

void RecordingCanvas::circle(double x, double y, double radius, Rgb color, bool filled,
                             Rgb fillColor, double startAngle, double endAngle)
{
    // The Op holds the bounding square, so the centre is its midpoint: centre 100, 100 with radius
    // 30 gives 70, 70 to 130, 130. One colour is kept, the fill's when filled.
    Op op = make(Kind::Circle, x - radius, y - radius, x + radius, y + radius,
                 filled ? fillColor : color);
    op.startAngle = startAngle;
    op.endAngle = endAngle;
    ops.push_back(op);
}

void RecordingCanvas::paintPicture(const Picture &picture, double x, double y, double width,
                                   double height)
{
    Op op = make(Kind::Picture, x, y, x + width, y + height, 0);
    op.picture = picture;
    ops.push_back(op);
}

void RecordingCanvas::print(const std::string &text)
{
    Op op = make(Kind::Text, currentX, currentY, currentX + textWidth(text),
                 currentY + textHeight(text), foreColor);
    op.text = text;
    ops.push_back(op);
    // Only Y advances, so the next print starts directly below at the same X. At font size 10 a
    // line moves it by 240 twips.
    currentY += textHeight(text);
}

void RecordingCanvas::printRotated(const std::string &text)
{
    // Width and height change places for turned text: four characters at size 10 take 240 across
    // and 480 down. The current position stays where it was.
    Op op = make(Kind::RotatedText, currentX, currentY, currentX + textHeight(text),
                 currentY + textWidth(text), foreColor);
    op.text = text;
    ops.push_back(op);
}

double RecordingCanvas::textWidth(const std::string &text) const
{
    return static_cast<double>(text.size()) * charWidth(font);
}

double RecordingCanvas::textHeight(const std::string &) const
{
    return lineHeight(font);
}

void RecordingCanvas::clear(Rgb background)
{
    // Clearing is recorded like any figure; earlier ops stay in the list until reset.
    ops.push_back(make(Kind::Clear, 0, 0, m_width, m_height, background));
}

std::vector<RecordingCanvas::Op>
RecordingCanvas::select(const std::function<bool(const Op &)> &pred) const
{
    std::vector<Op> out;
    for (const Op &op : ops)
        if (pred(op))
            out.push_back(op);
    return out;
}

std::vector<RecordingCanvas::Op> RecordingCanvas::ofKind(Kind kind) const
{
    return select([kind](const Op &op) { return op.kind == kind; });
}

std::vector<RecordingCanvas::Op> RecordingCanvas::linesIn(Rgb color) const
{
    return select([color](const Op &op) { return op.kind == Kind::Line && op.color == color; });
}

std::vector<RecordingCanvas::Op> RecordingCanvas::texts() const
{
    return select(
        [](const Op &op) { return op.kind == Kind::Text || op.kind == Kind::RotatedText; });
}

const RecordingCanvas::Op *RecordingCanvas::findText(const std::string &text) const
{
    // The result points into ops, so a later drawing call or reset can leave it dangling; copy the
    // Op to keep it longer.
    for (const Op &op : ops)
        if ((op.kind == Kind::Text || op.kind == Kind::RotatedText) && op.text == text)
            return &op;
    return nullptr;
}

std::size_t RecordingCanvas::countText(const std::string &text) const
{
    std::size_t n = 0;
    for (const Op &op : ops)
        if ((op.kind == Kind::Text || op.kind == Kind::RotatedText) && op.text == text)
            ++n;
    return n;
}

} // namespace quav::platform
