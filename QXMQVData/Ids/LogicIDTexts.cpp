/*
 * Turns a logic id into the text a user reads, and holds the name tables for source types, flanks,
 * system functions and mixer functions. GetDisplayText finds the id's device, mixer, range and
 * providing object, then picks a wording by source type. The helpers each word one kind of source
 * and answer an empty text when something they need is missing. That emptiness carries the control
 * flow: a branch that adds nothing leaves only the device prefix, which the end of the method
 * recognises and marks as unknown. The tables are constant, so the views and spans handed out stay
 * valid for the whole run.
 */
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDNames.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Io/InputLogic.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/TalkbackMember.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/ProjectData/Subscriber.h>
#include <QXMQVData/Tft/TFTControl.h>

#include <array>

namespace Qvd_ns {

using Bo_ns::IBlockObject;
using Platform::UString;
using Platform::UStringView;

namespace {

// The index is the source type, so the order must follow the LogicSource constants, and types
// without a constant (6, 11 to 13, 15, 16, 26, 28) still need their place. "GPI" stands twice, at
// 2 and 27, so a name cannot be mapped back to one type.
constexpr std::array<const char16_t*, LogicSourceTypeCount> SourceTypeNames = {
    u"Unassigned",   u"Key",         u"GPI",        u"FS (Ch)", u"FF (Ch)", u"PFL (Ch)",
    u"LF",           u"PFL (Fader)", u"FF (Fader)", u"Sys Fct", u"MX Fct",  u"LC",
    u"LD",           u"LV",          u"CFPrep",     u"CFTalk",  u"CFOff",   u"CF Out Sel",
    u"RotSelSource", u"FS (Fader)",  u"TB Src",     u"TB Dest", u"GR Sub",  u"FF2 (Ch)",
    u"GL",           u"FaderChOff",  u"SL ",        u"GPI",     u"CL",      u"State",
    u"(unknown)"};

// Indexed by the two flank bits of the value: 0x00400000 masked and shifted right by 22 gives 1,
// "Off".
constexpr std::array<const char16_t*, 4> FlankNames = {u"On", u"Off", u"Raising", u"Falling"};

// Look entries up by Offset, not by position: position 19 holds offset 20 and position 20 holds
// offset 19.
constexpr std::array<TLogicFunctionEntry, 28> SystemFunctionTable = {{
    {0, u"Pulse 1"},
    {1, u"Pulse 2"},
    {2, u"Pulse 3"},
    {3, u"Device Running"},
    {4, u"Core A State"},
    {5, u"Core B State"},
    {6, u"Slot 20 MADI 1 Error"},
    {7, u"Slot 20 MADI 2 Error"},
    {8, u"Slot 30 MADI 1 Error"},
    {9, u"Slot 30 MADI 2 Error"},
    {10, u"Fader Start Channel"},
    {11, u"Fader Start Fader"},
    {12, u"PFL Channel"},
    {13, u"PFL Fader"},
    {14, u"Fader Function 1 Channel"},
    {15, u"Fader Function 2 Channel"},
    {16, u"Fader Function Fader"},
    {17, u"Sync1"},
    {18, u"Sync2"},
    {20, u"48 kHz"},
    {19, u"44.1 kHz"},
    {21, u"Power Fail"},
    {22, u"Power Fail Slave"},
    {23, u"Wetness Alert"},
    {24, u"Temperature Alert"},
    {25, u"Core A Master"},
    {26, u"Core B Master"},
    {27, u"Slave Ready"},
}};

// Offset and position differ near the start: offset 4 is at position 1, and offsets 1 to 3 are at
// positions 2 to 4. From 5 on they agree. Moving rows also moves the combined logics, which are
// recognised by position.
constexpr std::array<TLogicFunctionEntry, 18> MixerFunctionTable = {{
    {0, u"PFL1 On"},
    {4, u"PFL2 On"},
    {1, u"Off Air"},
    {2, u"Voice"},
    {3, u"PGM 1"},
    {5, u"Timer Running"},
    {6, u"Timer Reset"},
    {7, u"Solo In Place"},
    {8, u"Access On"},
    {9, u"User Logged In"},
    {10, u"Combined Logic 1"},
    {11, u"Combined Logic 2"},
    {12, u"Combined Logic 3"},
    {13, u"Combined Logic 4"},
    {14, u"Load Ch Snapshot"},
    {15, u"Save Ch Snapshot"},
    {16, u"Load Mixer Snapshot"},
    {17, u"Save Mixer Snapshot"},
}};

// The positions of the combined logics in the mixer-function table.
constexpr std::size_t CombinedLogicFirst = 10;
constexpr std::size_t CombinedLogicLast = 13;

// Complete answer for an id whose address is 0; no prefix is put before it.
constexpr char16_t NotAssignedText[] = u"(not assigned)";
constexpr char16_t UnknownSuffix[] = u" (unknown)";
constexpr char16_t ChannelOffText[] = u"Channel OFF";

template <class T>
T* As(IBlockObject* object)
{
    return dynamic_cast<T*>(object);
}

// Starts at the parent, so the object itself is not an answer even when it is a T. Null for a null
// object or when the chain ends without a match.
template <class T>
T* FirstAbove(IBlockObject* object)
{
    for (IBlockObject* node = object ? object->GetParent() : nullptr; node;
         node = node->GetParent()) {
        if (auto* found = dynamic_cast<T*>(node))
            return found;
    }
    return nullptr;
}

// The provider may be the key itself or a TFT control, which stands for the key it shows. Without
// a key or its carrier the text is empty; a missing label only drops the ": label" part.
UString KeyText(IBlockObject* providing)
{
    IKey* key = As<IKey>(providing);
    if (!key) {
        if (auto* control = As<ITFTControl>(providing))
            key = control->GetShownKey();
    }
    IKeyCarrier* carrier = key ? key->GetKeyCarrier() : nullptr;
    if (!carrier)
        return {};
    UString text = carrier->GetKeyName(*key, 0);
    if (const UString label = key->GetKeyLabelText(); !label.empty())
        text += u": " + label;
    return text;
}

// The fader is found through its mixer's fader list, which knows its position.
UString FaderText(IBlockObject* providing, IVirtualMixer* mixer, UStringView typeName)
{
    ILayer* layer = As<ILayer>(providing);
    IFader* fader = layer ? layer->GetFader() : nullptr;
    IQVObject* view = layer ? layer->AsQVO() : nullptr;
    IBlockObject* faderNode = fader ? fader->AsBO() : nullptr;
    if (!mixer || !faderNode || !view || !view->AsBO())
        return {};
    // The view answers 0 for a stranger, so the element there must be the fader itself.
    IQVRedirector* faders = mixer->GetFaders();
    // The fader list works with edit objects, so the node is cast across to that interface; the
    // comparison below then takes place between pointers of one type.
    auto* element = dynamic_cast<Bo_ns::IQXMEditObject*>(faderNode);
    if (!faders || !element)
        return {};
    const std::uint32_t shown = faders->IndexOf(element);
    if (faders->GetElement(shown) != element)
        return {};
    const auto position = static_cast<std::int32_t>(shown);
    // The low 16 bits of the layer's id choose the letter and the list position is shown from 1:
    // position 2 and layer id 1 with type 7 give "PFL (Fader) Fader 3 B".
    const auto letter = static_cast<char16_t>(u'A' + (view->AsBO()->GetID() & 0xFFFF));
    return Platform::Format(u"%s Fader %d %c", typeName, position + 1, letter);
}

// Fixed names come straight from the table and need no mixer. A combined logic shows the label
// given to it in this mixer, else a numbered default. An unlisted offset gives an empty text.
UString MixerFunctionText(std::uint32_t offset, IVirtualMixer* mixer)
{
    for (std::size_t position = 0; position < MixerFunctionTable.size(); ++position) {
        if (MixerFunctionTable[position].Offset != offset)
            continue;
        if (position < CombinedLogicFirst || position > CombinedLogicLast)
            return MixerFunctionTable[position].Name;
        // The mixer's vector numbers its combined logics from 0: offset 12 is position 12, so id 2
        // is looked up, and without a label the text is "CBL 3". A null mixer ends in the same
        // default.
        Bo_ns::IBOBaseVector* logics = mixer ? mixer->GetCombinedLogics() : nullptr;
        auto* logic = logics ? dynamic_cast<TQVObject*>(logics->GetByID(
                          static_cast<std::uint32_t>(position - CombinedLogicFirst)))
                             : nullptr;
        if (logic && !logic->GetLabelValue()->GetText().empty())
            return logic->GetLabelValue()->GetText();
        return Platform::Format(u"CBL %d", static_cast<int>(position - CombinedLogicFirst + 1));
    }
    return {};
}

// Searches by offset because the table is not in offset order; empty for an offset that is not
// listed.
UString SystemFunctionText(std::uint32_t offset)
{
    for (const TLogicFunctionEntry& entry : SystemFunctionTable) {
        if (entry.Offset == offset)
            return entry.Name;
    }
    return {};
}

}  // namespace

UStringView LogicSourceTypeName(std::uint32_t type)
{
    // The bound matters for 31, the type of an assigned id without range, which has no name in the
    // table.
    return type < SourceTypeNames.size() ? UStringView(SourceTypeNames[type]) : UStringView();
}

UStringView FlankName(std::uint32_t flank)
{
    return flank < FlankNames.size() ? UStringView(FlankNames[flank]) : UStringView();
}

std::span<const TLogicFunctionEntry> SystemFunctions()
{
    return SystemFunctionTable;
}

std::span<const TLogicFunctionEntry> MixerFunctions()
{
    return MixerFunctionTable;
}

UString TLogicID::GetDisplayText(bool withDevice, bool withMixer)
{
    // Only the address decides: 0x02000000 names device 2 but has address 0, so it still reads as
    // not assigned.
    if (!IsSet())
        return NotAssignedText;
    IBaseDevice* device = GetDevice();
    IVirtualMixer* mixer = GetMixer();
    UString mixerPrefix;
    // The mixer is named even when withMixer is false if the device has more than one, since the
    // same function name could then mean several signals. An id without a device, such as one with
    // device id 0, gets neither prefix.
    if (mixer && device && (device->GetVirtualMixers().Size() > 1 || withMixer))
        mixerPrefix = Platform::Format(u"%s.", LabelOf(mixer->AsBO()));
    UString devicePrefix;
    if (device && withDevice && device->AsQVO())
        devicePrefix = Platform::Format(u"%s.", device->AsQVO()->GetConfigPartName());

    // Range and providing object may be null here, so each branch tests what it uses. The flank is
    // not read: ids that differ only in it are worded by the same steps.
    const std::uint32_t type = GetSourceType();
    const UStringView typeName = LogicSourceTypeName(type);
    IBlockObject* providing = GetProvidingObject();
    const ILogicProviderID* range = FindProvider();
    UString text = devicePrefix;
    switch (type) {
    case LogicSourceKey:
        text += KeyText(providing);
        break;
    case LogicSourceGPI:
    case LogicSourceState:
    case LogicSourceUnknown:
        if (auto* input = As<IInputLogic>(providing)) {
            // Types 29 and 30 take the long text alone; type 2 takes the short text and adds the
            // port label when there is one.
            if (type != LogicSourceGPI) {
                text += input->GetLongText();
                break;
            }
            text += input->GetShortText();
            if (const UString label = input->GetPortLabel(); !label.empty())
                text += u": " + label;
        }
        break;
    case LogicSourceFSCh:
    case LogicSourceFFCh:
    case LogicSourcePFLCh:
    case LogicSourceFF2Ch:
        if (auto* channel = As<IFaderCh>(providing)) {
            text +=
                mixerPrefix
                + Platform::Format(u"%s Ch %d", typeName, static_cast<int>(channel->GetNumber()));
            if (const UString label = channel->GetLabel(); !label.empty())
                text += u": " + label;
        }
        break;
    case LogicSourcePFLFader:
    case LogicSourceFFFader:
    case LogicSourceFSFader:
        // The mixer prefix is added only together with a text. Added alone, it would make the
        // result differ from the device prefix and hide the unknown case.
        if (UString fader = FaderText(providing, mixer, typeName); !fader.empty())
            text += mixerPrefix + fader;
        break;
    case LogicSourceSysFct:
        if (range)
            text += SystemFunctionText(range->GetOffset());
        break;
    case LogicSourceMxFct:
        if (range) {
            if (UString function = MixerFunctionText(range->GetOffset(), mixer); !function.empty())
                text += mixerPrefix + function;
        }
        break;
    case LogicSourceCFPrep:
    // The two types after CFPrep, 15 and 16, have names in the table but no constants. The bus
    // label comes before the type name here, as in "label CFTalk".
    case LogicSourceCFPrep + 1:
    case LogicSourceCFPrep + 2:
    case LogicSourceCFOutSel:
        if (auto* bus = As<ISumBus>(providing))
            text += mixerPrefix + Platform::Format(u"%s %s", LabelOf(bus->AsQVO()), typeName);
        break;
    case LogicSourceRotSelSource:
        if (auto* source = As<ISelSource>(providing)) {
            // The source's label is shown only behind that of its list, so a source with no list
            // above it counts as unknown.
            if (auto* list = FirstAbove<ISelSourceList>(providing))
                text += Platform::Format(u"%s.%s", list->AsQVO()->AsEditObject()->GetLabel(),
                                         source->AsQVO()->AsEditObject()->GetLabel());
        }
        break;
    case LogicSourceTBSrc:
    case LogicSourceTBDest:
        if (auto* member = As<ITalkbackMember>(providing)) {
            IQVObject* object = member->AsQVO();
            text += Platform::Format(u"%s %d", typeName, static_cast<int>(object->AsBO()->GetID()));
            Bo_ns::TQXMPropertyData label;
            // The label is read by property name and is optional: without it the text stays at
            // type name and id, such as "TB Src 3".
            if (object->AsPropertyManager()->GetPropertyValue(u"Label", label)) {
                if (const UString labelText = label.ToString(); !labelText.empty())
                    text += u": " + labelText;
            }
        }
        break;
    case LogicSourceGRSub:
        if (auto* subscriber = As<ISubscriber>(providing)) {
            if (IGlobalResource* resource = subscriber->GetGlobalResource())
                text += Platform::Format(u"%s %s.%s", typeName,
                                         resource->AsQVO()->AsEditObject()->GetLabel(),
                                         subscriber->AsQVO()->AsEditObject()->GetLabel());
        }
        break;
    case LogicSourceGL:
        // Assigns instead of appending, so the device prefix is dropped. When the object is not
        // found the id's address serves as the number, as in "GL 5", so this type does not reach
        // the unknown mark.
        if (auto* logic = As<TGlobalLogicBase>(providing))
            text = Platform::Format(u"%s %d: %s", typeName, static_cast<int>(logic->GetID()),
                                    logic->GetLabel());
        else
            text = Platform::Format(u"%s %d", typeName, static_cast<int>(GetAddress()));
        break;
    case LogicSourceFaderChOff:
        text += ChannelOffText;
        break;
    // Nothing is added for these two types, so they end with the unknown mark.
    case LogicSourceUnassigned:
    case LogicSourceGPI2:
        break;
    default:
        // Reached by the types without a case of their own (6, 11 to 13, 26, 28), whose provider
        // supplies the wording, and by 31, which the bound keeps out.
        if (type < LogicSourceTypeCount && range) {
            if (auto* own = As<ILogicSourceText>(providing))
                text += own->GetLogicSourceText(*range);
        }
        break;
    }
    // Equality means no branch found a wording. The suffix starts with a blank, so the result is
    // the device prefix followed by " (unknown)", or the suffix alone when there is no prefix. New
    // branches must leave the text untouched when they fail.
    if (text == devicePrefix)
        text += UnknownSuffix;
    return text;
}

}  // namespace Qvd_ns
