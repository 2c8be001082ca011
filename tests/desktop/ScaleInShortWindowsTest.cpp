// Three schedules in short windows: on the large screen tiled horizontally,
// each a third of the main window's height, on the short screen as they
// open. Left of each plot the numbers of the effectiveness scale keep clear
// of each other, its caption "Effectiveness (%)" lies whole beside the plot
// or is left out, and the time-base selector stands over none of them.

#include "desktop/WeekOnDesktop.h"
#include "platform/qt/QPainterCanvas.h"
#include "view/GraphPainter.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace quav::desktop {
namespace {

// `arrangement` names the Window menu's item that lays the windows out.
template <class Screen, const char *arrangement> class ScaleIn : public StartedOn<Screen>
{
protected:
    std::vector<view::ScheduleWindow *> windows;

    void SetUp() override
    {
        StartedOn<Screen>::SetUp();
        if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure())
            return;
        DesktopProgram &p = this->p;
        for (const auto &[name, days] : {std::pair{"St. Louis", "40"}, std::pair{"Week.seven", "7"},
                                         std::pair{"third", "7"}}) {
            view::ScheduleWindow *w = p.newFromFileMenu(name, days);
            ASSERT_NE(w, nullptr) << name;
            windows.push_back(w);
        }
        p.main().item(arrangement)->trigger();
        for (view::ScheduleWindow *w : windows)
            ASSERT_TRUE(p.settle(w));
    }

    // The texts of the scale as drawn on the window's fBack, in pixels.
    static std::vector<QRectF> scaleTexts(view::ScheduleWindow *w, QRectF *caption)
    {
        std::vector<QRectF> numbers;
        for (const view::GraphPainter::ScaleText &t : w->graph().scaleTexts) {
            const QFontMetricsF fm(platform::toQFont(t.font), w->fBack());
            const QString text = QString::fromStdString(t.text);
            const QPointF at(t.left / w->tppX(), t.top / w->tppY());
            if (t.turned)
                *caption = QRectF(at, QSizeF(fm.height(), fm.horizontalAdvance(text)));
            else
                numbers.emplace_back(at, QSizeF(fm.horizontalAdvance(text), fm.height()));
        }
        return numbers;
    }

    // Pixels of text (darker than the background) that fBack itself paints
    // under `r`.
    static int textPixelsUnder(view::ScheduleWindow *w, const QRect &r)
    {
        QWidget *back = w->fBack();
        QImage own(back->size(), QImage::Format_RGB32);
        back->render(&own, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        int dark = 0;
        for (int y = std::max(0, r.top()); y <= std::min(own.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(own.width() - 1, r.right()); ++x)
                if (qGray(own.pixel(x, y)) < 160)
                    ++dark;
        return dark;
    }

    void everyScaleReads()
    {
        for (view::ScheduleWindow *w : windows) {
            SCOPED_TRACE(w->doc().SchedName);
            const view::GraphGeometry &g = w->geometry();
            ASSERT_TRUE(g.valid()) << "the window is too short for a plot";
            const double top = w->placement().fDisplayTop;
            QRectF caption;
            const std::vector<QRectF> numbers = scaleTexts(w, &caption);
            for (std::size_t i = 1; i < numbers.size(); ++i)
                EXPECT_LE(numbers[i - 1].bottom(), numbers[i].top() + 0.01)
                    << "number " << i << " touches the one above it";
            if (!caption.isNull()) {
                EXPECT_GE(caption.top() + 0.01, g.PlotTop / w->tppY()) << "the caption is clipped";
                EXPECT_LE(caption.bottom(), (g.PlotBot + top) / w->tppY())
                    << "the caption runs into the legend";
            }
            QComboBox *selector = w->cboAdjust();
            EXPECT_TRUE(selector->isVisible());
            EXPECT_EQ(textPixelsUnder(w, selector->geometry()), 0)
                << "the selector covers a text of the scale";
        }
    }
};

constexpr char TiledHorizontally[] = "mTile_1";
constexpr char Cascaded[] = "mTile_0";
using ScaleInShortWindows = ScaleIn<DesktopTest, TiledHorizontally>;
using SmallScreenScaleInShortWindows = ScaleIn<SmallScreenTest, Cascaded>;

TEST_F(ScaleInShortWindows, NumbersClearCaptionWholeSelectorOverNone)
{
    everyScaleReads();
}

TEST_F(SmallScreenScaleInShortWindows, NumbersClearCaptionWholeSelectorOverNone)
{
    everyScaleReads();
}

} // namespace
} // namespace quav::desktop
