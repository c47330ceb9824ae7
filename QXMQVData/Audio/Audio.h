#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IAES67StreamConfig;
class IEncoder;
class IFader;
class IFaderCh;
class IOutputFct;
class IOutputRouting;
class IQVChannel;
class ISelector;
class ISumBus;
class TAudioID;
struct TUnitItemIdent;

/// The audio system of a device, which provides its MIDI, VCA and master signals and holds
/// every audio-side list of the device.
class IAudio
{
public:
    /// The positions of its ranges in its providers vector.
    static constexpr std::uint32_t ProviderMIDI = 0;
    static constexpr std::uint32_t ProviderVCA = 1;
    static constexpr std::uint32_t ProviderMasterPgm = 2;
    static constexpr std::uint32_t ProviderMasterAux = 3;
    /// The id that asks for the audio system's own output routing or stream configuration.
    static constexpr std::uint32_t OwnEntryID = 0x80000000;
    /// The mixer argument of the bus count that counts over every mixer.
    static constexpr std::uint8_t AllMixers = 255;

    virtual ~IAudio() = default;

    /// Four pots labelled "Balance 1", "Balance 1", "Balance 2", "Balance 2", each with the
    /// first pot id of its balance range as id.
    virtual void CreateBalancePots() = 0;
    /// The element of the output functions or the selectors with the id; null without one.
    virtual IOutputFct* GetOutputFct(std::uint32_t id) = 0;
    virtual ISelector* GetSelector(std::uint32_t id) = 0;
    /// The pot with the id; null without one.
    virtual IEncoder* GetPot(std::uint32_t id) = 0;
    /// A new pot at the end of the list ("Insert Pot").
    virtual IEncoder* AddPot() = 0;
    /// Lets the layers of the channel's pool on its mixer take over its layer's plug-ins.
    virtual void UpdatePoolProcessings(IFaderCh* channel) = 0;
    /// A new fader channel at the position (-1 appends, "Insert"); null and no change once
    /// the device holds "RESOURCE.MAX_FADER_CHS" of them.
    virtual IFaderCh* AddFaderCh(std::int32_t position) = 0;
    virtual IQVObject* AsQVO() = 0;
    virtual ISignalProvidingObject* AsSignalProvidingObject() = 0;
    /// The output channel of the unit (of any unit for unit 0) behind an output routing, the
    /// routings tried from the last to the first; null when none has one.
    virtual IQVChannel* FindRoutedChannel(const TUnitItemIdent& unit) = 0;
    virtual IQVObjectVec* GetFixedProcs() = 0;
    virtual IQVObjectVec* GetFaders() = 0;
    virtual IQVObjectVec* GetFaderChs() = 0;
    virtual IQVObjectVec* GetPgmBuses() = 0;
    virtual IQVObjectVec* GetOutputFcts() = 0;
    virtual IQVObjectVec* GetSuperOutputFcts() = 0;
    virtual IQVObjectVec* GetCleanFeeds() = 0;
    virtual IQVObjectVec* GetPots() = 0;
    virtual IQVObjectVec* GetMuteLogics() = 0;
    virtual IQVObjectVec* GetInputPools() = 0;
    virtual IQVObjectVec* GetSelSourceLists() = 0;
    virtual IQVObjectVec* GetOutputRoutings() = 0;
    virtual IQVObjectVec* GetSelectors() = 0;
    virtual IQVObjectVec* GetSwitchInserts() = 0;
    virtual IQVObjectVec* GetSoftPots() = 0;
    virtual IQVObjectVec* GetDownmixes() = 0;
    virtual IQVObjectVec* GetAES67StreamConfigs() = 0;
    /// The (fader, layer) pairs that carry a fader channel, over the faders in order and the
    /// layers 0 to 3.
    virtual std::uint32_t GetUsedLayerCount() = 0;
    /// The running index of the bus: the device's mixers in order, each with its PGM buses,
    /// then its clean feeds. The number of buses walked when the bus is not met.
    virtual std::uint32_t GetBusIndex(ISumBus* bus) = 0;
    /// The bus at the running index with its mixer's number; null and 0 beyond the last.
    virtual ISumBus* GetBusByIndex(std::uint32_t index, std::uint8_t& mixer) = 0;
    /// The fader of the n-th (from 0) pair GetUsedLayerCount counts, its layer number in
    /// layer; null when there are fewer.
    virtual IFader* GetFaderOfLayer(std::uint32_t n, std::uint32_t& layer) = 0;
    /// The device's output channel (of the unit, unless unit 0) whose signal the routing of
    /// the audio system's list serves; null for a routing outside the list or on a device
    /// of another kind.
    virtual IQVChannel* FindOutputRoutingChannel(IOutputRouting* routing,
                                                 const TUnitItemIdent& unit) = 0;
    /// Takes the signal's source entry out of every selector source list.
    virtual void RemoveAudioIDFromAllSelectorSourceLists(const TAudioID& id) = 0;
    /// The layer numbers below "RESOURCE.MAX_DEVICE_FADER_LAYERS" on which some fader carries
    /// a fader channel.
    virtual std::uint32_t GetLayerNumberCount() = 0;
    /// The PGM buses of the type on the mixer (AllMixers: on any); PFL buses of one
    /// "BusNumber" count once.
    virtual std::uint32_t GetBusCount(std::uint8_t type, std::uint8_t mixer) = 0;
    /// Deletes the fader channel with the id ("Delete"); false when there is none.
    virtual bool DeleteFaderCh(std::uint32_t id) = 0;
    /// The first fader channel whose "Source" is the channel's first audio id.
    virtual IFaderCh* FindFaderChBySource(IQVChannel* channel) = 0;
    /// The fader channels of the pool take the view (none: no view) as "DefaultView";
    /// answers how many they are.
    virtual std::uint32_t SetPoolDefaultView(std::uint32_t pool, Bo_ns::IBlockObject* view) = 0;
    /// The sources of all selector source lists together.
    virtual std::uint32_t GetSelSourceCount() = 0;
    /// A new soft pot at the end of its list.
    virtual IQVObject* AddSoftPot() = 0;
    /// Deletes the soft pot with the id; false when the id names no soft pot.
    virtual bool DeleteSoftPot(std::uint32_t id) = 0;
    /// The channel's first audio id with the index in its low bits; 0 without one.
    virtual std::uint32_t GetChannelAudioID(IQVChannel* channel, std::uint8_t index) = 0;
    /// OwnEntryID asks for the audio system's own entry, made on the first request; any
    /// other id for the element of the list with that id, null without one.
    virtual IOutputRouting* GetOutputRouting(std::uint32_t id) = 0;
    virtual IAES67StreamConfig* GetAES67StreamConfig(std::uint32_t id) = 0;
    /// Switches the channel between mono and stereo through its unit, and the fader
    /// channels and selector source lists that use it with it; false when it already has
    /// the format or its unit refuses.
    virtual bool SetChannelStereo(IQVChannel* channel, bool stereo) = 0;
    /// The output routings that play a selector or a switch-insert signal.
    virtual std::uint32_t GetSelectorFedRoutingCount() = 0;
    /// Takes the signal's source entry out of the selector source list at the position.
    virtual void RemoveAudioIDFromSelectorSourceList(const TAudioID& id,
                                                     std::uint32_t position) = 0;
    /// Appends a source entry of the signal to the selector source list at the position;
    /// nothing for a position past the lists.
    virtual void AddAudioIDToSelectorSourceList(const TAudioID& id, std::uint32_t position) = 0;
    /// Whether a clean feed takes the fader channel as its source.
    virtual bool IsCleanFeedSource(IFaderCh* channel) = 0;

    /// What a new family device sets up beside its balance pots: an input pool with the id
    /// and label, and the number of mute logics.
    virtual void AddInputPool(std::uint32_t id, Platform::UStringView label) = 0;
    virtual void ResizeMuteLogics(std::uint32_t count) = 0;
};

/// A device's pots as the encoder list its pot ranges find their pots in; the pots' id is
/// their encoder address.
class TPotEncoderList final : public IEncoderList
{
public:
    explicit TPotEncoderList(TQVObjectVec& pots)
        : FPots(pots)
    {}
    Bo_ns::IBlockObject* AsBO() override;
    IEncoder* GetByID(std::uint32_t id) override;
    /// Appends without an undo record: the caller records the list first.
    IEncoder* Add(std::uint32_t id) override;
    std::int32_t DeleteByID(std::uint32_t id) override;

private:
    TQVObjectVec& FPots;
};

/// The audio system of a family device: seventeen lists, four balance pot ranges and the
/// ranges of its MIDI, VCA and master signals. Its own output routing and AES67 stream
/// configuration are made on request and never written.
class TAudio : public TQVObject,
               public Bo_ns::TTreeObject,
               public TSignalProvidingObject,
               public IAudio
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TAudio")

    /// Keys of the procedures the audio system queues after a read.
    static constexpr std::uint32_t CleanUpKey = 0x10000;
    /// Data below this version numbered the selector source lists from 0.
    static constexpr std::uint32_t SelSourceListVersion = 0x07630000;
    /// The level word of the clean-up's log lines.
    static constexpr std::uint32_t CleanUpLogLevel = 0x2003;
    /// The level word of the lines that tell a signal left a selector source list.
    static constexpr std::uint32_t SelSourceLogLevel = 0x20005;

    // The child ids of the lists, and those older files had.
    static constexpr std::uint32_t IDSelSourceLists = 2;
    static constexpr std::uint32_t IDMuteLogics = 3;
    static constexpr std::uint32_t IDInputPools = 4;
    static constexpr std::uint32_t IDObsolete5 = 5;
    static constexpr std::uint32_t IDPots = 7;
    static constexpr std::uint32_t IDFaders = 8;
    static constexpr std::uint32_t IDFaderChs = 9;
    static constexpr std::uint32_t IDPgmBuses = 10;
    static constexpr std::uint32_t IDCleanFeeds = 12;
    static constexpr std::uint32_t IDOutputFcts = 13;
    static constexpr std::uint32_t IDSuperOutputFcts = 14;
    static constexpr std::uint32_t IDSwitchInserts = 16;
    static constexpr std::uint32_t IDObsolete17 = 17;
    static constexpr std::uint32_t IDOutputRoutings = 18;
    static constexpr std::uint32_t IDFixedProcs = 19;
    static constexpr std::uint32_t IDObsolete20 = 20;
    static constexpr std::uint32_t IDSelectors = 21;
    static constexpr std::uint32_t IDSoftPots = 22;
    static constexpr std::uint32_t IDDownmixes = 23;
    static constexpr std::uint32_t IDAES67StreamConfigs = 24;

    TAudio(Bo_ns::IBlockObject* owner, std::uint32_t childID);
    ~TAudio() override;

    /// The class registry's form: id 0, which the device replaces by its child id.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the four balance pot ranges, then the lists unless the flags ask for
    /// the values only; blocks of the lists older files had are passed over when reading.
    /// A read queues the clean-up and, for older data, the renumbering of the lists.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "Audio System": the form that asks about no object.
    Platform::UString GetInfoText() const override { return GetInfoText(nullptr); }
    /// "Audio".
    Platform::UString GetConfigPartName(bool qualified = false) const override;
    bool IsTaggable() const override { return false; }

    /// Takes the balance pot ranges out of the pot register; the lists are left as they are.
    void Reset() override;
    /// The output functions, super output functions, fixed processing and downmixes.
    std::int32_t GetTreeChildCount() const override { return 4; }
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override;

    /// "Audio System"; for one of its output routings whose channel is found, that
    /// channel's info text.
    Platform::UString GetInfoText(const Bo_ns::IQXMClass* subObject) const;

    // Pots and soft pots.
    void CreateBalancePots() override;
    IEncoder* GetPot(std::uint32_t id) override;
    IEncoder* AddPot() override;
    IQVObject* AddSoftPot() override;
    bool DeleteSoftPot(std::uint32_t id) override;
    /// The pots as the device's encoder list.
    IEncoderList& GetEncoderList() { return FEncoderList; }

    // Elements by id.
    IOutputFct* GetOutputFct(std::uint32_t id) override;
    ISelector* GetSelector(std::uint32_t id) override;
    IOutputRouting* GetOutputRouting(std::uint32_t id) override;
    IAES67StreamConfig* GetAES67StreamConfig(std::uint32_t id) override;

    // Fader channels.
    IFaderCh* AddFaderCh(std::int32_t position) override;
    bool DeleteFaderCh(std::uint32_t id) override;
    IFaderCh* FindFaderChBySource(IQVChannel* channel) override;
    std::uint32_t SetPoolDefaultView(std::uint32_t pool, Bo_ns::IBlockObject* view) override;
    /// Compares "CFSource" with the channel's number, which the channel stores there when it
    /// becomes a clean-feed source.
    bool IsCleanFeedSource(IFaderCh* channel) override;
    void UpdatePoolProcessings(IFaderCh* channel) override;

    // Faders and layers.
    std::uint32_t GetUsedLayerCount() override;
    std::uint32_t GetLayerNumberCount() override;
    IFader* GetFaderOfLayer(std::uint32_t n, std::uint32_t& layer) override;

    // Buses.
    std::uint32_t GetBusCount(std::uint8_t type, std::uint8_t mixer) override;
    std::uint32_t GetBusIndex(ISumBus* bus) override;
    ISumBus* GetBusByIndex(std::uint32_t index, std::uint8_t& mixer) override;

    // Selector source lists.
    std::uint32_t GetSelSourceCount() override;
    /// A list missing at the position is made ("RS " and position + 1, id position + 1)
    /// while the sources stay below "RESOURCE.MAX_SEL_SOURCES_OVERALL"; the list's sources
    /// are numbered from 0 afterwards.
    void AddAudioIDToSelectorSourceList(const TAudioID& id, std::uint32_t position) override;
    /// Each removal is logged; the list's sources are numbered from 0 afterwards.
    void RemoveAudioIDFromAllSelectorSourceLists(const TAudioID& id) override;
    void RemoveAudioIDFromSelectorSourceList(const TAudioID& id, std::uint32_t position) override;

    // Output routings and channels.
    /// Matches the routing's id, the address of the output it serves, with the addresses of
    /// the signals of the output channels the device lists for the unit.
    IQVChannel* FindOutputRoutingChannel(IOutputRouting* routing,
                                         const TUnitItemIdent& unit) override;
    IQVChannel* FindRoutedChannel(const TUnitItemIdent& unit) override;
    std::uint32_t GetSelectorFedRoutingCount() override;
    std::uint32_t GetChannelAudioID(IQVChannel* channel, std::uint8_t index) override;
    /// Asks the channel's unit once; a call that comes back while it switches is refused.
    bool SetChannelStereo(IQVChannel* channel, bool stereo) override;

    IQVObject* AsQVO() override { return this; }
    ISignalProvidingObject* AsSignalProvidingObject() override { return this; }
    IQVObjectVec* GetFixedProcs() override { return &FFixedProcs; }
    IQVObjectVec* GetFaders() override { return &FFaders; }
    IQVObjectVec* GetFaderChs() override { return &FFaderChs; }
    IQVObjectVec* GetPgmBuses() override { return &FPgmBuses; }
    IQVObjectVec* GetOutputFcts() override { return &FOutputFcts; }
    IQVObjectVec* GetSuperOutputFcts() override { return &FSuperOutputFcts; }
    IQVObjectVec* GetCleanFeeds() override { return &FCleanFeeds; }
    IQVObjectVec* GetPots() override { return &FPots; }
    IQVObjectVec* GetMuteLogics() override { return &FMuteLogics; }
    IQVObjectVec* GetInputPools() override { return &FInputPools; }
    IQVObjectVec* GetSelSourceLists() override { return &FSelSourceLists; }
    IQVObjectVec* GetOutputRoutings() override { return &FOutputRoutings; }
    IQVObjectVec* GetSelectors() override { return &FSelectors; }
    IQVObjectVec* GetSwitchInserts() override { return &FSwitchInserts; }
    IQVObjectVec* GetSoftPots() override { return &FSoftPots; }
    IQVObjectVec* GetDownmixes() override { return &FDownmixes; }
    IQVObjectVec* GetAES67StreamConfigs() override { return &FAES67StreamConfigs; }

    /// A new pool takes the next free number; one of another number is moved to the id.
    void AddInputPool(std::uint32_t id, Platform::UStringView label) override;
    /// Cuts or fills the list; the mute logics are numbered from 0.
    void ResizeMuteLogics(std::uint32_t count) override;

    /// After a read: deletes the pots without id or provider, then the soft pots whose
    /// provider pot is gone, each with a log line.
    void RemoveInvalidPots();
    /// After a read of data below 7.99: the selector source lists count from 1, the mute
    /// logics from 0 and the downmixes from 1.
    void UpgradeSelSourceListIDs();

    /// The balance pot ranges, in the order Bal1L, Bal1R, Bal2L, Bal2R.
    TPotProviderID& GetBalanceRange(std::uint32_t index);

private:
    void DoIOLists(Bo_ns::TBlockFilter& filter);
    void DeletePotsWithoutProvider();
    void DeleteSoftPotsWithoutPot();
    /// Whether a pot of the list has the id, searched in order.
    bool HasPot(std::uint32_t id) const;
    /// Removes the signal's entry from the list, logged under the operation's name.
    void RemoveAudioIDFromList(Bo_ns::IBlockObject* element,
                               const TAudioID& id,
                               const char16_t* operation);
    /// The fader channels that use the channel's signals follow its new format.
    void UpdateFaderChsOfChannel(std::uint32_t first, std::uint32_t second, bool stereo);

    TPotProviderID FBal1L;
    TPotProviderID FBal1R;
    TPotProviderID FBal2L;
    TPotProviderID FBal2R;
    TQVObjectVec FSelSourceLists;
    TQVObjectVec FMuteLogics;
    TQVObjectVec FInputPools;
    TQVObjectVec FPots;
    TPotEncoderList FEncoderList{FPots};
    TQVObjectVec FSoftPots;
    TQVObjectVec FFaders;
    TQVObjectVec FFaderChs;
    TQVObjectVec FPgmBuses;
    TQVObjectVec FCleanFeeds;
    TQVObjectVec FOutputFcts;
    TQVObjectVec FSuperOutputFcts;
    TQVObjectVec FSwitchInserts;
    TQVObjectVec FOutputRoutings;
    TQVObjectVec FFixedProcs;
    TQVObjectVec FSelectors;
    TQVObjectVec FDownmixes;
    TQVObjectVec FAES67StreamConfigs;
    std::unique_ptr<Bo_ns::IBlockObject> FOwnOutputRouting;
    std::unique_ptr<Bo_ns::IBlockObject> FOwnAES67StreamConfig;
    /// Set while a stereo switch asks the channel's unit.
    bool FSwitchingChannel = false;
};

}  // namespace Qvd_ns
