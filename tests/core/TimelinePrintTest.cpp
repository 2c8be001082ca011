// The mission timeline printout recorded on a letter page: header block and
// headings, rows and column values, colour boxes, bands and rules, page
// breaks with carried bands, the footer; and the print command around it
// (too few events, cancels, copies, a failing printer).
//
// Page geometry of every case (recording canvas, 8 pt): a line L = 192
// twips, a digit D = 96. Page 8.5 x 11 inches = 12240 x 15840 twips: left
// and top margin 720, right edge 11232, bottom edge 14832, page break at
// 14400. Header lines at 720 and 912, rule at 1200, headings at 1200, rule
// and first row at 1392. Later pages: headings at 1104, first row at 1296.

#include "core/TimelinePrint.h"
#include "ModelTestSchedule.h"
#include "core/Convert.h"
#include "core/Schedule.h"
#include "core/TimelineStore.h"
#include "platform/RecordingCanvas.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace quav::test {
namespace {

using platform::RecordingCanvas;
using platform::rgb;
using Kind = RecordingCanvas::Kind;

constexpr platform::Rgb Frame = rgb(168, 168, 168);
constexpr platform::Rgb Band = rgb(239, 239, 255);
constexpr double L = 192;
const std::string Footer = "QUAV V 9.8 Mission Timeline -- for planning use only";

constexpr std::int32_t AtClock(int hour, int minute, int day = 1)
{
    return FirstMinute + (day - 1) * 1440 + hour * 60 + minute;
}

// A print job on one recording canvas; `pageStarts` holds the index of the
// first op of every page after the first.
class RecordingJob : public platform::PrintJob
{
public:
    RecordingCanvas rec{12240, 15840, true, 2.4, 2.4};
    std::vector<std::size_t> pageStarts;
    int finished = 0;
    bool failOnNewPage = false;
    platform::Canvas &canvas() override { return rec; }
    void newPage() override
    {
        if (failOnNewPage)
            throw std::runtime_error("out of paper");
        pageStarts.push_back(rec.ops.size());
    }
    bool finish() override
    {
        ++finished;
        return true;
    }
    // The ops of page n (1-based).
    std::vector<RecordingCanvas::Op> page(std::size_t n) const
    {
        const std::size_t from = n == 1 ? 0 : pageStarts.at(n - 2);
        const std::size_t to = n - 1 < pageStarts.size() ? pageStarts[n - 1] : rec.ops.size();
        return {rec.ops.begin() + static_cast<long>(from), rec.ops.begin() + static_cast<long>(to)};
    }
};

class FirstShown : public ScheduleView
{
public:
    std::int32_t dep1 = FirstMinute;
    std::int32_t FirstShownMinute() const override { return dep1; }
};

EventRecord event(const char *description, std::int32_t minute)
{
    EventRecord e;
    e.EventType = Critical;
    e.Description = description;
    e.MinuteIndex = minute;
    return e;
}

// One day from Monday 8 January 2024, home one hour east of Zulu, at
// 50° 30' N 60° 15' E, with four events: Depart 06:10, Check A 06:45,
// Check B 06:55 and Arrive 08:00. The rows from 06:10:
//   06:10 effectiveness 90 (= green minimum), daylight throughout, half asleep
//   06:40 65 (= yellow minimum), dark, at work
//   07:10 64.99, twilight (light without daylight)
//   07:40 89.99, half daylight and half dark
struct TimelineFixture : ::testing::Test
{
    TestPlatform ui;
    AppState app{ui};
    FirstShown view;
    Schedule s{app, &view};
    TimelineStore &store = app.Timeline;

    TimelineFixture()
    {
        app.VersionText = "9.8";
        s.Header.Name = "Ferry";
        test::LayOutDays(s, 1);
        s.Header.ZuluDelta = 1;
        s.Header.Version = 1;
        s.ZDelta = 1;
        s.Effectiveness.redim(1, s.MaxE);
        s.LatTrack.redim(FirstMinute, s.MaxE);
        s.LonTrack.redim(FirstMinute, s.MaxE);
        for (std::int32_t m = FirstMinute; m <= s.MaxE; ++m) {
            s.LatTrack[m] = 50.5;
            s.LonTrack[m] = 60.25;
        }
        setEvents({event("Depart", AtClock(6, 10)), event("Check A", AtClock(6, 45)),
                   event("Check B", AtClock(6, 55)), event("Arrive", AtClock(8, 0))});
        fill(AtClock(6, 10), AtClock(6, 39), 90, Flag::Light | Flag::Daylight);
        fill(AtClock(6, 10), AtClock(6, 24), 90, Flag::Light | Flag::Daylight | Flag::Asleep);
        fill(AtClock(6, 40), AtClock(7, 9), 65, Flag::Work);
        fill(AtClock(7, 10), AtClock(7, 39), 64.99f, Flag::Light);
        fill(AtClock(7, 40), AtClock(8, 9), 89.99f, Flag::Light | Flag::Daylight);
        fill(AtClock(7, 55), AtClock(8, 9), 89.99f, 0);

        store.Column.fill(true);
        store.Colors = true;
        store.Width = "8.5";
        store.Height = "11";
        store.SelectResolution("30");
        store.Prepare(app, s.Header, s.Events);
        store.Base = "Home Field";
    }

    void setEvents(std::vector<EventRecord> list)
    {
        s.Header.EventCount = static_cast<std::int16_t>(list.size());
        s.Events.redim(1, static_cast<long>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i)
            s.Events[static_cast<long>(i) + 1] = list[i];
    }
    void fill(std::int32_t from, std::int32_t to, float eff, std::int16_t flags)
    {
        for (std::int32_t m = from; m <= to; ++m) {
            s.Effectiveness[m] = eff;
            s.Status[m] = flags;
        }
    }

    std::shared_ptr<RecordingJob> print()
    {
        auto job = std::make_shared<RecordingJob>();
        PrintTL(s, *job);
        return job;
    }
};

// Texts printed at a given y.
std::vector<std::string> textsAt(const RecordingCanvas &rec, double y)
{
    std::vector<std::string> out;
    for (const auto &op : rec.ofKind(Kind::Text))
        if (op.y1 == y)
            out.push_back(op.text);
    return out;
}

const RecordingCanvas::Op *textOp(const std::vector<RecordingCanvas::Op> &ops,
                                  const std::string &text)
{
    for (const auto &op : ops)
        if (op.kind == Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

TEST_F(TimelineFixture, HeaderBlockHeadingsAndFrame)
{
    const auto job = print();
    const RecordingCanvas &rec = job->rec;
    struct Expect
    {
        std::string text;
        double x, y;
    };
    const Expect expected[] = {
        {"Base: Home Field", 816, 720},
        {"Start: Depart 01/08/2024 0610", 4320, 720},
        {"Mission: Ferry", 816, 912},
        {"End: Arrive 01/08/2024 0800", 4320, 912},
        // Headings centred in columns of 6, 10, 6, 6, 6, 8, 19, 6, 6, 6, 10 digits.
        {"Day", 720 + 288 - 144, 1200},
        {"Date", 1296 + 480 - 192, 1200},
        {"Base", 2256 + 288 - 192, 1200},
        {"Eff", 3984 + 384 - 144, 1200},
        {"Loc", 4752 + 912 - 144, 1200},
        {"Events", 8304 + 480 - 288, 1200},
    };
    for (const Expect &e : expected) {
        const auto *op = rec.findText(e.text);
        ASSERT_NE(op, nullptr) << e.text;
        EXPECT_DOUBLE_EQ(op->x1, e.x) << e.text;
        EXPECT_DOUBLE_EQ(op->y1, e.y) << e.text;
        EXPECT_EQ(op->font.name, "Arial");
        EXPECT_EQ(op->font.size, 8);
    }
    const auto frames = rec.ofKind(Kind::Box);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].color, Frame);
    EXPECT_DOUBLE_EQ(frames[0].x1, 720);
    EXPECT_DOUBLE_EQ(frames[0].y1, 720 - L / 2);
    EXPECT_DOUBLE_EQ(frames[0].x2, 11232);
    EXPECT_DOUBLE_EQ(frames[0].y2, 14832);
    EXPECT_TRUE(job->pageStarts.empty());
    EXPECT_EQ(job->finished, 0) << "the command ends the job, not the copy";

    // Rules: under the header, under the headings, under row 4.
    std::vector<double> rules;
    for (const auto &op : rec.linesIn(Frame)) {
        EXPECT_DOUBLE_EQ(op.x1, 720);
        EXPECT_DOUBLE_EQ(op.x2, 11232);
        rules.push_back(op.y1);
    }
    EXPECT_EQ(rules, (std::vector<double>{1200, 1392, 1392 + 4 * L}));

    // The footer, italic, centred, its top 1.2 lines above the bottom edge.
    const auto *footer = rec.findText(Footer);
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->font.italic);
    EXPECT_DOUBLE_EQ(footer->y1, 14832 - 1.2 * L);
    EXPECT_DOUBLE_EQ((footer->x1 + footer->x2) / 2, (720 + 11232) / 2.0);
    EXPECT_EQ(rec.countText(Footer), 1u);
}

TEST_F(TimelineFixture, RowsEveryThirtyMinutesWithTheirValues)
{
    const auto job = print();
    const RecordingCanvas &rec = job->rec;
    using Row = std::vector<std::string>;
    // Base, Local and Zulu columns; the end event at 08:00 falls in the
    // 07:40 row, the last one.
    EXPECT_EQ(textsAt(rec, 1392),
              (Row{"0", "01/08/2024", "06:10", "06:10", "05:10", "90.00", "  50° 30' N 60° 15' E",
                   "1.00", "0.50", "0.00", "06:10 Depart"}));
    EXPECT_EQ(textsAt(rec, 1392 + L),
              (Row{"0", "01/08/2024", "06:40", "06:40", "05:40", "65.00", "  50° 30' N 60° 15' E",
                   "0.00", "0.00", "1.00", "06:45 Check A; 06:55 Check B"}));
    EXPECT_EQ(textsAt(rec, 1392 + 2 * L),
              (Row{"0", "01/08/2024", "07:10", "07:10", "06:10", "64.99", "  50° 30' N 60° 15' E",
                   "0.50", "0.00", "0.00"}));
    EXPECT_EQ(textsAt(rec, 1392 + 3 * L),
              (Row{"0", "01/08/2024", "07:40", "07:40", "06:40", "89.99", "  50° 30' N 60° 15' E",
                   "0.50", "0.00", "0.00", "08:00 Arrive"}));
    EXPECT_TRUE(textsAt(rec, 1392 + 4 * L).empty());

    // Values are centred in their columns; events start at the left edge.
    const auto *eff = rec.findText("90.00");
    ASSERT_NE(eff, nullptr);
    EXPECT_DOUBLE_EQ(eff->x1, 3984 + 384 - 240);
    EXPECT_DOUBLE_EQ(rec.findText("06:10 Depart")->x1, 8304);

    // Colour boxes, one line high, under the effectiveness and light cells.
    struct Box
    {
        double x1, y, x2;
        platform::Rgb colour;
    };
    const Box boxes[] = {
        {3984, 1392, 4752, rgb(192, 255, 128)},         // 90 = green minimum: green
        {6576, 1392, 7152, rgb(255, 255, 255)},         // light 1: white
        {3984, 1392 + L, 4752, rgb(255, 255, 128)},     // 65 = yellow minimum: yellow
        {6576, 1392 + L, 7152, rgb(192, 192, 192)},     // light 0: grey
        {3984, 1392 + 2 * L, 4752, rgb(255, 192, 192)}, // below yellow: red
        {6576, 1392 + 2 * L, 7152, rgb(216, 216, 216)}, // in between: light grey
        {3984, 1392 + 3 * L, 4752, rgb(255, 255, 128)}, // below green: yellow
    };
    const auto filled = rec.ofKind(Kind::FilledBox);
    // The band behind rows 1-4 comes first.
    ASSERT_EQ(filled.size(), 9u);
    EXPECT_EQ(filled[0].color, Band);
    EXPECT_DOUBLE_EQ(filled[0].x1, 720);
    EXPECT_DOUBLE_EQ(filled[0].y1, 1392);
    EXPECT_DOUBLE_EQ(filled[0].x2, 11232);
    EXPECT_DOUBLE_EQ(filled[0].y2, 1392 + 4 * L);
    for (const Box &b : boxes) {
        bool found = false;
        for (const auto &op : filled)
            found = found || (op.x1 == b.x1 && op.y1 == b.y && op.x2 == b.x2 && op.y2 == b.y + L &&
                              op.color == b.colour);
        EXPECT_TRUE(found) << b.x1 << "," << b.y;
    }

    // A schedule that does not use its location prints no position.
    s.Header.Version = -1;
    EXPECT_EQ(textsAt(print()->rec, 1392)[6], "1.00");

    // Without colour highlights: neither band nor boxes; the rules stay.
    store.Colors = false;
    const auto plain = print();
    EXPECT_TRUE(plain->rec.ofKind(Kind::FilledBox).empty());
    EXPECT_EQ(plain->rec.linesIn(Frame).size(), 3u);
    EXPECT_EQ(plain->rec.ofKind(Kind::Text).size(), rec.ofKind(Kind::Text).size() - 4);
}

TEST_F(TimelineFixture, EventTimesFollowTheTimeBase)
{
    // Daylight-saving time marked at Check B's minute only.
    s.Status[AtClock(6, 55)] = static_cast<std::int16_t>(s.Status[AtClock(6, 55)] | Flag::DST);
    app.TimeBase = 2;
    const auto job = print();
    const auto row2 = textsAt(job->rec, 1392 + L);
    EXPECT_EQ(row2.back(), "05:45z Check A; 05:55+z Check B");
    // The clock columns do not depend on the time base.
    EXPECT_EQ(std::vector<std::string>(row2.begin() + 2, row2.begin() + 5),
              (std::vector<std::string>{"06:40", "06:40", "05:40"}));

    app.TimeBase = 1;
    // Local time is one hour later where daylight-saving time is in force.
    EXPECT_EQ(textsAt(print()->rec, 1392 + L).back(), "06:45 Check A; 07:55+ Check B");
}

TEST_F(TimelineFixture, SpanEdges)
{
    // A last row reaching past the schedule's end averages the minutes it
    // has: start at 23:50, end "none" (the last minute, 23:59).
    setEvents({event("Late", AtClock(23, 50)), event("Later", AtClock(23, 55))});
    fill(AtClock(23, 50), AtClock(23, 59), 80, Flag::Asleep);
    fill(AtClock(23, 55), AtClock(23, 59), 80, 0);
    store.Prepare(app, s.Header, s.Events);
    store.SelectEnd(0);
    store.Column.fill(false);
    store.Column[TimelineCol::Effectiveness] = true;
    store.Column[TimelineCol::Sleep] = true;
    store.Column[TimelineCol::Events] = true;
    auto job = print();
    EXPECT_EQ(job->rec.findText("End: none 01/08/2024 2359")->x1, 4320);
    EXPECT_EQ(textsAt(job->rec, 1392),
              (std::vector<std::string>{"80.00", "0.50", "23:50 Late; 23:55 Later"}));
    EXPECT_TRUE(textsAt(job->rec, 1392 + L).empty());

    // Start "none" with the graph scrolled past the end event: no rows.
    view.dep1 = AtClock(23, 56);
    store.SelectStart(app, 0);
    store.SelectEnd(1);
    job = print();
    EXPECT_EQ(job->rec.findText("Start: none 01/08/2024 2356")->y1, 720);
    EXPECT_NE(job->rec.findText("Eff"), nullptr);
    EXPECT_TRUE(textsAt(job->rec, 1392).empty());
    EXPECT_EQ(job->rec.countText(Footer), 1u);
    EXPECT_TRUE(job->pageStarts.empty());

    // Day numbers count from the first minute shown on the graph.
    // The row at 23:50 is 1438 minutes after it, then 1439.
    view.dep1 = AtClock(23, 50) - 1438;
    store.SelectStart(app, 1);
    store.SelectEnd(2);
    store.Column.fill(false);
    store.Column[TimelineCol::DayNumber] = true;
    job = print();
    EXPECT_EQ(textsAt(job->rec, 1392), std::vector<std::string>{"0"});
    view.dep1 = AtClock(23, 50) - 1439;
    EXPECT_EQ(textsAt(print()->rec, 1392), std::vector<std::string>{"1"});
}

TEST_F(TimelineFixture, ThreePagesWithNumbersFootersAndACarriedBand)
{
    // 150 rows from 00:00 of the first day: 68 on page 1, 69 on page 2, 13
    // on page 3. Row 137, the last of page 2, starts a band that only one
    // line of fits; the other three go on under page 3's headings.
    s.Header.Days = 4;
    s.MaxE = MaxEFor(4);
    s.Status.redim(1, s.MaxE);
    s.Effectiveness.redim(1, s.MaxE);
    s.LatTrack.redim(FirstMinute, s.MaxE);
    s.LonTrack.redim(FirstMinute, s.MaxE);
    setEvents({event("Depart", AtClock(0, 0)), event("Arrive", AtClock(0, 0) + 149 * 30)});
    store.Prepare(app, s.Header, s.Events);
    store.Base = "Home Field";
    store.Column.fill(false);
    store.Column[TimelineCol::BaseTime] = true;
    const auto job = print();
    ASSERT_EQ(job->pageStarts.size(), 2u);

    for (std::size_t n = 1; n <= 3; ++n) {
        const auto ops = job->page(n);
        EXPECT_NE(textOp(ops, Footer), nullptr) << "page " << n;
        const std::string number = "Page " + std::to_string(n);
        const auto *page = textOp(ops, number);
        if (n == 1) {
            EXPECT_EQ(page, nullptr);
            EXPECT_NE(textOp(ops, "Base: Home Field"), nullptr);
            continue;
        }
        ASSERT_NE(page, nullptr) << number;
        EXPECT_DOUBLE_EQ(page->x2, 12240 - 1440) << "ends 1 inch from the page's right side";
        EXPECT_DOUBLE_EQ(page->y1, 720);
        const auto *mission = textOp(ops, "Mission: Ferry");
        ASSERT_NE(mission, nullptr);
        EXPECT_DOUBLE_EQ(mission->x1, 720);
        EXPECT_DOUBLE_EQ(textOp(ops, "Base")->y1, 1104);
        EXPECT_EQ(textOp(ops, "Base: Home Field"), nullptr);
        std::size_t frames = 0;
        for (const auto &op : ops)
            frames += op.kind == Kind::Box ? 1 : 0;
        EXPECT_EQ(frames, 1u);
    }
    // Last row of page 1 (row 68, 09:30 of day 2) and first of page 2.
    const auto p1 = job->page(1), p2 = job->page(2), p3 = job->page(3);
    const RecordingCanvas::Op *last = nullptr;
    for (const auto &op : p1)
        if (op.kind == Kind::Text && op.text.size() == 5 && op.text[2] == ':')
            last = &op;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, "09:30");
    EXPECT_DOUBLE_EQ(last->y1, 1392 + 67 * L);
    EXPECT_DOUBLE_EQ(textOp(p2, "10:00")->y1, 1296);
    EXPECT_DOUBLE_EQ(textOp(p3, "20:30")->y1, 1296);          // row 138
    EXPECT_DOUBLE_EQ(textOp(p3, "02:30")->y1, 1296 + 12 * L); // row 150, the last

    auto bands = [](const std::vector<RecordingCanvas::Op> &ops) {
        std::vector<std::pair<double, double>> out;
        for (const auto &op : ops)
            if (op.kind == Kind::FilledBox && op.color == Band)
                out.emplace_back(op.y1, op.y2);
        return out;
    };
    const auto b2 = bands(p2);
    ASSERT_FALSE(b2.empty());
    EXPECT_EQ(b2.back(), std::make_pair(1296 + 68 * L, 1296 + 69 * L)); // row 137 only
    const auto b3 = bands(p3);
    ASSERT_EQ(b3.size(), 2u);
    EXPECT_EQ(b3[0], std::make_pair(1296.0, 1296 + 3 * L));        // rows 138-140
    EXPECT_EQ(b3[1], std::make_pair(1296 + 7 * L, 1296 + 11 * L)); // rows 145-148
    const auto b1 = bands(p1);
    ASSERT_EQ(b1.size(), 9u); // rows 1, 9, ..., 65
    EXPECT_EQ(b1.back(), std::make_pair(1392 + 64 * L, 1392 + 68 * L));
}

class ScriptedTimelineDialog : public TimelineDialog
{
public:
    int shown = 0;
    bool cancel = false;
    void ShowModal(TimelineStore &store) override
    {
        ++shown;
        store.Activate();
        if (cancel)
            store.Cancelled = true;
        else
            EXPECT_TRUE(store.Print().pass);
    }
};

TEST_F(TimelineFixture, PrintCommand)
{
    ScriptedTimelineDialog dialog;

    // Fewer than two events: the message and no dialog.
    setEvents({event("Only", AtClock(6, 0))});
    ui.expectMessage("The schedule must have at least two waypoints to print a timeline");
    PrintTimeline(s, dialog);
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_EQ(store.EventList, std::vector<std::string>{"none"});

    // Cancel in the set-up, then in the printer dialog: silent, nothing printed.
    setEvents({event("Depart", AtClock(6, 10)), event("Arrive", AtClock(8, 0))});
    dialog.cancel = true;
    PrintTimeline(s, dialog);
    EXPECT_EQ(dialog.shown, 1);
    dialog.cancel = false;
    ui.expectPrinter(platform::PrinterChoice{});
    PrintTimeline(s, dialog);
    EXPECT_EQ(ui.prompts.back().text, "Select Printer");

    // Two copies: one job, the second copy on a new page.
    auto job = std::make_shared<RecordingJob>();
    ui.expectPrinter({true, 2, job});
    PrintTimeline(s, dialog);
    EXPECT_EQ(job->finished, 1);
    EXPECT_EQ(job->pageStarts.size(), 1u);
    EXPECT_EQ(job->rec.countText("Base: unknown"), 2u);
    EXPECT_EQ(job->rec.countText("Mission: Ferry"), 2u);
    EXPECT_EQ(job->rec.countText(Footer), 2u);
    EXPECT_EQ(textOp(job->page(2), "Start: Depart 01/08/2024 0610")->y1, 720);

    // A printer that fails: the job ends and the failure is told once.
    auto failing = std::make_shared<RecordingJob>();
    failing->failOnNewPage = true;
    ui.expectPrinter({true, 3, failing});
    ui.expectMessage("out of paper");
    PrintTimeline(s, dialog);
    EXPECT_EQ(failing->finished, 1);
}

} // namespace
} // namespace quav::test
