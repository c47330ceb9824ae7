/*
 * Shows global labels as a fixed set of numbered rows, where a row is either a real label or a
 * placeholder. The base class manages the rows and calls the overrides here to find, add, check
 * and delete labels in the global data. GetElementText fills the columns, the last one with the
 * objects that refer to the label. Delete and clear both arrive in DoOnAction; clearing empties
 * the labels first and then sends the same rows through the delete action.
 */
#include "CtrlGlobalLabel.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Keys/PotControl.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <algorithm>
#include <vector>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// The placeholders' child id below the global data.
constexpr std::uint32_t GlobalLabelPlaceholdersID = 18;

// The properties of the columns 1 to 3.
constexpr const char16_t* LabelColumnProperties[] = {u"Name", u"Value", u"MasterDevice"};

}  // namespace

TEditControllerGlobalLabel::TEditControllerGlobalLabel(IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerFixedRows(owner,
                               init,
                               Qvd_ns::ClassID_TGlobalLabelBase,
                               u"GlobalLabelTemp",
                               GlobalLabelPlaceholdersID,
                               TPlaceholderParent::GlobalData)
{
    // These actions are added to those the base constructor has enabled. Clear is also entered as
    // an undo action below.
    for (TQXMEditControllerAction action : {ecaDelete, ClearAction, ecaMultiSelect})
        FEnabledActions.Include(action);
    FUndoActions.Include(ClearAction);
}

TEditControllerGlobalLabel::~TEditControllerGlobalLabel() = default;

std::uint32_t TEditControllerGlobalLabel::GetControllerTypeID() const
{
    // The callback gets the usual id and may replace it. Its value counts only if it returns true;
    // otherwise the constant is returned.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

UString TEditControllerGlobalLabel::GetCaption()
{
    return u"Global Labels";
}

UString TEditControllerGlobalLabel::GetElementTypeName()
{
    return u"Global Label.";
}

// ---- Rows ----------------------------------------------------------------------------------

std::uint32_t TEditControllerGlobalLabel::GetRowCount(Qvd_ns::IGlobalData& /*global*/)
{
    return LabelCount;
}

Bo_ns::IBOBaseVector* TEditControllerGlobalLabel::GetRealVector(Qvd_ns::IGlobalData& global)
{
    return global.GetGlobalLabels();
}

bool TEditControllerGlobalLabel::IsRealElement(const Bo_ns::IBlockObject& object) const
{
    // The type tells a real label from a placeholder, so no id has to be compared.
    return dynamic_cast<const Qvd_ns::IGlobalLabel*>(&object) != nullptr;
}

Bo_ns::IQXMEditObject* TEditControllerGlobalLabel::AddRow(std::uint32_t id)
{
    Qvd_ns::IGlobalLabel* label = GetGlobalData()->AddGlobalLabel(id);
    // A failed add is passed on as null. On success the row is handed over through its edit object
    // interface.
    return label ? label->AsQVO()->AsEditObject() : nullptr;
}

bool TEditControllerGlobalLabel::CanDeleteRow(std::uint32_t id)
{
    return GetGlobalData()->CanDeleteGlobalLabel(id);
}

bool TEditControllerGlobalLabel::DeleteRow(std::uint32_t id)
{
    return GetGlobalData()->DeleteGlobalLabel(id);
}

// Joins the info texts of the objects that refer to the label, found through the label's ID
// provider. An object without a provider gives an empty text.
UString TEditControllerGlobalLabel::GetLabelInfos(Bo_ns::IBlockObject& label)
{
    auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(&label);
    Bo_ns::IItemIDProvider* provider = providing ? providing->GetItemIDProvider() : nullptr;
    if (!provider)
        return UString();
    Bo_ns::TValueRegister holders;
    // The filter accepts every reference, so the provider leaves none out on its account.
    provider->CollectReferences(holders, [](const Bo_ns::IItemIDRefBase&) { return true; });
    std::vector<UString> texts;
    for (Bo_ns::IRegisteredValue* value : holders) {
        // Null entries and owners that are no QV objects are skipped. An owner entered twice would
        // also appear twice, as duplicates are not removed.
        if (auto* holder = value ? dynamic_cast<Qvd_ns::IQVObject*>(value->GetOwner()) : nullptr)
            texts.push_back(holder->GetInfoText());
    }
    // The register keeps no order of its own: sorted, a row reads the same every time.
    std::sort(texts.begin(), texts.end());
    UString infos;
    for (const UString& text : texts) {
        // The separator goes in front of each text but the first: A and B become A; B. An empty
        // first text gets no separator after it.
        if (!infos.empty())
            infos += u"; ";
        infos += text;
    }
    return infos;
}

UString TEditControllerGlobalLabel::GetElementText(Bo_ns::IQXMEditObject* object,
                                                   std::int32_t column,
                                                   std::int32_t& /*index*/)
{
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
    if (!block)
        return UString();
    // The number is the row's id, not its position in the list, and placeholders show it too.
    if (column == 0)
        return Platform::Format(u"%u", block->GetID());
    // From here on only real labels have text, so a placeholder row shows nothing but its number.
    if (column < 1 || column > 4 || !IsRealRow(block))
        return UString();
    if (column == 4)
        return GetLabelInfos(*block);
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(block);
    // Columns 1 to 3 map to indexes 0 to 2, so column 3 reads MasterDevice. The range test and the
    // return for column 4 above keep the index inside the array.
    return properties ? properties->GetPropertyText(LabelColumnProperties[column - 1], nullptr, u"")
                      : UString();
}

// ---- Actions -------------------------------------------------------------------------------

bool TEditControllerGlobalLabel::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    // Both are enabled whatever the selection; ClearGlobalLabels itself returns early when it has
    // no objects to work on.
    if (actionID == ClearAction || actionID == ecaMultiSelect)
        return true;
    return TEditControllerFixedRows::IsActionEnabled(actionID, params);
}

bool TEditControllerGlobalLabel::DoOnAction(TQXMEditControllerAction actionID,
                                            TQXMEditCtrlDragObject* params,
                                            bool& handled,
                                            bool& updateView)
{
    // Delete and clear are marked as handled and refresh the view even if no row was changed.
    // Other actions leave both flags to the base class.
    if (actionID == ecaDelete) {
        DeleteRows(params);
    } else if (actionID == ClearAction) {
        ClearGlobalLabels(params);
    } else {
        return TEditControllerFixedRows::DoOnAction(actionID, params, handled, updateView);
    }
    handled = true;
    updateView = true;
    return true;
}

void TEditControllerGlobalLabel::ClearGlobalLabels(TQXMEditCtrlDragObject* params)
{
    // Only the first source is tested for an object; it stands for a usable list.
    if (!params || params->GetSrcObjects().Empty() || !params->GetSrcObjects()[0].GetEditObject())
        return;
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IIDProviderCollection* providers = project ? project->GetIDProviders() : nullptr;
    // May be null without an active project or a provider for the scheme. The labels are then
    // still cleared, but their master device reference is left as it is.
    Bo_ns::IItemIDProvider* devices =
        providers ? providers->GetProviderForScheme(DeviceScheme) : nullptr;
    // Each way out after this point has to unlock the view again, including the early return
    // below.
    LockGUI();
    // The delete gets params of its own, filled with the same objects, because the incoming source
    // list is emptied before the delete runs.
    TQXMEditCtrlDragObject* removal = CreateActionParams(ecaDelete, {}, false, true);
    if (!removal) {
        UnlockGUI();
        return;
    }
    (void)removal->SetParam(u"ReselectIndex", true);
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        Bo_ns::IQXMEditObject* object = entry.GetEditObject();
        // Added before the type test, so rows that are no real label are handed to the delete
        // action as well.
        removal->AddSrcObject(object, false);
        auto* label = dynamic_cast<Qvd_ns::TGlobalLabel*>(object);
        if (!label)
            continue;
        (void)label->SetPropValue(u"Name", UString());
        (void)label->SetPropValue(u"Value", UString());
        if (devices) {
            // The reference is looked up for each label and may be missing. Where it exists, it is
            // set to the ID value of the device provider.
            if (Bo_ns::IItemIDRefBase* master =
                    Qvd_ns::GetItemIDRefProperty(*label, u"MasterDevice"))
                (void)master->SetID(devices->GetIDValue(), true);
        }
        (void)label->DeleteObjectTag();
    }
    // Emptied only after the loop has passed the objects on to the removal params; clearing it
    // earlier would leave nothing to delete.
    params->GetSrcObjects().Clear();
    (void)PerformAction(ecaDelete, removal);
    UnlockGUI();
}

}  // namespace Qvlogic_ns
