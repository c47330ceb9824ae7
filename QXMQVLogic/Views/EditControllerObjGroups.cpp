#include "EditControllerObjGroups.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/ColorDialog.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMData/Undo/ObjectGroup.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMUtil/App/QXMApp.h>

#include <algorithm>
#include <unordered_set>

namespace Qvlogic_ns {

using Platform::UString;

namespace {

constexpr Qxm_ctrls::TQXMEditControllerAction ObjGroupsSupportedActions[] = {
    Qxm_ctrls::ecaAdd, Qxm_ctrls::ecaDelete, TEditControllerObjGroups::ColorAction};

Bo_ns::IQXMTaggableObject* TaggableOf(Bo_ns::IBlockObject* object)
{
    auto* projectObject = dynamic_cast<Qvd_ns::IQVObject*>(object);
    return projectObject ? projectObject->AsTaggable() : nullptr;
}

/// The action a controller announces when it takes objects away besides deleting them.
constexpr Qxm_ctrls::TQXMEditControllerAction RemovingAction = 177;
/// What a new controller's link to this one carries: its actions' runs.
constexpr std::uint32_t RemovalLinkReason = 0x40;

/// The address of the object's edit face, as others' lists hold it; none without one.
const void* EditAddressOf(Bo_ns::IBlockObject* object)
{
    return dynamic_cast<Bo_ns::IQXMEditObject*>(object);
}

UString UIDTextOf(Bo_ns::IBlockObject* object)
{
    Bo_ns::TUID uid;
    return object && object->GetUID(uid) ? uid.ToText() : UString();
}

}  // namespace

// ---- References ----------------------------------------------------------------------------

TEditControllerObjGroupsData::TFindUIDByBO::TFindUIDByBO(Bo_ns::IBlockObject* object)
    : FText(UIDTextOf(object))
{}

bool TEditControllerObjGroupsData::TFindUIDByBO::operator()(const Bo_ns::TUID& uid) const
{
    return !FText.empty() && uid.ToText() == FText;
}

void TEditControllerObjGroupsData::Add(Bo_ns::IBlockObject* object)
{
    Bo_ns::TUID uid;
    (void)object->GetUID(uid);
    ObjRefs.push_back(object);
    UIDObjRefs.push_back(uid);
}

bool TEditControllerObjGroupsData::Remove(Bo_ns::IBlockObject* object)
{
    const auto found = std::find(ObjRefs.begin(), ObjRefs.end(), object);
    if (found == ObjRefs.end())
        return false;
    // References and UIDs share their order, so the position finds the UID without asking
    // an object that may be on its way out.
    const auto position = found - ObjRefs.begin();
    (void)ObjRefs.erase(found);
    if (position < static_cast<std::ptrdiff_t>(UIDObjRefs.size()))
        (void)UIDObjRefs.erase(UIDObjRefs.begin() + position);
    return true;
}

void TEditControllerObjGroupsData::Clear()
{
    ObjRefs.clear();
    UIDObjRefs.clear();
}

// ---- Controller ----------------------------------------------------------------------------

TEditControllerObjGroups::TEditControllerObjGroups(Qxm_ctrls::IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (Qxm_ctrls::TQXMEditControllerAction action : ObjGroupsSupportedActions)
        FEnabledActions.Include(action);
    SetDispatching(true);
}

TEditControllerObjGroups::~TEditControllerObjGroups()
{
    SetDispatching(false);
}

void TEditControllerObjGroups::SetDispatching(bool on)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app || GetWindowHandle() == 0)
        return;
    (void)app->SetMessageDispatching(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, GetWindowHandle(),
                                     on, on);
    (void)app->SetMessageDispatching(Qxm_ctrls::QXM_WM_EC_CREATED, GetWindowHandle(), on, on);
}

void TEditControllerObjGroups::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(Qxm_ctrls::ecoTreeMode);
}

bool TEditControllerObjGroups::InitContext(Qxm_ctrls::TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* groups = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    auto* node = dynamic_cast<Bo_ns::IBlockObject*>(groups);
    auto* manager = node ? dynamic_cast<Bo_ns::IObjectTagManager*>(node->GetParent()) : nullptr;
    if (groups == FData.Groups && manager == FData.TagManager)
        return false;
    FData.Groups = groups;
    FData.TagManager = manager;
    // Sleep takes the context and waking gives it back: the objects wait in their UIDs.
    const Qxm_ctrls::TQXMControllerMode mode = GetControllerMode();
    const bool sleeping = mode == Qxm_ctrls::TQXMControllerMode::cmHibernate
                          || mode == Qxm_ctrls::TQXMControllerMode::cmSleep
                          || mode == Qxm_ctrls::TQXMControllerMode::cmWakeUp;
    if (!sleeping) {
        const Bo_ns::TObjectsList none(u"ECObjGrps_Empty", nullptr);
        SetObjects(none);
    }
    return true;
}

bool TEditControllerObjGroups::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return false;
}

std::uint32_t TEditControllerObjGroups::GetControllerTypeID() const
{
    return ControllerTypeID;
}

void TEditControllerObjGroups::InitActions()
{
    (void)AddAction(Qxm_ctrls::ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    (void)AddAction(Qxm_ctrls::ecaDelete, u"ECA_DEL", u"Remove", nullptr, 0, u"");
    (void)AddAction(
        ColorAction, u"ECA_COLOR", u"Color...",
        [this](Platform::Ui::TAction*) { (void)SelectColor(); }, 0, u"");
}

bool TEditControllerObjGroups::IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                                               Qxm_ctrls::TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case Qxm_ctrls::ecaAdd:
        return true;
    case Qxm_ctrls::ecaDelete:
    case ColorAction:
        return GetSelectedCount() > 0;
    case TagAction:
        return !FTaggables.empty() && GetSelectedCount() > 0;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

bool TEditControllerObjGroups::SelectColor()
{
    auto* group = dynamic_cast<Bo_ns::IObjectGroup*>(GetFirstSelected());
    if (!group)
        return false;
    Platform::Ui::TColor color = group->GetColor();
    if (!Platform::Ui::ExecuteColorDialog(color, 0) || !group->SetColor(color))
        return false;
    UpdateVisualizer();
    return true;
}

Platform::Ui::TColor TEditControllerObjGroups::GetElementTagColor(
    Bo_ns::IQXMEditObject* object, std::int32_t& column, std::vector<Platform::Ui::TColor>* colours)
{
    auto* group = dynamic_cast<Bo_ns::IObjectGroup*>(object);
    if (!group || column != 0)
        return 0;
    if (colours)
        colours->assign(1, group->GetColor());
    return group->GetColor();
}

UString TEditControllerObjGroups::GetElementTypeName()
{
    return u"Tag Group";
}

bool TEditControllerObjGroups::ResolveContext(Bo_ns::IBlockObject*& context,
                                              TQXMEditControllerBase* /*remote*/)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    Bo_ns::IObjectTagManager* tags = project ? project->GetTagManager() : nullptr;
    Bo_ns::IBOBaseVector* groups = tags ? tags->GetGroups() : nullptr;
    if (Bo_ns::IBlockObject* block = groups ? groups->GetBlockObject() : nullptr)
        context = block;
    // Resolved even without a project: an empty context, never a saved one looked up again.
    return true;
}

UString TEditControllerObjGroups::GetElementText(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t column,
                                                 std::int32_t& /*index*/)
{
    // Column 0 shows the group's colour, so the text has a column of its own.
    if (column != TextColumn)
        return UString();
    return object ? object->GetLabel() : UString(u"-");
}

void TEditControllerObjGroups::FillElementList(Bo_ns::TObjectsList* list,
                                               Bo_ns::TListObject* parent,
                                               std::int32_t level)
{
    auto* groups = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    if (!list || !groups)
        return;
    if (level == 1) {
        auto* group =
            parent ? dynamic_cast<Bo_ns::IObjectGroup*>(parent->GetEditObject()) : nullptr;
        if (group && FData.TagManager)
            (void)FData.TagManager->GetTagsOfGroup(group->GetBlockObject()->GetID(), *list);
        return;
    }
    if (level != 0)
        return;
    const std::uint32_t count = groups->Size();
    for (std::uint32_t index = 0; index < count; ++index) {
        if (auto* group = dynamic_cast<Bo_ns::IQXMEditObject*>(groups->GetByIndex(index)))
            list->Add(Bo_ns::TListObject(group));
    }
}

Bo_ns::IBlockObject* TEditControllerObjGroups::NearestTaggable(Bo_ns::IBlockObject* object)
{
    for (Bo_ns::IBlockObject* at = object; at; at = at->GetParent()) {
        if (!Bo_ns::IBlockObject::IsBlockObject(at, "TEditControllerObjGroups::NearestTaggable"))
            return nullptr;
        Bo_ns::IQXMTaggableObject* taggable = TaggableOf(at);
        if (taggable && taggable->IsTaggable() && dynamic_cast<Bo_ns::IQXMEditObject*>(at))
            return at;
    }
    return nullptr;
}

void TEditControllerObjGroups::ClearObjects()
{
    FTaggables.clear();
    FData.Clear();
    UpdateVisualizer();
}

void TEditControllerObjGroups::SetObjects(const Bo_ns::TObjectsList& selection)
{
    LockGUI();
    ClearObjects();
    for (std::uint32_t index = 0; index < selection.Count(); ++index) {
        auto& element = const_cast<Bo_ns::TObjectsList&>(selection)[index];
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(element.GetEditObject());
        if (auto* row = dynamic_cast<TCtrlIOUnitBrowseData*>(element.GetEditObject()))
            block = UnitOfBrowseRow(*row);
        else if (!block)
            block = element.GetObject<Bo_ns::IBlockObject>();
        Bo_ns::IBlockObject* taggable = NearestTaggable(block);
        if (taggable
            && std::find(FTaggables.begin(), FTaggables.end(), taggable) == FTaggables.end()) {
            FTaggables.push_back(taggable);
            FData.Add(taggable);
        }
    }
    UnlockGUI();
    UpdateVisualizer();
}

Bo_ns::IBlockObject* TEditControllerObjGroups::UnitOfBrowseRow(const TCtrlIOUnitBrowseData& row)
{
    Qvd_ns::IIOUnit* unit = dynamic_cast<Qvd_ns::IIOUnit*>(row.GetObject());
    if (!unit) {
        Qvd_ns::IQVProject* project = GetActiveProject();
        unit = project ? project->FindUnit(Qvd_ns::ToUnitItemIdent(row)) : nullptr;
    }
    Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

void TEditControllerObjGroups::ForgetObject(Bo_ns::IBlockObject* object)
{
    if (!object)
        return;
    (void)FData.Remove(object);
    const auto found = std::find(FTaggables.begin(), FTaggables.end(), object);
    if (found != FTaggables.end())
        (void)FTaggables.erase(found);
}

// ---- Check states --------------------------------------------------------------------------

std::int32_t TEditControllerObjGroups::GetCheckType(Bo_ns::IQXMEditObject* /*object*/)
{
    return FOptions.Contains(CheckBoxOption) ? 2 : 0;
}

std::int32_t TEditControllerObjGroups::GetCheckState(Bo_ns::IQXMEditObject* object)
{
    auto* group = dynamic_cast<Bo_ns::IObjectGroup*>(object);
    if (!group || !FOptions.Contains(CheckBoxOption))
        return 0;
    const auto groupID = static_cast<std::uint8_t>(group->GetBlockObject()->GetID());
    const std::vector<Bo_ns::IBlockObject*> objects = GetTaggedObjects();
    std::size_t carrying = 0;
    if (FData.TagManager) {
        // An object's own tag is a search through every tag: the group's tags are walked
        // once instead, each matched against the tagged objects.
        std::unordered_set<const Bo_ns::IBlockObject*> waiting(objects.begin(), objects.end());
        Bo_ns::TObjectsList carriers(u"ECObjGrps_Carriers", nullptr);
        (void)FData.TagManager->GetTagsOfGroup(groupID, carriers);
        for (const Bo_ns::TListObject& entry : carriers) {
            auto* tag = dynamic_cast<Bo_ns::IObjectTag*>(entry.GetObject<Bo_ns::IBlockObject>());
            if (tag && waiting.erase(tag->GetObject()) > 0)
                ++carrying;
        }
    } else {
        for (Bo_ns::IBlockObject* tagged : objects) {
            Bo_ns::IQXMTaggableObject* taggable = TaggableOf(tagged);
            Bo_ns::IObjectTag* tag = taggable ? taggable->GetObjectTag(false) : nullptr;
            if (tag && tag->HasGroup(groupID))
                ++carrying;
        }
    }
    if (carrying > 0 && carrying == objects.size())
        return 2;
    return carrying > 0 ? 4 : 0;
}

void TEditControllerObjGroups::DoCheckStateChanged(Bo_ns::IQXMEditObject* /*element*/,
                                                   std::int32_t state)
{
    if (IsGUIUpdating())
        return;
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        CreateActionParams(TagAction, Platform::Ui::TControlHandle(), true, true);
    if (!params)
        return;
    (void)params->SetParam<bool>(u"Value", state == 2);
    (void)PerformAction(TagAction, params);
}

bool TEditControllerObjGroups::DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                                          Qxm_ctrls::TQXMEditCtrlDragObject* params,
                                          bool& handled,
                                          bool& updateView)
{
    if (actionID != TagAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    handled = true;
    Bo_ns::TObjectsList* sources = params ? &params->GetSrcObjects() : nullptr;
    auto* group = sources && !sources->Empty()
                      ? dynamic_cast<Bo_ns::IObjectGroup*>((*sources)[0].GetEditObject())
                      : nullptr;
    if (!group)
        return false;
    updateView = ApplyGroup(*group, params->GetParam<bool>(u"Value"));
    return true;
}

bool TEditControllerObjGroups::ApplyGroup(Bo_ns::IObjectGroup& group, bool add)
{
    const auto groupID = static_cast<std::uint8_t>(group.GetBlockObject()->GetID());
    const UString label = group.GetEditObject() ? group.GetEditObject()->GetLabel() : UString();
    bool changed = false;
    for (Bo_ns::IBlockObject* object : GetTaggedObjects()) {
        Bo_ns::IQXMTaggableObject* taggable = TaggableOf(object);
        Bo_ns::IObjectTag* tag = taggable ? taggable->GetObjectTag(true) : nullptr;
        if (!tag || tag->HasGroup(groupID) == add)
            continue;
        if (FUndoManager)
            FUndoManager->SaveObject(tag->GetBlockObject(), add ? u"Add" : u"Remove", u"Tag",
                                     label);
        changed = (add ? tag->AddGroup(groupID) : tag->RemoveGroup(groupID)) || changed;
    }
    return changed;
}

// ---- Objects that go away ------------------------------------------------------------------

void TEditControllerObjGroups::DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                                                     Qxm_ctrls::TQXMEditControllerBase* sender,
                                                     Qxm_ctrls::TQXMEditControllerAction actionID,
                                                     Qxm_ctrls::TQXMECActionState state,
                                                     Qxm_ctrls::TQXMEditCtrlDragObject* params)
{
    const bool removal = actionID == Qxm_ctrls::ecaDelete || actionID == RemovingAction;
    if (!removal || state != Qxm_ctrls::eatActionSucceded || sender == this || !params
        || params->GetSrcObjects().Empty() || FData.ObjRefs.empty()) {
        TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
        return;
    }
    // The objects may be gone by now: they are matched by address and never asked anything.
    std::vector<const void*> gone;
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        gone.push_back(entry.GetEditObject());
        gone.push_back(entry.GetObject<Bo_ns::IBlockObject>());
    }
    std::vector<Bo_ns::IBlockObject*> forgotten;
    for (Bo_ns::IBlockObject* object : FData.ObjRefs) {
        const void* asEdit = EditAddressOf(object);
        if (std::find(gone.begin(), gone.end(), static_cast<const void*>(object)) != gone.end()
            || (asEdit && std::find(gone.begin(), gone.end(), asEdit) != gone.end()))
            forgotten.push_back(object);
    }
    for (Bo_ns::IBlockObject* object : forgotten)
        ForgetObject(object);
    if (!forgotten.empty())
        UpdateVisualizer();
}

void TEditControllerObjGroups::DoHandleECMsg(Platform::TMessage& message)
{
    if (message.Msg == Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED) {
        if (message.WParam == ObjectGoesCode) {
            const void* gone = reinterpret_cast<const void*>(message.LParam);
            std::vector<Bo_ns::IBlockObject*> forgotten;
            for (Bo_ns::IBlockObject* object : FData.ObjRefs) {
                if (object == gone || EditAddressOf(object) == gone)
                    forgotten.push_back(object);
            }
            for (Bo_ns::IBlockObject* object : forgotten)
                ForgetObject(object);
            if (!forgotten.empty())
                UpdateVisualizer();
        }
        return;
    }
    if (message.Msg == Qxm_ctrls::QXM_WM_EC_CREATED) {
        auto* announced = reinterpret_cast<Qxm_ctrls::IQXMEditController*>(message.WParam);
        Qxm_ctrls::TQXMEditControllerBase* created =
            announced ? announced->AsEditControllerBase() : nullptr;
        Qxm_ctrls::TQXMEditControllerAction removing = RemovingAction;
        if (created && created != this && created->IsActionEnabled(removing, nullptr))
            LinkToMaster(created, true, RemovalLinkReason,
                         Qxm_ctrls::TQXMECActionSet{RemovingAction});
        return;
    }
    TEditControllerQVBOBase::DoHandleECMsg(message);
}

bool TEditControllerObjGroups::DoHibernate()
{
    // Asleep, an object may go without this controller hearing of it: only the UIDs stay.
    FData.ObjRefs.clear();
    FTaggables.clear();
    return TEditControllerQVBOBase::DoHibernate();
}

bool TEditControllerObjGroups::DoWakeUp(Qxm_ctrls::TQXMEditControllerBase* master)
{
    std::vector<Bo_ns::TUID> uids;
    uids.swap(FData.UIDObjRefs);
    FData.Clear();
    FTaggables.clear();
    for (const Bo_ns::TUID& uid : uids) {
        Bo_ns::IBlockObject* object = Bo_ns::IBlockObject::GetObjectByUID(&uid);
        if (!object)
            continue;
        FData.ObjRefs.push_back(object);
        FData.UIDObjRefs.push_back(uid);
        FTaggables.push_back(object);
    }
    return TEditControllerQVBOBase::DoWakeUp(master);
}

std::vector<Bo_ns::IBlockObject*> TEditControllerObjGroups::GetTaggedObjects() const
{
    std::vector<Bo_ns::IBlockObject*> alive;
    for (Bo_ns::IBlockObject* object : FTaggables) {
        if (Bo_ns::IBlockObject::IsBlockObject(object,
                                               "TEditControllerObjGroups::GetTaggedObjects"))
            alive.push_back(object);
    }
    return alive;
}

UString TEditControllerObjGroups::GetDocumentation() const
{
    const std::vector<Bo_ns::IBlockObject*> objects = GetTaggedObjects();
    if (objects.size() != 1)
        return UString();
    Bo_ns::IQXMTaggableObject* taggable = TaggableOf(objects.front());
    Bo_ns::IObjectTag* tag = taggable ? taggable->GetObjectTag(false) : nullptr;
    return tag ? tag->GetDescription()->GetText() : UString();
}

bool TEditControllerObjGroups::SetDescription(const UString& text)
{
    const std::vector<Bo_ns::IBlockObject*> objects = GetTaggedObjects();
    if (objects.size() != 1 || text == GetDocumentation())
        return false;
    Bo_ns::IQXMTaggableObject* taggable = TaggableOf(objects.front());
    auto* projectObject = dynamic_cast<Qvd_ns::IQVObject*>(objects.front());
    Qvd_ns::IQVProject* project = projectObject ? projectObject->GetProject() : nullptr;
    Bo_ns::IUndoManager* undo = project ? project->GetUndoManager() : nullptr;
    if (!taggable)
        return false;
    // The new tag and its text are one step: an undo takes both back.
    if (undo)
        undo->BeginEditOperation();
    Bo_ns::IObjectTag* tag = taggable->GetObjectTag(true);
    if (tag) {
        if (undo)
            undo->SaveObject(tag->GetBlockObject(), u"Edit", u"Description", u"");
        (void)tag->GetDescription()->SetText(text);
    }
    if (undo)
        undo->EndEditOperation(u"Edit Object Description");
    return tag != nullptr;
}

}  // namespace Qvlogic_ns
