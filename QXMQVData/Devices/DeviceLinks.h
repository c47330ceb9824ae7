#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBaseObjectVector;
class TObjectsList;
}  // namespace Bo_ns

namespace Qvd_ns {

class IAudioID;
class IBaseDevice;
class IDeviceLink;
class IQVChannel;
class TDeviceLink;

extern const Bo_ns::TQXMClassID ClassID_TDeviceLinks;

/// A port as the device-link editor shows it: its first channel's audio id, its kind (the
/// link types) and its name.
struct TDLPort
{
    TDLPort();

    TAudioID Port;
    std::int32_t Kind;
    Platform::UString Name;
};

/// The project's links between devices, and what they answer about linked units and
/// channels. Links and units are handed over by their faces.
class IDeviceLinks
{
public:
    virtual ~IDeviceLinks() = default;

    virtual Bo_ns::IBaseObjectVector* AsBaseObjectVector() = 0;
    virtual IQVObjectVec* AsQVObjectVec() = 0;
    /// The channel's unit makes it stereo or mono; false for a null channel.
    virtual bool SetChannelStereo(IQVChannel* channel, bool stereo) = 0;
    /// The channel hands its settings to its linked channel; whether anything changed.
    virtual bool ApplyLinkedChannel(IQVChannel* channel) = 0;
    /// The channel at the same position of the unit at the link's other end; null when the
    /// channel's unit is not linked or that unit has no such channel.
    virtual IQVChannel* GetLinkedChannel(IQVChannel* channel) = 0;
    virtual bool IsChannelLinked(IQVChannel* channel) = 0;
    /// Deletes the links of the unit's first input and output when its part type carries
    /// links; whether one was deleted.
    virtual bool DeleteLinksOfUnit(IIOUnit* unit) = 0;
    /// The link in which the unit is the source and the one in which it is the target; a
    /// link not found leaves its output as it was. Whether one was found.
    virtual bool GetLinksOfUnit(IIOUnit* unit, IDeviceLink*& asSource, IDeviceLink*& asTarget) = 0;
    /// The higher of the routed channel indexes of the two units; -1 for neither.
    virtual std::int32_t GetMaxRoutedChannelIndex(IDeviceLink* link) = 0;
    /// The unit at the link's other end from the unit; null when an end names no channel.
    virtual IIOUnit* GetOtherEndUnit(IDeviceLink* link, IIOUnit* unit) = 0;
    /// Whether the MADI port of the channel runs its 64-channel format. Throws the argument
    /// exception for a channel that is null or no MADI channel.
    virtual bool IsMADI64(IQVChannel* channel) = 0;
    /// Switches the MADI port of the channel to the 64- or 56-channel format through the
    /// first mode of its part that has it; false when it has it already or no mode has it.
    /// Throws as IsMADI64.
    virtual bool SetMADI64(IQVChannel* channel, bool want64) = 0;
    /// The descriptive text of a unit; false for any other object, which leaves the text.
    virtual bool GetUnitCaption(Bo_ns::IBlockObject* object, Platform::UString& text) = 0;
    /// Appends the device's units that can carry links; answers how many.
    virtual std::int32_t ListLinkUnits(IBaseDevice* device, Bo_ns::TObjectsList& list) = 0;
    /// The port of the unit's inputs or outputs.
    virtual TDLPort GetPort(IIOUnit* unit, bool input) = 0;
    /// 2 for a unit, 0 for anything else.
    virtual std::int32_t GetNodeLevel(Bo_ns::IBlockObject* object) = 0;
    /// Whether the candidate may be the target of a link from the source port.
    virtual bool CanLinkTo(IAudioID* sourcePort,
                           std::int32_t sourceKind,
                           TAudioID candidate,
                           std::int32_t kind) = 0;
    /// The link whose source names the signal, any channel of a MADI or Interlink unit
    /// standing for its unit's first one; null when there is none.
    virtual IDeviceLink* FindBySource(TAudioID id) = 0;
    virtual IDeviceLink* FindByTarget(TAudioID id) = 0;
    /// The candidate's check result (the Check codes of TDeviceLinks); the MADI test throws
    /// as IsMADI64 for a MADI link to another port.
    virtual std::int32_t CheckLink(IDeviceLink* link) = 0;
    /// Checks the candidate, repairs the MADI format and unequal channel counts, checks
    /// again; whether it passes. The candidate keeps the result of its first check.
    virtual bool PrepareLink(IDeviceLink* link) = 0;
    /// Adds the candidate (and its reverse when it runs both ways) after preparing it, then
    /// the channels of the linked units hand their settings across; false when it failed.
    virtual bool AddLink(IDeviceLink* link) = 0;
    /// The message id of the last refusal of a mismatch that could not be repaired (the
    /// MADI formats, or channel counts as from stereo to mono or the other way); "Operation
    /// done OK." until one.
    virtual std::uint32_t GetLastMessageID() const = 0;
};

/// The links between the devices of a project, the global data's child 7. Units whose part
/// type carries links are the terms of "DEVICELINK_PARTTYPES".
class TDeviceLinks : public TQVObjectVec, public IDeviceLinks
{
public:
    /// The check results.
    static constexpr std::int32_t CheckSound = 0;
    static constexpr std::int32_t CheckMADI64To56 = 101;
    static constexpr std::int32_t CheckMADI56To64 = 102;
    /// A stereo source on a mono destination and the other way; the checks here count
    /// channels instead (CheckCountsDiffer), the editor asks about both when it meets them.
    static constexpr std::int32_t CheckStereoToMono = 103;
    static constexpr std::int32_t CheckMonoToStereo = 104;
    static constexpr std::int32_t CheckNoSource = 105;
    static constexpr std::int32_t CheckNoTarget = 106;
    static constexpr std::int32_t CheckNoEnds = 107;
    static constexpr std::int32_t CheckCountsDiffer = 108;
    static constexpr char16_t UnitTypesKeyword[] = u"DEVICELINK_PARTTYPES";
    static constexpr char16_t IOTypesKeyword[] = u"InterlinkSignals";
    static constexpr char16_t MADIFailure[] =
        u"Failed to check number of MADI channels! Got invalid parameter, \"Channel\" is NULL or "
        u"not a MADI channel!";

    TDeviceLinks(Bo_ns::IBlockObject* parent, std::uint32_t id, const char16_t* elemName);
    ~TDeviceLinks() override;

    /// A link whose parent is the vector.
    Bo_ns::IBlockObject* CreateElement() override;

    Bo_ns::IBaseObjectVector* AsBaseObjectVector() override;
    IQVObjectVec* AsQVObjectVec() override { return this; }
    bool SetChannelStereo(IQVChannel* channel, bool stereo) override;
    bool ApplyLinkedChannel(IQVChannel* channel) override;
    IQVChannel* GetLinkedChannel(IQVChannel* channel) override;
    bool IsChannelLinked(IQVChannel* channel) override;
    bool DeleteLinksOfUnit(IIOUnit* unit) override;
    bool GetLinksOfUnit(IIOUnit* unit, IDeviceLink*& asSource, IDeviceLink*& asTarget) override;
    std::int32_t GetMaxRoutedChannelIndex(IDeviceLink* link) override;
    IIOUnit* GetOtherEndUnit(IDeviceLink* link, IIOUnit* unit) override;
    bool IsMADI64(IQVChannel* channel) override;
    bool SetMADI64(IQVChannel* channel, bool want64) override;
    bool GetUnitCaption(Bo_ns::IBlockObject* object, Platform::UString& text) override;
    std::int32_t ListLinkUnits(IBaseDevice* device, Bo_ns::TObjectsList& list) override;
    TDLPort GetPort(IIOUnit* unit, bool input) override;
    std::int32_t GetNodeLevel(Bo_ns::IBlockObject* object) override;
    bool CanLinkTo(IAudioID* sourcePort,
                   std::int32_t sourceKind,
                   TAudioID candidate,
                   std::int32_t kind) override;
    IDeviceLink* FindBySource(TAudioID id) override;
    IDeviceLink* FindByTarget(TAudioID id) override;
    std::int32_t CheckLink(IDeviceLink* link) override;
    bool PrepareLink(IDeviceLink* link) override;
    bool AddLink(IDeviceLink* link) override;
    std::uint32_t GetLastMessageID() const override { return FLastMessageID; }

    /// FindBySource for an output, FindByTarget otherwise.
    IDeviceLink* FindLink(const TAudioID& id);
    /// The link of the channel's audio id; null for a null channel.
    IDeviceLink* FindLinkOfChannel(IQVChannel* channel);
    /// The id of the channel at the same position in the other direction of the same unit;
    /// none when a step finds nothing.
    TAudioID MirrorAudioID(const TAudioID& id);
    /// Deletes the link of the channel, without undo step; whether there was one.
    bool DeleteLinkOfChannel(IQVChannel* channel);
    /// Repairs unequal channel counts: one unit takes the other's mode bits.
    void AdjustUnitModes(IDeviceLink* link);
    void ApplyLinkedChannelsOfUnit(IIOUnit* unit, bool outputs);
    void PairInterlinkUnits(IIOUnit* first, IIOUnit* second, bool outputs);
    void FollowLinks(IIOUnit* unit, bool outputs);
    void RefreshLinkUnitTypes();
    void RefreshLinkIOTypes();
    const Bo_ns::TObjectsList& GetLinkUnitTypes() const { return *FLinkUnitTypes; }
    const Bo_ns::TObjectsList& GetLinkIOTypes() const { return *FLinkIOTypes; }

    /// Nothing when the filter writes values only, else the base's.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

private:
    /// The link at the index; null when there is none or it is of another class.
    TDeviceLink* LinkAt(std::uint32_t index) const;
    IDeviceLink* FindByEnd(TAudioID id, const char16_t* end);
    /// A new link at the end with a unique id; null when the vector made none.
    TDeviceLink* AppendLink();
    /// The number of MADI entries the part's channels of the function blocks list.
    std::uint32_t CountMADIEntries(IIOUnit& unit, std::uint32_t fctBlockBits);
    /// The unit of the MADI channel, after the argument test; throws for any other channel.
    IIOUnit& MADIUnitOf(IQVChannel* channel);
    /// The index of the channel that the device's audio system routes for the unit, among
    /// the unit's outputs with stereo channels twice; -1 for none.
    std::int32_t RoutedIndex(IIOUnit* unit, IBaseDevice* device);

    std::unique_ptr<Bo_ns::TObjectsList> FLinkUnitTypes;
    std::unique_ptr<Bo_ns::TObjectsList> FLinkIOTypes;
    std::uint32_t FLastMessageID = QV_MSG_OPERATION_DONE;
};

}  // namespace Qvd_ns
