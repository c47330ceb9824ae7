/*
 * Offers LocalizeID(0) to the values and referenced things of a tree. DoIO and DoIOReferencedValue
 * both pass what they get to Localize, which drops anything without IIDLocalize; what the call
 * answers is ignored and does not reach the filter's result.
 */
#include "BlockFilterIDLocalizer.h"

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/IDLocalizeIntf.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Sync/LocationText.h>

namespace Bo_ns {

namespace {

template <class T>
void Localize(T& thing)
{
    if (auto* localizable = dynamic_cast<IIDLocalize*>(&thing))
        (void)localizable->LocalizeID(0);
}

}  // namespace

TBlockFilterIDLocalizer::TBlockFilterIDLocalizer(int ioState)
    : TTreeWalkFilter(bffWalk, fkIDLocalizerFilter, ioState)
{}

TBlockFilterIDLocalizer::~TBlockFilterIDLocalizer() = default;

TFilterResult TBlockFilterIDLocalizer::Write(Platform::UStringView /*name*/, IBlockObject* object)
{
    return WalkTop(object, true, QXM_LOCATION);
}

TFilterResult
TBlockFilterIDLocalizer::DoIO(const char16_t* /*name*/, IBlockValue& value, const void* /*key*/)
{
    if (GetIOState() == ioWrite)
        Localize(value);
    return GetResult();
}

TFilterResult TBlockFilterIDLocalizer::DoIOReferencedValue(IQXMProperty& /*property*/,
                                                           IQXMClass& object)
{
    // No state test is needed here: DoIOProperty of the base comes this far only in ioWrite.
    Localize(object);
    return GetResult();
}

}  // namespace Bo_ns
