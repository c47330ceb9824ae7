/*
 * Boils a logic source and a destination place down to two small records and decides from these
 * alone whether the source may be offered there. TLogicSourcePattern::Build reads the source id,
 * its range and its device; BuildLogicTargetInfo reads the object and device around the
 * destination. MatchLogicSource then compares flags and numbers without going back to the project,
 * so a record has to be built again once the objects behind it change. LogicTargetKey turns a
 * target record into text.
 */
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDNames.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/LogicSourcePattern.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/SOFSource.h>
#include <QXMQVData/Logic/SnapshotLogic.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>

#include <array>

namespace Qvd_ns {

using Bo_ns::IBlockObject;
using Platform::UString;

namespace {

// The index is the bit number of the target flag: entry 6 names 0x040 and entry 8 names 0x100.
// Bits 3 to 5 have no flag, so their empty names only hold the places.
constexpr std::array<const char16_t*, 9> TargetBitNames = {
    u"GenericAccept_",        u"GlobalLogic_",         u"SnapshotLogicCapable_", u"", u"", u"",
    u"LogicExchangeCapable_", u"GenericLogicCapable_", u"FaderChOffCapable_"};

// Text is appended, so the order of the calls is the order of the marks in the key.
void Mark(TLogicSourcePattern& pattern, std::uint32_t flags, const char16_t* text)
{
    pattern.Flags |= flags;
    pattern.Text += text;
}

// A listed key whose entry in its TFT control's key list the device does not take.
bool IsRefusedListedKey(IKey& key, const IBaseDevice* device)
{
    if (!device || key.GetKeyType() != IKey::KeyTypeListed)
        return false;
    const auto* control = dynamic_cast<const ITFTControl*>(key.GetKeyCarrier());
    if (!control || !control->HasKeyList())
        return false;
    std::uint32_t entry = 0;
    // A number without an entry in the list counts as refused too; entry is read only after the
    // lookup succeeded.
    return !control->GetKeyListEntry(key.GetNumber(), entry)
           || !device->IsAllowedTFTKeyLogic(entry);
}

// The first matching range wins, and offsets outside all of them leave just Code set. For device 3
// and offset 2 the text gains "3_O0002_PULSE".
void BuildSystemFunction(TLogicSourcePattern& pattern, std::uint32_t offset)
{
    pattern.Code = offset;
    if ((offset >= SysFctMadiErrorFirst && offset <= SysFctMadiErrorLast)
        || offset == SysFctPowerFailSlave) {
        Mark(pattern, PatternRefused, u"!");
    } else if (offset >= SysFctGenericFirst && offset <= SysFctGenericLast) {
        pattern.Flags |= PatternGenericLogic;
        pattern.Text +=
            Platform::Format(u"%u_O%04x_GENERIC_LOGICS", unsigned{pattern.DeviceNumber}, offset);
    } else if (offset <= 2) {
        pattern.Flags |= PatternPulse;
        pattern.Text += Platform::Format(u"%u_O%04x_PULSE", unsigned{pattern.DeviceNumber}, offset);
    }
}

// The classification of the place's object; the first that applies wins.
std::uint32_t
ClassifyTarget(IBlockObject* object, const TLogicID& destination, TLogicTargetInfo& info)
{
    // The caller has just reset the record, so these flags start at 0 and the branches that return
    // fresh bits lose nothing.
    std::uint32_t flags = info.Flags;
    if (auto* logic = dynamic_cast<TGlobalLogicBase*>(object)) {
        info.GlobalLogicID = static_cast<std::uint16_t>(logic->GetID());
        return flags | TargetGlobalLogic | TargetLogicExchange;
    }
    if (dynamic_cast<ISnapshotLogic*>(object))
        return TargetSnapshotLogic | TargetLogicExchange;
    const auto* condition = dynamic_cast<const IOFCondition*>(object);
    const auto* source = dynamic_cast<const ISOFSource*>(object);
    // A condition or source that is not met falls through to the later tests instead of being
    // turned away.
    if ((condition && condition->IsConditionMet()) || (source && source->IsConditionMet()))
        return TargetLogicExchange;
    if (auto* control = dynamic_cast<ITFTControl*>(object)) {
        flags |= TargetLogicExchange;
        const ITFTView* view = control->GetView();
        // Only a view whose type is 0 lets the control take generic logics; a control without a
        // view does not.
        if (view && !view->GetViewType())
            flags |= TargetLogicExchange | TargetGenericLogic;
        return flags;
    }
    if (dynamic_cast<IKey*>(object))
        return flags | TargetLogicExchange;
    if (auto* channel = dynamic_cast<IFaderCh*>(object)) {
        flags |= TargetLogicExchange;
        // Compares addresses, not values: the caller must pass the channel's own id object, since
        // an equal copy would miss the flag.
        if (channel->GetReadySignal() == &destination)
            flags |= TargetFaderChOff;
        return flags;
    }
    return TargetLogicExchange;
}

}  // namespace

void TLogicSourcePattern::Build(TLogicSourcePattern& pattern, const TLogicID& id)
{
    // Starts from an empty pattern, because everything below adds to Flags and Text and a reused
    // record would keep old marks.
    pattern = TLogicSourcePattern();
    const std::uint32_t type = id.GetSourceType();
    pattern.SourceType = static_cast<std::uint8_t>(type);
    IBaseDevice* device = id.GetDevice();
    if (device) {
        pattern.DeviceNumber = static_cast<std::uint16_t>(DeviceNumberOf(*device));
        pattern.SendLimit = static_cast<std::uint16_t>(device->GetMaxGlobalLogics(1));
    }
    pattern.Text = Platform::Format(u"T%02d_", static_cast<int>(type));
    // These marks belong to the device and come before those of the source type. Without a device,
    // or with device number 0, neither is set.
    if (device && pattern.DeviceNumber != 0) {
        if (!device->IsWizardLogicVisible(id.GetValue()))
            Mark(pattern, PatternRefused, u"!");
        if (device->IsLogicExchangeAllowed(1))
            Mark(pattern, PatternExchange, u"X");
    }
    // May be null; the two function types then keep Code 0 and get no function flag.
    const ILogicProviderID* range = id.FindProvider();
    const bool wizard = device && device->IsWizTypeOneProperty();
    switch (type) {
    case LogicSourceSysFct:
        if (range)
            BuildSystemFunction(pattern, range->GetOffset());
        break;
    case LogicSourceMxFct:
        if (range) {
            pattern.Code = range->GetOffset();
            pattern.Flags |= PatternMixerFct;
            pattern.Text += Platform::Format(u"O%04x_MXFCT", pattern.Code);
        }
        break;
    case LogicSourceGL:
        // Flags is assigned below, not added to, which drops a refusal or exchange bit set above.
        // Without a device, address 0x12 gives the text "T24_GL_A00000012_".
        pattern.Code = id.GetAddress();
        // A global logic is the same signal wherever it comes from: nothing of the device
        // counts.
        pattern.Flags = PatternGlobalLogic;
        pattern.Text += Platform::Format(u"GL_A%08x_", pattern.Code);
        break;
    case LogicSourceKey:
        if (auto* key = dynamic_cast<IKey*>(id.GetProvidingObject())) {
            // Both marks can apply to one key; the refusal then decides in MatchLogicSource.
            if (IsRefusedListedKey(*key, device))
                Mark(pattern, PatternRefused, u"!");
            if (key->IsFunctionClass(u"UserDefined"))
                Mark(pattern, PatternSL, u"SL");
        }
        break;
    case LogicSourceFFFader:
    case LogicSourceFFCh:
        Mark(pattern, PatternSL, u"SL");
        if (wizard)
            Mark(pattern, PatternRefused, u"!");
        break;
    case LogicSourceFF2Ch:
        // Sets the flag without the "SL" text; the type number at the head of the text still keeps
        // this type apart from the two above.
        pattern.Flags |= PatternSL;
        if (wizard)
            Mark(pattern, PatternRefused, u"!");
        break;
    case LogicSourceFaderChOff:
        pattern.Flags |= PatternFaderChOff;
        // The device number is part of the text because such a source matches only inside its own
        // device.
        pattern.Text += Platform::Format(u"%u_ChOff", unsigned{pattern.DeviceNumber});
        break;
    case LogicSourceUnassigned:
        // MatchLogicSource lets this type through before it looks at any flag.
        pattern.Flags |= PatternSL;
        break;
    default:
        break;
    }
}

void BuildLogicTargetInfo(TLogicTargetInfo& info, const TLogicID& destination, bool skipDevice)
{
    info = TLogicTargetInfo();
    IBlockObject* object = destination.DestinationObject();
    if (!object) {
        info.Flags = TargetGenericAccept;
        return;
    }
    if (destination.InProjectData()) {
        info.Flags = TargetGenericAccept;
        return;
    }
    // The clipboard takes every source, whatever its object is.
    const bool clipboard = destination.InClipboard();
    info.Flags = ClassifyTarget(object, destination, info);
    if (clipboard)
        info.Flags |= TargetGenericAccept;
    if (IBaseDevice* device = destination.GetOwnerDevice()) {
        // When skipped, the number stays 0, and MatchLogicSource then sees the same device only
        // for patterns whose own number is 0.
        if (!skipDevice)
            info.DeviceNumber = static_cast<std::uint16_t>(DeviceNumberOf(*device));
        info.GlobalLogicLimit = static_cast<std::uint16_t>(device->GetMaxGlobalLogics(0));
    }
}

bool MatchLogicSource(const TLogicSourcePattern& pattern, const TLogicTargetInfo& target)
{
    if (pattern.SourceType == LogicSourceUnassigned)
        return true;
    const auto source = [&pattern](std::uint32_t bit) { return (pattern.Flags & bit) != 0; };
    const auto place = [&target](std::uint32_t bit) { return (target.Flags & bit) != 0; };
    const bool sameDevice = target.DeviceNumber == pattern.DeviceNumber;
    // First the ways a source can reach the place at all; the rules below can only take the
    // permission away again. A key of device 3 reaches a key of device 5 only if its pattern
    // carries PatternExchange.
    bool r = place(TargetGenericAccept) || place(TargetGlobalLogic) || sameDevice
             || (place(TargetLogicExchange) && source(PatternExchange))
             || source(PatternGlobalLogic);
    // With a SendLimit of 64 the source may feed global logic 64 but not 65. Global logics and
    // pulses are kept out whatever the limit.
    if (place(TargetGlobalLogic))
        r = r && target.GlobalLogicID <= pattern.SendLimit && !source(PatternGlobalLogic)
            && !source(PatternPulse);
    if (place(TargetSnapshotLogic))
        r = r && source(PatternSL);
    // Asks for the same device again, since the first test may have passed through PatternExchange
    // or TargetGenericAccept.
    if (source(PatternFaderChOff))
        r = r && place(TargetFaderChOff) && sameDevice;
    if (source(PatternRefused))
        r = false;
    if (source(PatternGenericLogic))
        r = r && place(TargetGenericLogic);
    // The place's own device limits which global logics it takes; an address equal to the limit
    // still passes.
    if (source(PatternGlobalLogic))
        r = r && target.GlobalLogicLimit >= pattern.Code;
    // Needs bit 0 of DeviceFlags, which BuildLogicTargetInfo leaves at 0, so the rule acts only on
    // a record where it was set afterwards.
    if (source(PatternMixerFct) && r && target.DeviceNumber != 0 && (target.DeviceFlags & 1) != 0
        && pattern.Code >= MxFctWizardReservedFirst && pattern.Code <= MxFctWizardReservedLast)
        r = false;
    return r;
}

UString LogicTargetKey(const TLogicTargetInfo& target)
{
    UString text = Platform::Format(
        u"Dev(%02x)_MaxGL(%u)_Flags(%u)_DOID(%08x)", unsigned{target.DeviceNumber},
        unsigned{target.GlobalLogicLimit}, target.DeviceFlags, unsigned{target.GlobalLogicID});
    // Flag names follow the numbers in bit order: Flags 0x041 appends
    // "GenericAccept_LogicExchangeCapable_".
    for (std::size_t bit = 0; bit < TargetBitNames.size(); ++bit) {
        if ((target.Flags & (1u << bit)) != 0)
            text += TargetBitNames[bit];
    }
    return text;
}

}  // namespace Qvd_ns
