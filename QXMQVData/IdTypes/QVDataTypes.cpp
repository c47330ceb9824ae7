/*
 * Enters value types into the class broker, from constant tables of native, string, pot, XML and
 * item-id types plus a few single definitions. RegisterAll walks the tables in order, turns each
 * row into a definition and hands it to TRegistration, which records just the names the broker
 * accepted. RegisterDataTypeDefinitions returns that record, UnregisterDataTypeDefinitions needs
 * it later, and it also serves to undo a registration that fails halfway. The id schemes must be
 * in place beforehand, because an item-id row whose scheme is not found throws.
 */
#include <Platform/Base/Exception.h>
#include <Platform/Base/VarType.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/IdTypes/ObjectIDFilters.h>
#include <QXMQVData/IdTypes/OldDataConverters.h>
#include <QXMQVData/IdTypes/QVDataTypes.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Ids/StreamNameID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <initializer_list>
#include <memory>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

/// How a native type's values are stored: the plain widths or a converter of older data.
enum class TNativeStore
{
    Byte,
    Word,
    UInt,
    // The type code alone does not tell the storage: BYTE and BYTE_DUMMY_V74X are both VT_UI1 with
    // the range 0 to 255, and only this value gives the second the converter for bytes no longer
    // stored.
    RemoveByte,
    RemoveWord,
    // The axes need a value each, because each has its own converter object, built with 'X' or
    // 'Y'.
    TFTRasterX,
    TFTRasterY,
    AnyOld2Word,
};

// One native type. Code, range and storage are set independently: BOOL has the code of a byte but
// ends at 1, and QV5_ChSnapNr takes the UInt store for a range of 0 to 250.
struct TNativeRow
{
    const char16_t* Name;
    std::int32_t TypeCode;
    // A bit pattern, so for a signed type it can exceed Maximum when both are read as unsigned:
    // SHORT runs from 0x8000, which is 32768 unsigned, to 32767. A bound written as -20 becomes
    // 0xFFFFFFEC, and needs its cast because braces reject the narrowing of a negative constant.
    std::uint32_t Minimum;
    std::uint32_t Maximum;
    TNativeStore Store;
};

// The lowest value of a signed type is stored in the type's own width.
const TNativeRow NativeRows[] = {
    {u"BYTE_DUMMY_V74X", Platform::VT_UI1, 0, 255, TNativeStore::RemoveByte},
    {u"WORD_DUMMY_V74X", Platform::VT_UI2, 0, 65535, TNativeStore::RemoveWord},
    {u"BOOL", Platform::VT_UI1, 0, 1, TNativeStore::Byte},
    {u"BYTE", Platform::VT_UI1, 0, 255, TNativeStore::Byte},
    {u"WORD", Platform::VT_UI2, 0, 65535, TNativeStore::Word},
    {u"UINT", Platform::VT_UI4, 0, 0xFFFFFFFF, TNativeStore::UInt},
    {u"CHAR", Platform::VT_I1, 0x80, 127, TNativeStore::Byte},
    {u"SHORT", Platform::VT_I2, 0x8000, 32767, TNativeStore::Word},
    {u"INT", Platform::VT_I4, 0x80000000, 2147483647, TNativeStore::UInt},
    {u"QV5_ChSnapNr", Platform::VT_UI4, 0, 250, TNativeStore::UInt},
    {u"QV5_MxSnapNr", Platform::VT_UI4, 0, 20, TNativeStore::UInt},
    {u"QV5_TFT_RASTER_X", Platform::VT_UI1, 0, 250, TNativeStore::TFTRasterX},
    {u"QV5_TFT_RASTER_Y", Platform::VT_UI1, 0, 250, TNativeStore::TFTRasterY},
    {u"QV5_PPM_SCALE_LIMIT", Platform::VT_I1, static_cast<std::uint32_t>(-20), 30,
     TNativeStore::Byte},
    {u"QV5_CLOCK_HOUROFFSET", Platform::VT_I1, static_cast<std::uint32_t>(-12), 12,
     TNativeStore::Byte},
    {u"MBS_WORD", Platform::VT_UI2, 0, 65535, TNativeStore::AnyOld2Word},
};

// Selects the definition class in RegisterAll: TQXMVarStringDef or TQXMStreamNameIDDef, both built
// from the same three values.
enum class TStringKind
{
    VarString,
    StreamName,
};

struct TStringRow
{
    const char16_t* Name;
    TStringKind Kind;
    std::int32_t MaxLength;
    // Flags joined with |. In the table vsoBigSize goes with the two lengths above 127, 520 and
    // 32767, and vsoUTF8 with the StreamName rows.
    std::int32_t Options;
    /// Only the characters the devices can show, else every character.
    bool FirmwareChars;
};

// Shared by six rows, so a flag added here changes them all, QV5_VARSTRING30 included;
// QV_GLABEL_NAME stays at 0.
constexpr std::int32_t ObjectLabelOptions = vsoIsObjectLabel | vsoNotifyOnChange;

// "VARSTRING255" holds 127 characters, whatever its name says.
const TStringRow StringRows[] = {
    {u"QV5_FILENAME", TStringKind::VarString, 520, vsoBigSize, false},
    {u"VARSTRING255", TStringKind::VarString, 127, 0, false},
    {u"QV5_VARSTRING16", TStringKind::VarString, 16, 0, true},
    {u"QV5_OBJECT_LABEL", TStringKind::VarString, 16, ObjectLabelOptions, true},
    {u"QV5_STRING3", TStringKind::VarString, 3, 0, true},
    {u"QV5_XMLSTRING", TStringKind::VarString, 32767, vsoBigSize, false},
    {u"QV5_KEYLABEL", TStringKind::VarString, 30, ObjectLabelOptions, true},
    {u"QV5_TFTLABEL", TStringKind::VarString, 30, ObjectLabelOptions, true},
    {u"QV5_VARSTRING30", TStringKind::VarString, 30, ObjectLabelOptions, true},
    {u"QV5_POTLABEL", TStringKind::VarString, 16, ObjectLabelOptions, true},
    {u"QV_GLABEL_TXT", TStringKind::VarString, 125, ObjectLabelOptions, true},
    {u"QV_GLABEL_NAME", TStringKind::VarString, 16, 0, true},
    {u"QV_STREAM_SUBSCRIPTION", TStringKind::StreamName, 127, vsoUTF8, false},
    {u"QV_STRING_UTF8_32", TStringKind::StreamName, 32, vsoUTF8, false},
};

struct TPotRow
{
    const char16_t* Name;
    // The list only refers to an array that lives as long as the table's row. A row built at run
    // time would need the same care, as copying the list does not copy the numbers.
    std::initializer_list<std::uint32_t> Kinds;
};

// Kind 0 is in every row, so bit 0 is set in every mask. The kinds 20 and 23 of QV5_ENCODER and 21
// of QV5_OB_ENCODER occur in no other row.
const TPotRow PotRows[] = {
    {u"QV5_POTENTIOMETER", {0, 1, 2, 3, 4, 5, 6, 16, 17, 18, 19, 24, 25}},
    {u"QV5_POT_CONTROLLABLE", {0, 1, 2, 3, 6, 16, 17, 25}},
    {u"QV5_SOFTPOT", {0, 6}},
    {u"QV5_POT_BLENDABLE", {0, 3, 4, 5, 6, 24, 25}},
    {u"QV5_ENCODER", {0, 20, 23}},
    {u"QV5_OB_ENCODER", {0, 21}},
};

// XMLClass and ClassID reach TQXMXMLObjectDef as two strings of the same type, so the compiler
// does not notice when a row swaps them.
struct TXMLObjectRow
{
    const char16_t* Name;
    const char16_t* XMLClass;
    const char16_t* ClassID;
};

const TXMLObjectRow XMLObjectRows[] = {
    {u"QV5_KEY", u"KeyFunction.NoFct", u"{87111385-3019-4573-935D-583707606B50}"},
    {u"QV5_TFTBUTTONREFS_FLEXKEYS", u"QVFlexKeyPosButtonRefs",
     u"{A36054D5-AD2B-403D-9399-B5B652E8F6EC}"},
    {u"QV5_ENCFCTNSET", u"CLASS_QV5_ENCFCTNSET", u"{9F31D6EC-D784-4F2B-B152-8D1F76158584}"},
};

/// An item-id value type: its scheme by number (a generic scheme, number 0, by its name) and
/// the key of its filter (null: the item ids' filter that accepts everything).
struct TItemIDRow
{
    const char16_t* Name;
    // Rows may share a number and differ by their filter: 102 serves QV5_DSP_DEVICE_NR,
    // QV5_DSP_VAR_NR and QV5_DSP_EQ_NR.
    std::uint32_t Scheme;
    // The key is looked up whole, with whatever follows the space: "TFilterTFTElemType 24" and
    // "TFilterTFTElemType 2" are two different keys.
    const char16_t* Filter;
    std::uint32_t Options = 0;
    // Rows are filled by position, so a row that names a generic scheme must also write out
    // Options, as BITFIELD8 does with the 0 before its scheme name.
    const char16_t* GenericScheme = nullptr;
};

// These become TQXMItemIDBitsDef instead of TQXMItemIDDef. Four of them use a scheme that
// ItemIDRows uses as well, such as 77 for QV5_MIXERBITS and QV5_MIXER; the names must differ
// because both tables go into the same broker.
const TItemIDRow ItemIDBitsRows[] = {
    {u"QV5_MIXERBITS", 77, u"TDeviceObjFilter"}, {u"QV5_AUTHBITS", 88, nullptr},
    {u"QV5_AUTHBITS_ANY", 99, nullptr},          {u"QV5_MUTELOGICBITS", 31, nullptr},
    {u"QV5_COMBILOGICBITS", 32, nullptr},        {u"QV5_DSP_MENU_BIT", 96, nullptr},
};

// A reference of "QV5_AMX_GROUP" reports a value just read to the item register its own way.
constexpr std::uint32_t AutomixGroupOptions = 1;

// The order of rows matters only if a name occurs twice, as the first then stays. Every row is
// resolved during registration, so an unknown filter key or scheme shows up there as an exception
// and not when the type is first used.
const TItemIDRow ItemIDRows[] = {
    // The generic schemes.
    {u"BITFIELD8", 0, nullptr, 0, u"BF8"},
    {u"INVALID", 0, nullptr, 0, u"NONE"},
    {u"QV5_DELAY", 0, nullptr, 0, u"BYTE"},
    // Plain enumerations.
    {u"ONOFF", 1, nullptr},
    {u"QV5_FONT_BOLD", 1, nullptr},
    {u"QV5_FONT_ITALIC", 1, nullptr},
    {u"QV5_DIM_LEVEL", 2, nullptr},
    {u"QV5_DIM_LEVEL_ANY", 2, nullptr},
    {u"QV5_DIM_LEVEL_DEFAULT", 3, nullptr},
    {u"QV5_DIM_TIME_START", 4, nullptr},
    {u"QV5_DIM_TIME_LEVEL", 5, nullptr},
    {u"QV5_LV_MODE", 10, nullptr},
    {u"QV5_POTTYPE", 11, nullptr},
    {u"QV5_FADERENCODER", 13, nullptr},
    {u"QV5_MAINENCODER_FUNCTION", 14, nullptr},
    {u"QV5_FADERENCODER_FUNCTION", 15, nullptr},
    {u"QV5_POT_BLENDMODE", 16, nullptr},
    {u"QV5_ACCESS_GROUP", 18, nullptr},
    {u"QV5_TALKMEMBER", 22, nullptr},
    {u"QV5_TFT_VIEWTYPE", 24, nullptr},
    {u"QV5_FONT_SIZE", 29, nullptr},
    {u"QV5_GENERIC_TIMER", 30, nullptr},
    {u"QV5_MUTELOGIC", 31, nullptr},
    {u"QV5_COMBILOGIC", 32, nullptr},
    {u"QV5_PPM_SCALE_TYPE", 37, nullptr},
    {u"QV5_PPMLU_SCALE_TYPE", 38, nullptr},
    {u"QV5_PPM_CHANNEL_SELECT", 39, nullptr},
    {u"QV5_PPMLU_FCT_MAIN", 40, nullptr},
    {u"QV5_PPMLU_FCT_TRIANGLE", 41, nullptr},
    {u"QV5_AUTO_DISPLAY_TYPE", 42, nullptr},
    {u"QV5_BUTTON_LIST_TYPE", 43, nullptr},
    {u"QV5_BUTTON_LIST_CONTROL", 44, nullptr},
    {u"QV5_TFT_CONTROL", 45, nullptr},
    {u"QV5_METER_POINTS", 47, nullptr},
    {u"QXM_HW_KEYTYPE", 71, nullptr},
    {u"QV5_KEY_FUNCTION", 72, nullptr},
    {u"QV5_KEY_FUNCTION_GROUP", 73, nullptr},
    {u"QV5_GLOBALRES", 74, nullptr},
    {u"QV5_SNAPTYPE_CH", 82, nullptr},
    {u"QV5_KEY_TOGGLEMODE", 83, nullptr},
    {u"QV5_SERIAL_PROTOCOL", 85, nullptr},
    {u"QV5_LAYER", 86, nullptr},
    {u"QV5_USER", 87, nullptr},
    {u"QV5_AUTH", 88, nullptr},
    {u"QV5_AUTOLOCK_TIME", 89, nullptr},
    {u"QV5_TFT_KBD_TYPE", 92, nullptr},
    {u"QV5_TFT_KBD_LAYOUT", 93, nullptr},
    {u"QV5_TFT_FADERKNOB_TAPMODE", 94, nullptr},
    {u"QV5_TFT_FADERSCALE_TAPMODE", 95, nullptr},
    {u"QV5_SET_LAYER_FCTN", 97, nullptr},
    {u"QV5_LOCATION", 98, nullptr},
    {u"QV5_PFADER_MODE", 100, nullptr},
    {u"QV5_PFADER_RANGE", 101, nullptr},
    {u"QV5_VCA_FADER_NR", 103, nullptr},
    {u"QV5_SW_INSERT_NR", 104, nullptr},
    {u"QV5_FIXED_PROCS", 105, nullptr},
    {u"QV_GLABEL_ID", 106, nullptr},
    {u"QV5_FLEXKEY_POS", 107, nullptr},
    {u"QV5_RES_PICTURE", 109, nullptr},
    {u"QV5_RESFILETYPE", 110, nullptr},
    {u"QV5_RMTROUTING_LISTADDR", 111, nullptr},
    {u"QV_WIZ_ALL_PARTTYPES", 112, nullptr},
    {u"QV5_PIC_POS_VERTICAL", 115, nullptr},
    {u"QV5_PIC_POS_HORIZONTAL", 116, nullptr},
    {u"QV5_CATEGORY", 119, nullptr},
    {u"QV5_MIXERTIMERMODES", 120, nullptr},
    {u"QV_WIZ_ZAZ_CUMODE", 121, nullptr},
    {u"QV5_PFADER_EXT_SUBMODE", 122, nullptr},
    {u"QV5_AMX_GROUPDUMMY", 81, nullptr},
    {u"QV5_PALETTE", 35, nullptr},
    // The items of the DSP menus.
    {u"QV5_MENU_NONE_ITEMS", 48, nullptr},
    {u"QV5_MENU_EQ_ITEMS", 49, nullptr},
    {u"QV5_MENU_SUBS_ITEMS", 50, nullptr},
    {u"QV5_MENU_LIM_ITEMS", 51, nullptr},
    {u"QV5_MENU_NGATE_ITEMS", 52, nullptr},
    {u"QV5_MENU_COMP_ITEMS", 53, nullptr},
    {u"QV5_MENU_LCOMP_ITEMS", 54, nullptr},
    {u"QV5_MENU_EXP_ITEMS", 55, nullptr},
    {u"QV5_MENU_DEES_ITEMS", 56, nullptr},
    {u"QV5_MENU_DEES2_ITEMS", 57, nullptr},
    {u"QV5_MENU_AGC_ITEMS", 58, nullptr},
    {u"QV5_MENU_VARLPHP_ITEMS", 59, nullptr},
    {u"QV5_MENU_GAIN_ITEMS", 60, nullptr},
    {u"QV5_MENU_PANBAL_ITEMS", 61, nullptr},
    {u"QV5_MENU_DELAY_ITEMS", 62, nullptr},
    {u"QV5_MENU_SWC_ITEMS", 63, nullptr},
    {u"QV5_MENU_R128AGC_ITEMS", 64, nullptr},
    {u"QV5_MENU_AUTOMIX_ITEMS", 65, nullptr},
    {u"QV5_MENU_PANBAL51_ITEMS", 66, nullptr},
    {u"QV5_MENU_SURROUND51_ITEMS", 67, nullptr},
    {u"QV5_MENU_MISC51_ITEMS", 68, nullptr},
    {u"QV5_MENU_CFOUT_ITEMS", 69, nullptr},
    {u"QV5_MENU_AUX_ITEMS", 70, nullptr},
    {u"QV5_DSP_MENU", 46, u"TFilterDSPMenu"},
    {u"QV5_AUX_MENU", 46, u"TFilterAuxMenu"},
    // Devices.
    {u"QV5_DEVICES_ALL", 6, nullptr},
    {u"QV5_DEVICES_TALKBACK_CAPABLE", 6, u"TDevicesTalkMatrixCapable"},
    {u"QV5_DEVICES_GLOBALRES_CAPABLE", 6, u"TDevicesGlobalResMasterCapable"},
    {u"QV_DEVICES_GLABEL_EMBERSRC", 6, u"TDevicesGlobalLabelEmberSrc"},
    {u"QV5_DEVICES_DRAFT", 6, u"TDevicesCloneDraftCapable"},
    {u"QV5_DEVICES_GLOBALLABEL", 6, u"TDevicesGlobalLabelCapable"},
    // Fader channels, selectors and level detects.
    {u"QV5_FADERCHS_ALL", 7, u"TFaderChsOfDevice"},
    {u"QV5_FADERCHS_VM", 7, u"TFaderChsOfMixer"},
    {u"QV5_FADERCHS_CF", 7, u"TFaderChsCFCapable"},
    {u"QV5_SELECTORS_ALL", 8, u"TDeviceObjFilter"},
    {u"QV5_SOURCELIST", 76, u"TDeviceObjFilter"},
    {u"QV5_PPM_SOURCE", 9, u"TLevelDetectFilter"},
    {u"QV5_PPMLU_SOURCE", 9, u"TLoudnessFilter"},
    // Audio formats and buses.
    {u"QV5_BUS_FORMAT", 17, u"TFilterBusFormat"},
    {u"QV5_LV_FORMAT", 17, u"TFilterLVFormat"},
    {u"QV5_BUS_SIGNALTYPE", 19, u"TBusSignalTypesAllowed"},
    {u"QV5_BUS_TYPE", 20, u"TFilterBusType"},
    {u"QV5_BUS_NUMBER", 21, u"TFilterBusNr"},
    // TFT views and elements.
    {u"QV5_TFT_PREVIEW", 23, u"TFilterTFTPreviews"},
    {u"QV5_TFT_VIEWGROUP", 25, u"TFilterTFTViewGroups"},
    {u"QV5_TFT_VIEW", 26, u"TDeviceObjFilter"},
    {u"QV5_TFT_VIEW_FADER", 26, u"TFilterFaderTFTViews"},
    {u"QV5_TFT_VIEW_MASTER", 26, u"TFilterMasterTFTViews"},
    {u"QV5_TFT_VIEW_MASTER_DFLT", 26, u"TFilterMasterDfltTFTViews"},
    {u"QV5_TFT_VIEWS_PROJECT", 27, u"TFilterProjectTFTViews"},
    {u"QV5_TFT_CONTROLTYPE", 28, u"TFilterTFTControlTypes"},
    {u"QV5_BUTTON_LIST_ADDR", 45, u"TFilterTFTElemType 24"},
    {u"QV5_USERBUTTON_ADDR", 45, u"TFilterTFTElemType 2"},
    {u"QV5_TFT_VIEWS_FADER_SPLIT", 118, u"TFilterTFTViewStrips"},
    // Others with a filter.
    {u"QV5_COLORCODE", 34, u"TColorCodeFilter"},
    {u"QV5_FONT", 36, u"TFilterFontTypes"},
    {u"QV5_GLOBALRESSUB", 75, u"TFilterSubscriberOwner"},
    {u"QV5_MIXER", 77, u"TDeviceObjFilter"},
    {u"QV5_INPUTPOOL", 78, u"TDeviceObjFilter"},
    {u"QV5_PGMROUTING", 79, u"TMixerObjFilter"},
    {u"QV5_AMX_GROUP", 80, u"TAMXGroupFilter", AutomixGroupOptions},
    {u"QV5_FADER", 84, u"TDeviceObjFilter"},
    {u"QV5_COMBILOGIC_NR", 33, u"TFilterCombinedLogicNr"},
    {u"QV5_PALETTE2", 35, u"TFilterNoDefault"},
    {u"QV5_DSP_DEVICE_NR", 102, u"TFilterDSPDeviceNr"},
    {u"QV5_DSP_VAR_NR", 102, u"TFilterDSPVarNr"},
    {u"QV5_DSP_EQ_NR", 102, u"TFilterDSPEQNr"},
    {u"QV5_DSP_DELAY", 105, u"TFilterDSPDelay"},
    // The wizard's part types and fader numbers.
    {u"QV_WIZ_FADER_PARTTYPE", 112, u"TWizardModePartsFilter Fader"},
    {u"QV_WIZ_DSP_CONTROLLER_TYPE", 112, u"TWizardModePartsFilter DSPController"},
    {u"QV_WIZ_ZJ_CONSOLE_TYPE", 112, u"TWizardModePartsFilter Console"},
    {u"QV_WIZ_MULTIIO_1_PARTTYPE", 112, u"TWizardMultiIOModFilter 1"},
    {u"QV_WIZ_MULTIIO_2_PARTTYPE", 112, u"TWizardMultiIOModFilter 2"},
    {u"QV_WIZ_MULTIIO_3_PARTTYPE", 112, u"TWizardMultiIOModFilter 3"},
    {u"QV_WIZ_MULTIIO_4_PARTTYPE", 112, u"TWizardMultiIOModFilter 4"},
    {u"QV_WIZ_FADER_COUNT", 113, u"TWizardFaderNumberFilter"},
};

// The plain widths come from global functions; the other converters are members of the object
// passed in, so the pointers returned for them are valid only while that object lives.
const IItemIDConverter* NativeConverterOf(TNativeStore store, const TOldDataConverters& converters)
{
    // Without a default case, compilers can warn when an enumerator added to TNativeStore is not
    // handled here.
    switch (store) {
    case TNativeStore::Byte:
        return ByteConverter();
    case TNativeStore::Word:
        return WordConverter();
    case TNativeStore::UInt:
        return UIntConverter();
    case TNativeStore::RemoveByte:
        return &converters.RemoveByte;
    case TNativeStore::RemoveWord:
        return &converters.RemoveWord;
    case TNativeStore::TFTRasterX:
        return &converters.TFTRasterX;
    case TNativeStore::TFTRasterY:
        return &converters.TFTRasterY;
    case TNativeStore::AnyOld2Word:
        return &converters.AnyOld2Word;
    }
    // Reached only with a value that is none of the enumerators.
    return nullptr;
}

// Returns null when nothing matches; SchemeOf turns that into an exception.
const TObjectIDSchema* FindSchemeOf(const TItemIDRow& row)
{
    // A generic name takes precedence: when it is set, row.Scheme is not read.
    if (!row.GenericScheme)
        return GetIDScheme(row.Scheme);
    for (const TObjectIDSchema* scheme : ListIDSchemes()) {
        // The generic schemes share number 0, so the name has to decide: QV5_DELAY finds the one
        // called BYTE. The view compares characters, where two bare pointers would compare
        // addresses.
        if (scheme->Number == 0 && Platform::UStringView(scheme->Name) == row.GenericScheme)
            return scheme;
    }
    return nullptr;
}

/// An item-id type without its scheme or filter would offer every id or none: the
/// registration fails instead.
const TObjectIDSchema& SchemeOf(const TItemIDRow& row)
{
    const TObjectIDSchema* scheme = FindSchemeOf(row);
    if (!scheme)
        throw Platform::Exception(
            Platform::Format(u"The value type %s has no id scheme.", row.Name));
    // A reference to an existing scheme, so RegisterAll can take its address without another null
    // check.
    return *scheme;
}

// Resolves the row's filter key or throws, so a mistyped key stops the registration and does not
// leave the type unfiltered.
const TObjectIDFilter& FilterOf(const TItemIDRow& row)
{
    // A null key is replaced here, so the definition gets a real filter object in either case.
    const TObjectIDFilter* filter = FindObjectIDFilter(row.Filter ? row.Filter : u"TNoFilter");
    if (!filter)
        throw Platform::Exception(
            Platform::Format(u"The value type %s has no object id filter.", row.Name));
    return *filter;
}

// Builds a mask with one bit for each kind: {0, 6} of QV5_SOFTPOT gives 1 | 64 = 65, and {0, 21}
// of QV5_OB_ENCODER gives 0x200001. Order and repeats make no difference, and an empty list gives
// 0.
std::uint32_t KindBits(std::initializer_list<std::uint32_t> kinds)
{
    std::uint32_t bits = 0;
    // A kind must lie in 0 to 31, since shifting a 32-bit value by 32 or more is undefined.
    for (const std::uint32_t kind : kinds)
        bits |= 1u << kind;
    return bits;
}

/// Registers under the name; a name already taken keeps its first definition. The names
/// entered are remembered, so that they can be taken out again.
class TRegistration
{
public:
    // Keeps a reference to the caller's vector, which must outlive this object. As entries land
    // there at once, the caller still has them when a later Add or row throws.
    explicit TRegistration(std::vector<TDataTypeEntry>& entered)
        : FBroker(TQXMClassBroker::GetInstance())
        , FEntered(entered)
    {}

    void Add(const char16_t* name, std::unique_ptr<TBaseQXMDataTypeDef> definition)
    {
        // Taken before the move, which leaves the unique_ptr empty.
        const TBaseQXMDataTypeDef* pointer = definition.get();
        // A refused definition is not listed, so unregistering later does not ask for the removal
        // of whatever already held the name.
        if (FBroker.RegisterDataTypeDef(name, std::move(definition)))
            FEntered.push_back({name, pointer});
    }

private:
    TQXMClassBroker& FBroker;
    std::vector<TDataTypeEntry>& FEntered;
};

// Tables registered earlier win a clash of names, as the broker keeps the first definition.
// Exceptions pass through to RegisterDataTypeDefinitions, which withdraws the rows entered so far.
void RegisterAll(TRegistration& registry)
{
    // May be null, in which case the native and pot types are still registered, with a null
    // converter. The item-id rows have no such fallback and throw without their schemes. The
    // definitions are given addresses inside this object, not copies of the converters.
    const TOldDataConverters* converters = GetOldDataConverters();

    for (const TNativeRow& row : NativeRows) {
        // Without the converters object even the plain widths get a null converter, because
        // NativeConverterOf is then not called.
        registry.Add(row.Name,
                     std::make_unique<TQXMNativeTypeDef>(
                         row.TypeCode, row.Minimum, row.Maximum,
                         converters ? NativeConverterOf(row.Store, *converters) : nullptr));
    }

    for (const TStringRow& row : StringRows) {
        // Chosen for both kinds of string, though the StreamName rows in the table all ask for
        // every valid character.
        const ICharFilter* characters =
            row.FirmwareChars ? &CharFilterFWCompliant() : &CharFilterAllValid();
        if (row.Kind == TStringKind::StreamName)
            registry.Add(row.Name, std::make_unique<TQXMStreamNameIDDef>(row.MaxLength, row.Options,
                                                                         characters));
        else
            registry.Add(row.Name, std::make_unique<TQXMVarStringDef>(row.MaxLength, row.Options,
                                                                      characters));
    }

    registry.Add(u"QV5_AUDIOID", std::make_unique<TQXMAudioIDDef>());
    registry.Add(u"QV5_LOGICID", std::make_unique<TQXMLogicIDDef>(0));
    // A key's single logic address in its device; the key's logic view registers it.
    registry.Add(u"QV5_LOGICIDPROVIDER_KEY", std::make_unique<TQXMLogicProviderIDDef>(1, 1, 1, 0));
    // The up/down element's pot range in its device.
    registry.Add(u"QV5_POTPROVIDER_UPDOWN", std::make_unique<TQXMPotProviderIDDef>(1, 23));
    for (const TPotRow& row : PotRows) {
        // The pot types share the one ConvertPotID converter; only the mask of kinds differs
        // between them.
        registry.Add(row.Name,
                     std::make_unique<TQXMPotIDDef>(
                         KindBits(row.Kinds), converters ? &converters->ConvertPotID : nullptr));
    }

    // Uses the base definition directly, with just a class id and a type code: there is no range,
    // scheme or converter to pass.
    registry.Add(u"QV5_COLOR", std::make_unique<TBaseQXMDataTypeDef>(&ClassID_TColorRef,
                                                                     Platform::VT_USERDEFINED));
    for (const TXMLObjectRow& row : XMLObjectRows)
        registry.Add(row.Name, std::make_unique<TQXMXMLObjectDef>(row.XMLClass, row.ClassID));

    // SchemeOf and FilterOf run as arguments, before the definition is built and added, so a row
    // that fails leaves nothing of its own in the broker.
    for (const TItemIDRow& row : ItemIDBitsRows)
        registry.Add(row.Name, std::make_unique<TQXMItemIDBitsDef>(&SchemeOf(row), &FilterOf(row),
                                                                   0, row.Options));
    for (const TItemIDRow& row : ItemIDRows)
        registry.Add(row.Name,
                     std::make_unique<TQXMItemIDDef>(&SchemeOf(row), &FilterOf(row), row.Options));
}

}  // namespace

// Returns the entries the broker accepted, which the caller has to keep for
// UnregisterDataTypeDefinitions. Names that were already taken are missing from the list, without
// an error.
std::vector<TDataTypeEntry> RegisterDataTypeDefinitions()
{
    // Declared outside the try block so that the handler can still read what was entered.
    std::vector<TDataTypeEntry> entered;
    TRegistration registry(entered);
    try {
        RegisterAll(registry);
    } catch (...) {
        // A caller that gets an exception receives no list and could not undo anything, so the
        // entries made before the failure are taken out here.
        UnregisterDataTypeDefinitions(entered);
        // Passes on the original exception; if SchemeOf or FilterOf raised it, its message names
        // the value type at fault.
        throw;
    }
    return entered;
}

// Takes out the listed entries only, so types registered elsewhere stay. An empty list changes
// nothing.
void UnregisterDataTypeDefinitions(const std::vector<TDataTypeEntry>& entered)
{
    // Without a broker there is nothing to take out, and returning here avoids calling
    // GetInstance, for example during shutdown.
    if (!TQXMClassBroker::InstanceExists())
        return;
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    // The definition is passed along with the name, so an entry is identified by both. The results
    // are ignored: one entry that cannot be removed does not hold up the rest.
    for (const TDataTypeEntry& entry : entered)
        (void)broker.UnregisterDataTypeDef(entry.Name, entry.Definition);
}

}  // namespace Qvd_ns
