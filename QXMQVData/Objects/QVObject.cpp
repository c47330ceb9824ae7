/*
 * Implements the common base of the project model's objects: how one finds its project, device and
 * unit, names itself, upgrades its values, reads hardware constants, carries a tag and is copied.
 * Lookups climb the parent chain, while upgrades and the collection of ids go down through the
 * child map and take vectors element by element. Checks and repairs are filters that RunWalk sends
 * over the object. A copy is a round trip through a memory stream, in which the provider id is
 * blanked on writing and the target's own is put back after reading.
 */
#include "QVObject.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/Walks/BlockFilterDataFix.h>
#include <QXMData/Filters/Walks/BlockFilterDataValidator.h>
#include <QXMData/Filters/Walks/BlockFilterIDLocalizer.h>
#include <QXMData/Filters/Walks/BlockFilterRefSystem.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/DataUpgradeInfo.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Counted up in both constructors and down in the destructor. It is atomic so that counts from
// several threads do not get lost.
std::atomic<std::int32_t> LiveQVObjects{0};

// The constants' trace lines, written from formatter level 6 on.
constexpr std::uint32_t ConstLogFlags = 0x2006;
constexpr std::uint32_t UpdatedLogFlags = 0x2005;

// A snapshot's "LoadableTo" is repaired on every walk and means nothing to the user. The
// result holds its object by path, which is found from the top of the walked object's tree,
// so the check needs no application to resolve it.
bool IsMixerSnapshotLoadableTo(IQXMResultInfo& info, IBlockObject* top)
{
    // The fix filter names the property upper-cased.
    if (Platform::UpperCase(info.GetPropertyName()) != u"LOADABLETO")
        return false;
    IUIDAuto* reference = info.GetReference();
    IBlockObject* found = reference->GetObject();
    // The second way to resolve the object. Without a top only the reference itself can find it,
    // and an object that stays unfound makes the answer false, so the result is kept.
    if (!found && top)
        found = top->GetByUID(reference->GetUID());
    // The cast of a null pointer gives null, so an unresolved object runs through to the final
    // false.
    const auto* object = dynamic_cast<const IQXMClass*>(found);
    const TQXMClassInfo* classInfo = object ? object->GetClassInfo() : nullptr;
    return classInfo && classInfo->GetClassID()
           && *classInfo->GetClassID() == ClassID_TMixerSnapshot;
}

// Reads the id from the third class info parameter, index 2. Fewer than three parameters, or a
// text that is not one to nine decimal digits, gives 0: "17" gives 17, while "0x11", "-3" and an
// empty text give 0.
std::uint32_t IDFromClassInfo(const TQXMClassInfo* classInfo)
{
    if (!classInfo || classInfo->GetParamCount() < 3)
        return 0;
    // Only a plain decimal number: the number reader would also take hexadecimal forms.
    const Platform::UString text = classInfo->GetParams()[2].ToString();
    // Nine digits reach 999999999 at most, which fits into 32 bits, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 9)
        return 0;
    std::uint32_t id = 0;
    for (const char16_t c : text) {
        // One foreign character rejects the whole text instead of keeping the digits read so far:
        // "12a" gives 0, not 12.
        if (c < u'0' || c > u'9')
            return 0;
        // "205" builds up as 2, then 20, then 205.
        id = id * 10 + static_cast<std::uint32_t>(c - u'0');
    }
    return id;
}

// The request flag of a unit's fitted value.
constexpr std::int32_t FittedValueRequest = 0x10000000;

// Traces the answers GetConst takes from a unit, a part or a fitter. Those from the database's
// constants and the program constants are returned without a trace line.
void LogConst(const char16_t* format, const Platform::UString& name, const TResourceValue& value)
{
    Qxminfo_ns::LogMessage(ConstLogFlags, format, name, ResourceValueToText(value));
}

// The function blocks the unit's part mode enables: the part's default ones when the part
// has no such mode, none without the part.
std::uint32_t UnitFctBlockBits(IHWInfoDB& database, const IIOUnit& unit)
{
    Hwinfo_ns::IHWPartInfo* part = database.GetPart(unit.GetTypeID());
    if (!part)
        return 0;
    // A missing mode and a mode of another type both end as null here, and null selects the part's
    // default blocks.
    auto* mode =
        dynamic_cast<Hwinfo_ns::THWPartMode*>(database.GetPartMode(part, unit.GetModeID()));
    return mode ? mode->GetActiveFctBlockBits() : part->GetDefaultFctBlockBits();
}

void LogUpdated(Platform::UStringView text)
{
    Qxminfo_ns::LogMessage(UpdatedLogFlags, u"Updated object: %s", text);
}

// Holds addresses, not copies, so the table does not depend on the class ids of other translation
// units being initialised before it. The ids are read when IsTaggable builds its list. A class
// that is missing here gets no tag, since GetTagManagerFor gives null for its objects.
const TQXMClassID* const TaggableClassIDs[] = {
    &ClassID_TDeviceUser,
    &ClassID_TAuthGroup,
    &ClassID_TLogicFct,
    &ClassID_TLogicDelay,
    &ClassID_TClockLogic,
    &ClassID_TLevelDetect,
    &ClassID_TScript,
    &ClassID_TPotControl,
    &ClassID_TFaderCh,
    &ClassID_TOutputFct,
    &ClassID_TSuperOutputFct,
    &ClassID_TSwitchInsert,
    &ClassID_TGlobalLogic,
    &ClassID_TGlobalPot,
    &ClassID_TInputLogic,
    &ClassID_TOutputLogic,
    &ClassID_TIOChannel,
    &ClassID_TSelSource,
    &ClassID_TSelSourceList,
    &ClassID_TVirtualMixer,
    &ClassID_TVirtualKeysCarrier,
    &ClassID_TSelector,
    &ClassID_TSelectorLogic,
    &ClassID_TMixerSnapshot,
    &ClassID_TMixerTimer,
    &ClassID_TTFTView,
    &ClassID_TDownmix,
    &ClassID_TSnapshotLogic,
    &ClassID_TFixedProc,
    &ClassID_TSumBus,
    &ClassID_TCleanFeedBus,
    &ClassID_TKey,
    &ClassID_TPGMRoutingRule,
    &ClassID_TCombinedLogic,
    &ClassID_TGlobalLabel,
};

// Built on first use; the class registry frees it when it finishes.
std::unique_ptr<std::vector<TQXMClassID>>& TaggableClasses()
{
    // A null pointer means not built yet, which is also the state after FreeTaggableClasses.
    static std::unique_ptr<std::vector<TQXMClassID>> classes;
    return classes;
}

// Read from the database on first use.
std::optional<Platform::UString>& SearchExclusion()
{
    // No value means the database has not been asked yet; an empty text means it was asked and
    // excludes nothing.
    static std::optional<Platform::UString> text;
    return text;
}

}  // namespace

// Starts with the empty class id, which the code that makes the object replaces afterwards. The
// other constructor gets the id with the class info.
TQVObject::TQVObject(IBlockObject* parent, std::uint32_t id, bool registered, std::uint8_t options)
    : IQXMClass(&EmptyClassID)
    , TBlockObject(parent, id, registered, options)
    , TQXMPropertyManager(this)
    , FLabel(this, LabelMaxLength, u"", LabelOptions, nullptr)
{
    ++LiveQVObjects;
    SetBinaryFormat(1);
    ResolveProject();
}

// The object's id comes from the class info, and is 0 where that carries no plain number. It
// starts unregistered and without options.
TQVObject::TQVObject(IBlockObject* parent, TQXMClassInfo* classInfo)
    : IQXMClass(classInfo)
    , TBlockObject(parent, IDFromClassInfo(classInfo), false, 0)
    , TQXMPropertyManager(this)
    , FLabel(this, LabelMaxLength, u"", LabelOptions, nullptr)
{
    ++LiveQVObjects;
    SetBinaryFormat(1);
    ResolveProject();
}

TQVObject::~TQVObject()
{
    --LiveQVObjects;
}

std::int32_t TQVObject::GetInstanceCount()
{
    return LiveQVObjects;
}

// Takes over what AssignEditObject copies, and only from a source that is an edit object. The
// result is true in either case, so it does not tell whether anything was copied.
bool TQVObject::Assign(const IQXMClass& source)
{
    if (const auto* edit = dynamic_cast<const IQXMEditObject*>(&source))
        AssignEditObject(*edit);
    return true;
}

// The project is the root of the tree, so the cached pointer has to be looked up again when the
// object moves. A root that is not a project leaves null.
void TQVObject::ResolveProject()
{
    FProject = dynamic_cast<IQVProject*>(GetRoot());
}

IQVProject* TQVObject::GetProject() const
{
    // While a project root or its members are constructed the root is not yet a project,
    // so an object that found none asks again.
    if (!FProject)
        const_cast<TQVObject*>(this)->ResolveProject();
    return FProject;
}

// The cached project is renewed only after a move that the base class carried out; a refused one
// leaves it as it is.
bool TQVObject::SetParent(IBlockObject* parent)
{
    const bool moved = TBlockObject::SetParent(parent);
    if (moved)
        ResolveProject();
    return moved;
}

// Null without a project. Callers check for that, and their edits then go through unrecorded.
IUndoManager* TQVObject::GetUndoManager()
{
    IQVProject* project = GetProject();
    return project ? project->GetUndoManager() : nullptr;
}

// Starts at the parent, so a device does not answer with itself but with a device above it, if
// there is one. GetConst relies on this and tests the object itself first.
IBaseDevice* TQVObject::GetDevice() const
{
    return FindParentDevice(GetParent());
}

// The label operations go through the label value, which a class may keep elsewhere.
Platform::UString TQVObject::GetLabel() const
{
    // An empty label is replaced by the generated name, so the returned text does not show whether
    // a label is set; the label value does.
    const Platform::UString& text = GetLabelValue()->GetText();
    return text.empty() ? GetName() : text;
}

// Counts from 1 for the reader: type text "Fader" and id 4 give "(Fader 5)". In a vector with
// option bit 0x80 the id is shown as it is, here "(Fader 4)".
Platform::UString TQVObject::GetName() const
{
    std::uint32_t number = GetID() + 1;
    if (const auto* vector = dynamic_cast<const TQVObjectVec*>(GetParent());
        vector && (vector->GetOptions() & 0x80) != 0)
        number = GetID();
    return Platform::Format(u"(%s %d)", GetTypeText(), static_cast<std::int32_t>(number));
}

bool TQVObject::SetLabel(Platform::UStringView label)
{
    // Saved before the text changes, so that the undo step holds the object with its former label.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set", u"Label", label);
    return GetLabelValue()->SetText(label);
}

// GetLabel, SetLabel and GetInfoText all reach the label through here, so a class that keeps it
// elsewhere redirects the three together. The const_cast is needed because SetLabel writes through
// the pointer a const method returns.
TBBaseStringIntf* TQVObject::GetLabelValue() const
{
    return const_cast<TBVarString2*>(&FLabel);
}

// Shows the position in the parent counted from 1, not the id that GetName uses, and the bare
// label without the fallback to the generated name.
Platform::UString TQVObject::GetInfoText() const
{
    return Platform::Format(u"%s %d %s", GetTypeText(), GetIndexInParent() + 1,
                            GetLabelValue()->GetText());
}

// Takes the file version and the data version from the filter and upgrades the values first, so
// AfterUpgradeData meets values that are already converted.
void TQVObject::UpgradeData(TBlockFilter& filter)
{
    const TBlockFilterVersion& version = filter.GetVersion();
    UpgradeValues(TDataUpgradeInfo(TDataUpgradeInfo::ukRead, version.Values[bfvFileVersionRead],
                                   version.Values[bfvDataVersion]));
    AfterUpgradeData(filter);
}

bool TQVObject::UpgradeDataVersion(std::uint32_t from, std::uint32_t to)
{
    // Both calls are made before their results are joined. Written as one && expression, the
    // property upgrade would be skipped whenever the first answer is false.
    const bool can = CanUpgradeDataVersion(from, to);
    const bool upgraded = UpgradePropertiesVersion(from, to);
    return can && upgraded;
}

// Reports success in any case, so with this implementation UpgradeDataVersion returns what
// CanUpgradeDataVersion answered.
bool TQVObject::UpgradePropertiesVersion(std::uint32_t from, std::uint32_t to)
{
    UpgradeValues(TDataUpgradeInfo(TDataUpgradeInfo::ukVersion, from, to));
    return true;
}

// Goes one level down and leaves out the object itself; anything deeper is up to the child's own
// UpgradeDataVersion. A child that is a vector is asked as a whole first, and its elements are
// visited only when it answers false.
void TQVObject::UpgradeTree(std::uint32_t from, std::uint32_t to)
{
    const TBlockObjectSet* children = GetChildMap();
    if (!children)
        return;
    // A child's upgrade may add or drop children: walk a copy.
    const std::vector<IBlockObject*> list(children->begin(), children->end());
    for (IBlockObject* child : list) {
        if (auto* object = dynamic_cast<IQVObject*>(child)) {
            if (object->UpgradeDataVersion(from, to))
                LogUpdated(object->GetInfoText());
        } else if (auto* vector = dynamic_cast<TBOBaseVector*>(child)) {
            if (vector->UpgradeDataVersion(from, to)) {
                // The element name may be null; an empty text then takes its place in the log
                // line.
                LogUpdated(vector->GetElemName() ? vector->GetElemName() : u"");
                // The vector has reported its upgrade as done, so its elements must not be
                // upgraded a second time.
                continue;
            }
            // The size is asked again in each round, so the loop stays in range when an element's
            // upgrade changes the vector.
            for (std::uint32_t index = 0; index < vector->Size(); ++index) {
                auto* element = dynamic_cast<TQVObject*>(vector->GetByIndex(index));
                if (element && element->UpgradeDataVersion(from, to))
                    LogUpdated(element->GetInfoText());
            }
        }
    }
}

// Adds up the direct children and the elements of child vectors. The object's own count is not
// included, and children of other kinds add nothing.
std::int32_t TQVObject::SumChildItemCounts() const
{
    const TBlockObjectSet* children = GetChildMap();
    if (!children)
        return 0;
    std::int32_t sum = 0;
    for (IBlockObject* child : *children) {
        if (const auto* object = dynamic_cast<const TQVObject*>(child)) {
            sum += object->GetOwnItemCount();
        } else if (const auto* vector = dynamic_cast<const TBOBaseVector*>(child)) {
            for (std::uint32_t index = 0; index < vector->Size(); ++index) {
                if (const auto* element = dynamic_cast<const TQVObject*>(vector->GetByIndex(index)))
                    sum += element->GetOwnItemCount();
            }
        }
    }
    return sum;
}

// Without an id or a candidate there is nothing to compare and the check passes, as it does for a
// candidate that fits every device. Otherwise the candidate's device number must equal the block
// id of the id's device: a device with id 3 takes number 3 only. An id without a device is
// refused.
bool TQVObject::CheckSourceDevice(const ISourceIDValue* id,
                                  const ISourceCandidate* candidate,
                                  const void* /*record*/)
{
    if (!id || !candidate || candidate->PassesEveryDevice())
        return true;
    IBaseDevice* device = id->GetIDDevice();
    if (!device)
        return false;
    const auto* node = device->AsQVO() ? device->AsQVO()->AsBO() : nullptr;
    return node && candidate->GetDeviceNumber() == node->GetID();
}

bool TQVObject::CheckSourceLink(const ISourceIDValue* id,
                                const ISourceCandidate* candidate,
                                const void* /*record*/)
{
    // Unlike CheckSourceDevice, a missing candidate is refused here.
    if (!candidate)
        return false;
    IBaseDevice* from = candidate->GetCandidateDevice();
    IBaseDevice* own = id ? id->GetIDDevice() : nullptr;
    // The comparison also covers the case of neither side having a device. A candidate without a
    // device passes whatever the id's device is.
    if (!candidate->NeedsLinkCheck() || own == from || !from)
        return true;
    // An object outside any device needs only the candidate's side to pass; otherwise both sides
    // must. The id's device is asked with 0 and the candidate's with 1, so the two are not
    // interchangeable.
    if (!GetDevice() && from->TestLink(1))
        return true;
    return own && own->TestLink(0) && from->TestLink(1);
}

// Appends the object's own provider, its logic, pot and signal ranges, and then those of its
// children. The second TListObject argument keeps the kinds apart: 0, 3, 4, and 2 or 1 for
// signals. The interfaces are tested one by one, so an object with several of them adds entries
// for each.
void TQVObject::CollectItemIDs(TObjectsList& list, std::int32_t selector, bool recurse)
{
    if (IItemIDProvider* provider = GetOwnIDProvider())
        list.Add(TListObject(provider, 0, provider->GetGenericText(this), 0));
    if (auto* logic = dynamic_cast<ILogicIDProviding*>(this)) {
        // The logic calls know only zero or not zero, so selectors 1 and 2 give the same ranges
        // here, while the pot calls below get the number itself.
        const std::int32_t count = logic->GetLogicProviderCount(selector != 0);
        for (std::int32_t index = 0; index < count; ++index) {
            if (ILogicProviderID* range = logic->GetLogicProvider(index, selector != 0))
                list.Add(TListObject(&range->AsClass(), 3, range->GetText(true), 0));
        }
    }
    if (auto* pots = dynamic_cast<IPotIDProviding*>(this)) {
        const std::uint32_t count = pots->GetPotProviderCount(selector);
        for (std::uint32_t index = 0; index < count; ++index) {
            IPotProviderID* provider = pots->GetPotProvider(index, selector);
            // A missing pot provider still gets an entry, with a null object and an empty text, so
            // the entries keep step with the pot indexes. A missing logic range is left out.
            list.Add(TListObject(provider ? provider->AsClass() : nullptr, 4,
                                 provider ? provider->GetText(0, false) : Platform::UString(), 0));
        }
    }
    if (auto* signals = dynamic_cast<ISignalProvidingObject*>(this)) {
        const std::uint32_t count = signals->GetProviderCount();
        // An output gets kind 2, anything else kind 1.
        for (std::uint32_t index = 0; index < count; ++index)
            list.Add(TListObject(dynamic_cast<IQXMClass*>(signals->GetProvider(index)),
                                 signals->IsOutputProvider(index) ? 2 : 1,
                                 signals->GetAudioIDProviderText(index), 0));
    }
    const TBlockObjectSet* children = recurse ? GetChildMap() : nullptr;
    if (!children)
        return;
    // The loop runs on a copy, so its iterators stay valid if the child set changes during the
    // nested calls.
    const std::vector<IBlockObject*> nodes(children->begin(), children->end());
    for (IBlockObject* child : nodes) {
        if (auto* object = dynamic_cast<TQVObject*>(child)) {
            object->CollectItemIDs(list, selector, recurse);
        } else if (auto* vector = dynamic_cast<TBOBaseVector*>(child)) {
            for (std::uint32_t index = 0; index < vector->Size(); ++index) {
                if (auto* element = dynamic_cast<TQVObject*>(vector->GetByIndex(index)))
                    element->CollectItemIDs(list, selector, recurse);
            }
        }
    }
}

// Makes the next GetSearchProperties read the exclusion text again. Without this call a text from
// an earlier database stays in use.
void TQVObject::FreeSearchExclusion()
{
    SearchExclusion().reset();
}

// Lists the properties and then strikes out those whose caption occurs in the exclusion text of
// the hardware database.
bool TQVObject::GetSearchProperties(TObjectsList& list)
{
    ListProperties(list, true, u"");
    std::optional<Platform::UString>& excluded = SearchExclusion();
    if (!excluded) {
        IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        // Nothing is remembered without a database, so a later call tries again; the list stays
        // unfiltered for now.
        if (!database)
            return true;
        const std::uint32_t hash = database->GetStringHash(u"ExcludeSearchProps");
        // A database without the text is remembered as an empty one, so it is not asked again on
        // each call.
        excluded = database->HasString(hash) ? Platform::UpperCase(database->GetStringByID(hash))
                                             : Platform::UString();
    }
    if (excluded->empty())
        return true;
    // The caption is searched as a part of the whole text: with "LABEL,COLOR" the captions LABEL
    // and COLOR go, and LAB would go too. An empty caption is kept by its own test, as it would be
    // found in any text.
    for (auto entry = list.begin(); entry != list.end();) {
        // Case-sensitive on purpose: a listed name with lower-case letters stays.
        if (!entry->GetCaption().empty()
            && excluded->find(entry->GetCaption()) != Platform::UString::npos)
            entry = list.Erase(entry);
        else
            ++entry;
    }
    return true;
}

void TQVObject::FreeTaggableClasses()
{
    TaggableClasses().reset();
}

// Compares class ids by value with the list it builds on first use. A derived class with an id of
// its own needs its own entry, and an object without a class id is not taggable.
bool TQVObject::IsTaggable() const
{
    std::unique_ptr<std::vector<TQXMClassID>>& classes = TaggableClasses();
    if (!classes) {
        classes = std::make_unique<std::vector<TQXMClassID>>();
        for (const TQXMClassID* id : TaggableClassIDs)
            classes->push_back(*id);
    }
    const TQXMClassID* id = GetClassInfo()->GetClassID();
    return id && std::find(classes->begin(), classes->end(), *id) != classes->end();
}

// Null has more than one cause: a class that takes no tags, no project, or a project without a tag
// manager.
IObjectTagManager* TQVObject::GetTagManagerFor()
{
    if (!IsTaggable())
        return nullptr;
    IQVProject* project = GetProject();
    return project ? project->GetTagManager() : nullptr;
}

// Returns the tag that is there and makes one only on request. A new tag becomes a single undo
// step when there is an undo manager, and is made without a record otherwise.
IObjectTag* TQVObject::GetObjectTag(bool create)
{
    IObjectTagManager* tags = GetTagManagerFor();
    if (!tags)
        return nullptr;
    IObjectTag* tag = tags->FindTag(this);
    if (tag || !create)
        return tag;
    IUndoManager* undo = GetUndoManager();
    // Opened before AddTag, so that anything recorded while the tag is made falls into the same
    // step.
    if (undo)
        undo->BeginEditOperation();
    tag = tags->AddTag(this);
    // The operation is closed even when AddTag gave null, because Begin and End have to stay
    // paired; only the save depends on the tag.
    if (undo) {
        if (tag)
            undo->SaveObject(this, u"Assign new object tag", u"", u"");
        undo->EndEditOperation(u"Add new object tag");
    }
    return tag;
}

// An empty tag counts as none. The false keeps the question from creating a tag.
bool TQVObject::HasObjectTag()
{
    IObjectTag* tag = GetObjectTag(false);
    return tag && !tag->IsEmpty();
}

// Shares the work with DeleteObjectTag: this one takes only an empty tag, the other only one with
// content. GetTagManagerFor needs no null check here, since the tag was just found through it.
bool TQVObject::RemoveEmptyObjectTag()
{
    IObjectTag* tag = GetObjectTag(false);
    return tag && tag->IsEmpty() && GetTagManagerFor()->DeleteTag(this);
}

bool TQVObject::DeleteObjectTag()
{
    IObjectTag* tag = GetObjectTag(false);
    return tag && !tag->IsEmpty() && GetTagManagerFor()->DeleteTag(this);
}

// Gives the real parent unless the object is assigned to a virtual mixer of its device. Then the
// mixer's view onto the real parent takes its place. Without such a view an I/O unit goes to a
// unit collection or its container, and any other object to the mixer itself.
IBlockObject* TQVObject::GetPresentationParent()
{
    const auto* child = dynamic_cast<const IVirtualMixerVirtualChild*>(this);
    IBaseDevice* device = GetDevice();
    if (!child || !device || child->GetMixerID() == IVirtualMixerVirtualChild::NoMixer)
        return GetParent();
    IVirtualMixer* mixer = device->GetVirtualMixer(child->GetMixerID());
    if (!mixer)
        return GetParent();
    IQVRedirector* const views[] = {mixer->GetFaderChannels(), mixer->GetFaders(),
                                    mixer->GetSumBuses(), mixer->GetCleanFeedBuses()};
    for (IQVRedirector* view : views) {
        // A view is recognised by its target, so the parent must be the very object that the
        // redirector points at.
        if (view && view->AsBO() && view->GetTarget() == GetParent())
            return view->AsBO();
    }
    auto* unit = dynamic_cast<IIOUnit*>(this);
    if (!unit)
        return mixer->AsBO();
    // Kind 4 goes to collection 0 and its container is not asked; other units use their container,
    // with collection 1 when they have none.
    if (unit->GetUnitKind() == 4)
        return device->GetUnitCollection(0);
    IBlockObject* container = unit->GetContainer();
    return container ? container : device->GetUnitCollection(1);
}

// The climb begins at the object itself, so a unit answers with itself, unlike GetDevice.
IIOUnit* TQVObject::GetIOUnit() const
{
    for (const IBlockObject* node = this; node; node = node->GetParent()) {
        if (auto* unit = Bo_ns::CachedCast<IIOUnit>(const_cast<IBlockObject*>(node)))
            return unit;
    }
    return nullptr;
}

IAllocProvider* TQVObject::GetAllocProvider() const
{
    IBaseDevice* device = GetDevice();
    return device ? device->AsAllocProvider() : nullptr;
}

IIOUnit* TQVObject::FindUnit(const TUnitItemIdent& ident) const
{
    IQVProject* project = GetProject();
    return project ? project->FindUnit(ident) : nullptr;
}

// The provider given is used for its direction only. The answer comes from this object's device,
// even when the provider belongs to another one.
IAudioIDProvider* TQVObject::GetDeviceProviderPart(const IAudioIDProvider* provider) const
{
    IBaseDevice* device = GetDevice();
    if (!device || !provider)
        return nullptr;
    return provider->IsOutput() ? device->GetOutputIDProvider() : device->GetInputIDProvider();
}

// An unknown property, a failed read and a value that is no item id reference all give 0, which
// cannot be told apart from a reference with id 0.
std::uint32_t TQVObject::GetItemIDValue(Platform::UStringView name)
{
    IQXMProperty* property = FindProperty(name, false);
    TQXMPropertyData value;
    if (!property || !property->GetValue(value))
        return 0;
    const auto* reference = dynamic_cast<const IItemIDRefBase*>(value.AsObject());
    return reference ? reference->GetID() : 0;
}

// Asks from the narrowest source to the widest and stops at the first hit: the unit's fitted
// value, the defines of its part, the fitter's global defines, the database's constants, the
// program constants and last the caller's default. The first two are asked only for a device of
// kind KindFamily.
std::int32_t
TQVObject::GetConst(Platform::UStringView name, IQXMClass* object, std::uint32_t defaultValue)
{
    const Platform::UString upper = Platform::UpperCase(name);
    // Asked for every constant an object reads, so the casts are the remembered ones.
    auto* target = object ? Bo_ns::CachedCast<TQVObject>(object) : this;
    // A device's own constants come from its parts as those of the objects inside it do.
    auto* device = Bo_ns::CachedCast<IBaseDevice>(target);
    // The target is null when the object given is no TQVObject, hence the check before it is asked
    // for its device.
    if (!device && target)
        device = target->GetDevice();
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (device && device->DeviceKind() == IBaseDevice::KindFamily) {
        IIOUnit* unit = target->GetIOUnit();
        // An object with no unit above it, such as the device itself, uses the device's unit 1.
        if (!unit)
            unit = device->GetIOUnit(1);
        if (unit) {
            TResourceValue fitted;
            Hwinfo_ns::IHWFitter* fitter = device->GetCurrentFitter();
            const auto* unitNode = Bo_ns::CachedCast<const IBlockObject>(unit);
            // A fitted value counts only once the fitting is done and the unit is not being
            // updated. Otherwise the value stays as constructed and the part's defines are asked.
            if (fitter && unitNode && !unit->IsUpdating()
                && device->GetHWFittingState() == IBaseDevice::FittingDone)
                fitted.Assign(fitter->GetPartValue(static_cast<std::int32_t>(unitNode->GetID()),
                                                   upper, FittedValueRequest));
            if (IsDefinedResourceValue(fitted)) {
                LogConst(u"GetConst: <%s> source=PART_RESOURCE value=%s", upper, fitted);
                return fitted.Value;
            }
            // Without a fitting that holds, or with one that has no value of the name, the
            // part's own defines still answer.
            if (database) {
                const TResourceValue defined = database->GetPartValue(
                    unit->GetTypeID(), UnitFctBlockBits(*database, *unit), upper);
                // Only a define is accepted here, while the fitter's global value below may be of
                // any kind but rkNone.
                if (defined.Kind == TResourceKind::rkDefine) {
                    LogConst(u"GetConst: <%s> source=PART_DEFINE value=%s", upper, defined);
                    return defined.Value;
                }
            }
        }
    }
    if (device) {
        Hwinfo_ns::IHWFitter* fitter = device->GetCurrentFitter();
        // The fitter finds a define by the hash of its name and the hash comes from the database,
        // so both are needed.
        if (fitter && database) {
            const TResourceValue global = fitter->GetDefine(database->GetStringHash(upper));
            if (global.Kind != TResourceKind::rkNone) {
                LogConst(u"GetConst: <%s> source=GLOBAL_CONST value=%s", upper, global);
                return global.Value;
            }
        }
    }
    if (database) {
        const TResourceValue found = database->GetConstByName(upper);
        if (found.Kind == TResourceKind::rkDefine)
            return found.Value;
    }
    // The program constants cannot tell a 0 from a name they lack, so 0 leaves the choice
    // to the caller's default.
    const std::int32_t value = TConstants::Instance().GetConst(upper, target);
    // With a default of 8, a constant of 5 comes back as 5 and a constant of 0 as 8.
    return value == 0 ? static_cast<std::int32_t>(defaultValue) : value;
}

// Sends a filter over this object with the project's id check switched off. The check is on again
// on both ways out, also when the filter throws, whatever its state was before. Without a project
// there is nothing to switch and the walk runs all the same.
template <class TWalk>
TFilterResult TQVObject::RunWalk(TWalk& filter, const char16_t* elemName)
{
    IQVProject* project = GetProject();
    IItemRegister* items = project ? project->AsIR() : nullptr;
    if (items)
        items->SetNoIDCheck(true);
    TFilterResult result = frError;
    try {
        result = filter.Write(elemName, this);
    } catch (...) {
        if (items)
            items->SetNoIDCheck(false);
        throw;
    }
    if (items)
        items->SetNoIDCheck(false);
    return result;
}

// Any filter result other than frOk means false. Nothing is repaired here; that is left to
// FixData.
bool TQVObject::ValidData()
{
    TBlockFilterDataValidator validator(2);
    return RunWalk(validator, u"Project") == frOk;
}

// The results may be null for a caller that needs only the answer. True means that the walk found
// something to repair or did not end with frOk; a snapshot's "LoadableTo" counts towards that
// although it is left out of the copied results.
bool TQVObject::FixData(IQXMResultInfos* results)
{
    TBlockFilterDataFix fix(2);
    const TFilterResult result = RunWalk(fix, u"Project");
    IQXMResultInfos* found = fix.GetResultInfos();
    TBOBaseVector* from = found ? found->GetObjectVector()->GetBaseVector() : nullptr;
    // The fix filter keeps result 0 for a repair; the repair shows in its results.
    const bool repaired = result != frOk || (from && from->Size() > 0);
    if (results && from) {
        IBlockObject* top = this;
        while (top->GetParent())
            top = top->GetParent();
        for (std::uint32_t index = 0; index < from->Size(); ++index) {
            auto* info = dynamic_cast<IQXMResultInfo*>(from->GetByIndex(index));
            if (!info || IsMixerSnapshotLoadableTo(*info, top))
                continue;
            auto* source = dynamic_cast<IQXMClass*>(info);
            // An empty entry is added to the caller's list and then filled, so that the list does
            // not depend on the entries of the local filter.
            auto* copy = dynamic_cast<IQXMClass*>(TQXMResultInfos::Add(results, nullptr));
            if (source && copy)
                copy->Assign(*source);
        }
    }
    // Sent on every call, also when nothing was repaired or copied, but only where an application
    // exists.
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp())
        Platform::SendMessage(app->GetHandle(), QXM_WM_RESULTINFOS_CHANGED, 0, 0);
    return repaired;
}

void TQVObject::LocalizeIDs()
{
    // The filter's result is dropped by the void cast; an exception still reaches the caller
    // through RunWalk.
    TBlockFilterIDLocalizer localizer(2);
    (void)RunWalk(localizer, u"QVObject");
}

// Null for an object that provides no ids as well as for one whose provider is missing. The
// callers treat both as having no provider.
IItemIDProvider* TQVObject::GetOwnIDProvider()
{
    auto* providing = dynamic_cast<IItemIDProviding*>(this);
    return providing ? providing->GetItemIDProvider() : nullptr;
}

TFilterResult TQVObject::SaveToStream(Platform::TStream& stream, const TBlockFilterVersion* version)
{
    // A copy must not carry the provider's id: pasted, it would be the original's twin.
    IItemIDProvider* provider = GetOwnIDProvider();
    // The value for no id belongs to the schema, so a provider without one keeps its id during the
    // write.
    if (provider && provider->GetSchema())
        provider->SetIDEx(provider->GetSchema()->NoneID, false);
    TFilterResult result = frError;
    {
        // The inner block ends the filter's life before the id is put back, so its destructor
        // still meets the blanked provider.
        TBinaryFilter32 filter(&stream, bffNoHeader, version);
        result = filter.Write(u"BO", this);
    }
    // The provider gets the object's own id back, also when the filter reported an error.
    if (provider)
        provider->SetIDEx(GetID(), false);
    return result;
}

// Replaces the object's content by that of the stream but keeps its identity. On a failed read the
// former content is read back from the image, and the result still reports the failure.
TFilterResult TQVObject::LoadFromStream(Platform::TStream& stream,
                                        const TBlockFilterVersion* version)
{
    // The read replaces the whole content, so a stream that breaks off would leave the object
    // empty: its image is kept to put it back.
    Platform::TMemoryStream backup;
    // Without an image there would be no way back, so the load ends here, with the children still
    // in place.
    if (!WriteBlockImage(this, backup, version, true))
        return frError;
    // Noted before the read and given to the provider at the end, after success and failure alike,
    // because SaveToStream writes a blanked provider id.
    const std::uint32_t ownID = GetID();
    IItemIDProvider* provider = GetOwnIDProvider();
    ResetChildren();
    // The reading mark is set only for objects without a provider; the line after the read clears
    // it in both cases.
    if (!provider)
        SetOptions(static_cast<std::uint8_t>(GetOptions() | OptionReading));
    TFilterResult result = frError;
    {
        TBinaryFilter32 filter(&stream, bffNoHeader, version);
        result = filter.Read(u"BO", this);
    }
    SetOptions(static_cast<std::uint8_t>(GetOptions() & ~OptionReading));
    if (!IsFilterSuccess(result)) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               u"Could not read %s from the stream: result %d", GetInfoText(),
                               static_cast<std::int32_t>(result));
        // The broken read may have left some children behind. They have to go before the image is
        // read back, or they would mix with the restored ones.
        ResetChildren();
        (void)ReadBlockImage(this, backup, version, true);
    } else {
        // Only a successful read gets this second walk, and its result does not change what the
        // caller receives.
        TBlockFilterRefSystem references(16, true);
        (void)references.Write(u"QVObjectCopy", this);
    }
    if (provider)
        provider->SetIDEx(ownID, false);
    return result;
}

// Copies by writing the source into memory and reading it back here. Both directions must use the
// same version, so a null one is replaced by ProjectDataVersion() before either starts.
TFilterResult TQVObject::CopyFrom(IQVObject& source, const TBlockFilterVersion* version)
{
    const TBlockFilterVersion* used = version ? version : &ProjectDataVersion();
    auto* from = dynamic_cast<TQVObject*>(&source);
    if (!from)
        return frError;
    Platform::TMemoryStream stream;
    const TFilterResult written = from->SaveToStream(stream, used);
    // A failed write ends the copy before this object is touched.
    if (!IsFilterSuccess(written))
        return written;
    // The stream stands at its end after the write; without the rewind the read would find no
    // data.
    stream.SetPosition(0);
    return LoadFromStream(stream, used);
}

// Starts above the object, so an object of the wanted class does not find itself. The nearest
// match wins, and the class id must be equal: a derived class with its own id does not count. A
// null object gives null.
IQVObject* FindParentOfClass(const IBlockObject* object, const TQXMClassID& classID)
{
    for (IBlockObject* node = object ? object->GetParent() : nullptr; node;
         node = node->GetParent()) {
        auto* qvo = dynamic_cast<IQVObject*>(node);
        const IQXMClass* identity = qvo ? qvo->AsCO() : nullptr;
        if (identity && identity->GetClassInfo()->GetClassID()
            && *identity->GetClassInfo()->GetClassID() == classID)
            return qvo;
    }
    return nullptr;
}

// Includes the node it is given, which is why TQVObject::GetDevice passes its parent. The nearest
// device wins, and a null object gives null.
IBaseDevice* FindParentDevice(IBlockObject* object)
{
    for (IBlockObject* node = object; node; node = node->GetParent()) {
        if (auto* device = Bo_ns::CachedCast<IBaseDevice>(node))
            return device;
    }
    return nullptr;
}

}  // namespace Qvd_ns
