#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

class IFaderCh;
class IKeyCarrier;

/// A virtual mixer of a device. Only what the project object base asks of a mixer so far.
class IVirtualMixer
{
public:
    /// The number of collections a mixer presents in place of their storage places.
    static constexpr int RedirectedCount = 4;
    /// The number of its combined logics.
    static constexpr int CombinedLogicCount = 4;

    virtual ~IVirtualMixer() = default;

    virtual Bo_ns::IBlockObject* AsBO() = 0;
    /// The redirected collection at the index (0 to 3) as its own block part; null when the
    /// mixer has none there.
    virtual Bo_ns::IBlockObject* GetRedirectedCollection(int index) = 0;
    /// The collection whose elements the redirected collection at the index presents.
    virtual Bo_ns::IBlockObject* GetRedirectedTarget(int index) = 0;
    virtual std::uint8_t GetNumber() const = 0;
    /// The first address of the mixer's range of mixer functions; a function's address is
    /// that plus its offset.
    virtual std::uint16_t GetMixerFctStart() const = 0;
    /// Whether the combined logic at the index (0 to 3) exists; its label goes to label.
    virtual bool GetCombinedLogicLabel(int index, Platform::UString& label) const = 0;
    /// The 0-based position of the fader in the mixer's fader list, looked up with the
    /// fader's parent object; -1 when the list does not hold it.
    virtual std::int32_t GetFaderIndex(const Bo_ns::IBlockObject* faderParent) = 0;
    /// The mixer's fader channels in their order.
    virtual std::vector<IFaderCh*> GetFaderChannels() = 0;
    /// Brings what the mixer derives from its data up to date after its device's data was
    /// upgraded. Nothing until the mixers derive anything.
    virtual void RefreshAfterUpgrade() {}
    /// Works out the mixer's fader modules again from its units, as after loading (mode 0).
    /// Nothing until the mixers hold fader modules.
    virtual void RecalcFaderModules(std::int32_t /*mode*/) {}
    /// The key carrier the mixer hands out for its keys; null while it has none.
    virtual IKeyCarrier* GetKeyCarrier() { return nullptr; }
    /// The property "TalkbackMemberID": the talkback member the mixer is; 0 for none.
    virtual std::uint32_t GetTalkbackMemberID() const { return 0; }
};

/// A virtual mixer of a device, for now only with its timers: the list "Timer" that it sizes
/// itself to its constant "MAX_MIXER_TIMERS", so the timers exist without user action.
class TVirtualMixer : public TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TVirtualMixer")

    static constexpr std::uint32_t BID_Timers = 2;

    explicit TVirtualMixer(Bo_ns::IBlockObject* parent);
    ~TVirtualMixer() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// A new mixer gets its timers.
    void SetDefaults() override { InitTimers(); }
    /// An empty "Values", then "&Timers" unless the filter skips optional sub-objects.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Every upgrade sizes the timers to the constant again; true.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;

    TQVObjectVec& GetTimers() { return FTimers; }
    /// Resizes the timers to "MAX_MIXER_TIMERS" and numbers them from 0.
    void InitTimers();

private:
    TQVObjectVec FTimers;
};

}  // namespace Qvd_ns
