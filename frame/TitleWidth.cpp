#include "frame/TitleWidth.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace quav {

int TitleBarWidth(const QWidget &window)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    // A title bar is at least as high as its text with a few pixels of
    // padding; the style's own title bar may be higher.
    const int bar = std::max(
        fm.height() + 6, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
    return fm.horizontalAdvance(window.windowTitle()) + 6 * bar;
}

void KeepTitleWhole(QWidget &window)
{
    window.setMinimumWidth(std::max(window.minimumSizeHint().width(), TitleBarWidth(window)));
}

} // namespace quav
