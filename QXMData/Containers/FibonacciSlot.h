#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace Bo_ns {

// Fibonacci hashing for open-addressing tables of a power of two of slots: the slot is the
// top bits of the key's product with 2^64 / phi. Its low bits would depend only on the key's
// low bits, which keys made one after another (addresses of objects of one size, numbers of
// one scheme) often share: they would crowd into a fraction of the slots.

/// The shift of FibonacciSlot for a table of that many slots, a power of two.
constexpr int FibonacciShift(std::size_t slotCount)
{
    return 64 - std::countr_zero(slotCount);
}

/// The key's slot in a table whose shift is given.
constexpr std::size_t FibonacciSlot(std::uint64_t key, int shift)
{
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
}

}  // namespace Bo_ns
