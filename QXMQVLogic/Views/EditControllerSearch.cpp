#include "EditControllerSearch.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>

namespace Qvlogic_ns {

using Platform::UString;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

namespace {

/// The count of the objects a search inspects: category 0x2000, level 5.
constexpr std::uint32_t SearchLogFlags = 0x2005;

bool Holds(const UString& text, const UString& upperNeedle)
{
    return !text.empty() && Platform::UpperCase(text).find(upperNeedle) != UString::npos;
}

/// Every object below the root, the root first, each parent before its children; siblings by
/// their ids, so the hits come in the same order each time.
void CollectObjects(Bo_ns::IBlockObject* object, std::vector<Bo_ns::IBlockObject*>& objects)
{
    objects.push_back(object);
    const Bo_ns::TBlockObjectSet* children = object->GetChildMap();
    if (!children)
        return;
    std::vector<Bo_ns::IBlockObject*> sorted(children->begin(), children->end());
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](Bo_ns::IBlockObject* a, Bo_ns::IBlockObject* b) { return a->GetID() < b->GetID(); });
    for (Bo_ns::IBlockObject* child : sorted)
        CollectObjects(child, objects);
}

/// Whether one of the tag's groups, the first of the manager's order, has a label that holds
/// the text: one hit however many groups match.
bool GroupLabelMatches(Bo_ns::IObjectTag& tag, const UString& upperNeedle)
{
    Bo_ns::IObjectTagManager* manager = tag.GetTagManager();
    Bo_ns::IBOBaseVector* groups = manager ? manager->GetGroups() : nullptr;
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

Bo_ns::IBlockObject* AsBlock(Qvd_ns::IQVProject* project)
{
    return dynamic_cast<Bo_ns::IBlockObject*>(project);
}

}  // namespace

TEditControllerSearch::TEditControllerSearch(Qxm_ctrls::IQXMEC_Container* owner,
                                             const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    FEnabledActions.Include(SearchAction);
}

TEditControllerSearch::~TEditControllerSearch()
{
    // The rows point at the results: they go first.
    ClearObjectLists();
}

void TEditControllerSearch::SetSearchText(Platform::UStringView text)
{
    FSearchText = Platform::UpperCase(text);
}

void TEditControllerSearch::SetSearchFlag(int flag, bool on)
{
    if (flag >= 0 && flag <= LastFlag)
        FSearchFlags.set(static_cast<std::size_t>(flag), on);
}

void TEditControllerSearch::SetSearchOption(int index, bool on)
{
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
    if (OnResultChosen)
        if (Bo_ns::TObjectsList* selection = GetSelectedList())
            OnResultChosen(*this, *selection);
}

Bo_ns::IBlockObject* TEditControllerSearch::GetUndoObject(TQXMEditControllerAction /*actionID*/)
{
    return nullptr;
}

Bo_ns::IBlockObject* TEditControllerSearch::GetSearchRoot() const
{
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(FContext);
    Qvd_ns::IQVProject* project = dynamic_cast<Qvd_ns::IQVProject*>(FContext);
    if (!project && object)
        project = object->GetProject();
    if (!project && !FContext)
        project = GetActiveProject();
    if (GetSearchOption(OptionDeviceOnly) && object) {
        if (auto* device = dynamic_cast<Bo_ns::IBlockObject*>(object->GetDevice()))
            return device;
    }
    return AsBlock(project);
}

std::int32_t TEditControllerSearch::Search()
{
    ClearObjectLists();
    FResults.clear();
    // The rows are listed only with a context: without one the active project is searched,
    // and it becomes the context.
    if (!FContext)
        if (Bo_ns::IBlockObject* project = AsBlock(GetActiveProject()))
            SetContext(project, false, nullptr);
    Bo_ns::IBlockObject* root = GetSearchRoot();
    // The objects are collected whatever the text and flags: the count tells what a search
    // would cost.
    std::vector<Bo_ns::IBlockObject*> objects;
    if (root)
        CollectObjects(root, objects);
    Qxminfo_ns::LogMessage(SearchLogFlags, u"Enumeration got %d objects for inspection",
                           static_cast<int>(objects.size()));
    if (!FSearchText.empty()) {
        for (Bo_ns::IBlockObject* object : objects)
            if (Bo_ns::IBlockObject::IsBlockObject(object, "TEditControllerSearch::Search"))
                Inspect(object, FSearchText);
    }
    UpdateObjectsList();
    return static_cast<std::int32_t>(FResults.size());
}

void TEditControllerSearch::Inspect(Bo_ns::IBlockObject* object, const UString& text)
{
    auto* edit = dynamic_cast<Bo_ns::IQXMEditObject*>(object);
    const UString title = edit ? edit->GetLabel() : UString();
    if (GetSearchOption(OptionTitles) && Holds(title, text))
        FResults.push_back(std::make_unique<TSearchResultItem>(object, title, u"in element title",
                                                               TSearchResultItem::KindTitle));
    if (GetSearchOption(OptionDescription)) {
        auto* taggable = dynamic_cast<Bo_ns::IQXMTaggableObject*>(object);
        Bo_ns::IObjectTag* tag = taggable ? taggable->GetObjectTag(false) : nullptr;
        if (tag && GroupLabelMatches(*tag, text))
            FResults.push_back(std::make_unique<TSearchResultItem>(
                object, title, u"in description", TSearchResultItem::KindDescription));
        Bo_ns::TBVarString2* description = tag ? tag->GetDescription() : nullptr;
        if (description && Holds(description->GetText(), text))
            FResults.push_back(std::make_unique<TSearchResultItem>(
                object, title, u"in description", TSearchResultItem::KindDescription));
    }
    if (GetSearchOption(OptionData)) {
        if (auto* qvObject = dynamic_cast<Qvd_ns::TQVObject*>(object)) {
            Bo_ns::TObjectsList properties;
            (void)qvObject->GetSearchProperties(properties);
            for (const Bo_ns::TListObject& entry : properties) {
                const UString& name = entry.GetCaption();
                const UString value = qvObject->GetPropertyText(name, nullptr, u"");
                if (Holds(value, text)) {
                    auto item = std::make_unique<TSearchResultItem>(
                        object, title, Platform::Format(u"field '%s' is '%s'", name, value),
                        TSearchResultItem::KindProperty);
                    item->PropertyName = name;
                    item->ValueText = value;
                    FResults.push_back(std::move(item));
                }
            }
        }
    }
}

bool TEditControllerSearch::IsActionEnabled(TQXMEditControllerAction& actionID,
                                            TQXMEditCtrlDragObject* params)
{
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
        updateView = false;
        (void)Search();
        return true;
    }
    return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
}

UString TEditControllerSearch::GetElementText(Bo_ns::IQXMEditObject* object,
                                              std::int32_t column,
                                              std::int32_t& /*index*/)
{
    auto* item = dynamic_cast<TSearchResultItem*>(object);
    if (!item)
        return object ? object->GetLabel() : UString();
    return column == 1 ? item->Kind : item->Title;
}

void TEditControllerSearch::FillElementList(Bo_ns::TObjectsList* list,
                                            Bo_ns::TListObject* /*parent*/,
                                            std::int32_t /*level*/)
{
    if (!list)
        return;
    std::int32_t index = 0;
    for (const std::unique_ptr<TSearchResultItem>& item : FResults)
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(item.get()), index++,
                                     item->Title, 0));
}

std::uint32_t TEditControllerSearch::GetControllerTypeID() const
{
    return ControllerTypeID;
}

}  // namespace Qvlogic_ns
