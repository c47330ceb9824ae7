#pragma once

#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <initializer_list>

namespace Qvd_ns {

/// The address spaces of logic and pot ranges of a device or of the project. It owns no
/// range: the ranges enter and leave its lists themselves.
class IAllocProvider
{
public:
    virtual ~IAllocProvider() = default;

    /// Whether that many new logic ranges of count addresses each would still find room.
    /// Nothing is allocated.
    virtual bool CanAllocateLogicRanges(std::uint16_t count, std::uint32_t ranges) = 0;
    /// The same for pot ranges.
    virtual bool CanAllocatePotRanges(std::uint16_t count, std::uint32_t ranges) = 0;
    /// The lists themselves, which the ranges change.
    virtual TLogicProviderIDs& GetAllocatedLogicProviders() = 0;
    virtual TLogicProviderIDs& GetRegisteredLogicProviders() = 0;
    /// While set, a logic range read from a stream moves into the shifted area.
    virtual bool GetShiftLogicOnRead() const = 0;
    virtual void SetShiftLogicOnRead(bool shift) = 0;
    virtual TPotProviderIDs& GetRegisteredPotProviders() = 0;
    virtual TPotProviderIDs& GetAllocatedPotProviders() = 0;
    virtual bool GetShiftPotOnRead() const = 0;
    virtual void SetShiftPotOnRead(bool shift) = 0;
    /// Takes the addresses of TFT up/down ranges that overlap others and lets the owners of
    /// every range still overlapping repair their encoders.
    virtual void FindOverlappingPotRanges() = 0;
    virtual std::int32_t GetLogicCapacity() const = 0;
    virtual std::int32_t GetPotCapacity() const = 0;
};

/// Sets each of the pointers that names the space to null: how a range forgets a space that
/// goes.
void ClearPointersTo(const IAllocProvider* provider,
                     std::initializer_list<IAllocProvider**> pointers);

/// The allocation provider the project root and every device build on.
class TAllocProvider : public TQVObject, public IAllocProvider
{
public:
    static constexpr std::int32_t PotCapacity = 512;
    /// The searches take the capacity as a 16-bit number.
    static constexpr std::int32_t MaxLogicCapacity = 0xFFFF;

    /// Reads the logic capacity through the object's own constant lookup.
    TAllocProvider(Bo_ns::IBlockObject* parent, std::uint32_t id, std::uint8_t options);
    ~TAllocProvider() override;

    bool CanAllocateLogicRanges(std::uint16_t count, std::uint32_t ranges) override;
    bool CanAllocatePotRanges(std::uint16_t count, std::uint32_t ranges) override;
    TLogicProviderIDs& GetAllocatedLogicProviders() override { return FAllocatedLogic; }
    TLogicProviderIDs& GetRegisteredLogicProviders() override { return FRegisteredLogic; }
    bool GetShiftLogicOnRead() const override { return FShiftLogicOnRead; }
    void SetShiftLogicOnRead(bool shift) override { FShiftLogicOnRead = shift; }
    TPotProviderIDs& GetRegisteredPotProviders() override { return FRegisteredPot; }
    TPotProviderIDs& GetAllocatedPotProviders() override { return FAllocatedPot; }
    bool GetShiftPotOnRead() const override { return FShiftPotOnRead; }
    void SetShiftPotOnRead(bool shift) override { FShiftPotOnRead = shift; }
    void FindOverlappingPotRanges() override;
    std::int32_t GetLogicCapacity() const override { return FLogicCapacity; }
    std::int32_t GetPotCapacity() const override { return PotCapacity; }

protected:
    /// The logic capacity afresh from the constants as this object reads them; a device reads
    /// its own once it is one.
    void ReadLogicCapacity();

private:
    TLogicProviderIDs FAllocatedLogic;
    TLogicProviderIDs FRegisteredLogic;
    TPotProviderIDs FAllocatedPot;
    TPotProviderIDs FRegisteredPot;
    std::int32_t FLogicCapacity = 0;
    bool FShiftLogicOnRead = false;
    bool FShiftPotOnRead = false;
};

}  // namespace Qvd_ns
