/*
 * Holds the project-wide tables, such as global logics, resources, pots, labels, fonts and
 * palettes, and keeps them usable through creation, reading, upgrade and reset. The constructor
 * builds the sub-objects except the talkback system, which InitDefaults or a read creates later.
 * DoIOObject passes the children through the filter in a fixed order, and AfterUpgradeData and
 * InitDefaults fill in what has to exist. Adding and deleting by id goes through Add and Delete,
 * which save the vector for undo before they change it.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/SnapshotType.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDIntf.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/FontList.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMQVData/ProjectData/Subscriber.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <set>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The element vectors number their elements as they are, from 1.
constexpr std::uint8_t CountsFromOne = 0x80;

constexpr char16_t PreviewPaletteName[] = u"TFTPreviewPalette";

// The stored preview palette is selected once the whole project, its palettes included, is
// read; data version 7.99.
constexpr std::uint32_t ApplyPreviewPaletteKey = 0x07630000;

// The subscribers of a global resource.
constexpr std::uint32_t GlobalResourceSubscribersID = 2;

/// Whether the named property holds a source or reference: a logic id that is set, an item
/// id other than 0, or a number other than 0.
bool HoldsReference(TQVObject& object, Platform::UStringView name)
{
    IQXMProperty* property = object.FindProperty(name, false);
    TQXMPropertyData value;
    if (!property || !property->GetValue(value))
        return false;
    // Objects are tried as logic id, item id reference and pot id in that order; an object of
    // another kind counts as no reference. Plain values are judged as numbers, so 7 is a reference
    // and 0 is not.
    if (IQXMClass* held = value.AsObject()) {
        if (const auto* logic = dynamic_cast<const ILogicID*>(held))
            return logic->IsSet();
        if (const auto* reference = dynamic_cast<const IItemIDRefBase*>(held))
            return reference->GetID() != 0;
        if (const auto* pot = dynamic_cast<const IPotID*>(held))
            return pot->IsAssigned();
        return false;
    }
    return value.AsUInt() != 0;
}

// An object without a label value counts as unlabelled, just like one whose text is empty.
bool HasEmptyLabel(TQVObject& object)
{
    TBBaseStringIntf* label = object.GetLabelValue();
    return !label || label->GetAsText().empty();
}

}  // namespace

const TQXMClassID ClassID_TGlobalData{
    0x82931791, 0x1DB0, 0x48C5, {0x9C, 0x9C, 0x76, 0x42, 0x58, 0x6E, 0xF7, 0x45}};

// The children receive this object as parent while it is still being built, before its class id
// and element name are set. FTalkbackSystem stays null here, so code that uses it has to check
// first.
TGlobalData::TGlobalData(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FGlobalLogics(std::make_unique<TQVObjectVec>(
          &ClassID_TGlobalLogic, this, GlobalLogicsID, u"GlobalLogics", CountsFromOne))
    , FGlobalResources(std::make_unique<TQVObjectVec>(
          &ClassID_TGlobalResource, this, GlobalResourcesID, u"GlobalResource", CountsFromOne))
    , FSnapshotTypes(std::make_unique<TQVObjectVec>(
          &ClassID_TSnapshotType, this, SnapshotTypesID, u"ChannelSnapshotType", CountsFromOne))
    , FGlobalPots(std::make_unique<TQVObjectVec>(
          &ClassID_TGlobalPot, this, GlobalPotsID, u"GlobalPot", CountsFromOne))
    , FFontList(std::make_unique<TFontList>(this, FontsID))
    , FCategories(std::make_unique<TQVObjectVec>(
          &ClassID_TCategory, this, CategoriesID, u"Category", CountsFromOne))
    , FPotProviderID(std::make_unique<TPotProviderID>(
          this, IPotProviderID::KindGlobal, GlobalPotCount, false, nullptr))
    , FLogicProviderID(std::make_unique<TLogicProviderID>(
          this, TLogicProviderID::KindGlobalLogic, GlobalLogicCount, false, nullptr))
    , FDeviceLinks(std::make_unique<TDeviceLinks>(this, DeviceLinksID, u"DeviceLink"))
    , FAdministration(std::make_unique<TAdministration>(this, AdministrationID))
    , FDataHWInfo(std::make_unique<TQVDataHWInfo>(this, DataHWInfoID))
    , FColorPalettes(std::make_unique<TColorPalettes>(this))
    , FGlobalLabels(std::make_unique<TQVObjectVec>(
          &ClassID_TGlobalLabel, this, GlobalLabelsID, u"GlobalLabel", CountsFromOne))
{
    SetClassID(&ClassID_TGlobalData, TQXMVarParam());
    SetElemName(u"Global");
    AddFixedProperties();
}

// The explicit resets fix the order of destruction here, whatever order the members are declared
// in. Keep the sequence when a member is added.
TGlobalData::~TGlobalData()
{
    // The system and the sub-objects first, then the two ranges, the vectors last. The global
    // logics still point at the logic range's address word while they go; leaving their
    // lists reads the lists only, never that word. The global pots name their address from
    // the pot range's word as they leave its lists, so they go before it.
    FTalkbackSystem.reset();
    FAdministration.reset();
    FDeviceLinks.reset();
    FDataHWInfo.reset();
    FColorPalettes.reset();
    FGlobalPots.reset();
    FPotProviderID.reset();
    FLogicProviderID.reset();
    FGlobalLabels.reset();
    FCategories.reset();
    FFontList.reset();
    FSnapshotTypes.reset();
    FGlobalResources.reset();
    FGlobalLogics.reset();
}

void TGlobalData::AddFixedProperties()
{
    // Without the project's value types (global data used alone) the palette is left out.
    const ttyp paletteType(u"QV5_PALETTE2", static_cast<TQVObject*>(this),
                           static_cast<IQXMPropertyManager*>(nullptr));
    // An empty type code means the palette type could not be resolved. The property is then never
    // added, which is why DoIOObject and InitDefaults ask FindProperty before they use it.
    if (paletteType.GetTypeCode() == Platform::VT_EMPTY)
        return;
    // The static callback gets the object back only through this number. It must be the address of
    // the TGlobalData itself, because with several base classes a base pointer can have a
    // different value and the cast back would go wrong.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    TQXMPropertyInfoTypesEx info(PreviewPaletteName, paletteType, tstorProperty(),
                                 tacc(nullptr, 0, &OnTFTPreviewPaletteChanged, self),
                                 tpresDefault());
    (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
}

void TGlobalData::OnTFTPreviewPaletteChanged(std::uintptr_t self,
                                             IQXMProperty* /*property*/,
                                             const TQXMPropertyData& /*oldValue*/,
                                             const TQXMPropertyData& /*newValue*/,
                                             std::int32_t phase)
{
    // After the change the property holds the palette's id.
    if (phase == 2)
        reinterpret_cast<TGlobalData*>(self)->ApplyTFTPreviewPalette();
}

// Looks the stored id up among the palettes and selects the match. An id that no palette has, or
// an element that provides no item id, selects null. It runs after a change of the property and
// once more after loading, when the palettes have been read.
void TGlobalData::ApplyTFTPreviewPalette()
{
    auto* palette = dynamic_cast<IItemIDProviding*>(
        FColorPalettes->GetByID(GetItemIDValue(PreviewPaletteName)));
    FColorPalettes->SelectPalette(palette ? palette->GetItemIDProvider() : nullptr);
}

void TGlobalData::DoIOObject(TBlockFilter*& filter)
{
    {
        // The scope has its own braces so that the values element is closed before the child
        // blocks follow.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        // The start of the global pots' range is always written as 0; a start read from an
        // older file moves the range there.
        unsigned short potProviderID = 0;
        (void)filter->DoIO(u"PreDOIOPotProviderID", potProviderID);
        if (filter->GetIOState() == ioRead && potProviderID != 0)
            FPotProviderID->GetAddrRef() = potProviderID;
        if (IQXMProperty* palette = FindProperty(PreviewPaletteName, false))
            (void)filter->DoIOProperty(*palette);
    }
    // A values-only pass ends here, so it neither touches the children nor adds the default
    // snapshot type or the after-load step.
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    // The state is taken once, and the steps below that belong to a read all test this copy.
    const int state = filter->GetIOState();
    // A read takes each block only when it comes next: files of older programs lack some.
    const auto named = [&filter, state](const char16_t* name, IBlockObject* object,
                                        std::uint32_t id) {
        // On a read, a block that is not next leaves its object untouched and stays in place for a
        // later call. If the device links come next, the calls for logics and resources pass and
        // the one for DeviceLinks takes the block. The calls must therefore keep the order in
        // which the blocks are written; a block met after its call has passed would not be taken.
        if (state != ioRead || filter->PeekBlockID() == id)
            (void)filter->DoIONamedBO(name, object, id);
    };
    // A file may hold a system where a project still has none.
    if (!FTalkbackSystem && state == ioRead && filter->PeekBlockID() == TalkbackSystemID)
        CreateTalkbackSystem();
    // This has to follow the creation above, or a system found in the file would have no object to
    // read into.
    if (FTalkbackSystem)
        named(u"TalkbackSystem", FTalkbackSystem.get(), TalkbackSystemID);
    named(u"&GlobalLogics", FGlobalLogics.get(), GlobalLogicsID);
    named(u"&GlobalResources", FGlobalResources.get(), GlobalResourcesID);
    named(u"DeviceLinks", FDeviceLinks.get(), DeviceLinksID);
    named(u"Administration", FAdministration.get(), AdministrationID);
    named(u"&SnapshotTypes", FSnapshotTypes.get(), SnapshotTypesID);
    named(u"&GlobalPots", FGlobalPots.get(), GlobalPotsID);
    // A file without snapshot types still gives the devices their "(default)" one.
    if (state == ioRead) {
        // The snapshot types have had their turn by now, so an empty vector means that the file
        // brought none.
        InitSnapshotTypes();
        // The step is bound to this object, which must therefore still exist when the project runs
        // its after-load steps. Without a project there is nobody to run it, and the stored
        // palette is not selected here.
        if (IQVProject* project = GetProject())
            project->AddAfterLoadProc(
                ApplyPreviewPaletteKey,
                TAfterLoadProc::Bind<TGlobalData, &TGlobalData::ApplyTFTPreviewPalette>(this));
    }
    // A pass that resets children leaves the hardware info out; every other full pass offers it to
    // the filter.
    if (state != ioResetChildren)
        named(u"QVDataHWInfo", FDataHWInfo.get(), DataHWInfoID);
    named(u"&Fonts", FFontList.get(), FontsID);
    named(u"ColorPalettes", FColorPalettes.get(), ColorPalettesID);
    named(u"&GlobalLabels", FGlobalLabels.get(), GlobalLabelsID);
    named(u"&Categories", FCategories.get(), CategoriesID);
}

// Despite its name this also does the work: UpgradeTree runs for the version step, and the answer
// is then true for any pair of versions.
bool TGlobalData::CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to)
{
    UpgradeTree(from, to);
    return true;
}

// Runs part of what InitDefaults does. The snapshot types are missing here because DoIOObject
// already sees to them during the read.
void TGlobalData::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    // No talkback system is made and the administration is left alone: a read project has
    // what its file holds.
    InitAutomationGlobalLogics();
    ReallocSubscriberLogicIDs();
    FColorPalettes->EnsureDefaultPalette();
    CreateDefaultFonts();
}

// Index 2 gives null while there is no talkback system, as does any index outside 0 to 2.
IBlockObject* TGlobalData::GetTreeChild(std::int32_t index) const
{
    switch (index) {
    case 0:
        return FAdministration.get();
    case 1:
        return FDeviceLinks.get();
    case 2:
        return FTalkbackSystem.get();
    default:
        return nullptr;
    }
}

// The base class resets first, so that the defaults are put into the emptied children and not
// wiped again.
void TGlobalData::ResetChildren()
{
    TQVObject::ResetChildren();
    InitDefaults();
}

void TGlobalData::InitDefaults()
{
    FAdministration->CreateAnyUserProvider();
    // The default palette has to exist before the preview is set to id 0 below, because the
    // property's change callback looks the id up among the palettes.
    FColorPalettes->EnsureDefaultPalette();
    CreateDefaultFonts();
    // The preview starts on the default palette: the value type refuses its "(Don't Change)".
    if (FindProperty(PreviewPaletteName, false)
        && GetItemIDValue(PreviewPaletteName) == TColorPalette::NoPaletteID)
        (void)SetPropValue(PreviewPaletteName, 0u);
    if (!FTalkbackSystem)
        CreateTalkbackSystem();
    InitAutomationGlobalLogics();
    InitSnapshotTypes();
}

// Assigning would destroy a system that already exists, so both callers check for null first.
void TGlobalData::CreateTalkbackSystem()
{
    FTalkbackSystem = std::make_unique<TTalkbackSystem>(this, TalkbackSystemID);
}

// Without a project or an undo manager nothing is saved, and the caller's change goes ahead
// without an undo step. It must be called before the change, so that the saved state is the old
// one.
void TGlobalData::SaveForUndo(IBlockObject* vector, Platform::UStringView text)
{
    IQVProject* project = GetProject();
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(vector, text, u"", u"");
}

// Adding an id twice is harmless: the existing element comes back, with no undo step and no
// sorting. Null means that the vector could not insert an element.
IBlockObject*
TGlobalData::Add(TQVObjectVec& vector, std::uint32_t id, const char16_t* text, bool sort)
{
    if (IBlockObject* existing = vector.GetByID(id))
        return existing;
    SaveForUndo(&vector, text);
    IBlockObject* element = vector.Insert(END);
    if (!element)
        return nullptr;
    (void)element->SetID(id, 0);
    // Sorting comes after SetID, so the vector is sorted with the element's final id and not the
    // one it got on insertion.
    if (sort)
        vector.Sort(1);
    return element;
}

// The caller decides through the argument whether deletion is allowed. A refusal or an unknown id
// returns before SaveForUndo, so it leaves no empty undo step behind.
bool TGlobalData::Delete(TQVObjectVec& vector, std::uint32_t id, bool allowed, const char16_t* text)
{
    if (!allowed)
        return false;
    IBlockObject* element = vector.GetByID(id);
    if (!element)
        return false;
    SaveForUndo(&vector, text);
    vector.DeleteElem(element);
    return true;
}

// The id is taken as given, without a range check, and an existing logic with that id is returned
// instead of a second one.
IGlobalLogic* TGlobalData::AddGlobalLogic(std::uint32_t id)
{
    return dynamic_cast<IGlobalLogic*>(Add(*FGlobalLogics, id, u"Add Global Logic", true));
}

// Only a logic that carries nothing may go: no label, no source and no object tag. An id that is
// not in the vector gives false.
bool TGlobalData::CanDeleteGlobalLogic(std::uint32_t id)
{
    auto* logic = dynamic_cast<TQVObject*>(FGlobalLogics->GetByID(id));
    return logic && HasEmptyLabel(*logic) && !HoldsReference(*logic, u"Source")
           && !logic->HasObjectTag();
}

bool TGlobalData::DeleteGlobalLogic(std::uint32_t id)
{
    return Delete(*FGlobalLogics, id, CanDeleteGlobalLogic(id), u"Delete Global Logic");
}

IEncoder* TGlobalData::AddGlobalPot(std::uint32_t id)
{
    return dynamic_cast<IEncoder*>(Add(*FGlobalPots, id, u"Add Global Potentiometer", false));
}

// The same test as for logics, but the reference is looked for in "SourcePot".
bool TGlobalData::CanDeleteGlobalPot(std::uint32_t id)
{
    auto* pot = dynamic_cast<TQVObject*>(FGlobalPots->GetByID(id));
    return pot && HasEmptyLabel(*pot) && !HoldsReference(*pot, u"SourcePot")
           && !pot->HasObjectTag();
}

bool TGlobalData::DeleteGlobalPot(std::uint32_t id)
{
    return Delete(*FGlobalPots, id, CanDeleteGlobalPot(id), u"Delete Global Pot");
}

IGlobalLabel* TGlobalData::AddGlobalLabel(std::uint32_t id)
{
    return dynamic_cast<IGlobalLabel*>(Add(*FGlobalLabels, id, u"Add Global Label", false));
}

// A label has more to lose than a logic or pot, so its master device, value and name must be empty
// as well.
bool TGlobalData::CanDeleteGlobalLabel(std::uint32_t id)
{
    auto* label = dynamic_cast<TQVObject*>(FGlobalLabels->GetByID(id));
    return label && HasEmptyLabel(*label) && label->GetItemIDValue(u"MasterDevice") == 0
           && label->GetPropertyText(u"Value", nullptr, u"").empty()
           && label->GetPropertyText(u"Name", nullptr, u"").empty() && !label->HasObjectTag();
}

bool TGlobalData::DeleteGlobalLabel(std::uint32_t id)
{
    return Delete(*FGlobalLabels, id, CanDeleteGlobalLabel(id), u"Delete Global Label");
}

// Does nothing once there is a type, so both the read and InitDefaults can call it without
// producing a second default.
void TGlobalData::InitSnapshotTypes()
{
    if (FSnapshotTypes->Size() != 0)
        return;
    SaveForUndo(FSnapshotTypes.get(), u"Init SnapshotTypes");
    if (auto* type = dynamic_cast<TQVObject*>(FSnapshotTypes->Insert(END)))
        (void)type->SetLabel(u"(default)");
}

void TGlobalData::InitAutomationGlobalLogics()
{
    // The constant falls back to 0, in which case no logics are made.
    const auto wanted =
        static_cast<std::uint32_t>(GetConst(u"AUTOMATION_GLOBALLOGIC_RANGE", nullptr, 0));
    std::uint32_t count = wanted;
    // Logics beyond the range would have no address, and a huge constant would make
    // millions of logics and undo steps.
    if (count > GlobalLogicCount) {
        count = GlobalLogicCount;
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
                               u"Automation global logic range %u cut to %u", wanted, count);
    }
    if (count == 0)
        return;
    // Without a hardware database the untranslated key itself becomes the label text.
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    const Platform::UString system = database ? database->Translate(u"STR_PLAYOUTSYSTEM")
                                              : Platform::UString(u"STR_PLAYOUTSYSTEM");
    // Numbers start at 1. A constant of 3 makes sure of logics 1, 2 and 3 and labels them with the
    // system name and their number. Logics that exist are reused, and a label that is already
    // filled in stays, so running this again after an upgrade changes nothing the user has named.
    for (std::uint32_t number = 1; number <= count; ++number) {
        auto* logic =
            dynamic_cast<TQVObject*>(Add(*FGlobalLogics, number, u"Add Global Logic", true));
        if (logic && HasEmptyLabel(*logic))
            (void)logic->SetLabel(Platform::Format(u"%s %d", system, static_cast<int>(number)));
    }
}

// Collects the ids of all subscribers in all global resources and prefers the one after the
// highest. Gaps are searched only when that is not possible. Two results are special: 0 when there
// are no global resources, and 0xFFFFFFFF when the whole range is taken. The first id must not be
// greater than the last, since the search ends when it meets the last.
std::uint32_t TGlobalData::GetFreeSubscriberID(std::uint32_t first, std::uint32_t last)
{
    if (FGlobalResources->Size() == 0)
        return 0;
    // Starting at the first id keeps smaller ids from pulling the result below the range.
    std::uint32_t highest = first;
    std::set<std::uint32_t> taken;
    for (std::uint32_t index = 0; index < FGlobalResources->Size(); ++index) {
        auto* resource = dynamic_cast<TQVObject*>(FGlobalResources->GetByIndex(index));
        auto* subscribers =
            resource
                ? dynamic_cast<TBOBaseVector*>(resource->GetChildByID(GlobalResourceSubscribersID))
                : nullptr;
        for (std::uint32_t i = 0; subscribers && i < subscribers->Size(); ++i) {
            const std::uint32_t id = subscribers->GetByIndex(i)->GetID();
            taken.insert(id);
            highest = std::max(highest, id);
        }
    }
    // With a range of 100 to 200 and ids 100 and 105 taken, the answer is 106, although 101 is
    // free. If only 100 is taken, the highest equals the first, and the search below finds 101. It
    // also runs when the highest id is at or beyond the last.
    if (first < highest && highest < last)
        return highest + 1;
    // Up to last inclusive, without wrapping past 0xFFFFFFFF.
    for (std::uint32_t id = first;; ++id) {
        if (taken.count(id) == 0)
            return id;
        if (id == last)
            break;
    }
    return 0xFFFFFFFF;
}

// Merges another project's logics without overwriting any here. Where an id exists on both sides,
// the own logic stays and a difference in label or source is added to the report; ids unknown here
// get a new element. Another implementation of IGlobalData, or null, is ignored.
void TGlobalData::ImportGlobalLogics(IGlobalData* other, Platform::UString& report)
{
    auto* source = other ? dynamic_cast<TGlobalData*>(other) : nullptr;
    if (!source)
        return;
    TQVObjectVec& imported = *source->FGlobalLogics;
    for (std::uint32_t index = 0; index < imported.Size(); ++index) {
        auto* logic = dynamic_cast<TGlobalLogicBase*>(imported.GetByIndex(index));
        if (!logic)
            continue;
        const std::uint32_t id = logic->GetID();
        if (auto* own = dynamic_cast<TGlobalLogicBase*>(FGlobalLogics->GetByID(id))) {
            const TLogicID* ownSource = own->GetSource();
            const TLogicID* importedSource = logic->GetSource();
            // A missing source counts as 0, so a logic without a source matches one whose source
            // has the value 0.
            const bool same = own->GetLabelValue()->GetText() == logic->GetLabelValue()->GetText()
                              && (ownSource ? ownSource->GetValue() : 0)
                                     == (importedSource ? importedSource->GetValue() : 0);
            if (!same)
                report += Platform::Format(
                    u"Global Logic GL %d: Existent and imported data don't match.\n",
                    static_cast<int>(id));
            continue;
        }
        auto* copy = dynamic_cast<TQVObject*>(FGlobalLogics->Insert(END));
        if (!copy)
            continue;
        // The copy keeps the id its place in this vector gave it.
        const std::uint32_t given = copy->GetID();
        (void)copy->CopyFrom(*logic, nullptr);
        (void)copy->SetID(given, 0);
    }
    // Members are merged only if both sides have a system; an import does not create one here.
    if (FTalkbackSystem && other->GetTalkbackSystem())
        (void)FTalkbackSystem->ImportMembers(other->GetTalkbackSystem(), report);
}

// Walks the subscribers of every global resource and registers their logic ranges again. Elements
// of another type are passed over.
void TGlobalData::ReallocSubscriberLogicIDs()
{
    // A range read from a file keeps its address: it enters its space's lists again there.
    for (std::uint32_t index = 0; index < FGlobalResources->Size(); ++index) {
        auto* resource = dynamic_cast<TGlobalResource*>(FGlobalResources->GetByIndex(index));
        IBOBaseVector* subscribers = resource ? resource->GetSubscribers() : nullptr;
        for (std::uint32_t i = 0; subscribers && i < subscribers->Size(); ++i)
            if (auto* subscriber = dynamic_cast<TSubscriber*>(subscribers->GetByIndex(i)))
                (void)subscriber->LogicProvider().Reregister();
    }
}

// The getters hand out plain pointers while ownership stays here, so callers must not delete them
// or keep them longer than this object.
ILogicProviderID* TGlobalData::GetLogicProviderID()
{
    return FLogicProviderID.get();
}

IPotProviderID* TGlobalData::GetPotProviderID()
{
    return FPotProviderID.get();
}

IBOBaseVector* TGlobalData::GetSnapshotTypes()
{
    return FSnapshotTypes.get();
}

IBOBaseVector* TGlobalData::GetGlobalResources()
{
    return FGlobalResources.get();
}

IBOBaseVector* TGlobalData::GetGlobalLogics()
{
    return FGlobalLogics.get();
}

IBOBaseVector* TGlobalData::GetGlobalPots()
{
    return FGlobalPots.get();
}

IBOBaseVector* TGlobalData::GetGlobalLabels()
{
    return FGlobalLabels.get();
}

IBOBaseVector* TGlobalData::GetFonts()
{
    return FFontList.get();
}

IBOBaseVector* TGlobalData::GetCategories()
{
    return FCategories.get();
}

// The channels are the snapshot types themselves, in vector order. The list is a new one on each
// call, but its pointers belong to FSnapshotTypes and end with the elements they point to.
std::vector<IGlobalChannel*> TGlobalData::GetGlobalChannels()
{
    std::vector<IGlobalChannel*> types;
    for (std::uint32_t index = 0; index < FSnapshotTypes->Size(); ++index) {
        if (auto* type = dynamic_cast<TSnapshotType*>(FSnapshotTypes->GetByIndex(index)))
            types.push_back(type);
    }
    return types;
}

Platform::UString TGlobalData::GetInfoText() const
{
    return u"Global Control";
}

// Null until a read or InitDefaults has created the system, so callers have to check.
ITalkbackSystem* TGlobalData::GetTalkbackSystem()
{
    return FTalkbackSystem.get();
}

IAdministration* TGlobalData::GetAdministration()
{
    return FAdministration.get();
}

IQVDataHWInfo* TGlobalData::GetDataHWInfo()
{
    return FDataHWInfo.get();
}

IColorPalettes* TGlobalData::GetColorPalettes()
{
    return FColorPalettes.get();
}

IFontList* TGlobalData::GetFontList()
{
    return FFontList.get();
}

IDeviceLinks* TGlobalData::GetDeviceLinks()
{
    return FDeviceLinks.get();
}

}  // namespace Qvd_ns
