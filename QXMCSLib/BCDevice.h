#pragma once

#include <Platform/Text/UString.h>
#include <QXMCSLib/BCModule.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Values/VarString2.h>

#include <cstddef>
#include <cstdint>

namespace Qxmcslib_ns {

/// The device type byte of a device record.
using TBCDeviceType = std::uint8_t;

/// A device as a broadcast announces it, as the client and the connection dialogs read it.
class IBCDevice
{
public:
    virtual ~IBCDevice() = default;
    virtual Bo_ns::IBlockObject* GetBlockObject() = 0;
    virtual std::uint8_t GetDID() const = 0;
    virtual TBCDeviceType GetDeviceType() const = 0;
    /// The project id as four characters.
    virtual Platform::UString GetPIDText() const = 0;
    virtual std::uint32_t GetPID() const = 0;
    virtual Platform::UString GetHardwareName() const = 0;
    virtual Platform::UString GetDeviceName() const = 0;
    /// The serial number (`MAC`).
    virtual std::uint32_t GetSerial() const = 0;
    /// The hardware name, or the device name while the hardware name is empty.
    virtual Platform::UString GetDisplayName() const = 0;
    /// The text of the device type; "(unknown)" for a type without one.
    virtual Platform::UString GetDeviceTypeName() const = 0;
};

/// A device record: ids, serial number, time stamp, names, firmware and type, read from a
/// device announcement or an older-format broadcast.
class TBCDevice : public Bo_ns::TBlockObject, public IBCDevice
{
public:
    QXM_BLOCK_CLASS_NAME("Qxmcslib_ns::TBCDevice")

    static constexpr std::uint16_t NameLength = 10;
    /// The device type of every device an older-format broadcast announces.
    static constexpr TBCDeviceType V4DeviceType = 42;

    explicit TBCDevice(Bo_ns::IBlockObject* parent);
    ~TBCDevice() override;

    /// "Values" (block 1) with "MAC", "DID", "PID", "TS", "HardwareName", "DeviceName",
    /// "FirmwareVersion", "DeviceType". After every pass a firmware version 0x02041B00, which
    /// one firmware announced wrongly, reads 0x05630000.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// Fills the record from an older-format broadcast already in host order. A field the
    /// bytes do not hold whole stays cleared.
    void FillFromV4Record(const std::uint8_t* bytes, std::size_t size);

    Bo_ns::IBlockObject* GetBlockObject() override { return this; }
    std::uint8_t GetDID() const override { return FDID; }
    TBCDeviceType GetDeviceType() const override { return FDeviceType; }
    Platform::UString GetPIDText() const override;
    std::uint32_t GetPID() const override { return FPID; }
    Platform::UString GetHardwareName() const override { return FHardwareName.GetText(); }
    Platform::UString GetDeviceName() const override { return FDeviceName.GetText(); }
    std::uint32_t GetSerial() const override { return FMAC; }
    Platform::UString GetDisplayName() const override;
    Platform::UString GetDeviceTypeName() const override;

    std::uint32_t GetTS() const { return FTS; }
    std::uint32_t GetFirmwareVersion() const { return FFirmwareVersion; }
    Bo_ns::TBOVector<TBCModule>& GetModules() { return FModules; }

private:
    std::uint32_t FMAC = 0;
    std::uint8_t FDID = 0;
    std::uint32_t FPID = 0;
    std::uint32_t FTS = 0;
    Bo_ns::TBVarString2 FHardwareName;
    Bo_ns::TBVarString2 FDeviceName;
    std::uint32_t FFirmwareVersion = 0;
    TBCDeviceType FDeviceType = 0;
    Bo_ns::TBOVector<TBCModule> FModules;
};

/// The text of a device type: the table of known types, "(unknown)" for the others.
Platform::UString DeviceTypeName(TBCDeviceType type);

}  // namespace Qxmcslib_ns
