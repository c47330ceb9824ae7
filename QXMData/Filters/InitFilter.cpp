#include "InitFilter.h"

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Bo_ns {

TInitFilter::TInitFilter(int ioState)
    : FIOState(ioState)
{}

TInitFilter::~TInitFilter() = default;

TBlockMsgVector& TInitFilter::GetMessages()
{
    if (!FMessages)
        FMessages = std::make_unique<TBlockMsgVector>(nullptr, 0, u"BlockMsg", 0);
    return *FMessages;
}

TFilterResult TInitFilter::Read(Platform::UStringView /*name*/, IBlockObject* object)
{
    if (!object)
        return FResult;
    const Qxmutil_ns::TBAutoLock lock(LockOf(object), true, QXM_LOCATION);
    AddProcessedCount(1);
    TBlockFilter* self = this;
    object->DoIOObject(self);
    return FResult;
}

TFilterResult TInitFilter::Write(Platform::UStringView /*name*/, IBlockObject* /*object*/)
{
    return FResult;
}

void TInitFilter::SetResult(TFilterResult code)
{
    if (code > FResult)
        FResult = code;
    if (code >= frWarning)
        AddBlockMsg(GetMessages(), code, GetContextText());
}

template <class T>
TFilterResult TInitFilter::Zero(T& value)
{
    if (FIOState == ioClearValues)
        value = T{};
    return FResult;
}

TFilterResult TInitFilter::DoIO(const char16_t* /*name*/, IBlockValue& value, const void*)
{
    if (FIOState == ioClearValues)
        value.Clear();
    return FResult;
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
    return FResult;
}

TFilterResult
TInitFilter::DoIONamedBO(const char16_t* /*name*/, IBlockObject*& object, std::uint32_t id)
{
    if (FIOState == ioClearValues) {
        // An optional member is dropped; whoever owns it keeps it.
        if (id != 0)
            object = nullptr;
        return FResult;
    }
    if (FIOState == ioResetChildren && object)
        ResetObject(object);
    return FResult;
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
    if (FIOState == ioClearValues) {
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
