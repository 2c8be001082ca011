// Drawing a schedule's graph: the full pass of DrawSched over a 30-day
// schedule (which walks every minute), the paint of one exposed page into a
// screen-sized image, and scrolling page by page. A page must paint well
// within one frame (16 ms).

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "platform/Platform.h"
#include "platform/qt/QPainterCanvas.h"
#include "view/GraphLayout.h"
#include "view/GraphPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using namespace quav;

// Draws nothing: the cost of walking the schedule alone.
class NullCanvas : public platform::Canvas
{
public:
    // The screen below is 18,000 wide, so even 720 one-hour pages of that width, about 13 million,
    // fit well inside this.
    double width() const override { return 1e9; }
    double height() const override { return 1e5; }
    bool isPrinter() const override { return false; }
    double twipsPerPixelX() const override { return 15; }
    double twipsPerPixelY() const override { return 15; }
    void line(double, double, double, double, platform::Rgb) override {}
    void box(double, double, double, double, platform::Rgb, bool) override {}
    void point(double, double, platform::Rgb) override {}
    void circle(double, double, double, platform::Rgb, bool, platform::Rgb, double, double) override
    {}
    void print(const std::string &) override {}
    // A fixed 96 per character, in keeping with the fixture's metrics: 4 characters give 384 and 7
    // give 672.
    double textWidth(const std::string &t) const override { return 96.0 * t.size(); }
    double textHeight(const std::string &) const override { return 192; }
    void clear(platform::Rgb) override {}
};

// A filled schedule with the geometry and painter set up for one screen. Members are declared in
// the order they depend on each other: gp is built from s and g, so both must come before it.
struct Fixture
{
    platform::SilentPlatform ui;
    AppState app{ui};
    Schedule s{app};
    view::GraphGeometry g;
    view::GraphPainter gp{s, g};
    view::ScreenPlacement place;

    explicit Fixture(int days, std::int32_t spanHours)
    {
        s.Header.Days = static_cast<std::int16_t>(days);
        s.Header.StartDate = DateSerial(2024, 3, 4);
        s.Header.Version = 6;
        s.nDays = s.Header.Days;
        s.MaxE = MaxEFor(days);
        s.Status.redim(1, s.MaxE);
        s.Effectiveness.redim(1, s.MaxE);
        s.Reservoir.redim(1, s.MaxE);
        s.Acrophase.redim(1, s.MaxE);
        s.EffLowPct.redim(1, s.MaxE);
        for (std::int32_t m = 1; m <= s.MaxE; ++m) {
            const int minuteOfDay = (m - 1) % 1440;
            std::int16_t st = 0;
            if (minuteOfDay < 7 * 60 || minuteOfDay >= 23 * 60)
                st |= Flag::Asleep;
            else if (minuteOfDay >= 8 * 60 && minuteOfDay < 17 * 60 && m > FirstMinute)
                st |= Flag::Work | Flag::Crewing;
            if (minuteOfDay >= 6 * 60 && minuteOfDay < 19 * 60)
                st |= Flag::Light | Flag::Daylight;
            s.Status[m] = st;
            // Swings between 73 and 97 with a period of 2 * pi * 229, about 1,439 minutes or one
            // day. The reservoir's period is about 2,513 minutes, so the two curves drift against
            // each other.
            s.Effectiveness[m] = static_cast<float>(85 + 12 * std::sin(m / 229.0));
            s.Reservoir[m] = static_cast<float>(2400 + 300 * std::sin(m / 400.0));
            s.Acrophase[m] = 17.0f;
        }
        // Works from the minute arrays, so it has to follow the loop that fills them.
        s.GetIntervals();
        app.DisplaySpanHours = spanHours;
        app.TimeBaseCaption = "Base";
        view::ScreenMetrics m;
        m.scaleWidth = 18000;
        m.scaleHeight = 8400;
        m.cboWidth = 900;
        m.hScrollHeight = 255;
        m.backTextWidthXXXX = 384;
        m.backTextWidthXXXXXXX = 672;
        m.backTextHeightX = 192;
        m.displayTextHeightX = 192;
        // These three calls share g and run in this order, before paintPage reads XInc and XScale
        // from it.
        view::PageWindow(g, app.DisplaySpanHours);
        place = view::LayoutScreenPage(g, m, s.MaxE, app.RightAxisCurve, 0);
        view::DerivedQuantities(g, app.ScaleMinimum, app.DisplaySpanHours);
        gp.frame.backWidth = place.fBackWidth;
        gp.frame.fDisplayLeft = place.fDisplayLeft;
        gp.frame.fDisplayTop = place.fDisplayTop;
        gp.frame.fDisplayWidth = place.fDisplayWidth;
        gp.frame.displayWidth = place.displayWidth;
        gp.frame.pageLeft = -place.displayLeft;
    }

    // What the Display widget does for an exposed page starting at hour h.
    void paintPage(QImage &image, int hour)
    {
        // The display's left edge relative to the page, in twips: negative, because the display is
        // pushed left by the minutes before the page. Hour 312 pushes it by 18,720 minutes.
        const double left = -(hour * 60.0 * g.XInc);
        // The page starts there, as a scroll to that hour makes it.
        g.Dep1 = 60 * hour + 1;
        gp.frame.pageLeft = -left;
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        // The canvas draws in coordinates of the whole display; this shift brings the page under
        // the image. QPainter works in pixels here, hence the division by 15 twips.
        p.translate(left / 15.0, 0);
        platform::QPainterCanvas c(p, false, place.displayWidth, image.height() * 15.0);
        const double scale = g.XScale;
        // Turns the page's edges back into minutes. Rounding outwards and adding two minutes on
        // each side keeps what crosses an edge in the range.
        gp.visibleFrom = static_cast<std::int32_t>(std::floor(-left / scale)) - 2;
        gp.visibleTo =
            static_cast<std::int32_t>(std::ceil((-left + image.width() * 15.0) / scale)) + 2;
        gp.coalesce = true;
        gp.PaintDisplay(c);
        gp.coalesce = false;
    }
};

void BM_FullPassThirtyDays(benchmark::State &state)
{
    Fixture f(30, static_cast<std::int32_t>(state.range(0)));
    NullCanvas display, back;
    for (auto _ : state) {
        // Set again for each iteration, so that every pass starts from the same settings.
        f.gp.countingPass = true;
        f.gp.visibleFrom = 1;
        // About a billion, far beyond the last minute of 30 days, so the range cuts nothing off.
        f.gp.visibleTo = 1 << 30;
        f.gp.PaintDisplay(display);
        f.gp.PaintBack(back);
        benchmark::DoNotOptimize(f.gp.nSleep);
    }
}
// A week to the page, then a single hour.
BENCHMARK(BM_FullPassThirtyDays)->Arg(168)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PaintPageThirtyDays(benchmark::State &state)
{
    Fixture f(30, static_cast<std::int32_t>(state.range(0)));
    QImage image(static_cast<int>(f.place.fDisplayWidth / 15),
                 static_cast<int>(f.place.displayHeight / 15), QImage::Format_RGB32);
    for (auto _ : state) {
        // Hour 312, ten days after hour 72; even a 168-hour page ends at hour 480, inside the 720
        // hours of the schedule.
        f.paintPage(image, 72 + 24 * 10);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintPageThirtyDays)->Arg(168)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScrollPagesThirtyDays(benchmark::State &state)
{
    Fixture f(30, 24);
    QImage image(static_cast<int>(f.place.fDisplayWidth / 15),
                 static_cast<int>(f.place.displayHeight / 15), QImage::Format_RGB32);
    int hour = 72;
    for (auto _ : state) {
        f.paintPage(image, hour);
        // Moves on 6 hours, so consecutive 24-hour pages overlap by 18. Goes back to hour 72 when
        // the next step would pass the scroll bar's maximum.
        hour = hour + 6 > f.place.hScrollMax ? 72 : hour + 6;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScrollPagesThirtyDays)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QGuiApplication, which picks its platform when constructed. The 0 keeps a
    // value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
