#pragma once

#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;

/// A clock logic of a device.
class IClockLogic
{
public:
    virtual ~IClockLogic() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual ILogicIDProviding* AsLogicIDProviding() = 0;
};

/// A logic of the device that is on from a start time on given weekdays until a stop time on
/// given weekdays. Each of the two words holds the seconds after midnight in bits 0 to 16 and
/// the weekdays, Monday first, in bits 17 to 23.
class TClockLogic : public TQVObject, public IClockLogic, public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TClockLogic")

    static constexpr std::uint8_t LogicKind = 28;
    static constexpr std::uint32_t TimeBits = 17;
    static constexpr std::uint32_t DaysShift = 17;
    static constexpr std::uint32_t DaysBits = 7;

    explicit TClockLogic(Bo_ns::IBlockObject* parent);
    ~TClockLogic() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with every property, the label last; nothing else.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"CL"; }
    /// The auto-label filter names it.
    std::uint32_t GetEditFlags() const override { return 1; }
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    /// From another clock logic: the label and both words; never the address.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Unassigns every logic id of the project that names the clock logic.
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }

    std::int32_t GetLogicProviderCount(bool /*flag*/) override { return 1; }
    ILogicProviderID* GetLogicProvider(std::int32_t /*index*/, bool /*flag*/) override
    {
        return FProvider.get();
    }

    std::uint32_t GetStart() const { return FStart; }
    std::uint32_t GetStop() const { return FStop; }

private:
    void AddFixedProperties();

    std::unique_ptr<TLogicProviderID> FProvider;
    std::uint32_t FStart = 0;
    std::uint32_t FStop = 0;
};

}  // namespace Qvd_ns
