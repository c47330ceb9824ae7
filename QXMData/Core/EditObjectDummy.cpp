#include "EditObjectDummy.h"

#include <QXMData/Class/QxmClassBroker.h>

namespace Bo_ns {

const TQXMClassID ClassID_TQXMEditObjectDummy{
    0x05234141, 0xC277, 0x4DD7, {0xAE, 0x4C, 0xAC, 0x43, 0xCC, 0xC9, 0x5E, 0xEE}};

TQXMClassInfo* TQXMEditObjectDummy::SharedClassInfo()
{
    // Never destroyed: a dummy may outlive the statics of this file at program end.
    static TQXMClassInfo* const shared =
        new TQXMClassInfo(&ClassID_TQXMEditObjectDummy, TQXMVarParam(), TQXMClassInfo::cfShared);
    return shared;
}

TQXMEditObjectDummy::TQXMEditObjectDummy(Platform::UStringView caption,
                                         std::int32_t first,
                                         std::intptr_t second)
    : IQXMClass(SharedClassInfo())
    , FCaption(caption)
    , FFirst(first)
    , FSecond(second)
{}

TQXMEditObjectDummy::TQXMEditObjectDummy(IBlockObject* /*owner*/)
    : IQXMClass(SharedClassInfo())
{}

TQXMEditObjectDummy::TQXMEditObjectDummy(const TQXMEditObjectDummy& other)
    : TQXMEditObject(other)
    , IQXMClass(other)
    , FCaption(other.FCaption)
    , FFirst(other.FFirst)
    , FSecond(other.FSecond)
{}

TQXMEditObjectDummy::~TQXMEditObjectDummy() = default;

std::unique_ptr<IQXMClass> TQXMEditObjectDummy::Create(IBlockObject* owner,
                                                       TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TQXMEditObjectDummy>(owner);
}

bool TQXMEditObjectDummy::SetLabel(Platform::UStringView label)
{
    if (label == FCaption)
        return false;
    FCaption = Platform::UString(label);
    return true;
}

void TQXMEditObjectDummy::AssignEditObject(const IQXMEditObject& source)
{
    const auto* other = dynamic_cast<const TQXMEditObjectDummy*>(&source);
    if (!other || other == this)
        return;
    FCaption = other->FCaption;
    FFirst = other->FFirst;
    FSecond = other->FSecond;
}

bool TQXMEditObjectDummy::IsSame(const IQXMEditObject* other) const
{
    const auto* dummy = dynamic_cast<const TQXMEditObjectDummy*>(other);
    if (!dummy)
        return TQXMEditObject::IsSame(other);
    return dummy->FFirst == FFirst && dummy->FSecond == FSecond && dummy->FCaption == FCaption;
}

bool TQXMEditObjectDummy::AssignFrom(const IQXMClass* source)
{
    const auto* edit = dynamic_cast<const IQXMEditObject*>(source);
    if (!edit)
        return false;
    AssignEditObject(*edit);
    return true;
}

std::unique_ptr<IQXMClass> TQXMEditObjectDummy::Clone() const
{
    // The broker hands the copy to Create, which takes the shared class info instead, so the
    // copy is this function's to free.
    const auto copy = std::make_unique<TQXMClassInfo>(*GetClassInfo());
    TQXMClassInfo* info = copy.get();
    std::unique_ptr<IQXMClass> clone =
        TQXMClassBroker::GetInstance().CreateObject(&ClassID_TQXMEditObjectDummy, nullptr, &info);
    if (clone)
        clone->Assign(*this);
    return clone;
}

}  // namespace Bo_ns
