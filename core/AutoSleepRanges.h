#pragma once

// What each box of the automatic-sleep options takes. The boxes accept any
// text and the estimate reads the leading number of most of them, so a text
// can name a value far beyond a day; turned into minutes that would overflow
// and give a schedule no rule asked for. The ranges are checked where the
// settings come in (OK and Apply of the dialog, the settings file) and again
// where they are used (the baseline sleep, the model run, the estimate), so a
// store filled any other way still cannot reach the arithmetic.

#include "core/AutoSleepOptions.h"

#include <optional>
#include <string>

namespace quav {

enum class AutoSleepBox { BedTime, CommuteTime, MinSleep, MaxWDSleep, MaxRDSleep, FZStart, FZEnd };

// Every box, in the order the dialog shows them.
inline constexpr AutoSleepBox AutoSleepBoxes[] = {
    AutoSleepBox::BedTime,    AutoSleepBox::CommuteTime, AutoSleepBox::MinSleep,
    AutoSleepBox::MaxWDSleep, AutoSleepBox::MaxRDSleep,  AutoSleepBox::FZStart,
    AutoSleepBox::FZEnd};

// The text of one box in the store.
const std::string &AutoSleepText(const AutoSleepOptions &options, AutoSleepBox box);

// The commute as a number of hours: the whole text must be a number ("1.5"
// is an hour and a half, "1h" is refused with a message naming the text).
double CommuteHours(const std::string &text);

// Empty when the box can use the text; otherwise a message that names the
// box and the range it takes.
std::string AutoSleepTextError(AutoSleepBox box, const std::string &text);

struct AutoSleepRefusal
{
    AutoSleepBox box;
    std::string message;
};

// The first box of the store, in the dialog's order, whose text cannot be
// used; none when every box can be.
std::optional<AutoSleepRefusal> FirstUnusableAutoSleepText(const AutoSleepOptions &options);

// Throws std::runtime_error with the message of AutoSleepTextError when the
// box cannot use the text.
void RequireUsableAutoSleepText(const AutoSleepOptions &options, AutoSleepBox box);

} // namespace quav
