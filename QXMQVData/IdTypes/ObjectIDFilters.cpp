/*
 * Keeps one shared set of id filters and hands out pointers to them by text key. The first
 * InitObjectIDFilters call builds the set, whose constructor enters its filters in a key list and
 * a key map; the last DeinitObjectIDFilters call frees it. FindObjectIDFilter answers from the map
 * with pointers into the set, so these hold no longer than the set does. Some filters load lists
 * on use, and ClearObjectIDFilterLists empties those while the filters stay in place.
 */
#include "ObjectIDFilters.h"

#include "BusFilters.h"
#include "ColorCodeFilter.h"
#include "DSPFilters.h"
#include "DeviceObjFilters.h"
#include "FaderChFilters.h"
#include "PotFilters.h"
#include "TFTFilters.h"
#include "WizardFilters.h"

#include <QXMData/Ids/ItemIDStartup.h>

#include <map>
#include <memory>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Entries are split by semicolons and their place counts: the first six name the same list, the
// seventh another. Dropping a repeated entry would move the later ones to other places.
constexpr const char16_t* IOModulesLists =
    u"WizMode_IOModulesList;WizMode_IOModulesList;WizMode_IOModulesList;WizMode_IOModulesList;"
    u"WizMode_IOModulesList;WizMode_IOModulesList;WizMode7_ModulesIO";
// Differs from IOModulesLists in the seventh entry alone; MultiIO4 takes this one, MultiIO1 to
// MultiIO3 the other.
constexpr const char16_t* IOModulesListsLast =
    u"WizMode_IOModulesList;WizMode_IOModulesList;WizMode_IOModulesList;WizMode_IOModulesList;"
    u"WizMode_IOModulesList;WizMode_IOModulesList;WizMode7_ModVazeravire";

/// The program-wide filters, each once, or once per parameter set.
struct TObjectIDFilterSet
{
    TDeviceObjFilter DeviceObj;
    TMixerObjFilter MixerObj;
    TDevicesTalkMatrixCapable DevicesTalkMatrix;
    TDevicesGlobalResMasterCapable DevicesGlobalResMaster;
    TDevicesGlobalLabelEmberSrc DevicesGlobalLabelEmber;
    TDevicesCloneDraftCapable DevicesCloneDraft;
    TDevicesGlobalLabelCapable DevicesGlobalLabel;
    TFilterSubscriberOwner SubscriberOwner;
    TFaderChsOfDevice FaderChsOfDevice;
    TFaderChsOfMixer FaderChsOfMixer;
    TFaderChsCFCapable FaderChsCF;
    TBusSignalTypesAllowed BusSignalTypes;
    TFilterTFTControlTypes TFTControlTypes;
    TFilterProjectTFTViews ProjectTFTViews;
    TFilterFaderTFTViews FaderTFTViews;
    TFilterMasterTFTViews MasterTFTViews;
    TFilterMasterDfltTFTViews MasterDfltTFTViews;
    TFilterTFTPreviews TFTPreviews;
    TFilterTFTViewGroups TFTViewGroups;
    TColorCodeFilter ColorCodes;
    TLevelDetectFilter LevelDetects;
    TLoudnessFilter Loudness;
    TFilterDSPMenu DSPMenu;
    TFilterAuxMenu AuxMenu;
    TFilterBusType BusType;
    TFilterBusNr BusNr;
    TFilterBusFormat BusFormat;
    TFilterLVFormat LVFormat;
    TFilterFontTypes FontTypes;
    TFilterDSPDeviceNr DSPDeviceNr;
    TFilterDSPVarNr DSPVarNr;
    TFilterDSPEQNr DSPEQNr;
    TFilterCombinedLogicNr CombinedLogicNr;
    TFilterDSPDelay DSPDelay;
    TFilterTFTElemType ButtonListElems{24};
    TFilterTFTElemType UserButtonElems{2};
    TAMXGroupFilter AMXGroups;
    TWizardProxyObjFilter WizardProxy;
    TWizardModePartsFilter FaderParts{
        u"WizMode_1_2_ModFaderList;WizMode_1_2_ModFaderList;WizMode3_ModFaderList;"
        u"WizMode_4_5_ModFaderList;WizMode_4_5_ModFaderList;WizMode6_ModFaderList"};
    // Empty entries keep the places: two semicolons come before WizMode3_ModZJList, so it stays
    // third, and WizMode6_ModZJList stays sixth.
    TWizardModePartsFilter ConsoleParts{
        u";;WizMode3_ModZJList;;;WizMode6_ModZJList;WizMode7_ModVazeravire"};
    TWizardModePartsFilter DSPControllerParts{
        u"WizMode_1_2_DSPCtrlList;WizMode_1_2_DSPCtrlList;WizMode3_DSPCtrlList;"
        u"WizMode_4_5_DSPCtrlList;WizMode_4_5_DSPCtrlList;WizMode6_DSPCtrlList;"
        u"WizMode7_DSPCtrlList"};
    TWizardMultiIOModFilter MultiIO1{1, IOModulesLists};
    TWizardMultiIOModFilter MultiIO2{2, IOModulesLists};
    TWizardMultiIOModFilter MultiIO3{3, IOModulesLists};
    TWizardMultiIOModFilter MultiIO4{4, IOModulesListsLast};
    TWizardFaderNumberFilter WizardFaderNumbers;
    TFilterTFTViewStrips TFTViewStrips;
    TFilterPotentiometer Potentiometers;
    TFilterEncoderMain MainEncoders;
    TFilterEncoderOverbridge OverbridgeEncoders;

    // Keys holds the order of the Add calls, which the map loses by sorting. ByKey points at the
    // members above, so a copied or moved set would still point into the old one; the holder keeps
    // the set at one heap address.
    std::vector<Platform::UString> Keys;
    std::map<Platform::UString, const TObjectIDFilter*> ByKey;

    TObjectIDFilterSet();
    void Add(const char16_t* key, const TObjectIDFilter& filter);
    /// The filters that load lists on first use.
    std::vector<const TWizardModePartsFilter*> PartFilters() const
    {
        // A further filter of this kind must be entered here too, or EmptyLoadedLists would pass
        // it by.
        return {&FaderParts, &ConsoleParts, &DSPControllerParts, &MultiIO1, &MultiIO2,
                &MultiIO3,   &MultiIO4};
    }
};

TObjectIDFilterSet::TObjectIDFilterSet()
{
    Add(u"TDeviceObjFilter", DeviceObj);
    Add(u"TMixerObjFilter", MixerObj);
    Add(u"TDevicesTalkMatrixCapable", DevicesTalkMatrix);
    Add(u"TDevicesGlobalResMasterCapable", DevicesGlobalResMaster);
    Add(u"TDevicesGlobalLabelEmberSrc", DevicesGlobalLabelEmber);
    Add(u"TDevicesCloneDraftCapable", DevicesCloneDraft);
    Add(u"TDevicesGlobalLabelCapable", DevicesGlobalLabel);
    Add(u"TFilterSubscriberOwner", SubscriberOwner);
    Add(u"TFaderChsOfDevice", FaderChsOfDevice);
    Add(u"TFaderChsOfMixer", FaderChsOfMixer);
    Add(u"TFaderChsCFCapable", FaderChsCF);
    Add(u"TBusSignalTypesAllowed", BusSignalTypes);
    Add(u"TFilterTFTControlTypes", TFTControlTypes);
    Add(u"TFilterProjectTFTViews", ProjectTFTViews);
    Add(u"TFilterFaderTFTViews", FaderTFTViews);
    Add(u"TFilterMasterTFTViews", MasterTFTViews);
    Add(u"TFilterMasterDfltTFTViews", MasterDfltTFTViews);
    Add(u"TFilterTFTPreviews", TFTPreviews);
    Add(u"TFilterTFTViewGroups", TFTViewGroups);
    Add(u"TColorCodeFilter", ColorCodes);
    Add(u"TLevelDetectFilter", LevelDetects);
    Add(u"TLoudnessFilter", Loudness);
    Add(u"TFilterDSPMenu", DSPMenu);
    Add(u"TFilterAuxMenu", AuxMenu);
    Add(u"TFilterBusType", BusType);
    Add(u"TFilterBusNr", BusNr);
    Add(u"TFilterBusFormat", BusFormat);
    Add(u"TFilterLVFormat", LVFormat);
    Add(u"TFilterFontTypes", FontTypes);
    Add(u"TFilterDSPDeviceNr", DSPDeviceNr);
    Add(u"TFilterDSPVarNr", DSPVarNr);
    Add(u"TFilterDSPEQNr", DSPEQNr);
    Add(u"TFilterCombinedLogicNr", CombinedLogicNr);
    Add(u"TFilterDSPDelay", DSPDelay);
    // Two filters share this class, so the number in the key tells them apart. It repeats the
    // constructor argument above and must change with it.
    Add(u"TFilterTFTElemType 24", ButtonListElems);
    Add(u"TFilterTFTElemType 2", UserButtonElems);
    Add(u"TAMXGroupFilter", AMXGroups);
    Add(u"TWizardProxyObjFilter", WizardProxy);
    Add(u"TWizardModePartsFilter Fader", FaderParts);
    Add(u"TWizardModePartsFilter Console", ConsoleParts);
    Add(u"TWizardModePartsFilter DSPController", DSPControllerParts);
    Add(u"TWizardMultiIOModFilter 1", MultiIO1);
    Add(u"TWizardMultiIOModFilter 2", MultiIO2);
    Add(u"TWizardMultiIOModFilter 3", MultiIO3);
    Add(u"TWizardMultiIOModFilter 4", MultiIO4);
    Add(u"TWizardFaderNumberFilter", WizardFaderNumbers);
    Add(u"TFilterTFTViewStrips", TFTViewStrips);
    Add(u"TFilterPotentiometer", Potentiometers);
    Add(u"TFilterEncoderMain", MainEncoders);
    Add(u"TFilterEncoderOverbridge", OverbridgeEncoders);
}

// The keys must differ: for a repeated key the map would keep the first filter, while Keys would
// list the key twice.
void TObjectIDFilterSet::Add(const char16_t* key, const TObjectIDFilter& filter)
{
    Keys.emplace_back(key);
    ByKey.emplace(key, &filter);
}

void EmptyLoadedLists(const TObjectIDFilterSet& filters)
{
    // This filter is not among the part filters, so it is emptied on its own.
    filters.MasterDfltTFTViews.Clear();
    for (const TWizardModePartsFilter* filter : filters.PartFilters())
        filter->Clear();
}

/// The last user's call frees the set. Where none came, the static teardown frees it empty:
/// a loaded list logs from its destructor, maybe after the log has gone.
struct TFilterSetHolder
{
    std::unique_ptr<TObjectIDFilterSet> Set;

    ~TFilterSetHolder()
    {
        // Runs before the member Set is destroyed, so the filters are still alive here. Set is
        // null after the last DeinitObjectIDFilters call, or if the set was never built.
        if (Set)
            EmptyLoadedLists(*Set);
    }
};

TFilterSetHolder FilterSet;
int FilterUsers = 0;

}  // namespace

void InitObjectIDFilters()
{
    // The count goes up even when the set exists, so each Init needs its own Deinit: after two
    // Init calls the first Deinit goes from 2 to 1 and keeps the set, the second reaches 0 and
    // frees it.
    if (FilterUsers++ != 0)
        return;
    FilterSet.Set = std::make_unique<TObjectIDFilterSet>();
}

void DeinitObjectIDFilters()
{
    // A call without a user leaves the count at 0; at -1 the next Init would skip the build.
    if (FilterUsers == 0 || --FilterUsers != 0)
        return;
    FilterSet.Set.reset();
}

const TObjectIDFilter* FindObjectIDFilter(Platform::UStringView key)
{
    // These two come from outside the set, so they are found before Init and after Deinit as well,
    // and ListObjectIDFilterKeys does not name them.
    if (key == u"TNoFilter")
        return NoFilter();
    if (key == u"TFilterNoDefault")
        return FilterNoDefault();
    if (!FilterSet.Set)
        return nullptr;
    const auto found = FilterSet.Set->ByKey.find(Platform::UString(key));
    return found == FilterSet.Set->ByKey.end() ? nullptr : found->second;
}

std::vector<Platform::UString> ListObjectIDFilterKeys()
{
    // The caller gets a copy, which may outlive the set.
    return FilterSet.Set ? FilterSet.Set->Keys : std::vector<Platform::UString>{};
}

void ClearObjectIDFilterLists()
{
    if (FilterSet.Set)
        EmptyLoadedLists(*FilterSet.Set);
}

}  // namespace Qvd_ns
