/*
 * Turns stored event kinds and drug texts into display names; DrugName goes through DrugIndex, so
 * a text other than a lone digit 0 to 3 yields an empty name.
 */
#include "core/EventKinds.h"

#include "core/Convert.h"
#include "core/FixedText.h"

#include <cstdlib>

namespace quav {

std::string EventKindName(const DisplayState &app, std::int16_t eventType)
{
    // As an int even -32768 has a positive counterpart.
    const int kind = std::abs(static_cast<int>(eventType));
    if (kind >= static_cast<int>(app.EventKindNames.size()))
        return {};
    return app.EventKindNames[static_cast<std::size_t>(kind)];
}

int DrugIndex(const std::string &drugText)
{
    const std::string t = Trim(FixedToText(drugText));
    if (t.size() != 1 || t[0] < '0' || t[0] > '3')
        return -1;
    return t[0] - '0';
}

std::string DrugName(const std::string &drugText)
{
    const int i = DrugIndex(drugText);
    return i < 0 ? std::string() : std::string(DrugNames[static_cast<std::size_t>(i)]);
}

} // namespace quav
