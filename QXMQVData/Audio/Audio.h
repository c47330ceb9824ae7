#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Qvd_ns {

class ICleanFeedBus;
class IFaderCh;
class TAudioID;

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

    virtual ~IAudio() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual ISignalProvidingObject* AsSignalProvidingObject() = 0;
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

    /// The output routings: their number, the 32-bit audio id of the one at an index, and
    /// its deletion.
    virtual std::uint32_t GetOutputRoutingCount() const = 0;
    virtual std::uint32_t GetOutputRoutingAudioID(std::uint32_t index) const = 0;
    virtual void DeleteOutputRouting(std::uint32_t index) = 0;
    /// The first audio id an output routing assigns to the unit, the routings searched from
    /// the last to the first; 0 when none assigns one.
    virtual std::uint32_t GetRoutedAudioID(std::uint32_t /*unitID*/) const { return 0; }
    /// The clean-feed buses of the device's mixers.
    virtual std::vector<ICleanFeedBus*> GetCleanFeedBuses() = 0;

    /// What a new family device sets up: the default labels, the input pools and the number
    /// of mute logics.
    virtual void InitDefaultLabels() = 0;
    /// Appends an input pool with the id and label.
    virtual void AddInputPool(std::uint32_t id, Platform::UStringView label) = 0;
    virtual std::uint32_t GetInputPoolCount() const = 0;
    virtual void ResizeMuteLogics(std::uint32_t count) = 0;
    /// Lets the layers of the channel's pool on its mixer take over its layer's plug-ins.
    virtual void UpdatePoolProcessings(IFaderCh* /*channel*/) {}
    /// Takes the signal's source entry out of every selector source list.
    virtual void RemoveAudioIDFromAllSelectorSourceLists(const TAudioID& /*id*/) {}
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
    /// "Audio System".
    Platform::UString GetInfoText() const override;
    /// "Audio".
    Platform::UString GetConfigPartText() const override;
    bool IsTaggable() const override { return false; }

    /// Takes the balance pot ranges out of the pot register; the lists are left as they are.
    void Reset() override;
    /// The output functions, super output functions, fixed processing and downmixes.
    std::int32_t GetTreeChildCount() const override { return 4; }
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t index) const override;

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

    /// The routing's id is the audio address of the output it serves.
    std::uint32_t GetOutputRoutingCount() const override;
    std::uint32_t GetOutputRoutingAudioID(std::uint32_t index) const override;
    void DeleteOutputRouting(std::uint32_t index) override;
    std::vector<ICleanFeedBus*> GetCleanFeedBuses() override;
    /// Nothing yet: the balance pots of a new audio system are made by a later operation.
    void InitDefaultLabels() override {}
    /// A new pool takes the next free number; one of another number is moved to the id.
    void AddInputPool(std::uint32_t id, Platform::UStringView label) override;
    std::uint32_t GetInputPoolCount() const override;
    /// Cuts or fills the list; the mute logics are numbered from 0.
    void ResizeMuteLogics(std::uint32_t count) override;
    void UpdatePoolProcessings(IFaderCh* channel) override;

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

    TPotProviderID FBal1L;
    TPotProviderID FBal1R;
    TPotProviderID FBal2L;
    TPotProviderID FBal2R;
    TQVObjectVec FSelSourceLists;
    TQVObjectVec FMuteLogics;
    TQVObjectVec FInputPools;
    TQVObjectVec FPots;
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
};

}  // namespace Qvd_ns
