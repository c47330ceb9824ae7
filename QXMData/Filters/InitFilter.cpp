#include "InitFilter.h"

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Bo_ns {

namespace {

// The flag word the init filter has always shown the data classes.
constexpr std::uint16_t InitFilterFlags = 0x10;

}  // namespace

TInitFilter::TInitFilter(int ioState)
    : TBlockFilterBase(nullptr, InitFilterFlags, nullptr)
{
    SetFilterKind(fkInitFilter);
    SetIOState(ioState);
}

TInitFilter::~TInitFilter() = default;

TFilterResult TInitFilter::Read(Platform::UStringView /*name*/, IBlockObject* object)
{
    if (!object)
        return GetResult();
    const Qxmutil_ns::TBAutoLock lock(LockOf(object), true, QXM_LOCATION);
    AddProcessedCount(1);
    TBlockFilter* self = this;
    object->DoIOObject(self);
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

void TInitFilter::BeginBlock(TBlockFilter*& current,
                             const char16_t* /*name*/,
                             std::uint32_t& id,
                             std::uint32_t& option,
                             bool /*checkID*/,
                             std::int32_t /*fixedSize*/,
                             bool /*big*/)
{
    current = this;
    if (GetIOState() == ioClearValues) {
        id = 0;
        option = 0;
    }
}

std::int32_t TInitFilter::EndBlock(TBlockFilter*& current, std::uint32_t /*option*/)
{
    if (current && current != this && current->GetResult() >= frWarning)
        SetResult(current->GetResult());
    current = this;
    return -1;
}

}  // namespace Bo_ns
