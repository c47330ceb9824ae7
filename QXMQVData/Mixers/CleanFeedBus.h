#pragma once

#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/SumBus.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IFaderCh;
class IQVObject;

/// A clean-feed (N-1) bus: the mix of a programme without the channel it feeds back to.
class ICleanFeedBus
{
public:
    virtual ~ICleanFeedBus() = default;

    /// The project-object view, which carries the bus's label.
    virtual IQVObject* AsQVO() = 0;
    virtual ISumBus* AsSumBus() { return nullptr; }
    virtual ILogicIDProviding* AsLogicIDProviding() { return nullptr; }
    virtual IPotIDProviding* AsPotIDProviding() { return nullptr; }
    /// The fader channel the property "CFSource" names; null when it names none.
    virtual IFaderCh* GetCFSource() = 0;
};

/// A sum bus of the audio system's clean-feed list, always of type 3, made for one fader
/// channel ("CFSource"). Beside its signals it provides four logics (prep, talk, off, output
/// select: four consecutive addresses of one range) and one pot named after it.
class TCleanFeedBus : public TSumBus,
                      public ICleanFeedBus,
                      public ILogicIDProviding,
                      public IPotIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TCleanFeedBus")

    static constexpr std::uint8_t KindPrep = 14;
    static constexpr std::uint8_t KindTalk = 15;
    static constexpr std::uint8_t KindOff = 16;
    static constexpr std::uint8_t KindOutputSelect = 17;
    static constexpr std::uint32_t KindPot = 4;
    static constexpr std::uint16_t LogicCount = 4;
    /// Older data holds the values in the bus's own block.
    static constexpr std::uint32_t ValuesBlockVersion = 0x07000000;

    TCleanFeedBus(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TCleanFeedBus() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The values with the base logic and the pot address, then the signals unless the flags
    /// ask for the values only. The four logics follow the base and are not stored.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    /// Type 3 and the bus's pot, created when missing and named after the bus.
    void SetDefaults() override;
    /// Deletes the pot, takes the four logics and the pot from their users and gives the
    /// signals back; the base range goes with the bus.
    void Reset() override;

    IQVObject* AsQVO() override { return this; }
    ISumBus* AsSumBus() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    IPotIDProviding* AsPotIDProviding() override { return this; }
    IFaderCh* GetCFSource() override { return TSumBus::GetCFSource(); }

    /// 1 (the base) for owners only, else 4.
    std::int32_t GetLogicProviderCount(bool ownersOnly) override
    {
        return ownersOnly ? 1 : LogicCount;
    }
    /// Owners only: the base; else 0 prep, 1 talk, 2 off, 3 output select, null beyond.
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool ownersOnly) override;
    std::uint32_t GetPotProviderCount(std::int32_t /*selector*/) override { return 1; }
    IPotProviderID* GetPotProvider(std::uint32_t index, std::int32_t selector) override;

protected:
    /// The values in their stored order, inside whatever block is open.
    void DoIOValues(Bo_ns::TBlockFilter& filter);

private:
    void AddProviderProperties();

    std::unique_ptr<TLogicProviderID> FBaseLogicProvider;
    std::unique_ptr<TLogicProviderID> FPrepProvider;
    std::unique_ptr<TLogicProviderID> FTalkProvider;
    std::unique_ptr<TLogicProviderID> FOffProvider;
    std::unique_ptr<TLogicProviderID> FOutputSelProvider;
    std::unique_ptr<TPotProviderID> FPotProvider;
};

}  // namespace Qvd_ns
