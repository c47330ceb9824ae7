/*
 * Supplies the walk that concrete filters build on: one filter object goes through a whole tree,
 * and the DoIOObject methods of the tree's objects call back into it for their members. WalkTop
 * takes the lock and starts Walk; a sub-object comes back through DoIONamedBO and a property
 * through DoIOProperty, and both can lead to Walk again. FPath, pushed and popped by Walk, is the
 * state that stops this recursion from going round in circles. The DoIO overloads just answer the
 * current result, so a derived class overrides only those it needs.
 */
#include "TreeWalkFilter.h"

#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>

namespace Bo_ns {

TTreeWalkFilter::TTreeWalkFilter(std::uint16_t flags, std::int32_t kind, int ioState)
    : TBlockFilterBase(nullptr, flags, nullptr)
{
    SetFilterKind(kind);
    SetIOState(ioState);
}

TTreeWalkFilter::~TTreeWalkFilter() = default;

TFilterResult TTreeWalkFilter::Read(Platform::UStringView /*name*/, IBlockObject* /*object*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::WalkTop(IBlockObject* object, bool write, const char* location)
{
    if (!object)
        return GetResult();
    // The lock is held until the function returns, so it covers the whole walk below this object.
    const Qxmutil_ns::TBAutoLock lock(LockOf(object), write, location);
    Walk(*object);
    return GetResult();
}

void TTreeWalkFilter::ListProperties(IQXMPropertyManager& manager, TObjectsList& list)
{
    manager.ListProperties(list, false, u"");
    list.Sort();
}

void TTreeWalkFilter::Walk(IBlockObject& object)
{
    // A property may refer to the object itself or to one that encloses it; walking it again
    // would never end.
    const void* key = dynamic_cast<const void*>(&object);
    // The cast to void gives the address of the complete object, so one object reached through
    // different base classes has one key. Only the path is searched, not everything seen: with A
    // referring to B and B back to A, the second A is skipped, while an object referred to from
    // two separate branches is walked twice.
    if (std::find(FPath.begin(), FPath.end(), key) != FPath.end())
        return;
    FPath.push_back(key);
    TBlockFilter* self = this;
    try {
        object.DoIOObject(self);
    } catch (...) {
        // The key has to go on an exception as well; left in FPath, it would make a later walk of
        // this object return at once with nothing done.
        FPath.pop_back();
        throw;
    }
    FPath.pop_back();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, IBlockValue& /*value*/, const void*)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, unsigned char& /*value*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, unsigned short& /*value*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, unsigned int& /*value*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, char& /*value*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, char16_t& /*value*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, short& /*value*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, int& /*value*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, std::int64_t& /*value*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, double& /*value*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, bool& /*value*/)
{
    return GetResult();
}

TFilterResult TTreeWalkFilter::DoIO(const char16_t* /*name*/, Platform::TStream& /*stream*/)
{
    return GetResult();
}

TFilterResult
TTreeWalkFilter::DoIONamedBO(const char16_t* /*name*/, IBlockObject*& object, std::uint32_t)
{
    if (GetIOState() == ioWrite && object)
        Walk(*object);
    return GetResult();
}

IQXMClass* TTreeWalkFilter::GetReferencedObject(IQXMProperty& property)
{
    const ttyp* type = property.GetInfo().GetType();
    const TQXMPropertyData& value = property.GetCachedValue();
    // The declared type decides; only a property without one is judged by the type of its current
    // value.
    const Platform::VARTYPE code = type ? type->GetTypeCode() : value.GetVarType();
    if (code != Platform::VT_USERDEFINED)
        return nullptr;
    return value.AsObject();
}

TFilterResult TTreeWalkFilter::DoIOProperty(IQXMProperty& property)
{
    if (GetIOState() != ioWrite)
        return GetResult();
    IQXMClass* object = GetReferencedObject(property);
    if (!object)
        return GetResult();
    // Block objects go through the virtual DoIONamedBO, so a class that overrides it handles these
    // too. It takes the pointer by reference, but gets a local one here, so changing it would not
    // change the property.
    if (auto* blockObject = dynamic_cast<IBlockObject*>(object))
        return DoIONamedBO(property.GetInfo().GetName().c_str(), blockObject, 0);
    return DoIOReferencedValue(property, *object);
}

TFilterResult TTreeWalkFilter::DoIOReferencedValue(IQXMProperty& /*property*/,
                                                   IQXMClass& /*object*/)
{
    return GetResult();
}

void TTreeWalkFilter::BeginBlock(TBlockFilter*& current,
                                 const char16_t* /*name*/,
                                 std::uint32_t& /*id*/,
                                 std::uint32_t& /*option*/,
                                 bool /*checkID*/,
                                 std::int32_t /*fixedSize*/,
                                 bool /*big*/)
{
    current = this;
}

std::int32_t TTreeWalkFilter::EndBlock(TBlockFilter*& current, std::uint32_t /*option*/)
{
    // The result is only ever raised here, so a milder child cannot hide a worse one. A block that
    // ends with the same filter BeginBlock handed out fails the second test and leaves the result
    // alone.
    if (current && current != this && current->GetResult() >= frWarning
        && current->GetResult() > GetResult())
        ResetResult(current->GetResult());
    current = this;
    return -1;
}

}  // namespace Bo_ns
