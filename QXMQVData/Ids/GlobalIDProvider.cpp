/*
 * Builds a project's fixed set of id providers from a constant table and answers lookups into that
 * set by scheme number or by position. The row index ties the parts together: row n of
 * FixedProviders describes element n of FProviders, which the constructor fills and the destructor
 * empties. Lookups hand out raw pointers while the collection keeps ownership. A second table
 * pairs value types with list names; RegisterValueTypes passes its rows to LoadProviders, and
 * CanUpgradeDataVersion leads into that step.
 */
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/GlobalIDProvider.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// One row per provider. ProviderCount sizes the table, so a row too many does not compile, while a
// missing one would silently become scheme 0, id 0, not serving.
struct TFixedProviderRow
{
    // 0 selects the none schema in the constructor. A number may stand in two rows, as 84 does, if
    // at most one of them serves.
    std::uint32_t Scheme;
    // Not unique across the table: many rows use 0 and several use 255, so the id alone does not
    // tell which provider is meant.
    std::uint32_t ProviderID;
    /// Whether GetProviderForScheme answers it for its scheme's number.
    bool Serves;
};

// In member order.
const TFixedProviderRow FixedProviders[TGlobalIDProvider::ProviderCount] = {
    {0, 0, true},     {6, 0, true},     {7, 0, true},       {26, 0, true},  {9, 0, true},
    {8, 0, true},     {22, 0, true},    {74, 0, true},      {75, 0, true},  {76, 0, true},
    {77, 255, true},  {78, 0, true},    {79, 0, true},      {82, 0, true},  {34, 0, true},
    {84, 254, false}, {84, 255, true},  {105, 65535, true}, {98, 0, true},  {36, 0, true},
    {45, 0, true},    {33, 255, false}, {80, 3, true},      {106, 0, true}, {35, 255, false},
    {109, 0, true},   {119, 0, true},
};

// Both constants are positions in FixedProviders and must move with their rows when one is
// inserted or removed before them.
constexpr std::size_t NoneRow = 0;
// Row 6 holds scheme 22, so requests for 22 and for the alias 12 get the same provider.
constexpr std::size_t TalkMemberRow = 6;
// Served by "Talk Member" besides its own number.
constexpr std::uint32_t TalkMemberAlias = 12;

// The wizard value type of the compact-unit mode joins when its name is given.
const TValueTypeList ValueTypeListRows[] = {
    {u"ONOFF", u"ONOFF"},
    {u"QV5_ACCESS_GROUP", u"ACCESS_GROUPS"},
    {u"QV5_DIM_LEVEL_DEFAULT", u"ALL_LUMI_LEVELS"},
    {u"QV5_DIM_LEVEL", u"DIM_LUMI_LEVELS"},
    {u"QV5_DIM_LEVEL_ANY", u"ANY_LUMI_LEVELS"},
    {u"QV5_AUTOLOCK_TIME", u"AutoLockTimes"},
    {u"QV5_SERIAL_PROTOCOL", u"LIST_EXT_PROTO_SERIAL"},
    {u"QV5_DSP_MENU", u"DSP_MENUS"},
    {u"QV5_MENU_NONE_ITEMS", u"MENU_NONE_ITEMS"},
    {u"QV5_MENU_EQ_ITEMS", u"MENU_EQ_ITEMS"},
    {u"QV5_MENU_SUBS_ITEMS", u"MENU_SUBS_ITEMS"},
    {u"QV5_MENU_SUBS_ITEMS", u"MENU_SUBS_ITEMS"},
    {u"QV5_MENU_LIM_ITEMS", u"MENU_LIM_ITEMS"},
    {u"QV5_MENU_NGATE_ITEMS", u"MENU_NGATE_ITEMS"},
    {u"QV5_MENU_COMP_ITEMS", u"MENU_COMP_ITEMS"},
    {u"QV5_MENU_EXP_ITEMS", u"MENU_EXP_ITEMS"},
    {u"QV5_MENU_DEES_ITEMS", u"MENU_DEES_ITEMS"},
    {u"QV5_MENU_DEES2_ITEMS", u"MENU_DEES2_ITEMS"},
    {u"QV5_MENU_AGC_ITEMS", u"MENU_AGC_ITEMS"},
    {u"QV5_MENU_VARLPHP_ITEMS", u"MENU_VARLPHP_ITEMS"},
    {u"QV5_MENU_SUBS_ITEMS", u"MENU_SUBS_ITEMS"},
    {u"QV5_MENU_GAIN_ITEMS", u"MENU_GAIN_ITEMS"},
    {u"QV5_MENU_PANBAL_ITEMS", u"MENU_PANBAL_ITEMS"},
    {u"QV5_MENU_DELAY_ITEMS", u"MENU_DELAY_ITEMS"},
    {u"QV5_MENU_SWC_ITEMS", u"MENU_SWC_ITEMS"},
    {u"QV5_MENU_R128AGC_ITEMS", u"MENU_R128AGC_ITEMS"},
    {u"QV5_MENU_AUTOMIX_ITEMS", u"MENU_AMX_ITEMS"},
    {u"QV5_MENU_PANBAL51_ITEMS", u"MENU_PANBAL51_ITEMS"},
    {u"QV5_MENU_SURROUND51_ITEMS", u"MENU_SURROUND51_ITEMS"},
    {u"QV5_MENU_MISC51_ITEMS", u"MENU_MISC51_ITEMS"},
    {u"QV5_MENU_CFOUT_ITEMS", u"MENU_CFOUT_ITEMS"},
    {u"QV5_MENU_AUX_ITEMS", u"MENU_AUX_ITEMS"},
    {u"QV5_LAYER", u"LIST_LAYERS"},
    {u"QV5_BUS_FORMAT", u"AudioFormats"},
    {u"QV5_BUS_TYPE", u"BUS_TYPES"},
    {u"QV5_BUS_SIGNALTYPE", u"BUS_SIGNAL_TYPES"},
    {u"QV5_BUS_NUMBER", u"BUS_NUMBERS"},
    {u"QV5_LV_FORMAT", u"AudioFormats"},
    {u"QV5_METER_POINTS", u"METER_POINTS"},
    {u"QV5_POTTYPE", u"EncoderTypes"},
    {u"QV5_FADERENCODER", u"FADERENCODERS"},
    {u"QV5_MAINENCODER_FUNCTION", u"MAIN_ENCODER_FUNCTIONS"},
    {u"QV5_FADERENCODER_FUNCTION", u"FADER_ENCODER_FUNCTIONS"},
    {u"QV5_POT_BLENDMODE", u"POTCONTROL_BLENDMODES"},
    {u"QV5_TFT_PREVIEW", u"TFT_PREVIEW_TYPES"},
    {u"QV5_TFT_VIEWTYPE", u"TFT_VIEW_TYPES"},
    {u"QV5_TFT_VIEWGROUP", u"TFT_VIEW_GROUPS"},
    {u"QV5_FONT_SIZE", u"TFT_FONT_SIZES"},
    {u"QV5_TFT_CONTROLTYPE", u"TFT_ELEMENT_TYPES"},
    {u"QV5_TFT_VIEWS_FADER_SPLIT", u"TFT_VIEW_FADER_SPLITS"},
    {u"QV5_GENERIC_TIMER", u"TIMER_TEMPLATES"},
    {u"QV5_PIC_POS_VERTICAL", u"PIC_VERTICAL_POSITIONS"},
    {u"QV5_PIC_POS_HORIZONTAL", u"PIC_HORIZONTAL_POSITIONS"},
    {u"QV5_TFT_FADERKNOB_TAPMODE", u"FADER_KNOBTAPMODE"},
    {u"QV5_TFT_FADERSCALE_TAPMODE", u"FADER_SCALETAPMODE"},
    {u"QV5_PPM_SCALE_TYPE", u"PPM_SCALE_TYPES"},
    {u"QV5_PPMLU_SCALE_TYPE", u"PPMLU_SCALE_TYPES"},
    {u"QV5_PPM_CHANNEL_SELECT", u"PPM_CHANNEL_SELCT_MODES"},
    {u"QV5_PPMLU_FCT_MAIN", u"PPMLU_FCT_MAIN_LIST"},
    {u"QV5_PPMLU_FCT_TRIANGLE", u"PPMLU_FCT_TRIANGLE_LIST"},
    {u"QV5_AUTO_DISPLAY_TYPE", u"AUTO_DISPLAY_TYPES"},
    {u"QV5_BUTTON_LIST_TYPE", u"BUTTON_LIST_TYPES"},
    {u"QV5_BUTTON_LIST_CONTROL", u"BTNLIST_CONTROL_TYPES"},
    {u"QV5_TFT_KBD_TYPE", u"TFT_KEYBOARD_FCTNS"},
    {u"QV5_TFT_KBD_LAYOUT", u"TFT_KEYBOARD_LAYOUTS"},
    {u"QV5_DIM_TIME_START", u"DIM_START_TIMES"},
    {u"QV5_DIM_TIME_LEVEL", u"DIM_LEVEL_TIMES"},
    {u"QV5_LV_MODE", u"LEVEL_DETECT_MODES"},
    {u"QV5_KEY_FUNCTION", u"KeyFctsAll"},
    {u"QV5_KEY_TOGGLEMODE", u"KeyToggleModeAll"},
    {u"QV5_KEY_FUNCTION_GROUP", u"KeyFunctionGroupsAll"},
    {u"QV5_DSP_MENU_BIT", u"DSPMENUBITS"},
    {u"QV5_SET_LAYER_FCTN", u"SetLayerFctns"},
    {u"QXM_HW_KEYTYPE", u"KeyTypes"},
    {u"QV5_FLEXKEY_POS", u"FlexKeyPositions"},
    {u"QV5_PFADER_MODE", u"PFADER_MODES"},
    {u"QV5_PFADER_RANGE", u"PFADER_RANGES"},
    {u"QV5_DSP_DEVICE_NR", u"DSP_DEVICE_NUMBERS"},
    {u"QV5_VCA_FADER_NR", u"VCA_FADER_NUMBERS"},
    {u"QV5_SW_INSERT_NR", u"SWITCH_INSERT_NUMBERS"},
    {u"QV5_COMBILOGIC_NR", u"COMBINED_LOGIC_NUMBERS"},
    {u"QV5_AMX_GROUPDUMMY", u"AMXGroups"},
    {u"QV5_RMTROUTING_LISTADDR", u"rrtListAddrs"},
    {u"QV5_RESFILETYPE", u"FILEITEM_TYPES"},
    {u"QV5_MIXERTIMERMODES", u"MXTIMER_MODES"},
    {u"QV5_PFADER_EXT_SUBMODE", u"PFADER_EXT_SUBMODES"},
    {u"QV_WIZ_ALL_PARTTYPES", u"WizPartTypes"},
    {u"QV_WIZ_FADER_COUNT", u"WizMode_PV_FaderNumberList"},
    // The modes of the wizard's compact units.
    {u"QV_WIZ_ZAZ_CUMODE", u"Vazeravire_Modes"},
};

// Runs in the constructor's initializer list, before the base class exists, so it is a free
// function that touches no member.
IBlockObject* BlockPartOf(IQVProject* project)
{
    // A cast across to another base of the project object; it gives null for a null project and
    // for one that is no IBlockObject.
    return dynamic_cast<IBlockObject*>(project);
}

}  // namespace

// Fills FProviders completely before UpgradeDataVersion is called.
TGlobalIDProvider::TGlobalIDProvider(IQVProject* project, std::uint32_t id)
    : TIDProviderCollection(BlockPartOf(project), id)
{
    // The one register is shared by all the providers; without a project each of them is given
    // null.
    IItemRegister* itemRegister = project ? project->AsIR() : nullptr;
    for (std::size_t index = 0; index < ProviderCount; ++index) {
        const TFixedProviderRow& row = FixedProviders[index];
        // Scheme 0 takes its schema from its own function instead of a lookup by number.
        const TObjectIDSchema* schema =
            row.Scheme == 0 ? GetNoneIDScheme() : GetIDScheme(row.Scheme);
        // Row 16, for example, yields a provider with id 255 on the schema of scheme 84.
        FProviders[index] = std::make_unique<TItemIDProvider>(row.ProviderID, itemRegister, schema);
    }
    (void)UpgradeDataVersion(0, 0);
}

TGlobalIDProvider::~TGlobalIDProvider()
{
    // Resets from row 0 upwards, before the base class destructor runs. Pointers obtained from the
    // lookups dangle from here on.
    for (std::unique_ptr<TItemIDProvider>& provider : FProviders)
        provider.reset();
}

// Once construction is done the answer is never null: a number that no row serves gets the none
// provider, so callers cannot detect an unknown scheme by testing for null.
IItemIDProvider* TGlobalIDProvider::GetProviderForScheme(std::uint32_t scheme)
{
    // No row carries 12, so without this test the alias would end at the none provider.
    if (scheme == TalkMemberAlias)
        return FProviders[TalkMemberRow].get();
    for (std::size_t index = 0; index < ProviderCount; ++index) {
        // For 84 the row with id 254 is passed over and the one with id 255 answers. 33 and 35
        // have only rows that do not serve, so they fall through to the none provider.
        if (FixedProviders[index].Serves && FixedProviders[index].Scheme == scheme)
            return FProviders[index].get();
    }
    return FProviders[NoneRow].get();
}

// Passes the rows in table order, repeats included: the QV5_MENU_SUBS_ITEMS pair goes to
// LoadProviders three times.
bool TGlobalIDProvider::RegisterValueTypes()
{
    for (const TValueTypeList& row : ValueTypeListRows)
        LoadProviders(row.List, row.ValueType, nullptr);
    // Reached whatever the loads return; only an exception prevents it.
    return true;
}

// More than a query: every call loads the value types again, and neither version number affects
// the result.
bool TGlobalIDProvider::CanUpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/)
{
    return RegisterValueTypes();
}

// Ignores the Serves flag, which makes it the way to rows 15, 21 and 24 that GetProviderForScheme
// does not answer.
TItemIDProvider* TGlobalIDProvider::GetProviderAt(std::size_t index) const
{
    // An index of ProviderCount or above gives null, unlike the lookup by scheme with its
    // fallback.
    return index < ProviderCount ? FProviders[index].get() : nullptr;
}

std::span<const TValueTypeList> TGlobalIDProvider::ValueTypeLists()
{
    // The span views a constant table with static storage, so it stays valid independently of any
    // provider object.
    return ValueTypeListRows;
}

}  // namespace Qvd_ns
