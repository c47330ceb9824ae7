#pragma once

#include <HWDB/XMLParser/Core/HWInfoTypes.h>

#include <vector>

namespace Hwinfo_ns {

/// While it lives, this thread fills one data set (an import or a read of its stored form):
/// the object vectors make their elements with the database's makers, looked up in the class
/// registry once for the whole filling instead of once per element. Scopes nest; the
/// innermost counts.
class TDataSetFilling
{
public:
    TDataSetFilling();
    ~TDataSetFilling();
    TDataSetFilling(const TDataSetFilling&) = delete;
    TDataSetFilling& operator=(const TDataSetFilling&) = delete;

    /// The innermost filling of this thread, or null.
    static TDataSetFilling* Current();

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
    // A few dozen classes at most: a short list beats a map.
    std::vector<TMaker> FMakers;
};

}  // namespace Hwinfo_ns
