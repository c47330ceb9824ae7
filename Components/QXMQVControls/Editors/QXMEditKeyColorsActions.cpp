// What the key colours editor does on clicks, buttons, its menu, the label edit and drops:
// every change is an element action or a property change of the data controller.

#include "QXMEditKeyColors.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/Editors/ColorRowEdits.h>
#include <Components/QXMQVControls/Editors/IDProperties.h>
#include <Components/QXMQVControls/Editors/PickerRequests.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ListObjectC.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace Qxm_ctrls {

using Platform::UString;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TColumnIndex;

namespace {

// Appended to a row's property name to address its colour number: a row whose PropertyName is "A"
// is written through "A.__color_idx".
constexpr char16_t KeyColorIndexSuffix[] = u".__color_idx";
/// The XML property lists of a key: the entries' logic sources and the labels.
constexpr std::uint16_t KeyLogicList = 7;
constexpr std::uint16_t KeyLabelList = 5;

}  // namespace

// The number goes through ECChangeProperty on the controller with the tree named as the source
// control, and no row data is altered here. Without a row record, a data source or a selected key
// nothing is written.
void TQXMEdit_KeyColors::WriteColourItem(PVirtualNode node, std::uint32_t number)
{
    const TColorNodeData* record = RowData(node);
    if (!record || !FDataSource || !SelectedKey())
        return;
    (void)ECChangeProperty<std::uint32_t>(FDataSource, number,
                                          record->PropertyName + KeyColorIndexSuffix,
                                          PlatformQt::ToControlHandle(FTree));
}

// Works as a toggle unless forceOff is set. The new state is derived from what RowFlash reads for
// the row, so the caller need not know the current one.
void TQXMEdit_KeyColors::SetFlash(PVirtualNode node, bool forceOff)
{
    const TColorNodeData* record = RowData(node);
    Qvd_ns::IQVObject* object = SelectedObject();
    if (!record || !record->Properties || !FDataSource || !object)
        return;
    // A row flashing with 1 gets 0 and a row with 0 gets 1; with forceOff both get 0.
    const std::uint32_t number = forceOff ? 0u : (RowFlash(node) != 0 ? 0u : 1u);
    WriteRowFlash(FDataSource, *record, object->GetProject(), number, FTree);
}

// The column alone decides what a click means: a swatch sets its colour, the flash column toggles,
// and the last one opens the longer list. Clicks left of column 1, or outside the colour mode, do
// nothing.
void TQXMEdit_KeyColors::ClickCell(PVirtualNode node, TColumnIndex column)
{
    if (FMode != ColorMode || !FTree || !RowData(node) || column < 1)
        return;
    if (column <= FLastSwatchColumn) {
        // Swatches start at column 1 but their colours at index 0, so a click in column 3 reads
        // FColumnColours[2]. The array therefore needs an entry for each column up to
        // FLastSwatchColumn.
        const std::uint32_t number = FColumnColours[static_cast<std::size_t>(column - 1)];
        // Choosing colour 0 also ends the flashing. This matches the flash column below, which
        // reacts only while the row has a colour above 0.
        if (number == 0)
            SetFlash(node, true);
        WriteColourItem(node, number);
    } else if (column == FFlashColumn) {
        if (RowColour(node) > 0)
            SetFlash(node, false);
    } else if (column == FMoreColumn) {
        EditMoreColours(node);
    }
}

void TQXMEdit_KeyColors::EditMoreColours(PVirtualNode node)
{
    if (!FCBox || FCBox->count() == 0)
        return;
    // The rows may be rebuilt while the list is open: the row is found again by its place.
    const auto rowIndex = static_cast<std::int32_t>(FTree->NodeIndex(node));
    ShowMoreColoursList(*FCBox, *FTree, node, FMoreColumn, RowColour(node), MoreColumnWidth,
                        [this, rowIndex](std::uint32_t number) {
                            // The selection at the moment of choosing comes first; the place
                            // remembered at opening counts only when no row is selected. Keeping
                            // the node pointer instead could leave it dangling after a rebuild.
                            PVirtualNode row = Row(SelectedRow() >= 0 ? SelectedRow() : rowIndex);
                            WriteColourItem(row ? row : Row(0), number);
                        });
}

// The common way to the element actions. A negative index, a zero offset and a null logic each
// mean that the parameter is left unset, so one method serves adding, deleting, moving and
// assigning. The result is false when the action could not be prepared, otherwise what
// PerformAction returned.
bool TQXMEdit_KeyColors::RunAction(std::int32_t action,
                                   std::int32_t index,
                                   std::int32_t offset,
                                   Qvd_ns::ILogicID* logic)
{
    // The index travels as one byte. Refusing a larger one keeps it from wrapping onto another
    // entry, as 256 would become 0.
    if (!FDataSource || index > MaxEntryIndex)
        return false;
    const auto id = static_cast<TQXMEditControllerAction>(action);
    TQXMEditCtrlDragObject* params =
        FDataSource->CreateActionParams(id, PlatformQt::ToControlHandle(FTree), false, false);
    if (!params)
        return false;
    if (index >= 0)
        (void)params->SetParam<std::uint8_t>(u"Index", static_cast<std::uint8_t>(index));
    if (offset != 0)
        (void)params->SetParam<char>(u"NewPrioOffset", static_cast<char>(offset));
    // Declared outside the block below because the parameters are given its address: it has to
    // exist until PerformAction has run and the parameters are reset.
    Bo_ns::TListObjectC reference;
    if (logic) {
        reference = Bo_ns::TListObjectC(Bo_ns::TListObject(logic->AsEditObject()));
        (void)params->SetParam<Bo_ns::IQXMClass*>(u"NewLogicIDRef", &reference);
    }
    const bool done = FDataSource->PerformAction(id, params);
    // Must come before the return, while the reference whose address was passed still exists.
    params->Reset();
    return done;
}

// Adds at the end without passing an index. With 3 rows the new entry gets index 3, so the row
// count itself is compared with the limit.
void TQXMEdit_KeyColors::OnAddClick()
{
    // The new entry could not be addressed beyond the byte range.
    if (!FEnableAddRemove || static_cast<std::int32_t>(FRowNames.size()) > MaxEntryIndex
        || !RunAction(FMode == LabelMode ? ActionAddLabel : ActionAddColor, -1, 0, nullptr))
        return;
    // The tree has to show the new entry before its last visible row can be taken as the one to
    // select.
    Update();
    if (PVirtualNode last = FTree->GetLastVisible())
        SelectRow(static_cast<std::int32_t>(FTree->NodeIndex(last)));
}

// Without a selection the first entry is meant, since a negative row is raised to 0. The outcome
// is not evaluated and the rows are not read again here.
void TQXMEdit_KeyColors::OnRemoveClick()
{
    if (!FEnableAddRemove)
        return;
    (void)RunAction(FMode == LabelMode ? ActionDeleteLabel : ActionDeleteColor,
                    std::max(SelectedRow(), 0), 0, nullptr);
}

// Moves the entry by changing its priority and lets the selection follow it, so that repeated
// clicks keep moving the same entry.
void TQXMEdit_KeyColors::MoveSelected(std::int32_t offset)
{
    if (!FEnableAddRemove)
        return;
    const std::int32_t row = std::max(SelectedRow(), 0);
    // RunAction would refuse such a row anyway; leaving here also keeps the selection from moving
    // on without its entry.
    if (row > MaxEntryIndex)
        return;
    (void)RunAction(FMode == LabelMode ? ActionLabelPriority : ActionColorPriority, row, offset,
                    nullptr);
    // From row 2 an offset of -1 selects row 1. From row 0 it gives -1, for which there is no row,
    // and the selection stays on 0.
    const std::int32_t next = row + offset;
    SelectRow(Row(next) ? next : row);
}

void TQXMEdit_KeyColors::OnUpClick()
{
    MoveSelected(-1);
}

void TQXMEdit_KeyColors::OnDownClick()
{
    MoveSelected(1);
}

// Looks up the source the selected entry has now and sends it along with the picker request, so
// the picker can start from it. The choice does not come back through this method.
void TQXMEdit_KeyColors::SelectSource()
{
    Qvd_ns::IQVObject* object = SelectedObject();
    Qvd_ns::IKey* key = dynamic_cast<Qvd_ns::IKey*>(object);
    const std::int32_t row = SelectedRow();
    if (!FEnableLogic || row < 0 || row > MaxEntryIndex || !key)
        return;
    // Rows and logic entries may be shifted against each other: with an FLabelOffset of 1, row 2
    // belongs to entry 3.
    const auto entry = static_cast<std::uint8_t>(row + FLabelOffset);
    const UString name = key->GetListPropertyName(KeyLogicList, entry);
    Bo_ns::TQXMPropertyManager* properties = object->AsPropertyManager();
    Bo_ns::TQXMPropertyData value;
    if (name.empty() || !properties || !properties->GetPropertyValue(name, value))
        return;
    // The cast gives null when the property holds no logic id, and the request is still sent.
    SendPickerRequest(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW, FTree,
                      dynamic_cast<Qvd_ns::ILogicID*>(value.AsObject()));
}

void TQXMEdit_KeyColors::SetRowSource(std::int32_t row, Qvd_ns::ILogicID* id)
{
    // The menu hands over SelectedRow(), which is negative when no row is selected.
    if (row < 0 || !id || !SelectedKey())
        return;
    (void)RunAction(ActionSetLogic, row, 0, id);
}

// Fills the menu by what the editor allows: sources with FEnableLogic, adding and removing with
// FEnableAddRemove. The menu is the context object of each connection, so the handlers end with
// it.
void TQXMEdit_KeyColors::BuildPopupMenu(QMenu& menu)
{
    if (FEnableLogic) {
        QObject::connect(menu.addAction(QStringLiteral("Source...")), &QAction::triggered, &menu,
                         [this](bool) { SelectSource(); });
        for (const TLampSource& source : FLampSources) {
            // The handler gets its own shared pointer, so the id stays alive even if FLampSources
            // changes while the menu is open. The row, in contrast, is read only when the entry is
            // chosen.
            const std::shared_ptr<Qvd_ns::TLogicID> id = source.ID;
            QAction* action = menu.addAction(
                PlatformQt::ToQString(Platform::Format(u"Set lamp source = %s", source.Text)));
            QObject::connect(action, &QAction::triggered, &menu,
                             [this, id](bool) { SetRowSource(SelectedRow(), id.get()); });
        }
        menu.addSeparator();
    }
    if (FEnableAddRemove) {
        QObject::connect(menu.addAction(QStringLiteral("Add")), &QAction::triggered, &menu,
                         [this](bool) { OnAddClick(); });
        QObject::connect(menu.addAction(QStringLiteral("Remove")), &QAction::triggered, &menu,
                         [this](bool) { OnRemoveClick(); });
    }
}

// Writes the edit's text to the label property of the selected row, as a string object with the
// same maximum length as the present value.
void TQXMEdit_KeyColors::CommitLabel()
{
    Qvd_ns::IKey* key = SelectedKey();
    const std::int32_t row = SelectedRow();
    if (row >= 0 && key && FLabelEdit && FDataSource) {
        // The record or its value may be missing; the default maximum length applies then.
        const TColorNodeData* record = RowData(Row(row));
        const std::uint16_t length = record && record->LabelValue
                                         ? record->LabelValue->GetMaxLength()
                                         : Bo_ns::TBVarString2::DefaultMaxLength;
        // SetText cuts the text to the value's size, whatever reached the edit.
        Bo_ns::TBVarString2 text(u"", length, 0);
        (void)text.SetText(PlatformQt::FromQString(FLabelEdit->text()));
        (void)ECChangeProperty<Bo_ns::IQXMClass*>(FDataSource, &text,
                                                  key->GetListPropertyName(KeyLabelList, row),
                                                  PlatformQt::ToControlHandle(FLabelEdit));
    }
    // Reached on each path, so the pending state ends even when there was no row or key to write
    // to.
    ClearLabelPending();
}

// Handles two kinds of drop: a drag that began in this grid reorders the entries, any other has to
// carry a single logic id, which becomes the source of the target row.
void TQXMEdit_KeyColors::DropOnGrid(Platform::Ui::TDragControlObject* source, QPoint position)
{
    if (!FEnableLogic || !FTree || !source)
        return;
    // The position (-1, -1) stands for a drop without a place.
    const bool located = position != QPoint(-1, -1);
    PVirtualNode hit = located ? FTree->GetHitTestInfoAt(position).HitNode : nullptr;
    if (PlatformQt::FromControlHandle(source->Control()) == FTree) {
        const std::int32_t selected = SelectedRow();
        if (!hit || selected < 0)
            return;
        // The dragged row is taken to be the selected one, and the move is relative: row 1 dropped
        // on row 4 gives an offset of 3, row 4 on row 1 gives -3.
        const auto target = static_cast<std::int32_t>(FTree->NodeIndex(hit));
        (void)RunAction(FMode == LabelMode ? ActionLabelPriority : ActionColorPriority, selected,
                        target - selected, nullptr);
        return;
    }
    Qvd_ns::ILogicID* logic = SingleDraggedIDOf<Qvd_ns::ILogicID>(source);
    // A drop with a place counts only on a row, and empty space gives -1 and is ignored. Without a
    // place the selected row is the target.
    const std::int32_t target =
        located ? (hit ? static_cast<std::int32_t>(FTree->NodeIndex(hit)) : -1) : SelectedRow();
    if (!logic || target < 0 || !SelectedKey())
        return;
    (void)RunAction(ActionSetLogic, target + FLabelOffset, 0, logic);
    Update();
}

}  // namespace Qxm_ctrls
