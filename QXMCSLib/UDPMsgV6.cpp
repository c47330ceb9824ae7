#include "UDPMsgV6.h"

#include <Platform/Diag/DebugOutput.h>
#include <Platform/Text/Format.h>
#include <QXMCSLib/BCDevice.h>
#include <QXMCSLib/BCLogic.h>
#include <QXMCSLib/BCRouting.h>
#include <QXMCSLib/ByteSwap.h>
#include <QXMCSLib/RecordFields.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <cstring>

namespace Qxmcslib_ns {

const Bo_ns::TQXMClassID ClassID_TUDPMsgV6{
    0xF3689A0A, 0x40B1, 0x4A5F, {0x94, 0xFC, 0x8C, 0xD6, 0xB6, 0x08, 0xEA, 0x7A}};

namespace {

constexpr char UDPMsgV6ClassName[] = "Qxmcslib_ns::TUDPMsgV6";
constexpr std::size_t IDSize = 4;

// Message ids of version-6 messages.
constexpr std::uint32_t V6Mask = 0xFE000000;
constexpr std::uint32_t IDDeviceAnnouncement = 0xFE062005;
constexpr std::uint32_t IDRoutingFirst = 0xFE100100;
constexpr std::uint32_t IDRoutingLast = 0xFE100103;
constexpr std::uint32_t IDLogicFrom4 = 0xFE062023;
constexpr std::uint32_t IDLogicFrom2000 = 0xFE062024;
constexpr std::uint32_t LogicBase2000 = 2000;

// The older-format device broadcast, in host order and in the other byte order.
constexpr std::uint32_t IDV4Broadcast = 0x06061999;
constexpr std::uint32_t IDV4BroadcastSwapped = 0x99190606;
constexpr std::size_t V4ModuleCountOffset = 30;
constexpr std::size_t V4ModulesOffset = 32;
constexpr std::size_t V4ModuleEntries = 32;

constexpr std::size_t MaxCANLength = 255;

bool SwapU32At(std::uint8_t* bytes, std::size_t size, std::size_t offset)
{
    if (offset + 4 > size)
        return false;
    std::reverse(bytes + offset, bytes + offset + 4);
    return true;
}

bool SwapU16At(std::uint8_t* bytes, std::size_t size, std::size_t offset)
{
    if (offset + 2 > size)
        return false;
    std::swap(bytes[offset], bytes[offset + 1]);
    return true;
}

char16_t PayloadChar(std::uint8_t byte)
{
    if (byte <= 0x1F)
        return u'.';
    if (byte >= 0x80)
        return u'*';
    return static_cast<char16_t>(byte);
}

}  // namespace

TUDPMsgV6::TUDPMsgV6(Bo_ns::IBlockObject* parent)
    : TBlockObject(parent, 0, false, 0)
    , IQXMClass(&ClassID_TUDPMsgV6)
    , FData(nullptr, 0, 0)
{
    ClearValues();
}

TUDPMsgV6::~TUDPMsgV6() = default;

void TUDPMsgV6::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
        (void)filter->DoIO(u"FromIP", FFromIP);
        (void)filter->DoIO(u"FromPort", FFromPort);
    }
    if ((filter->GetFlags() & NoDataFlag) == 0) {
        Bo_ns::IBlockObject* data = &FData;
        (void)filter->DoIONamedBO(u"&Data", data, 0);
    }
    if (filter->GetIOState() != Bo_ns::ioWrite)
        ClearViews();
}

void TUDPMsgV6::ClearViews()
{
    FDevice.reset();
    FRouting.reset();
    FLogic.reset();
    FCANBlock.reset();
    FCachedID = NotDecoded;
}

std::uint32_t TUDPMsgV6::GetUDPID() const
{
    Platform::TMemoryStream& stream = const_cast<Bo_ns::TBlockStream&>(FData).GetStream();
    const auto bytes = stream.Bytes();
    std::uint32_t id = 0;
    if (!ReadBigEndian32(bytes.data(), bytes.size(), 0, id)) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelWarning,
                               u"TUDPMsgV6::GetUDPID: data stream not valid");
        return 0;
    }
    // FE FF FF FF stands for 0xFFFFFFFE.
    if (id == 0xFEFFFFFF)
        return 0xFFFFFFFE;
    return id;
}

IBCDevice* TUDPMsgV6::GetDevice()
{
    if (!FDevice)
        Decode();
    return FDevice.get();
}

TBCRouting* TUDPMsgV6::GetRouting()
{
    Decode();
    return FRouting.get();
}

IBCLogic* TUDPMsgV6::GetLogic()
{
    Decode();
    return FLogic.get();
}

QXMCANBlock* TUDPMsgV6::GetCB()
{
    Decode();
    return FCANBlock.get();
}

Platform::UString TUDPMsgV6::ToText(bool withBytes) const
{
    const auto bytes = const_cast<Bo_ns::TBlockStream&>(FData).GetStream().Bytes();
    const std::size_t payload = bytes.size() >= IDSize ? bytes.size() - IDSize : 0;
    Platform::UString text =
        Platform::Format(u"0x%08X %3d ", GetUDPID(), static_cast<int>(payload));
    if (!withBytes)
        return text;
    const std::uint8_t* at = bytes.data() + (bytes.size() - payload);
    for (std::size_t i = 0; i < payload; ++i)
        text += Platform::Format(u"%02X ", static_cast<unsigned>(at[i]));
    text += u'{';
    for (std::size_t i = 0; i < payload; ++i)
        text += PayloadChar(at[i]);
    text += u'}';
    return text;
}

void TUDPMsgV6::Decode()
{
    if (FCachedID != NotDecoded)
        return;
    FCachedID = TooShort;
    Platform::TMemoryStream& stream = FData.GetStream();
    const auto size = static_cast<std::size_t>(stream.GetSize());
    std::uint8_t* bytes = stream.Memory();
    std::uint32_t id = 0;
    if (!ReadBigEndian32(bytes, size, 0, id))
        return;
    FCachedID = static_cast<std::int32_t>(id);
    if ((id & V6Mask) == V6Mask)
        DecodeV6(id, bytes + IDSize, size - IDSize);
    else
        DecodeV4(bytes, size);
}

void TUDPMsgV6::DecodeV6(std::uint32_t id, const std::uint8_t* payload, std::size_t size)
{
    if (id == IDDeviceAnnouncement) {
        FDevice = std::make_unique<TBCDevice>(this);
        FReadResult =
            Bo_ns::ResultCode(FDevice->FromBuffer(payload, size, &Bo_ns::DeviceCommVersion()));
        // An announcement that does not read leaves no view, so the next accessor tries again.
        if (FReadResult >= Bo_ns::ResultCode(Bo_ns::frError))
            ClearViews();
        return;
    }
    if (id >= IDRoutingFirst && id <= IDRoutingLast) {
        FRouting = std::make_unique<TBCRouting>(this);
        FRouting->FillFromRaw(payload, size);
        return;
    }
    if (id == IDLogicFrom4 || id == IDLogicFrom2000) {
        FLogic = std::make_unique<TBCLogic>(this, id == IDLogicFrom4 ? 0 : LogicBase2000);
        FLogic->FillFromRaw(payload, size);
        return;
    }
    SetCANView(id, payload, size);
}

void TUDPMsgV6::DecodeV4(std::uint8_t* bytes, std::size_t size)
{
    if (!FNoSwap)
        SwapV4Record(bytes, size);
    // The bytes are in host order now, the id with them: a message that came in host order
    // (NoSwap) names its kind there too.
    std::uint32_t id = 0;
    (void)ReadHostOrder32(bytes, size, 0, id);
    if (id == IDV4Broadcast) {
        FDevice = std::make_unique<TBCDevice>(this);
        FDevice->FillFromV4Record(bytes, size);
        return;
    }
    SetCANView(id, bytes, size);
}

void TUDPMsgV6::SetCANView(std::uint32_t id, const std::uint8_t* bytes, std::size_t size)
{
    FCANBlock = std::make_unique<QXMCANBlock>();
    FCANBlock->ID = id;
    // A length the one-byte field cannot hold gives an empty block.
    FCANBlock->Len = size <= MaxCANLength ? static_cast<std::uint8_t>(size) : 0;
    if (FCANBlock->Len > 0)
        std::memcpy(FCANBlock->Data, bytes, FCANBlock->Len);
}

void TUDPMsgV6::SwapV4Record(std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t id = 0;
    if (!bytes || !SwapU32At(bytes, size, 0) || !ReadHostOrder32(bytes, size, 0, id))
        return;
    if (id != IDV4Broadcast && id != IDV4BroadcastSwapped) {
        if (SwapU32At(bytes, size, 4))
            (void)SwapU32At(bytes, size, 10);
        return;
    }
    for (const std::size_t offset : {4, 8, 12, 16}) {
        if (!SwapU32At(bytes, size, offset))
            return;
    }
    if (!SwapU16At(bytes, size, V4ModuleCountOffset))
        return;
    std::uint16_t count = 0;
    std::memcpy(&count, bytes + V4ModuleCountOffset, sizeof count);
    const std::size_t entries = std::min<std::size_t>(count, V4ModuleEntries);
    for (std::size_t i = 0; i < entries; ++i) {
        if (!SwapU16At(bytes, size, V4ModulesOffset + 4 * i))
            return;
    }
}

TUDPMsgsV6::TUDPMsgsV6(Bo_ns::IBlockObject* parent,
                       std::uint32_t id,
                       const char16_t* elemName,
                       std::uint8_t options)
    : TBaseObjectVector<TUDPMsgV6>(&ClassID_TUDPMsgV6, parent, id, elemName, options)
{}

std::unique_ptr<Bo_ns::IQXMClass> CreateUDPMsgV6(Bo_ns::IBlockObject* parent,
                                                 Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    auto message = std::make_unique<TUDPMsgV6>(parent);
    message->SetClassID(&ClassID_TUDPMsgV6, Bo_ns::TQXMVarParam());
    return message;
}

void RegisterUDPMsgV6Class()
{
    if (!Bo_ns::TQXMClassBroker::InstanceExists()) {
        Platform::OutputDebugString(u"Class Broker not initialized!");
        return;
    }
    Bo_ns::TQXMClassBroker::GetInstance().RegisterClass(&ClassID_TUDPMsgV6, &CreateUDPMsgV6,
                                                        UDPMsgV6ClassName);
}

TBCDevice* DeviceRecordOf(TUDPMsgV6* message)
{
    return message ? dynamic_cast<TBCDevice*>(message->GetDevice()) : nullptr;
}

}  // namespace Qxmcslib_ns
