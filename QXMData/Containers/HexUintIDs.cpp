#include "HexUintIDs.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>

namespace Bo_ns {

const TQXMClassID ClassID_THexUintIDs{
    0x36A96391, 0xD43F, 0x4125, {0x96, 0xE4, 0xD1, 0x1F, 0x47, 0x76, 0xBF, 0x88}};

THexUintIDs::THexUintIDs(IBlockObject* parent,
                         std::uint32_t id,
                         const char16_t* elemName,
                         bool registered)
    : TBlockObject(parent, id, registered, 0)
    , IQXMClass(&ClassID_THexUintIDs)
    , FIDs(std::make_unique<TBVVector<THexUint>>(this, 2, elemName, 0))
{}

THexUintIDs::~THexUintIDs() = default;

void THexUintIDs::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, GetValuesElemName(), 1, 0);
        (void)filter->DoIO(u"FTag", FTag);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* ids = FIDs.get();
    (void)filter->DoIONamedBO(u"&FIDs", ids, 2);
}

bool THexUintIDs::SetTag(std::uint32_t tag)
{
    if (tag == FTag)
        return false;
    FTag = tag;
    return true;
}

Platform::UString FormatIDSet(const std::set<std::uint32_t>& ids)
{
    Platform::UString text = u"[";
    for (const std::uint32_t id : ids)
        text += Platform::Format(u"%d-", id);
    return text + u"]";
}

}  // namespace Bo_ns
