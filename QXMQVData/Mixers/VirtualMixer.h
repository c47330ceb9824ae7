#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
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

class ICleanFeedBus;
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
    /// A new clean-feed bus of the mixer for the channel ("Insert N-1"); null when none
    /// can be added.
    virtual ICleanFeedBus* InsertCleanFeedBus(bool /*stereo*/, IFaderCh* /*channel*/)
    {
        return nullptr;
    }
    /// How many of the wanted clean-feed buses may still be added; the message id tells the
    /// limit that cut the count.
    virtual std::int32_t GetFreeCleanFeedCount(std::uint32_t& /*message*/, std::int32_t /*wanted*/)
    {
        return 0;
    }
    /// The property "AutoMixOn".
    virtual bool IsAutoMixOn() { return false; }
};

/// A virtual mixer of a device, for now with its timers (the list "Timer" that it sizes
/// itself to its constant "MAX_MIXER_TIMERS", so the timers exist without user action), its
/// combined logics and automix groups, numbered in its own id space, and its clean-feed
/// buses in the audio system.
class TVirtualMixer : public TQVObject, public IVirtualMixer, public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TVirtualMixer")

    static constexpr std::uint32_t BID_Timers = 2;
    static constexpr std::uint32_t BID_CombinedLogics = 19;
    static constexpr std::uint32_t BID_AMXGroups = 26;
    static constexpr std::uint32_t MixerSchemeNumber = 77;
    /// The limit that cut a clean-feed count.
    static constexpr std::uint32_t MessageNoCleanFeeds = 0x21020028;

    explicit TVirtualMixer(Bo_ns::IBlockObject* parent);
    ~TVirtualMixer() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// A new mixer gets its number and its timers.
    void SetDefaults() override;
    /// An empty "Values", then "&Timers", "&CombinedLogics" and "&AMXGroups" unless the
    /// filter skips optional sub-objects.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Every upgrade sizes the timers to the constant again; true.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;

    TQVObjectVec& GetTimers() { return FTimers; }
    TQVObjectVec& GetCombinedLogics() { return FCombinedLogics; }
    TQVObjectVec& GetAMXGroups() { return FAMXGroups; }
    /// Resizes the timers to "MAX_MIXER_TIMERS" and numbers them from 0.
    void InitTimers();

    Bo_ns::IBlockObject* AsBO() override { return this; }
    Bo_ns::IBlockObject* GetRedirectedCollection(int /*index*/) override { return nullptr; }
    Bo_ns::IBlockObject* GetRedirectedTarget(int /*index*/) override { return nullptr; }
    std::uint8_t GetNumber() const override { return static_cast<std::uint8_t>(GetID()); }
    std::uint16_t GetMixerFctStart() const override { return 0; }
    bool GetCombinedLogicLabel(int index, Platform::UString& label) const override;
    std::int32_t GetFaderIndex(const Bo_ns::IBlockObject* /*faderParent*/) override { return -1; }
    std::vector<IFaderCh*> GetFaderChannels() override;
    /// Appends a bus to the audio system's clean feeds, renumbered from 0, for the mixer
    /// and the channel.
    ICleanFeedBus* InsertCleanFeedBus(bool stereo, IFaderCh* channel) override;
    /// Cut by "RESOURCE.MAX_CLEANFEEDS" less the device's clean feeds.
    std::int32_t GetFreeCleanFeedCount(std::uint32_t& message, std::int32_t wanted) override;
    bool IsAutoMixOn() override;
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }

private:
    void AddFixedProperties();

    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    TQVObjectVec FTimers;
    TQVObjectVec FCombinedLogics;
    TQVObjectVec FAMXGroups;
    /// The fader and dimming word; only "AutoMixOn" (bit 5) is a property so far.
    std::uint16_t FFaderDimming = 0;
};

}  // namespace Qvd_ns
