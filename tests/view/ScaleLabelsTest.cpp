// The vertical scales' labels in windows of any height: a column of numbers
// keeps those clear of each other (and of the band legend), the turned
// effectiveness caption shows whole beside the plot or not at all, and the
// time-base selector goes where it covers no label. Worked on the recording
// canvas, whose text is 192 twips high and 96 a character.

#include "view/ScaleLabels.h"
#include "view/GraphFixture.h"

#include <limits>
#include <optional>
#include <string>

namespace quav::test {
namespace {

using view::Box;

TEST(ScaleLabels, ANumberIsDrawnOnlyClearOfTheOneDrawnBefore)
{
    constexpr double none = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        std::vector<double> centres;
        double height, limit;
        std::vector<bool> drawn;
    } cases[] = {
        {"spaced a height apart: all", {100, 200, 300}, 100, none, {true, true, true}},
        {"closer: every other", {100, 160, 220, 280}, 100, none, {true, false, true, false}},
        {"bottom up as top down", {300, 240, 180, 120}, 100, none, {true, false, true, false}},
        {"the one below the limit left out", {100, 200, 300}, 100, 340, {true, true, false}},
        {"a first one below the limit lets the next be first", {400, 100}, 100, 340, {false, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(view::LabelsClearOfEachOther(c.centres, c.height, c.limit), c.drawn) << c.name;
}

TEST(ScaleLabels, TheSelectorStandsWhereItCoversNoLabel)
{
    // A selector 20 high over the columns 0 to 50; its usual top 100, the
    // spare one 5.
    struct Case
    {
        const char *name;
        std::vector<Box> labels;
        double top;
    } cases[] = {
        {"nothing under it", {{10, 60, 40, 70}, {10, 130, 40, 140}}, 100},
        {"a label's edge touching it", {{10, 90, 40, 100}, {10, 120, 40, 130}}, 100},
        {"a label under it", {{10, 110, 40, 118}}, 5},
        {"a label beside it", {{50, 110, 60, 118}}, 100},
        {"labels under both places", {{10, 110, 40, 118}, {10, 10, 40, 18}}, 100},
    };
    for (const Case &c : cases)
        EXPECT_EQ(view::SelectorTop(0, 50, 20, 100, 5, c.labels), c.top) << c.name;
}

struct HeightCase
{
    const char *name;
    double height; // the window's, twips
    std::int16_t scaleMinimum;
    std::vector<std::string> numbers; // printed left of the plot, top down
    std::optional<double> captionTop;
};

void PrintTo(const HeightCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScaleInAWindowOfHeight : public GraphFixture, public ::testing::WithParamInterface<HeightCase>
{};

// The plot runs from PlotTop 444 to PlotBot = height - 90 - 255 + 30 - 480 + 15
// - 2 x 192 (the frame, the scroll bar, the time axis, the two bands); its
// ten-percent lines lie (PlotBot - 444) / (110 - scale minimum) x 10 apart.
TEST_P(ScaleInAWindowOfHeight, NumbersClearOfEachOtherAndTheCaptionWholeOrNone)
{
    const HeightCase &c = GetParam();
    makeSchedule(7);
    app.DisplaySpanHours = 168;
    app.ScaleMinimum = c.scaleMinimum;
    layoutScreen(0, 15007, c.height);
    RecordingCanvas b = backCanvas();
    gp.PaintBack(b);

    std::vector<std::string> numbers;
    std::vector<const Op *> numberOps;
    const Op *caption = nullptr;
    for (const Op &op : b.ops) {
        if (op.kind == Kind::Text && op.x2 <= g.XLeft && op.text != "Work" && op.text != "Sleep" &&
            op.text != "Light" && op.text != app.TimeBaseCaption) {
            numbers.push_back(op.text);
            numberOps.push_back(&op);
        }
        if (op.kind == Kind::RotatedText && op.text == "Effectiveness (%)")
            caption = &op;
    }
    EXPECT_EQ(numbers, c.numbers);
    // Each on its line, and clear of the one above it and of the legend.
    for (std::size_t i = 0; i < numberOps.size(); ++i) {
        const Op &op = *numberOps[i];
        EXPECT_NEAR(op.y1 + 96, g.yOf(std::stoi(op.text)) + place.fDisplayTop, 1e-3) << op.text;
        EXPECT_LE(op.y2, g.PlotBot + place.fDisplayTop) << op.text << " reaches the legend";
        if (i > 0) {
            EXPECT_LE(numberOps[i - 1]->y2, op.y1) << op.text << " touches the number above";
        }
    }
    if (c.captionTop) {
        ASSERT_NE(caption, nullptr) << "no caption";
        EXPECT_DOUBLE_EQ(caption->y1, *c.captionTop);
        EXPECT_GE(caption->y1, g.PlotTop);
        EXPECT_LE(caption->y2, g.PlotBot);
    } else {
        EXPECT_EQ(caption, nullptr) << "a caption longer than the plot is high";
    }
    // What the selector keeps clear of: the texts printed left of the plot.
    ASSERT_EQ(gp.scaleTexts.size(), numbers.size() + (c.captionTop ? 1 : 0));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(gp.scaleTexts[i].text, numbers[i]);
        EXPECT_DOUBLE_EQ(gp.scaleTexts[i].top, numberOps[i]->y1);
    }
}

const std::vector<std::string> EveryNumber = {"100", "90", "80", "70", "60",
                                              "50",  "40", "30", "20", "10"};

INSTANTIATE_TEST_SUITE_P(
    Heights, ScaleInAWindowOfHeight,
    ::testing::Values(
        // PlotBot 6336: lines 535.6 apart, the 1632 long caption centred on
        // the plot, at 444 + 5892 / 2 - 1632 / 2. As every window of such a
        // height always drew it.
        HeightCase{"a window of normal height", 7500, 0, EveryNumber, 2574.0},
        // PlotBot 2336: lines 172 apart, closer than the 192 of a number, so
        // every other one; the caption still fits the 1892 of the plot.
        HeightCase{"a lower window", 3500, 0, {"100", "80", "60", "40", "20"}, 574.0},
        // PlotBot 1836: lines 126.5 apart; the plot 1392 high, shorter than
        // the caption.
        HeightCase{"three windows tiled", 3000, 0, {"100", "80", "60", "40", "20"}, std::nullopt},
        // The same plot from 50 %: lines 232 apart, every one numbered.
        HeightCase{"three windows tiled, from 50 %",
                   3000,
                   50,
                   {"100", "90", "80", "70", "60"},
                   std::nullopt},
        // PlotBot 1136: lines 62.9 apart, each number four lines below the
        // one before (three are 188.7, less than 192); 10 would touch 20.
        HeightCase{"a very short window", 2300, 0, {"100", "60", "20"}, std::nullopt}));

using RightAxisScale = GraphFixture;

// The reservoir's numbers right of the plot follow the same rule, bottom up;
// its caption shows where it lies whole above the time axis.
TEST_F(RightAxisScale, NumbersOfAShortWindowKeepClearOfEachOther)
{
    makeSchedule(7);
    app.DisplaySpanHours = 168;
    app.RightAxisCurve = 3;
    layoutScreen(0, 15007, 3000);
    RecordingCanvas b = backCanvas();
    gp.PaintBack(b);
    std::vector<std::string> numbers;
    for (const Op &op : b.ops)
        if (op.kind == Kind::Text && op.x1 > g.xRight)
            numbers.push_back(op.text);
    // From 0 on PlotBot (1836) up, 126.5 apart: every other one.
    EXPECT_EQ(numbers, (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
    const Op *caption = b.findText("Reservoir");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->kind, Kind::RotatedText);
    EXPECT_DOUBLE_EQ(caption->y1, (1392 - 9 * 96) / 2.0);
}

} // namespace
} // namespace quav::test
