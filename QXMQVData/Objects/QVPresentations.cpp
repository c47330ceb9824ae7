/*
 * Turns stored property values into the texts shown for them and, for one presentation, parses a
 * typed text back into a value. BuildPresentation packs a text function and its arguments into a
 * tpres; the function later receives the same parameter set, with itself as item 0 and its
 * arguments from item 1 on, so the builders and the functions must agree on that order. The built
 * objects sit in one table shared by the whole program, indexed by the enumerator.
 * InitQVPresentations fills it and DeinitQVPresentations empties it; outside that span a lookup
 * gives null or the default presentation.
 */
#include "QVPresentations.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>

#include <array>
#include <bit>
#include <memory>
#include <optional>

namespace Qvd_ns {

using namespace Bo_ns;
using Platform::UString;
using Platform::UStringView;

namespace {

using TParams = std::vector<TQXMVarParam>;

// The parameters after the text function, which is item 0 of the output set.
const TQXMPropertyData& OutputParam(const TParams& params, std::size_t index)
{
    // The output set is the first element of the vector. Without one, callers get the shared empty
    // value instead of an access past the end.
    return params.empty() ? EmptyPropertyData() : params[0].GetItem(index);
}

UString OutputParamText(const TParams& params, std::size_t index)
{
    // A missing text becomes an empty string, which ListText tests for to choose its fallback
    // list.
    const char16_t* text = OutputParam(params, index).AsWideText();
    return text ? UString(text) : UString();
}

UString DecimalText(std::intptr_t value)
{
    return Platform::Format(u"%d", value);
}

template <class T>
T* ObjectOfValue(std::intptr_t value)
{
    // The value is an object pointer carried as an integer, so this may only be used for
    // properties whose values are objects; a plain number would be taken for an address. Zero, or
    // an object of another class, gives null.
    return dynamic_cast<T*>(reinterpret_cast<IQXMClass*>(value));
}

// The device of the object whose property is shown: itself when it is one, else the first
// device among its parents.
IBaseDevice* OwnerDevice(IQXMClass* owner)
{
    if (auto* device = dynamic_cast<IBaseDevice*>(owner))
        return device;
    auto* object = dynamic_cast<IQVObject*>(owner);
    return object ? object->GetDevice() : nullptr;
}

void TimeStampText(UString& text, IQXMClass* /*owner*/, std::intptr_t value, const TParams&)
{
    // Zero counts as not set, so the first second of the epoch is not shown as a date.
    if (value == 0) {
        text = u"(no timestamp)";
        return;
    }
    Platform::TLocalTime local;
    if (!Platform::LocalTimeFromSeconds(value, local)) {
        text = DecimalText(value);
        return;
    }
    // Follows the layout of the C library's asctime, line end included. The day's width of three
    // contains the separating blank: day 5 after "Jan" gives "Jan  5", day 15 gives "Jan 15".
    text = Platform::Format(u"%.3s %.3s%3d %.2d:%.2d:%.2d %d%s",
                            Platform::WeekdayAbbreviation(local.DayOfWeek),
                            Platform::MonthAbbreviation(local.Month), local.Day, local.Hour,
                            local.Minute, local.Second, local.Year, u"\n");
}

void LogicIDText(UString& text, IQXMClass* /*owner*/, std::intptr_t value, const TParams&)
{
    // If the value is no such id, the text stays as the caller passed it in. The audio and pot id
    // functions below behave the same way.
    if (auto* id = ObjectOfValue<TLogicID>(value))
        text = id->GetDisplayText(false, false);
}

void LogicIDOrDefaultText(UString& text, IQXMClass* owner, std::intptr_t value, const TParams& p)
{
    auto* id = ObjectOfValue<TLogicID>(value);
    if (!id)
        return;
    const IBlockObject* idOwner = id->GetOwner();
    // An id whose owner has the id 0 is shown as the default entry, whatever its own text is. An
    // id without an owner goes on to the normal text.
    if (idOwner && idOwner->GetID() == 0) {
        IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        text = database ? database->Translate(u"Default") : UString(u"Default");
        return;
    }
    LogicIDText(text, owner, value, p);
}

void AudioIDText(UString& text, IQXMClass* /*owner*/, std::intptr_t value, const TParams&)
{
    if (auto* id = ObjectOfValue<TAudioID>(value))
        text = id->GetDisplayText(true, true, false, false);
}

void PotIDText(UString& text, IQXMClass* /*owner*/, std::intptr_t value, const TParams&)
{
    if (auto* id = ObjectOfValue<TPotID>(value))
        text = id->GetText(0, false);
}

void DSPFunctionLabel(UString& text, std::intptr_t value, std::uint32_t mask, bool markGroup)
{
    const Dspfunctions_ns::TDSPFunction* entry =
        Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionPtr(static_cast<std::uint32_t>(value), mask);
    // A miss leaves the text untouched, and DSPFunctionByMaskText relies on that to notice it.
    if (!entry)
        return;
    text = entry->Label.GetText();
    // Only bit 2 of the group id counts: group 6 (4 + 2) gets the mark, group 3 (2 + 1) does not.
    if (markGroup && (entry->GroupID & 4) != 0)
        text += u" (*)";
}

void DSPFunctionText(UString& text, IQXMClass* owner, std::intptr_t value, const TParams&)
{
    // The mask stays 0 when the owner has no device or the device has no fitting processor; the
    // lookup still runs with it.
    std::uint32_t mask = 0;
    if (IBaseDevice* device = OwnerDevice(owner)) {
        IBlockObject* node = device->AsQVO() ? device->AsQVO()->AsBO() : nullptr;
        // A dynamic_cast of null is null, so the single test of the processor below covers a
        // missing device object, a missing child and a child of another class.
        auto* processor = dynamic_cast<IFittingProcessor*>(
            node ? node->GetChildByID(IFittingProcessor::ChildID) : nullptr);
        if (processor)
            mask = static_cast<std::uint32_t>(processor->GetPluginMask());
    }
    DSPFunctionLabel(text, value, mask, true);
}

void DSPFunctionByMaskText(UString& text, IQXMClass* owner, std::intptr_t value, const TParams&)
{
    IBaseDevice* device = OwnerDevice(owner);
    IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    if (deviceObject) {
        // Here the mask is a constant of the device itself, hence the null object, and not the
        // fitting processor's as in DSPFunctionText. A device without the constant is looked up
        // with mask 0.
        const auto mask = static_cast<std::uint32_t>(
            deviceObject->GetConst(u"RESOURCE.DSP_PLUGIN_MASK", nullptr, 0));
        DSPFunctionLabel(text, value, mask, false);
    }
    // Covers an owner without a device as well as a number the lookup does not know. It works only
    // if the text comes in empty.
    if (text.empty())
        text = u"(unknown)";
}

void ListText(UString& text, IQXMClass* /*owner*/, std::intptr_t value, const TParams& params)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // The list presentations built below all pass a name; the fallback serves one built without
    // it.
    UString list = OutputParamText(params, 1);
    if (list.empty())
        list = u"RESOURCE";
    // Without a database the name stays empty, and that alone keeps the choice below from calling
    // Translate through a null pointer.
    const UString name =
        database ? database->GetDefineText(list, static_cast<std::uint32_t>(value)) : UString();
    // A value the list lacks still tells the engineer what is stored.
    text = name.empty() || name == u"ID_UNDEFINED" ? DecimalText(value) : database->Translate(name);
}

// The caption of the list's element whose id is the value; none when it has no such element.
std::optional<UString> CaptionOfID(const TObjectsList& list, std::intptr_t value)
{
    // If two elements share an id, the first one in the list wins.
    for (const TListObject& element : list) {
        if (static_cast<std::intptr_t>(element.GetID()) == value)
            return element.GetCaption();
    }
    return std::nullopt;
}

void KeywordText(UString& text, IQXMClass* /*owner*/, std::intptr_t value, const TParams& params)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    TObjectsList terms;
    if (database)
        (void)database->GetKeyTerms(OutputParamText(params, 1), terms, nullptr);
    // The terms stay empty without a database, so a term found here also proves that the database
    // pointer used in the next line is not null.
    const std::optional<UString> term = CaptionOfID(terms, value);
    text = term ? database->Translate(*term) : DecimalText(value);
}

void SyncSourceText(UString& text, IQXMClass* owner, std::intptr_t value, const TParams& params)
{
    // The number goes in first as the fallback: an owner that is no frame, a device without unit 1
    // or a value missing from the options all leave it standing.
    text = DecimalText(value);
    auto* frame = dynamic_cast<IDSPFrame*>(owner);
    IQVObject* frameObject = frame ? frame->AsQVO() : nullptr;
    IBaseDevice* device = frameObject ? frameObject->GetDevice() : nullptr;
    IIOUnit* unit = device ? device->GetIOUnit(1) : nullptr;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!unit || !database)
        return;
    Hwinfo_ns::IHWPartInfo* part = database->GetPart(unit->GetTypeID());
    auto* mode = dynamic_cast<Hwinfo_ns::THWPartMode*>(
        part ? database->GetPartMode(part, unit->GetModeID()) : nullptr);
    // The active bits of the unit's current mode come first. The part's default bits apply only
    // when the mode id leads to no mode object.
    const std::uint32_t mask =
        mode ? mode->GetActiveFctBlockBits() : (part ? part->GetDefaultFctBlockBits() : 0);
    TObjectsList options;
    (void)database->GetPartOptions(part, mask, OutputParamText(params, 1), options);
    if (const std::optional<UString> option = CaptionOfID(options, value))
        text = database->Translate(*option);
}

void DeviceSetText(UString& text, IQXMClass* owner, std::intptr_t value, const TParams&)
{
    auto* object = dynamic_cast<IQVObject*>(owner);
    IQVProject* project = object ? object->GetProject() : nullptr;
    // Bit n stands for device n + 1, and bits above the lowest eight are ignored. The value 5
    // (bits 0 and 2) names devices 1 and 3.
    for (std::uint32_t bit = 0; bit < 8; ++bit) {
        if ((static_cast<std::uintptr_t>(value) & (1u << bit)) == 0)
            continue;
        const std::uint32_t number = bit + 1;
        IBaseDevice* device = project ? project->GetDevice(number) : nullptr;
        IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
        const TQXMEditObject* edit = deviceObject ? deviceObject->AsEditObject() : nullptr;
        // A device that cannot be reached is named by its number, so a set bit still shows. The
        // text is appended to, not replaced.
        text += Platform::Format(u"%s, ", edit ? edit->GetLabel() : DecimalText(number));
    }
}

void DateTimeText(UString& text, IQXMClass* /*owner*/, std::intptr_t value, const TParams&)
{
    auto* stored = ObjectOfValue<IBlockValue>(value);
    if (!stored)
        return;
    const UString source = stored->GetAsText(false);
    // The cuts below need 14 characters, and substr throws when it starts past the end. A shorter
    // text is therefore shown as stored.
    if (source.size() < 14) {
        text = source;
        return;
    }
    const UStringView s(source);
    // "20240131120500" becomes "2024-01-31 12:05:00". The characters are not checked to be digits,
    // and those after the fourteenth are dropped.
    text = UString(s.substr(0, 4)) + u"-" + UString(s.substr(4, 2)) + u"-" + UString(s.substr(6, 2))
           + u" " + UString(s.substr(8, 2)) + u":" + UString(s.substr(10, 2)) + u":"
           + UString(s.substr(12, 2));
}

// The value scaled by the factor (a 32-bit float) plus the offset, in the presentation's own
// format: Platform::Format ignores the process locale, so a comma never creeps in.
UString ScaledNumber(std::intptr_t value, const TParams& params)
{
    // The factor was stored as a float and is rebuilt from its 32 bits. It is not a numeric
    // conversion, which would turn 0.1 into 0.
    const float factor = std::bit_cast<float>(OutputParam(params, 1).AsUInt());
    const TQXMPropertyData& offset = OutputParam(params, 3);
    // With factor 0.1 and no offset, 15 becomes 1.5. The offset counts only if it is stored as a
    // double; ScaledPresentation leaves it out when it is zero.
    const double scaled = static_cast<double>(value) * static_cast<double>(factor)
                          + (offset.GetVarType() == Platform::VT_R8 ? offset.AsDouble() : 0.0);
    return Platform::Format(OutputParamText(params, 2), scaled);
}

void ScaledText(UString& text, IQXMClass* /*owner*/, std::intptr_t value, const TParams& params)
{
    text = ScaledNumber(value, params);
}

void LevelDBIntText(UString& text, IQXMClass* owner, std::intptr_t value, const TParams& params)
{
    auto* properties = dynamic_cast<IQXMPropertyManager*>(owner);
    TQXMPropertyData mode;
    // Stays false when the owner has no properties or no "Mode" among them, which selects the dB
    // text.
    bool loudness = false;
    if (properties && properties->GetPropertyValue(u"Mode", mode)) {
        // A mode chosen from a list is an item reference, whose number is its id.
        if (mode.GetVarType() != Platform::VT_USERDEFINED)
            loudness = mode.AsInt() == 2;
        else if (const auto* reference = dynamic_cast<const IItemIDRefBase*>(mode.AsObject()))
            loudness = reference->GetID() == 2;
    }
    // PresLevelDBInt has factor 1 and offset -40, so a stored 17 reads "-23 LU" in mode 2 and "-23
    // dB int" otherwise.
    text = ScaledNumber(value, params) + (loudness ? u" LU" : u" dB int");
}

UString IPAddressOf(std::uint32_t value)
{
    // The highest byte comes first: 0x01020304 is written with the parts 1, 2, 3 and 4 in that
    // order. ParseIPAddress builds the number in the same order, so the two must change together.
    return Platform::Format(u"%d.%d.%d.%d", value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF,
                            value & 0xFF);
}

void IPAddressText(UString& text, IQXMClass* /*owner*/, std::intptr_t value, const TParams&)
{
    // The cast keeps the low 32 bits, so a value that was sign-extended on its way into the wider
    // integer still gives the right four parts.
    text = IPAddressOf(static_cast<std::uint32_t>(value));
}

// One decimal part of an address as the C library's "%d" reads it: blanks, a sign, digits.
std::optional<std::uint32_t> ReadAddressPart(UStringView& text)
{
    // Works on a position of its own and shortens the caller's view only on success, so a refused
    // part leaves the view as it was.
    std::size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || (text[at] >= u'\t' && text[at] <= u'\r')))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        negative = text[at++] == u'-';
    const std::size_t digits = at;
    std::uint32_t number = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        // Past 255 the part is refused anyway; stopping the sum keeps it from overflowing.
        if (number <= 255)
            number = number * 10 + static_cast<std::uint32_t>(text[at] - u'0');
        ++at;
    }
    // At least one digit is required. "-0" passes as 0 while "-1" is refused, and leading zeros do
    // not matter: "007" is 7. For "2560" the sum runs 2, 25, 256 and then stops, which is enough
    // to refuse it.
    if (at == digits || (negative && number != 0) || number > 255)
        return std::nullopt;
    text.remove_prefix(at);
    return number;
}

bool ParseIPAddress(IQXMClass* /*owner*/, const TQXMPropertyData& input, TQXMPropertyData& output)
{
    const char16_t* given = input.AsWideText();
    if (!given)
        return false;
    UStringView text(given);
    std::uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            // The dot must follow the digits directly. Blanks are accepted after it, because
            // ReadAddressPart skips them, but not before it.
            if (text.empty() || text.front() != u'.')
                return false;
            text.remove_prefix(1);
        }
        const std::optional<std::uint32_t> number = ReadAddressPart(text);
        if (!number)
            return false;
        // The parts 1, 2, 3, 4 build up 0x1, 0x102, 0x10203 and 0x1020304. Each part is at most
        // 255, so it cannot spill into the one before it.
        address = address << 8 | *number;
    }
    // Written only after all four parts were read; on each false return the output is left
    // unchanged.
    output = TQXMPropertyData(address);
    return true;
}

void TableText(UString& text, IQXMClass* /*owner*/, std::intptr_t value, const TParams& params)
{
    // Items 1 and 2 are the table's address and its length, in the order in which
    // TablePresentation stores them.
    const auto* table = static_cast<const char16_t* const*>(OutputParam(params, 1).AsPointer());
    const std::uint32_t length = OutputParam(params, 2).AsUInt();
    // Values come from files: one beyond the table shows what is stored.
    if (!table || value < 0 || static_cast<std::uintptr_t>(value) >= length) {
        text = DecimalText(value);
        return;
    }
    // The test above leaves only indexes from 0 to length - 1. With the two entries of OffOnTable,
    // 1 gives "On" and 2 would be shown as "2".
    text = table[value];
}

constexpr const char16_t* OffOnTable[] = {u"Off", u"On"};
// Sixteen entries, so each value from 1 to 15 reads "High"; 16 falls outside the table and is
// shown as a number.
constexpr const char16_t* LowHighTable[] = {u"Low",  u"High", u"High", u"High", u"High", u"High",
                                            u"High", u"High", u"High", u"High", u"High", u"High",
                                            u"High", u"High", u"High", u"High"};
// Index 0 is "Off"; from 1 to 6 the text is 10 * index - 70 dB, so 1 gives -60 and 6 gives -10.
constexpr const char16_t* OffDBStepsTable[] = {u"Off",    u"-60 dB", u"-50 dB", u"-40 dB",
                                               u"-30 dB", u"-20 dB", u"-10 dB"};

TQXMPropertyData FunctionAddress(const void* function)
{
    return TQXMPropertyData(function);
}

template <class F>
TQXMPropertyData FunctionPointer(F* function)
{
    // The stored address carries no type, so nothing later can check the signature. The builders
    // below therefore take a TFormatFunction; where BuildPresentation calls this directly, the
    // signature has to be kept right by hand.
    return FunctionAddress(reinterpret_cast<const void*>(function));
}

std::unique_ptr<tpres> CallbackPresentation(tpres::TFormatFunction function)
{
    return std::make_unique<tpres>(2, TQXMVarParam(FunctionPointer(function)));
}

std::unique_ptr<tpres> NamedPresentation(tpres::TFormatFunction function, const char16_t* name)
{
    // The name becomes item 1, where ListText, KeywordText and SyncSourceText look for it.
    return std::make_unique<tpres>(2,
                                   TQXMVarParam(FunctionPointer(function), TQXMPropertyData(name)));
}

std::unique_ptr<tpres> ScaledPresentation(float factor,
                                          const char16_t* format,
                                          double offset = 0.0,
                                          tpres::TFormatFunction function = &ScaledText)
{
    // ScaledNumber reads the factor as item 1, the format as item 2 and the offset as item 3. The
    // factor has to stay a float and the offset a double, because it depends on both types.
    TQXMVarParam params(FunctionPointer(function), TQXMPropertyData(factor),
                        TQXMPropertyData(format));
    if (offset != 0.0)
        (void)params.Add(TQXMPropertyData(offset));
    return std::make_unique<tpres>(2, params);
}

template <std::size_t N>
std::unique_ptr<tpres> TablePresentation(const char16_t* const (&table)[N])
{
    // Only the table's address is stored, so the array must live as long as the presentation; the
    // tables above are static. The length comes from the array type and so follows the table when
    // entries are added.
    return std::make_unique<tpres>(2,
                                   TQXMVarParam(FunctionPointer(&TableText),
                                                TQXMPropertyData(static_cast<const void*>(table)),
                                                TQXMPropertyData(static_cast<unsigned int>(N))));
}

std::unique_ptr<tpres> BuildPresentation(TQVPresentation which)
{
    using P = TQVPresentation;
    // There is no default label, so a compiler can warn about an enumerator without a case. A
    // number outside the enumeration ends at the null return.
    switch (which) {
    case P::PresTimeStamp:
        return CallbackPresentation(&TimeStampText);
    case P::PresLogicID:
        return CallbackPresentation(&LogicIDText);
    case P::PresLogicIDOrDefault:
        return CallbackPresentation(&LogicIDOrDefaultText);
    case P::PresAudioID:
        return CallbackPresentation(&AudioIDText);
    case P::PresPotID:
        return CallbackPresentation(&PotIDText);
    case P::PresDSPFunction:
        return CallbackPresentation(&DSPFunctionText);
    // The names of the list presentations are the keys by which the hardware database is searched,
    // so they have to match its lists exactly.
    case P::PresIODither:
        return NamedPresentation(&ListText, u"IOP_DITHER");
    case P::PresIOGPI:
        return NamedPresentation(&ListText, u"IOP_GPI");
    case P::PresIODM:
        return NamedPresentation(&ListText, u"IOP_DM");
    case P::PresIOOM:
        return NamedPresentation(&ListText, u"IOP_OM");
    case P::PresDeviceSet:
        return CallbackPresentation(&DeviceSetText);
    case P::PresDateTime:
        return CallbackPresentation(&DateTimeText);
    case P::PresSyncFreq:
        return NamedPresentation(&ListText, u"SYNC_FREQ");
    // Both sync sources share one function and differ only in the name of the option list they
    // search.
    case P::PresSyncSource0:
        return NamedPresentation(&SyncSourceText, u"SYNC_SOURCE0");
    case P::PresSyncSource1:
        return NamedPresentation(&SyncSourceText, u"SYNC_SOURCE1");
    case P::PresDisplayLineModesEnc:
        return NamedPresentation(&KeywordText, u"DisplayLineModesEnc");
    case P::PresDisplayEncoders:
        return NamedPresentation(&ListText, u"DisplayEncoders");
    case P::PresDisplayLayerTextList:
        return NamedPresentation(&KeywordText, u"DisplayLayerTextList");
    // Two enumerators with the same format, each with an object of its own in the table. A stored
    // 25 reads "2.5 s".
    case P::PresTenthSeconds:
    case P::PresTenthSeconds2:
        return ScaledPresentation(0.1f, u"%3.1f s");
    case P::PresDSPFunctionByMask:
        return CallbackPresentation(&DSPFunctionByMaskText);
    // The stored number counts half decibels: -7 reads "-3.5 dB".
    case P::PresHalfDB:
        return ScaledPresentation(0.5f, u"%2.1f dB");
    case P::PresIPAddress:
        return CallbackPresentation(&IPAddressText);
    // The format holds no unit, because LevelDBIntText adds the one that fits the owner's mode.
    case P::PresLevelDBInt:
        return ScaledPresentation(1.0f, u"%3.0f", -40.0, &LevelDBIntText);
    case P::PresTenth:
        return ScaledPresentation(0.1f, u"%2.1f");
    case P::PresHundredthSeconds:
        return ScaledPresentation(0.01f, u"%3.2f s");
    // The number is padded to three places, so 20 reads " 20 ms" with a leading blank.
    case P::PresMilliseconds:
        return ScaledPresentation(1.0f, u"%3.0f ms");
    case P::PresOffOn:
        return TablePresentation(OffOnTable);
    case P::PresLowHigh:
        return TablePresentation(LowHighTable);
    case P::PresOffDBSteps:
        return TablePresentation(OffDBStepsTable);
    case P::PresDB:
        // Carries a text and no function, so none of the text functions above takes part in it.
        return std::make_unique<tpres>(1, TQXMVarParam(TQXMPropertyData(u"dB")));
    case P::PresIPAddressEdit:
        // The second pair is for the way back from text to value; the other presentations here are
        // built without one.
        return std::make_unique<tpres>(2, TQXMVarParam(FunctionPointer(&IPAddressText)), 2,
                                       TQXMVarParam(FunctionPointer(&ParseIPAddress)));
    }
    return nullptr;
}

struct TPresentationsState
{
    // Indexed by the enumerator's value. QVPresentationCount has to grow with the enumeration, or
    // a new last entry is never built and its lookup gives null.
    std::array<std::unique_ptr<tpres>, QVPresentationCount> Presentations;
    bool Built = false;
    // Not touched by building or destroying, so a hook set once also hears of a later rebuild.
    std::function<void(TQVPresentation, bool)> Hook;
};

TPresentationsState& PresentationsState()
{
    // Created on the first call, so it is ready even for code that runs while other static objects
    // are being set up. Presentations still built at program end are destroyed with it, without a
    // call to the hook.
    static TPresentationsState state;
    return state;
}

}  // namespace

void InitQVPresentations()
{
    TPresentationsState& state = PresentationsState();
    if (state.Built)
        return;
    // Set before the loop, so that a hook which calls InitQVPresentations again returns at once
    // instead of building a second set over the first.
    state.Built = true;
    for (std::size_t index = 0; index < QVPresentationCount; ++index) {
        const auto which = static_cast<TQVPresentation>(index);
        // The slot is filled before the hook runs, so the hook can already fetch this
        // presentation, though not the later ones.
        state.Presentations[index] = BuildPresentation(which);
        if (state.Hook)
            state.Hook(which, true);
    }
}

void DeinitQVPresentations()
{
    TPresentationsState& state = PresentationsState();
    if (!state.Built)
        return;
    state.Built = false;
    // The test compares before the decrement takes effect, so the body sees 31 down to 0 and the
    // unsigned index is never used after wrapping.
    for (std::size_t index = QVPresentationCount; index-- > 0;) {
        // The hook comes before the reset, so that it can still read the presentation and drop
        // pointers to it.
        if (state.Hook)
            state.Hook(static_cast<TQVPresentation>(index), false);
        state.Presentations[index].reset();
    }
}

const tpres* GetQVPresentation(TQVPresentation which)
{
    const auto index = static_cast<std::size_t>(which);
    // The table keeps ownership: the pointer is valid only until DeinitQVPresentations. A number
    // cast from outside the enumeration gives null.
    return index < QVPresentationCount ? PresentationsState().Presentations[index].get() : nullptr;
}

const tpres& QVPresentationOrDefault(TQVPresentation which)
{
    // A reference taken before InitQVPresentations stays on the default and does not switch over
    // later. One taken afterwards must not be used once the presentations are destroyed.
    if (const tpres* presentation = GetQVPresentation(which))
        return *presentation;
    return tpresDefault();
}

void SetQVPresentationsHook(std::function<void(TQVPresentation, bool)> hook)
{
    // Replaces the earlier hook. Presentations that are already built are not reported to the new
    // one, so it has to be set before InitQVPresentations to hear of them all.
    PresentationsState().Hook = std::move(hook);
}

}  // namespace Qvd_ns
