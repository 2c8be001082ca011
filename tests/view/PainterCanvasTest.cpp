// The painter canvas: mask pen colours on devices with and without raster
// operations, upward text.

#include "platform/qt/QPainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

namespace quav::test {
namespace {

using platform::DrawMode;
using platform::QPainterCanvas;
using platform::rgb;

// Grey shading on the left half, then a zone in mask pen over the top half.
void paintZoneOverShading(QPainter &p, double w, double h)
{
    QPainterCanvas c(p, true, w, h);
    c.clear(rgb(255, 255, 255));
    c.box(0, 0, w / 2, h, rgb(216, 216, 216), true);
    c.drawMode = DrawMode::MaskPen;
    c.box(0, 0, w, h / 2, rgb(128, 255, 64), true);
    c.drawMode = DrawMode::CopyPen;
}

TEST(PainterCanvas, MaskPenGivesTheSameColoursOnScreenAndPaper)
{
    const int px = 200;
    // Screen-like: an image with raster operations.
    QImage screen(px, px, QImage::Format_RGB32);
    {
        QPainter p(&screen);
        const double tpp = 1440.0 / screen.logicalDpiX();
        paintZoneOverShading(p, px * tpp, px * tpp);
    }
    // Paper-like: a recorded picture (no raster operations), played back.
    QPicture picture;
    {
        QPainter p(&picture);
        const double tpp = 1440.0 / picture.logicalDpiX();
        paintZoneOverShading(p, px * tpp, px * tpp);
    }
    QImage paper(px, px, QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter p(&paper);
        p.drawPicture(0, 0, picture);
    }
    const struct
    {
        int x, y;
        QColor colour;
    } samples[] = {{px / 4, px / 4, QColor(128, 216, 64)},      // zone over shading: darker
                   {3 * px / 4, px / 4, QColor(128, 255, 64)},  // zone over white
                   {px / 4, 3 * px / 4, QColor(216, 216, 216)}, // shading alone
                   {3 * px / 4, 3 * px / 4, QColor(255, 255, 255)}};
    for (const auto &s : samples) {
        EXPECT_EQ(screen.pixelColor(s.x, s.y), s.colour) << "screen " << s.x << "," << s.y;
        EXPECT_EQ(paper.pixelColor(s.x, s.y), s.colour) << "paper " << s.x << "," << s.y;
    }
}

TEST(PainterCanvas, UpwardTextStaysInItsBox)
{
    QImage image(200, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    double w = 0, h = 0;
    {
        QPainter p(&image);
        QPainterCanvas c(p, false, 200 * 15.0, 300 * 15.0);
        c.currentX = 50 * 15.0;
        c.currentY = 20 * 15.0;
        c.printRotated("Effectiveness (%)");
        w = c.textHeight("X") / 15.0;
        h = c.textWidth("Effectiveness (%)") / 15.0;
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                if (x >= 49 && x <= 50 + w + 1 && y >= 19 && y <= 20 + h + 1)
                    ++inside;
                else
                    ++outside;
            }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(h, 3 * w) << "the text runs up, not across";
}

} // namespace
} // namespace quav::test
