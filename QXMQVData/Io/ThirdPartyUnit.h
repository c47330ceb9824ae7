#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IAudioIDProvider;
class IQVObject;
class TIOChannel;

/// A unit of another maker inside a device: inputs and outputs with one I/O channel each.
/// Directions are 0 for inputs and 1 for outputs; any other direction holds no channel.
class IThirdPartyUnit
{
public:
    virtual ~IThirdPartyUnit() = default;

    virtual TSignalProvidingObject* AsSignalProvidingObject() = 0;
    virtual IQVObject* AsQVO() = 0;
    /// Makes the input and the output range of that many signals where they are missing; a
    /// range that exists stays as it is, whatever the count.
    virtual void CreateChannelRanges(std::uint16_t inputs, std::uint16_t outputs) = 0;
    virtual Platform::UString GetAssignedUnit() const = 0;
    virtual void SetAssignedUnit(Platform::UStringView text) = 0;
    /// The number-th channel of the direction, made when missing, on the signal of that
    /// number in the direction's range and with the label. None, and nothing changed, when
    /// the range is missing or too short, or another channel holds that signal's id.
    virtual TIOChannel*
    AddChannel(std::uint32_t number, std::uint32_t direction, Platform::UStringView label) = 0;
    /// The number-th channel (from 0) among the channels of the direction, in vector order;
    /// none when there are fewer.
    virtual TIOChannel* FindChannel(std::uint32_t number, std::uint32_t direction) = 0;
    /// Deletes the channel FindChannel gives; nothing when there is none.
    virtual void DeleteChannel(std::uint32_t number, std::uint32_t direction) = 0;
    virtual std::uint32_t CountChannels(std::uint32_t direction) = 0;
};

/// A unit of another maker: a label, the free text "AssignedUnit", an input and an output
/// range of audio ids (provider 0 and 1), its channels and an item id in the scheme
/// "ThirdPartyUnit" below its device's. Its further properties come from the database's
/// class "TThirdPartyUnit".
class TThirdPartyUnit : public TQVXMLObject,
                        public TSignalProvidingObject,
                        public IThirdPartyUnit,
                        public Bo_ns::IItemIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TThirdPartyUnit")

    /// The number of the item-id scheme "ThirdPartyUnit".
    static constexpr std::uint32_t SchemeNumber = 117;
    static constexpr std::uint32_t BID_Channels = 2;
    static constexpr std::uint16_t AssignedUnitMaxLength = 127;

    /// Outside a device the provider has no parent, register or id space.
    explicit TThirdPartyUnit(Bo_ns::IBlockObject* parent);
    /// The provider leaves the project's item register before the base goes.
    ~TThirdPartyUnit() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with the property list, then the ranges and the channels unless the flags
    /// ask for the values only. The label is only the property "Label".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"Sel"; }
    std::uint32_t GetEditFlags() const override { return 1; }
    /// With qualified, "<device>.<unit>"; else the info text.
    Platform::UString GetText(bool qualified) const;
    /// A free id of the device's vector.
    void SetDefaults() override;
    /// The ranges go back and the vector is emptied, then the references to the unit's id
    /// are cleared.
    void Reset() override;

    TSignalProvidingObject* AsSignalProvidingObject() override { return this; }
    IQVObject* AsQVO() override { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }

    void CreateChannelRanges(std::uint16_t inputs, std::uint16_t outputs) override;
    Platform::UString GetAssignedUnit() const override { return FAssignedUnit.GetText(); }
    void SetAssignedUnit(Platform::UStringView text) override { (void)FAssignedUnit.SetText(text); }
    TIOChannel*
    AddChannel(std::uint32_t number, std::uint32_t direction, Platform::UStringView label) override;
    TIOChannel* FindChannel(std::uint32_t number, std::uint32_t direction) override;
    void DeleteChannel(std::uint32_t number, std::uint32_t direction) override;
    std::uint32_t CountChannels(std::uint32_t direction) override;

    TQVObjectVec& GetChannels() { return FChannels; }

private:
    void AddFixedProperties();

    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    TQVObjectVec FChannels;
    Bo_ns::TBVarString2 FAssignedUnit;
};

}  // namespace Qvd_ns
