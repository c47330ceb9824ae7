#pragma once

#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;

/// A logic delay of a device.
class ILogicDelay
{
public:
    virtual ~ILogicDelay() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual ILogicIDProviding* AsLogicIDProviding() = 0;
};

/// Turns its source into an impulse of a given length after a trigger delay, under a logic
/// address of its own; both times in tenths of a second.
class TLogicDelay : public TQVObject, public ILogicDelay, public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TLogicDelay")

    static constexpr std::uint8_t LogicKind = 12;
    static constexpr std::uint8_t FlagAndWithSource = 0x01;
    // The built-in values of the program constants "MIN_LOGIC_DELAY_TRIGGER_TIME",
    // "MAX_LOGIC_DELAY_TRIGGER_TIME", "MIN_LOGIC_DELAY_IMPULSE_TIME" and
    // "MAX_LOGIC_DELAY_IMPULSE_TIME".
    static constexpr std::uint16_t MinTriggerDelay = 0;
    static constexpr std::uint16_t MaxTriggerDelay = 10000;
    static constexpr std::uint16_t MinImpulseLength = 1;
    static constexpr std::uint16_t MaxImpulseLength = 10000;
    static constexpr std::uint16_t DefaultTime = 10;

    explicit TLogicDelay(Bo_ns::IBlockObject* parent);
    ~TLogicDelay() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The properties stand directly in the delay's block, whatever the flags.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"LD"; }
    /// The auto-label filter names it.
    std::uint32_t GetEditFlags() const override { return 1; }
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    /// From another delay: source, label, flag and both times; never the address.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Unassigns every logic id of the project that names the delay.
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }

    std::int32_t GetLogicProviderCount(bool /*flag*/) override { return 1; }
    ILogicProviderID* GetLogicProvider(std::int32_t /*index*/, bool /*flag*/) override
    {
        return FProvider.get();
    }

    std::uint8_t GetFlags() const { return FFlags; }

private:
    void AddFixedProperties();

    std::uint8_t FFlags = 0;
    std::unique_ptr<TLogicProviderID> FProvider;
};

}  // namespace Qvd_ns
