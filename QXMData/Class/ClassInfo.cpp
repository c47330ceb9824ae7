/*
 * Holds a class id pointer, parameters and ownership flags, where the flags describe one
 * particular record and so take no part in copying or comparing.
 */
#include "ClassInfo.h"

#include <algorithm>

namespace Bo_ns {

TQXMClassInfo::TQXMClassInfo(const TQXMClassID* classID,
                             const TQXMVarParam& params,
                             std::uint8_t flags)
    : FParams(params)
    , FClassID(classID)
    , FFlags(flags)
{}

// Copying cfShared would keep the holder of the copy from ever freeing it, so the new holder marks
// the flags itself.
TQXMClassInfo::TQXMClassInfo(const TQXMClassInfo& other)
    : FParams(other.FParams)
    , FClassID(other.FClassID)
    , FFlags(0)
{}

TQXMClassInfo& TQXMClassInfo::operator=(const TQXMClassInfo& other)
{
    FParams = other.FParams;
    FClassID = other.FClassID;
    return *this;
}

void TQXMClassInfo::SetFlag(std::uint8_t mask, bool on)
{
    if (on)
        FFlags |= mask;
    else
        FFlags &= static_cast<std::uint8_t>(~mask);
}

bool TQXMClassInfo::IsEqual(const TQXMClassInfo& other) const
{
    // Equal addresses settle it without reading the ids, which also makes two null ids equal; a
    // single null differs from every id.
    const bool sameIds =
        FClassID == other.FClassID || (FClassID && other.FClassID && *FClassID == *other.FClassID);
    if (!sameIds || GetParamCount() != other.GetParamCount())
        return false;
    // With six parameters on both sides, only indexes 0 to 3 are compared.
    const std::size_t compared = std::min<std::size_t>(GetParamCount(), 4);
    for (std::size_t i = 0; i < compared; ++i) {
        if (FParams[i] != other.FParams[i])
            return false;
    }
    return true;
}

}  // namespace Bo_ns
