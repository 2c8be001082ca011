// The model parameter store: showing a schedule's set, activation, the
// refusals on leaving an item, OK, Cancel, "Restore Defaults", the lock, and
// the schedule's exchange with the store.

#include "core/Convert.h"
#include "core/Schedule.h"
#include "support/core/TestPlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace quav {
namespace {

// Drives the parameter store as a dialog would use it: texts are filled from the current set,
// activation saves and adjusts them, the checks run as an item is left, and OK or Cancel ends the
// visit. The tests write straight into the text array in place of typing, then look at the texts,
// the flags and the set that OK hands back to the application state. Activation comes before OK or
// Cancel because both work against the texts it saved. The last two tests go through a schedule
// instead, which sends its set to the store and reads it back.
struct Fixture
{
    // Declaration order matters: the application state is built on the platform, and the store
    // reference is bound to a member of that state.
    test::TestPlatform ui;
    AppState app{ui};
    ModelParamStore &store = app.ModelParams;

    // The store as the program's start-up leaves it.
    Fixture()
    {
        SetStartupModels(app);
        store.SetStartupTexts();
    }
};

TEST(ModelParamStore, LabelsAndTags)
{
    Fixture f;
    EXPECT_EQ(f.store.Label[0], "24-hr rhythm acrophase");
    EXPECT_EQ(f.store.Label[8], "reservoir capacity");
    EXPECT_EQ(f.store.Label[13], "relative acrophase");
    EXPECT_EQ(f.store.Label[14], "K1");
    EXPECT_EQ(f.store.Label[20], "Poor");
    EXPECT_EQ(f.store.Tag[9], ".0026564");
    EXPECT_EQ(f.store.Tag[17], "1.0");
}

TEST(ModelParamStore, TempModelToScreenShowsTheSet)
{
    Fixture f;
    f.app.CurrentModel = Schedule::BuiltInModel();
    // Two values that differ from the built-in set, so items 8 and 0 can match only if the texts
    // come from the current set and not from the start-up texts.
    f.app.CurrentModel.Rc = 1440;
    f.app.CurrentModel.P24 = 17.25f;
    f.store.TempModelToScreen(f.app);
    // Item 9 appears without a sign, although the set holds fAmp as a negative number.
    const char *expected[] = {"17.25", "3",    "0.5",     "0",    "0.55", "3.4", "7",
                              "5",     "1440", "0.00312", "0.04", "5",    "0.5", "3"};
    for (int i = 0; i <= 13; ++i)
        EXPECT_EQ(f.store.Text[i], expected[i]) << i;
    EXPECT_EQ(f.store.Text[14], ".22"); // shared items untouched
    EXPECT_EQ(f.store.Caption, "Model Parameters");
    EXPECT_EQ(f.store.SchName, "");

    f.app.nSchedules = 2;
    f.app.EditHeader.Name = "Rotation A";
    f.store.TempModelToScreen(f.app);
    // The name as stored: padded to its 50 characters.
    EXPECT_EQ(f.store.SchName, "Rotation A" + std::string(40, ' '));
    EXPECT_EQ(f.store.Caption, "Model Parameters: " + f.store.SchName);
}

TEST(ModelParamStore, ActivationRefillsZeroItemsFromTheirTags)
{
    struct Case
    {
        int item;
        const char *text;
        const char *shown;
        bool changedByOk;
    };
    // Activation saves the texts before it refills zeros, and OK compares against the saved ones.
    // Item 0 at "0" is therefore saved as "0", shown as "18" and counts as a change although
    // nobody typed anything; item 3 is refilled with the same "0" and does not.
    const Case cases[] = {
        {0, "0", "18", true}, // a zero with a design value gets it back
        {3, "0", "0", false}, // the mesor's design value is 0
        {18, "0", ".83", true},    {8, "0", "2880", true},
        {0, "0.0", "0.0", false}, // only the exact text "0"
        {12, "0.5", "0.5", false},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.store.Text[c.item] = c.text;
        f.store.Activate();
        EXPECT_EQ(f.store.Text[c.item], c.shown) << c.item;
        EXPECT_EQ(f.store.SavedTexts[c.item], c.text) << c.item;
        f.store.OK(f.app);
        EXPECT_FALSE(f.store.Canceled);
        EXPECT_EQ(f.store.ModelChanged, c.changedByOk) << c.item;
    }
}

// The fixed values go in before the texts are saved, the opposite order to the zero refill, which
// is why they do not count as a change.
TEST(ModelParamStore, RecoveryModeFixesFiveItems)
{
    Fixture f;
    f.store.Text[5] = "4.4";
    f.store.Text[9] = "0.0026564";
    f.store.Text[14] = "9";
    f.store.Activate();
    EXPECT_EQ(f.store.Text[5], "3.4");
    EXPECT_EQ(f.store.Text[9], ".0031200");
    EXPECT_EQ(f.store.Text[14], ".22");
    EXPECT_EQ(f.store.Text[15], ".5");
    EXPECT_EQ(f.store.Text[16], ".0015");
    EXPECT_TRUE(f.store.SlowRecoveryVisible);
    // Captured after the fixed values went in: OK alone changes nothing.
    f.store.OK(f.app);
    EXPECT_FALSE(f.store.ModelChanged);
}

TEST(ModelParamStore, OkWithAChangeTakesEveryItem)
{
    // A schedule at sMax 4.4 shows 3.4; with any other change it gets 3.4.
    Fixture f;
    f.app.CurrentModel.sMax = 4.4f;
    f.store.TempModelToScreen(f.app);
    f.store.Activate();
    f.store.Text[0] = "17";
    f.store.Text[8] = "2881.4"; // rounded to a whole number
    f.store.Text[13] = "2.5";   // half to even
    f.store.Text[19] = "0.6";
    // The refusal also puts back the text from activation, so the OK below reads 2880 for Rc and
    // never sees 2881.4.
    ASSERT_EQ(f.store.CheckItems(f.app), 8) << "a fractional Rc is refused";
    EXPECT_EQ(f.store.Text[8], "2880");
    f.store.OK(f.app);
    EXPECT_TRUE(f.store.ModelChanged);
    const ModelParameterSet &m = f.app.CurrentModel;
    EXPECT_FLOAT_EQ(m.P24, 17);
    EXPECT_FLOAT_EQ(m.sMax, 3.4f);
    // The item's text is the positive .0031200; OK negates it on the way into the set.
    EXPECT_FLOAT_EQ(m.fAmp, -0.00312f);
    EXPECT_EQ(m.Rc, 2880);
    EXPECT_EQ(m.RA, 2);
    // Items 17 to 20 map to factors 0 to 3, so item 19 lands in factor 2.
    EXPECT_FLOAT_EQ(f.store.SleepEnvFactor[2], 0.6f);
    EXPECT_FLOAT_EQ(f.store.SleepEnvFactor[1], 0.83f);
    EXPECT_FLOAT_EQ(f.store.SleepEnvFactor[0], 1.0f);
}

TEST(ModelParamStore, LeavingAnItemRefusesBadTexts)
{
    struct Case
    {
        int item;
        const char *text;
        bool refused;
    };
    // The environment factors, items 17 to 20, must lie within 0 to 1, ends included. Rc, item 8,
    // must be a whole number from 1 to 32767, while RA, item 13, may carry a fraction but must fit
    // 16 bits. Elsewhere any finite number passes, negative, with an exponent or with blanks
    // around it; 1e400 is too large even for double precision.
    const Case cases[] = {
        {18, "1.5", true},   {17, "-0.1", true},   {20, "1", false},      {20, "0", false},
        {0, "", true},       {0, "   ", true},     {0, "abc", true},      {0, "12abc", true},
        {0, "1.2.3", true},  {0, " 17.5 ", false}, {0, "-3", false},      {0, "1e1", false},
        {0, ".5", false},    {0, "1,5", true},     {8, "0", true},        {8, "-2880", true},
        {8, "2880.5", true}, {8, "32768", true},   {8, "32767", false},   {8, "1", false},
        {13, "40000", true}, {13, "-32769", true}, {13, "-32768", false}, {13, "3.4", false},
        {9, "x", true},      {2, "1e400", true},
    };
    for (const Case &c : cases) {
        Fixture f;
        f.store.Activate();
        // Read after activation, since activation may itself replace a text, and a refusal returns
        // to this one.
        const std::string before = f.store.Text[c.item];
        f.store.Text[c.item] = c.text;
        const int beepsBefore = f.ui.beeps;
        const int bad = f.store.CheckItems(f.app);
        EXPECT_EQ(bad, c.refused ? c.item : -1) << c.item << " '" << c.text << "'";
        EXPECT_EQ(f.ui.beeps - beepsBefore, c.refused ? 1 : 0) << c.text;
        // An accepted text stays exactly as typed: " 17.5 " keeps its blanks.
        EXPECT_EQ(f.store.Text[c.item], c.refused ? before : std::string(c.text)) << c.text;
    }
}

TEST(ModelParamStore, LeavingAnItemReportsTheFirstBadItem)
{
    Fixture f;
    f.store.Activate();
    f.store.Text[19] = "2"; // out of range
    f.store.Text[11] = "";  // not a number: found first
    // Each call stops at the lowest bad item, restores it and beeps once, so the next call gets as
    // far as item 19 and the third finds nothing.
    EXPECT_EQ(f.store.CheckItems(f.app), 11);
    EXPECT_EQ(f.store.CheckItems(f.app), 19);
    EXPECT_EQ(f.store.CheckItems(f.app), -1);
    EXPECT_EQ(f.ui.beeps, 2);
    // Nothing is checked while the dialog activates.
    f.store.Text[0] = "";
    f.store.Activating = true;
    EXPECT_EQ(f.store.CheckItems(f.app), -1);
}

TEST(ModelParamStore, CancelPutsBackTheSavedTexts)
{
    Fixture f;
    f.store.Activate();
    // A separate copy, so the last check does not rest on the store's own saved texts.
    const auto saved = f.store.Text;
    f.store.Text[0] = "20";
    f.store.Text[20] = "0.1";
    f.store.Cancel();
    EXPECT_TRUE(f.store.Canceled);
    EXPECT_EQ(f.store.Text, f.store.SavedTexts);
    EXPECT_EQ(f.store.Text[0], saved[0]);
}

TEST(ModelParamStore, RestoreDefaultsThenOk)
{
    Fixture f;
    // One value of the schedule's set and one shared item are moved off their defaults, to show
    // that both kinds are restored.
    f.app.CurrentModel.P24 = 16;
    f.store.Text[18] = "0.7";
    f.store.TempModelToScreen(f.app);
    f.store.Activate();
    f.store.RestoreDefaults(f.app);
    const char *expected[] = {"18",  "3",    "0.5",     "0",    "0.55", "3.4", "7",
                              "5",   "2880", "0.00312", "0.04", "5",    "0.5", "3",
                              ".22", ".5",   ".0015",   "1.0",  ".83",  ".67", ".5"};
    for (int i = 0; i < ModelParamStore::ItemCount; ++i)
        EXPECT_EQ(f.store.Text[i], expected[i]) << i;
    f.store.OK(f.app);
    EXPECT_TRUE(f.store.ModelChanged);
    // Items 5 and 9 keep their fixed values through a restore, so sMax and fAmp are set here
    // instead of being taken from the default set.
    ModelParameterSet want = f.app.DefaultModel;
    want.sMax = 3.4f;
    want.fAmp = -0.00312f;
    EXPECT_EQ(f.app.CurrentModel, want);
    EXPECT_FLOAT_EQ(f.store.SleepEnvFactor[1], 0.83f);
}

TEST(ModelParamStore, LockNeedsThePasswordOnlyToUnlock)
{
    Fixture f;
    int asked = 0;
    // Both stand in for the password prompt and count how often it is asked.
    auto wrong = [&] {
        ++asked;
        return false;
    };
    auto right = [&] {
        ++asked;
        return true;
    };
    EXPECT_FALSE(f.store.Unlocked);
    EXPECT_EQ(f.store.LockCaption(), "Enable Changes");
    EXPECT_FALSE(f.store.RestoreEnabled());
    for (int i = 0; i < ModelParamStore::ItemCount; ++i)
        EXPECT_TRUE(f.store.ReadOnly(i)) << i;

    f.store.EnableChanges(wrong);
    EXPECT_FALSE(f.store.Unlocked);
    f.store.EnableChanges(right);
    EXPECT_TRUE(f.store.Unlocked);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(f.store.LockCaption(), "Lock Parameters");
    EXPECT_TRUE(f.store.RestoreEnabled());
    for (int i = 0; i < ModelParamStore::ItemCount; ++i) {
        // The five items that activation overwrites stay read-only even when unlocked.
        const bool fixed = i == 5 || i == 9 || i == 14 || i == 15 || i == 16;
        EXPECT_EQ(f.store.ReadOnly(i), fixed) << i;
    }

    f.store.EnableChanges(right); // locking asks nothing
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(f.store.Unlocked);
}

TEST(ModelParamStore, ScheduleSetRoundTrip)
{
    struct Case
    {
        const char *what;
        void (*edit)(ModelParameterSet &);
    };
    const Case cases[] = {
        {"built-in", [](ModelParameterSet &) {}},
        {"start-up defaults",
         [](ModelParameterSet &m) {
             m.sMax = 4.4f;
             m.fAmp = -0.0026564f;
         }},
        {"odd values",
         [](ModelParameterSet &m) {
             // Values that test the trip through text: many digits, the largest 16-bit Rc, a
             // negative RA and a number small enough to need an exponent. A digit lost on the way
             // would make AdjustModel report a change.
             m.P24 = 17.12345f;
             m.Beta = 0.1f;
             m.Rc = 32767;
             m.RA = -12;
             m.iTC = 1e-5f;
         }},
    };
    for (const Case &c : cases) {
        test::TestPlatform ui;
        AppState app{ui};
        app.nSchedules = 1;
        Schedule s{app};
        s.Header.Name = "Ops";
        s.SetDefaultModel();
        c.edit(s.Header.Model);
        s.SetParamsForm();
        EXPECT_EQ(app.CurrentModel, s.Header.Model) << c.what;
        EXPECT_EQ(app.EditHeader.Name, s.Header.Name) << c.what;
        EXPECT_EQ(app.ModelParams.Caption, "Model Parameters: Ops" + std::string(47, ' '));
        EXPECT_FALSE(s.AdjustModel()) << c.what;
        ModelParameterSet shown = s.Header.Model;
        // The set read back from the dialog keeps fAmp positive, as shown, so AdjustModel has to
        // allow for the sign before it calls the two sets different.
        shown.fAmp = -shown.fAmp;
        EXPECT_EQ(s.DialogModel, shown) << c.what;

        // Item 10 is iTC, and 0.05 differs from its value in all three cases.
        app.ModelParams.Text[10] = "0.05";
        EXPECT_TRUE(s.AdjustModel()) << c.what;
        EXPECT_FLOAT_EQ(s.DialogModel.iTC, 0.05f);
    }
}

TEST(ModelParamStore, ScheduleSetOperations)
{
    test::TestPlatform ui;
    AppState app{ui};
    Schedule s{app};
    s.SetDefaultModel();
    const ModelParameterSet &m = s.Header.Model;
    EXPECT_FLOAT_EQ(m.P24, 18);
    EXPECT_FLOAT_EQ(m.sMax, 3.4f);
    EXPECT_FLOAT_EQ(m.fAmp, -0.00312f);
    EXPECT_EQ(m.Rc, 2880);
    EXPECT_EQ(m.RA, 3);
    // Moved off the default so that the comparison fails unless SaveModel really copies the
    // schedule's set.
    s.Header.Model.K = 0.75f;
    s.SaveModel();
    EXPECT_EQ(app.CurrentModel, s.Header.Model);
}

} // namespace
} // namespace quav
