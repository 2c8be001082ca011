#pragma once

// How much of a text fits where a limit in characters holds, counted as
// every such limit of the program counts them: the characters of the
// composed text (a letter and its separate accent are one, a letter beyond
// the Basic Multilingual Plane is one).

#include <cstddef>
#include <string_view>

namespace quav {

// The characters of `text` once composed.
std::size_t ComposedCharacterCount(std::string_view text);

// The part of `inserted` that fits between `before` and `after` in a text of
// at most `limit` characters: all of it when it fits, else its longest start
// that does, cut between characters (empty when nothing fits). What does not
// fit is taken from the end of what is inserted, as a box does with a paste
// longer than its room.
std::string_view FittingInsertion(std::string_view before, std::string_view inserted,
                                  std::string_view after, std::size_t limit);

} // namespace quav
