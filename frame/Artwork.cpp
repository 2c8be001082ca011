/*
 * Paints the toolbar images, window icons, logos and the two large pictures with QPainter.
 * toolbarImage wraps drawImage, which picks a picture by number and shares page, magnifier and
 * recalc between related ones; the logos go through banner, and the splash and About pictures
 * through bigPicture. The shape helpers paint with the pen their caller has set until they set
 * their own, and leave the painter changed. Nothing is cached, so each call paints anew, and
 * because QPixmap is used a QGuiApplication must exist first.
 */
#include "frame/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace quav::art {

namespace {

const QColor Ink(40, 52, 72);
const QColor Accent(30, 110, 190);
const QColor Warm(222, 120, 30);

// Outlines the sheet with the caller's pen and cuts 5 units off its top-right corner; the two
// short lines then draw the fold. With r at (5, 2.5), 14 wide, the cut runs from (14, 2.5) to (19,
// 7.5). The brush stays white afterwards.
void page(QPainter &p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 5, r.top()), QPointF(r.right() - 5, r.top() + 5));
    p.drawLine(QPointF(r.right() - 5, r.top() + 5), QPointF(r.right(), r.top() + 5));
}

// Both zoom images share the lens, the handle and the horizontal bar; plus adds only the upright
// bar. The two bars cross at (9.5, 9.5), the centre of the lens, so they must move together with
// it.
void magnifier(QPainter &p, bool plus)
{
    p.setBrush(QColor(230, 240, 250));
    p.drawEllipse(QRectF(3, 3, 13, 13));
    p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(Accent, 2));
    p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
    if (plus)
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
}

void recalc(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. The arc
    // starts at 60 degrees and ends at 340, which leaves an 80 degree gap at the right; the arrow
    // head below sits on the 60 degree end.
    p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(15, 2);
    head.lineTo(21, 6);
    head.lineTo(14, 9);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
}

// The coordinates in the cases are pixels of the 24 x 24 image. Each case starts with the thin Ink
// pen and no brush, and later shapes cover earlier ones, so the order of the calls matters. A
// number without a case gives a fully transparent image.
QPixmap drawImage(int index)
{
    QPixmap pm(ToolbarImageSize, ToolbarImageSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 1.2));
    switch (index) {
    case 1: // new schedule
        page(p, QRectF(5, 2.5, 14, 19));
        p.setPen(QPen(Accent, 2));
        p.drawLine(QPointF(15, 14), QPointF(15, 20));
        p.drawLine(QPointF(12, 17), QPointF(18, 17));
        break;
    case 2: { // open schedule
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(2.5, 6.5, 17, 13));
        p.drawRect(QRectF(2.5, 4.5, 7, 2));
        p.setBrush(QColor(250, 220, 120));
        QPolygonF lid;
        // The front of the folder starts at 10.5, inside the back that reaches down to 19.5, and
        // leans out to the right past it, so it has to be drawn after the back.
        lid << QPointF(5.5, 10.5) << QPointF(22, 10.5) << QPointF(19.5, 19.5) << QPointF(2.5, 19.5);
        p.drawPolygon(lid);
        break;
    }
    case 3: // save
        p.setBrush(Accent);
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3.5, 10, 6));
        p.drawRect(QRectF(6.5, 13, 11, 7.5));
        break;
    case 4: // copy
        page(p, QRectF(3, 2.5, 11, 14));
        // Overlaps the first sheet from x = 9.5 to 14, so the second one appears to lie on top.
        page(p, QRectF(9.5, 7.5, 11, 14));
        break;
    case 5: // print
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2.5, 10, 7));
        p.setBrush(QColor(190, 195, 205));
        p.drawRoundedRect(QRectF(2.5, 9, 19, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 14, 10, 7.5));
        p.setBrush(QColor(60, 180, 90));
        p.drawEllipse(QRectF(17, 11, 2.5, 2.5));
        break;
    case 6: // statistics
        p.setBrush(Accent);
        p.drawRect(QRectF(4, 12, 4, 9));
        p.setBrush(QColor(60, 170, 90));
        p.drawRect(QRectF(10, 6, 4, 15));
        p.setBrush(Warm);
        p.drawRect(QRectF(16, 9, 4, 12));
        // All three bars end at y = 21, so this base line closes them off at the bottom.
        p.drawLine(QPointF(2, 21.5), QPointF(22, 21.5));
        break;
    case 7: // schedule properties
        page(p, QRectF(4, 2.5, 16, 19));
        p.setPen(QPen(Accent, 1.5));
        for (int y = 8; y <= 17; y += 3)
            p.drawLine(QPointF(7, y), QPointF(17, y));
        break;
    case 8: { // display options
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 19, 17));
        // fillRect draws no outline, so the three bands, 5, 5 and 6 high, fill y = 4 to 20 and
        // leave the frame around them visible.
        p.fillRect(QRectF(3, 4, 18, 5), QColor(150, 220, 150));
        p.fillRect(QRectF(3, 9, 18, 5), QColor(250, 235, 130));
        p.fillRect(QRectF(3, 14, 18, 6), QColor(245, 160, 160));
        QPainterPath curve;
        curve.moveTo(3, 8);
        curve.cubicTo(9, 2, 12, 20, 21, 12);
        p.setPen(QPen(Ink, 1.6));
        // Without this the white brush set for the frame would fill the open curve as if its ends
        // were joined.
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        break;
    }
    case 9: // interval tables
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 19, 17));
        p.fillRect(QRectF(3, 4, 18, 4), QColor(200, 215, 235));
        // Draws lines at 8.5, 12.5 and 16.5. The added half puts them in step with the frame,
        // which ends at 20.5, so the rows are 4 high.
        for (int y = 8; y <= 16; y += 4)
            p.drawLine(QPointF(2.5, y + 0.5), QPointF(21.5, y + 0.5));
        p.drawLine(QPointF(9.5, 3.5), QPointF(9.5, 20.5));
        p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 20.5));
        break;
    case 10: // schedule grid
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                // Colours the cells whose row and column add up to 0, 3 or 6, which gives diagonal
                // stripes: six of the sixteen cells are dark.
                const bool sleep = (r + c) % 3 == 0;
                p.setBrush(sleep ? QColor(70, 90, 160) : Qt::white);
                p.drawRect(QRectF(3.5 + c * 4.5, 3.5 + r * 4.5, 4, 4));
            }
        break;
    case 11: { // autosleep
        QPainterPath moon;
        moon.addEllipse(QRectF(3, 5, 15, 15));
        QPainterPath bite;
        bite.addEllipse(QRectF(8, 2, 14, 14));
        p.setBrush(QColor(250, 210, 80));
        // Taking the circle shifted up and to the right out of the first one leaves a crescent
        // open to the upper right, where the letter goes.
        p.drawPath(moon.subtracted(bite));
        QFont f;
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Accent);
        p.drawText(QRectF(13, 0, 11, 11), Qt::AlignCenter, "z");
        break;
    }
    case 12: { // events
        p.setPen(QPen(Ink, 2));
        p.drawLine(QPointF(6, 3), QPointF(6, 22));
        QPolygonF flag;
        // The pole is 2 wide around x = 6, so its right edge is at 7, where the flag begins.
        flag << QPointF(7, 4) << QPointF(20, 7.5) << QPointF(7, 12);
        p.setPen(QPen(Ink, 1));
        p.setBrush(QColor(220, 60, 60));
        p.drawPolygon(flag);
        break;
    }
    case 13: // recalculate
        recalc(p, QColor(60, 150, 70));
        break;
    case 14: // zoom in
        magnifier(p, true);
        break;
    case 15: // zoom out
        magnifier(p, false);
        break;
    case 16: { // help
        p.setBrush(Accent);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        QFont f;
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, "?");
        break;
    }
    case 17: { // exit
        p.setBrush(QColor(200, 170, 130));
        p.drawRect(QRectF(3.5, 2.5, 10, 19));
        p.setPen(QPen(QColor(200, 50, 50), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 12), QPointF(21, 12));
        p.drawLine(QPointF(17, 8), QPointF(21, 12));
        p.drawLine(QPointF(17, 16), QPointF(21, 12));
        break;
    }
    case 18: // recalculate, reminder
        recalc(p, QColor(230, 80, 30));
        break;
    default:
        break;
    }
    return pm;
}

// Paints a rounded plate with centred text. The font size follows the height alone, in whole
// pixels: 32 gives 17 and 28 gives 15. A longer text therefore needs a larger w, as it is not
// shrunk to fit.
QPixmap banner(int w, int h, const QString &text, const QColor &back, const QColor &fore)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
    QFont f;
    f.setPixelSize(h * 5 / 9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(fore);
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
    return pm;
}

QPixmap bigPicture(const QString &title, const QString &line1, const QString &line2)
{
    QPixmap pm(600, 400);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 400);
    g.setColorAt(0, QColor(18, 44, 84));
    g.setColorAt(1, QColor(40, 110, 170));
    // Covers every pixel, which is why this pixmap is not cleared first as the others are.
    p.fillRect(pm.rect(), g);

    // An effectiveness curve across the picture, in the zone colours.
    QPainterPath curve;
    curve.moveTo(0, 250);
    // A wave of 45 pixels on a slope that sinks 30 across the width, since y grows downwards. The
    // first dip stays just above the dashed line at 300 (about 299.8 at x = 100); the second goes
    // below it (about 318.5 at x = 470).
    for (int x = 0; x <= 600; x += 10)
        curve.lineTo(x, 250 + 45 * std::sin(x / 60.0) + x / 20.0);
    p.setPen(QPen(QColor(120, 220, 140, 200), 4));
    p.drawPath(curve);
    p.setPen(QPen(QColor(250, 220, 90, 160), 2, Qt::DashLine));
    p.drawLine(0, 300, 600, 300);

    QFont f;
    f.setPixelSize(88);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 50, 600, 120), Qt::AlignCenter, title);
    f.setPixelSize(20);
    f.setBold(false);
    // The painter keeps its own copy of the font, so it must be set again after each change to f.
    p.setFont(f);
    p.drawText(QRect(0, 165, 600, 30), Qt::AlignCenter, line1);
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(QColor(220, 230, 245));
    p.drawText(QRect(0, 350, 600, 30), Qt::AlignCenter, line2);

    // Close mark in the top-right corner (x >= 571, y <= 23).
    p.setPen(QPen(QColor(255, 255, 255, 220), 2));
    // This only paints the mark. About asks Splash::InCloseCorner whether a click hits it, so
    // moving the mark here does not move the area that reacts.
    p.drawLine(580, 6, 592, 18);
    p.drawLine(592, 6, 580, 18);
    return pm;
}

} // namespace

QIcon toolbarImage(int index)
{
    return QIcon(drawImage(index));
}

QIcon programIcon()
{
    QIcon icon;
    // Each size is painted on its own rather than scaled from one, with all measures taken as
    // fractions of size.
    for (int size : {16, 32, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(18, 44, 84));
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        QPainterPath curve;
        curve.moveTo(size * 0.1, size * 0.65);
        curve.cubicTo(size * 0.35, size * 0.1, size * 0.6, size * 0.95, size * 0.9, size * 0.35);
        // The curve is 1.6, 3.2 and 6.4 wide at the three sizes; the lower limit of 1.5 would take
        // effect only below 15 pixels.
        p.setPen(
            QPen(QColor(120, 220, 140), std::max(1.5, size / 10.0), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon actigraphIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64}) {
        // The shapes are laid out on a 16 x 16 grid and multiplied by u, which is 1, 2 and 4 for
        // the three sizes.
        const double u = size / 16.0;
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The strap across the whole height, the case over its middle.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 78, 92));
        p.drawRoundedRect(QRectF(4.5 * u, 0, 7 * u, 16 * u), 1.5 * u, 1.5 * u);
        p.setBrush(QColor(18, 44, 84));
        p.drawRoundedRect(QRectF(1 * u, 3 * u, 14 * u, 10 * u), 2.5 * u, 2.5 * u);
        p.setBrush(QColor(225, 240, 230));
        p.drawRoundedRect(QRectF(2.5 * u, 4.5 * u, 11 * u, 7 * u), 1.2 * u, 1.2 * u);
        // Activity counts as a jagged trace: quiet sleep, then a busy wake.
        QPainterPath trace;
        const double ys[] = {9.5, 9.5, 9.0, 9.5, 9.3, 7.0, 10.5, 5.5, 9.8, 6.5, 8.0};
        // The bound must match the number of heights in ys. The points run from x = 3 to 13 and y
        // = 5.5 to 10.5, inside the face painted above.
        for (int i = 0; i < 11; ++i) {
            const QPointF at((3 + i) * u, ys[i] * u);
            if (i == 0)
                trace.moveTo(at);
            else
                trace.lineTo(at);
        }
        // At 16 pixels 0.9 * u would be under one pixel, so the limit of 1 applies there; the
        // larger icons get 1.8 and 3.6.
        p.setPen(QPen(QColor(30, 140, 70), std::max(1.0, 0.9 * u), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(trace);
        icon.addPixmap(pm);
    }
    return icon;
}

QPixmap productLogo()
{
    return banner(120, 32, "QUAV", QColor(18, 44, 84), Qt::white);
}

// The tag must match exactly, including letter case; an unknown one falls back to the product
// logo, so the caller still gets a picture of the same size.
QPixmap customerLogo(const QString &tag)
{
    if (tag == "dv")
        return banner(120, 32, "Drevanta", QColor(120, 30, 40), Qt::white);
    if (tag == "cvl")
        return banner(120, 32, "Corvalen", QColor(20, 90, 60), Qt::white);
    if (tag == "tsk")
        return banner(120, 32, "Tesmarok", QColor(60, 60, 70), QColor(250, 200, 60));
    return productLogo();
}

QPixmap makerLogo()
{
    return banner(110, 28, "Brenvik", QColor(230, 235, 242), QColor(18, 44, 84));
}

// Differs from aboutPicture only in its two lines of text: here the version stands at the bottom,
// there directly under the title.
QPixmap splashPicture(const QString &versionText)
{
    return bigPicture("QUAV", "Predicted alertness across work schedules",
                      "Version " + versionText + "  \u00b7  ORVEX fatigue model");
}

QPixmap aboutPicture(const QString &versionText)
{
    return bigPicture("QUAV", "Version " + versionText,
                      "Brenvik  \u00b7  Schedule planning with the ORVEX fatigue model");
}

} // namespace quav::art
