/*
 * Supplies the texts by which the old-data converters describe themselves. Each converter class
 * here has a GetText that hands its own constant table and the asked aspect to ConverterTextOf,
 * which picks one of four texts. The texts are for reading and convert nothing: GetMode, ConvertID
 * and ConvertHook hold their rules in code of their own, so a changed rule has to be written here
 * as well. The texts carry HTML line breaks and tabs for their layout.
 */
#include "OldDataConverters.h"

#include <array>

namespace Qvd_ns {

namespace {

/// The storage rule, the width of current data, the value modification and the
/// transformation.
using TConverterTexts = std::array<const char16_t*, 4>;

// The aspect counts from 0 to 3 in the order of TConverterTexts: 0 gives the storage rule, 3 the
// transformation. A negative aspect, or one from 4 up, gives an empty text, which differs from the
// dash that a table may hold.
Platform::UString ConverterTextOf(const TConverterTexts& texts, std::int32_t aspect)
{
    // The negative test has to come before the cast to an unsigned index, which would turn -1 into
    // a huge number.
    if (aspect < 0 || aspect >= static_cast<std::int32_t>(texts.size()))
        return {};
    return texts[static_cast<std::size_t>(aspect)];
}

// The storage rules that several converters share.
constexpr const char16_t* TimerToByteStorageText =
    u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey : \t\t\t\t\t\t 4 Byte<br>";
// Four tables take this text: bus number, DSP device number, meter points and VCA fader number. An
// edit here shows in all four converters.
constexpr const char16_t* BusNumberToByteStorageText =
    u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey: 4 Byte";

// The table names follow the class names, with Texts added. A table must fill its four places: a
// shorter one would still compile and leave null pointers at the end.
constexpr TConverterTexts REMOVE_BYTETexts = {u"DataVer < 8.0.0.0 ? 1 Byte : 0 Byte", u"0 Byte",
                                              u"-", u"-"};
constexpr TConverterTexts REMOVE_WORDTexts = {u"DataVer < 8.0.0.0 ? 2 Byte : 0 Byte", u"0 Byte",
                                              u"-", u"-"};
constexpr TConverterTexts FaderChToWordTexts = {
    u"(TFTControl == DisplayAuto && DataVer < 8.0.0.0) ? 1 Byte : 2 Byte", u"2 Byte", u"-", u"-"};
constexpr TConverterTexts ResourceToWordTexts = {
    u"Default: 2 Byte<br>DataVer < 8.0.0.0:<br> * IsKey && Function == 0x0E00: 4 Byte", u"2 Byte",
    u"-", u"-"};
constexpr TConverterTexts SubscriberToWordTexts = {
    u"Default: 2 Byte<br>DataVer < 8.0.0.0:<br> * IsKey && Function == 0x0E00: 4 Byte<br> * "
    u"IsGlobalResource : 1 Byte",
    u"2 Byte",
    u"Default: Value<br>DataVer < 8.0.0.0:<br> * IsKey && Function == 0x0E00: Value + 1<br>", u"-"};
// The same number 5 took one byte in an UpDown control and four in a key of older data, so the
// owner must be known to find where the next field begins.
constexpr TConverterTexts SelectorToWordTexts = {
    u"Default: 2 Byte<br>DataVer < 8.0.0.0:<br> * IsTFTControl DisplayAuto: 1 Byte<br> * "
    u"IsTFTControl ButtonList:  2 Byte<br> * IsTFTControl UpDown:      1 Byte<br> * "
    u"IsEncoder:\t\t\t\t   2 Byte<br> * IsKey\t:\t\t\t\t   4 Byte",
    u"2 Byte", u"-", u"-"};
// The width went down here: a talkback system used two bytes in older data and uses one now.
constexpr TConverterTexts DeviceIDToByteTexts = {
    u"Default: 1 Byte<br>DataVer < 8.0.0.0:<br> * IsTalkbackSystem: 2 Byte<br>", u"1 Byte", u"-",
    u"-"};
constexpr TConverterTexts TalkMemberToByteTexts = {
    u"Default: 1 Byte<br>DataVer < 8.0.0.0:<br> * IsTftControl UpDown: 2 Byte<br> * IsEncoder "
    u"\t\t\t  2 Byte<br> * IsKey \t\t\t  \t  4 Byte<br>",
    u"1 Byte", u"-", u"-"};
// The width stayed the same, the numbering did not: 0xFF becomes 0 and 0 becomes 1, so a stored 4
// reads as 5.
constexpr TConverterTexts SelSrcListOffsetTexts = {
    u"1 Byte<br>", u"1 Byte",
    u"Default: Value<br>DataVer < 8.0.0.0:<br> * IsSelector : 0xFF -> 0; Value + 1<br>", u"-"};
constexpr TConverterTexts ViewToWordTexts = {
    u"Default : 2 Byte<br>DataVer < 8.0.0.0:<br> * IsIOUnit : \t\t1 Byte<br> * IsFaderCh : \t\t1 "
    u"Byte<br> * IsKey : \t\t\t4 Byte",
    u"2 Byte", u"-", u"-"};
// Two version bounds apply to keys: four bytes below the first, one byte between the first and the
// second, two bytes from there on.
constexpr TConverterTexts LevelDetectToWordTexts = {
    u"Default : 2 Byte<br>DataVer < 8.0.0.0:<br> * IsTFTControl PPM, PPMLU, PPM51: 1 Byte<br> * "
    u"IsTFTControl DisplayAuto\t\t 1 Byte<br> * IsKey : \t\t\t\t\t\t 4 Byte<br>DataVer < "
    u"8.0.1.0:<br> * IsKey : \t\t\t\t\t\t 1 Byte",
    u"2 Byte", u"-", u"-"};
constexpr TConverterTexts AnyOld2WordTexts = {
    u"Default : 1 Word<br>DataVer < 8.0.0.0:<br> * IsKey : \t\t\t\t\t\t 4 Byte<br>", u"1 Worde<br>",
    u"-", u"-"};
constexpr TConverterTexts TimerToByteTexts = {
    TimerToByteStorageText, u"Default : Value<br>DataVer < 8.0.0.0:<br> * IsKey :  Value - 1", u"-",
    u"-"};
constexpr TConverterTexts MeterTypeToByteTexts = {TimerToByteStorageText, u"1 Byte<br>", u"-",
                                                  u"-"};
// The device number sits in the top byte of the four. An older 0xFF there turns to 0x00, and an
// older 0x00 to the number of the providing device: for device 3, 0x00000012 becomes 0x03000012.
constexpr TConverterTexts ConvertPotIDTexts = {
    u"Default : 4 Byte<br>DataVer < 8.0.0.0:<br> * IsTFTControl : \t\t\t\t\t\t 2 Byte<br> * "
    u"IsEncoder\t\t: \t\t\t\t\t\t 2 Byte",
    u"4 Byte<br>",
    u"Value == 0 ? Value<br>DataVer < 8.0.0.0:<br> * DevID == 0xFF ? DevID -> 0x00<br> * DevID == "
    u"0x00 ? DevID -> n (ID of providing device)<br> * DevID == n    ? Value<br>",
    u"-"};
constexpr TConverterTexts DefaultDimLevelTexts = {
    u"1 Byte<br>", u"1 Byte<br>",
    u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value == 0 ? Value -> "
    u"IDSchemeDimLevelDefault.Default<br>",
    u"-"};
// The fixed results 9, 10 and 11 drop the stored value. TFT buttons and TFT controls keep it,
// moved up by one, so 3 becomes 4 there.
constexpr TConverterTexts FontOptionsTexts = {
    u"1 Byte", u"1 Byte",
    u"Default : Value<br>DataVer < 8.0.0.0:<br> * IsKey && KeyType == pkt86Small : Value = 9<br> * "
    u"IsKey && KeyType == pktK7Small : Value = 9<br> * IsKey && KeyType == pktK7Fader : Value = "
    u"11<br> * IsKey && KeyType == pktTFTButton : Value += 1<br> * IsKey (all others): Value = "
    u"10<br> * IsTFTControl: Value += 1",
    u"-"};
// The first four pairs hold whatever the owner is, the last two just for a key on a fader: 0xA001
// stays as it is on another key.
constexpr TConverterTexts KeyFunctionsTexts = {
    u"2 Byte", u"2 Byte",
    u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value 0x9700 -> 0x9808<br> * Value 0x8F00 -> "
    u"0x9806<br> * Value 0x9000 -> 0x9817<br> * Value 0x8E00 -> 0x9807<br> * IsKeyOnFader: Value "
    u"0xA001 -> 0xA007<br> * IsKeyOnFader: Value 0xA200 -> 0xA201",
    u"-"};
constexpr TConverterTexts TFTViewGroupsToByteTexts = {TimerToByteStorageText, u"1 Byte<br>", u"-",
                                                      u"-"};
constexpr TConverterTexts PFaderRangeTexts = {
    u"1 Byte", u"1 Byte", u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value -= 1", u"-"};
constexpr TConverterTexts LayerSelectTexts = {
    u"1 Byte", u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * IsKey : 4 Byte", u"-", u"-"};
// The one table with more than a dash in its fourth place: this converter changes a property in
// ConvertHook, on a step between hardware-data versions, and not an id while it is read.
constexpr TConverterTexts TFTRasterTexts = {
    u"1 Byte", u"1 Byte", u"-",
    u"Default: Value<br>Data HWInfoVersion < hwv_8_0_0_0:<br> * X-Axis: Value *= "
    u"TFTGRID_FACTOR<br> * Y-Axis: Value *= TFTGRID_FACTOR<br> * Y-Axis with WideScreenPresent: "
    u"Value *= TFTGRID_FACTOR_WIDE<br>"};
// The width depends on the data version alone, not on the owner.
constexpr TConverterTexts KbModeToByteTexts = {
    u"Default : 1 Byte<br>DataVer < 8.0.0.0:<br> * 4 Byte", u"1 Byte", u"-", u"-"};
constexpr TConverterTexts BusNumberToByteTexts = {
    BusNumberToByteStorageText, u"1 Byte",
    u"Default : Value<br>DataVer < 8.0.0.0:<br> * IsKey: Value -= 1", u"-"};
// An older 0 becomes 0xFF, which leaves 0 free for an older 1. The width rule asks for a key, the
// value rule does not.
constexpr TConverterTexts DSPDeviceNrTexts = {BusNumberToByteStorageText, u"1 Byte",
                                              u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value "
                                              u"== 0 : Value = 0xFF<br> * Value > 0  : Value -= 1",
                                              u"-"};
constexpr TConverterTexts MeterPointsToByteTexts = {BusNumberToByteStorageText, u"1 Byte", u"-",
                                                    u"-"};
// Numbers go down by one, so 4 becomes 3, and 0, which has no number below it, takes the scheme's
// default. Encoders appear in the value rule but not among the widths, since they already used the
// two bytes of current data.
constexpr TConverterTexts ConvertFixedProcTexts = {
    u"Default : 2 Byte<br>DataVer < 8.0.0.0:<br> * IsKey: \t   4 Byte<br> * IsTFTControl: 1 Byte",
    u"2 Byte",
    u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value > 0 : Value -= 1 * IsKey:\t\t\tValue == 0: "
    u"Value -> IDSchemeFixedProc.Default<br> * IsTFTControl:\tValue == 0: Value -> "
    u"IDSchemeFixedProc.Default<br> * IsEncoder:\t\tValue == 0: Value -> IDSchemeFixedProc.Default",
    u"-"};
// An older 0 turns to 0xFF here, not to a scheme default as for the fixed processing.
constexpr TConverterTexts ConvertVCAFaderNrTexts = {
    BusNumberToByteStorageText, u"1 Byte",
    u"Default : Value<br>DataVer < 8.0.0.0:<br> * Value > 0 : Value -= 1 * Value == 0: Value -> "
    u"0xFF",
    u"-"};
// Whatever older data hold is replaced by the default, and the version bound is a separate one.
constexpr TConverterTexts InitAutomixGroupTexts = {
    u"1 Byte<br>", u"1 Byte",
    u"Default : Value<br>DataVer < qvv800R19:<br> * Value = IDSchemeAMXGroup.Default", u"-"};

}  // namespace

// Like the GetText methods below, this looks at neither data nor owner, so a text lists the rules
// for the different owners side by side.
Platform::UString V8_0_0_REMOVE_BYTE::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(REMOVE_BYTETexts, aspect);
}

Platform::UString V8_0_0_REMOVE_WORD::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(REMOVE_WORDTexts, aspect);
}

Platform::UString V8_0_0_FaderChToWord::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(FaderChToWordTexts, aspect);
}

Platform::UString V8_0_0_ResourceToWord::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(ResourceToWordTexts, aspect);
}

Platform::UString V8_0_0_SubscriberToWord::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(SubscriberToWordTexts, aspect);
}

Platform::UString V8_0_0_SelectorToWord::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(SelectorToWordTexts, aspect);
}

Platform::UString V8_0_0_DeviceIDToByte::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(DeviceIDToByteTexts, aspect);
}

Platform::UString V8_0_0_TalkMemberToByte::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(TalkMemberToByteTexts, aspect);
}

Platform::UString V8_0_0_SelSrcListOffset::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(SelSrcListOffsetTexts, aspect);
}

Platform::UString V8_0_0_ViewToWord::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(ViewToWordTexts, aspect);
}

Platform::UString V8_0_0_LevelDetectToWord::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(LevelDetectToWordTexts, aspect);
}

Platform::UString V8_0_0_AnyOld2Word::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(AnyOld2WordTexts, aspect);
}

Platform::UString V8_0_0_TimerToByte::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(TimerToByteTexts, aspect);
}

Platform::UString V8_0_0_MeterTypeToByte::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(MeterTypeToByteTexts, aspect);
}

Platform::UString V8_0_0_ConvertPotID::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(ConvertPotIDTexts, aspect);
}

Platform::UString V8_0_0_DefaultDimLevel::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(DefaultDimLevelTexts, aspect);
}

Platform::UString V8_0_0_FontOptions::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(FontOptionsTexts, aspect);
}

Platform::UString V8_0_0_KeyFunctions::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(KeyFunctionsTexts, aspect);
}

Platform::UString V8_0_0_TFTViewGroupsToByte::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(TFTViewGroupsToByteTexts, aspect);
}

Platform::UString V8_0_0_PFaderRange::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(PFaderRangeTexts, aspect);
}

Platform::UString V8_0_0_LayerSelect::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(LayerSelectTexts, aspect);
}

// Aspects 0 to 2 tell of a byte that is read as it stands; the scaling is found under aspect 3.
Platform::UString V8_0_0_TFTRaster::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(TFTRasterTexts, aspect);
}

Platform::UString V8_0_0_KbModeToByte::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(KbModeToByteTexts, aspect);
}

Platform::UString V8_0_0_BusNumberToByte::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(BusNumberToByteTexts, aspect);
}

Platform::UString V8_0_0_DSPDeviceNr::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(DSPDeviceNrTexts, aspect);
}

Platform::UString V8_0_0_MeterPointsToByte::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(MeterPointsToByteTexts, aspect);
}

Platform::UString V8_0_0_ConvertFixedProc::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(ConvertFixedProcTexts, aspect);
}

Platform::UString V8_0_0_ConvertVCAFaderNr::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(ConvertVCAFaderNrTexts, aspect);
}

// Aspect 2 carries the whole rule, as the width is one byte before and after.
Platform::UString V8_0_0_InitAutomixGroup::GetText(std::int32_t aspect) const
{
    return ConverterTextOf(InitAutomixGroupTexts, aspect);
}

}  // namespace Qvd_ns
