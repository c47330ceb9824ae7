/*
 * Checks the value types that RegisterDataTypeDefinitions() enters into the class broker: how many
 * there are, what a definition holds, and what happens on a second run, with a taken name or
 * without the filters. A test registers the types, keeps the returned list in Entered and looks
 * definitions up by name through Find(). The destructor uses that list to take the types out of
 * the broker again, as the broker is one instance shared by the tests. The last test goes through
 * RegisterQVTypes() instead, whose types stay in the broker.
 */
#include <Platform/Base/Exception.h>
#include <Platform/Base/Guid.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMData/Values/VarString2.h>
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
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::TBaseQXMDataTypeDef;
using Platform::UString;

/// The schemes, converters and filters the value types point at, without the classes.
class QVDataTypesTest : public Testing::TQXMDataTest
{
protected:
    // Item id types refer to schemes and filters, so both must exist before
    // RegisterDataTypeDefinitions() runs. The registration itself is left to the tests, as some of
    // them first take a name or remove the filters.
    QVDataTypesTest()
    {
        InitIDSchemes();
        InitObjectIDFilters();
    }
    // Takes the definitions out first and then the filters and schemes they point at; in the other
    // order the broker would for a while list types whose filter and scheme are gone. An empty
    // Entered, as after a failed registration, leaves nothing to unregister.
    ~QVDataTypesTest() override
    {
        UnregisterDataTypeDefinitions(Entered);
        DeinitObjectIDFilters();
        DeinitIDSchemes();
    }

    // Asks the broker's single instance, so it also finds types that are not in Entered. Gives
    // null for a name that is not registered. The definition belongs to the broker and must not be
    // deleted.
    static const TBaseQXMDataTypeDef* Find(const char16_t* name)
    {
        return Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(name);
    }

    // Has to receive the result of a registration that entered something: what is not listed here
    // stays in the broker after the test.
    std::vector<TDataTypeEntry> Entered;
};

// Selects the checks a row goes through. StreamName rows are strings and ItemIDBits rows item ids
// with a class of their own; the tests demand that class for them and refuse it for the plain
// rows.
enum class TKind
{
    Native,
    String,
    StreamName,
    ItemIDBits,
    ItemID,
};

/// A value type with its definition: native types with their range, strings
/// with length, options and character filter, item ids with scheme number, option word and
/// the description of their filter.
struct TTypeRow
{
    const char16_t* Name;
    TKind Kind;
    // Compared for native rows only; the others are held against a fixed 29.
    std::int32_t TypeCode;
    // Minimum, length limit or scheme number, depending on the kind. The field is unsigned, so
    // negative minimums appear as bit patterns: 0xffffffec is -20 for QV5_PPM_SCALE_LIMIT, whose
    // maximum 0x1e is 30. CHAR and SHORT keep the pattern of their own width, 0x80 and 0x8000, so
    // a sign extended 0xffffff80 would not match.
    std::uint32_t First;
    // Maximum, string options or option word, depending on the kind.
    std::uint32_t Second;
    // Null for native rows. For strings it names the character filter, for item ids it is the
    // description of the filter.
    const char16_t* Text;
};

// Types may share a scheme and differ in the filter alone: six device types stand on scheme 6,
// each with another filter text. A name is no guide to the limits, as VARSTRING255 holds 127
// characters. The 14 signal and object types are left out here, since their data does not fit
// these columns; SignalAndObjectTypes checks them.
const TTypeRow TypeRows[] = {
    {u"BYTE_DUMMY_V74X", TKind::Native, 17, 0x0, 0xff, nullptr},
    {u"WORD_DUMMY_V74X", TKind::Native, 18, 0x0, 0xffff, nullptr},
    {u"BOOL", TKind::Native, 17, 0x0, 0x1, nullptr},
    {u"BYTE", TKind::Native, 17, 0x0, 0xff, nullptr},
    {u"WORD", TKind::Native, 18, 0x0, 0xffff, nullptr},
    {u"UINT", TKind::Native, 19, 0x0, 0xffffffff, nullptr},
    {u"CHAR", TKind::Native, 16, 0x80, 0x7f, nullptr},
    {u"SHORT", TKind::Native, 2, 0x8000, 0x7fff, nullptr},
    {u"INT", TKind::Native, 3, 0x80000000, 0x7fffffff, nullptr},
    {u"QV5_ChSnapNr", TKind::Native, 19, 0x0, 0xfa, nullptr},
    {u"QV5_MxSnapNr", TKind::Native, 19, 0x0, 0x14, nullptr},
    {u"QV5_TFT_RASTER_X", TKind::Native, 17, 0x0, 0xfa, nullptr},
    {u"QV5_TFT_RASTER_Y", TKind::Native, 17, 0x0, 0xfa, nullptr},
    {u"QV5_PPM_SCALE_LIMIT", TKind::Native, 16, 0xffffffec, 0x1e, nullptr},
    {u"QV5_CLOCK_HOUROFFSET", TKind::Native, 16, 0xfffffff4, 0xc, nullptr},
    {u"MBS_WORD", TKind::Native, 18, 0x0, 0xffff, nullptr},
    {u"QV5_FILENAME", TKind::String, 29, 520, 0x10, u"CharsAllValid"},
    {u"VARSTRING255", TKind::String, 29, 127, 0x0, u"CharsAllValid"},
    {u"QV5_VARSTRING16", TKind::String, 29, 16, 0x0, u"CharsFWCompliant"},
    {u"QV5_OBJECT_LABEL", TKind::String, 29, 16, 0x24, u"CharsFWCompliant"},
    {u"QV5_STRING3", TKind::String, 29, 3, 0x0, u"CharsFWCompliant"},
    {u"QV5_XMLSTRING", TKind::String, 29, 32767, 0x10, u"CharsAllValid"},
    {u"QV5_KEYLABEL", TKind::String, 29, 30, 0x24, u"CharsFWCompliant"},
    {u"QV5_TFTLABEL", TKind::String, 29, 30, 0x24, u"CharsFWCompliant"},
    {u"QV5_VARSTRING30", TKind::String, 29, 30, 0x24, u"CharsFWCompliant"},
    {u"QV5_POTLABEL", TKind::String, 29, 16, 0x24, u"CharsFWCompliant"},
    {u"QV_GLABEL_TXT", TKind::String, 29, 125, 0x24, u"CharsFWCompliant"},
    {u"QV_GLABEL_NAME", TKind::String, 29, 16, 0x0, u"CharsFWCompliant"},
    {u"QV_STREAM_SUBSCRIPTION", TKind::StreamName, 29, 127, 0x40, u"CharsAllValid"},
    {u"QV_STRING_UTF8_32", TKind::StreamName, 29, 32, 0x40, u"CharsAllValid"},
    {u"QV5_MIXERBITS", TKind::ItemIDBits, 29, 77, 0, u"Filtering objects of different devices."},
    {u"QV5_AUTHBITS", TKind::ItemIDBits, 29, 88, 0, u"Accepts all values"},
    {u"QV5_AUTHBITS_ANY", TKind::ItemIDBits, 29, 99, 0, u"Accepts all values"},
    {u"QV5_MUTELOGICBITS", TKind::ItemIDBits, 29, 31, 0, u"Accepts all values"},
    {u"QV5_COMBILOGICBITS", TKind::ItemIDBits, 29, 32, 0, u"Accepts all values"},
    {u"QV5_DSP_MENU_BIT", TKind::ItemIDBits, 29, 96, 0, u"Accepts all values"},
    {u"BITFIELD8", TKind::ItemID, 29, 0, 0, u"Accepts all values"},
    {u"INVALID", TKind::ItemID, 29, 0, 0, u"Accepts all values"},
    {u"QV5_DELAY", TKind::ItemID, 29, 0, 0, u"Accepts all values"},
    {u"ONOFF", TKind::ItemID, 29, 1, 0, u"Accepts all values"},
    {u"QV5_FONT_BOLD", TKind::ItemID, 29, 1, 0, u"Accepts all values"},
    {u"QV5_FONT_ITALIC", TKind::ItemID, 29, 1, 0, u"Accepts all values"},
    {u"QV5_DIM_LEVEL", TKind::ItemID, 29, 2, 0, u"Accepts all values"},
    {u"QV5_DIM_LEVEL_ANY", TKind::ItemID, 29, 2, 0, u"Accepts all values"},
    {u"QV5_DIM_LEVEL_DEFAULT", TKind::ItemID, 29, 3, 0, u"Accepts all values"},
    {u"QV5_DIM_TIME_START", TKind::ItemID, 29, 4, 0, u"Accepts all values"},
    {u"QV5_DIM_TIME_LEVEL", TKind::ItemID, 29, 5, 0, u"Accepts all values"},
    {u"QV5_LV_MODE", TKind::ItemID, 29, 10, 0, u"Accepts all values"},
    {u"QV5_POTTYPE", TKind::ItemID, 29, 11, 0, u"Accepts all values"},
    {u"QV5_FADERENCODER", TKind::ItemID, 29, 13, 0, u"Accepts all values"},
    {u"QV5_MAINENCODER_FUNCTION", TKind::ItemID, 29, 14, 0, u"Accepts all values"},
    {u"QV5_FADERENCODER_FUNCTION", TKind::ItemID, 29, 15, 0, u"Accepts all values"},
    {u"QV5_POT_BLENDMODE", TKind::ItemID, 29, 16, 0, u"Accepts all values"},
    {u"QV5_ACCESS_GROUP", TKind::ItemID, 29, 18, 0, u"Accepts all values"},
    {u"QV5_TALKMEMBER", TKind::ItemID, 29, 22, 0, u"Accepts all values"},
    {u"QV5_TFT_VIEWTYPE", TKind::ItemID, 29, 24, 0, u"Accepts all values"},
    {u"QV5_FONT_SIZE", TKind::ItemID, 29, 29, 0, u"Accepts all values"},
    {u"QV5_GENERIC_TIMER", TKind::ItemID, 29, 30, 0, u"Accepts all values"},
    {u"QV5_MUTELOGIC", TKind::ItemID, 29, 31, 0, u"Accepts all values"},
    {u"QV5_COMBILOGIC", TKind::ItemID, 29, 32, 0, u"Accepts all values"},
    {u"QV5_PPM_SCALE_TYPE", TKind::ItemID, 29, 37, 0, u"Accepts all values"},
    {u"QV5_PPMLU_SCALE_TYPE", TKind::ItemID, 29, 38, 0, u"Accepts all values"},
    {u"QV5_PPM_CHANNEL_SELECT", TKind::ItemID, 29, 39, 0, u"Accepts all values"},
    {u"QV5_PPMLU_FCT_MAIN", TKind::ItemID, 29, 40, 0, u"Accepts all values"},
    {u"QV5_PPMLU_FCT_TRIANGLE", TKind::ItemID, 29, 41, 0, u"Accepts all values"},
    {u"QV5_AUTO_DISPLAY_TYPE", TKind::ItemID, 29, 42, 0, u"Accepts all values"},
    {u"QV5_BUTTON_LIST_TYPE", TKind::ItemID, 29, 43, 0, u"Accepts all values"},
    {u"QV5_BUTTON_LIST_CONTROL", TKind::ItemID, 29, 44, 0, u"Accepts all values"},
    {u"QV5_TFT_CONTROL", TKind::ItemID, 29, 45, 0, u"Accepts all values"},
    {u"QV5_METER_POINTS", TKind::ItemID, 29, 47, 0, u"Accepts all values"},
    {u"QXM_HW_KEYTYPE", TKind::ItemID, 29, 71, 0, u"Accepts all values"},
    {u"QV5_KEY_FUNCTION", TKind::ItemID, 29, 72, 0, u"Accepts all values"},
    {u"QV5_KEY_FUNCTION_GROUP", TKind::ItemID, 29, 73, 0, u"Accepts all values"},
    {u"QV5_GLOBALRES", TKind::ItemID, 29, 74, 0, u"Accepts all values"},
    {u"QV5_SNAPTYPE_CH", TKind::ItemID, 29, 82, 0, u"Accepts all values"},
    {u"QV5_KEY_TOGGLEMODE", TKind::ItemID, 29, 83, 0, u"Accepts all values"},
    {u"QV5_SERIAL_PROTOCOL", TKind::ItemID, 29, 85, 0, u"Accepts all values"},
    {u"QV5_LAYER", TKind::ItemID, 29, 86, 0, u"Accepts all values"},
    {u"QV5_USER", TKind::ItemID, 29, 87, 0, u"Accepts all values"},
    {u"QV5_AUTH", TKind::ItemID, 29, 88, 0, u"Accepts all values"},
    {u"QV5_AUTOLOCK_TIME", TKind::ItemID, 29, 89, 0, u"Accepts all values"},
    {u"QV5_TFT_KBD_TYPE", TKind::ItemID, 29, 92, 0, u"Accepts all values"},
    {u"QV5_TFT_KBD_LAYOUT", TKind::ItemID, 29, 93, 0, u"Accepts all values"},
    {u"QV5_TFT_FADERKNOB_TAPMODE", TKind::ItemID, 29, 94, 0, u"Accepts all values"},
    {u"QV5_TFT_FADERSCALE_TAPMODE", TKind::ItemID, 29, 95, 0, u"Accepts all values"},
    {u"QV5_SET_LAYER_FCTN", TKind::ItemID, 29, 97, 0, u"Accepts all values"},
    {u"QV5_LOCATION", TKind::ItemID, 29, 98, 0, u"Accepts all values"},
    {u"QV5_PFADER_MODE", TKind::ItemID, 29, 100, 0, u"Accepts all values"},
    {u"QV5_PFADER_RANGE", TKind::ItemID, 29, 101, 0, u"Accepts all values"},
    {u"QV5_VCA_FADER_NR", TKind::ItemID, 29, 103, 0, u"Accepts all values"},
    {u"QV5_SW_INSERT_NR", TKind::ItemID, 29, 104, 0, u"Accepts all values"},
    {u"QV5_FIXED_PROCS", TKind::ItemID, 29, 105, 0, u"Accepts all values"},
    {u"QV_GLABEL_ID", TKind::ItemID, 29, 106, 0, u"Accepts all values"},
    {u"QV5_FLEXKEY_POS", TKind::ItemID, 29, 107, 0, u"Accepts all values"},
    {u"QV5_RES_PICTURE", TKind::ItemID, 29, 109, 0, u"Accepts all values"},
    {u"QV5_RESFILETYPE", TKind::ItemID, 29, 110, 0, u"Accepts all values"},
    {u"QV5_RMTROUTING_LISTADDR", TKind::ItemID, 29, 111, 0, u"Accepts all values"},
    {u"QV_WIZ_ALL_PARTTYPES", TKind::ItemID, 29, 112, 0, u"Accepts all values"},
    {u"QV5_PIC_POS_VERTICAL", TKind::ItemID, 29, 115, 0, u"Accepts all values"},
    {u"QV5_PIC_POS_HORIZONTAL", TKind::ItemID, 29, 116, 0, u"Accepts all values"},
    {u"QV5_CATEGORY", TKind::ItemID, 29, 119, 0, u"Accepts all values"},
    {u"QV5_MIXERTIMERMODES", TKind::ItemID, 29, 120, 0, u"Accepts all values"},
    {u"QV_WIZ_ZAZ_CUMODE", TKind::ItemID, 29, 121, 0, u"Accepts all values"},
    {u"QV5_PFADER_EXT_SUBMODE", TKind::ItemID, 29, 122, 0, u"Accepts all values"},
    {u"QV5_AMX_GROUPDUMMY", TKind::ItemID, 29, 81, 0, u"Accepts all values"},
    {u"QV5_PALETTE", TKind::ItemID, 29, 35, 0, u"Accepts all values"},
    {u"QV5_MENU_NONE_ITEMS", TKind::ItemID, 29, 48, 0, u"Accepts all values"},
    {u"QV5_MENU_EQ_ITEMS", TKind::ItemID, 29, 49, 0, u"Accepts all values"},
    {u"QV5_MENU_SUBS_ITEMS", TKind::ItemID, 29, 50, 0, u"Accepts all values"},
    {u"QV5_MENU_LIM_ITEMS", TKind::ItemID, 29, 51, 0, u"Accepts all values"},
    {u"QV5_MENU_NGATE_ITEMS", TKind::ItemID, 29, 52, 0, u"Accepts all values"},
    {u"QV5_MENU_COMP_ITEMS", TKind::ItemID, 29, 53, 0, u"Accepts all values"},
    {u"QV5_MENU_LCOMP_ITEMS", TKind::ItemID, 29, 54, 0, u"Accepts all values"},
    {u"QV5_MENU_EXP_ITEMS", TKind::ItemID, 29, 55, 0, u"Accepts all values"},
    {u"QV5_MENU_DEES_ITEMS", TKind::ItemID, 29, 56, 0, u"Accepts all values"},
    {u"QV5_MENU_DEES2_ITEMS", TKind::ItemID, 29, 57, 0, u"Accepts all values"},
    {u"QV5_MENU_AGC_ITEMS", TKind::ItemID, 29, 58, 0, u"Accepts all values"},
    {u"QV5_MENU_VARLPHP_ITEMS", TKind::ItemID, 29, 59, 0, u"Accepts all values"},
    {u"QV5_MENU_GAIN_ITEMS", TKind::ItemID, 29, 60, 0, u"Accepts all values"},
    {u"QV5_MENU_PANBAL_ITEMS", TKind::ItemID, 29, 61, 0, u"Accepts all values"},
    {u"QV5_MENU_DELAY_ITEMS", TKind::ItemID, 29, 62, 0, u"Accepts all values"},
    {u"QV5_MENU_SWC_ITEMS", TKind::ItemID, 29, 63, 0, u"Accepts all values"},
    {u"QV5_MENU_R128AGC_ITEMS", TKind::ItemID, 29, 64, 0, u"Accepts all values"},
    {u"QV5_MENU_AUTOMIX_ITEMS", TKind::ItemID, 29, 65, 0, u"Accepts all values"},
    {u"QV5_MENU_PANBAL51_ITEMS", TKind::ItemID, 29, 66, 0, u"Accepts all values"},
    {u"QV5_MENU_SURROUND51_ITEMS", TKind::ItemID, 29, 67, 0, u"Accepts all values"},
    {u"QV5_MENU_MISC51_ITEMS", TKind::ItemID, 29, 68, 0, u"Accepts all values"},
    {u"QV5_MENU_CFOUT_ITEMS", TKind::ItemID, 29, 69, 0, u"Accepts all values"},
    {u"QV5_MENU_AUX_ITEMS", TKind::ItemID, 29, 70, 0, u"Accepts all values"},
    {u"QV5_DSP_MENU", TKind::ItemID, 29, 46, 0,
     u"Filtering DSP menus for those of being not from aux."},
    {u"QV5_AUX_MENU", TKind::ItemID, 29, 46, 0, u"Filtering DSP menus for those of being of AUX"},
    {u"QV5_DEVICES_ALL", TKind::ItemID, 29, 6, 0, u"Accepts all values"},
    {u"QV5_DEVICES_TALKBACK_CAPABLE", TKind::ItemID, 29, 6, 0,
     u"Filtering devices which are capable to act as Talkback Matrix Controller."},
    {u"QV5_DEVICES_GLOBALRES_CAPABLE", TKind::ItemID, 29, 6, 0,
     u"Filtering devices which are capable to act as Global resource controller."},
    {u"QV_DEVICES_GLABEL_EMBERSRC", TKind::ItemID, 29, 6, 0,
     u"Filtering devices which are capable to act as controller for Global labels with "
     u"Ember-source."},
    {u"QV5_DEVICES_DRAFT", TKind::ItemID, 29, 6, 0,
     u"Filtering devices which are capable to act as Clone Draft."},
    {u"QV5_DEVICES_GLOBALLABEL", TKind::ItemID, 29, 6, 0,
     u"Filtering devices which are capable to hold further global labels."},
    {u"QV5_FADERCHS_ALL", TKind::ItemID, 29, 7, 0,
     u"Filtering fader channels for those of being member of the same device as the context "
     u"object."},
    {u"QV5_FADERCHS_VM", TKind::ItemID, 29, 7, 0,
     u"Filtering fader channels for those of being member of the same mixer as the context "
     u"object."},
    {u"QV5_FADERCHS_CF", TKind::ItemID, 29, 7, 0,
     u"Filtering fader channels for those of being capable to act as cleanfeed."},
    {u"QV5_SELECTORS_ALL", TKind::ItemID, 29, 8, 0, u"Filtering objects of different devices."},
    {u"QV5_SOURCELIST", TKind::ItemID, 29, 76, 0, u"Filtering objects of different devices."},
    {u"QV5_PPM_SOURCE", TKind::ItemID, 29, 9, 0,
     u"Filtering level detects for those of NOT being of type loudness."},
    {u"QV5_PPMLU_SOURCE", TKind::ItemID, 29, 9, 0,
     u"Filtering level detects for those OF BEING of type loudness."},
    {u"QV5_BUS_FORMAT", TKind::ItemID, 29, 17, 0, u"Filtering bus format types."},
    {u"QV5_LV_FORMAT", TKind::ItemID, 29, 17, 0,
     u"Filtering level detect formats by the level detect's mode."},
    {u"QV5_BUS_SIGNALTYPE", TKind::ItemID, 29, 19, 0,
     u"Filtering bus signal types for those of being allowed for the device and the bus type."},
    {u"QV5_BUS_TYPE", TKind::ItemID, 29, 20, 0,
     u"Filtering buses where Object and reference are both of CF or both of (AUX or PGM or PFL)"},
    {u"QV5_BUS_NUMBER", TKind::ItemID, 29, 21, 0, u"Filtering for valid bus numbers."},
    {u"QV5_TFT_PREVIEW", TKind::ItemID, 29, 23, 0,
     u"Filtering tft previews for the view type of the context."},
    {u"QV5_TFT_VIEWGROUP", TKind::ItemID, 29, 25, 0,
     u"Filtering tft view groups for keys and views."},
    {u"QV5_TFT_VIEW", TKind::ItemID, 29, 26, 0, u"Filtering objects of different devices."},
    {u"QV5_TFT_VIEW_FADER", TKind::ItemID, 29, 26, 0, u"Filtering tft views for fader views."},
    {u"QV5_TFT_VIEW_MASTER", TKind::ItemID, 29, 26, 0, u"Filtering tft views for master views."},
    {u"QV5_TFT_VIEW_MASTER_DFLT", TKind::ItemID, 29, 26, 0,
     u"Filtering tft views for master default views. Do extra view filtering for wizard devices"},
    {u"QV5_TFT_VIEWS_PROJECT", TKind::ItemID, 29, 27, 0,
     u"Includes all TFT Views of project + 'None'"},
    {u"QV5_TFT_CONTROLTYPE", TKind::ItemID, 29, 28, 0,
     u"Filtering tft control types for those of being allowed for the view context."},
    {u"QV5_BUTTON_LIST_ADDR", TKind::ItemID, 29, 45, 0,
     u"Filtering TFT elements for those of having element type 24"},
    {u"QV5_USERBUTTON_ADDR", TKind::ItemID, 29, 45, 0,
     u"Filtering TFT elements for those of having element type 2"},
    {u"QV5_TFT_VIEWS_FADER_SPLIT", TKind::ItemID, 29, 118, 0,
     u"Filter number of Filterstrips by device core type."},
    {u"QV5_COLORCODE", TKind::ItemID, 29, 34, 0, u"Filtering color codes by config element."},
    {u"QV5_FONT", TKind::ItemID, 29, 36, 0, u"Filtering font types."},
    {u"QV5_GLOBALRESSUB", TKind::ItemID, 29, 75, 0, u"Filtering global resource subscribers."},
    {u"QV5_MIXER", TKind::ItemID, 29, 77, 0, u"Filtering objects of different devices."},
    {u"QV5_INPUTPOOL", TKind::ItemID, 29, 78, 0, u"Filtering objects of different devices."},
    {u"QV5_PGMROUTING", TKind::ItemID, 29, 79, 0, u"Filtering objects of different mixers."},
    {u"QV5_AMX_GROUP", TKind::ItemID, 29, 80, 1, u"Filtering Automix Groups"},
    {u"QV5_FADER", TKind::ItemID, 29, 84, 0, u"Filtering objects of different devices."},
    {u"QV5_COMBILOGIC_NR", TKind::ItemID, 29, 33, 0, u"Filtering Combined Logic Number."},
    {u"QV5_PALETTE2", TKind::ItemID, 29, 35, 0, u"Accepts all values except the IDScheme Default"},
    {u"QV5_DSP_DEVICE_NR", TKind::ItemID, 29, 102, 0, u"Filtering DSP Device number."},
    {u"QV5_DSP_VAR_NR", TKind::ItemID, 29, 102, 0, u"Filtering DSP VarFilter number."},
    {u"QV5_DSP_EQ_NR", TKind::ItemID, 29, 102, 0, u"Filtering DSP EQ number."},
    {u"QV5_DSP_DELAY", TKind::ItemID, 29, 105, 0, u"Filtering FixedProc of type Delay."},
    {u"QV_WIZ_FADER_PARTTYPE", TKind::ItemID, 29, 112, 0,
     u"Filter wizard parts by xml defined partlist, related to a wizard mode."},
    {u"QV_WIZ_DSP_CONTROLLER_TYPE", TKind::ItemID, 29, 112, 0,
     u"Filter wizard parts by xml defined partlist, related to a wizard mode."},
    {u"QV_WIZ_ZJ_CONSOLE_TYPE", TKind::ItemID, 29, 112, 0,
     u"Filter wizard parts by xml defined partlist, related to a wizard mode."},
    {u"QV_WIZ_MULTIIO_1_PARTTYPE", TKind::ItemID, 29, 112, 0,
     u"Filter wizard parts for a MultiIO-module, related to MultiIO-module number of; from xml "
     u"defined partlist, related to a wizard mode."},
    {u"QV_WIZ_MULTIIO_2_PARTTYPE", TKind::ItemID, 29, 112, 0,
     u"Filter wizard parts for a MultiIO-module, related to MultiIO-module number of; from xml "
     u"defined partlist, related to a wizard mode."},
    {u"QV_WIZ_MULTIIO_3_PARTTYPE", TKind::ItemID, 29, 112, 0,
     u"Filter wizard parts for a MultiIO-module, related to MultiIO-module number of; from xml "
     u"defined partlist, related to a wizard mode."},
    {u"QV_WIZ_MULTIIO_4_PARTTYPE", TKind::ItemID, 29, 112, 0,
     u"Filter wizard parts for a MultiIO-module, related to MultiIO-module number of; from xml "
     u"defined partlist, related to a wizard mode."},
    {u"QV_WIZ_FADER_COUNT", TKind::ItemID, 29, 113, 0, u"Filter wizard fader numbers."},

};

// Sorts the registered definitions by class and compares the totals, so a type that is added,
// dropped or built with another class shows up as a shifted count.
TEST_F(QVDataTypesTest, CountsPerKind)
{
    Entered = RegisterDataTypeDefinitions();
    std::map<std::string, int> counts;
    for (const TDataTypeEntry& entry : Entered) {
        const TBaseQXMDataTypeDef* definition = entry.Definition;
        // Compares addresses: looking up the name has to lead to the very definition the
        // registration returned for it.
        ASSERT_EQ(Find(entry.Name.c_str()), definition) << Platform::UStringToUtf8(entry.Name);
        // The first cast that fits decides, so the order matters wherever one class derives from
        // another: signal ids and bits are asked for before the general item id. Stream names are
        // strings by class and are counted there, 12 plain ones and 2 stream names making 14.
        if (dynamic_cast<const Bo_ns::TQXMNativeTypeDef*>(definition))
            ++counts["native"];
        else if (dynamic_cast<const Bo_ns::TQXMVarStringDef*>(definition))
            ++counts["string"];
        else if (dynamic_cast<const TQXMAudioIDDef*>(definition)
                 || dynamic_cast<const TQXMLogicIDDef*>(definition)
                 || dynamic_cast<const TQXMLogicProviderIDDef*>(definition)
                 || dynamic_cast<const TQXMPotProviderIDDef*>(definition)
                 || dynamic_cast<const TQXMPotIDDef*>(definition))
            ++counts["signal"];
        else if (dynamic_cast<const Bo_ns::TQXMItemIDBitsDef*>(definition))
            ++counts["bits"];
        else if (dynamic_cast<const Bo_ns::TQXMItemIDDef*>(definition))
            ++counts["item"];
        else
            ++counts["object"];
    }
    // 16 + 14 + 10 + 4 + 6 + 146 = 196. A new type changes this total, the count of its kind and
    // the 195 in ANameTakenKeepsItsFirstDefinition, and it needs a row in TypeRows or
    // SignalAndObjectTypes.
    EXPECT_EQ(Entered.size(), 196u);
    EXPECT_EQ(counts, (std::map<std::string, int>{{"native", 16},
                                                  {"string", 14},
                                                  {"signal", 10},
                                                  {"object", 4},
                                                  {"bits", 6},
                                                  {"item", 146}}));
}

// Holds each row against the definition found under its name. The columns First, Second and Text
// change their meaning with the kind, so native types, strings and item ids are checked in
// separate branches. A failed ASSERT ends the whole loop, and the rows after it are not looked at
// in that run.
TEST_F(QVDataTypesTest, EveryTypeWithItsDefinition)
{
    Entered = RegisterDataTypeDefinitions();
    // 16 native, 14 string, 6 bits and 146 item rows. The loop alone could not notice a row that
    // was deleted.
    ASSERT_EQ(std::size(TypeRows), 182u);
    for (const TTypeRow& row : TypeRows) {
        SCOPED_TRACE(Platform::UStringToUtf8(row.Name));
        const TBaseQXMDataTypeDef* definition = Find(row.Name);
        ASSERT_NE(definition, nullptr);
        if (row.Kind == TKind::Native) {
            const auto* native = dynamic_cast<const Bo_ns::TQXMNativeTypeDef*>(definition);
            ASSERT_NE(native, nullptr);
            // Class ids are compared by address, not by content: native types must point at the
            // one EmptyClassID object, and the other kinds must point elsewhere.
            EXPECT_EQ(native->GetClassID(), &Bo_ns::EmptyClassID);
            EXPECT_EQ(native->GetTypeCode(), row.TypeCode);
            EXPECT_EQ(native->GetMinimum(), row.First);
            EXPECT_EQ(native->GetMaximum(), row.Second);
            EXPECT_NE(native->GetConverter(), nullptr);
            continue;
        }
        EXPECT_EQ(definition->GetTypeCode(), 29);
        EXPECT_NE(definition->GetClassID(), &Bo_ns::EmptyClassID);
        if (row.Kind == TKind::String || row.Kind == TKind::StreamName) {
            const auto* text = dynamic_cast<const Bo_ns::TQXMVarStringDef*>(definition);
            ASSERT_NE(text, nullptr);
            // Works in both directions: a stream name row needs this class, and a plain string row
            // must not have it.
            EXPECT_EQ(dynamic_cast<const TQXMStreamNameIDDef*>(definition) != nullptr,
                      row.Kind == TKind::StreamName);
            EXPECT_EQ(text->GetMaxLength(), static_cast<std::int32_t>(row.First));
            EXPECT_EQ(text->GetOptions(), static_cast<std::int32_t>(row.Second));
            // The text is wrapped into a UString because comparing two character pointers would
            // compare addresses. The filters are meant to be compared by address, so the type has
            // to use the shared filter object and not an equal one.
            EXPECT_EQ(text->GetCharFilter(), UString(row.Text) == u"CharsAllValid"
                                                 ? &Bo_ns::CharFilterAllValid()
                                                 : &Bo_ns::CharFilterFWCompliant());
            continue;
        }
        // Goes through the interface that plain item ids and bits have in common, so the same
        // checks serve both.
        const auto* item = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(definition);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(dynamic_cast<const Bo_ns::TQXMItemIDBitsDef*>(definition) != nullptr,
                  row.Kind == TKind::ItemIDBits);
        // No item id type may be without a scheme. That includes INVALID, whose scheme has the
        // number 0.
        ASSERT_NE(item->GetSchema(), nullptr);
        EXPECT_EQ(item->GetSchema()->Number, row.First);
        EXPECT_EQ(item->GetOptions(), row.Second);
        ASSERT_NE(item->GetFilter(), nullptr);
        // The description is what separates types that agree in everything else, such as
        // QV5_TFT_VIEW_FADER and QV5_TFT_VIEW_MASTER, both with scheme 26 and option word 0.
        EXPECT_EQ(item->GetFilter()->GetDescription(), row.Text);
    }
}

// Covers the types that have no row in TypeRows, first by their class id and then, for some of
// them, by the data particular to their class.
TEST_F(QVDataTypesTest, SignalAndObjectTypes)
{
    Entered = RegisterDataTypeDefinitions();
    struct TRow
    {
        const char16_t* Name;
        const char16_t* ClassID;
    };
    // The six pot types carry the same class id, so this table can't tell them apart; their
    // accepted kinds further down do.
    const TRow rows[] = {
        {u"QV5_AUDIOID", u"{79344FFD-4B82-4E16-BF72-FF0FA00CC3FA}"},
        {u"QV5_LOGICID", u"{78672BFA-9C5B-412D-8A58-59A10153527D}"},
        {u"QV5_LOGICIDPROVIDER_KEY", u"{4A0B62E4-DCCE-4799-B44F-6D92B62800F6}"},
        {u"QV5_POTPROVIDER_UPDOWN", u"{453C25B1-D049-4AC5-B4BD-DAB3273467F4}"},
        {u"QV5_POTENTIOMETER", u"{4138F25F-7C80-4321-87EA-F801CCA59C0C}"},
        {u"QV5_POT_CONTROLLABLE", u"{4138F25F-7C80-4321-87EA-F801CCA59C0C}"},
        {u"QV5_SOFTPOT", u"{4138F25F-7C80-4321-87EA-F801CCA59C0C}"},
        {u"QV5_POT_BLENDABLE", u"{4138F25F-7C80-4321-87EA-F801CCA59C0C}"},
        {u"QV5_ENCODER", u"{4138F25F-7C80-4321-87EA-F801CCA59C0C}"},
        {u"QV5_OB_ENCODER", u"{4138F25F-7C80-4321-87EA-F801CCA59C0C}"},
        {u"QV5_COLOR", u"{7A560B0D-9471-4AAA-A627-1940B7E4D7FA}"},
        {u"QV5_KEY", u"{87111385-3019-4573-935D-583707606B50}"},
        {u"QV5_TFTBUTTONREFS_FLEXKEYS", u"{A36054D5-AD2B-403D-9399-B5B652E8F6EC}"},
        {u"QV5_ENCFCTNSET", u"{9F31D6EC-D784-4F2B-B152-8D1F76158584}"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(Platform::UStringToUtf8(row.Name));
        const TBaseQXMDataTypeDef* definition = Find(row.Name);
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->GetTypeCode(), 29);
        EXPECT_EQ(Platform::GuidToString(*definition->GetClassID()), row.ClassID);
    }
    // The pot kinds of the six pot types, one bit per kind.
    const std::map<std::u16string, std::uint32_t> kinds = {
        {u"QV5_POTENTIOMETER", 0x030F007F}, {u"QV5_POT_CONTROLLABLE", 0x0203004F},
        {u"QV5_SOFTPOT", 0x00000041},       {u"QV5_POT_BLENDABLE", 0x03000079},
        {u"QV5_ENCODER", 0x00900001},       {u"QV5_OB_ENCODER", 0x00200001}};
    // QV5_SOFTPOT with 0x00000041 has bits 0 and 6 set, QV5_ENCODER with 0x00900001 bits 0, 20 and
    // 23. Bit 0 is set in all six masks.
    for (const auto& [name, bits] : kinds) {
        const auto* pot = dynamic_cast<const TQXMPotIDDef*>(Find(name.c_str()));
        ASSERT_NE(pot, nullptr);
        EXPECT_EQ(pot->GetData().AcceptedKinds, bits);
        // The pot types share the one ConvertPotID of the old data converters. The address is
        // compared, so a copy of the converter would not pass.
        EXPECT_EQ(pot->GetData().Converter, &GetOldDataConverters()->ConvertPotID);
    }
    // The cast gives null for a definition of another class, so the ASSERT settles the class
    // before its values are read.
    const auto* key = dynamic_cast<const TQXMLogicProviderIDDef*>(Find(u"QV5_LOGICIDPROVIDER_KEY"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetDeviceLevel(), 1u);
    EXPECT_EQ(key->GetKind(), 1);
    EXPECT_EQ(key->GetCount(), 1);
    EXPECT_EQ(key->GetRegisters(), 0);
    const auto* upDown = dynamic_cast<const TQXMPotProviderIDDef*>(Find(u"QV5_POTPROVIDER_UPDOWN"));
    ASSERT_NE(upDown, nullptr);
    EXPECT_EQ(upDown->GetDeviceLevel(), 1u);
    EXPECT_EQ(upDown->GetKind(), 23u);
    const auto* keyObject = dynamic_cast<const TQXMXMLObjectDef*>(Find(u"QV5_KEY"));
    ASSERT_NE(keyObject, nullptr);
    EXPECT_EQ(keyObject->GetName(), u"KeyFunction.NoFct");
}

// Follows the length limit from the definition into a real string object, where TypeRows checks
// only the number the definition stores.
TEST_F(QVDataTypesTest, VarString255CutsTo127)
{
    Entered = RegisterDataTypeDefinitions();
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    const TBaseQXMDataTypeDef* definition = Find(u"VARSTRING255");
    ASSERT_NE(definition, nullptr);
    // The definition is not handed to CreateObject(); its settings reach the new object by way of
    // info. CallClassFunction() therefore has to run before the object is created.
    auto* info = new Bo_ns::TQXMClassInfo(&Bo_ns::ClassID_TBVarString2, Bo_ns::TQXMVarParam(), 0);
    (void)broker.CallClassFunction(*definition, nullptr, nullptr, info);
    std::unique_ptr<Bo_ns::IQXMClass> made =
        broker.CreateObject(&Bo_ns::ClassID_TBVarString2, nullptr, &info);
    auto* text = dynamic_cast<Bo_ns::TBVarString2*>(made.get());
    ASSERT_NE(text, nullptr);
    (void)text->SetText(UString(200, u'a'));
    // Of the 200 characters 127 remain: a text that is too long is cut, not refused or emptied.
    EXPECT_EQ(text->GetText(), UString(127, u'a'));
}

TEST_F(QVDataTypesTest, ASecondRunChangesNothing)
{
    Entered = RegisterDataTypeDefinitions();
    const TBaseQXMDataTypeDef* mixer = Find(u"QV5_MIXER");
    const std::size_t total = Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDefs().size();
    // The second result is not assigned to Entered. It is empty, and storing it would lose the
    // list the destructor needs to take the types out.
    EXPECT_TRUE(RegisterDataTypeDefinitions().empty());
    // Same address and, below, same total: the first definition was not replaced and no further
    // one was added. Pointers fetched before the second run stay good.
    EXPECT_EQ(Find(u"QV5_MIXER"), mixer);
    EXPECT_EQ(Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDefs().size(), total);
}

TEST_F(QVDataTypesTest, ANameTakenKeepsItsFirstDefinition)
{
    auto own = std::make_unique<TBaseQXMDataTypeDef>(&Bo_ns::EmptyClassID, 19);
    // Fetched before the move leaves own empty. It serves for comparing only, as the broker owns
    // the definition once it is registered.
    const TBaseQXMDataTypeDef* ownPointer = own.get();
    // The name has to be taken before the types are registered; afterwards BYTE would belong to
    // them.
    ASSERT_TRUE(Bo_ns::TQXMClassBroker::GetInstance().RegisterDataTypeDef(u"BYTE", std::move(own)));
    Entered = RegisterDataTypeDefinitions();
    // 196 types less BYTE. A taken name is skipped without an exception, and the remaining types
    // are entered.
    EXPECT_EQ(Entered.size(), 195u);
    EXPECT_EQ(Find(u"BYTE"), ownPointer);
    // Taking the registration out leaves the name to who entered it.
    UnregisterDataTypeDefinitions(Entered);
    // Emptied because the destructor unregisters Entered once more, and these entries are already
    // out.
    Entered.clear();
    // Only what the list holds is removed: BYTE was never part of it and stays, while QV5_MIXER is
    // gone.
    EXPECT_EQ(Find(u"BYTE"), ownPointer);
    EXPECT_EQ(Find(u"QV5_MIXER"), nullptr);
}

// Looks at a few item id types more closely than TypeRows can: at the name of the scheme as well
// as its number, and at what a filter accepts and not just at its description.
TEST_F(QVDataTypesTest, NamedLookUps)
{
    Entered = RegisterDataTypeDefinitions();
    const auto* talkback =
        dynamic_cast<const Bo_ns::IQXMItemIDDef*>(Find(u"QV5_DEVICES_TALKBACK_CAPABLE"));
    ASSERT_NE(talkback, nullptr);
    ASSERT_NE(talkback->GetSchema(), nullptr);
    EXPECT_EQ(talkback->GetSchema()->Number, 6u);
    EXPECT_EQ(UString(talkback->GetSchema()->Name), u"Device");
    EXPECT_EQ(talkback->GetFilter()->GetDescription(),
              u"Filtering devices which are capable to act as Talkback Matrix Controller.");

    // Both palettes share scheme 35; only the second refuses its "(Don't Change)".
    const auto* palette = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(Find(u"QV5_PALETTE"));
    const auto* palette2 = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(Find(u"QV5_PALETTE2"));
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(palette2, nullptr);
    // Compared by address with the scheme found under 35, so both types must refer to the
    // registered scheme itself and not to a copy.
    ASSERT_EQ(palette->GetSchema(), GetIDScheme(35));
    ASSERT_EQ(palette2->GetSchema(), GetIDScheme(35));
    EXPECT_EQ(palette->GetSchema()->DefaultID, 255u);
    // 255 is the default id of the scheme, as the line above checks, and 0 is an ordinary one. The
    // first argument of Accept() is null in the calls below, so the answers differ by id and
    // filter alone. Accepting 0 matters as a counter check: a filter that refused everything would
    // pass the 255 case too.
    const Bo_ns::TItemIDProvider dontChange(255, nullptr, GetIDScheme(35));
    const Bo_ns::TItemIDProvider first(0, nullptr, GetIDScheme(35));
    EXPECT_TRUE(palette->GetFilter()->Accept(nullptr, &dontChange, *GetIDScheme(35)));
    EXPECT_FALSE(palette2->GetFilter()->Accept(nullptr, &dontChange, *GetIDScheme(35)));
    EXPECT_TRUE(palette2->GetFilter()->Accept(nullptr, &first, *GetIDScheme(35)));

    // The generic schemes are found by their names.
    const auto* delay = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(Find(u"QV5_DELAY"));
    ASSERT_NE(delay, nullptr);
    ASSERT_NE(delay->GetSchema(), nullptr);
    // TypeRows checks only the number 0 for this type, which BITFIELD8 and INVALID show as well;
    // the name tells which scheme was found.
    EXPECT_EQ(UString(delay->GetSchema()->Name), u"BYTE");
}

TEST_F(QVDataTypesTest, WithoutTheFiltersNothingIsEntered)
{
    DeinitObjectIDFilters();
    // When the call throws, the assignment inside the macro is not carried out, so Entered keeps
    // its empty state and the destructor has nothing to unregister.
    EXPECT_THROW(Entered = RegisterDataTypeDefinitions(), Platform::Exception);
    EXPECT_TRUE(Entered.empty());
    // One name from each of four groups: a string, a signal id, a bits type and an item id.
    // QV5_FILENAME uses a character filter and no object id filter, yet it must be absent too: a
    // failed registration leaves none of these behind.
    for (const char16_t* name : {u"QV5_FILENAME", u"QV5_AUDIOID", u"QV5_MIXERBITS", u"QV5_MIXER"})
        EXPECT_EQ(Find(name), nullptr) << Platform::UStringToUtf8(name);
    // Restores what the constructor set up, so the destructor finds the filters it tears down.
    InitObjectIDFilters();
}

// Entered stays empty in this test, so the destructor does not take the types out and they remain
// in the broker after UnregisterQVTypes().
TEST_F(QVDataTypesTest, TheClassRegistrationEntersThemForTheBrokersLife)
{
    RegisterQVTypes();
    EXPECT_NE(Find(u"QV_WIZ_ZAZ_CUMODE"), nullptr);
    const TBaseQXMDataTypeDef* definition = Find(u"QV5_MIXER");
    const auto* mixer = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(definition);
    ASSERT_NE(mixer, nullptr);
    // Scheme and filter are fetched before UnregisterQVTypes(), so the look ups after it can be
    // compared with the addresses the definition held at first.
    const Bo_ns::TObjectIDSchema* scheme = mixer->GetSchema();
    const Bo_ns::TObjectIDFilter* filter = mixer->GetFilter();
    UnregisterQVTypes();
    // Whoever kept the definition still finds its scheme and filter.
    EXPECT_EQ(Find(u"QV5_MIXER"), definition);
    // 77 is the scheme number of QV5_MIXER in TypeRows. Scheme and filter are looked up afresh, by
    // number and by name, and must be the same objects as before: rebuilt ones would leave the
    // kept definition pointing at the old.
    EXPECT_EQ(GetIDScheme(77), scheme);
    EXPECT_EQ(FindObjectIDFilter(u"TDeviceObjFilter"), filter);
    // The second registration meets names that are still taken and keeps the first definitions, as
    // the unchanged address shows.
    RegisterQVTypes();
    EXPECT_EQ(Find(u"QV5_MIXER"), definition);
    EXPECT_EQ(mixer->GetSchema(), GetIDScheme(77));
    // Balances the second RegisterQVTypes(), as the destructor undoes only what the constructor
    // set up.
    UnregisterQVTypes();
}

}  // namespace
