#pragma once

// A fixed-length text field as records store it: N characters, blank-padded
// when assigned, all code 0 when never assigned. The characters are kept in
// UTF-8, composed (a letter and its accent are one character, as typed), as
// every text of the program is; a file that holds such a field
// gives it N bytes, one per character, in its code page (Latin1252.h), and
// says so where it reads and writes it.

#include "core/Latin1252.h"
#include "core/UnicodeText.h"
#include "core/Utf8Text.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace quav {

template <std::size_t N> class FixedText
{
public:
    static constexpr std::size_t size = N;

    FixedText() { clear(); }
    FixedText(std::string_view text) { assign(text); }

    // Composed, blank-padded, cut to N characters (never inside one). Bytes
    // that are not UTF-8 (a name from an 8-bit system that came this far)
    // are read as DecodeText reads them, so the field always holds text.
    void assign(std::string_view text)
    {
        const std::string composed = ComposeText(DecodeText(text));
        const std::string_view kept = LeftCharacters(composed, N);
        std::memcpy(m_bytes.data(), kept.data(), kept.size());
        m_used = kept.size();
        for (std::size_t i = CharacterCount(kept); i < N; ++i)
            m_bytes[m_used++] = ' ';
    }
    FixedText &operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    FixedText &operator=(const std::string &text)
    {
        assign(text);
        return *this;
    }
    FixedText &operator=(const char *text)
    {
        assign(text);
        return *this;
    }

    // All N characters, padding included.
    std::string raw() const { return std::string(m_bytes.data(), m_used); }
    // The text without its padding (see FixedToText).
    std::string text() const;

    bool neverAssigned() const
    {
        if (m_used != N)
            return false;
        for (std::size_t i = 0; i < N; ++i)
            if (m_bytes[i] != '\0')
                return false;
        return true;
    }
    void clear()
    {
        m_bytes.fill('\0');
        m_used = N;
    }

    bool operator==(const FixedText &o) const
    {
        return m_used == o.m_used && std::memcmp(m_bytes.data(), o.m_bytes.data(), m_used) == 0;
    }

private:
    // Room for N characters of up to four bytes each.
    std::array<char, 4 * N> m_bytes;
    std::size_t m_used = 0;
};

// The readers' rule for a fixed-length field: trailing blanks dropped; then a
// text that holds a code-0 character after its start is cut before it (kept
// as it stands), otherwise trailing code-0 characters and blanks are dropped.
// A never-assigned field (all code 0) gives the empty text.
std::string FixedToText(std::string_view text);

template <std::size_t N> std::string FixedText<N>::text() const
{
    return FixedToText(std::string_view(m_bytes.data(), m_used));
}

} // namespace quav
