#pragma once

// A fixed-length text field as records store it: one byte per character,
// blank-padded when assigned, all zero bytes when never assigned.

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

    FixedText() { m_bytes.fill('\0'); }
    FixedText(std::string_view text) { assign(text); }

    // Blank-padded, cut to N characters.
    void assign(std::string_view text)
    {
        const std::size_t n = text.size() < N ? text.size() : N;
        std::memcpy(m_bytes.data(), text.data(), n);
        for (std::size_t i = n; i < N; ++i)
            m_bytes[i] = ' ';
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

    // All N bytes, padding included.
    std::string raw() const { return std::string(m_bytes.data(), N); }
    // The text without its padding (see FixedToText).
    std::string text() const;

    bool neverAssigned() const
    {
        for (char c : m_bytes)
            if (c != '\0')
                return false;
        return true;
    }
    void clear() { m_bytes.fill('\0'); }

    char *data() { return m_bytes.data(); }
    const char *data() const { return m_bytes.data(); }

    bool operator==(const FixedText &o) const { return m_bytes == o.m_bytes; }

private:
    std::array<char, N> m_bytes;
};

// The readers' rule for a fixed-length field: trailing blanks dropped; then a
// text that holds a code-0 character after its start is cut before it (kept
// as it stands), otherwise trailing code-0 characters and blanks are dropped.
// A never-assigned field (all code 0) gives the empty text.
std::string FixedToText(std::string_view text);

template <std::size_t N> std::string FixedText<N>::text() const
{
    return FixedToText(std::string_view(m_bytes.data(), N));
}

} // namespace quav
