#include "core/TextOrder.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace quav {

namespace {

struct CloseCollator
{
    void operator()(UCollator *c) const { ucol_close(c); }
};

// The root order of the Unicode collation algorithm, never a locale's: at
// the second strength it tells letters apart and then accents, not case.
const UCollator *collator()
{
    static const std::unique_ptr<UCollator, CloseCollator> c = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator *made = ucol_open("", &status);
        if (U_FAILURE(status) || made == nullptr)
            throw std::runtime_error("The Unicode sort order cannot be loaded.");
        ucol_setStrength(made, UCOL_SECONDARY);
        return std::unique_ptr<UCollator, CloseCollator>(made);
    }();
    return c.get();
}

} // namespace

std::string TextOrderKey(std::string_view text)
{
    // A byte that is no UTF-8 reads as the replacement character here; it
    // sorts, and the text itself is left as it is.
    std::vector<uint8_t> key(64);
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        UCharIterator it;
        uiter_setUTF8(&it, text.data(), static_cast<int32_t>(text.size()));
        uint32_t state[2] = {0, 0};
        // The whole key in one go: a buffer too small is grown and the key made again.
        const int32_t length = ucol_nextSortKeyPart(collator(), &it, state, key.data(),
                                                    static_cast<int32_t>(key.size()), &status);
        if (U_FAILURE(status))
            throw std::runtime_error("A text cannot be sorted.");
        if (length < static_cast<int32_t>(key.size()))
            return std::string(key.begin(), key.begin() + length);
        key.resize(key.size() * 2);
    }
}

} // namespace quav
