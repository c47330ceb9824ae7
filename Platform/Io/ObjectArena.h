#pragma once

#include <Platform/Io/PageArena.h>

#include <atomic>
#include <cstddef>

namespace Platform {

/// The memory of many objects that end together, taken in order from a page arena. Its owner
/// makes it with Create and ends it with Close; every object taken holds it until the object
/// is released, so the memory goes when the owner has closed the arena and the last object is
/// released, whichever comes last. An object that outlives its owner's close is a fault of
/// whoever kept it: a debug build fails its assertion in Close, a release build keeps the
/// memory until that object goes.
///
/// A sanitizer build takes each object from the heap and gives it back on release: its checks
/// see every object's end and the pointers an object holds, which memory it does not track
/// would hide from the leak check.
class TObjectArena
{
public:
    /// Every object's memory is aligned to this.
    static constexpr std::size_t Alignment = alignof(std::max_align_t);

    /// A new, open arena.
    static TObjectArena* Create();
    /// The owner's end; the arena must not be used by the owner afterwards.
    void Close() noexcept;

    TObjectArena(const TObjectArena&) = delete;
    TObjectArena& operator=(const TObjectArena&) = delete;

    /// The memory of one object of so many bytes; raises std::bad_alloc when the system has
    /// none. One thread at a time.
    void* Allocate(std::size_t bytes);
    /// The object at memory, taken from the arena, is gone; its memory stays taken until the
    /// arena goes (a sanitizer build gives it back at once). Any thread.
    void Release(void* memory) noexcept;

    /// The objects taken and not yet released.
    std::size_t LiveObjects() const noexcept;

private:
    TObjectArena() = default;
    ~TObjectArena() = default;
    void Unref() noexcept;

    TPageArena FPages;
    // The live objects, plus one while the owner has not closed the arena.
    std::atomic<std::size_t> FRefs{1};
    bool FClosed = false;
};

}  // namespace Platform
