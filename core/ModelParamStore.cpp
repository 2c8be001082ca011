/*
 * Holds the model parameters as editable texts and moves them to and from the numeric model the
 * program runs with. Start-up fills the texts and models; later TempModelToScreen writes the
 * current model into items 0 to 13, Activate saves a snapshot of all items, CheckItems tests edits
 * against it, and OK or Cancel ends the session. OK compares items with the snapshot, so Activate
 * has to run first. The amplitude fAmp appears positive in the texts, while start-up and OK store
 * it negated in the current model.
 */
#include "core/ModelParamStore.h"

#include "core/AppState.h"
#include "core/Convert.h"
#include "core/PrinterDialog.h"
#include "platform/Canvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace quav {

namespace {

// Indexed by item number, so the order must match the Item constants. A missing entry would still
// compile, but leave a null pointer for SetupTextBoxes to assign to a string.
const std::array<const char *, ModelParamStore::ItemCount> kLabels{
    "24-hr rhythm acrophase",
    "12-hr rhythm phase offset",
    "relative amplitude of 12-hr rhythm",
    "sleep propensity mesor",
    "sleep propensity amplitude",
    "maximum sleep accumulation per minute",
    "performance rhythm amplitude (fixed %)",
    "performance rhythm amplitude (variable %)",
    "reservoir capacity",
    "feedback amplitude",
    "sleep inertia time constant",
    "maximum inertia following awakening (%)",
    "performance use rate",
    "relative acrophase",
    "K1",
    "K2",
    "K3",
    "Excellent",
    "Good",
    "Fair",
    "Poor",
};

// A text that is a number as a whole: blanks around it, an optional sign,
// digits with at most one ".", an optional exponent. "." is the only decimal
// point, whatever the host's locale.
bool IsNumber(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Reads without a bounds check; callers test the index against n first.
    auto blank = [&](std::size_t k) { return text[k] == ' ' || text[k] == '\t'; };
    while (i < n && blank(i))
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    // The cast matters: isdigit is undefined for negative char values, which pasted non-ASCII text
    // can contain.
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++digits;
        }
    }
    // Digits before and after the point count together, so "5." and ".5" pass while "." and "+"
    // fail.
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++expDigits;
        }
        // An exponent letter needs at least one digit after it: "1e3" passes, "1e" and "1e+" do
        // not.
        if (expDigits == 0)
            return false;
    }
    while (i < n && blank(i))
        ++i;
    // Anything left over makes the text invalid: "5 6" stops at the 6 and "1.2.3" at the second
    // point.
    return i == n;
}

float ToSingle(double v)
{
    return static_cast<float>(v);
}

} // namespace

// In item order, like the labels. Only item 3 has the tag "0", so it is the only item that
// Activate lets stay at "0".
const std::array<std::string_view, ModelParamStore::ItemCount> ModelParamStore::Tag{
    "18", "3",  ".5", "0",   ".55", "4.4",   "7",   "5",   "2880", ".0026564", ".04",
    "5",  ".5", "3",  ".22", ".5",  ".0015", "1.0", ".83", ".67",  ".5",
};

bool ModelParamStore::AlwaysReadOnly(int item)
{
    // These are the five items SetRecoveryMode overwrites at each activation; unlocking does not
    // open them.
    return item == ItemSMax || item == ItemFAmp || item == ItemK1 || item == ItemK2 ||
           item == ItemK3;
}

double ModelParamStore::Value(int item) const
{
    // The at call throws std::out_of_range for an item number outside 0 to 20.
    return Val(Text.at(static_cast<std::size_t>(item)));
}

ModelParameterSet StartupDefaultModel()
{
    ModelParameterSet d;
    d.P24 = 18;
    d.P12 = 3;
    d.Beta = 0.5f;
    d.Mesor = 0;
    d.sAmp = 0.55f;
    d.sMax = 4.4f;
    d.pAmpA = 7;
    d.pAmpB = 5;
    d.Rc = 2880;
    d.fAmp = 0.0026564f;
    d.iTC = 0.04f;
    d.iMax = 5;
    d.K = 0.5f;
    d.RA = 3;
    return d;
}

void SetStartupModels(AppState &app)
{
    app.DefaultModel = StartupDefaultModel();
    app.CurrentModel = app.DefaultModel;
    // Negated after the copy, so the two models differ only in this sign: 0.0026564 in the
    // default, -0.0026564 in the current one.
    app.CurrentModel.fAmp = -app.DefaultModel.fAmp;
}

void ModelParamStore::SetStartupTexts()
{
    SetupTextBoxes();
    static const char *const texts[ItemCount] = {
        "18", "3",   "0.5", "0",   "0.55", "3.4",   "7", "5",    "2880", "0.0026564", "0.04",
        "5",  "0.5", "3",   ".22", ".5",   ".0015", "1", "0.83", "0.67", "0.5"};
    for (int i = 0; i < ItemCount; ++i)
        Text[static_cast<std::size_t>(i)] = texts[i];
    // Runs after the texts are set because it reads them back: k = 1 reads item 18, "0.83", into
    // SleepEnvFactor[1]. This relies on the four factor items being consecutive.
    for (int k = 0; k < 4; ++k)
        SleepEnvFactor[static_cast<std::size_t>(k)] = static_cast<float>(Value(ItemExcellent + k));
}

void ModelParamStore::SetupTextBoxes()
{
    for (int i = 0; i < ItemCount; ++i)
        Label[i] = kLabels[i];
}

void ModelParamStore::TempModelToScreen(const AppState &app)
{
    const ModelParameterSet &m = app.CurrentModel;
    Text[0] = GeneralText(m.P24);
    Text[1] = GeneralText(m.P12);
    Text[2] = GeneralText(m.Beta);
    Text[3] = GeneralText(m.Mesor);
    Text[4] = GeneralText(m.sAmp);
    Text[5] = GeneralText(m.sMax);
    Text[6] = GeneralText(m.pAmpA);
    Text[7] = GeneralText(m.pAmpB);
    Text[8] = GeneralText(m.Rc);
    // The sign is dropped for display; OK puts it back when it stores the items.
    Text[9] = GeneralText(std::fabs(m.fAmp));
    Text[10] = GeneralText(m.iTC);
    Text[11] = GeneralText(m.iMax);
    Text[12] = GeneralText(m.K);
    Text[13] = GeneralText(m.RA);

    if (app.nSchedules < 1) {
        SchName.clear();
        Caption = "Model Parameters";
    } else {
        // The name as stored, padding included; a never-assigned field has
        // no characters to show.
        const std::string raw = app.EditHeader.Name.raw();
        // Cuts at the first NUL; when there is none, find returns npos and substr keeps the whole
        // name.
        SchName = raw.substr(0, raw.find('\0'));
        Caption = "Model Parameters: " + SchName;
    }
}

void ModelParamStore::SetRecoveryMode()
{
    Text[ItemSMax] = "3.4";
    Text[ItemFAmp] = ".0031200";
    Text[ItemK1] = ".22";
    Text[ItemK2] = ".5";
    Text[ItemK3] = ".0015";
    SlowRecoveryVisible = true;
}

void ModelParamStore::Activate()
{
    // While this is set, CheckItems returns -1 at once, so no half-prepared item is rejected or
    // restored.
    Activating = true;
    // Must precede the snapshot: the fixed values are then in both SavedTexts and Text, and do not
    // count as a change by themselves.
    SetRecoveryMode();
    for (int i = 0; i < ItemCount; ++i) {
        SavedTexts[i] = Text[i];
        // An item that reads "0" but was designed with another value gets
        // its design value back; this happens after the text was saved, so
        // OK then reports a change.
        if (Text[i] == "0" && Tag[i] != "0")
            Text[i] = std::string(Tag[i]);
    }
    Activating = false;
}

bool ModelParamStore::ItemAcceptable(int item, std::string_view text)
{
    if (!IsNumber(text))
        return false;
    const double v = Val(text);
    // A text such as "1e999" has the form of a number but exceeds the range of a double.
    if (!std::isfinite(v))
        return false;
    if (item >= ItemExcellent && item <= ItemPoor)
        return v >= 0 && v <= 1;
    // The reservoir capacity divides the model's reservoir and is stored as a
    // 16-bit number: a fraction, zero, a negative or a too large value would
    // break the run or the file.
    if (item == ItemRc)
        return v == std::floor(v) && v >= 1 && v <= 32767;
    // The relative acrophase is stored as a 16-bit number.
    if (item == ItemRA)
        return v >= -32768.5 && v < 32767.5;
    return true;
}

int ModelParamStore::CheckItems(AppState &app)
{
    if (Activating)
        return -1;
    int bad = -1;
    // Empty or non-numeric items first, then the ranges, each time the
    // first offending item.
    for (int i = 0; i < ItemCount && bad < 0; ++i)
        if (!IsNumber(Text[i]))
            bad = i;
    for (int i = 0; i < ItemCount && bad < 0; ++i)
        if (!ItemAcceptable(i, Text[i]))
            bad = i;
    if (bad >= 0) {
        app.ui.beep();
        Text[bad] = SavedTexts[bad];
    }
    return bad;
}

ModelParameterSet ModelParamStore::ItemsToModel() const
{
    // Items 14 to 20 have no place in the set; the caller handles the factors itself.
    ModelParameterSet m;
    m.P24 = ToSingle(Value(0));
    m.P12 = ToSingle(Value(1));
    m.Beta = ToSingle(Value(2));
    m.Mesor = ToSingle(Value(3));
    m.sAmp = ToSingle(Value(4));
    m.sMax = ToSingle(Value(5));
    m.pAmpA = ToSingle(Value(6));
    m.pAmpB = ToSingle(Value(7));
    m.Rc = CInt(Value(ItemRc));
    m.fAmp = ToSingle(Value(ItemFAmp));
    m.iTC = ToSingle(Value(10));
    m.iMax = ToSingle(Value(11));
    m.K = ToSingle(Value(12));
    m.RA = CInt(Value(ItemRA));
    return m;
}

void ModelParamStore::OK(AppState &app)
{
    Canceled = false;
    ModelChanged = false;
    for (int i = 0; i < ItemCount; ++i)
        if (Val(SavedTexts[i]) != Val(Text[i]))
            ModelChanged = true;
    if (ModelChanged) {
        // The conversion can throw for Rc or RA; doing it before any assignment leaves the current
        // model and the factors as they were.
        ModelParameterSet m = ItemsToModel();
        m.fAmp = -m.fAmp;
        app.CurrentModel = m;
        SleepEnvFactor[1] = ToSingle(Value(ItemGood));
        SleepEnvFactor[2] = ToSingle(Value(ItemFair));
        SleepEnvFactor[3] = ToSingle(Value(ItemPoor));
    }
}

void ModelParamStore::Cancel()
{
    Text = SavedTexts;
    Canceled = true;
}

void ModelParamStore::RestoreDefaults(AppState &app)
{
    app.CurrentModel = app.DefaultModel;
    // Rewrites items 0 to 13 from the defaults, so the fixed values must follow: sMax first shows
    // 4.4 and then becomes 3.4. SavedTexts is untouched, so a later OK still compares with the
    // texts from activation.
    TempModelToScreen(app);
    Text[ItemK1] = ".22";
    Text[ItemK2] = ".5";
    Text[ItemK3] = ".0015";
    Text[ItemExcellent] = "1.0";
    Text[ItemGood] = ".83";
    Text[ItemFair] = ".67";
    Text[ItemPoor] = ".5";
    Text[ItemSMax] = GeneralText(3.4f);
    Text[ItemFAmp] = GeneralText(0.00312f);
}

void ModelParamStore::EnableChanges(const std::function<bool()> &askPassword)
{
    if (Unlocked)
        Unlocked = false;
    else
        Unlocked = askPassword ? askPassword() : false;
}

bool ModelParamStore::PrintIt(AppState &app)
{
    const platform::PrinterChoice choice = ShowPrinter(app, {"parameters", PrintFileSpec});
    if (!choice.accepted)
        return false;
    platform::Canvas &c = choice.job->canvas();
    // The layout is computed inside the callback, so every run starts again at the top with its
    // own y.
    PrintCopies(*choice.job, choice.copies, [&] {
        const double x0 = 10 * c.textWidth("W");
        const double h = c.textHeight("W");
        auto printAt = [&c](double x, double y, const std::string &text) {
            c.currentX = x;
            c.currentY = y;
            c.print(text);
        };
        double y = 8 * h;
        if (!SchName.empty()) {
            printAt(x0, y, Caption);
            // With a schedule name the caption takes row 8 and the list starts at row 10; without
            // one the list itself starts at row 8.
            y = 10 * h;
        }
        double widest = 0;
        for (int i = 0; i <= 13; ++i)
            widest = std::max(widest, c.textWidth(Label[i]));
        // The value column begins three W widths past the widest of the first 14 labels, and the
        // sections below share it.
        const double x1 = x0 + widest + 3 * c.textWidth("W");
        const double top = y;
        for (int i = 0; i <= 13; ++i, y += h)
            printAt(x0, y, Label[i]);
        // Back to the first row, so each value lands beside its label.
        y = top;
        for (int i = 0; i <= 13; ++i, y += h)
            printAt(x1, y, Text[i]);

        const double indent = x0 + c.textWidth("XXXXXXX");
        auto section = [&](const std::string &title, int first, int last) {
            // Continues from the y the previous block left. With a caption the list ends at 24
            // line heights, so the first title is at 24.5, its three items at 25.5 to 27.5, and
            // the second title at 29.
            y += h / 2;
            printAt(x0, y, title);
            y += h;
            for (int i = first; i <= last; ++i, y += h) {
                printAt(indent, y, Label[i]);
                printAt(x1, y, Text[i]);
            }
        };
        section("Slow Recovery", ItemK1, ItemK3);
        section("Sleep Environment", ItemExcellent, ItemPoor);
    });
    return EndPrintJob(app, *choice.job);
}

} // namespace quav
