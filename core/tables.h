// Fixed-capacity tables of live objects, whose removals shift later entries down in order.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace zb {

// Takes slot i out of a table of count live entries: every later entry moves down one slot,
// in order. Returns the new count.
template <typename T, size_t N>
int32_t RemoveSlot(std::array<T, N>& table, int32_t count, int32_t i)
{
    std::move(table.begin() + i + 1, table.begin() + count, table.begin() + i);
    return count - 1;
}

// A live-object table of fixed capacity: entries in entries 0 to count - 1 without gaps, new
// ones appended at the end, a removal shifting every later entry down (the order is
// observable in hit limits and cheat clicks). Slots past the count keep what was last there.
template <typename T, int32_t N>
struct LiveTable {
    static constexpr int32_t capacity = N;

    std::array<T, N> entries{};
    int32_t count = 0;

    T& operator[](size_t i) { return entries[i]; }
    const T& operator[](size_t i) const { return entries[i]; }

    bool full() const { return count >= N; }
    // Refused (false, nothing written) when the table is full.
    bool append(const T& entry)
    {
        if (full())
            return false;
        entries[static_cast<size_t>(count++)] = entry;
        return true;
    }
    // A slot outside the live entries is no entry: nothing happens.
    void removeAt(int32_t i)
    {
        if (i >= 0 && i < count)
            count = RemoveSlot(entries, count, i);
    }
    // Every slot zeroed, none live.
    void clear()
    {
        entries.fill(T{});
        count = 0;
    }
};

} // namespace zb
