#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Bo_ns {

namespace CachedCastDetail {

// Sixty-four casts of one target type per thread: the hot paths cast objects of a handful of
// classes, over and over.
constexpr std::size_t Slots = 64;
constexpr std::ptrdiff_t NoTarget = PTRDIFF_MIN;

struct TEntry
{
    const void* VTable = nullptr;
    std::ptrdiff_t Offset = NoTarget;
};

inline std::size_t SlotOf(const void* vtable)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(vtable);
    return static_cast<std::size_t>((bits >> 3) * 0x9E3779B97F4A7C15ull >> 58) % Slots;
}

}  // namespace CachedCastDetail

/// dynamic_cast<To*>(from), remembered per thread for every virtual table met: a cast across a
/// deep hierarchy with virtual bases walks its whole type description each time, and the
/// object trees cast every element several times while they are built, read and destroyed.
///
/// The answer of a dynamic_cast depends on nothing but the virtual table of the subobject it
/// starts from: that table names the most derived type, where the subobject lies in it, and
/// the offsets of its virtual bases, and an object under construction or destruction has a
/// table of its own for each stage. So the distance from `from` to the answer is kept under
/// the table's address. Objects of libraries that are unloaded while the program runs must
/// not be cast here, since a later table could take the address of a former one.
template <class To, class From>
To* CachedCast(From* from)
{
    static_assert(std::is_polymorphic_v<From>, "only objects with a virtual table can be cast");
    if (!from)
        return nullptr;
    using namespace CachedCastDetail;
    // Itanium C++ ABI: every polymorphic subobject starts with its virtual table pointer.
    const void* vtable = *reinterpret_cast<const void* const*>(from);
    thread_local TEntry cache[Slots];
    TEntry& entry = cache[SlotOf(vtable)];
    auto* start = reinterpret_cast<char*>(const_cast<std::remove_cv_t<From>*>(from));
    if (entry.VTable != vtable) {
        To* cast = dynamic_cast<To*>(from);
        entry.VTable = vtable;
        entry.Offset = cast ? reinterpret_cast<const char*>(cast) - start : NoTarget;
        return cast;
    }
    return entry.Offset == NoTarget ? nullptr : reinterpret_cast<To*>(start + entry.Offset);
}

}  // namespace Bo_ns
