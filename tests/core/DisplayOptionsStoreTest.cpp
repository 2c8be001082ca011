// The display options store: what OK refuses, what it stores, and what it
// asks of the schedule windows afterwards.

#include "ModelTestSchedule.h"

#include "core/DisplayOptionsStore.h"
#include "core/TimeBaseCaption.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace quav {
namespace {

using Box = DisplayOptionsStore::Box;

struct FakeHost : DisplayOptionsHost
{
    std::vector<Schedule *> docs;
    Schedule *active = nullptr;
    int redraws = 0;
    int cursorPlacements = 0;
    std::vector<std::pair<Schedule *, int>> selections;

    std::vector<Schedule *> scheduleWindows() override { return docs; }
    Schedule *activeSchedule() override { return active; }
    void ReDrawSchedules() override { ++redraws; }
    void AdjustPEp(std::int32_t) override { ++cursorPlacements; }
    void SelectTimeBase(Schedule &doc, int entry) override { selections.emplace_back(&doc, entry); }
};

struct StoreFixture : ::testing::Test
{
    test::ModelTestSchedule t;
    test::TestPlatform &ui = t.ui;
    AppState &app = t.app;
    DisplayOptionsStore store;
    FakeHost host;

    DisplayOptionsStore::OkResult ok()
    {
        const auto r = store.Ok(app);
        DisplayOptionsStore::Apply(app, host, r);
        return r;
    }
};

TEST_F(StoreFixture, BoxesAreCheckedInOrderAndARefusalStoresNothing)
{
    struct Case
    {
        const char *g, *y, *c;
        Box refused;
    };
    const Case cases[] = {
        {"65", "65", "77.5", Box::GMin}, // green must lie above yellow
        {"100", "65", "77.5", Box::GMin},
        {"0", "65", "77.5", Box::GMin},
        {"99.9", "65", "77.5", Box::None},
        {"90", "abc", "77.5", Box::YMin}, // no number reads 0
        {"90", "65", "1e39", Box::CL},    // beyond 32 bits, not infinity
        {"90", "65", "-5", Box::CL},
        {"1e39", "abc", "0", Box::GMin}, // the first failing check names the box
        {"80", "85", "77.5", Box::GMin},
        {"95.5abc", "60", "70", Box::None}, // the number at the start counts
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.g) + " / " + c.y + " / " + c.c);
        AppState fresh{ui};
        store.Activate(fresh);
        store.GMin = c.g;
        store.YMin = c.y;
        store.CL = c.c;
        store.optScaleMinimum = 2; // 20: refused OKs must not store it either
        const auto r = store.Ok(fresh);
        EXPECT_EQ(r.refused, c.refused);
        if (c.refused != Box::None) {
            EXPECT_EQ(fresh.GreenMinimum, 90.0f);
            EXPECT_EQ(fresh.YellowMinimum, 65.0f);
            EXPECT_EQ(fresh.CriterionLine, 77.5f);
            EXPECT_EQ(fresh.ScaleMinimum, 0);
        } else {
            EXPECT_EQ(fresh.GreenMinimum, static_cast<float>(Val(c.g)));
            EXPECT_EQ(fresh.ScaleMinimum, 20);
            EXPECT_TRUE(r.redraw);
        }
    }
}

TEST_F(StoreFixture, ActivationShowsShortestTextsAndNoTimeBaseForLocal)
{
    app.GreenMinimum = 99.9f;
    app.CriterionLine = 77.5f;
    app.TimeBase = 1;
    app.RightAxisCurve = 3;
    app.ScaleMinimum = 40;
    app.LowPercentile = 15;
    app.DashOn = true;
    store.Activate(app);
    EXPECT_EQ(store.GMin, "99.9");
    EXPECT_EQ(store.YMin, "65");
    EXPECT_EQ(store.CL, "77.5");
    EXPECT_EQ(store.optTimeBase, -1);
    EXPECT_EQ(store.optRAxis, 3);
    EXPECT_EQ(store.optScaleMinimum, 4);
    EXPECT_EQ(store.optPercentile, 2);
    EXPECT_TRUE(store.chkDash);
    EXPECT_FALSE(store.changed());
}

TEST_F(StoreFixture, TimeBaseOptionsStoreCodeAndCaption)
{
    struct Case
    {
        std::int16_t before;
        int option;
        std::int16_t code;
        const char *caption;
        int entry; // what each window's selector is left showing
    };
    const Case cases[] = {
        {0, 1, 2, "Zulu", 2},
        {0, 2, 3, "Mission", -1},
        {1, -1, 1, "Local", 1}, // no option selected: Local stays
        {2, 0, 0, "Base", 0},
    };
    host.docs = {&t.s};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        SetTimeBase(app, c.before);
        store.Activate(app);
        store.optTimeBase = c.option;
        store.optPercentile = store.optPercentile == 1 ? 0 : 1; // re-run: selectors are set
        host.selections.clear();
        host.redraws = 0;
        const auto r = ok();
        EXPECT_EQ(app.TimeBase, c.code);
        EXPECT_EQ(app.TimeBaseCaption, c.caption);
        ASSERT_EQ(host.selections.size(), 1u);
        EXPECT_EQ(host.selections[0].second, c.entry);
        EXPECT_TRUE(r.percentileChanged);
        EXPECT_EQ(host.redraws, 0);
    }
}

TEST_F(StoreFixture, WhatOkCallsDependsOnWhatChanged)
{
    // Dashboard only: the cursor is placed again, nothing is redrawn.
    store.Activate(app);
    store.chkDash = true;
    ok();
    EXPECT_TRUE(app.DashOn);
    EXPECT_EQ(host.cursorPlacements, 1);
    EXPECT_EQ(host.redraws, 0);

    // Nothing changed: nothing is called.
    store.Activate(app);
    ok();
    EXPECT_EQ(host.cursorPlacements, 1);
    EXPECT_EQ(host.redraws, 0);

    // The criterion line typed over with the same value still redraws, once.
    store.Activate(app);
    store.CLEdited();
    ok();
    EXPECT_EQ(host.redraws, 1);

    // Several settings together: one redraw walk.
    store.Activate(app);
    store.optRAxis = 2;
    store.optScaleMinimum = 5;
    store.YMin = "60";
    ok();
    EXPECT_EQ(host.redraws, 2);
    EXPECT_EQ(app.RightAxisCurve, 2);
    EXPECT_EQ(app.ScaleMinimum, 50);
    EXPECT_EQ(app.YellowMinimum, 60.0f);
}

TEST_F(StoreFixture, RestoreDefaultsTouchesOnlyTheControls)
{
    app.GreenMinimum = 80;
    app.LowPercentile = 40;
    app.TimeBase = 3;
    app.DashOn = true;
    store.Activate(app);
    store.RestoreDefaults();
    EXPECT_EQ(store.GMin, "90");
    EXPECT_EQ(store.YMin, "65");
    EXPECT_EQ(store.CL, "77.5");
    EXPECT_EQ(store.optTimeBase, 0);
    EXPECT_EQ(store.optPercentile, 0);
    EXPECT_FALSE(store.chkDash);
    // Nothing is stored until OK (Cancel leaves the settings as they were).
    EXPECT_EQ(app.GreenMinimum, 80.0f);
    EXPECT_EQ(app.LowPercentile, 40);
    EXPECT_EQ(app.TimeBase, 3);
    EXPECT_TRUE(app.DashOn);
}

// A percentile change re-runs every schedule with its own phase-shift
// setting, asks each window for an activation refresh without marking the
// schedule unsaved, and gives the properties box back as it was.
TEST(DisplayOptionsPercentile, EachScheduleKeepsItsPhaseShift)
{
    test::ModelTestSchedule a(2);
    Schedule b{a.app};
    b.Header = a.s.Header;
    b.Date0 = a.s.Date0;
    b.nDays = a.s.nDays;
    b.MaxE = a.s.MaxE;
    b.Status.redim(1, b.MaxE);
    a.s.Header.PhaseShift = 1;
    b.Header.PhaseShift = 0;
    a.sleep(test::At(1, 0), test::At(1, 8));
    a.app.SchedProperties.optPhaseShift = 1;

    FakeHost host;
    host.docs = {&a.s, &b};
    host.active = &a.s;
    DisplayOptionsStore store;
    store.Activate(a.app);
    store.optPercentile = 1; // 10
    const auto r = store.Ok(a.app);
    DisplayOptionsStore::Apply(a.app, host, r);

    EXPECT_EQ(a.app.LowPercentile, 10);
    EXPECT_EQ(a.s.Header.PhaseShift, 1);
    EXPECT_EQ(b.Header.PhaseShift, 0);
    EXPECT_EQ(a.app.SchedProperties.optPhaseShift, 1);
    for (Schedule *s : {&a.s, &b}) {
        EXPECT_TRUE(s->RefreshRequested);
        EXPECT_FALSE(s->SchChanged);
        // The run produced the low-percentile curve.
        EXPECT_GT(s->EffLowPct[test::At(1, 12)], 0.0f);
        EXPECT_LT(s->EffLowPct[test::At(1, 12)], s->Effectiveness[test::At(1, 12)]);
    }
    EXPECT_EQ(host.redraws, 0);
    EXPECT_EQ(host.cursorPlacements, 0);
}

TEST(TimeBaseCaption, OneTableForEveryCode)
{
    EXPECT_STREQ(TimeBaseCaptionOf(0), "Base");
    EXPECT_STREQ(TimeBaseCaptionOf(1), "Local");
    EXPECT_STREQ(TimeBaseCaptionOf(2), "Zulu");
    EXPECT_STREQ(TimeBaseCaptionOf(3), "Mission");
    EXPECT_STREQ(TimeBaseCaptionOf(4), "");
    EXPECT_STREQ(TimeBaseCaptionOf(-1), "");
}

} // namespace
} // namespace quav
