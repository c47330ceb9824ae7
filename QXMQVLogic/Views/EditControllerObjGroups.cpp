#include "EditControllerObjGroups.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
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
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <algorithm>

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

}  // namespace

TEditControllerObjGroups::TEditControllerObjGroups(Qxm_ctrls::IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (Qxm_ctrls::TQXMEditControllerAction action : ObjGroupsSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerObjGroups::~TEditControllerObjGroups() = default;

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
    return context != FContext;
}

UString TEditControllerObjGroups::GetElementText(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t /*column*/,
                                                 std::int32_t& /*index*/)
{
    return object ? object->GetLabel() : UString();
}

void TEditControllerObjGroups::FillElementList(Bo_ns::TObjectsList* list,
                                               Bo_ns::TListObject* /*parent*/,
                                               std::int32_t level)
{
    auto* groups = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    if (!list || level != 0 || !groups)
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

void TEditControllerObjGroups::SetSourceObjects(const Bo_ns::TObjectsList& selection)
{
    FTaggables.clear();
    for (std::uint32_t index = 0; index < selection.Count(); ++index) {
        auto& element = const_cast<Bo_ns::TObjectsList&>(selection)[index];
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(element.GetEditObject());
        if (!block)
            block = element.GetObject<Bo_ns::IBlockObject>();
        Bo_ns::IBlockObject* taggable = NearestTaggable(block);
        if (taggable
            && std::find(FTaggables.begin(), FTaggables.end(), taggable) == FTaggables.end())
            FTaggables.push_back(taggable);
    }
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

bool TEditControllerObjGroups::SetDocumentation(const UString& text)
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
