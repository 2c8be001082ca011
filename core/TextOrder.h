#pragma once

// The one order in which the program sorts texts for the user (the lists of
// places, the rows of a location file): fixed, the same on every host and in
// every locale. Letter case does not count, and an accented letter sorts
// with its base letter ("SÃO PAULO" before "SYDNEY"); only between texts
// that differ in nothing else does the accent come after the plain letter.

#include <string>
#include <string_view>

namespace quav {

// A key whose byte order is the text's order: texts compare as their keys
// compare (std::string's operator<). Equal keys are equal in this order.
std::string TextOrderKey(std::string_view text);

// Whether `a` comes before `b`.
bool TextOrderBefore(std::string_view a, std::string_view b);

} // namespace quav
