#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Bo_ns {
class IBOBaseVector;
class TBOBaseVector;
class IBlockObject;
class TObjectsList;
}  // namespace Bo_ns

namespace Qvd_ns {

class IAudio;
class ICleanFeedBus;
class IConsoleNet;
class IFader;
class IFaderCh;
class IIOUnit;
class IKeyCarrier;
class IKeyCarrierCollector;
class ILayer;
class ISumBus;
class IQVRedirector;
class TKeyCarrierCollector;
class TLogicProviderID;
class TQVObjRedir;
class TRDConsoleNets;
template <class I>
class TQVRedirector;

/// A virtual mixer of a device. The operations that only hand out a member answer null while
/// the mixer has none (a mixer outside a device); the others answer neutrally.
class IVirtualMixer
{
public:
    /// The number of its combined logics.
    static constexpr int CombinedLogicCount = 4;

    virtual ~IVirtualMixer() = default;

    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() { return nullptr; }
    virtual IQVObject* AsQVO() { return nullptr; }
    virtual ILogicIDProviding* AsLogicIDProviding() { return nullptr; }
    /// Gives each fader module of the device the mixer fader at its first strip, leaving the
    /// unit out when one is given.
    virtual void RecalcFaderModules(IIOUnit* /*leaveOut*/) {}
    /// The device's consoles of the mixer.
    virtual IQVRedirector* GetConsoleNets() { return nullptr; }
    /// The audio system's faders of the mixer.
    virtual IQVRedirector* GetFaders() { return nullptr; }
    /// The audio system's fader channels of the mixer.
    virtual IQVRedirector* GetFaderChannels() { return nullptr; }
    /// The audio system's sum buses of the mixer.
    virtual IQVRedirector* GetSumBuses() { return nullptr; }
    /// The audio system's clean-feed buses of the mixer.
    virtual IQVRedirector* GetCleanFeedBuses() { return nullptr; }
    /// The device's virtual key carriers of the mixer.
    virtual IKeyCarrierCollector* GetKeyCarrierCollector() { return nullptr; }
    /// The (fader, layer index) pairs of the mixer's faders that hold a layer.
    virtual std::uint32_t CountFaderLayers() { return 0; }
    /// A new clean-feed bus of the mixer in the format, fed by the source ("Insert N-1");
    /// null when none can be added.
    virtual ICleanFeedBus* InsertCleanFeedBus(std::int32_t /*format*/,
                                              Bo_ns::IBlockObject* /*source*/)
    {
        return nullptr;
    }
    virtual Bo_ns::IBOBaseVector* GetPGMRules() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetCombinedLogics() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetDSPPlugins() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetSnapshotLogics() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetTimers() { return nullptr; }
    virtual Bo_ns::IBOBaseVector* GetAMXGroups() { return nullptr; }
    /// Gives the units mounted around the unit the mixer's id, adding them to the set when
    /// one is given; true when any changed its mixer.
    virtual bool ListConsoleUnits(IIOUnit* /*unit*/, std::set<IIOUnit*>* /*handled*/)
    {
        return false;
    }
    /// Keeps the unit for a later ProcessQueuedConsoleUnits.
    virtual void QueueConsoleUnit(IIOUnit* /*unit*/) {}
    virtual void ProcessQueuedConsoleUnits() {}
    /// The mixer's default unit of the part type, made when it has none yet; null when the
    /// device cannot make one.
    virtual IIOUnit* GetDefaultUnit(std::uint32_t /*partType*/) { return nullptr; }
    /// Appends so many faders of the mixer to the audio system ("Insert Faders"); the first
    /// new one, null for none.
    virtual IFader* InsertFaders(std::uint32_t /*count*/) { return nullptr; }
    /// Deletes as many of the mixer's last faders as the unit has strips ("Delete Faders");
    /// the number of faders the mixer keeps.
    virtual std::uint32_t DeleteFaders(IIOUnit* /*unit*/) { return 0; }
    /// Deletes the default unit of the unit's type ("Delete DefaultUnit") unless another
    /// unit of the mixer still shares it.
    virtual void DeleteDefaultUnit(IIOUnit* /*unit*/) {}
    /// The fader of the k-th (fader, layer index) pair that holds a layer, from 0; null
    /// beyond.
    virtual IFader* GetFaderOfLayer(std::uint32_t /*k*/, std::uint32_t& /*layerIndex*/)
    {
        return nullptr;
    }
    /// A new console of the mixer; null when none could be added.
    virtual IConsoleNet* GetConsoleName() { return nullptr; }
    /// Deletes the mixer's console at the index ("Delete ConsoleNet").
    virtual void DeleteConsole(std::uint32_t /*index*/) {}
    /// A new fader channel of the mixer at the position; null at the channel limit.
    virtual IFaderCh* InsertFaderCh(std::int32_t /*position*/) { return nullptr; }
    virtual bool DeleteFaderCh(std::uint32_t /*id*/) { return false; }
    /// How many of the wanted clean-feed buses may still be added; the message id tells the
    /// limit that was reached.
    virtual std::int32_t GetCleanFeedsAllowed(std::uint32_t& /*message*/, std::int32_t /*wanted*/)
    {
        return 0;
    }
    /// The layers of the mixer's faders, numbered from 0; their count.
    virtual std::uint32_t ListLayers(Bo_ns::TObjectsList& /*list*/) { return 0; }
    /// The mixer's sum buses, then its clean-feed buses.
    virtual void ListBuses(Bo_ns::TObjectsList& /*list*/) {}
    /// A new sum bus of the mixer ("Insert PFL/PGM/AUX Bus").
    virtual ISumBus* InsertBus() { return nullptr; }
    /// Deletes the mixer's bus of the id and type; false for none.
    virtual bool DeleteBus(std::uint32_t /*id*/, std::uint32_t /*type*/) { return false; }
    virtual bool
    SetUserRestriction(std::uint32_t /*feature*/, std::uint32_t /*group*/, bool /*restricted*/)
    {
        return false;
    }
    virtual bool GetUserRestriction(std::uint32_t /*feature*/, std::uint32_t /*group*/)
    {
        return false;
    }
    virtual std::uint32_t CountMultiChannelFaderChs() { return 0; }
    virtual std::uint32_t CountFormat2Buses() { return 0; }
    /// The layer's position among the layers of the mixer's faders.
    virtual std::uint32_t GetLayerIndex(ILayer* /*layer*/) { return 0; }
    /// Whether "SnapshotGroup" still follows the label: either is empty, or the label holds
    /// the group's text as far as the shorter of the two goes.
    virtual bool SnapshotGroupFollowsLabel() { return false; }

    // Kept until the operations they serve are specified otherwise.
    virtual Bo_ns::IBlockObject* AsBO() = 0;
    /// Brings what the mixer derives from its data up to date after its device's data was
    /// upgraded. Nothing until the mixers derive anything.
    virtual void RefreshAfterUpgrade() {}
    /// How many strips a control strip of the mixer shows at most.
    virtual std::uint32_t GetControlStripLimit() { return 0; }
    /// The key carrier the mixer hands out for its keys; null while it has none.
    virtual IKeyCarrier* GetKeyCarrier() { return nullptr; }
    /// The property "TalkbackMemberID": the talkback member the mixer is; 0 for none.
    virtual std::uint32_t GetTalkbackMemberID() const { return 0; }
    /// The property "AutoMixOn".
    virtual bool IsAutoMixOn() { return false; }
};

/// One logical mixing console of a device: the options of its mixing functions, its own
/// lists, the logic signals of its mixing functions, and views of the device's members that
/// belong to it (by the mixer id, which is its block id).
class TVirtualMixer : public TQVXMLObject,
                      public Bo_ns::TTreeObject,
                      public IVirtualMixer,
                      public Bo_ns::IItemIDProviding,
                      public ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TVirtualMixer")

    static constexpr std::uint32_t BID_Timers = 2;
    static constexpr std::uint32_t BID_SnapshotOptions = 14;
    static constexpr std::uint32_t BID_DSPPlugins = 15;
    static constexpr std::uint32_t BID_SnapshotLogics = 16;
    static constexpr std::uint32_t BID_PGMRules = 17;
    static constexpr std::uint32_t BID_UserRestrictions = 18;
    static constexpr std::uint32_t BID_CombinedLogics = 19;
    static constexpr std::uint32_t BID_AudioRedirector = 20;
    static constexpr std::uint32_t BID_ConsoleRedirector = 21;
    static constexpr std::uint32_t BID_FaderChRedirector = 22;
    static constexpr std::uint32_t BID_FaderRedirector = 23;
    static constexpr std::uint32_t BID_SumBusRedirector = 24;
    static constexpr std::uint32_t BID_CleanFeedRedirector = 25;
    static constexpr std::uint32_t BID_AMXGroups = 26;
    static constexpr std::uint32_t MixerSchemeNumber = 77;
    /// The kind of the mixer's logic signals and the size of their address block.
    static constexpr std::uint8_t MixerFctKind = 10;
    static constexpr std::uint16_t MixerFctBlockSize = 30;
    static constexpr std::int32_t MixerFctCount = 18;
    /// The data versions the mixer converts from.
    static constexpr std::uint32_t AMXGroupsVersion = 0x08000041;
    static constexpr std::uint32_t PaletteVersion = 0x08006500;
    static constexpr std::uint32_t OptionWordsVersion = 0x08020000;
    /// The limits GetCleanFeedsAllowed reports.
    static constexpr std::uint32_t MessageNoLogicAddresses = 0x2102002A;
    static constexpr std::uint32_t MessageNoPotAddresses = 0x6102004C;
    static constexpr std::uint32_t MessageNoCleanFeeds = 0x21020028;
    static constexpr std::uint32_t MessageNoBuses = 0x21020029;
    /// The group that stands for every authorisation group.
    static constexpr std::uint32_t AllAuthGroups = 15;

    explicit TVirtualMixer(Bo_ns::IBlockObject* parent);
    ~TVirtualMixer() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    // TQVObject.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Older than 0x08000041: three automix groups; older than 0x08006500: the default
    /// palette is set once the project is read.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    Platform::UString GetTypeText() const override { return u"Mixer"; }
    /// One undo step for the label and, while it follows the label, "SnapshotGroup".
    bool SetLabel(Platform::UStringView label) override;
    Platform::UString GetInfoText() const override { return GetInfoText(nullptr); }
    /// The talk sources' own texts; for anything else the label or default label.
    Platform::UString GetInfoText(const Bo_ns::IQXMClass* member) const;
    /// Sizes the timers again and upgrades the children; true.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override;
    std::int32_t GetOwnItemCount() const override { return SumChildItemCounts() + 1; }
    /// Qualified: the device's qualified name, ".", then the label or default label.
    Platform::UString GetConfigPartName(bool qualified = false) const override;
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    /// A new mixer: its item id, its defaults, its label, its default DSP plug-ins and the
    /// device's snapshot channels brought up to date.
    void SetDefaults() override;
    /// Takes the mixer's members out of the device before the mixer leaves its vector.
    void Reset() override;

    // TTreeObject: the console, fader-channel and fader views and the key carriers; a
    // mixer outside a family device shows no consoles and keeps their places empty.
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override;
    std::int32_t GetTreeChildCount() const override;

    // IVirtualMixer.
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }
    IQVObject* AsQVO() override { return this; }
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    IQVRedirector* GetConsoleNets() override;
    IQVRedirector* GetFaders() override;
    IQVRedirector* GetFaderChannels() override;
    IQVRedirector* GetSumBuses() override;
    IQVRedirector* GetCleanFeedBuses() override;
    IKeyCarrierCollector* GetKeyCarrierCollector() override;
    std::uint32_t CountFaderLayers() override;
    ICleanFeedBus* InsertCleanFeedBus(std::int32_t format, Bo_ns::IBlockObject* source) override;
    Bo_ns::IBOBaseVector* GetPGMRules() override { return &FPGMRules; }
    Bo_ns::IBOBaseVector* GetCombinedLogics() override { return &FCombinedLogics; }
    Bo_ns::IBOBaseVector* GetDSPPlugins() override { return &FDSPPlugins; }
    Bo_ns::IBOBaseVector* GetSnapshotLogics() override { return &FSnapshotLogics; }
    Bo_ns::IBOBaseVector* GetTimers() override { return &FTimers; }
    Bo_ns::IBOBaseVector* GetAMXGroups() override { return &FAMXGroups; }
    bool ListConsoleUnits(IIOUnit* unit, std::set<IIOUnit*>* handled) override;
    void QueueConsoleUnit(IIOUnit* unit) override;
    void ProcessQueuedConsoleUnits() override;
    /// Examines the device's units 0xFFFF down to 0xFF01 under the mixer's lock; without one
    /// of the type in this mixer the device makes one at the highest free id of the range.
    IIOUnit* GetDefaultUnit(std::uint32_t partType) override;
    IFader* InsertFaders(std::uint32_t count) override;
    std::uint32_t DeleteFaders(IIOUnit* unit) override;
    void DeleteDefaultUnit(IIOUnit* unit) override;
    IFader* GetFaderOfLayer(std::uint32_t k, std::uint32_t& layerIndex) override;
    /// The fader modules of the device's consoles take their mixers' faders ("PFader"); the
    /// units that follow another take its fader.
    void RecalcFaderModules(IIOUnit* leaveOut) override;
    IConsoleNet* GetConsoleName() override;
    void DeleteConsole(std::uint32_t index) override;
    IFaderCh* InsertFaderCh(std::int32_t position) override;
    bool DeleteFaderCh(std::uint32_t id) override;
    std::int32_t GetCleanFeedsAllowed(std::uint32_t& message, std::int32_t wanted) override;
    std::uint32_t ListLayers(Bo_ns::TObjectsList& list) override;
    void ListBuses(Bo_ns::TObjectsList& list) override;
    ISumBus* InsertBus() override;
    bool DeleteBus(std::uint32_t id, std::uint32_t type) override;
    bool SetUserRestriction(std::uint32_t feature, std::uint32_t group, bool restricted) override;
    bool GetUserRestriction(std::uint32_t feature, std::uint32_t group) override;
    std::uint32_t CountMultiChannelFaderChs() override;
    std::uint32_t CountFormat2Buses() override;
    std::uint32_t GetLayerIndex(ILayer* layer) override;
    bool SnapshotGroupFollowsLabel() override;

    Bo_ns::IBlockObject* AsBO() override { return this; }
    /// As many as the mixer has faders.
    std::uint32_t GetControlStripLimit() override
    {
        return static_cast<std::uint32_t>(GetMixerFaders().size());
    }
    bool IsAutoMixOn() override;

    // IItemIDProviding.
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }

    // ILogicIDProviding: with the flag the whole block, else the 18 mixer functions.
    std::int32_t GetLogicProviderCount(bool ownersOnly) override;
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool ownersOnly) override;

    /// What a new mixer and every upgrade of its data give it: the common restrictions, the
    /// timers, automix groups and combined logics, the snapshot options and the fader speed.
    void InitDefaults();
    /// The dimming levels and times from the database's defines.
    void InitDimmingDefaults();
    /// The device's mixer snapshots of the mixer's range become loadable to it.
    void AssignLoadableSnapshots();
    /// The user-restriction word of each feature.
    const Bo_ns::TBVVector<std::uint16_t>& GetUserRestrictions() const { return FUserRestrictions; }
    /// The mixer's faders in the audio system's order.
    std::vector<Bo_ns::IBlockObject*> GetMixerFaders();

    // The option bytes and words as they are held.
    std::uint8_t GetOptions() const override { return FOptions; }
    std::uint8_t GetOptions2() const { return FOptions2; }
    std::uint32_t GetOptionsPFL1() const { return FOptionsPFL1; }
    std::uint32_t GetOptionsPFL2() const { return FOptionsPFL2; }

private:
    void AddFixedProperties();
    /// The audio system of the mixer's device; none outside a device.
    IAudio* AudioOfDevice() const;
    /// The list of the device's audio system; none outside a device.
    Bo_ns::TBOBaseVector* AudioVector(IQVObjectVec* (IAudio::*list)()) const;
    /// Saves the changed object for the project's undo, when there is one.
    void RecordEdit(Bo_ns::IBlockObject* changed,
                    Platform::UStringView text,
                    Platform::UStringView caption = u"",
                    Platform::UStringView value = u"");
    /// Moves the PFL bits of the option bytes of data before 8.2 into the PFL words.
    void ConvertOptionWords();
    /// The six default DSP plug-ins when a DSP module of the device has a plug-in mask.
    void AddDefaultPlugins();
    /// "DefaultPalette" becomes the palette item 0.
    void SetDefaultPalette();

    TDSPPluginVec FDSPPlugins;
    TQVObjectVec FTimers;
    TQVObjectVec FPGMRules;
    TQVObjectVec FCombinedLogics;
    TQVObjectVec FAMXGroups;
    std::unique_ptr<TQVRedirector<IAudio>> FAudioRedirector;
    std::unique_ptr<TRDConsoleNets> FConsoleRedirector;
    std::unique_ptr<TQVObjRedir> FFaderChRedirector;
    std::unique_ptr<TQVObjRedir> FFaderRedirector;
    std::unique_ptr<TQVObjRedir> FSumBusRedirector;
    std::unique_ptr<TQVObjRedir> FCleanFeedRedirector;
    std::unique_ptr<TKeyCarrierCollector> FKeyCarrierCollector;
    std::uint8_t FOptions = 0;
    /// Bits 0 and 1 are properties; bit 7 carries "FlashOnReady" in the stream only.
    std::uint8_t FOptions2 = 0;
    std::uint16_t FFaderDimming = 0x0400;
    std::uint32_t FTimerOptions = 0;
    std::uint32_t FOptionsPFL1 = 0;
    std::uint32_t FOptionsPFL2 = 0;
    Bo_ns::TBVVector<std::uint32_t> FSnapshotOptions;
    Bo_ns::TBVVector<std::uint16_t> FUserRestrictions;
    TQVObjectVec FSnapshotLogics;
    std::vector<IIOUnit*> FQueuedConsoleUnits;
    std::vector<std::unique_ptr<TLogicProviderID>> FMixerFctProviders;
    std::unique_ptr<TLogicProviderID> FMixerFctsProviderID;
    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    std::uint8_t FTalkAttenuation = 0;
};

}  // namespace Qvd_ns
