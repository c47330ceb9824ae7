/*
 * Drives the list of TFT views of one device: it decides which actions apply, creates views and
 * changes the selected ones. InitContext caches the view vector, the device and its view limit,
 * and the room, pool and sort checks read these cached values, so it has to run before them. Menu
 * actions and directly performed actions end in the same OnAdd, OnSetToPool and OnScaleViews
 * handlers. Adding passes the wanted view type as an action parameter, which DoCreateElement picks
 * up once the base class has made the view. Pool actions are numbered consecutively, so an action
 * id converts to a pool number by subtraction.
 */
#include "CtrlTFTViews.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/InputPool.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMUtil/Log/FunctionProf.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// The pool actions 106 to 120 are absent here because the constructor includes them as a range. An
// id in neither place is not added to the enabled set by this class.
constexpr TQXMEditControllerAction TFTViewsSupportedActions[] = {1,  3,  4,  5,   7,   50,  52, 53,
                                                                 54, 56, 57, 100, 103, 122, 123};

/// The horizontal and vertical factors of a format action, as numerator and denominator.
struct TScaleFactors
{
    // Each new value is the numerator and each old value the denominator: OldHeight 4 with
    // NewHeight 5 means a factor of 5/4.
    std::int32_t OldWidth;
    std::int32_t NewWidth;
    std::int32_t OldHeight;
    std::int32_t NewHeight;
};

// Widths keep the factor 5/5, so only the vertical direction changes. The two formats are inverse:
// 8 rows times 5/4 give 10, and 10 times 4/5 give 8 again. Any action other than ScaleUpAction
// yields the shrinking factors, so callers must pass one of the two format actions.
TScaleFactors FactorsOf(TQXMEditControllerAction action)
{
    // 4:3 stretches the rows by 5/4, 16:10 shrinks them back.
    if (action == TEditControllerTFTViews::ScaleUpAction)
        return {5, 5, 4, 5};
    return {5, 5, 5, 4};
}

// Null for a null object as well as for one that is not a view, so callers need a single check.
Qvd_ns::ITFTView* AsView(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::ITFTView*>(object);
}

}  // namespace

// Extends the enabled set only; the context fields stay null and 0 until InitContext runs, which
// leaves no room for views and no pools.
TEditControllerTFTViews::TEditControllerTFTViews(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (TQXMEditControllerAction action : TFTViewsSupportedActions)
        FEnabledActions.Include(action);
    for (TQXMEditControllerAction action = FirstPoolAction; action <= LastPoolAction; ++action)
        FEnabledActions.Include(action);
}

TEditControllerTFTViews::~TEditControllerTFTViews() = default;

std::uint32_t TEditControllerTFTViews::GetControllerTypeID() const
{
    return ControllerTypeID;
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerTFTViews::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* views = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    // The vector lies in the scheme, the scheme in the device.
    auto* node = dynamic_cast<Bo_ns::IBlockObject*>(views);
    // Two parent steps lead from the vector to the device. A missing link anywhere leaves the
    // device null, and the limit then falls to 0.
    Bo_ns::IBlockObject* scheme = node ? node->GetParent() : nullptr;
    auto* device = scheme ? dynamic_cast<Qvd_ns::IBaseDevice*>(scheme->GetParent()) : nullptr;
    Qvd_ns::IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    // With a limit of 0, HasRoomForView is false even for an empty vector, so the add and paste
    // actions stay disabled without a device.
    const std::uint32_t limit =
        deviceObject ? deviceObject->GetConst(u"RESOURCE.MAX_TFT_VIEWS", nullptr, 0) : 0;
    // Compared before the fields are overwritten, otherwise no change could be detected. The
    // result covers these three values and leaves out what the base class reported.
    const bool changed = views != FViews || device != FDevice || limit != FMaxViews;
    FViews = views;
    FDevice = device;
    FMaxViews = limit;
    return changed;
}

// Works on a copy and clears the caller's pointer first, so each failing path leaves null behind.
// A key is replaced by its carrier before the climb starts; a key without a carrier fails at once.
bool TEditControllerTFTViews::MapToListedObject(Bo_ns::IBlockObject*& object)
{
    Bo_ns::IBlockObject* candidate = object;
    object = nullptr;
    if (auto* key = dynamic_cast<Qvd_ns::IKey*>(candidate)) {
        Qvd_ns::IKeyCarrier* carrier = key->GetKeyCarrier();
        candidate = carrier ? dynamic_cast<Bo_ns::IBlockObject*>(carrier) : nullptr;
    }
    // A control lies in its view's control vector: a view is at most two steps up.
    for (int step = 0; candidate && step < 3; ++step) {
        // The object itself is tested before its parents. For a control the three rounds test the
        // control, its vector and then the view; anything nested deeper is not found.
        if (dynamic_cast<Qvd_ns::ITFTView*>(candidate)) {
            object = candidate;
            return true;
        }
        candidate = candidate->GetParent();
    }
    return false;
}

// ---- Elements ------------------------------------------------------------------------------

UString TEditControllerTFTViews::GetElementTypeName()
{
    return u"TFT View";
}

// Column 2 shows the view's "GroupID" as a decimal number and stays empty when the object is no
// view or lacks that property. The other columns use the shared numbered label text.
UString TEditControllerTFTViews::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    if (column != 2)
        return NumberedLabelText(*this, object, column);
    Qvd_ns::ITFTView* view = AsView(object);
    Bo_ns::TQXMPropertyManager* properties = view ? view->AsQVO()->AsPropertyManager() : nullptr;
    if (!properties || !properties->HasProperty(u"GroupID", false))
        return {};
    return Platform::Format(u"%d", properties->GetPropValue<std::int32_t>(u"GroupID", false));
}

bool TEditControllerTFTViews::DoCanSelect(Bo_ns::IQXMEditObject* /*object*/)
{
    return true;
}

// Gaps are left alone while the highest id is below the maximum: ids 1, 2 and 5 give 6, not 3. An
// empty vector gives 1, as does a missing one. Once the maximum is in use, the id space is asked
// for an id, with 1 and 255 as arguments.
std::uint32_t TEditControllerTFTViews::GetNewElementID() const
{
    if (!FViews)
        return 1;
    std::uint32_t highest = 0;
    for (std::uint32_t i = 0; i < FViews->Size(); ++i)
        if (const Bo_ns::IBlockObject* view = FViews->GetByIndex(i))
            highest = std::max(highest, view->GetID());
    if (highest < MaxViewID)
        return highest + 1;
    const Bo_ns::IIDSpace* ids = FViews->GetIDSpace();
    return ids ? ids->GetHighestUniqueID(1, MaxViewID) : 1;
}

// Lets the base class create the view, then corrects its id and applies the requested type. False
// means that the base class failed or that the new object is not a view.
bool TEditControllerTFTViews::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                              TQXMEditCtrlDragObject* params,
                                              Bo_ns::IQXMEditObject* source)
{
    const UString scopeName =
        Platform::Format(u"%s - %s", u"TEditControllerTFTViews::DoAddElement", GetTraceName());
    // The profile receives a raw character pointer, so the text lives in a named local declared
    // before it and is destroyed after it.
    Qxminfo_ns::TFunctionProf profile(scopeName.c_str());
    // Asked before the insert: the new view is in the vector afterwards.
    const std::uint32_t id = GetNewElementID();
    if (!TEditControllerQVBOBase::DoCreateElement(newObject, params, source))
        return false;
    Qvd_ns::ITFTView* view = AsView(newObject);
    if (!view)
        return false;
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(newObject);
    if (block && block->GetID() != id) {
        // The id goes through the view's id provider where there is one; setting it directly on
        // the block is the fallback.
        Bo_ns::IItemIDProvider* provider =
            view->AsItemIDProviding() ? view->AsItemIDProviding()->GetItemIDProvider() : nullptr;
        if (provider)
            (void)provider->SetIDValue(id);
        else
            (void)block->SetID(id, 0);
    }
    // A view made from a source skips the type parameter. Since 0 is a valid type, a missing
    // parameter is recognised by its empty variant and not by its value; the type is then left as
    // created. Any value other than 0 is stored as 1.
    if (params && !source && params->GetParamData(u"ViewType").GetVarType() != Platform::VT_EMPTY) {
        // 0 a fader view, 1 a master view.
        const std::int32_t type = params->GetParam<std::int32_t>(u"ViewType") != 0 ? 1 : 0;
        (void)view->AsQVO()->AsPropertyManager()->SetPropValue(u"ViewType", type);
    }
    return true;
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerTFTViews::InitActions()
{
    (void)AddAction(
        AddFaderAction, u"ECA_ADDFADER", u"Add Fader View",
        [this](Platform::Ui::TAction*) { OnAdd(AddFaderAction); }, 0, u"");
    (void)AddAction(
        AddMasterAction, u"ECA_ADDMASTERFULL", u"Add Master View",
        [this](Platform::Ui::TAction*) { OnAdd(AddMasterAction); }, 0, u"");
    // Action 106 becomes "ECA_SET_TO_POOL1" and action 120 "ECA_SET_TO_POOL15". The handler
    // captures the action by value, because it runs long after the loop variable is gone. The
    // caption is a placeholder that ActionListUpdate replaces.
    for (TQXMEditControllerAction action = FirstPoolAction; action <= LastPoolAction; ++action)
        (void)AddAction(
            action,
            Platform::Format(u"ECA_SET_TO_POOL%d", static_cast<int>(action - FirstPoolAction + 1)),
            u"(POOLNAME)", [this, action](Platform::Ui::TAction*) { OnSetToPool(action); }, 0, u"");
    (void)AddAction(
        ScaleUpAction, u"ECA_TFTSCALEUP", u"4:3 Format",
        [this](Platform::Ui::TAction*) { OnScaleViews(ScaleUpAction); }, 0, u"");
    (void)AddAction(
        ScaleDownAction, u"ECA_TFTSCALEDOWN", u"16:10 Format",
        [this](Platform::Ui::TAction*) { OnScaleViews(ScaleDownAction); }, 0, u"");
    AddRemoveAndClipboardActions(*this);
    (void)AddAction(
        ecaSortAscending, u"ECA_SortASC", u"Sort by Name (Asc)",
        [this](Platform::Ui::TAction*) { SortAscending(); }, 0, u"");
    (void)AddAction(
        ecaSortDescending, u"ECA_SortDESC", u"Sort by Name (Desc)",
        [this](Platform::Ui::TAction*) { SortDescending(); }, 0, u"");
}

// Pool entries are named and shown just before display, since pools and their labels depend on the
// current device. Every action, a null one included, is passed on to the base class afterwards.
void TEditControllerTFTViews::ActionListUpdate(Platform::Ui::TAction* action, bool& handled)
{
    const std::int32_t tag = action ? action->GetTag() : 0;
    if (tag >= static_cast<std::int32_t>(FirstPoolAction)
        && tag <= static_cast<std::int32_t>(LastPoolAction)) {
        // Subtracting 105 makes pool numbers start at 1: tag 106 is pool 1 and tag 108 is pool 3.
        const std::uint32_t number = static_cast<std::uint32_t>(tag) - (FirstPoolAction - 1);
        Qvd_ns::IInputPool* pool = PoolOf(number);
        action->SetVisible(pool != nullptr);
        if (pool) {
            // The stored label: the edit object's label stands in a default for an empty one.
            auto* stored = dynamic_cast<Qvd_ns::TInputPool*>(pool);
            Bo_ns::TBBaseStringIntf* value = stored ? stored->GetLabelValue() : nullptr;
            const UString label = value ? value->GetText() : UString();
            action->SetCaption(
                label.empty() ? Platform::Format(u"Pool %d", static_cast<int>(number)) : label);
        }
    }
    TEditControllerQVBOBase::ActionListUpdate(action, handled);
}

// The context is ignored; the class id of the clipboard data alone decides.
bool TEditControllerTFTViews::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TTFTView);
}

bool TEditControllerTFTViews::HasRoomForView() const
{
    return FViews && FViews->Size() < FMaxViews;
}

// Looks the pool up by id, not by position. Null when the device, its audio part, the pool vector
// or the pool itself is missing.
Qvd_ns::IInputPool* TEditControllerTFTViews::PoolOf(std::uint32_t number) const
{
    Qvd_ns::IAudio* audio = FDevice ? FDevice->GetAudio() : nullptr;
    Qvd_ns::IQVObjectVec* pools = audio ? audio->GetInputPools() : nullptr;
    Bo_ns::TBOBaseVector* vector = pools ? pools->AsVector() : nullptr;
    return vector ? dynamic_cast<Qvd_ns::IInputPool*>(vector->GetByID(number)) : nullptr;
}

std::uint32_t TEditControllerTFTViews::PoolCount() const
{
    Qvd_ns::IAudio* audio = FDevice ? FDevice->GetAudio() : nullptr;
    Qvd_ns::IQVObjectVec* pools = audio ? audio->GetInputPools() : nullptr;
    return pools && pools->AsVector() ? pools->AsVector()->Size() : 0;
}

bool TEditControllerTFTViews::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    // The range test comes first, so the subtraction cannot go below 0. With 3 pools, actions 106
    // to 108 are enabled. This goes by pool count while visibility goes by pool id; both agree as
    // long as pool ids run from 1 without gaps.
    if (actionID >= FirstPoolAction && actionID <= LastPoolAction)
        return FDevice && actionID - FirstPoolAction < PoolCount() && GetSelectedCount() == 1;
    switch (actionID) {
    case ecaAdd:
    case ecaMultiSelect:
    case ecaViewDrag:
        return true;
    case AddFaderAction:
    case AddMasterAction:
        return HasRoomForView();
    case ScaleUpAction:
    case ScaleDownAction: {
        // The flags are required by the call but not used here; only the overall answer matters.
        bool fits = true;
        bool sizeValid = true;
        return GetSelectedCount() == 1 && CanScaleSelection(actionID, fits, sizeValid);
    }
    case ecaDelete:
    case ecaCut:
    case ecaCopy:
    case ecaReorder:
        return GetSelectedCount() > 0;
    case ecaPaste:
        // Besides needing room and pasteable data, pasting is refused while the clipboard holds
        // this controller's own cut.
        return HasRoomForView() && CanPasteClipboard(GetContext()) && !HoldsOwnCut(*this);
    case ecaSortAscending:
    case ecaSortDescending:
        return FViews && FViews->Size() > 0;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

// The handlers report no result, so the action counts as handled even when a handler found nothing
// to do. Other actions leave both output flags to the base class.
bool TEditControllerTFTViews::DoOnAction(TQXMEditControllerAction actionID,
                                         TQXMEditCtrlDragObject* params,
                                         bool& handled,
                                         bool& updateView)
{
    if (actionID == AddFaderAction || actionID == AddMasterAction)
        OnAdd(actionID);
    else if (actionID >= FirstPoolAction && actionID <= LastPoolAction)
        OnSetToPool(actionID);
    else if (actionID == ScaleUpAction || actionID == ScaleDownAction)
        OnScaleViews(actionID);
    else
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    handled = true;
    updateView = false;
    return true;
}

// Both add actions become the general add action and differ only in "ViewType", which
// DoCreateElement reads. Without a parameter object nothing is added.
void TEditControllerTFTViews::OnAdd(TQXMEditControllerAction action)
{
    const UString scopeName =
        Platform::Format(u"%s - %s", u"TEditControllerTFTViews::OnAdd", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(scopeName.c_str());
    TQXMEditCtrlDragObject* params = CreateActionParams(ecaAdd, {}, false, true);
    if (!params)
        return;
    (void)params->SetParam<std::int32_t>(u"ViewType", action == AddMasterAction ? 1 : 0);
    (void)PerformAction(ecaAdd, params);
}

// Uses the first selected view only. The range check protects the subtraction below and stops
// other action ids from being read as pool numbers.
void TEditControllerTFTViews::OnSetToPool(TQXMEditControllerAction action)
{
    Qvd_ns::ITFTView* view = AsView(GetFirstSelected());
    if (!view || action < FirstPoolAction || action > LastPoolAction)
        return;
    Bo_ns::IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    const std::uint32_t number = action - (FirstPoolAction - 1);
    // A pool that was found proves that the device and its audio part exist, so neither is checked
    // again. There is no early return here, because the edit operation begun above has to be
    // ended.
    if (PoolOf(number))
        (void)FDevice->GetAudio()->SetPoolDefaultView(number, view->AsQVO()->AsBO());
    if (undo)
        undo->EndEditOperation(SetToPoolText);
}

// Both flags are reset to true, whatever the caller passed in, and end up true only if they held
// for each view examined. An empty selection returns false with both flags still true.
bool TEditControllerTFTViews::CanScaleSelection(TQXMEditControllerAction action,
                                                bool& fits,
                                                bool& sizeValid)
{
    fits = true;
    sizeValid = true;
    Bo_ns::TObjectsList* selected = GetSelectedList();
    if (!selected || selected->Empty())
        return false;
    const TScaleFactors factors = FactorsOf(action);
    bool all = true;
    for (const Bo_ns::TListObject& entry : *selected) {
        Qvd_ns::ITFTView* view = AsView(entry.GetEditObject());
        if (!view)
            return false;
        bool viewFits = true;
        bool viewSize = true;
        // A view that cannot be scaled does not end the loop, so the flags also take in the views
        // after it. An entry that is no view does end it.
        if (!view->CanScaleControls(factors.OldWidth, factors.NewWidth, factors.OldHeight,
                                    factors.NewHeight, viewFits, viewSize))
            all = false;
        fits = fits && viewFits;
        sizeValid = sizeValid && viewSize;
    }
    return all;
}

// The whole selection is tested before the first view is touched, so one view that cannot be
// scaled leaves all of them unchanged.
void TEditControllerTFTViews::OnScaleViews(TQXMEditControllerAction action)
{
    bool fits = true;
    bool sizeValid = true;
    if (IsGUIUpdating() || !CanScaleSelection(action, fits, sizeValid))
        return;
    const TScaleFactors factors = FactorsOf(action);
    Bo_ns::IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    // The list needs no null check, since CanScaleSelection returns false without one. All views
    // are scaled within a single edit operation, and the flags written here are not read again.
    for (const Bo_ns::TListObject& entry : *GetSelectedList())
        if (Qvd_ns::ITFTView* view = AsView(entry.GetEditObject()))
            (void)view->ScaleControls(factors.OldWidth, factors.NewWidth, factors.OldHeight,
                                      factors.NewHeight, fits, sizeValid);
    if (undo)
        undo->EndEditOperation(ScaleText);
    // Refreshed after the edit operation has ended, when every selected view has been processed.
    RefreshObjectGUI(true);
}

}  // namespace Qvlogic_ns
