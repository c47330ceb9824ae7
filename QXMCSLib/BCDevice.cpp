#include "BCDevice.h"

#include <QXMCSLib/ByteSwap.h>
#include <QXMCSLib/RecordFields.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Values/BaseTypes.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Qxmcslib_ns {

namespace {

// One firmware release announced its version wrongly as 2.4.27.0.
constexpr std::uint32_t MisreportedFirmware = 0x02041B00;
constexpr std::uint32_t CorrectedFirmware = 0x05630000;

constexpr char16_t UnknownDeviceType[] = u"(unknown)";

struct TDeviceTypeText
{
    TBCDeviceType Type;
    const char16_t* Text;
};

constexpr TDeviceTypeText DeviceTypeTexts[] = {
    {0, u"(Service)"},       {1, u"K7/JW"},
    {2, u"K7/YK"},           {3, u"QN860-208 (TFT)"},
    {4, u"K7/KW"},           {5, u"K7/ZN"},
    {6, u"Outside Console"}, {7, u"K7-7135 (TFT)"},
    {8, u"SeriesK7/GM"},     {9, u"SeriesK7/JF"},
    {10, u"SeriesK7/HN"},    {11, UnknownDeviceType},
    {12, u"QXM JF IP"},      {13, u"SeriesK7/GM2"},
    {14, u"SeriesK7/JF2"},   {15, u"SeriesK7/HN2"},
    {16, u"(Service ZAZ6)"}, {17, u"Vazeravire"},
    {18, u"K7-9214"},        {19, u"(Service Controller 11)"},
    {42, u"QN 8600E"},       {255, u"(Conn. lost)"},
};

// Older-format device broadcast, host order.
constexpr std::size_t V4MACOffset = 4;
constexpr std::size_t V4DIDOffset = 8;
constexpr std::size_t V4PIDOffset = 12;
constexpr std::size_t V4TSOffset = 16;
constexpr std::size_t V4NameOffset = 20;

}  // namespace

Platform::UString DeviceTypeName(TBCDeviceType type)
{
    for (const TDeviceTypeText& entry : DeviceTypeTexts) {
        if (entry.Type == type)
            return entry.Text;
    }
    return UnknownDeviceType;
}

TBCDevice::TBCDevice(Bo_ns::IBlockObject* parent)
    : TBlockObject(parent, 0, false, 0)
    , FHardwareName(this, NameLength, u"", Bo_ns::vsoFixedSize, nullptr)
    , FDeviceName(this, NameLength, u"", Bo_ns::vsoFixedSize, nullptr)
    , FModules(this, 0, u"Vector", 0)
{
    ClearValues();
}

TBCDevice::~TBCDevice() = default;

void TBCDevice::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
        (void)filter->DoIO(u"MAC", FMAC);
        (void)filter->DoIO(u"DID", FDID);
        (void)filter->DoIO(u"PID", FPID);
        (void)filter->DoIO(u"TS", FTS);
        (void)filter->DoIO(u"HardwareName", static_cast<Bo_ns::IBlockValue&>(FHardwareName),
                           nullptr);
        (void)filter->DoIO(u"DeviceName", static_cast<Bo_ns::IBlockValue&>(FDeviceName), nullptr);
        (void)filter->DoIO(u"FirmwareVersion", FFirmwareVersion);
        (void)filter->DoIO(u"DeviceType", FDeviceType);
    }
    if (FFirmwareVersion == MisreportedFirmware)
        FFirmwareVersion = CorrectedFirmware;
}

void TBCDevice::FillFromV4Record(const std::uint8_t* bytes, std::size_t size)
{
    ClearValues();
    if (!bytes)
        size = 0;
    (void)ReadHostOrder32(bytes, size, V4MACOffset, FMAC);
    if (V4DIDOffset < size)
        FDID = bytes[V4DIDOffset];
    (void)ReadHostOrder32(bytes, size, V4PIDOffset, FPID);
    (void)ReadHostOrder32(bytes, size, V4TSOffset, FTS);
    if (V4NameOffset + NameLength <= size) {
        // The name is not terminated: only its bytes count, without the NUL padding.
        const char* chars = reinterpret_cast<const char*>(bytes + V4NameOffset);
        const std::size_t length =
            static_cast<std::size_t>(std::find(chars, chars + NameLength, '\0') - chars);
        (void)FDeviceName.SetText(Platform::Cp1252ToUString(std::string_view(chars, length)));
    }
    FFirmwareVersion = 0;
    FDeviceType = V4DeviceType;
}

Platform::UString TBCDevice::GetPIDText() const
{
    return FourCCText(FPID);
}

Platform::UString TBCDevice::GetDisplayName() const
{
    return FHardwareName.GetLength() != 0 ? FHardwareName.GetText() : FDeviceName.GetText();
}

Platform::UString TBCDevice::GetDeviceTypeName() const
{
    return DeviceTypeName(FDeviceType);
}

}  // namespace Qxmcslib_ns
