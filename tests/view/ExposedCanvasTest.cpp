// The Display's canvas: wide lines cut by the exposed part of a repaint come
// out as the whole widget shows them.

#include "view/ExposedCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quav::test {
namespace {

using platform::Rgb;
using platform::rgb;

struct Segment
{
    double x1, y1, x2, y2; // pixels
    int width;
    Rgb colour;
};

// Slanted segments of the widths the curves use, some crossing the image's
// edges, a thin one and a flat one among them.
const Segment kSegments[] = {
    {12.94, 42.32, 42.14, 20.13, 2, rgb(0, 0, 255)}, {98.0, 7.35, 26.16, 46.86, 2, rgb(0, 0, 0)},
    {98.2, 16.94, 22.42, 29.95, 4, rgb(255, 0, 0)},  {51.45, 0.56, -0.66, 46.94, 4, rgb(0, 0, 0)},
    {-7.3, 30.2, 64.71, 33.9, 2, rgb(0, 128, 0)},    {70.5, 58.1, 125.3, 2.6, 4, rgb(0, 0, 255)},
    {3.5, 10.25, 96.5, 10.25, 4, rgb(0, 0, 0)},      {5.2, 55.7, 90.9, 3.3, 1, rgb(0, 0, 0)},
};

// Paints the segments strip by strip (the whole image when strip is 0),
// each strip with its own painter clipped to it, as a repaint is.
using CanvasFor =
    std::function<std::unique_ptr<platform::QPainterCanvas>(QPainter &, const QRect &)>;
QImage paintInStrips(int strip, const CanvasFor &canvasFor)
{
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int step = strip > 0 ? strip : image.width();
    for (int x = 0; x < image.width(); x += step) {
        const QRect exposed(x, 0, step, image.height());
        QPainter p(&image);
        p.setClipRect(exposed);
        // Half a pixel to the left, as a scrolled page may lie.
        p.translate(-0.5, 0);
        auto c = canvasFor(p, exposed);
        const double tpp = c->twipsPerPixelX();
        for (const Segment &s : kSegments) {
            c->drawWidth = s.width;
            c->line((s.x1 + 0.5) * tpp, s.y1 * tpp, (s.x2 + 0.5) * tpp, s.y2 * tpp, s.colour);
        }
    }
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST(ExposedCanvas, WideLinesCutByAStripShowTheWholeWidgetsPixels)
{
    view::WideLineScratch scratch;
    const QRect widget(0, 0, 100, 60);
    const CanvasFor exposedCanvas = [&](QPainter &p, const QRect &exposed) {
        return std::make_unique<view::ExposedCanvas>(p, 1500, 900, widget, exposed, scratch);
    };
    const CanvasFor plainCanvas = [](QPainter &p, const QRect &) {
        return std::make_unique<platform::QPainterCanvas>(p, false, 1500, 900);
    };
    // The whole widget looks as the plain canvas paints it.
    const QImage whole = paintInStrips(0, exposedCanvas);
    EXPECT_EQ(differingPixels(whole, paintInStrips(0, plainCanvas)), 0);
    int plainDiffers = 0;
    for (int strip : {1, 2, 3, 7, 13}) {
        EXPECT_EQ(differingPixels(whole, paintInStrips(strip, exposedCanvas)), 0)
            << "strips of " << strip;
        plainDiffers += differingPixels(whole, paintInStrips(strip, plainCanvas));
    }
    // Painted plainly, the strips move some of the wide lines' pixels.
    EXPECT_GT(plainDiffers, 0);
}

TEST(PaintGroups, PartsOfOneStretchGoTogetherAndFarColumnsApart)
{
    const struct
    {
        const char *what;
        std::vector<QRect> parts;
        std::vector<QRect> groups; // each group's bounding rectangle
    } cases[] = {
        {"one rectangle", {QRect(0, 0, 700, 480)}, {QRect(0, 0, 700, 480)}},
        {"a page around a child box",
         {QRect(0, 0, 701, 326), QRect(0, 326, 3, 59), QRect(262, 326, 439, 59),
          QRect(0, 385, 701, 97)},
         {QRect(0, 0, 701, 482)}},
        {"the old and the new cursor column",
         {QRect(100, 0, 2, 480), QRect(600, 0, 2, 480)},
         {QRect(100, 0, 2, 480), QRect(600, 0, 2, 480)}},
        {"two columns close together",
         {QRect(100, 0, 2, 480), QRect(110, 0, 2, 480)},
         {QRect(100, 0, 12, 480)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QRegion region;
        for (const QRect &r : c.parts)
            region += r;
        const std::vector<QRegion> groups = view::PaintGroups(region);
        ASSERT_EQ(groups.size(), c.groups.size());
        QRegion together;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].boundingRect(), c.groups[i]);
            EXPECT_FALSE(together.intersects(groups[i])) << "no pixel is painted twice";
            together += groups[i];
        }
        EXPECT_EQ(together, region) << "every exposed pixel is painted";
    }
}

} // namespace
} // namespace quav::test
