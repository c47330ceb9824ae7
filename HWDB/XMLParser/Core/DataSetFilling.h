#pragma once

#include <HWDB/XMLParser/Core/HWInfoTypes.h>

#include <cstddef>
#include <vector>

namespace Platform {
class TObjectArena;
}  // namespace Platform

namespace Hwinfo_ns {

/// The arena of one data set's objects: made on first use, closed when its holder (the data
/// set, which holds it before all its other members) goes.
class TDataSetArena
{
public:
    TDataSetArena() = default;
    ~TDataSetArena();
    TDataSetArena(const TDataSetArena&) = delete;
    TDataSetArena& operator=(const TDataSetArena&) = delete;

    Platform::TObjectArena* Get();
    /// The objects taken from the arena and not yet deleted; 0 before its first use.
    std::size_t LiveObjects() const;

private:
    Platform::TObjectArena* FArena = nullptr;
};

/// While it lives, this thread fills one data set (an import or a read of its stored form):
/// the database objects made on this thread are taken from the data set's arena (from the
/// heap without one), and the object vectors make their elements with the database's makers,
/// looked up in the class registry once for the whole filling instead of once per element.
/// Scopes nest; the innermost counts, so a scope without arena makes objects that belong
/// elsewhere on the heap.
class TDataSetFilling
{
public:
    explicit TDataSetFilling(Platform::TObjectArena* arena = nullptr);
    ~TDataSetFilling();
    TDataSetFilling(const TDataSetFilling&) = delete;
    TDataSetFilling& operator=(const TDataSetFilling&) = delete;

    /// The innermost filling of this thread, or null.
    static TDataSetFilling* Current();
    Platform::TObjectArena* Arena() const { return FArena; }

    /// The maker of the class's objects, asked of the class registry on the first call for
    /// the class; null when the registry does not make the class with the database's own
    /// factory.
    THWInfoMakeFunction MakerOf(const Bo_ns::TQXMClassID* classID);

private:
    struct TMaker
    {
        const Bo_ns::TQXMClassID* ClassID;
        THWInfoMakeFunction Make;
    };

    TDataSetFilling* FOuter;
    Platform::TObjectArena* FArena;
    // A few dozen classes at most: a short list beats a map.
    std::vector<TMaker> FMakers;
};

}  // namespace Hwinfo_ns
