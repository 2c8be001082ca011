/*
 * Paints lines of text into an off-screen image, using a widget's font and size, or a size worked
 * out from the text when the widget has none, and returns it as a platform picture.
 */
#include "tables/HeaderListPicture.h"

#include "platform/qt/QtPicture.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace quav::tables {

platform::Picture HeaderListPicture(const QWidget &list, const std::vector<std::string> &lines)
{
    constexpr int Inset = 2; // pixels between the list's edge and its text
    const QFontMetrics metrics(list.font());
    QSize size = list.size();
    if (size.width() <= 1 || size.height() <= 1) {
        int widest = 0;
        for (const std::string &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
        // No lines count as one, which leaves a blank strip one line high.
        const int count = std::max<int>(1, static_cast<int>(lines.size()));
        size = QSize(widest + 2 * Inset, count * metrics.lineSpacing() + 2 * Inset);
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(list.font());
    painter.setPen(Qt::black);
    int y = Inset + metrics.ascent();
    for (const std::string &line : lines) {
        // y is a baseline, so the line's top is compared: a partly visible line is still drawn and
        // clipped.
        if (y - metrics.ascent() >= size.height())
            break;
        painter.drawText(Inset, y, QString::fromStdString(line));
        y += metrics.lineSpacing();
    }
    painter.end();
    return platform::fromQImage(image);
}

} // namespace quav::tables
