// The light, sleep and work bands painted into a real raster, as the Display
// widget paints them: the page shown from a scroll position, which puts the
// schedule's pixel columns a fraction of a pixel off the surface's own
// (an hour is not a whole number of pixels). Every minute of a band must
// cover its pixel column at every page start, and a repaint of a narrow
// strip must show what the whole page shows.

#include "platform/qt/QPainterCanvas.h"
#include "view/GraphFixture.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <sstream>

namespace quav::test {
namespace {

namespace colours = view::colours;

class BandPixels : public GraphFixture
{
protected:
    void SetUp() override
    {
        // Nights of every sleep environment, a nap now and then, work by
        // day, and daylight between twilights; the lead-in days sleep and
        // work too.
        makeSchedule(10);
        for (int day = 0; day < 13; ++day) {
            const std::int32_t midnight = 1 + 1440 * day;
            const std::int16_t env = static_cast<std::int16_t>(4 * (day % 4));
            sleep(std::max(1, midnight - 60), midnight + 7 * 60 - 1, env);
            if (day % 3 == 1)
                sleep(midnight + 13 * 60, midnight + 13 * 60 + 19);
            work(midnight + 8 * 60, midnight + 17 * 60 - 1);
            setBits(midnight + 5 * 60, midnight + 20 * 60 - 1, Flag::Light);
            setBits(midnight + 6 * 60, midnight + 19 * 60 - 1, Flag::Daylight);
        }
    }

    // Lays the page out from an hour of the scroll bar.
    void layout(int spanHours, int framePixels, int scrollHour)
    {
        app.DisplaySpanHours = spanHours;
        // The frame onto Display is the background less the selector, its
        // margins and the right-axis room (see screenMetrics).
        layoutScreen(scrollHour, framePixels * 15.0 + 900 + 150 + 384);
        ASSERT_EQ(place.hScrollValue, scrollHour);
    }

    // The bands of the page laid out, painted as the Display widget paints
    // an exposed part: in strips of `strip` pixels, or whole when 0.
    QImage paint(int strip = 0)
    {
        const int width = static_cast<int>(place.fDisplayWidth / 15);
        const int height = static_cast<int>(std::ceil(place.displayHeight / 15));
        QImage image(width, height, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 dots an inch: 15 twips a pixel
        image.setDotsPerMeterY(3780);
        image.fill(Qt::black);
        const double leftPx = place.displayLeft / 15;
        const int step = strip > 0 ? strip : width;
        for (int x = 0; x < width; x += step) {
            const QRect exposed(x, 0, std::min(step, width - x), height);
            QPainter p(&image);
            p.setClipRect(exposed);
            p.fillRect(exposed, Qt::white);
            p.translate(leftPx, 0);
            platform::QPainterCanvas canvas(p, false, place.displayWidth, height * 15.0);
            const double x1 = (exposed.left() - leftPx) * 15;
            const double x2 = (exposed.right() + 1 - leftPx) * 15;
            const view::MinuteRange minutes = view::ExposedMinutes(g, x1 - 60, x2 + 60);
            gp.visibleFrom = minutes.from;
            gp.visibleTo = minutes.to;
            gp.coalesce = true;
            gp.ShowLight(canvas);
            gp.ShowSleep(canvas);
            gp.ShowWork(canvas);
            gp.coalesce = false;
        }
        gp.visibleFrom = 1;
        gp.visibleTo = std::numeric_limits<std::int32_t>::max();
        return image;
    }

    // The pixel column of the page that a minute at x (twips on Display)
    // falls in.
    int pixelOf(double x) const
    {
        return static_cast<int>(std::floor(x / 15 + place.displayLeft / 15));
    }

    struct Band
    {
        const char *name;
        double y;                                  // a row of the band (twips)
        double scale;                              // twips a minute
        std::function<bool(std::int32_t)> belongs; // a minute drawn in the band's colour
        QRgb colour;
    };
    std::vector<Band> bands() const
    {
        const double lightRow = g.LightBandTop + g.BandHeight - 30;
        return {
            {"sleep", g.LightBandTop - 30.0, g.XInc,
             [this](std::int32_t m) { return (s.Status[m] & Flag::Asleep) != 0; }, qRgb(0, 0, 255)},
            {"work", (g.PlotBot + g.SleepBandTop) / 2.0, g.XInc,
             [this](std::int32_t m) { return (s.Status[m] & Flag::Work) != 0; }, qRgb(0, 0, 0)},
            {"light (dark)", lightRow, g.XScale,
             [this](std::int32_t m) {
                 return m >= FirstMinute && !(s.Status[m] & (Flag::Light | Flag::Daylight));
             },
             qRgb(191, 191, 191)},
            {"light (twilight)", lightRow, g.XScale,
             [this](std::int32_t m) {
                 return m >= FirstMinute && (s.Status[m] & Flag::Light) &&
                        !(s.Status[m] & Flag::Daylight);
             },
             qRgb(223, 223, 223)},
        };
    }

    // Every pixel column inside a run of a band's minutes, in that band's
    // row, that does not show the band's colour ("" when none). The run's
    // first and last columns are shared with what lies beside it.
    std::string gapsInBands(const QImage &image) const
    {
        std::ostringstream out;
        for (const Band &band : bands()) {
            const int row = static_cast<int>(std::floor(band.y / 15));
            int gaps = 0;
            int firstGap = -1;
            std::int32_t m = 1;
            while (m <= s.MaxE) {
                if (!band.belongs(m)) {
                    ++m;
                    continue;
                }
                const std::int32_t first = m;
                while (m < s.MaxE && band.belongs(m + 1))
                    ++m;
                const int from = std::max(0, pixelOf(view::RoundEven(first * band.scale)) + 1);
                const int to =
                    std::min(image.width() - 1, pixelOf(view::RoundEven(m * band.scale)) - 1);
                for (int x = from; x <= to; ++x)
                    if (image.pixel(x, row) != band.colour) {
                        if (firstGap < 0)
                            firstGap = x;
                        ++gaps;
                    }
                ++m;
            }
            if (gaps > 0)
                out << band.name << ": " << gaps << " columns, the first at x " << firstGap << "; ";
        }
        return out.str();
    }
};

struct PageCase
{
    int spanHours;
    int framePixels;
};

class BandPixelsOnPages : public BandPixels, public ::testing::WithParamInterface<PageCase>
{};

// A minute narrower than a pixel on every page: one to seven days across
// frames of 700 to 1,333 pixels, each from the hours around day 0 and in
// the middle of the schedule, so that the page's start falls at many
// fractions of a pixel.
TEST_P(BandPixelsOnPages, EveryMinuteCoversItsColumnAtEveryPageStart)
{
    const PageCase &c = GetParam();
    for (int hour = 60; hour <= 96; ++hour) {
        layout(c.spanHours, c.framePixels, hour);
        ASSERT_LT(g.XInc, 15) << "a minute narrower than a pixel";
        ASSERT_LT(g.XScale, 15);
        EXPECT_EQ(gapsInBands(paint()), "") << "page from hour " << hour;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, BandPixelsOnPages,
                         ::testing::Values(PageCase{24, 1050}, PageCase{24, 1333},
                                           PageCase{72, 700}, PageCase{96, 1050},
                                           PageCase{120, 1050}, PageCase{168, 1333}),
                         [](const ::testing::TestParamInfo<PageCase> &info) {
                             return std::to_string(info.param.spanHours) + "h" +
                                    std::to_string(info.param.framePixels) + "px";
                         });

// A repaint of a narrow strip (a menu closed over the page, a scroll
// readout hidden) walks from the first minute of a pixel column: the bands
// come out as the whole page paints them.
TEST_F(BandPixels, StripsShowWhatTheWholePageShows)
{
    const struct
    {
        int spanHours, framePixels, scrollHour;
    } pages[] = {{96, 1050, 67}, {96, 1050, 69}, {120, 1050, 70}, {24, 1050, 81}};
    for (const auto &page : pages) {
        layout(page.spanHours, page.framePixels, page.scrollHour);
        const QImage whole = paint();
        ASSERT_EQ(gapsInBands(whole), "") << page.spanHours << " hours from " << page.scrollHour;
        for (int strip : {1, 3, 7}) {
            const QImage strips = paint(strip);
            int differing = 0;
            int firstX = -1;
            for (const Band &band : bands()) {
                const int row = static_cast<int>(std::floor(band.y / 15));
                for (int x = 0; x < whole.width(); ++x)
                    if (whole.pixel(x, row) != strips.pixel(x, row)) {
                        ++differing;
                        if (firstX < 0)
                            firstX = x;
                    }
            }
            EXPECT_EQ(differing, 0) << page.spanHours << " hours from " << page.scrollHour
                                    << ", strips of " << strip << " px, first at x " << firstX;
        }
    }
}

} // namespace
} // namespace quav::test
