/*
 * Builds a device's child objects and default name, answers for its type name and tree children,
 * and takes the device apart again. CreateFamilyObjects fills the members that the tree methods
 * later read by position, so an object that was not created appears there as a null child. The
 * type name is chosen by device kind first, then by wizard mode, then by the part number of the
 * controller unit, using ranges cached per data set. Teardown has two stages: BeforeDelete deletes
 * the units and releases the device ID provider, then the destructor leaves the project's lists
 * and resets the members in a fixed order.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/FunctionProf.h>

#include <array>
#include <iterator>
#include <span>
#include <utility>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// A device's default name counts its number from 64 on as 1.
constexpr std::int64_t DefaultNameOffset = 63;
constexpr std::uint32_t ControllerUnitNumber = 1;
constexpr std::uint8_t PlaceholderTreeFlag = 1;
constexpr std::int32_t KindOlderConsoleName = 2;

// The fixed children of the tree after the mixers.
constexpr std::int32_t BaseFixedChildren = 4;
// Two leading entries and three trailing ones in the family tree; the base tree has one leading
// entry and so counts 4. A child added to either list needs its constant raised too, or the last
// position is never reached.
constexpr std::int32_t FamilyFixedChildren = 5;

// The part-number ranges of the core controllers, as the active data set defines them; a
// range without both defines holds nothing.
struct TCoreRange
{
    const char16_t* First;
    const char16_t* Last;
    const char16_t* TypeName;
    // Low above High is the empty range: no part number is both at least 1 and at most 0.
    std::int64_t Low = 1;
    std::int64_t High = 0;
};

struct TCoreRanges
{
    // Pointer and ID together are the cache key, so a different data set at a reused address is
    // still read again. A null data set with ID 0 matches these initial values and leaves the
    // ranges empty.
    const void* DataSet = nullptr;
    std::uint32_t DataSetID = 0;
    std::array<TCoreRange, 3> Ranges{{
        {u"CORE_RANGE_GM_FIRST", u"CORE_RANGE_GM_LAST", u"K7/GM"},
        {u"CORE_RANGE_JF_FIRST", u"CORE_RANGE_JF_LAST", u"K7/JF"},
        {u"CORE_RANGE_HN_FIRST", u"CORE_RANGE_HN_LAST", u"K7/HN"},
    }};
};

// The defines are read once per data set.
const TCoreRanges& CoreRanges(IHWInfoDB& database)
{
    // One copy serves all callers. A later call under another active data set rewrites it in
    // place, so the returned reference should not be kept across a switch.
    static TCoreRanges ranges;
    const void* dataSet = database.GetActiveDataSet();
    const std::uint32_t dataSetID = database.GetActiveDataSetID();
    if (ranges.DataSet == dataSet && ranges.DataSetID == dataSetID)
        return ranges;
    ranges.DataSet = dataSet;
    ranges.DataSetID = dataSetID;
    for (TCoreRange& range : ranges.Ranges) {
        const TResourceValue first = database.GetConstByName(range.First);
        const TResourceValue last = database.GetConstByName(range.Last);
        // Both ends must be defines. If only one is, Low falls back to 1 and High to 0, rather
        // than leaving a range open at one end.
        range.Low = first.Kind == TResourceKind::rkDefine && last.Kind == TResourceKind::rkDefine
                        ? first.Value
                        : 1;
        range.High = first.Kind == TResourceKind::rkDefine && last.Kind == TResourceKind::rkDefine
                         ? last.Value
                         : 0;
    }
    return ranges;
}

// Null means that the mode decides nothing, and the caller goes on to the controller's part
// number.
const char16_t* WizardTypeName(std::uint8_t mode)
{
    switch (mode) {
    case 1:
    case 2:
    case 4:
    case 5:
        return u"K7/PV";
    case 3:
    case 6:
        return u"K7/ZJ";
    case 7:
        return u"Vazeravire";
    default:
        return nullptr;
    }
}

}  // namespace

void TBaseDevice::SetDeviceClass(const TQXMClassID& classID, const char16_t* elemName)
{
    SetClassID(&classID, TQXMVarParam());
    SetElemName(elemName);
    SetTreeFlag(PlaceholderTreeFlag);
}

// Devices of other kinds return at once with these members untouched, so users of the members must
// accept null.
void TBaseDevice::CreateFamilyObjects()
{
    if (DeviceKind() != KindFamily)
        return;
    FIOConfig = CreateBlockObject(ClassID_TIOConfig, this, BID_IOConfig);
    FLogic = CreateBlockObject(ClassID_TLogic, this, BID_Logic);
    FAudio = CreateBlockObject(ClassID_TAudio, this, BID_Audio);
    if (auto* audio = dynamic_cast<IAudio*>(FAudio.get()))
        audio->CreateBalancePots();
    FDSPFitter = std::make_unique<TFittingProcessor>(this);
    FTFTScheme = CreateBlockObject(ClassID_TTFTScheme, this, BID_TFTScheme);
    // The old collector must go first: a plain assignment would build the new one while the old
    // one still worked on the same FVirtualKeyCarriers.
    FKeyCarrierCollector.reset();
    FKeyCarrierCollector = std::make_unique<TKeyCarrierCollector>(this, &FVirtualKeyCarriers, 0);
    FWebConfig = CreateBlockObject(ClassID_TWebConfig, this, BID_WebConfig);
}

void TBaseDevice::SetCloneConfig(std::unique_ptr<IBlockObject> config)
{
    // FCloneConfigView is a second, non-owning pointer to the same object and is valid only as
    // long as FCloneConfig holds it. Both must change together; the view is null for a null config
    // or one that is no ICloneConfig.
    FCloneConfig = std::move(config);
    FCloneConfigView = dynamic_cast<ICloneConfig*>(FCloneConfig.get());
}

// ---- Names -------------------------------------------------------------------------------

void TBaseDevice::SetProjectIDAndName(const char16_t* format)
{
    // Without a project the ProjectID property is set to an empty text. The name follows from the
    // ID: 64 gives 64 - 63 = 1 and "Device_1" with the default format, while an ID below 63 gives
    // a negative number.
    IQVProject* project = GetProject();
    const Platform::UString projectID =
        project ? project->AsQVO()->AsPropertyManager()->GetPropertyText(u"ProjectID", nullptr, u"")
                : Platform::UString();
    (void)SetPropValue(u"ProjectID", projectID);
    // A number read from a damaged file fills the format as it is.
    (void)FName.SetText(
        Platform::Format(format, static_cast<std::int64_t>(GetID()) - DefaultNameOffset));
}

void TBaseDevice::SetDefaultName()
{
    SetProjectIDAndName(u"Device_%d");
    FHWFittingState = 0;
    InitSnapshotChannelPositions();
}

void TBaseDevice::AssignNewDeviceID()
{
    // The ID comes first because the default name is computed from it.
    FDeviceIDProvider->AllocateID();
    SetDefaultName();
}

void TBaseDevice::SetFamilyDefaults()
{
    (void)SetPropValue(u"LevelDigt", static_cast<char>(-9));
    (void)SetPropValue(u"LevelR128", static_cast<char>(-9));
    (void)SetPropValue(u"LevelAnlg", static_cast<char>(6));
    RebuildWizardLogicIDLists();
}

void TBaseDevice::RebuildWizardLogicIDLists()
{
    // Cleared before the checks, so a device without a wizard type, or without a database, ends
    // with empty lists instead of those of its former type.
    FHiddenWizardLogicIDs->Clear();
    FAllowedTFTKeyLogics->Clear();
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (GetWizType() == 0 || !database)
        return;
    (void)database->GetKeyTerms(u"WIZARD_PVZJ_HIDE_LOGICIDS", *FHiddenWizardLogicIDs, nullptr);
    (void)database->GetKeyTerms(u"WIZARD_PVZJ_ALLOW_TFTKEYLOGICS", *FAllowedTFTKeyLogics, nullptr);
}

const TObjectsList& TBaseDevice::GetHiddenWizardLogicIDs() const
{
    return *FHiddenWizardLogicIDs;
}

const TObjectsList& TBaseDevice::GetAllowedTFTKeyLogics() const
{
    return *FAllowedTFTKeyLogics;
}

Platform::UString TBaseDevice::DeviceTypeName() const
{
    switch (DeviceKind()) {
    case KindOlderConsoleName:
        return u"K7/QN8600E";
    case KindThirdParty:
        return u"Third Party Device";
    case KindUnsupported:
        return u"Unsupported Device";
    case KindClone: {
        // Each step may yield null, and any null ends in the plain "Clone". A draft labelled
        // "Main" gives "Main - Clone".
        auto* config = dynamic_cast<TCloneDeviceConfig*>(FCloneConfigView);
        IBaseDevice* draft = config ? config->GetDraft() : nullptr;
        const auto* draftObject = draft ? dynamic_cast<const TQVObject*>(draft->AsQVO()) : nullptr;
        return draftObject ? draftObject->GetLabel() + u" - Clone" : Platform::UString(u"Clone");
    }
    // Only this kind goes on to the wizard mode and part number below.
    case KindFamily:
        break;
    default:
        return u"0";
    }
    if (const char16_t* name = WizardTypeName(FOptions & WizardModeBits))
        return name;
    IIOUnit* controller = const_cast<TBaseDevice*>(this)->GetIOUnit(ControllerUnitNumber);
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (controller && database) {
        const std::int64_t part = controller->GetTypeID();
        for (const TCoreRange& range : CoreRanges(*database).Ranges) {
            // Both bounds are inclusive, and the first matching range in array order wins.
            if (part >= range.Low && part <= range.High)
                return range.TypeName;
        }
    }
    // Reached without a controller, without a database, or with a part number outside all ranges.
    return u"Series K7";
}

std::int32_t TBaseDevice::GetControllerPartNumber() const
{
    IIOUnit* controller = const_cast<TBaseDevice*>(this)->GetIOUnit(ControllerUnitNumber);
    // 0 stands for no controller unit.
    return controller ? static_cast<std::int32_t>(controller->GetTypeID()) : 0;
}

// ---- The tree ----------------------------------------------------------------------------

std::int32_t TBaseDevice::GetTreeChildCount() const
{
    // The fixed children count even while null, so positions do not shift when one is absent.
    return static_cast<std::int32_t>(FVirtualMixers.Size()) + BaseFixedChildren;
}

IBlockObject* TBaseDevice::GetTreeChild(std::int32_t index) const
{
    IBlockObject* const leading[] = {FDSPFrame.get()};
    return TreeChildAfter(leading, index);
}

std::int32_t TBaseDevice::GetFamilyTreeChildCount() const
{
    return static_cast<std::int32_t>(FVirtualMixers.Size()) + FamilyFixedChildren;
}

IBlockObject* TBaseDevice::GetFamilyTreeChild(std::int32_t index) const
{
    IBlockObject* const leading[] = {const_cast<TQVObjectVec*>(&FIOUnits), FIOConfig.get()};
    return TreeChildAfter(leading, index);
}

// Positions run through the leading entries, then the mixers, then the trailing entries. In a
// family tree with two mixers, index 3 is the second mixer (3 - 2 = 1), index 5 is the logic (5 -
// 2 - 2 = 1), and index 7 is past the end and gives null.
IBlockObject* TBaseDevice::TreeChildAfter(std::span<IBlockObject* const> leading,
                                          std::int32_t index) const
{
    if (index < 0)
        return nullptr;
    auto position = static_cast<std::size_t>(index);
    if (position < leading.size())
        return leading[position];
    position -= leading.size();
    if (position < FVirtualMixers.Size())
        return FVirtualMixers.GetByIndex(static_cast<std::uint32_t>(position));
    position -= FVirtualMixers.Size();
    IBlockObject* const trailing[] = {FAudio.get(), FLogic.get(), FTFTScheme.get()};
    return position < std::size(trailing) ? trailing[position] : nullptr;
}

// ---- Copy, deletion and destruction ------------------------------------------------------

TFilterResult TBaseDevice::CopyFrom(IQVObject& source, const TBlockFilterVersion* version)
{
    const TFilterResult result = TQVObject::CopyFrom(source, version);
    // The edit object takes the name as given: filtered here, the name reads back the same.
    Platform::UString name = GetLabel() + u" (copy)";
    (void)FilterName(name);
    (void)AsEditObject()->SetLabel(name);
    // The result is that of the base copy alone; the outcome of renaming is not reported.
    return result;
}

void TBaseDevice::DelUnits()
{
    // A held unit goes with its holder: once the holder is gone it is held no longer, so each
    // walk starts again after a change.
    bool changed = true;
    // Ends with the first walk that changes nothing, so a unit that still names a host or owner by
    // then stays in the list.
    while (changed) {
        changed = false;
        for (std::uint32_t index = 0; index < FIOUnits.Size() && !changed; ++index) {
            IBlockObject* element = FIOUnits.GetByIndex(index);
            // An element that fails this check is only taken out with Remove and is never cast to
            // a unit.
            if (!IBlockObject::IsBlockObject(element, "TBaseDevice::DelUnits")) {
                FIOUnits.Remove(index);
                changed = true;
                continue;
            }
            const auto* unit = CachedCast<IIOUnit>(element);
            // Either ID being nonzero marks the unit as held. An element that is no IIOUnit has no
            // holder to wait for and is deleted.
            if (unit && (unit->GetHostUnitID() != 0 || unit->GetComponentOwnerID() != 0))
                continue;
            FIOUnits.Delete(index);
            changed = true;
        }
    }
}

void TBaseDevice::DoIOPlaceholderValues(TBlockFilter*& filter)
{
    // Must stay a named local: a temporary would be destroyed before the values below pass through
    // the filter.
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    DoIOIdentityValues(*filter);
    (void)filter->DoIO(u"dummy", FDummy);
}

void TBaseDevice::BeforeDelete()
{
    Qxminfo_ns::TFunctionProf profile(u"TBaseDevice::BeforeDelete");
    DelUnits();
    profile.Checkpoint(u"DelUnits()");
    // The block object itself keeps nothing to release before its deletion.
    profile.Checkpoint(u"TBlockObject::BeforeDelete()");
    FDeviceIDProvider->Release();
    profile.Checkpoint(u"IDProvider.RemoveFromConfig()");
    // The destructor calls DelFitter again, so it has to tolerate a second call.
    DelFitter();
    profile.Checkpoint(u"DelFitter()");
}

TBaseDevice::~TBaseDevice()
{
    Qxminfo_ns::TFunctionProf profile(u"~TBaseDevice::TBaseDevice");
    // The units that go with the device are no news to anyone.
    FUnitRemovalNotices.clear();
    IQVProject* project = GetProject();
    // Work queued for after loading would otherwise still refer to this device once it is gone.
    if (project)
        project->RemoveAfterLoadProcs(this);
    if (auto* allDevices =
            dynamic_cast<TBOBaseVector*>(project ? project->GetAllDevices() : nullptr))
        (void)allDevices->Remove(*static_cast<IBlockObject*>(this));
    profile.Checkpoint(u"Remove from AllDevs");
    DelFitter();
    profile.Checkpoint(u"DelFitter");
    // An absent member is passed over; its checkpoint is taken all the same.
    const auto drop = [&profile](auto& member, const char16_t* checkpoint) {
        member.reset();
        profile.Checkpoint(checkpoint);
    };
    // The explicit order replaces the language's own, which is the reverse of declaration. The
    // fitting processor and the key carrier collector were built with a pointer to this device, so
    // they go while its remaining members still exist.
    drop(FLogic, u"DelLogic");
    drop(FAudio, u"DelAudio");
    drop(FDSPFitter, u"DelFitProc");
    drop(FTFTScheme, u"DelTFTs");
    drop(FKeyCarrierCollector, u"DelVKs");
    drop(FIOConfig, u"DelIOCOnfig");
    drop(FWizardsConfigHelper, u"DelWCH");
    drop(FWizardData, u"DELWGC");
    FWebConfig.reset();
    FOutputIDProvider.reset();
    FInputIDProvider.reset();
}

}  // namespace Qvd_ns
