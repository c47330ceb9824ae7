#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IAudioIDProvider;
class TChannelSettings;
class TIOUnit;
class TAudioID;
class IAudioID;
class IQVObjectVec;
class IDeviceLinks;
class IAES67StreamConfig;
class IAudio;
class IBaseDevice;

/// One audio channel (port) of a hardware unit: its signals, the user's label and packed
/// audio settings, and what the hardware database says of its position in the unit.
class TIOChannel : public TQVObject, public TSignalProvidingObject, public IQVChannel
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TIOChannel")

    // The bit fields of the flags word and of the level word.
    static constexpr std::uint16_t MaskDither = 0x0003;
    static constexpr std::uint16_t BitAES = 0x0004;
    static constexpr std::uint16_t BitFixedCh = 0x0008;
    static constexpr std::uint16_t BitOutputMode = 0x0010;
    static constexpr std::uint16_t BitSRC = 0x0020;
    static constexpr std::uint16_t BitDirectACI = 0x0040;
    static constexpr std::uint16_t BitP48V = 0x0080;

    explicit TIOChannel(Bo_ns::IBlockObject* parent);
    ~TIOChannel() override;
    TIOChannel(const TIOChannel&) = delete;
    TIOChannel& operator=(const TIOChannel&) = delete;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the label and the two words, then the signal ranges.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "OUT" or "IN" by the first range's direction; empty without a range.
    Platform::UString GetTypeText() const override;
    Platform::UString GetInfoText() const override { return GetCaption(0); }
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;
    /// A new data version forgets what the database said. The refresh of a type change
    /// (versions 0 and 0) keeps it: the rebuild compares the old definitions with the new.
    bool CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to) override
    {
        return from == 0 && to == 0 ? true : ResetHWInfoCache();
    }
    /// The label at level 0, else the unit's name at that level, "." and the label.
    Platform::UString GetCaption(std::int32_t level) const;
    /// The same with the hardware label.
    Platform::UString GetHWCaption(std::int32_t level);

    IQVObject* AsQVO() override { return this; }
    ISignalProvidingObject* AsSignalProvidingObject() override { return this; }
    TAudioID* GetFirstAudioID() override;
    using TSignalProvidingObject::GetAudioID;
    /// A copy of the sub-channel's audio id of the first range; an empty id without one.
    TAudioID GetAudioID(std::uint32_t sub) override;
    /// The same id as the interface of a live id; null without a range.
    IAudioID* GetAudioIDIntf(std::uint32_t sub);
    Hwinfo_ns::IHWSignal* GetSignalInfo() override;
    Hwinfo_ns::IHWChannel* GetChannelInfo(bool second) override;
    /// The first address and the sub-channel masked by width - 1 for one or two signals; one
    /// address of its own for each of six signals; the first address and the sub for none.
    std::uint32_t GetSubChannelAddress(std::uint32_t sub) override;
    /// The channel format of the first range (0 mono, 1 pair, 2 six signals, 3 none).
    std::uint32_t GetFormat();
    /// The number of sub-channels: 1, 2, 6 or 0 by the format.
    std::uint32_t GetWidth();
    /// The unit's range that holds the given range with the same direction; null without.
    IAudioIDProvider* GetUnitProviderOf(const IAudioIDProvider& provider) const;
    bool ResetHWInfoCache();
    /// The definitions the unit just set the channel up from: the channel answers with them
    /// (its second definition is looked up when asked) until its cache is reset, so that a
    /// later rebuild compares with what the channel was made of.
    void RememberHWInfo(Hwinfo_ns::IHWSignal* signal, Hwinfo_ns::IHWChannel* channel);
    /// Copies the named values of the hardware channel listed under "IOCh_InitPropsByHWCh".
    void InitPropsByHWChannel(Hwinfo_ns::IHWChannel* hwChannel) override;
    /// Copies every property value of the other channel.
    void CopyPropsFrom(IQVChannel* other) override;
    /// Whether the channel announces an AES67 stream under its label (I/O type 37).
    bool AnnouncesStream();
    /// From an even address the partner becomes a pair or single signals as this channel is
    /// (through its unit); then it takes the label, "HeadRoom", "Dither" and "AES". Whether
    /// the format or any of them changed.
    bool CopySettingsTo(IQVChannel& partner) override;

    // The channel's output routings and settings, held in the device's audio system.
    /// The routing entry of the sub-channel's address (base of -1), else of base + sub.
    TOutputRouting* GetOutputRouting(std::uint32_t sub, std::int64_t base) override;
    /// The stream configuration of the sub-channel's address (base of -1), else of base + sub.
    IAES67StreamConfig* GetAESStreamConfig(std::uint32_t sub, std::int64_t base) override;
    /// The "Source" text of the stream configuration of sub-channel 0; empty without one.
    Platform::UString GetSubscription();
    /// An empty text removes the configuration; another makes it when missing and sets its
    /// source. Whether the text was taken.
    bool SetSubscription(Platform::UStringView text);
    bool HasOutputRouting() override;
    /// An unassigned source removes the sub-channel's routing; an assigned one makes it when
    /// missing and sets its source. A label that is empty or the hardware's follows the
    /// source's name. Whether the source was taken.
    bool SetOutputSource(const TAudioID& source, std::uint32_t sub) override;
    /// The routed source's value of the sub-channel; 0 without a routing.
    std::uint32_t GetOutputSource(std::uint32_t sub);
    /// Sets or clears the mute logic in every routing; whether any changed.
    bool SetMuteLogic(std::uint32_t bit, bool on) override;
    /// The mute logics of the first routing, and whether its source is assigned.
    std::uint8_t GetMuteLogics(bool& hasSource) override;
    /// The routings follow an output range that moved from the old to the new base.
    void MoveOutputRoutings(std::uint32_t oldBase, std::uint32_t newBase) override;
    /// Removes what the channel keeps in the audio system (the routing of every sub-channel
    /// and the stream configuration), then its ranges.
    void DeleteSubChannelObjects();
    /// Sets the label ("Change IOChannel Label"); whether it changed.
    bool ChangeLabel(Platform::UStringView text, bool propagate) override;
    /// The project's device links; null outside a project.
    IDeviceLinks* GetDeviceLinks() const override;
    /// The device links have no operation for a new channel: nothing is handed on.
    void RegisterChannel() override {}
    /// The device links drop the link of the channel.
    void UnregisterChannel() override;
    bool SaveSettings(TChannelSettings* settings) override;
    bool RestoreSettings(const TChannelSettings* settings) override;

    std::uint16_t GetFlagsWord() const { return FData; }
    std::uint16_t GetLevelWord() const { return FData2; }

private:
    void AddFixedProperties();
    /// The selector sources of the channel's signals take the new label.
    void RelabelSelectorSources(IBaseDevice& device,
                                IAudio& audio,
                                Platform::UStringView old,
                                Platform::UStringView text);
    TIOUnit* GetUnitObject() const;
    IQVObjectVec* GetRoutingVector();
    static bool ReadComputed(std::uintptr_t self,
                             Bo_ns::TQXMPropertyData& value,
                             const Bo_ns::TQXMVarParam& params);
    static bool WriteSubscription(std::uintptr_t self,
                                  Bo_ns::TQXMPropertyData& value,
                                  const Bo_ns::TQXMVarParam& params);
    /// The label rules of a channel that announces a stream: its label must be unique among
    /// its siblings, and a fixed one changes only when the user agrees.
    static void LabelChanging(std::uintptr_t self,
                              Bo_ns::IQXMProperty* property,
                              const Bo_ns::TQXMPropertyData& oldValue,
                              const Bo_ns::TQXMPropertyData& newValue,
                              std::int32_t phase);
    /// The stream names that were made of the old label take the new one.
    static void LabelChanged(std::uintptr_t self,
                             Bo_ns::IQXMProperty* property,
                             const Bo_ns::TQXMPropertyData& oldValue,
                             const Bo_ns::TQXMPropertyData& newValue,
                             std::int32_t phase);

    std::uint16_t FData = 0;
    std::uint16_t FData2 = 0;
    Hwinfo_ns::IHWChannel* FChannelInfo0 = nullptr;
    Hwinfo_ns::IHWChannel* FChannelInfo1 = nullptr;
    Hwinfo_ns::IHWSignal* FSignalInfo = nullptr;
};

}  // namespace Qvd_ns
