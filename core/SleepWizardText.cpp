// Text helpers of the interval tables editor's rules.

#include "core/SleepWizardText.h"

#include "core/Convert.h"

#include <algorithm>
#include <cmath>

namespace quav::intervaltext {

// The list as records; a list whose first record starts at 0 is empty.
std::vector<IntervalRecord> recordsOf(const VbArray<IntervalRecord> &list)
{
    if (list.empty() || list[list.lower()].StartMinute == 0)
        return {};
    return list.data();
}

void storeList(VbArray<IntervalRecord> &list, const std::vector<IntervalRecord> &records)
{
    if (records.empty()) {
        list.redim(1, 1);
        return;
    }
    list.redim(1, static_cast<long>(records.size()));
    std::copy(records.begin(), records.end(), list.data().begin());
}

int envIndex(const std::string &name)
{
    for (int i = 0; i < 4; ++i)
        if (name == SleepWizardStore::EnvironmentNames[i])
            return i;
    return -1;
}

bool endsWith(const std::string &text, char c)
{
    return !text.empty() && text.back() == c;
}

// The leading number of a duration text as whole minutes, kept within a
// range no schedule can exceed.
std::int32_t durationValue(const std::string &text)
{
    const double v = std::nearbyint(Val(text));
    return static_cast<std::int32_t>(std::clamp(v, -1.0e8, 1.0e8));
}

// A clock text as hours x 100 + minutes, read as the time helpers read it
// (trailing marks removed, exactly five characters, the first colon taken
// out), but without a message: -1 when it is no valid time.
std::int32_t silentHHMM(const std::string &text)
{
    std::string t = text;
    while (!t.empty() && !(t.back() >= '0' && t.back() <= '9'))
        t.pop_back();
    if (t.size() != 5)
        return -1;
    std::string number = text;
    if (const auto colon = number.find(':'); colon != std::string::npos)
        number.erase(colon, 1);
    const double v = std::nearbyint(Val(number));
    if (!(v >= 0 && v <= 2359))
        return -1;
    const auto hhmm = static_cast<std::int32_t>(v);
    if (hhmm / 100 > 23 || hhmm % 100 > 59)
        return -1;
    return hhmm;
}

// The selected row when it is highlighted and has its record; 0 otherwise.
int selectedRow(const IntervalGrid &g)
{
    const int k = g.Tag;
    if (!g.isDataRow(k) || k > static_cast<int>(g.list.size()) || g.Highlight != k)
        return 0;
    return k;
}

} // namespace quav::intervaltext
