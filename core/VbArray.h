#pragma once

// An array with explicit lower and upper bounds (1..MaxE, 4321..MaxE, ...),
// resizable with its contents kept, as the per-minute and per-event arrays
// of a schedule are addressed. Out-of-range access throws std::out_of_range
// instead of touching memory it does not own.

#include <stdexcept>
#include <string>
#include <vector>

namespace quav {

template <typename T> class VbArray
{
public:
    VbArray() = default;
    VbArray(long lower, long upper) { redim(lower, upper); }

    // New bounds, every element value-initialised.
    void redim(long lower, long upper)
    {
        m_lower = lower;
        m_data.assign(upper >= lower ? static_cast<std::size_t>(upper - lower + 1) : 0, T{});
    }
    // New upper bound, contents kept (the lower bound stays).
    void redimPreserve(long upper)
    {
        m_data.resize(upper >= m_lower ? static_cast<std::size_t>(upper - m_lower + 1) : 0, T{});
    }
    void erase()
    {
        m_data.clear();
        m_lower = 1;
    }

    bool empty() const { return m_data.empty(); }
    long lower() const { return m_lower; }
    long upper() const { return m_lower + static_cast<long>(m_data.size()) - 1; }
    long count() const { return static_cast<long>(m_data.size()); }
    bool contains(long i) const { return i >= m_lower && i <= upper(); }

    T &operator[](long i) { return m_data[index(i)]; }
    const T &operator[](long i) const { return m_data[index(i)]; }
    // Element or a default value when i is outside the bounds.
    T valueAt(long i, T fallback = T{}) const { return contains(i) ? m_data[index(i)] : fallback; }

    std::vector<T> &data() { return m_data; }
    const std::vector<T> &data() const { return m_data; }

    bool operator==(const VbArray &o) const { return m_lower == o.m_lower && m_data == o.m_data; }

private:
    // Inlined into every access; the message is built out of line, only
    // when an access fails.
    std::size_t index(long i) const
    {
        if (i < m_lower || i > upper()) [[unlikely]]
            OutOfRange(i, m_lower, upper());
        return static_cast<std::size_t>(i - m_lower);
    }
    [[noreturn]] __attribute__((noinline, cold)) static void OutOfRange(long i, long lower,
                                                                        long upper)
    {
        throw std::out_of_range("Subscript out of range (" + std::to_string(i) + " not in " +
                                std::to_string(lower) + ".." + std::to_string(upper) + ")");
    }

    long m_lower = 1;
    std::vector<T> m_data;
};

} // namespace quav
