/*
 * Gives selected edit objects, as their set label, the label they already report. Strings come in
 * by two routes, as values through DoIO and as things a property refers to through
 * DoIOReferencedValue; both end in ApplyLabel, which acts on the string's owner and not on the
 * string.
 */
#include "BlockFilterAutoLabel.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/Sync/LocationText.h>

namespace Bo_ns {

namespace {

constexpr std::uint32_t WantsAutoLabel = 0x01;

}  // namespace

TBlockFilterAutoLabel::TBlockFilterAutoLabel(int ioState)
    : TTreeWalkFilter(bffWalk, fkWalkingFilter, ioState)
{}

TBlockFilterAutoLabel::~TBlockFilterAutoLabel() = default;

TFilterResult TBlockFilterAutoLabel::Write(Platform::UStringView /*name*/, IBlockObject* object)
{
    // True asks for a write lock, because SetLabel is called on objects during the walk.
    return WalkTop(object, true, QXM_LOCATION);
}

TFilterResult
TBlockFilterAutoLabel::DoIO(const char16_t* /*name*/, IBlockValue& value, const void* /*key*/)
{
    if (GetIOState() != ioWrite)
        return GetResult();
    if (auto* text = dynamic_cast<TBVarString2*>(&value))
        ApplyLabel(*text);
    return GetResult();
}

TFilterResult TBlockFilterAutoLabel::DoIOReferencedValue(IQXMProperty& /*property*/,
                                                         IQXMClass& object)
{
    if (auto* text = dynamic_cast<TBVarString2*>(&object))
        ApplyLabel(*text);
    return GetResult();
}

void TBlockFilterAutoLabel::ApplyLabel(TBVarString2& value)
{
    auto* owner = dynamic_cast<IQXMEditObject*>(value.GetOwner());
    // A string without such an owner is passed over. The test looks at bit 0 alone: flags 0x05
    // pass, flags 0x04 do not.
    if (!owner || (owner->GetEditFlags() & WantsAutoLabel) == 0)
        return;
    (void)owner->SetLabel(owner->GetLabel());
}

}  // namespace Bo_ns
