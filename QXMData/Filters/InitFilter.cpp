#include "InitFilter.h"

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Bo_ns {

TInitFilter::TInitFilter(int ioState)
    : TTreeWalkFilter(bffWalk, fkInitFilter, ioState)
{}

TInitFilter::~TInitFilter() = default;

TFilterResult TInitFilter::Read(Platform::UStringView /*name*/, IBlockObject* object)
{
    if (!object)
        return GetResult();
    const Qxmutil_ns::TBAutoLock lock(LockOf(object), true, QXM_LOCATION);
    AddProcessedCount(1);
    Walk(*object);
    return GetResult();
}

TFilterResult TInitFilter::Write(Platform::UStringView /*name*/, IBlockObject* /*object*/)
{
    return GetResult();
}

template <class T>
TFilterResult TInitFilter::Zero(T& value)
{
    if (GetIOState() == ioClearValues)
        value = T{};
    return GetResult();
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, IBlockValue& value, const void*)
{
    if (GetIOState() == ioClearValues)
        value.Clear();
    return GetResult();
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, unsigned char& value)
{
    return Zero(value);
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, unsigned short& value)
{
    return Zero(value);
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, unsigned int& value)
{
    return Zero(value);
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, char& value)
{
    return Zero(value);
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, char16_t& value)
{
    return Zero(value);
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, short& value)
{
    return Zero(value);
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, int& value)
{
    return Zero(value);
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, std::int64_t& value)
{
    return Zero(value);
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, double& value)
{
    return Zero(value);
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, bool& value)
{
    return Zero(value);
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, Platform::TStream& /*stream*/)
{
    return GetResult();
}

TFilterResult
TInitFilter::DoIONamedBO(const char16_t* /*name*/, IBlockObject*& object, std::uint32_t id)
{
    if (GetIOState() == ioClearValues) {
        // An optional member is dropped; whoever owns it keeps it.
        if (id != 0)
            object = nullptr;
        return GetResult();
    }
    if (GetIOState() == ioResetChildren && object)
        ResetObject(object);
    return GetResult();
}

TFilterResult TInitFilter::DoIOPropertyList(IQXMPropertyManager& manager)
{
    if (PassesOverValues())
        return GetResult();
    return TTreeWalkFilter::DoIOPropertyList(manager);
}

bool TInitFilter::TakesFieldTexts() const
{
    return PassesOverValues() || TTreeWalkFilter::TakesFieldTexts();
}

bool TInitFilter::PassesOverValues() const
{
    return GetIOState() == ioClearValues || GetIOState() == ioResetChildren;
}

void TInitFilter::BeginBlock(TBlockFilter*& current,
                             const char16_t* name,
                             std::uint32_t& id,
                             std::uint32_t& option,
                             bool checkID,
                             std::int32_t fixedSize,
                             bool big)
{
    TTreeWalkFilter::BeginBlock(current, name, id, option, checkID, fixedSize, big);
    if (GetIOState() == ioClearValues) {
        id = 0;
        option = 0;
    }
}

}  // namespace Bo_ns
