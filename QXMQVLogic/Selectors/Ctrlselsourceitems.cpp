/*
 * Edits the items of a selector list, each with a left and a right audio source, within a limit
 * that holds for the whole audio object. InitContext finds that object and its limit, and the
 * enabling of add, insert and paste depends on both through GetFreeCapacity. PropertyOfColumn ties
 * columns to the SourceLeft and SourceRight properties for texts, picking and drops. New items
 * come from ecaAdd, after which the code works on the first selected element, so the add must
 * leave the new item selected.
 */
#include "Ctrlselsourceitems.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction SelSourceSupportedActions[] = {1,  2,  3,  4,  5,   7,
                                                                  50, 52, 53, 54, 101, 102};

// Null marks anything that is no list item, and callers use this to tell items from action rows,
// which have a label but no sources.
Qvd_ns::ISelSource* AsSelSource(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::ISelSource*>(object);
}

Bo_ns::IQXMPropertyManager* PropertiesOf(Qvd_ns::ISelSource& item)
{
    Qvd_ns::IQVObject* object = item.AsQVO();
    return object ? object->AsPropertyManager() : nullptr;
}

// An empty name, an item without an object and a property that isn't found all end in null, so a
// caller needs a single test before it uses the id.
Qvd_ns::TAudioID* AudioProperty(Qvd_ns::ISelSource& item, const UString& name)
{
    Bo_ns::IQXMPropertyManager* properties = name.empty() ? nullptr : PropertiesOf(item);
    return properties ? properties->GetPropValue<Qvd_ns::TAudioID>(name) : nullptr;
}

/// The one audio id a drag carries; null for anything else.
Qvd_ns::TAudioID* SingleAudioID(TQXMEditCtrlDragObject& drag)
{
    Bo_ns::TObjectsList& sources = drag.GetSrcObjects();
    return sources.Count() == 1 ? dynamic_cast<Qvd_ns::TAudioID*>(sources[0].GetEditObject())
                                : nullptr;
}

// Null covers three cases: no hit, several hits and a single hit on something that is no item,
// such as an action row.
Qvd_ns::ISelSource* SingleHit(TQXMEditCtrlDragObject& drag)
{
    Bo_ns::TObjectsList& hits = drag.GetHitObjects();
    return hits.Count() == 1 ? AsSelSource(hits[0].GetEditObject()) : nullptr;
}

}  // namespace

TEditControllerSelSourceItems::TEditControllerSelSourceItems(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action : SelSourceSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerSelSourceItems::~TEditControllerSelSourceItems()
{
    // Sent, not posted: the picker must have dropped this controller as its destination
    // before the controller's memory goes.
    const TPickerRelease release{this, {}};
    // The record is a local of this destructor and its address travels in the message, so the
    // receiver has to be done with it on return.
    TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                               reinterpret_cast<Platform::WPARAM>(&release),
                                               static_cast<Platform::LPARAM>(AudioPickerKind));
}

std::uint32_t TEditControllerSelSourceItems::GetControllerTypeID() const
{
    // An id written by the callback counts only together with a true result; otherwise the
    // constant is returned.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void TEditControllerSelSourceItems::InitOptions()
{
    // The base sets its options first, and the lines below add to them.
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(ecoRenumberFromZero);
    FOptions.Include(ecoActionRows);
    // The cells' texts and the rows' heights are the controller's.
    FOptions.Include(ecoOwnerDrawElements);
}

// ---- Context and capacity ------------------------------------------------------------------

bool TEditControllerSelSourceItems::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // The audio object is expected exactly three parents above the context. The climb stops early
    // at a null parent, and then, as with a node of another type, FAudio becomes null and FMaximum
    // 0, which closes every way to add.
    Bo_ns::IBlockObject* node = GetContext();
    for (int level = 0; node && level < 3; ++level)
        node = node->GetParent();
    FAudio = dynamic_cast<Qvd_ns::IAudio*>(node);
    auto* audioObject = dynamic_cast<Qvd_ns::IQVObject*>(node);
    FMaximum = static_cast<std::uint32_t>(FAudio && audioObject ? audioObject->GetConst(
                                              u"RESOURCE.MAX_SEL_SOURCES_OVERALL", nullptr, 0)
                                                                : 0);
    // The result is true even if the context stayed the same, so it can't serve as a sign of
    // change.
    return true;
}

std::int64_t TEditControllerSelSourceItems::GetFreeCapacity()
{
    // The count comes from the audio object and not from this list, so items elsewhere in it use
    // up the same room. The difference is taken in signed 64 bits: with a maximum of 10 and 12
    // items it is -2 and not a huge unsigned number, which is why callers test for more than 0.
    if (!FAudio)
        return 0;
    return static_cast<std::int64_t>(FMaximum)
           - static_cast<std::int64_t>(FAudio->GetSelSourceCount());
}

// ---- Texts and drawing ---------------------------------------------------------------------

UString TEditControllerSelSourceItems::GetCaption()
{
    return UString();
}

UString TEditControllerSelSourceItems::GetElementTypeName()
{
    return u"Selector List Item";
}

const char16_t* TEditControllerSelSourceItems::PropertyOfColumn(std::int32_t column)
{
    // Columns -1 to 2 stand for the left source, so a hit outside the source columns, such as on
    // the number, still names a property. Column 3 gives the right one; 4 or -2 gives null, which
    // must be tested before a string is built from it.
    if (column >= -1 && column <= 2)
        return u"SourceLeft";
    return column == 3 ? u"SourceRight" : nullptr;
}

UString TEditControllerSelSourceItems::GetElementText(Bo_ns::IQXMEditObject* object,
                                                      std::int32_t column,
                                                      std::int32_t& /*index*/)
{
    Qvd_ns::ISelSource* item = AsSelSource(object);
    // An action row shows its label in column 1 and stays empty elsewhere. The null test on the
    // object comes before IsActionRow and GetLabel.
    if (!item)
        return column == 1 && object && IsActionRow(object) ? object->GetLabel() : UString();
    switch (column) {
    case 0:
    case 1:
        return NumberedLabelText(*this, object, column);
    case 2:
    case 3: {
        // Only columns 2 and 3 arrive here, so PropertyOfColumn can't return null.
        Qvd_ns::TAudioID* source = AudioProperty(*item, PropertyOfColumn(column));
        return source ? source->GetPairText(true, false, false) : UString();
    }
    default:
        return UString();
    }
}

std::int32_t TEditControllerSelSourceItems::GetElementRowHeight(Bo_ns::IQXMEditObject* object)
{
    Qvd_ns::ISelSource* item = AsSelSource(object);
    Bo_ns::IQXMPropertyManager* properties = item ? PropertiesOf(*item) : nullptr;
    // An item with the Pagebreak property set gets its own height. Action rows and items without
    // properties use the normal one.
    return properties && properties->GetPropValue<bool>(u"Pagebreak", false) ? PagebreakRowHeight
                                                                             : RowHeight;
}

void TEditControllerSelSourceItems::MeasureElement(Bo_ns::IQXMEditObject* object,
                                                   ICellCanvas* /*canvas*/,
                                                   std::int32_t& height)
{
    height = GetElementRowHeight(object);
}

void TEditControllerSelSourceItems::DrawElementText(Bo_ns::IQXMEditObject* object,
                                                    ICellCanvas* canvas,
                                                    std::int32_t column,
                                                    const UString& text,
                                                    const Platform::Ui::TRect& rect,
                                                    bool& defaultDraw)
{
    // Column 0 and the action rows keep the default drawing. The flag is cleared only after the
    // text has been drawn, since clearing it on an early return would leave the cell without text.
    if (!canvas || column <= 0 || !AsSelSource(object))
        return;
    DrawTextAboveBottom(*canvas, rect, text);
    defaultDraw = false;
}

// ---- Actions -------------------------------------------------------------------------------

bool TEditControllerSelSourceItems::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    // The context isn't looked at: the class of the clipboard's content alone decides, and room is
    // checked separately in IsActionEnabled.
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TSelSource);
}

void TEditControllerSelSourceItems::InitActions()
{
    using Platform::Ui::scCtrl;
    (void)AddAction(
        ecaAdd, u"ECA_SRCADD", u"Add...", [this](Platform::Ui::TAction*) { AddItem(); }, 0, u"");
    (void)AddAction(
        ecaInsert, u"ECA_SRCINSERT", u"Insert", [this](Platform::Ui::TAction*) { InsertItem(); }, 0,
        u"");
    (void)AddAction(ecaDelete, u"ECA_SRCDEL", u"Remove", nullptr, 0, u"");
    (void)AddAction(0, u"ECA_SRCDUMMMY", u"-", nullptr, 0, u"");
    (void)AddAction(ecaCut, u"ECA_SRCCUT", u"Cut", nullptr, scCtrl | 'X', u"");
    (void)AddAction(ecaCopy, u"ECA_SRCCOPY", u"Copy", nullptr, scCtrl | 'C', u"");
    (void)AddAction(ecaPaste, u"ECA_SRCPASTE", u"Paste", nullptr, scCtrl | 'V', u"");
}

bool TEditControllerSelSourceItems::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                    TQXMEditCtrlDragObject* params)
{
    // Whatever creates items needs free capacity, while the actions on existing items need just a
    // selection. Cases missing here are left to the base.
    switch (actionID) {
    case ecaAdd:
    case ecaViewDrag:
        return GetFreeCapacity() > 0;
    case ecaInsert:
        // One selected item is required because its index becomes the place of the new one.
        return GetSelectedCount() == 1 && GetFreeCapacity() > 0;
    case ecaCopy:
    case ecaCut:
    case ecaDelete:
        return GetSelectedCount() > 0;
    case ecaPaste:
        return CanPasteClipboard(GetContext()) && GetFreeCapacity() > 0;
    case ecaDeleteKey:
    case ecaMultiSelect:
    case ecaReorder:
        return true;
    case LeftSourceAction:
    case RightSourceAction:
        // A source belongs to one item, so with two selected items neither source action is
        // offered.
        return GetSelectedCount() == 1;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerSelSourceItems::AddItem()
{
    // The source is asked for only if the add succeeded. ShowSource takes the first selected item,
    // so after a failed add it would open for an older one.
    if (PerformAction(ecaAdd, nullptr))
        (void)PerformAction(LeftSourceAction, nullptr);
}

void TEditControllerSelSourceItems::InsertItem()
{
    // The index is read before the add, which changes the selection. It is -1 with nothing
    // selected, and the new item then stays where the add put it.
    const std::int32_t index = GetFirstSelected() ? GetSelectedIndex() : -1;
    Bo_ns::IUndoManager* undo = GetUndoManager();
    // The bracket joins adding and moving into one undo step. It is closed below even if the add
    // fails, because every begin needs its end.
    if (undo)
        undo->BeginEditOperation();
    if (PerformAction(ecaAdd, nullptr)) {
        if (index >= 0)
            MoveSelection(index);
        (void)PerformAction(LeftSourceAction, nullptr);
    }
    if (undo)
        undo->EndEditOperation(u"Insert Selector List Item");
}

bool TEditControllerSelSourceItems::DoOnAction(TQXMEditControllerAction actionID,
                                               TQXMEditCtrlDragObject* params,
                                               bool& handled,
                                               bool& updateView)
{
    // If ShowSource finds no item it returns false, and the action goes on to the base with
    // handled untouched.
    if ((actionID == LeftSourceAction || actionID == RightSourceAction)
        && ShowSource(actionID, params)) {
        handled = true;
        return true;
    }
    return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
}

bool TEditControllerSelSourceItems::ShowSource(TQXMEditControllerAction actionID,
                                               TQXMEditCtrlDragObject* params)
{
    Qvd_ns::ISelSource* item = AsSelSource(GetFirstSelected());
    if (!item)
        return false;
    // The action is mapped to a column so that PropertyOfColumn remains the one place that knows
    // the names: the left action becomes column 2, any other column 3.
    const char16_t* name = PropertyOfColumn(actionID == LeftSourceAction ? 2 : 3);
    if (params)
        (void)params->SetParam(DropPropertyParam, UString(name));
    // The pointer is converted to the interface before it is turned into an integer, since the
    // interface part may have another address than the object. An item without this id sends 0.
    Qvd_ns::IAudioID* source = AudioProperty(*item, name);
    TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW,
                                               reinterpret_cast<Platform::WPARAM>(params),
                                               reinterpret_cast<Platform::LPARAM>(source));
    return true;
}

// ---- Creation, mouse, drag and drop --------------------------------------------------------

bool TEditControllerSelSourceItems::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                    TQXMEditCtrlDragObject* params,
                                                    Bo_ns::IQXMEditObject* source)
{
    if (!TEditControllerQVBOBase::DoCreateElement(newObject, params, source))
        return false;
    // The base has created the element by now. Without exactly one dragged audio id it is returned
    // as created, and that still counts as success.
    Qvd_ns::ISelSource* item = AsSelSource(newObject);
    Qvd_ns::TAudioID* dropped = params ? SingleAudioID(*params) : nullptr;
    if (item && dropped) {
        Qvd_ns::TAudioID copy(*dropped);
        // Only column 3 fills the right source. Any other column fills the left one, including
        // those for which PropertyOfColumn returns null: a drop at column 5 sets SourceLeft.
        const char16_t* name = params->GetHitColumn() == 3 ? u"SourceRight" : u"SourceLeft";
        if (Bo_ns::IQXMPropertyManager* properties = PropertiesOf(*item))
            (void)properties->SetPropValue(name, &copy);
    }
    return true;
}

void TEditControllerSelSourceItems::DoDblClick(std::int32_t /*index*/, std::int32_t column)
{
    if (column > 3)
        return;
    // Every column below 3 picks the left source, so a double click on the number or label works
    // too. The variable isn't const because IsActionEnabled takes a reference.
    TQXMEditControllerAction actionID = column == 3 ? RightSourceAction : LeftSourceAction;
    TQXMEditCtrlDragObject* params = CreateActionParams(actionID, {}, true, true);
    // The parameters are created before the check, as it receives them. When the action isn't
    // performed they have to be released here, or they would be left over.
    if (IsActionEnabled(actionID, params)) {
        (void)PerformAction(actionID, params);
        return;
    }
    (void)ReleaseActionParams(params);
}

bool TEditControllerSelSourceItems::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    Qvd_ns::TAudioID* dragged = SingleAudioID(*dragObject);
    Qvd_ns::ISelSource* target = SingleHit(*dragObject);
    if (!target)
        target = AsSelSource(GetFirstSelected());
    // An ordinary drag takes the property from the column and stores its name for the later drop.
    // A direct assignment goes the other way: it reads the name already stored and ignores the
    // column, but needs a dragged id.
    Qvd_ns::TAudioID* destination = nullptr;
    if (target && !dragObject->GetParam<bool>(AssignDirectParam)) {
        if (const char16_t* name = PropertyOfColumn(dragObject->GetHitColumn())) {
            (void)dragObject->SetParam(DropPropertyParam, UString(name));
            destination = AudioProperty(*target, name);
        }
    } else if (target && dragged) {
        destination = AudioProperty(*target, dragObject->GetParamStr(DropPropertyParam));
    }
    TQXMEditControllerAction add = ecaAdd;
    Bo_ns::TObjectsList& hits = dragObject->GetHitObjects();
    const bool onDropHint = hits.Count() == 1 && IsActionRow(hits[0].GetEditObject());
    // Any one of three reasons is enough: rows of this view being reordered, an audio id that the
    // destination accepts, or a single hit on an action row while there is room to add. The result
    // is written either way, so an earlier acceptance is withdrawn when the mouse moves on to an
    // unsuitable place.
    const bool accept = (FEnabledActions.Contains(ecaReorder) && IsDragFromOwnView(dragObject))
                        || (destination && dragged && destination->IsAccepted(dragged))
                        || (onDropHint && IsActionEnabled(add, nullptr));
    dragObject->SetAccept(accept);
    return true;
}

void TEditControllerSelSourceItems::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    LockGUI();
    Qvd_ns::TAudioID* dragged = SingleAudioID(*dragObject);
    // The id is copied before items are moved, added or selected, so the later change doesn't
    // depend on the dragged object.
    std::unique_ptr<Qvd_ns::TAudioID> copy =
        dragged ? std::make_unique<Qvd_ns::TAudioID>(*dragged) : nullptr;
    // A drag from this view only reorders rows; it never assigns a source, even if it hits a
    // single item.
    if (IsDragFromOwnView(dragObject)) {
        (void)MoveSelectionTo(dragObject->GetHitIndex(), -1);
    } else {
        // The target is looked for in a fixed order: the hit item, then the first selected one for
        // a direct assignment, and last a new item, if the drop hit no index. A drop on an action
        // row with a valid index thus adds nothing here.
        Qvd_ns::ISelSource* target = SingleHit(*dragObject);
        if (!target && dragObject->GetParam<bool>(AssignDirectParam))
            target = AsSelSource(GetFirstSelected());
        if (!target && dragObject->GetHitIndex() == -1 && PerformAction(ecaAdd, dragObject)) {
            // The add receives the drag object, so DoCreateElement can already fill the source
            // from it. The new item then becomes the target, and the property name is taken from
            // the drop's column.
            target = AsSelSource(GetFirstSelected());
            if (const char16_t* name = PropertyOfColumn(dragObject->GetHitColumn()))
                (void)dragObject->SetParam(DropPropertyParam, UString(name));
        }
        if (target) {
            const UString property = dragObject->GetParamStr(DropPropertyParam);
            // With no or one selected item the selection becomes the target alone. Two or more
            // stay selected: ECChangeProperty gets the controller and no target, so it is the
            // selection that tells which items are meant.
            if (GetSelectedCount() < 2) {
                (void)ClearSelection(false);
                (void)SelectIndex(IndexOfElement(target->AsQVO()->AsEditObject()));
            }
            // Both parts are needed: a drag that carries no single audio id leaves the copy null,
            // and without a property name there is nothing to assign to. The target is then
            // selected but unchanged.
            if (copy && !property.empty())
                (void)ECChangeProperty<Bo_ns::IQXMClass*>(this, copy.get(), property);
        }
    }
    copy.reset();
    UnlockGUI();
}

}  // namespace Qvlogic_ns
