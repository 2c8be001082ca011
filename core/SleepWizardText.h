#pragma once

// Text helpers shared by the interval tables editor's rules (the store's own
// .cpp files only): empty-list records, clock and duration texts.

#include "core/AppState.h"
#include "core/Records.h"
#include "core/SleepWizardStore.h"
#include "core/VbArray.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quav::intervaltext {

// The list as records; a list whose first record starts at 0 is empty.
std::vector<IntervalRecord> recordsOf(const VbArray<IntervalRecord> &list);
// The records as a list; no record gives the one zeroed record of an empty list.
void storeList(VbArray<IntervalRecord> &list, const std::vector<IntervalRecord> &records);
// 0..3 for "Excellent", "Good", "Fair", "Poor"; -1 for any other text.
int envIndex(const std::string &name);
bool endsWith(const std::string &text, char c);
// The leading number of a duration text as whole minutes, kept within a
// range no schedule can exceed.
std::int32_t durationValue(const std::string &text);
// A clock text as hours x 100 + minutes, read as the time helpers read it
// (trailing marks removed, exactly five characters, the first colon taken
// out), but without a message: -1 when it is no valid time.
std::int32_t silentHHMM(const std::string &text);
// The selected row when it is highlighted and has its record; 0 otherwise.
int selectedRow(const IntervalGrid &g);

} // namespace quav::intervaltext
