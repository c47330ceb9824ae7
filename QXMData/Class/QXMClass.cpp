#include "QXMClass.h"

#include <cassert>

namespace Bo_ns {

namespace {

TQXMClassInfo* TakeClassInfo(TQXMClassInfo* classInfo)
{
    assert(classInfo && "an object needs a class info");
    if (classInfo->HasFlag(TQXMClassInfo::cfShared))
        return classInfo;
    TQXMClassInfo* held =
        classInfo->HasFlag(TQXMClassInfo::cfOwned) ? new TQXMClassInfo(*classInfo) : classInfo;
    held->SetFlag(TQXMClassInfo::cfOwned, true);
    return held;
}

}  // namespace

IQXMClass::IQXMClass(TQXMClassInfo* classInfo)
    : FClassInfo(TakeClassInfo(classInfo))
{}

IQXMClass::IQXMClass(const TQXMClassID* classID)
    : FClassInfo(new TQXMClassInfo(classID, TQXMVarParam(), TQXMClassInfo::cfOwned))
{}

IQXMClass::IQXMClass(const IQXMClass& other)
    : FClassInfo(nullptr)
{
    TQXMClassInfo* source = other.GetClassInfo();
    if (source->HasFlag(TQXMClassInfo::cfShared)) {
        FClassInfo = source;
        return;
    }
    FClassInfo = new TQXMClassInfo(*source);
    FClassInfo->SetFlag(TQXMClassInfo::cfOwned, true);
}

IQXMClass::~IQXMClass()
{
    if (!FClassInfo->HasFlag(TQXMClassInfo::cfShared))
        delete FClassInfo;
    FClassInfo = nullptr;
}

TQXMClassInfo* IQXMClass::GetClassInfo() const
{
    return FClassInfo;
}

bool IQXMClass::Assign(const IQXMClass& /*source*/)
{
    return false;
}

std::unique_ptr<IQXMClass> IQXMClass::Clone() const
{
    return nullptr;
}

bool IQXMClass::CanClone() const
{
    return false;
}

void IQXMClass::TakeOverClassInfo(TQXMClassInfo* classInfo)
{
    if (!classInfo || classInfo == FClassInfo)
        return;
    TQXMClassInfo* taken = TakeClassInfo(classInfo);
    if (!FClassInfo->HasFlag(TQXMClassInfo::cfShared))
        delete FClassInfo;
    FClassInfo = taken;
}

void IQXMClass::SetClassID(const TQXMClassID* classID, const TQXMVarParam& params)
{
    FClassInfo->SetClassID(classID);
    FClassInfo->GetParams() = params;
}

IQXMClass& IQXMClass::AssignClassInfo(const IQXMClass& other)
{
    if (FClassInfo != other.FClassInfo)
        *FClassInfo = *other.FClassInfo;
    return *this;
}

}  // namespace Bo_ns
