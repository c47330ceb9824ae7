/*
 * Builds the texts a pot id shows: its display name, the fuller text with encoder and device, the
 * source of its signal and its owner. The first three resolve the id's provider into a short-lived
 * snapshot and then choose by the provider's kind. The fuller text begins as the display name and
 * is replaced where an encoder can name the pot itself. The snapshot is taken anew for each text,
 * so a text follows the registration as it stands at the call.
 */
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>

namespace Qvd_ns {

using Platform::UString;

namespace {

constexpr char16_t NoneText[] = u"(none)";
constexpr char16_t UnknownPotText[] = u"(unknown)";
constexpr std::int8_t LevelOff = -101;

// The kinds whose pots have names of their own.
enum : std::uint32_t
{
    PotModule = 1,
    PotACI = 2,
    PotChannel = 3,
    PotCleanFeed = 4,
    PotSoftware = 6,
    PotBalance1L = 16,
    PotBalance2L = 17,
    PotBalance1R = 18,
    PotBalance2R = 19,
    PotMainEncoder = 20,
    PotOBEncoder = 21,
    PotFader = 25,
};

// A channel without a label shows its number instead: channel 12 with an empty label reads "12".
// GetSourceText does not come through here and leaves an empty label empty.
UString FaderChText(IFaderCh* channel)
{
    if (!channel)
        return UnknownPotText;
    const UString label = channel->GetLabel();
    return label.empty() ? Platform::Format(u"%u", channel->GetNumber()) : label;
}

UString EncoderText(IEncoder* encoder, std::uint32_t flag)
{
    return encoder ? encoder->GetEncoderLabel(flag != 0) : UString(UnknownPotText);
}

}  // namespace

/// What a text of the pot id needs of its provider, looked up once.
struct TPotID::TProviding
{
    // A null provider and kind 0 mean that nothing was found. The switches on the kind then take
    // their default branch, so the texts need no separate test for it.
    IPotProviderID* Provider = nullptr;
    std::uint32_t Kind = 0;
    IBaseDevice* Device = nullptr;
    IQVObject* Owner = nullptr;
    /// The providing object's mixer name and ".", empty outside a mixer.
    UString Prefix;

    Bo_ns::IBlockObject* OwnerBO() const { return Owner ? Owner->AsBO() : nullptr; }
    IIOUnit* Unit() const { return Owner ? Owner->GetIOUnit() : nullptr; }
};

TPotID::TProviding TPotID::Providing() const
{
    TProviding providing;
    providing.Provider = IsAssigned() ? FindProvider() : nullptr;
    if (!providing.Provider)
        return providing;
    providing.Kind = providing.Provider->GetKind();
    providing.Device = providing.Provider->GetDevice();
    providing.Owner = providing.Provider->GetOwner();
    // The dot is stored with the prefix, so a text can put the prefix in front without a test: a
    // mixer labelled "M1" gives "M1.", no mixer gives an empty string.
    if (IVirtualMixer* mixer = MixerOfProviding(providing.OwnerBO(), providing.Device))
        providing.Prefix = LabelOf(mixer->AsBO()) + u".";
    return providing;
}

UString TPotID::GetDisplayName(std::uint32_t flag) const
{
    if (!IsAssigned())
        return NoneText;
    const TProviding providing = Providing();
    const UString& prefix = providing.Prefix;
    switch (providing.Kind) {
    case PotModule:
    case PotACI: {
        auto* pots = dynamic_cast<IUnitPots*>(providing.Unit());
        const UString label = pots ? pots->GetPotFixLabel(GetAddress()) : UString();
        // A module pot is named within its mixer, while an ACI pot shows the bare label. When the
        // unit offers no pots the label is empty, and a module pot is left with the prefix alone.
        return providing.Kind == PotModule ? prefix + label : label;
    }
    case PotChannel:
        return prefix + u"Ch Pot. " + FaderChText(dynamic_cast<IFaderCh*>(providing.Owner));
    case PotCleanFeed: {
        auto* bus = dynamic_cast<ICleanFeedBus*>(providing.Owner);
        return prefix + u"CF Pot. " + (bus ? LabelOf(bus->AsQVO()) : UString(UnknownPotText));
    }
    case IPotProviderID::KindGlobal:
        // The number is the encoder address itself: the id 0x00000005 reads "Global Pot. 5".
        return Platform::Format(u"Global Pot. %d", static_cast<std::int32_t>(GetAddress()));
    case PotSoftware:
        return u"Soft Pot.";
    case PotBalance1L:
    case PotBalance1R:
    case PotBalance2L:
    case PotBalance2R: {
        // The number comes from the pair 16 and 18 against 17 and 19, the side from the order of
        // the kinds: up to 17 is left, above it right. Kind 18 thus reads "Balance 1 R" with a
        // flag and "Balance 1" without.
        const bool first = providing.Kind == PotBalance1L || providing.Kind == PotBalance1R;
        UString text = first ? u"Balance 1" : u"Balance 2";
        if (flag != 0)
            text += providing.Kind <= PotBalance2L ? u" L" : u" R";
        return text;
    }
    case PotMainEncoder:
        return prefix + u"Main Encoder";
    case PotOBEncoder:
        return prefix + u"OB Encoder";
    case IPotProviderID::KindTFTUpDown:
        return u"TFT Up down";
    case PotFader: {
        auto* layer = dynamic_cast<ILayer*>(providing.Owner);
        return prefix + (layer ? LabelOf(layer->AsQVO()) : UString(UnknownPotText));
    }
    default:
        // Also reached by an assigned id whose provider is not found, since its kind is then 0.
        return NoneText;
    }
}

UString TPotID::GetText(std::uint32_t flag, bool withDevice) const
{
    if (!IsAssigned())
        return NoneText;
    const TProviding providing = Providing();
    // This is the fallback that stays when neither branch below applies, for example for a balance
    // pot without a device.
    UString text = GetDisplayName(flag);
    IEncoder* encoder = providing.Provider ? providing.Provider->FindEncoder() : nullptr;
    const bool unitPot = providing.Kind == PotModule || providing.Kind == PotMainEncoder
                         || providing.Kind == PotOBEncoder;
    // Must come before the tests for a device: the owner of a global pot is itself the encoder, so
    // its label is used with or without a device.
    if (providing.Kind == IPotProviderID::KindGlobal) {
        if (auto* own = dynamic_cast<IEncoder*>(providing.Owner))
            text = own->GetEncoderLabel(flag != 0);
    } else if (unitPot && providing.Device) {
        IIOUnit* unit = providing.Unit();
        const UString unitLabel = unit ? LabelOf(unit->AsQVO()) : UString(UnknownPotText);
        text =
            Platform::Format(u"%s%s %s", providing.Prefix, unitLabel, EncoderText(encoder, flag));
    } else if (providing.Device) {
        // The remaining kinds take the encoder's text alone, without mixer prefix or unit. Without
        // an encoder the text becomes "(unknown)", even though a display name was available.
        text = EncoderText(encoder, flag);
    }
    if (withDevice && providing.Device)
        text = LabelOf(providing.Device->AsQVO()) + u"." + text;
    return text;
}

// There is no test for an unassigned id: it has kind 0 and reads "Internal", not "(none)".
UString TPotID::GetSourceText() const
{
    const TProviding providing = Providing();
    switch (providing.Kind) {
    case PotModule: {
        auto* pots = dynamic_cast<IUnitPots*>(providing.Unit());
        return pots ? pots->GetPotSourceText() : UString(UnknownPotText);
    }
    case PotACI: {
        IIOUnit* unit = providing.Unit();
        return unit ? LabelOf(unit->AsQVO()) : UString(UnknownPotText);
    }
    case PotChannel: {
        auto* channel = dynamic_cast<IFaderCh*>(providing.Owner);
        return channel ? channel->GetLabel() : UString(UnknownPotText);
    }
    case PotCleanFeed: {
        auto* bus = dynamic_cast<ICleanFeedBus*>(providing.Owner);
        // The source of a clean feed is the channel that feeds the bus, not the bus, so two
        // lookups can fail here and both end in "(unknown)".
        IFaderCh* channel = bus ? bus->GetCFSource() : nullptr;
        return channel ? channel->GetLabel() : UString(UnknownPotText);
    }
    default:
        return u"Internal";
    }
}

UString TPotID::GetOwnerText() const
{
    return OwnerInfoText(GetOwner(), FName, {});
}

UString FormatLevelWithPot(std::int8_t level, const TPotID& pot)
{
    UString text = level == LevelOff ? UString(u"Off")
                                     : Platform::Format(u"%d dB", static_cast<std::int32_t>(level));
    // Flag 1 asks for the longer form, so a balance pot without a device keeps its side: level -6
    // gives "-6 dB + Balance 1 L".
    if (pot.IsAssigned())
        text += u" + " + pot.GetText(1, false);
    return text;
}

}  // namespace Qvd_ns
