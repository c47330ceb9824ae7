/*
 * Runs a text search over a tree of objects in slices on the main thread and lists each hit as a
 * row. A run has two phases: the tree is walked and objects with search properties are collected
 * in FSearchData, then those entries are matched in order and the hits appended to FResults.
 * OnSearch settles the root, resets the run state, handles the first slice and queues the next; a
 * queued slice refreshes the list and queues its successor while FSearching holds. A new run or a
 * new root removes the queued slice before it resets what that slice works on.
 */
#include "EditControllerSearch.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>

namespace Qvlogic_ns {

using Platform::UString;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

namespace {

/// The count of the objects a search inspects: category 0x2000, level 5.
constexpr std::uint32_t SearchLogFlags = 0x2005;

// The needle must already be upper-cased, as SetSearchText leaves it; only the candidate is
// converted here. With the needle "PUMP", "Main pump 2" becomes "MAIN PUMP 2" and matches. An
// empty text never matches, not even an empty needle, which find would report at position 0.
bool Holds(const UString& text, const UString& upperNeedle)
{
    return !text.empty() && Platform::UpperCase(text).find(upperNeedle) != UString::npos;
}

/// Whether one of the tag's groups, the first of the manager's order, has a label that holds
/// the text: one hit however many groups match.
bool GroupLabelMatches(Bo_ns::IObjectTag& tag, const UString& upperNeedle)
{
    Bo_ns::IObjectTagManager* manager = tag.GetTagManager();
    Bo_ns::IBOBaseVector* groups = manager ? manager->GetGroups() : nullptr;
    // A tag without a manager, or a manager without groups, never enters the loop and gives no
    // match.
    for (std::uint32_t index = 0; groups && index < groups->Size(); ++index) {
        Bo_ns::IBlockObject* group = groups->GetByIndex(index);
        auto* edit = dynamic_cast<Bo_ns::IQXMEditObject*>(group);
        if (!group || !edit || !tag.HasGroup(static_cast<std::uint8_t>(group->GetID())))
            continue;
        if (Holds(edit->GetLabel(), upperNeedle))
            return true;
    }
    return false;
}

}  // namespace

// ---- Hits and searchables -------------------------------------------------------------------

TSearchResultItem::TSearchResultItem(Bo_ns::IBlockObject* block,
                                     Bo_ns::IQXMEditObject* object,
                                     std::uint32_t kind,
                                     Bo_ns::IQXMProperty* property,
                                     UString valueText,
                                     UString caption)
    : FObject(object)
    , FKind(kind)
    , FProperty(property)
    , FValueText(std::move(valueText))
    , FCaption(std::move(caption))
    , FBlock(block)
{}

UString TSearchResultItem::GetLabel() const
{
    // The rows ask after the object may have gone.
    if (!FObject || !Bo_ns::IBlockObject::IsBlockObject(FBlock, "TSearchResultItem::GetLabel"))
        return UString();
    // Reached only after FBlock has passed the liveness test; FObject must not be dereferenced
    // before that.
    return FObject->GetLabel();
}

void TEditControllerSearchData::Clear()
{
    // Both go together, because Count is kept by hand as the number of entries.
    Searchables.clear();
    Count = 0;
}

const TEditControllerSearchData::TSearchable*
TEditControllerSearchData::Find(const Bo_ns::IBlockObject* object) const
{
    // The scan compares addresses and never dereferences the objects. The pointer it returns leads
    // into the vector, so it holds only until the table is cleared or grows.
    for (const TSearchable& entry : Searchables)
        if (entry.Object == object)
            return &entry;
    return nullptr;
}

// ---- The controller -------------------------------------------------------------------------

TEditControllerSearch::TEditControllerSearch(Qxm_ctrls::IQXMEC_Container* owner,
                                             const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FSearchData(std::make_unique<TEditControllerSearchData>())
{
    FEnabledActions.Include(SearchAction);
}

// The queued slice captures this, so it is removed before the members it works on are destroyed.
TEditControllerSearch::~TEditControllerSearch()
{
    (void)Platform::MainThread::RemoveQueued(this);
    // The rows point at the results: they go first.
    ClearObjectLists();
}

void TEditControllerSearch::SetSearchText(Platform::UStringView text)
{
    FSearchText = Platform::UpperCase(text);
}

void TEditControllerSearch::SetSearchFlag(int flag, bool on)
{
    // The range is tested before the cast because bitset::set throws for a position past its end.
    // With LastFlag 100 the set has 101 bits, so 100 is taken while 101 and -1 do nothing.
    if (flag >= 0 && flag <= LastFlag)
        FSearchFlags.set(static_cast<std::size_t>(flag), on);
}

void TEditControllerSearch::SetSearchOption(int index, bool on)
{
    // The options are the first four flags: index 3 sets flag 3, while index 4 stops here although
    // SetSearchFlag would take it.
    if (index >= 0 && index < OptionCount)
        SetSearchFlag(index, on);
}

bool TEditControllerSearch::GetSearchOption(int index) const
{
    return index >= 0 && index < OptionCount && FSearchFlags.test(static_cast<std::size_t>(index));
}

UString TEditControllerSearch::GetElementTypeName()
{
    return u"Object Search";
}

void TEditControllerSearch::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    // The handler gets the current selection, not the clicked row; without a handler or a selected
    // list nothing happens.
    if (OnResultChosen)
        if (Bo_ns::TObjectsList* selection = GetSelectedList())
            OnResultChosen(*this, *selection);
}

bool TEditControllerSearch::RenameSelection(const UString& label,
                                            TQXMEditCtrlDragObject* /*params*/)
{
    // Without this test a label passed in during a refresh would replace the search text and
    // restart the run.
    if (IsGUIUpdating())
        return false;
    SetSearchText(label);
    (void)OnSearch();
    return false;
}

Bo_ns::IBlockObject* TEditControllerSearch::GetUndoObject(TQXMEditControllerAction /*actionID*/)
{
    return nullptr;
}

Bo_ns::IBlockObject* TEditControllerSearch::ResolveSearchRoot() const
{
    // The context may be the project itself or an object that leads to it through GetProject. With
    // the device option on, the object's device wins, and an object without one falls back to its
    // project. A context that is neither gives null, and a run from a null root collects nothing.
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(FContext);
    auto* project = dynamic_cast<Qvd_ns::IQVProject*>(FContext);
    if (!project && object)
        project = object->GetProject();
    if (GetSearchOption(OptionDeviceOnly) && object)
        if (auto* device = dynamic_cast<Bo_ns::IBlockObject*>(object->GetDevice()))
            return device;
    return dynamic_cast<Bo_ns::IBlockObject*>(project);
}

void TEditControllerSearch::TakeSearchRoot()
{
    Bo_ns::IBlockObject* root = ResolveSearchRoot();
    // An unchanged root leaves the table and a running search alone, so setting up the context
    // again does not interrupt it.
    if (root == FSearchRoot)
        return;
    FSearchRoot = root;
    (void)Platform::MainThread::RemoveQueued(this);
    FSearching = false;
    // Only the table is emptied: the pending stack is reset when the next collection starts, and
    // the old hits stay in FResults.
    FSearchData->Clear();
}

bool TEditControllerSearch::InitContext(Qxm_ctrls::TQXMEditControllerBase* /*remote*/)
{
    TakeSearchRoot();
    // The answer is true even when the root stayed the same.
    return true;
}

std::int32_t TEditControllerSearch::OnSearch()
{
    Qxminfo_ns::TFunctionProf profile(u"TEditControllerSearch::OnSearch");
    // The rows are listed only with a context: a pane the main window gave none searches the
    // active project, which becomes the context.
    if (!FContext)
        if (auto* project = dynamic_cast<Bo_ns::IBlockObject*>(GetActiveProject()))
            SetContext(project, false, nullptr);
    // The pane's device-only box counts from the next search on.
    TakeSearchRoot();
    // This must follow TakeSearchRoot, since the pending stack is seeded from FSearchRoot.
    StartRun();
    // The first slice runs at once; a larger project goes on from the main-thread queue, so
    // the action never holds the thread for long.
    (void)RunSlice();
    profile.Checkpoint(u"UpdateSearchables()");
    UpdateObjectsList();
    profile.Checkpoint(u"UpdateObjectsList()");
    QueueNextSlice();
    // The number can be 0 although hits follow later: with 2500 objects to a slice, a tree of 3000
    // is not yet fully collected at this point, so nothing has been matched.
    return static_cast<std::int32_t>(FResults.size());
}

// Puts the state of a run back to its beginning. The queued slice is removed first, so none left
// from the former run works on the new state. Moving the vector moves only the owning pointers:
// the last hits keep their addresses, while the assignment destroys those of the search before.
void TEditControllerSearch::StartRun()
{
    (void)Platform::MainThread::RemoveQueued(this);
    // The view may still hold the last hits for re-selection: they go one search later.
    FPreviousResults = std::move(FResults);
    // A vector that was moved from by assignment has unspecified contents, so it is emptied
    // explicitly.
    FResults.clear();
    FSearchData->Clear();
    FPending.clear();
    if (FSearchRoot)
        FPending.push_back(FSearchRoot);
    FMatched = 0;
    // Collecting is set even with nothing pending; the first slice then finds the stack empty and
    // ends the run without hits.
    FCollecting = true;
    FSearching = true;
}

// Both phases draw on one budget, a unit for each object popped or entry visited, so a slice can
// finish collecting and go on to matching. With a slice size of 2500 and 2000 objects that all
// have search properties, the first slice collects 2000 and visits 500 entries; the second visits
// the other 1500 and ends the run.
bool TEditControllerSearch::RunSlice()
{
    std::size_t budget = FSliceSize;
    while (budget > 0 && FCollecting) {
        // The change to matching costs no budget but needs some left: when the last object takes
        // the last unit, the next slice makes the change.
        if (FPending.empty()) {
            FCollecting = false;
            Qxminfo_ns::LogMessage(SearchLogFlags, u"Enumeration got %d objects for inspection",
                                   FSearchData->Count);
            break;
        }
        Bo_ns::IBlockObject* object = FPending.back();
        FPending.pop_back();
        CollectSearchables(object);
        --budget;
    }
    while (budget > 0 && !FCollecting && FMatched < FSearchData->Searchables.size()) {
        // FMatched moves on before the entry is tested, so a skipped entry is not visited again.
        // Collecting is over by now and this loop adds no entries, so the reference stays valid.
        // With an empty search text the entries are passed over and the run ends without hits.
        const TEditControllerSearchData::TSearchable& entry = FSearchData->Searchables[FMatched++];
        --budget;
        // An object deleted since it was collected is skipped.
        if (FSearchText.empty()
            || !Bo_ns::IBlockObject::IsBlockObject(entry.Object, "TEditControllerSearch::RunSlice"))
            continue;
        Inspect(entry.Object, entry.Properties);
    }
    // Tested after both loops, so an empty table ends the run in the same slice that finishes
    // collecting.
    if (!FCollecting && FMatched >= FSearchData->Searchables.size())
        FSearching = false;
    return FSearching;
}

void TEditControllerSearch::QueueNextSlice()
{
    if (!FSearching)
        return;
    // One slice is queued at a time, the next only after this one has run and its hits are listed.
    // The first argument is the key under which RemoveQueued(this) finds it.
    Platform::MainThread::Queue(this, [this] {
        (void)RunSlice();
        UpdateObjectsList();
        QueueNextSlice();
    });
}

// Collects without a budget, however large the tree is, and does no matching: FResults keeps the
// hits it had. A running search is dropped, since the table it was matching is rebuilt here.
void TEditControllerSearch::UpdateSearchables()
{
    const Qxminfo_ns::TQXMFI trace(u"TEditControllerSearch::UpdateSearchables");
    (void)Platform::MainThread::RemoveQueued(this);
    FSearchData->Clear();
    FPending.clear();
    if (FSearchRoot)
        FPending.push_back(FSearchRoot);
    FCollecting = true;
    FSearching = false;
    while (!FPending.empty()) {
        Bo_ns::IBlockObject* object = FPending.back();
        FPending.pop_back();
        CollectSearchables(object);
    }
    FCollecting = false;
    // Marks the whole table as visited, which together with the cleared FSearching leaves the
    // state of a finished run.
    FMatched = FSearchData->Searchables.size();
    Qxminfo_ns::LogMessage(SearchLogFlags, u"Enumeration got %d objects for inspection",
                           FSearchData->Count);
}

void TEditControllerSearch::CollectSearchables(Bo_ns::IBlockObject* object)
{
    if (!object)
        return;
    if (auto* qvObject = dynamic_cast<Qvd_ns::TQVObject*>(object)) {
        // The entry is made in place so that its property list is filled without a copy, and is
        // taken out again when the object has no search properties. Count rises only for entries
        // that stay, so it equals the table's size.
        TEditControllerSearchData::TSearchable& entry = FSearchData->Searchables.emplace_back();
        entry.Object = object;
        if (qvObject->GetSearchProperties(entry.Properties))
            ++FSearchData->Count;
        else
            FSearchData->Searchables.pop_back();
    }
    // Children are walked even when the object itself got no entry.
    if (!object->HasChilds())
        return;
    const Bo_ns::TBlockObjectSet* children = object->GetChildMap();
    if (!children)
        return;
    // Siblings by their ids: the map's own order is by address, which changes between runs,
    // and the hits are to come in the same order each time. The pending stack takes them
    // last first, so the walk stays the object before its children, in that order.
    std::vector<Bo_ns::IBlockObject*> sorted(children->begin(), children->end());
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](Bo_ns::IBlockObject* a, Bo_ns::IBlockObject* b) { return a->GetID() < b->GetID(); });
    // Children with the ids 1, 2 and 3 are pushed as 3, 2, 1, so 1 is popped first; its own
    // children then land above 2 and 3 and are visited before them.
    FPending.insert(FPending.end(), sorted.rbegin(), sorted.rend());
}

// Expects an object that the caller has found alive. The tests are independent and each match adds
// its own hit: an object whose title and two properties hold the text gives three rows.
void TEditControllerSearch::Inspect(Bo_ns::IBlockObject* object,
                                    const Bo_ns::TObjectsList& properties)
{
    auto* qvObject = dynamic_cast<Qvd_ns::TQVObject*>(object);
    Bo_ns::IQXMEditObject* edit = qvObject ? qvObject->AsEditObject() : nullptr;
    if (!edit)
        return;
    const UString& text = FSearchText;
    if (FSearchFlags.test(OptionTitles) && Holds(edit->GetLabel(), text))
        FResults.push_back(
            std::make_unique<TSearchResultItem>(object, edit, TSearchResultItem::KindTitle));
    if (FSearchFlags.test(OptionDescription)) {
        auto* taggable = dynamic_cast<Bo_ns::IQXMTaggableObject*>(object);
        // The tag may be null, and then both the group labels and the description are passed over.
        Bo_ns::IObjectTag* tag = taggable ? taggable->GetObjectTag(false) : nullptr;
        if (tag && GroupLabelMatches(*tag, text))
            FResults.push_back(std::make_unique<TSearchResultItem>(
                object, edit, TSearchResultItem::KindDescription));
        // Group labels and description text are tested separately, so one tag can give two hits of
        // the same kind, which show the same text in column 1.
        Bo_ns::TBVarString2* description = tag ? tag->GetDescription() : nullptr;
        if (description && Holds(description->GetText(), text))
            FResults.push_back(std::make_unique<TSearchResultItem>(
                object, edit, TSearchResultItem::KindDescription));
    }
    if (!FSearchFlags.test(OptionData))
        return;
    // Only the property test needs the manager, so an object without one can still have given
    // title and tag hits above.
    Bo_ns::TQXMPropertyManager* manager = qvObject->AsPropertyManager();
    if (!manager)
        return;
    for (const Bo_ns::TListObject& entry : properties) {
        const UString& name = entry.GetCaption();
        // The listing holds the property itself: no second look-up by name.
        Bo_ns::IQXMProperty* property = entry.GetObject<Bo_ns::IQXMProperty>();
        // An entry that carries only a caption is resolved by that name; a name that leads to no
        // property is skipped.
        if (!property)
            property = manager->FindProperty(name, false);
        if (!property)
            continue;
        UString value;
        (void)property->GetValueText(value, nullptr);
        const UString caption = PropertyCaptionOf(*qvObject, name);
        // The value and caption are stored in the hit as text, so its row goes on showing what was
        // found even if the property changes later.
        if (Holds(value, text) || Holds(caption, text))
            FResults.push_back(std::make_unique<TSearchResultItem>(
                object, edit, TSearchResultItem::KindProperty, property, value, caption));
    }
}

bool TEditControllerSearch::IsActionEnabled(TQXMEditControllerAction& actionID,
                                            TQXMEditCtrlDragObject* params)
{
    // Answered without asking the base class, so the search can also be started without a context,
    // which OnSearch then takes from the active project.
    if (actionID == SearchAction)
        return true;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

void TEditControllerSearch::InitActions()
{
    (void)AddAction(SearchAction, u"ECA_SEARCH", u"Search", nullptr, 0, u"");
}

void TEditControllerSearch::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    // The exclusion follows the base call, so that options set there cannot bring this one back.
    FOptions.Exclude(Qxm_ctrls::ecoAutoSelectFirst);
}

UString TEditControllerSearch::GetActionTypeText(TQXMEditControllerAction actionID)
{
    if (actionID == SearchAction)
        return u"Search";
    return TEditControllerQVBOBase::GetActionTypeText(actionID);
}

bool TEditControllerSearch::DoOnAction(TQXMEditControllerAction actionID,
                                       TQXMEditCtrlDragObject* params,
                                       bool& handled,
                                       bool& updateView)
{
    if (actionID == SearchAction) {
        handled = true;
        // OnSearch refreshes the list itself, now and after each queued slice, so no further
        // update is asked for.
        updateView = false;
        (void)OnSearch();
        return true;
    }
    return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
}

UString TEditControllerSearch::GetElementText(Bo_ns::IQXMEditObject* object,
                                              std::int32_t column,
                                              std::int32_t& /*index*/)
{
    // An element that is no hit shows its own label in whatever column is asked for, and a null
    // element shows nothing.
    auto* item = dynamic_cast<TSearchResultItem*>(object);
    if (!item)
        return object ? object->GetLabel() : UString();
    if (column != 1)
        return item->GetLabel();
    switch (item->GetKind()) {
    case TSearchResultItem::KindTitle:
        return u"in element title";
    case TSearchResultItem::KindDescription:
        return u"in description";
    // With the caption "Speed" and the value "50" the row reads: field 'Speed' is '50'.
    case TSearchResultItem::KindProperty:
        // The texts are the user's data: they go in as arguments, never as the format.
        return Platform::Format(u"field '%s' is '%s'", item->GetCaption(), item->GetValueText());
    default:
        return UString();
    }
}

void TEditControllerSearch::FillElementList(Bo_ns::TObjectsList* list,
                                            Bo_ns::TListObject* /*parent*/,
                                            std::int32_t /*level*/)
{
    if (!list)
        return;
    std::int32_t index = 0;
    // The rows point at hits that FResults owns, so a hit must outlive its row. A hit whose object
    // is gone is still listed, with an empty label, so the running number remains the hit's
    // position in FResults. Parent and level are not looked at: the list is flat.
    for (const std::unique_ptr<TSearchResultItem>& item : FResults)
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(item.get()), index++,
                                     item->GetLabel(), 0));
}

std::uint32_t TEditControllerSearch::GetControllerTypeID() const
{
    return ControllerTypeID;
}

}  // namespace Qvlogic_ns
