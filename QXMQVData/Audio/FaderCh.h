#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Containers/BVIVector.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

extern template class Bo_ns::TBVBaseVector<Qvd_ns::TAudioID>;
extern template class Bo_ns::TBVIVector<Qvd_ns::TAudioID>;

namespace Qvd_ns {

class IFader;
class ILayer;
class ILogicProviderID;
class IQVObject;
class TAudioID;
class TCleanFeedBus;
class TLogicID;

using TAudioIDVector = Bo_ns::TBVIVector<TAudioID>;

/// A fader channel: the only owner that may take MIDI, master and VCA signals.
class IFaderCh
{
public:
    virtual ~IFaderCh() = default;

    virtual std::uint32_t GetNumber() const = 0;
    /// The number of the mixer the channel belongs to.
    virtual std::uint8_t GetMixerNumber() const = 0;
    virtual Platform::UString GetLabel() const = 0;
    /// The channel's logic-id property "ReadySignal"; null when it has none.
    virtual TLogicID* GetReadySignal() = 0;
    /// The channel's audio-id property "Source", its input signal; null when it has none.
    virtual TAudioID* GetSource() = 0;
    virtual IQVObject* AsQVO() = 0;
    /// With base set the channel's base range; else 0 fader start, 1 PFL, 2 and 3 the fader
    /// functions; null for any other index.
    virtual ILogicProviderID* GetLogicProvider(std::uint32_t index, bool base) = 0;
    virtual ILogicIDProviding* AsLogicIDProviding() { return nullptr; }
    virtual IPotIDProviding* AsPotIDProviding() { return nullptr; }
    virtual IVirtualMixerVirtualChild* AsVirtualMixerChild() { return nullptr; }
    /// The multichannel sources: none or six.
    virtual TAudioIDVector* GetMCSources() { return nullptr; }
    virtual Bo_ns::IItemIDProviding* AsItemIDProviding() { return nullptr; }
    /// Marks the channel as a clean-feed source or not; false when it held or was refused.
    virtual bool SetCleanFeed(bool /*on*/, bool /*deleteSource*/) { return false; }
};

/// One mixing channel of a family device: its signals, its logics and options, and the id
/// ranges it provides to the device (its number, five logic ranges and one pot range).
class TFaderCh : public TQVXMLObject,
                 public TVirtualMixerVirtualChild,
                 public IFaderCh,
                 public Bo_ns::IItemIDProviding,
                 public ILogicIDProviding,
                 public IPotIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TFaderCh")

    /// The number of the item-id scheme "Fader Channel".
    static constexpr std::uint32_t SchemeNumber = 7;
    static constexpr std::uint32_t MCSourcesID = 2;
    static constexpr std::uint16_t MCSourcesGroupID = 2;
    static constexpr char16_t MCSourcesGroupName[] = u"MC_SOURCES";
    /// Data below these versions is upgraded after a read.
    static constexpr std::uint32_t PagebreakVersion = 0x07630000;
    static constexpr std::uint32_t OnStartVersion = 0x08020000;

    // The bits of the option bytes.
    static constexpr std::uint8_t OptPagebreak = 0x02;
    static constexpr std::uint8_t OptMultiChannel = 0x04;
    static constexpr std::uint8_t OptCleanFeed = 0x08;
    static constexpr std::uint8_t OptStereo = 0x10;
    static constexpr std::uint8_t OptOldOnStart = 0x20;
    static constexpr std::uint8_t OptAutoOff = 0x40;
    static constexpr std::uint8_t OptHasAltSource = 0x80;
    static constexpr std::uint8_t Opt2LF1 = 0x01;
    static constexpr std::uint8_t Opt2LF2 = 0x02;

    TFaderCh(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TFaderCh() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" in the file's fixed order, then the multichannel sources unless the flags ask
    /// for the values only; a read corrects older data.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Rebuilds the multichannel source properties for the sources read.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;
    Platform::UString GetTypeText() const override { return u"CH"; }
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    /// A new number, the ready signal and lamps of the device, the channel pot and the first
    /// snapshot type.
    void SetDefaults() override;
    /// Gives the ranges and the number back.
    void Reset() override;

    // The landed channel face.
    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint8_t GetMixerNumber() const override { return GetMixerID(); }
    Platform::UString GetLabel() const override { return TQVXMLObject::GetLabel(); }
    TLogicID* GetReadySignal() override { return &FReadySignal; }
    TAudioID* GetSource() override { return &FSource; }
    IQVObject* AsQVO() override { return this; }
    ILogicProviderID* GetLogicProvider(std::uint32_t index, bool base) override;
    ILogicIDProviding* AsLogicIDProviding() override { return this; }
    IPotIDProviding* AsPotIDProviding() override { return this; }
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    TAudioIDVector* GetMCSources() override { return &FMCSources; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return this; }

    // The providers.
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }
    std::int32_t GetLogicProviderCount(bool base) override { return base ? 1 : 4; }
    ILogicProviderID* GetLogicProvider(std::int32_t index, bool base) override;
    std::uint32_t GetPotProviderCount(std::int32_t /*selector*/) override { return 1; }
    IPotProviderID* GetPotProvider(std::uint32_t index, std::int32_t selector) override;

    /// Moves the channel to the mixer (255: none) and into a snapshot channel of its own
    /// there; the undo step is recorded also for the current mixer.
    bool SetMixerID(std::uint8_t mixer) override;
    /// From another channel: the label, its signals, logics and option bytes as they are (no
    /// hook runs, so no clean-feed bus or multichannel source follows the copied bits).
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Refuses clean feeds of the programme signals and a microphone source that is no
    /// microphone input; then the device check of every project object.
    bool CheckSourceDevice(const ISourceIDValue* id,
                           const ISourceCandidate* candidate,
                           const void* record) override;
    /// The text of an overview column (kinds 0 to 36) of the channel; empty for other kinds
    /// and for objects that are no fader channels.
    static Platform::UString GetPropertyText(std::int32_t kind, Bo_ns::IQXMEditObject* channel);
    using TQVXMLObject::GetPropertyText;

    /// Switches the clean feed and its bus; false when the state held or was refused.
    bool SetCleanFeed(bool on, bool deleteSource) override;
    /// The bus of the audio system's clean feeds whose "CFSource" is this channel.
    TCleanFeedBus* GetCleanFeedBus();
    void AddCleanFeedSource();
    void DeleteCleanFeedSource();
    void ClearCleanFeedSource();
    void UpdateCleanFeedLabel();
    /// Six sources, one per channel of the surround format, or none.
    void SetMCSourceCount(bool on);
    /// The fader whose layer carries the channel; none (layer 0) when no fader has it.
    IFader* FindFader(std::uint32_t& layer);
    /// The layer that carries the channel; none when no fader has it.
    ILayer* FindLayer();
    /// The status bits the editors show the channel by.
    std::uint8_t GetSpecialInfo();
    /// Binds "RoutingRule", "CombinedLogic" and "AMXGroup" to the id space of the channel's
    /// mixer, whose numbering they follow.
    void BindItemIDRefs();
    /// Declares one "MCSOURCE_<n>" property per multichannel source afresh.
    void DeclareMCSourceProperties();

    TLogicID& GetOnStart() { return FOnStart; }
    const TLogicID& GetOnStartSystemLogic() const { return FOnStartSystemLogic; }
    std::uint8_t GetOptions() const override { return FOptions; }
    std::uint8_t GetOptions2() const { return FOptions2; }
    std::uint32_t GetAMXOptions() const { return FAMXOptions; }

private:
    void AddFixedProperties();
    void SelectFirstSnapshotType();
    /// The after-load step of data older than 8.2: the old on-start flag becomes the logic.
    void UpgradeOnStart();
    void DoIOProperty(Bo_ns::TBlockFilter& filter, const char16_t* name);
    void ApplyStereoToSource();

    static bool ReadOnStartChecked(std::uintptr_t self,
                                   Bo_ns::TQXMPropertyData& value,
                                   const Bo_ns::TQXMVarParam& params);
    static bool WriteOnStartChecked(std::uintptr_t self,
                                    Bo_ns::TQXMPropertyData& value,
                                    const Bo_ns::TQXMVarParam& params);
    static bool ReadOnStartCheckable(std::uintptr_t self,
                                     Bo_ns::TQXMPropertyData& value,
                                     const Bo_ns::TQXMVarParam& params);
    static bool ReadQXMMode(std::uintptr_t self,
                            Bo_ns::TQXMPropertyData& value,
                            const Bo_ns::TQXMVarParam& params);
    static bool ReadSpecialInfo(std::uintptr_t self,
                                Bo_ns::TQXMPropertyData& value,
                                const Bo_ns::TQXMVarParam& params);
    static bool ReadMuteMember(std::uintptr_t self,
                               Bo_ns::TQXMPropertyData& value,
                               const Bo_ns::TQXMVarParam& params);
    static bool WriteMuteMember(std::uintptr_t self,
                                Bo_ns::TQXMPropertyData& value,
                                const Bo_ns::TQXMVarParam& params);
    static void NoChangeHook(std::uintptr_t self,
                             Bo_ns::IQXMProperty* property,
                             const Bo_ns::TQXMPropertyData& oldValue,
                             const Bo_ns::TQXMPropertyData& newValue,
                             std::int32_t phase);
    /// Calls the member before a change; it refuses by overwriting the new value.
    template <void (TFaderCh::*Hook)(const Bo_ns::TQXMPropertyData&, Bo_ns::TQXMPropertyData&)>
    static void ChangingHook(std::uintptr_t self,
                             Bo_ns::IQXMProperty* property,
                             const Bo_ns::TQXMPropertyData& oldValue,
                             const Bo_ns::TQXMPropertyData& newValue,
                             std::int32_t phase);
    template <void (TFaderCh::*Hook)(const Bo_ns::TQXMPropertyData&)>
    static void ChangedHook(std::uintptr_t self,
                            Bo_ns::IQXMProperty* property,
                            const Bo_ns::TQXMPropertyData& oldValue,
                            const Bo_ns::TQXMPropertyData& newValue,
                            std::int32_t phase);

    // The hooks of the properties.
    void OnSourceChanging(const Bo_ns::TQXMPropertyData& oldValue,
                          Bo_ns::TQXMPropertyData& newValue);
    void OnSourceChanged(const Bo_ns::TQXMPropertyData& newValue);
    void OnStereoChanged(const Bo_ns::TQXMPropertyData& newValue);
    void OnMultiChannelChanging(const Bo_ns::TQXMPropertyData& oldValue,
                                Bo_ns::TQXMPropertyData& newValue);
    void OnMultiChannelChanged(const Bo_ns::TQXMPropertyData& newValue);
    void OnHasAltSourceChanging(const Bo_ns::TQXMPropertyData& oldValue,
                                Bo_ns::TQXMPropertyData& newValue);
    void OnHasAltSourceChanged(const Bo_ns::TQXMPropertyData& newValue);
    void OnCleanFeedChanging(const Bo_ns::TQXMPropertyData& oldValue,
                             Bo_ns::TQXMPropertyData& newValue);
    void OnCleanFeedChanged(const Bo_ns::TQXMPropertyData& newValue);
    void OnLabelChanged(const Bo_ns::TQXMPropertyData& newValue);

    /// Whether the mixer of the channel can take no further clean-feed bus.
    bool CleanFeedsExhausted();
    /// The audio id the property holds as its own value; null without one.
    TAudioID* AudioProperty(const char16_t* name);
    void ClearAudioProperty(const char16_t* name);

    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    std::unique_ptr<TLogicProviderID> FBaseLogicProvider;
    std::unique_ptr<TLogicProviderID> FFaderStartProvider;
    std::unique_ptr<TLogicProviderID> FPFLProvider;
    std::unique_ptr<TLogicProviderID> FFaderFctProvider;
    std::unique_ptr<TLogicProviderID> FFaderFct2Provider;
    std::unique_ptr<TPotProviderID> FChannelPotProvider;
    TLogicID FOnStartSystemLogic;
    TAudioID FSource;
    TAudioID FRemoteSource;
    TAudioID FMonitorBusLeft;
    TAudioID FMonitorBusRight;
    TLogicID FLampSource1;
    TLogicID FReadySignal;
    TLogicID FMuteCondition;
    TLogicID FChannelOn;
    TLogicID FChannelOff;
    TLogicID FVoiceOn;
    TLogicID FVoiceOff;
    TLogicID FPreAmpControl;
    TLogicID FOnStart;
    std::uint8_t FLogicFcts = 0;
    std::uint8_t FFaderStart = 0;
    std::uint8_t FGlobalResourceID = 0;
    TLogicID FLampSource2;
    TAudioIDVector FMCSources;
    std::uint8_t FOptions = 0;
    std::uint8_t FOptions2 = Opt2LF1 | Opt2LF2;
    std::uint8_t FDefaultAnalogGain = 0;
    std::uint32_t FAMXOptions = 0;
};

}  // namespace Qvd_ns
