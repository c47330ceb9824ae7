/*
 * Brings ids from older data to the width and numbering of current data. In a converter, GetMode
 * gives the stored width and ConvertID the current value; both go by the data version behind the
 * filter and, in many cases, by the kind of owner, and otherwise fall back to the base mode or the
 * value as read. ConvertHook works differently: it rescales a property when an upgrade crosses a
 * hardware-data version. The helpers at the top hold rules that several converters share, so a
 * change there reaches them all.
 */
#include "OldDataConverters.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/DataUpgradeInfo.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/IdTypes/ConverterOwners.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/Pot.h>
#include <QXMQVData/Mixers/Selector.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The element types of TFT controls that older data stored with their own widths.
constexpr std::uint32_t ElemTypeMeterPPM = 4;
constexpr std::uint32_t ElemTypeDisplayAuto = 7;
constexpr std::uint32_t ElemTypeUpDown = 14;
constexpr std::uint32_t ElemTypeButtonList = 19;
constexpr std::uint32_t ElemTypeMeterPPMLU = 22;
constexpr std::uint32_t ElemTypeMeterPPM51 = 23;

/// The key function of the resource keys, which older data stored with four bytes.
constexpr std::uint32_t KeyFunctionResource = 0x0E00;

/// The hardware-data version from which the TFT raster has its finer cells.
constexpr std::uint32_t HWInfoVersionFineRaster = 0x073F0000;
/// The largest raster position, the maximum of "QV5_TFT_RASTER_X" and "QV5_TFT_RASTER_Y".
constexpr std::uint32_t RasterMaximum = 250;
// Old position 50 lands on 250, the maximum; ConvertHook cuts anything above down to it.
constexpr std::uint32_t RasterFactor = 5;
// With 4 the largest old position that fits is 62, giving 248.
constexpr std::uint32_t RasterFactorWideY = 4;

// The bound sits in one place so that the width and the value of an id switch at the same version.
// If they parted, a number could be read by the old width and counted by the current rule.
bool ReadsOldData(const TBlockFilter* filter)
{
    return ReadsDataBelow(filter, DataVersion7_99_0_0);
}

bool IsKeyWithFunction(const IBlockObject* owner, std::uint32_t function)
{
    return KeyFunctionOf(owner) == function;
}

/// The default id of the scheme; the value itself while the schemes do not exist.
std::uint32_t DefaultOfScheme(std::uint32_t number, std::uint32_t value)
{
    const TObjectIDSchema* scheme = GetIDScheme(number);
    return scheme ? scheme->DefaultID : value;
}

/// A byte of older data that counted from 1 where current data count from 0; its 0, which
/// meant none or all, becomes 255.
std::uint32_t CountedFromZero(std::uint32_t value)
{
    // The mask keeps the result to a byte: 3 gives 2, and 0 wraps to 0xFFFFFFFF, of which 255
    // stays.
    return (value - 1) & 0xFF;
}

/// Four bytes for a key of older data, else the current mode.
std::uint8_t FourBytesForKeys(const TItemIDConverter& converter,
                              const TBlockFilter* filter,
                              const IBlockObject* owner)
{
    if (ReadsOldData(filter) && IsA<IKey>(owner))
        return icmUInt32;
    // The class name in the call binds it to the base method. Without it the call could reach the
    // override that handed itself in here, and the two would call each other without end.
    return converter.TItemIDConverter::GetMode(filter, owner);
}

/// Four bytes for every owner of older data, else the current mode.
std::uint8_t FourBytesForAll(const TItemIDConverter& converter,
                             const TBlockFilter* filter,
                             const IBlockObject* owner)
{
    if (ReadsOldData(filter))
        return icmUInt32;
    return converter.TItemIDConverter::GetMode(filter, owner);
}

// A missing value counts as 0, so a converter treats it like a stored 0: for older data
// V8_0_0_DefaultDimLevel, for one, answers it with the scheme's default.
std::uint32_t ValueOf(const std::uint32_t* value)
{
    return value ? *value : 0;
}

/// The key type as the hardware database's list of key types holds it; none when the list
/// lacks it or there is no database.
std::optional<std::uint32_t> ListedKeyType(std::uint32_t keyType)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    // Without a database no key type can be confirmed, and V8_0_0_FontOptions then leaves the font
    // as read.
    if (!database)
        return std::nullopt;
    TObjectsList types(u"CONV_KeyTypes", nullptr);
    (void)database->ListDefines(u"QXM_HW_KEYTYPE", types);
    if (!types.ContainsId(static_cast<std::int32_t>(keyType)))
        return std::nullopt;
    return keyType;
}

}  // namespace

// Older data hold a byte for this id. It has to be taken up with that width, so that what follows
// is read from the right place.
std::uint8_t V8_0_0_REMOVE_BYTE::GetMode(const TBlockFilter* filter,
                                         const IBlockObject* owner) const
{
    return ReadsOldData(filter) ? icmByte : TItemIDConverter::GetMode(filter, owner);
}

std::uint8_t V8_0_0_REMOVE_WORD::GetMode(const TBlockFilter* filter,
                                         const IBlockObject* owner) const
{
    return ReadsOldData(filter) ? icmWord : TItemIDConverter::GetMode(filter, owner);
}

// A talkback system is the one owner with two bytes in older data; others use the base mode.
std::uint8_t V8_0_0_DeviceIDToByte::GetMode(const TBlockFilter* filter,
                                            const IBlockObject* owner) const
{
    if (ReadsOldData(filter) && IsA<ITalkbackSystem>(owner))
        return icmWord;
    return TItemIDConverter::GetMode(filter, owner);
}

// In older data a DisplayAuto control has one byte and a key four. Another owner falls through to
// the base mode, as current data do.
std::uint8_t V8_0_0_FaderChToWord::GetMode(const TBlockFilter* filter,
                                           const IBlockObject* owner) const
{
    if (ReadsOldData(filter)) {
        if (IsTFTControl(owner, {ElemTypeDisplayAuto}))
            return icmByte;
        if (IsA<IKey>(owner))
            return icmUInt32;
    }
    return TItemIDConverter::GetMode(filter, owner);
}

// The owner's kind picks among three old widths: one byte for DisplayAuto and UpDown, two for
// ButtonList and encoders, four for keys. An owner of another kind leaves the block and takes the
// base mode.
std::uint8_t V8_0_0_SelectorToWord::GetMode(const TBlockFilter* filter,
                                            const IBlockObject* owner) const
{
    if (ReadsOldData(filter)) {
        if (IsTFTControl(owner, {ElemTypeDisplayAuto, ElemTypeUpDown}))
            return icmByte;
        if (IsTFTControl(owner, {ElemTypeButtonList}) || IsA<IEncoder>(owner))
            return icmWord;
        if (IsA<IKey>(owner))
            return icmUInt32;
    }
    return TItemIDConverter::GetMode(filter, owner);
}

// The key test asks for the function as well, so keys with other functions keep the base mode.
std::uint8_t V8_0_0_SubscriberToWord::GetMode(const TBlockFilter* filter,
                                              const IBlockObject* owner) const
{
    if (ReadsOldData(filter)) {
        if (IsKeyWithFunction(owner, KeyFunctionResource))
            return icmUInt32;
        if (IsA<IGlobalResource>(owner))
            return icmByte;
    }
    return TItemIDConverter::GetMode(filter, owner);
}

std::uint8_t V8_0_0_ResourceToWord::GetMode(const TBlockFilter* filter,
                                            const IBlockObject* owner) const
{
    if (ReadsOldData(filter) && IsKeyWithFunction(owner, KeyFunctionResource))
        return icmUInt32;
    return TItemIDConverter::GetMode(filter, owner);
}

// An UpDown control takes two bytes here but one in V8_0_0_SelectorToWord, so the two width rules
// cannot be merged.
std::uint8_t V8_0_0_TalkMemberToByte::GetMode(const TBlockFilter* filter,
                                              const IBlockObject* owner) const
{
    if (ReadsOldData(filter)) {
        if (IsTFTControl(owner, {ElemTypeUpDown}) || IsA<IEncoder>(owner))
            return icmWord;
        if (IsA<IKey>(owner))
            return icmUInt32;
    }
    return TItemIDConverter::GetMode(filter, owner);
}

std::uint32_t V8_0_0_SelSrcListOffset::ConvertID(const TBlockFilter* filter,
                                                 const IBlockObject* owner,
                                                 const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    if (!ReadsOldData(filter) || !IsA<ISelector>(owner))
        return read;
    // Moves a selector's older number up by one, so 4 becomes 5. 0xFF is caught first, since
    // adding one would give 256, and becomes 0, the number that the shift leaves free.
    return read == 0xFF ? 0 : read + 1;
}

std::uint8_t V8_0_0_ViewToWord::GetMode(const TBlockFilter* filter, const IBlockObject* owner) const
{
    if (ReadsOldData(filter)) {
        if (IsA<IIOUnit>(owner) || IsA<IFaderCh>(owner))
            return icmByte;
        if (IsA<IKey>(owner))
            return icmUInt32;
    }
    return TItemIDConverter::GetMode(filter, owner);
}

std::uint8_t V8_0_0_LevelDetectToWord::GetMode(const TBlockFilter* filter,
                                               const IBlockObject* owner) const
{
    // This block must come first: the oldest data lie below the second bound too, and their keys
    // would otherwise be read with one byte instead of four.
    if (ReadsOldData(filter)) {
        if (IsTFTControl(owner, {ElemTypeMeterPPM, ElemTypeMeterPPM51, ElemTypeMeterPPMLU,
                                 ElemTypeDisplayAuto}))
            return icmByte;
        if (IsA<IKey>(owner))
            return icmUInt32;
    }
    // The first 7.99 data still stored a key's level detector in one byte.
    if (ReadsDataBelow(filter, DataVersion7_99_1_0) && IsA<IKey>(owner))
        return icmByte;
    return TItemIDConverter::GetMode(filter, owner);
}

std::uint8_t V8_0_0_AnyOld2Word::GetMode(const TBlockFilter* filter,
                                         const IBlockObject* owner) const
{
    return FourBytesForKeys(*this, filter, owner);
}

std::uint8_t V8_0_0_TimerToByte::GetMode(const TBlockFilter* filter,
                                         const IBlockObject* owner) const
{
    return FourBytesForKeys(*this, filter, owner);
}

// Takes back a count from 1 for keys, the same owners for which GetMode gives four bytes: 5
// becomes 4.
std::uint32_t V8_0_0_TimerToByte::ConvertID(const TBlockFilter* filter,
                                            const IBlockObject* owner,
                                            const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    return ReadsOldData(filter) && IsA<IKey>(owner) ? read - 1 : read;
}

std::uint8_t V8_0_0_MeterTypeToByte::GetMode(const TBlockFilter* filter,
                                             const IBlockObject* owner) const
{
    return FourBytesForKeys(*this, filter, owner);
}

std::uint8_t V8_0_0_ConvertPotID::GetMode(const TBlockFilter* filter,
                                          const IBlockObject* owner) const
{
    if (ReadsOldData(filter) && (IsTFTControl(owner) || IsA<IPot>(owner)))
        return icmWord;
    return TItemIDConverter::GetMode(filter, owner);
}

// A pot id carries a device number in its top byte. In older data 0xFF000012 becomes 0x00000012,
// and 0x00000012 on an owner of device 3 becomes 0x03000012; an id with another device byte stays.
std::uint32_t V8_0_0_ConvertPotID::ConvertID(const TBlockFilter* filter,
                                             const IBlockObject* owner,
                                             const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    // Zero leaves before the device byte is looked at, or it would gain the owner's device number
    // and stop being 0.
    if (!ReadsOldData(filter) || read == 0)
        return read;
    const std::uint32_t deviceByte = read >> 24;
    // Older data marked pot ids of no device with 0xFF and left the own device's as 0.
    if (deviceByte == 0xFF)
        return read & 0x00FFFFFF;
    if (deviceByte != 0)
        return read;
    const std::optional<std::uint32_t> device = DeviceNumberOf(owner);
    return device ? (*device << 24) | read : read;
}

std::uint32_t V8_0_0_DefaultDimLevel::ConvertID(const TBlockFilter* filter,
                                                const IBlockObject* /*owner*/,
                                                const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    return ReadsOldData(filter) && read == 0 ? DefaultOfScheme(DimLevelDefaultScheme, read) : read;
}

// Chooses a key's font by the type of the key and moves a TFT control's font up by one. Current
// data and other owners keep the value.
std::uint32_t V8_0_0_FontOptions::ConvertID(const TBlockFilter* filter,
                                            const IBlockObject* owner,
                                            const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    if (!ReadsOldData(filter))
        return read;
    if (const auto* key = dynamic_cast<const IKey*>(owner)) {
        // A type that the database does not confirm leaves the font as read, rather than falling
        // to the 10 of the default case.
        const std::optional<std::uint32_t> listed = ListedKeyType(key->GetKeyType());
        if (!listed)
            return read;
        switch (*listed) {
        case 1:
        case 9:
            return 9;
        case 7:
            return 11;
        case 8:
            // The one key type whose stored font counts: 3 becomes 4, where the other cases return
            // a fixed number.
            return read + 1;
        default:
            return 10;
        }
    }
    return IsTFTControl(owner) ? read + 1 : read;
}

// Looks through two tables of renumbered functions and returns at the first match, so a new number
// is not converted again within the call. A function in neither table keeps its number.
std::uint32_t V8_0_0_KeyFunctions::ConvertID(const TBlockFilter* filter,
                                             const IBlockObject* owner,
                                             const std::uint32_t* value) const
{
    struct TRenumbered
    {
        std::uint32_t Old;
        std::uint32_t Current;
    };
    static constexpr TRenumbered AnyOwner[] = {
        {0x9700, 0x9808}, {0x8F00, 0x9806}, {0x9000, 0x9817}, {0x8E00, 0x9807}};
    static constexpr TRenumbered KeyOnFader[] = {{0xA001, 0xA007}, {0xA200, 0xA201}};

    const std::uint32_t read = ValueOf(value);
    if (!ReadsOldData(filter))
        return read;
    for (const TRenumbered& function : AnyOwner) {
        if (read == function.Old)
            return function.Current;
    }
    // From here on just keys on faders count: 0xA001 becomes 0xA007 on a fader and stays 0xA001
    // elsewhere.
    if (!IsKeyOnFader(owner))
        return read;
    for (const TRenumbered& function : KeyOnFader) {
        if (read == function.Old)
            return function.Current;
    }
    return read;
}

std::uint8_t V8_0_0_TFTViewGroupsToByte::GetMode(const TBlockFilter* filter,
                                                 const IBlockObject* owner) const
{
    return FourBytesForKeys(*this, filter, owner);
}

std::uint8_t V8_0_0_PFaderRange::GetMode(const TBlockFilter* filter,
                                         const IBlockObject* owner) const
{
    return FourBytesForAll(*this, filter, owner);
}

// Asks for no owner, as GetMode does not either: an older 1 becomes 0 and an older 0 becomes 255.
std::uint32_t V8_0_0_PFaderRange::ConvertID(const TBlockFilter* filter,
                                            const IBlockObject* /*owner*/,
                                            const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    return ReadsOldData(filter) ? CountedFromZero(read) : read;
}

std::uint8_t V8_0_0_LayerSelect::GetMode(const TBlockFilter* filter,
                                         const IBlockObject* owner) const
{
    return FourBytesForKeys(*this, filter, owner);
}

// Scales a raster position when an upgrade crosses the version of the finer cells. It reads the
// property, multiplies, cuts at the maximum and writes the result back through the same property
// data.
void V8_0_0_TFTRaster::ConvertHook(const IDataUpgradeInfo& info, IQXMProperty* property) const
{
    // The marker bit is cleared so that it takes no part in the comparison.
    const auto below = [](std::uint32_t version) {
        return (version & ~VersionMarkerBit) < HWInfoVersionFineRaster;
    };
    // The start must lie below the bound and the target at or above it. A step wholly on one side
    // changes nothing, so a position already scaled is not scaled again.
    if (!property || info.GetKind() != TDataUpgradeInfo::ukVersion || !below(info.GetFromVersion())
        || below(info.GetToVersion()))
        return;
    TQXMPropertyData data;
    if (!property->GetValue(data))
        return;
    const std::uint32_t old = data.AsUChar();
    // A property without such an owner, or an owner without a device, is scaled by 5.
    auto* owner = dynamic_cast<IQVObject*>(property->GetManager());
    IBaseDevice* device = owner ? owner->GetDevice() : nullptr;
    // The Y axis of a widescreen device takes 4: old position 40 becomes 160 there and 200
    // elsewhere.
    const std::uint32_t factor =
        FAxis == 'Y' && device && device->IsWidescreen() ? RasterFactorWideY : RasterFactor;
    // Held in 32 bits up to the test below: 60 times 5 is 300, which a byte would hold as 44.
    std::uint32_t scaled = old * factor;
    // Kept to 8 bits the product would wrap and move the element across the view.
    if (scaled > RasterMaximum) {
        Qxminfo_ns::LogMessage(
            0x2004, u"TFT raster %c of %s: %u scaled beyond the raster, set to %u",
            static_cast<char16_t>(FAxis),
            owner ? owner->GetInfoText() : Platform::UString(u"(none)"), old, RasterMaximum);
        scaled = RasterMaximum;
    }
    data.Assign(static_cast<unsigned char>(scaled));
    // Set before SetValue, so that the flag goes along with the write.
    data.SetFlags(pdfQuiet, true);
    (void)property->SetValue(data);
}

std::uint8_t V8_0_0_KbModeToByte::GetMode(const TBlockFilter* filter,
                                          const IBlockObject* owner) const
{
    return FourBytesForAll(*this, filter, owner);
}

std::uint8_t V8_0_0_BusNumberToByte::GetMode(const TBlockFilter* filter,
                                             const IBlockObject* owner) const
{
    return FourBytesForKeys(*this, filter, owner);
}

// Goes by the same two conditions as the four bytes of GetMode. A key's 3 becomes 2 and its 0
// becomes 255; other owners keep the value.
std::uint32_t V8_0_0_BusNumberToByte::ConvertID(const TBlockFilter* filter,
                                                const IBlockObject* owner,
                                                const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    return ReadsOldData(filter) && IsA<IKey>(owner) ? CountedFromZero(read) : read;
}

std::uint8_t V8_0_0_DSPDeviceNr::GetMode(const TBlockFilter* filter,
                                         const IBlockObject* owner) const
{
    return FourBytesForKeys(*this, filter, owner);
}

// Renumbers for whatever owner older data have, though GetMode widens keys alone: 0 becomes 255
// and 1 becomes 0.
std::uint32_t V8_0_0_DSPDeviceNr::ConvertID(const TBlockFilter* filter,
                                            const IBlockObject* /*owner*/,
                                            const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    return ReadsOldData(filter) ? CountedFromZero(read) : read;
}

std::uint8_t V8_0_0_MeterPointsToByte::GetMode(const TBlockFilter* filter,
                                               const IBlockObject* owner) const
{
    return FourBytesForKeys(*this, filter, owner);
}

// Encoders are absent here and use the base mode, yet ConvertID renumbers them.
std::uint8_t V8_0_0_ConvertFixedProc::GetMode(const TBlockFilter* filter,
                                              const IBlockObject* owner) const
{
    if (ReadsOldData(filter)) {
        if (IsTFTControl(owner))
            return icmByte;
        if (IsA<IKey>(owner))
            return icmUInt32;
    }
    return TItemIDConverter::GetMode(filter, owner);
}

std::uint32_t V8_0_0_ConvertFixedProc::ConvertID(const TBlockFilter* filter,
                                                 const IBlockObject* owner,
                                                 const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    const bool countedFromOne = IsTFTControl(owner) || IsA<IEncoder>(owner) || IsA<IKey>(owner);
    if (!ReadsOldData(filter) || !countedFromOne)
        return read;
    // 0 has no number below it and takes the scheme's default; it is tested first so that it does
    // not wrap. 4 becomes 3.
    return read == 0 ? DefaultOfScheme(FixedProcessingScheme, read) : read - 1;
}

std::uint8_t V8_0_0_ConvertVCAFaderNr::GetMode(const TBlockFilter* filter,
                                               const IBlockObject* owner) const
{
    return FourBytesForAll(*this, filter, owner);
}

// An older 0 becomes 255 here, not a scheme's default as in V8_0_0_ConvertFixedProc.
std::uint32_t V8_0_0_ConvertVCAFaderNr::ConvertID(const TBlockFilter* filter,
                                                  const IBlockObject* /*owner*/,
                                                  const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    return ReadsOldData(filter) ? CountedFromZero(read) : read;
}

// Goes by a version bound of its own, not by ReadsOldData. Below it the value read is dropped, and
// comes back just when the scheme does not exist.
std::uint32_t V8_0_0_InitAutomixGroup::ConvertID(const TBlockFilter* filter,
                                                 const IBlockObject* /*owner*/,
                                                 const std::uint32_t* value) const
{
    const std::uint32_t read = ValueOf(value);
    return ReadsDataBelow(filter, DataVersionAutomixGroups)
               ? DefaultOfScheme(AutomixGroupScheme, read)
               : read;
}

}  // namespace Qvd_ns
