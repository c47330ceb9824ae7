/*
 * Shows a talkback matrix as a clickable grid, sources as rows and destinations as columns, and
 * edits its members and cells. ResolveContext and GetContextFromECSelect turn a system or matrix
 * into its member vector; InitContext then derives the matrix, the system and the member limit
 * from that vector's parents and caches them for the other methods. Drawing decodes a cell through
 * DescribeCell and registers click areas whose packed ID later comes back to CellClicked. Grid
 * positions count members from 1 because the caption row takes 0, while matrix indices start at 0,
 * so positions are lowered by 1 before they reach the matrix.
 */
#include "Ctrltalkback.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackMember.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/GridViewIntf.h>
#include <QXMQVLogic/QVControls/LogicPickerIntf.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// The numbers 102 to 106 are the class constants SelectAudioAction to ListUnassignedAction. The
// constructor enables what stands here, while InitActions registers the captions, so a new action
// has to be entered in both places.
constexpr TQXMEditControllerAction TalkbackSupportedActions[] = {ecaAdd, ecaDelete, 102, 103,
                                                                 104,    105,       106};
// The three masks split one matrix cell byte without overlap: bits 0 to 5 hold the state, bit 6
// the unlisted flag and bit 7 the priority. A byte of 0xC5, for example, means state 5, priority
// set, not listed.
constexpr std::uint8_t TalkbackStateMask = 0x3F;
constexpr std::uint8_t TalkbackPriorityBit = 0x80;
constexpr std::uint8_t TalkbackUnlistedBit = 0x40;
/// The hand over a cell's connection part.
constexpr std::int16_t TalkbackHandCursor = -21;
/// The screen's pixels per inch; the program lays its windows out at 96 on every screen.
constexpr std::int32_t TalkbackScreenPixelsPerInch = 96;

/// The members of the talkback system or matrix the object is, else null.
Bo_ns::IBlockObject* TalkbackMembersOf(Bo_ns::IBlockObject* object)
{
    // Stays null for an object that is neither a system nor a matrix, so such an object, like a
    // null one, ends in a null result.
    Qvd_ns::ITalkbackMatrix* matrix = nullptr;
    if (auto* system = dynamic_cast<Qvd_ns::ITalkbackSystem*>(object))
        matrix = system->GetMatrix();
    else
        matrix = dynamic_cast<Qvd_ns::ITalkbackMatrix*>(object);
    Qvd_ns::IQVObjectVec* members = matrix ? matrix->GetMembers() : nullptr;
    return members ? members->AsVector() : nullptr;
}

// Null for a missing vector, for a missing element and for an element that is no QV object, so
// callers need a single check.
Qvd_ns::IQVObject* TalkbackMemberAt(Bo_ns::IBOBaseVector* members, std::uint32_t index)
{
    Bo_ns::IBlockObject* member = members ? members->GetByIndex(index) : nullptr;
    return dynamic_cast<Qvd_ns::IQVObject*>(member);
}

// A member without a property manager, without the property or with an unset logic ID counts as
// having no red light.
bool TalkbackHasRedLight(Qvd_ns::IQVObject* member)
{
    Bo_ns::TQXMPropertyManager* properties = member ? member->AsPropertyManager() : nullptr;
    auto* logic =
        properties ? properties->GetPropValue<Qvd_ns::TLogicID>(u"RedLightLogic") : nullptr;
    return logic && logic->IsSet();
}

}  // namespace

TEditControllerTalkback::TEditControllerTalkback(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    // Done before the init record is looked at, so the actions are enabled even when no pickers
    // were passed in.
    for (TQXMEditControllerAction action : TalkbackSupportedActions)
        FEnabledActions.Include(action);
    // A plain init record fails this cast and leaves both pickers null; ShowPicker then returns
    // false for the two select actions.
    if (const auto* pickers =
            dynamic_cast<const TQXMEditCtrlInitTypeSingleLogicSingleAudio*>(init)) {
        FLogicPicker = pickers->LogicPicker;
        FAudioPicker = pickers->AudioPicker;
        FAudioLink = pickers->AudioLink;
        FLogicLink = pickers->LogicLink;
    }
    // Multiplying before dividing keeps the integer scaling from losing the fraction too early;
    // with the present constant the widths come out as 66 and 110.
    if (IQXMGridView* grid = GridView())
        grid->SetColumnWidths(ColumnWidth * TalkbackScreenPixelsPerInch / 96,
                              FirstColumnWidth * TalkbackScreenPixelsPerInch / 96);
}

IQXMGridView* TEditControllerTalkback::GridView() const
{
    return dynamic_cast<IQXMGridView*>(GetVisualizer());
}

TEditControllerTalkback::~TEditControllerTalkback() = default;

// The handler starts with the class's own ID in typeID, and what it writes there counts only if it
// returns true. Otherwise the constant is returned, even if the handler changed the variable.
std::uint32_t TEditControllerTalkback::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

UString TEditControllerTalkback::GetElementTypeName()
{
    return u"Talkback";
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerTalkback::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* remote)
{
    // The base class settles the context first; its result is then replaced by the member vector.
    // An object without talkback members leaves context null and the call fails.
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    context = TalkbackMembersOf(context);
    return context != nullptr;
}

bool TEditControllerTalkback::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                     Bo_ns::IBlockObject*& context)
{
    if (!TEditControllerQVBOBase::GetContextFromECSelect(remote, context))
        return false;
    // Unlike ResolveContext, a selection that yields no members is passed on unchanged and still
    // reported as success.
    if (Bo_ns::IBlockObject* members = TalkbackMembersOf(context))
        context = members;
    return true;
}

bool TEditControllerTalkback::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // Works upwards from the context: the vector's parent has to be the matrix and the matrix's
    // parent the system. Each missing link leaves the ones above it null.
    auto* members = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    Bo_ns::IBlockObject* membersNode = GetContext();
    Bo_ns::IBlockObject* matrixNode = members ? membersNode->GetParent() : nullptr;
    auto* matrix = dynamic_cast<Qvd_ns::ITalkbackMatrix*>(matrixNode);
    auto* system =
        matrix ? dynamic_cast<Qvd_ns::ITalkbackSystem*>(matrixNode->GetParent()) : nullptr;
    // Has to be compared before the fields are overwritten below, or no change would ever be seen.
    const bool changed = members != FMembers || matrix != FMatrix || system != FSystem;
    // Members are kept only together with their matrix. A non-null FMatrix therefore implies a
    // non-null FMembers, which DoCreateElement relies on when it inserts without a check of its
    // own.
    FMembers = matrix ? members : nullptr;
    FMatrix = matrix;
    FSystem = system;
    // Without a system the limit is 0, so there is no room to add a member.
    FMaxMembers = system ? system->GetMaxMembers() : 0;
    // Keys removed since the last look drop their connections first.
    if (FMatrix)
        FMatrix->RecalcKeyConnections();
    return changed;
}

std::uint32_t TEditControllerTalkback::MemberCount() const
{
    return FMembers ? FMembers->Size() : 0;
}

// ---- Elements ------------------------------------------------------------------------------

void TEditControllerTalkback::FillElementList(Bo_ns::TObjectsList* list,
                                              Bo_ns::TListObject* /*parent*/,
                                              std::int32_t level)
{
    // The list is flat: rows have no children, so deeper levels add nothing.
    if (!list || level != 0)
        return;
    // The corner cell stays when there is no matrix to show.
    list->Add(Bo_ns::TListObject(nullptr, &FCaptionRow, true));
    if (!FMembers)
        return;
    // The caption row already holds position 0, so the members follow from position 1. An element
    // without an edit object gets no list entry.
    for (std::uint32_t index = 0; index < MemberCount(); ++index) {
        Qvd_ns::IQVObject* member = TalkbackMemberAt(FMembers, index);
        Bo_ns::IQXMEditObject* edit = member ? member->AsEditObject() : nullptr;
        if (edit)
            list->Add(Bo_ns::TListObject(edit, static_cast<std::int32_t>(member->AsBO()->GetID()),
                                         u"", 0));
    }
}

bool TEditControllerTalkback::DoCanSelect(Bo_ns::IQXMEditObject* object)
{
    // Turns away position 0, the caption row, and negative positions before the base class is
    // asked.
    if (!object || IndexOfElement(object) <= 0)
        return false;
    return TEditControllerQVBOBase::DoCanSelect(object);
}

UString TEditControllerTalkback::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    const std::int32_t row = object ? IndexOfElement(object) : -1;
    if (row < 0 || column < 0)
        return UString();
    if (row == 0) {
        // Column c of the caption row names member c - 1: column 3 shows the label of member 2. A
        // column beyond the last member gives an empty text.
        if (column == 0)
            return u"Source \\ Destination";
        Qvd_ns::IQVObject* destination =
            TalkbackMemberAt(FMembers, static_cast<std::uint32_t>(column - 1));
        return destination ? destination->AsEditObject()->GetLabel() : UString();
    }
    // Connection cells return no text because DrawElementText paints their content itself.
    return column == 0 ? object->GetLabel() : UString();
}

TTalkbackCell TEditControllerTalkback::DescribeCell(std::uint32_t row, std::uint32_t column)
{
    TTalkbackCell cell;
    const std::uint32_t members = MemberCount();
    // The upper bounds are inclusive since row and column count from 1: with 4 members, 4 is the
    // last valid value and 5 gives the default cell.
    if (!FMatrix || row == 0 || column == 0 || row > members || column > members)
        return cell;
    const std::uint32_t source = row - 1;
    const std::uint32_t destination = column - 1;
    const std::uint8_t bits = FMatrix->GetCell(source, destination);
    cell.State = bits & TalkbackStateMask;
    // Row 3, column 2 is source 2 and destination 1, which packs to 1 * 65536 + 2 = 65538.
    // CellClicked takes the number apart again, so both have to change together. Set before the
    // state is tested, so that an unconnected cell can be clicked too.
    cell.AreaID = destination * 65536u + source;
    if (cell.State == 0)
        return cell;
    // The red light is looked up at the destination, not the source. Without one the priority bit
    // is ignored, even if it is set in the matrix.
    cell.HasPriority = TalkbackHasRedLight(TalkbackMemberAt(FMembers, destination));
    cell.PriorityTicked = cell.HasPriority && (bits & TalkbackPriorityBit) != 0;
    cell.HasListEntry = true;
    // The bit is stored inverted: a cleared bit means the connection is listed and the box is
    // ticked.
    cell.ListEntryTicked = (bits & TalkbackUnlistedBit) == 0;
    return cell;
}

void TEditControllerTalkback::DrawElementText(Bo_ns::IQXMEditObject* object,
                                              ICellCanvas* canvas,
                                              std::int32_t column,
                                              const UString& /*text*/,
                                              const Platform::Ui::TRect& rect,
                                              bool& /*defaultDraw*/)
{
    IQXMGridView* grid = GridView();
    const std::int32_t row = object ? IndexOfElement(object) : -1;
    if (!canvas || !grid || !FMatrix || row < 1 || column < 1)
        return;
    const auto members = static_cast<std::int32_t>(MemberCount());
    // DescribeCell would answer such a cell with a default one whose area ID 0 belongs to source 0
    // and destination 0, so leaving here keeps a click from reaching the wrong connection.
    if (row > members || column > members)
        return;
    const TTalkbackCell cell =
        DescribeCell(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column));
    const auto click = [this](std::uint32_t areaID, std::int32_t part) {
        CellClicked(areaID, part);
    };
    const Platform::Ui::TRect connection = grid->CellPart(rect, ConnectionPart);
    // The connection part gets its click area even for state 0 and without an image list, so a
    // connection can be made from an empty cell.
    grid->AddClickArea(connection, cell.AreaID, ConnectionPart, TalkbackHandCursor, click);
    if (FImages)
        canvas->DrawImage(*FImages, cell.State, connection.Left, connection.Top);
    // A labelled check box at the part's top left and right edge.
    const auto drawCheck = [&](std::int32_t part, const char16_t* label, bool ticked) {
        const Platform::Ui::TRect area = grid->CellPart(rect, part);
        grid->AddClickArea(area, cell.AreaID, part, 0, click);
        // The clear brush is meant for the label alone; the solid one is set again before the
        // check box is drawn.
        canvas->SetBrushStyle(TCellBrushStyle::bsClear);
        canvas->TextRect(area, area.Left, area.Top, label);
        canvas->SetBrushStyle(TCellBrushStyle::bsSolid);
        // The box sits flush with the right edge: an area with right edge 66 and top 20 gets a box
        // from 53 to 66 across and 20 to 33 down.
        canvas->DrawFlatCheckBox(
            {area.Right - CheckBoxSize, area.Top, area.Right, area.Top + CheckBoxSize}, ticked);
    };
    if (cell.HasPriority)
        drawCheck(PriorityPart, u"Prio", cell.PriorityTicked);
    if (cell.HasListEntry)
        drawCheck(ListEntryPart, u"List", cell.ListEntryTicked);
}

void TEditControllerTalkback::CellClicked(std::uint32_t areaID, std::int32_t part)
{
    // Reverses the packing of DescribeCell: 65538 gives source 2 from the low word and destination
    // 1 from the high word.
    const std::uint32_t source = areaID & 0xFFFF;
    const std::uint32_t destination = areaID >> 16;
    // The members may have gone since the grid was drawn.
    if (!FMatrix || source >= MemberCount() || destination >= MemberCount())
        return;
    const char16_t* undoText = part == ConnectionPart  ? u"Switch Talkback Connection"
                               : part == PriorityPart  ? u"Switch Talkback Priority"
                               : part == ListEntryPart ? u"Switch Talkback List Entry"
                                                       : nullptr;
    // An unknown part leaves before the lock and the undo step are opened, so neither has to be
    // unwound.
    if (!undoText)
        return;
    // From here to UnlockGUI there is no early return; one added in between would leave the GUI
    // locked and the undo step open. Without an undo manager the change is still made, just not
    // recorded.
    LockGUI();
    Bo_ns::IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    if (part == ConnectionPart)
        FMatrix->SetConnection(source, destination);
    else if (part == PriorityPart)
        FMatrix->TogglePriority(source, destination);
    else
        FMatrix->ToggleListEntry(source, destination);
    if (undo)
        undo->EndEditOperation(undoText);
    UnlockGUI();
    RefreshObjectGUI(false);
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerTalkback::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD_MEMBER", u"Add", nullptr, 0, u"");
    (void)AddAction(ecaDelete, u"ECA_DEL_MEMBER", u"Remove", nullptr, 0, u"");
    (void)AddAction(SelectAudioAction, u"ECA_SEL_AUDIO", u"Select...", nullptr, 0, u"");
    (void)AddAction(SelectLogicAction, u"ECA_SEL_LOGIC", u"Select...", nullptr, 0, u"");
    (void)AddAction(ListAllAction, u"ECA_LIST_ALL", u"List all Destinations", nullptr, 0, u"");
    (void)AddAction(ListNoneAction, u"ECA_LIST_NONE", u"List no Destinations", nullptr, 0, u"");
    (void)AddAction(ListUnassignedAction, u"ECA_UNASSIGNED", u"List not assigned Destinations",
                    nullptr, 0, u"");
}

// Position 1 gives source 0. The caption row, an empty selection and a selection of several rows
// all give -1, which disables the row actions.
std::int32_t TEditControllerTalkback::SelectedSource()
{
    if (GetSelectedCount() != 1)
        return -1;
    Bo_ns::IQXMEditObject* selected = GetFirstSelected();
    const std::int32_t position = selected ? IndexOfElement(selected) : -1;
    return position >= 1 ? position - 1 : -1;
}

bool TEditControllerTalkback::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        // With a limit of 8, the action is open at 7 members and closed at 8.
        return FMatrix && FSystem && MemberCount() < FMaxMembers;
    case ecaDelete:
    case ListAllAction:
    case ListNoneAction:
    case ListUnassignedAction:
        return FMatrix && FSystem && SelectedSource() >= 0;
    case SelectAudioAction:
    case SelectLogicAction:
        // The pickers are set up for a device number, so these two also need the matrix device.
        return FMatrix && FSystem && SelectedSource() >= 0 && FSystem->GetMatrixDevice();
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

UString TEditControllerTalkback::GetActionUndoText(TQXMEditControllerAction actionID,
                                                   TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ListAllAction:
        return u"List allDestinations";
    case ListNoneAction:
        return u"List no Destinations";
    case ListUnassignedAction:
        return u"List not assigned Destinations";
    default:
        return TEditControllerQVBOBase::GetActionUndoText(actionID, params);
    }
}

bool TEditControllerTalkback::DoOnAction(TQXMEditControllerAction actionID,
                                         TQXMEditCtrlDragObject* params,
                                         bool& handled,
                                         bool& updateView)
{
    // Opening a picker changes nothing in the matrix here, so these actions get no undo step.
    if (actionID == SelectAudioAction || actionID == SelectLogicAction) {
        handled = true;
        return ShowPicker(actionID);
    }
    // The range test needs the three list actions to keep consecutive numbers, 104 to 106.
    if (actionID < ListAllAction || actionID > ListUnassignedAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    handled = true;
    const std::int32_t source = SelectedSource();
    // Checked before the undo step begins, so a missing source leaves no empty step behind. The
    // action still counts as handled.
    if (!FMatrix || source < 0)
        return false;
    const auto row = static_cast<std::uint32_t>(source);
    Bo_ns::IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    if (actionID == ListAllAction)
        FMatrix->ListAllDestinations(row);
    else if (actionID == ListNoneAction)
        FMatrix->ListNoDestinations(row);
    else
        FMatrix->ListUnassignedDestinations(row);
    if (undo)
        undo->EndEditOperation(GetActionUndoText(actionID, params));
    updateView = true;
    return true;
}

bool TEditControllerTalkback::ShowPicker(TQXMEditControllerAction actionID)
{
    const std::int32_t source = SelectedSource();
    Qvd_ns::IBaseDevice* device = FSystem ? FSystem->GetMatrixDevice() : nullptr;
    Qvd_ns::IQVObject* member =
        source >= 0 ? TalkbackMemberAt(FMembers, static_cast<std::uint32_t>(source)) : nullptr;
    Bo_ns::TQXMPropertyManager* properties = member ? member->AsPropertyManager() : nullptr;
    // One test covers a missing system, device, selection or property manager, since each of them
    // ends in one of these two being null.
    if (!device || !properties)
        return false;
    const std::uint32_t deviceNumber = device->AsQVO()->AsBO()->GetID();
    if (actionID == SelectAudioAction) {
        if (!FAudioPicker)
            return false;
        // The picker is given its device, target and present value before its form is shown.
        FAudioPicker->SetupFor(deviceNumber, TPickerTarget{FAudioLink, nullptr}, false,
                               properties->GetPropValue<Qvd_ns::TAudioID>(u"Source"));
        FAudioPicker->ShowHostForm();
        return true;
    }
    if (!FLogicPicker)
        return false;
    FLogicPicker->SetupFor(deviceNumber, TPickerTarget{FLogicLink, nullptr}, false,
                           properties->GetPropValue<Qvd_ns::TLogicID>(u"RedLightLogic"));
    FLogicPicker->ShowHostForm();
    return true;
}

bool TEditControllerTalkback::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                              TQXMEditCtrlDragObject* /*params*/,
                                              Bo_ns::IQXMEditObject* /*source*/)
{
    newObject = nullptr;
    // IsActionEnabled takes the action by reference, so it needs a variable. Asking it again
    // enforces the member limit for callers that did not check first.
    TQXMEditControllerAction add = ecaAdd;
    if (!IsActionEnabled(add, nullptr))
        return false;
    Bo_ns::IBlockObject* member = FMembers->Insert(Bo_ns::END);
    newObject = dynamic_cast<Bo_ns::IQXMEditObject*>(member);
    return newObject != nullptr;
}

bool TEditControllerTalkback::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    Bo_ns::IBlockObject* member = listObject ? GetElementOfListObject(listObject) : nullptr;
    // Accepts only an element found in this member vector, which also guards against a stale list
    // entry.
    if (!FMembers || !member || FMembers->GetIndexOf(member) < 0)
        return false;
    // The list entry lets go of its object before the vector deletes it; the member pointer was
    // fetched above because the entry is no longer asked for it afterwards.
    listObject->ReleaseObject();
    FMembers->DeleteElem(member);
    return true;
}

}  // namespace Qvlogic_ns
