#pragma once

// The one order in which the program sorts texts for the user (the lists of
// places, the rows of a location file): fixed, the same on every host and in
// every locale. Letter case does not count, and an accented letter sorts
// with its base letter ("SÃO PAULO" before "SYDNEY"); only between texts
// that differ in nothing else does the accent come after the plain letter.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quav {

// A key whose byte order is the text's order: texts compare as their keys
// compare (std::string's operator<). Equal keys are equal in this order.
std::string TextOrderKey(std::string_view text);

// Sorts `items` (a random-access container) stably in the order of the text
// `textOf` gives for each, each key made once.
template <typename Items, typename TextOf> void SortInTextOrder(Items &items, TextOf textOf)
{
    std::vector<std::pair<std::string, typename Items::value_type>> keyed;
    keyed.reserve(static_cast<std::size_t>(items.size()));
    for (auto &item : items)
        keyed.emplace_back(TextOrderKey(textOf(item)), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    auto out = items.begin();
    for (auto &k : keyed)
        *out++ = std::move(k.second);
}

} // namespace quav
