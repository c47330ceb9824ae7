#include "TestFilter.h"

#include <Platform/Io/Stream.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <cstring>
#include <type_traits>

using namespace Bo_ns;

namespace Testing {

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return static_cast<std::uint32_t>(in[at]) << 24 | static_cast<std::uint32_t>(in[at + 1]) << 16
           | static_cast<std::uint32_t>(in[at + 2]) << 8 | in[at + 3];
}

}  // namespace

TTestFilter::TTestFilter(Platform::TStream& stream, std::uint16_t flags)
    : FBytes(FData)
    , FStream(&stream)
    , FFlags(flags)
{}

TTestFilter::TTestFilter(TTestFilter* parent, const char16_t* name)
    : FBytes(parent->FBytes)
    , FFlags(parent->FFlags)
    , FShowProgress(parent->FShowProgress)
    , FParent(parent)
    , FBlockName(name)
    , FIOState(parent->FIOState)
    , FDepth(parent->FDepth + 1)
{}

TTestFilter::~TTestFilter() = default;

void TTestFilter::SetResult(TFilterResult code)
{
    if (code > FResult)
        FResult = code;
    // Codes above 98 are what the real filters turn into messages of the whole walk.
    TTestFilter* top = this;
    while (top->FParent)
        top = top->FParent;
    if (code >= frWarning && code > top->FWorstMessage)
        top->FWorstMessage = code;
    if (code >= frWarning)
        AddBlockMsg(GetMessages(), code, GetContextText());
}

TBlockMsgVector& TTestFilter::GetMessages()
{
    TTestFilter* top = this;
    while (top->FParent)
        top = top->FParent;
    if (!top->FMessages)
        top->FMessages = std::make_unique<TBlockMsgVector>(nullptr, 0, u"BlockMsg", 0);
    return *top->FMessages;
}

TFilterResult TTestFilter::Walk(Platform::UStringView /*name*/, IBlockObject* object, int state)
{
    FIOState = state;
    FResult = frOk;
    FWorstMessage = frOk;
    FMessages.reset();
    FListPending = false;
    IBlockObject* top = object;
    // The walk's answer is the worst result the filter kept, not the top block's.
    (void)DoIONamedBO(u"", top, 0);
    return FWorstMessage;
}

TFilterResult TTestFilter::Read(Platform::UStringView name, IBlockObject* object)
{
    if ((FFlags & bffContinue) == 0)
        FStream->SetPosition(0);
    const std::int64_t start = FStream->GetPosition();
    FData.resize(static_cast<std::size_t>(FStream->GetSize() - start));
    if (!FData.empty())
        FStream->ReadBuffer(FData.data(), static_cast<std::int64_t>(FData.size()));
    FPos = 0;
    FEnd = FData.size();
    const TFilterResult result = Walk(name, object, ioRead);
    FStream->SetPosition(start + static_cast<std::int64_t>(FPos));
    if (IsFilterSuccess(result) && object)
        object->DoAfterLoading(this);
    return result;
}

TFilterResult TTestFilter::Write(Platform::UStringView name, IBlockObject* object)
{
    FBody.clear();
    const TFilterResult result = Walk(name, object, ioWrite);
    if ((FFlags & bffContinue) == 0)
        FStream->SetPosition(0);
    if (!FBody.empty())
        FStream->WriteBuffer(FBody.data(), static_cast<std::int64_t>(FBody.size()));
    return result;
}

template <class T>
TFilterResult TTestFilter::Number(T& value)
{
    if (FResult >= frError)
        return FResult;
    if (FIOState == ioWrite) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        for (std::size_t i = sizeof(T); i > 0; --i)
            FBody.push_back(raw[i - 1]);
        return FResult;
    }
    if (FResult == frBlockTooShort)
        return FResult;  // every further value of an ended block is skipped
    if (FPos >= FEnd) {
        SetResult(FListPending ? frEndOfList : frBlockTooShort);
        FListPending = false;
        return FResult;
    }
    if (FPos + sizeof(T) > FEnd) {
        SetResult(frValuePastBlock);
        return FResult;
    }
    unsigned char raw[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        raw[sizeof(T) - 1 - i] = FBytes[FPos + i];
    std::memcpy(&value, raw, sizeof(T));
    FPos += sizeof(T);
    return FResult;
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, IBlockValue& value, const void*)
{
    if (FResult >= frError)
        return FResult;
    const bool reading = FIOState != ioWrite;
    if (reading && FResult == frBlockTooShort)
        return FResult;  // every further value of an ended block is skipped
    const bool wide = (FFlags & bffWideStrings) != 0;
    std::uint8_t byte = 0;
    std::uint8_t buffer[65535];
    std::uint8_t* image = value.GetBinary(this, wide, byte, buffer, sizeof(buffer));
    const std::int32_t size = value.GetSize(this, wide);
    const std::size_t lengthField = size >= 0 ? 0 : (value.HasWordLength() ? 2 : 1);
    if (!reading) {
        std::size_t count = static_cast<std::size_t>(size);
        if (size < 0)
            count = lengthField + (lengthField == 2 ? (image[0] << 8 | image[1]) : image[0]);
        FBody.insert(FBody.end(), image, image + count);
    } else if (FPos >= FEnd) {
        SetResult(FListPending ? frEndOfList : frBlockTooShort);
        FListPending = false;
    } else {
        std::size_t count = static_cast<std::size_t>(size);
        if (size < 0) {
            if (FPos + lengthField > FEnd) {
                SetResult(frValuePastBlock);
                value.SetBinary(this, wide, byte, false, image);
                return FResult;
            }
            count = lengthField
                    + (lengthField == 2 ? (FBytes[FPos] << 8 | FBytes[FPos + 1]) : FBytes[FPos]);
        }
        if (FPos + count > FEnd) {
            SetResult(frValuePastBlock);
            value.SetBinary(this, wide, byte, false, image);
            return FResult;
        }
        std::memcpy(image, FBytes.data() + FPos, count);
        FPos += count;
    }
    value.SetBinary(this, wide, byte, reading, image);
    return FResult;
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, unsigned char& value)
{
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, unsigned short& value)
{
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, unsigned int& value)
{
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, char& value)
{
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, char16_t& value)
{
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, short& value)
{
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, int& value)
{
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, std::int64_t& value)
{
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, double& value)
{
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, bool& value)
{
    unsigned char byte = value ? 1 : 0;
    const TFilterResult result = Number(byte);
    value = byte != 0;
    return result;
}

TFilterResult TTestFilter::DoIO(const char16_t* /*name*/, Platform::TStream& stream)
{
    if (FResult >= frError)
        return FResult;
    if (FIOState == ioWrite) {
        // The whole content goes into the block, whatever the stream's position.
        const std::int64_t size = stream.GetSize();
        const std::size_t start = FBody.size();
        FBody.resize(start + static_cast<std::size_t>(size));
        stream.SetPosition(0);
        if (size > 0)
            stream.ReadBuffer(FBody.data() + start, size);
        return FResult;
    }
    // Reading appends what remains of the block at the stream's position.
    if (FPos < FEnd)
        stream.WriteBuffer(FBytes.data() + FPos, static_cast<std::int64_t>(FEnd - FPos));
    FPos = FEnd;
    return FResult;
}

TFilterResult
TTestFilter::DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id)
{
    const bool writing = FIOState == ioWrite;
    if (writing && !object)
        return FResult;
    if (object)
        object->BeforeIO(*this);
    std::uint32_t blockID = id;
    if (writing && id == 0)
        blockID = object->GetID();
    std::uint32_t option = object ? object->GetBlockOptionRef() : 0;
    TBlockFilter* child = this;
    BeginBlock(child, name, blockID, option, id != 0, object ? object->GetFixedBlockSize() : -1,
               object && object->IsBigBlock());
    const TFilterResult childResult = child->GetResult();
    if (FResult != frOk || (childResult != frOk && childResult != frEndOfBlock)) {
        if (!writing && object)
            object->ClearWithoutNotify();
    } else if (object) {
        const auto blockOption = static_cast<std::uint8_t>(option);
        object->SetBlockOption(blockOption);
        if (!writing && (object->GetOptions() & booKeepID) == 0)
            object->SetID(blockID, sidQuiet);
        child->SetCurrentObject(object);
        const Qxmutil_ns::TBAutoLock lock(LockOf(object), !writing, QXM_LOCATION);
        AddProcessedCount(1);
        object->DoIOObject(child);
    }
    EndBlock(child, option);
    return FResult;
}

void TTestFilter::BeginBlock(TBlockFilter*& current,
                             const char16_t* name,
                             std::uint32_t& id,
                             std::uint32_t& option,
                             bool checkID,
                             std::int32_t /*fixedSize*/,
                             bool /*big*/)
{
    auto* parent = static_cast<TTestFilter*>(current);
    parent->FOpenChild.reset(new TTestFilter(parent, name));
    TTestFilter* child = parent->FOpenChild.get();
    child->FBlockID = id;
    current = child;
    if (parent->FIOState == ioWrite || parent->FResult >= frError)
        return;
    if (parent->FPos >= parent->FEnd || parent->FResult == frEndOfBlock) {
        if (parent->FListPending) {
            parent->SetResult(frEndOfList);
            parent->FListPending = false;
        } else {
            parent->SetResult(checkID ? frEndOfBlock : frBlockTooShort);
        }
        return;
    }
    if (parent->FResult != frOk)
        return;
    if (parent->FPos + HeaderSize > parent->FEnd) {
        parent->SetResult(frStreamTooShort);
        return;
    }
    const std::uint32_t readID = GetU32(FBytes, parent->FPos);
    const std::uint32_t readOption = GetU32(FBytes, parent->FPos + 4);
    const std::uint32_t size = GetU32(FBytes, parent->FPos + 8);
    if (parent->FPos + HeaderSize + size > parent->FEnd) {
        parent->SetResult(frStreamTooShort);
        return;
    }
    if (checkID && readID != id) {
        child->FResult = frOtherBlockID;  // the block stays for the following members
        return;
    }
    child->FHeaderRead = true;
    child->FStart = parent->FPos + HeaderSize;
    child->FPos = child->FStart;
    child->FEnd = child->FPos + size;
    id = readID;
    option = readOption;
}

std::int32_t TTestFilter::EndBlock(TBlockFilter*& current, std::uint32_t option)
{
    auto* child = static_cast<TTestFilter*>(current);
    TTestFilter* parent = child->FParent;
    std::int32_t size = 0;
    parent->FProcessed += child->FProcessed;
    if (parent->FIOState == ioWrite) {
        if (parent->FResult < frError) {
            PutU32(parent->FBody, child->FBlockID);
            PutU32(parent->FBody, option);
            PutU32(parent->FBody, static_cast<std::uint32_t>(child->FBody.size()));
            parent->FBody.insert(parent->FBody.end(), child->FBody.begin(), child->FBody.end());
        }
        size = static_cast<std::int32_t>(child->FBody.size());
    } else if (child->FHeaderRead) {
        if (child->FPos < child->FEnd && child->FResult < frError)
            child->SetResult(frBlockTooLong);
        parent->FPos = child->FEnd;
        size = static_cast<std::int32_t>(child->FEnd - child->FStart);
        if (parent->FPos == parent->FEnd)
            parent->SetResult(frEndOfBlock);
    }
    // An error climbs to the top as each block ends; its message was recorded where it arose.
    if (child->FResult >= frError && child->FResult > parent->FResult)
        parent->FResult = child->FResult;
    current = parent;
    parent->FOpenChild.reset();  // the child itself
    return size;
}

std::int32_t TTestFilter::GetBlockSize() const
{
    return static_cast<std::int32_t>(FIOState == ioWrite ? FBody.size() : FEnd - FPos);
}

std::int64_t TTestFilter::GetBlockBytesLeft() const
{
    return FIOState == ioWrite ? -1 : static_cast<std::int64_t>(FEnd - FPos);
}

std::uint32_t TTestFilter::PeekBlockID()
{
    if (FIOState != ioRead || FResult >= frError || FPos + HeaderSize > FEnd)
        return 0;
    return GetU32(FBytes, FPos);
}

void TTestFilter::SkipBlock(std::uint32_t id, bool onlyThatID)
{
    if (FIOState != ioRead || FResult >= frError || FPos + HeaderSize > FEnd)
        return;
    if (onlyThatID && GetU32(FBytes, FPos) != id)
        return;
    const std::size_t end = FPos + HeaderSize + GetU32(FBytes, FPos + 8);
    FPos = end > FEnd ? FEnd : end;
}

bool TTestFilter::SeekToBlock(std::uint32_t id)
{
    if (FIOState != ioRead || FResult >= frError)
        return false;
    FPos = FStart;
    while (FPos + HeaderSize <= FEnd) {
        if (GetU32(FBytes, FPos) == id) {
            // The block found is read next, though an earlier one ended at the block's end.
            if (FResult == frEndOfBlock)
                FResult = frOk;
            return true;
        }
        const std::size_t before = FPos;
        SkipBlock(id, false);
        if (FPos == before)
            break;
    }
    FPos = FStart;
    return false;
}

template <class T>
TFilterResult TTestFilter::PropertyNumber(IQXMProperty& property, Platform::VARTYPE type)
{
    TQXMPropertyData& value = property.GetCachedValue();
    T number{};
    if (FIOState == ioWrite) {
        if constexpr (std::is_same_v<T, double>)
            number = value.AsDouble();
        else
            number = static_cast<T>(value.GetPayloadBits());
    }
    const std::size_t before = FPos;
    const TFilterResult result = Number(number);
    if (FIOState != ioRead || FPos == before)
        return result;
    if constexpr (std::is_same_v<T, double>) {
        if (type == Platform::VT_R4)
            value = TQXMPropertyData(static_cast<float>(number));
        else
            value = TQXMPropertyData(number);
    } else {
        value.SetPayloadBits(static_cast<std::make_unsigned_t<T>>(number));
        value.SetVarType(type);
    }
    return result;
}

TFilterResult TTestFilter::DoIOProperty(IQXMProperty& property)
{
    const TQXMPropertyInfoTypesEx& info = property.GetInfo();
    const tstor* storage = info.GetStorage();
    if (storage && storage->Kind != tskNone && storage->Kind != tskProperty)
        return FResult;
    const ttyp* type = info.GetType();
    const Platform::VARTYPE code =
        type ? type->GetTypeCode() : property.GetCachedValue().GetVarType();
    switch (code) {
    case Platform::VT_I1:
        return PropertyNumber<char>(property, code);
    case Platform::VT_UI1:
        return PropertyNumber<unsigned char>(property, code);
    case Platform::VT_I2:
        return PropertyNumber<short>(property, code);
    case Platform::VT_UI2:
        return PropertyNumber<unsigned short>(property, code);
    case Platform::VT_I4:
        return PropertyNumber<int>(property, code);
    case Platform::VT_UI4:
        return PropertyNumber<unsigned int>(property, code);
    case Platform::VT_R4:
    case Platform::VT_R8:
        return PropertyNumber<double>(property, code);
    case Platform::VT_USERDEFINED: {
        IQXMClass* object = property.GetCachedValue().AsObject();
        if (auto* value = dynamic_cast<IBlockValue*>(object))
            return DoIO(info.GetName().c_str(), *value, value);
        if (auto* blockObject = dynamic_cast<IBlockObject*>(object)) {
            IBlockObject* member = blockObject;
            return DoIONamedBO(info.GetName().c_str(), member, 0);
        }
        return FResult;
    }
    default:
        return FResult;
    }
}

void TTestFilter::BeginList()
{
    if (FIOState != ioWrite)
        FListPending = true;
}

Platform::UString TTestFilter::GetContextText() const
{
    Platform::UString text = FParent ? FParent->GetContextText() : Platform::UString();
    for (const char16_t* c = FBlockName; c && *c; ++c) {
        const bool alphanumeric =
            (*c >= u'a' && *c <= u'z') || (*c >= u'A' && *c <= u'Z') || (*c >= u'0' && *c <= u'9');
        if (alphanumeric)
            text += *c;
    }
    return text + u":";
}

TBlockFilterFactory TestFilterFactory()
{
    return [](TFilterType, Platform::TStream& stream, std::uint16_t flags,
              const TBlockFilterVersion*) { return std::make_unique<TTestFilter>(stream, flags); };
}

}  // namespace Testing
