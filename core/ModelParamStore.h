#pragma once

// The model parameters as the parameters dialog holds them: 21 item texts
// (items 0..13 the set last shown, 14..16 the slow-recovery constants K1..K3,
// 17..20 the Excellent, Good, Fair and Poor sleep-environment factors) and
// the sleep-environment factors in force. The store lives as long as the
// program; the model run, the XML schedule reader and writer read and write
// it whether or not the dialog is shown. The Qt dialog (frame/ModelParams)
// only shows and edits this object.

#include "core/Records.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace quav {

struct AppState;

class ModelParamStore
{
public:
    static constexpr int ItemCount = 21;
    // Items with a meaning of their own outside the parameter set.
    static constexpr int ItemSMax = 5;
    static constexpr int ItemRc = 8;
    static constexpr int ItemFAmp = 9;
    static constexpr int ItemRA = 13;
    static constexpr int ItemK1 = 14;
    static constexpr int ItemK2 = 15;
    static constexpr int ItemK3 = 16;
    static constexpr int ItemExcellent = 17;
    static constexpr int ItemGood = 18;
    static constexpr int ItemFair = 19;
    static constexpr int ItemPoor = 20;

    // Design texts of the items: an item that reads "0" when the dialog is
    // activated gets its tag back.
    static const std::array<std::string_view, ItemCount> Tag;

    // The item texts (the dialog's text boxes).
    std::array<std::string, ItemCount> Text;
    // The item labels, set by SetupTextBoxes.
    std::array<std::string, ItemCount> Label;

    // Excellent, Good, Fair, Poor factors in force; the model uses 1..3.
    std::array<float, 4> SleepEnvFactor{1.0f, 0.83f, 0.67f, 0.5f};

    // Administrator unlock; false at start and kept for the whole run.
    bool Unlocked = false;
    // Texts captured when the dialog was activated.
    std::array<std::string, ItemCount> SavedTexts;
    bool Activating = false;

    bool Canceled = false;     // the dialog was left without OK
    bool ModelChanged = false; // OK found a changed item
    std::string SchName;       // schedule name shown in the caption
    std::string Caption = "Model Parameters";
    // The file of the schedule the dialog was opened for (empty: none); the
    // printout's PDF file is named after it.
    std::string PrintFileSpec;
    // The slow-recovery panel (items 14..16) is shown once the slow-recovery
    // mode was set.
    bool SlowRecoveryVisible = false;

    // Items the user can never change (sMax, fAmp, K1..K3).
    static bool AlwaysReadOnly(int item);
    bool ReadOnly(int item) const { return AlwaysReadOnly(item) || !Unlocked; }
    bool RestoreEnabled() const { return Unlocked; }
    // "Enable Changes" or "Lock Parameters".
    std::string LockCaption() const { return Unlocked ? "Lock Parameters" : "Enable Changes"; }

    // The numeric value of an item: its leading number, 0 when none.
    double Value(int item) const;

    // Captions of the 21 labels.
    void SetupTextBoxes();
    // The store as start-up leaves it: labels, the start-up texts of the 21
    // items and the sleep-environment factors read from them.
    void SetStartupTexts();
    // Items 0..13 := CurrentModel; SchName and Caption from the open schedules.
    void TempModelToScreen(const AppState &app);
    // Fixed sMax, fAmp and K1..K3; shows the slow-recovery panel.
    void SetRecoveryMode();
    // The dialog is being shown: slow-recovery mode, SavedTexts, "0" items
    // refilled from their tags.
    void Activate();
    // Leaving an item: the first item that is empty, not a number, or out of
    // its range gets its saved text back; returns its number (after a beep),
    // or -1 when every item is acceptable. Nothing while Activating.
    int CheckItems(AppState &app);
    // True when a text is acceptable for an item: a number, within the item's
    // range (factors 0..1, Rc a whole number 1..32767, RA a 16-bit number).
    static bool ItemAcceptable(int item, std::string_view text);
    // OK: ModelChanged, and when changed CurrentModel and the Good, Fair and
    // Poor factors from the items.
    void OK(AppState &app);
    // Cancel: every item back to its saved text.
    void Cancel();
    void Deactivate() { Canceled = true; }
    // "Restore Defaults": the start-up defaults with the fixed slow-recovery
    // values.
    void RestoreDefaults(AppState &app);
    // "Enable Changes" / "Lock Parameters": locking needs nothing, unlocking
    // needs the administrator password (askPassword shows the lock dialog
    // and says whether the right password was entered).
    void EnableChanges(const std::function<bool()> &askPassword);
    // Prints the parameters on the printer or PDF file the user chooses, one
    // page per copy. False when the printer dialog was cancelled or the
    // printout failed (a failure is reported).
    bool PrintIt(AppState &app);

    // Items 0..13 read as a parameter set (Rc and RA rounded to whole numbers,
    // fAmp as shown, positive). Throws std::overflow_error when Rc or RA does
    // not fit 16 bits.
    ModelParameterSet ItemsToModel() const;
};

// The start-up defaults of the model parameters ("Restore Defaults" returns
// to them); fAmp positive, as shown.
ModelParameterSet StartupDefaultModel();
// DefaultModel := the start-up defaults; CurrentModel := the same with fAmp
// stored negative.
void SetStartupModels(AppState &app);

} // namespace quav
