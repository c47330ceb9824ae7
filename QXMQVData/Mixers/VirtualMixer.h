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
class IFader;
class IFaderCh;
class IIOUnit;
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
    /// Works out which mixer fader each fader module of the mixer starts at, leaving the
    /// unit out when one is given. Nothing until the mixers hold fader modules.
    virtual void RecalcFaderModules(IIOUnit* /*leaveOut*/) {}
    /// The mixer's default unit of the part type, made when it has none yet; null only when
    /// the device cannot make a unit of the type.
    virtual IIOUnit* GetDefaultUnit(std::uint32_t /*partType*/) { return nullptr; }
    /// Deletes the default unit of the unit's type ("Delete DefaultUnit") unless another
    /// unit of the mixer still shares it.
    virtual void DeleteDefaultUnit(IIOUnit* /*unit*/) {}
    /// Appends so many faders of the mixer to the audio system ("Insert Faders"); the first
    /// new one, null for none.
    virtual IFader* InsertFaders(std::uint32_t /*count*/) { return nullptr; }
    /// Deletes as many of the mixer's last faders as the unit has strips ("Delete Faders");
    /// the number of faders the mixer keeps.
    virtual std::uint32_t DeleteFaders(IIOUnit* /*unit*/) { return 0; }
    /// How many strips a control strip of the mixer shows at most.
    virtual std::uint32_t GetControlStripLimit() { return 0; }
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

    // The units of the mixer.
    /// Examines the device's units 0xFFFF down to 0xFF01 under the mixer's lock; without one
    /// of the type in this mixer the device makes one at the highest free id of the range.
    IIOUnit* GetDefaultUnit(std::uint32_t partType) override;
    void DeleteDefaultUnit(IIOUnit* unit) override;
    IFader* InsertFaders(std::uint32_t count) override;
    std::uint32_t DeleteFaders(IIOUnit* unit) override;
    /// As many as the mixer has faders.
    std::uint32_t GetControlStripLimit() override
    {
        return static_cast<std::uint32_t>(GetMixerFaders().size());
    }
    /// The mixer's faders in the audio system's order.
    std::vector<Bo_ns::IBlockObject*> GetMixerFaders();

private:
    void AddFixedProperties();

    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    TQVObjectVec FTimers;
    TQVObjectVec FCombinedLogics;
    TQVObjectVec FAMXGroups;
    /// Bit 6 "ZerodBTop", bit 7 "InvertFader"; the other options are no properties yet.
    std::uint8_t FOptions = 0;
    /// The fader and dimming word: "FaderSpeed" (bits 0 to 3) and "AutoMixOn" (bit 5) are
    /// its only properties so far.
    std::uint16_t FFaderDimming = 0;
};

}  // namespace Qvd_ns
