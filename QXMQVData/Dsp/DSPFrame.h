#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class TObjectsList;
class TQXMClassInfo;
}  // namespace Bo_ns

namespace Qvd_ns {

class IQVObject;

/// The DSP frame of a device as other subsystems see it.
class IDSPFrame
{
public:
    virtual ~IDSPFrame() = default;
    /// The project-object view, through which the frame reaches its device.
    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::TTreeObject* AsTreeObject() = 0;
    /// The sync sources the device's controller units offer in their part option list of the
    /// name: one element per source (id its value, caption its display text), appended unit
    /// after unit. False, with the list untouched, when the device gives no controller units.
    virtual bool ListSyncSources(Platform::UStringView optionListName,
                                 Bo_ns::TObjectsList& list) = 0;
};

/// The clock and synchronisation settings of a device's DSP frame (its child 6): the two
/// sync references, the word-clock options of the two BNC connectors, vari-speed, the VCXO
/// switch, the slot-10 output, the 44.1 kHz base rate, and the frame type and power-supply
/// bytes the device configuration carries.
class TDSPFrame : public TQVObject, public Bo_ns::TTreeObject, public IDSPFrame
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDSPFrame")

    static constexpr std::uint32_t ChildID = 6;

    // Bits of the sync options.
    static constexpr std::uint8_t BNC1WCPhase0 = 0x01;
    static constexpr std::uint8_t BNC2WCPhase0 = 0x02;
    static constexpr std::uint8_t BNC1WCTermination = 0x04;
    static constexpr std::uint8_t BNC2WCTermination = 0x08;
    static constexpr std::uint8_t VariSpeed = 0x10;
    static constexpr std::uint8_t DisableVCXO = 0x20;
    static constexpr std::uint8_t Slot10Out = 0x40;
    static constexpr std::uint8_t Sync44kHz = 0x80;

    explicit TDSPFrame(Bo_ns::IBlockObject* parent);
    ~TDSPFrame() override;
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values": the nine fields in their order.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetCaption(std::int32_t level) const;
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::TTreeObject* AsTreeObject() override { return this; }
    bool ListSyncSources(Platform::UStringView optionListName, Bo_ns::TObjectsList& list) override;

    std::uint32_t GetFrameType() const { return FFrameType; }
    void SetFrameType(std::uint32_t type) { FFrameType = type; }
    std::uint8_t GetSyncOptions() const { return FSyncOptions; }
    std::uint8_t GetPowerSupply() const { return FPowerSupply; }

private:
    void AddFixedProperties();

    std::uint32_t FFrameType = 0;
    std::uint8_t FSyncOptions = 0;
    std::uint8_t FSyncSlot1 = 0;
    std::int32_t FSyncSource1 = 0;
    std::uint8_t FSyncSlot2 = 0;
    std::int32_t FSyncSource2 = 0;
    std::uint8_t FPowerSupply = 0;
    std::uint8_t FPowerSupplyExtra = 0;
    std::uint8_t FSyncOptions2 = 0;
};

}  // namespace Qvd_ns
