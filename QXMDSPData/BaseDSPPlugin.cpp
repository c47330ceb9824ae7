/*
 * Keeps the parameters of one DSP plug-in copy as bit fields packed into 32-bit words and turns
 * them into numbers and display text. SetPlugin puts the identity into the block id, sizes the
 * word vector and writes the defaults. From then on SetParm and GetParm translate between a
 * parameter index and its bits, using the description that GetParamInfo looks up, and the text
 * methods build on GetParm. The vector's lock is taken again in nested calls, so it has to allow
 * re-entry by the thread that holds it.
 */
#include "BaseDSPPlugin.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Qxmdspinfo_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t ParamWordElemName[] = u"PARAMETERWORD";
constexpr char16_t ParametersName[] = u"&Parameters";
constexpr char16_t UnknownPluginText[] = u"(Unknown)";

// Computed in 64 bits, so that a field of all 32 bits gets its whole mask.
std::uint64_t FieldBits(std::int32_t width)
{
    return (std::uint64_t{1} << width) - 1;
}

std::uint32_t FieldMask(const TDSPParamInfo& info)
{
    // The EQ's Gain, with shift 20 and width 8, gets the mask 0x0FF00000.
    return static_cast<std::uint32_t>(FieldBits(info.Width) << info.Shift);
}

// The requested value as it sits in the word: clamped into the range (the positions of a
// values list), mapped through the list, cut to the field's width.
std::uint32_t FieldValue(const TDSPParamInfo& info, std::int32_t value)
{
    // Kind 4 is a raw bit field with the range 0 to -1. Clamping would first pull a positive value
    // down to -1 and then up to 0, so every bit pattern would be lost.
    if (info.Kind != 4) {
        // With a values list, Max is one past the last position: 61 allows positions 0 to 60.
        const std::int32_t highest = info.Values.empty() ? info.Max : info.Max - 1;
        if (value > highest)
            value = highest;
        if (value < info.Min)
            value = info.Min;
    }
    if (!info.Values.empty() && value >= 0 && static_cast<std::size_t>(value) < info.Values.size())
        value = info.Values[static_cast<std::size_t>(value)];
    // Going through the signed 64-bit type keeps the two's complement bits of a negative value, so
    // -8 in an 8-bit field becomes 0xF8.
    const std::uint64_t bits =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(value)) & FieldBits(info.Width);
    return static_cast<std::uint32_t>(bits << info.Shift);
}

}  // namespace

TBaseDSPPlugin::TBaseDSPPlugin(IBlockObject* parent)
    : TBlockObject(parent, 0, false, 0)
    , FParamWords(this, ParamWordsChildID, ParamWordElemName, 0)
{}

TBaseDSPPlugin::~TBaseDSPPlugin() = default;

void TBaseDSPPlugin::DoIOObject(TBlockFilter*& filter)
{
    {
        // The braces end the scope object here, so "Values" is finished before "&Parameters"
        // begins.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* words = &FParamWords;
    (void)filter->DoIONamedBO(ParametersName, words, ParamWordsChildID);
}

Platform::UString TBaseDSPPlugin::GetText() const
{
    const TDSPPlugInfo* info = GetPlugInfo();
    if (!info)
        return UnknownPluginText;
    return Platform::Format(u"%s %d", info->Name, GetInstance());
}

std::uint32_t TBaseDSPPlugin::GetPluginID() const
{
    return GetID() >> 8;
}

bool TBaseDSPPlugin::SetPlugin(std::uint16_t pluginID, std::uint8_t instance)
{
    // The id goes in first because the description lookups derive the plug-in id from it. Plug-in
    // 10, instance 3 gives 10 * 256 + 3 = 0xA03.
    bool changed = SetID(std::uint32_t{pluginID} * 256 + instance, 0);
    const TDSPPlugInfo* info = GetPlugInfo();
    if (!info)
        return changed;
    const auto words = static_cast<std::uint32_t>(info->NumWords);
    // The old size has to be compared before Resize makes both equal.
    if (FParamWords.Size() != words)
        changed = true;
    FParamWords.Resize(words, 0);
    for (std::size_t i = 0; i < info->Params.size(); ++i) {
        // The words must exist by now, since a write beyond the vector is dropped. A default is a
        // position for list parameters, which SetParm maps: the EQ's 33 is stored as 1000.
        if (SetParm(static_cast<std::uint32_t>(i), info->Params[i].Default, false))
            changed = true;
    }
    return changed;
}

std::uint32_t TBaseDSPPlugin::GetParamLong(std::uint32_t word) const
{
    const Qxmutil_ns::TBAutoLock lock(&FParamWords, false, QXM_LOCATION);
    if (word >= FParamWords.Size())
        return 0;
    return FParamWords[word];
}

bool TBaseDSPPlugin::SetParamLong(std::uint32_t word, std::uint32_t value)
{
    const Qxmutil_ns::TBAutoLock lock(&FParamWords, true, QXM_LOCATION);
    // The bounds test stands first so that the element is not read beyond the end.
    if (word >= FParamWords.Size() || FParamWords[word] == value)
        return false;
    FParamWords[word] = value;
    return true;
}

bool TBaseDSPPlugin::SetParm(std::uint32_t index, std::int32_t value, bool allWords)
{
    // Held over the whole read-modify-write, so that no other writer can change neighbouring
    // fields of the word between the read and the store.
    const Qxmutil_ns::TBAutoLock lock(&FParamWords, true, QXM_LOCATION);
    TDSPParamInfo info;
    if (!GetParamInfo(index, info))
        return false;
    const std::uint32_t mask = FieldMask(info);
    const std::uint32_t field = FieldValue(info, value);
    std::uint32_t first = static_cast<std::uint32_t>(info.Word);
    std::uint32_t last = first;
    if (allWords) {
        const TDSPPlugInfo* plugInfo = GetPlugInfo();
        const std::int32_t words = plugInfo ? plugInfo->NumWords : 0;
        // Without this exit, zero words would make last wrap to 0xFFFFFFFF, and the inclusive loop
        // below could not end.
        if (words <= 0)
            return false;
        first = 0;
        last = static_cast<std::uint32_t>(words - 1);
    }
    bool changed = false;
    for (std::uint32_t word = first; word <= last; ++word) {
        const std::uint32_t stored = GetParamLong(word);
        // A word the instance does not have is no change, whatever the caller asked.
        if ((stored & mask) != field && SetParamLong(word, (stored & ~mask) | field))
            changed = true;
    }
    return changed;
}

bool TBaseDSPPlugin::GetParamInfo(std::uint32_t index, TDSPParamInfo& info) const
{
    const TDSPPlugInfo* plugInfo =
        FindDSPPlugInfo(static_cast<std::int32_t>(GetPluginID() & 0xFFFF));
    if (!plugInfo || index >= plugInfo->Params.size())
        return false;
    info = plugInfo->Params[index];
    return true;
}

Platform::UString TBaseDSPPlugin::GetParamText() const
{
    const TDSPPlugInfo* info = GetPlugInfo();
    if (!info)
        return {};
    Platform::UString text;
    for (std::size_t i = 0; i < info->Params.size(); ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        if (i > 0)
            text += u", ";
        text += GetPluginID() == ProgramBusPluginID ? GetBusText(index)
                                                    : GetParamValueText(index, true);
    }
    return text;
}

const TDSPPlugInfo* TBaseDSPPlugin::GetPlugInfo() const
{
    // A found pointer can be kept because it refers to the compiled-in table, which lives as long
    // as the program.
    if (!FPlugInfo)
        FPlugInfo = FindDSPPlugInfo(static_cast<std::int32_t>(GetPluginID() & 0xFFFF));
    return FPlugInfo;
}

std::int32_t TBaseDSPPlugin::GetParm(std::uint32_t index) const
{
    const Qxmutil_ns::TBAutoLock lock(&FParamWords, false, QXM_LOCATION);
    TDSPParamInfo info;
    if (!GetParamInfo(index, info))
        return 0;
    const std::uint64_t bits = FieldBits(info.Width);
    std::uint64_t value =
        (std::uint64_t{GetParamLong(static_cast<std::uint32_t>(info.Word))} >> info.Shift) & bits;
    // The top bit of the field is a sign only where the range goes below zero. An EQ gain field of
    // 0xF8 becomes 0xFFFFFFF8, which is -8; in a range from 0 it would stay 248.
    if (info.Min < 0 && (value >> (info.Width - 1)) != 0)
        value |= ~bits;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

Platform::UString TBaseDSPPlugin::GetParamValueText(std::uint32_t index, bool withName) const
{
    const std::int32_t value = GetParm(index);
    TDSPParamInfo info;
    // The last argument is false because GetParm already yields the list's value, such as 1000,
    // and not its position.
    if (GetParamInfo(index, info) && info.Shown)
        return FormatDSPParamValue(info, value, withName, false);
    return Platform::Format(u"%d", value);
}

Platform::UString TBaseDSPPlugin::GetBusText(std::uint32_t index) const
{
    const auto value = static_cast<std::uint32_t>(GetParm(index));
    // An instance 0 wraps to a first bus far beyond the last one, so it shows no group.
    const auto base = static_cast<std::uint16_t>(GetInstance() - 1);
    Platform::UString text;
    for (std::uint32_t group = 0; group < 4; ++group) {
        // Instance 2 has base 1, so its groups start at buses 33 and 41; the third would start at
        // 49 and ends the loop. Bit 0 of the value is the first bus of group 0.
        const std::uint32_t firstBus = std::uint32_t{base} * 32 + group * 8 + 1;
        if (firstBus > 48)
            break;
        text += Platform::Format(u"Bus %d - %d: ", firstBus, firstBus + 7);
        for (std::uint32_t bit = group * 8; bit < group * 8 + 8; ++bit)
            text += Platform::Format(u"%d", (value >> bit) & 1);
        text += u" ";
    }
    return text;
}

}  // namespace Qxmdspinfo_ns
