#include "core/CharacterFit.h"

#include "core/UnicodeText.h"
#include "core/Utf8Text.h"

#include <algorithm>
#include <string>

namespace quav {

std::size_t ComposedCharacterCount(std::string_view text)
{
    return CharacterCount(ComposeText(text));
}

std::string_view FittingInsertion(std::string_view before, std::string_view inserted,
                                  std::string_view after, std::size_t limit)
{
    const auto count = [&](std::string_view part) {
        std::string whole(before);
        whole.append(part).append(after);
        return ComposedCharacterCount(whole);
    };
    std::string_view part = inserted;
    // Taking one character off the end takes at most one off the composed
    // text (an accent that had joined its letter takes none), so taking off
    // as many as there are too many never cuts more than needs be.
    for (std::size_t have = count(part); have > limit && !part.empty(); have = count(part)) {
        const std::size_t kept = CharacterCount(part);
        part = LeftCharacters(part, kept - std::min(kept, have - limit));
    }
    return part;
}

} // namespace quav
