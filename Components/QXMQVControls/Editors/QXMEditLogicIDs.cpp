/*
 * Two property editors for logic ids: one shows a single property, the other a list with one row
 * per property. Both build their controls once in DoBeginUpdate, fill them from the edited object
 * in DoUpdate and empty them in DoClear. A drop makes the link edit or the list call back into the
 * editor, which hands the new id to the data source under the property's name. The button sends a
 * picker request that carries the link edit and the current id. In the list editor the focused row
 * decides what the shared link edit shows and which property a write goes to.
 */
#include "QXMEditLogicIDs.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/Editors/IDProperties.h>
#include <Components/QXMQVControls/Editors/LinkRowLayout.h>
#include <Components/QXMQVControls/Editors/NodeRecords.h>
#include <Components/QXMQVControls/Editors/PickerRequests.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Ids/LogicIDIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>

#include <QPushButton>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;
using Virtualtrees::PVirtualNode;

namespace {

constexpr std::int32_t LogicColumnWidth = 150;
constexpr std::int32_t LogicSourceColumnWidth = 250;

// The tree is told to reserve NodeDataSize bytes per node instead of sizeof(TLogicNodeSlot), so a
// slot that outgrew 16 bytes would run past its node's storage.
static_assert(sizeof(TLogicNodeSlot) <= TQXMEdit_LogicLinkMulti::NodeDataSize);

/// Whether the id is assigned and provided on another device than the object's own.
bool LogicOfOtherDevice(Qvd_ns::ILogicID* id, Qvd_ns::IQVObject& object)
{
    // A null or unassigned id counts as not foreign, so the device is hidden for it. The order of
    // the tests matters, because id is dereferenced from the second one on.
    return id && id->IsSet() && id->GetDevice() != object.GetDevice();
}

bool WriteLogicProperty(TQXMEditControllerBase* dataSource,
                        Qvd_ns::ILogicID* id,
                        const UString& name,
                        QObject* sender)
{
    // The cast crosses from the id interface to the class interface. A null id, or one that does
    // not implement IQXMClass, arrives in WriteClassProperty as null.
    return WriteClassProperty(dataSource, dynamic_cast<Bo_ns::IQXMClass*>(id), name, sender);
}

}  // namespace

// The single editor.

TQXMEdit_LogicLink::TQXMEdit_LogicLink(TQXMEditorGUIFrame* frame,
                                       QWidget* parent,
                                       TQXMEditControllerBase* dataSource,
                                       UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_LogicLink::~TQXMEdit_LogicLink()
{
    // FLink is still null here if DoBeginUpdate never ran.
    ReleaseLinkEdit(FLink, LogicPickerKind);
}

TQXMEditorBase* TQXMEdit_LogicLink::CreateEditor(TQXMEditorGUIFrame* frame,
                                                 QWidget* parent,
                                                 TQXMEditControllerBase* dataSource,
                                                 UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_LogicLink>(frame, parent, dataSource, propertyName);
}

void TQXMEdit_LogicLink::DoBeginUpdate()
{
    // FLink doubles as the mark that the controls exist. Without this test a second call would put
    // another link edit and button on the panel.
    if (FLink)
        return;
    FLink = new Qxmlogicfrm::TQXMLogicLink(GetPanel());
    FLink->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { OnIDChange(); };

    FSelectButton = new QPushButton(QStringLiteral("Select..."), GetPanel());
    QObject::connect(FSelectButton, &QPushButton::clicked, [this](bool) { OnSelectClick(); });
    PlaceLinkRow(GetLabel(), FLink, FSelectButton, 0);
}

Qvd_ns::IQVObject* TQXMEdit_LogicLink::EditedObject() const
{
    return EditedQVObject(FDataSource, FPropertyName);
}

Qvd_ns::ILogicID* TQXMEdit_LogicLink::PropertyLogicID(Qvd_ns::IQVObject& object) const
{
    return PropertyIDOf<Qvd_ns::ILogicID>(object, FPropertyName);
}

void TQXMEdit_LogicLink::DoUpdate()
{
    if (!FLink || !FDataSource || !GetContainerProvider())
        return;
    // Without an edited object the method leaves the link edit as it was; emptying it is the job
    // of DoClear.
    Qvd_ns::IQVObject* object = EditedObject();
    if (!object)
        return;
    Qvd_ns::ILogicID* id = PropertyLogicID(*object);
    FLink->SetLogicID(id);
    // Evaluated on each update because it depends on both sides: an id provided on device A shows
    // its device in an object of device B, but not in an object of device A.
    FLink->ShowDevice = LogicOfOtherDevice(id, *object);
}

void TQXMEdit_LogicLink::DoClear()
{
    if (FLink)
        FLink->SetLogicID(nullptr);
}

bool TQXMEdit_LogicLink::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

bool TQXMEdit_LogicLink::CalcSize()
{
    // Before DoBeginUpdate there is no button to measure, so the base class decides the size.
    if (!FSelectButton)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FSelectButton, 0, LinkBottomExtra);
}

void TQXMEdit_LogicLink::RequestPicker(std::uint32_t message)
{
    if (!FLink || !FDataSource || !GetContainerProvider())
        return;
    // The id is read from the object at the time of the request, not taken from the link edit, so
    // the picker gets the property's present value.
    if (Qvd_ns::IQVObject* object = EditedObject())
        SendPickerRequest(message, FLink, PropertyLogicID(*object));
}

void TQXMEdit_LogicLink::RestoreFocus()
{
    // Sends the SELECT message where a click sends the SHOW message. Without the focus test each
    // editor on the form would claim the picker after a refresh.
    if (FSelectButton && FSelectButton->hasFocus())
        RequestPicker(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT);
}

void TQXMEdit_LogicLink::OnSelectClick()
{
    RequestPicker(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
}

void TQXMEdit_LogicLink::OnIDChange()
{
    if (FLink && EditedObject())
        (void)WriteLogicProperty(FDataSource, FLink->PendingID(), FPropertyName, FLink);
}

// The list editor.

TQXMEdit_LogicLinkMulti::TQXMEdit_LogicLinkMulti(TQXMEditorGUIFrame* frame,
                                                 QWidget* parent,
                                                 TQXMEditControllerBase* dataSource,
                                                 UStringView propertyName)
    : TQXMEditLinkList(frame, parent, dataSource, propertyName)
{}

TQXMEdit_LogicLinkMulti::~TQXMEdit_LogicLinkMulti()
{
    // Must run in this destructor: once it ends, virtual calls no longer reach FreeRow and RowText
    // of this class. The list is detached before the records go, because those overrides look up
    // their rows through FNodeData.
    ReleaseLinkEdit(FLink, LogicPickerKind);
    DetachList();
    FreeNodeRecords(FNodeData);
}

TQXMEditorBase* TQXMEdit_LogicLinkMulti::CreateEditor(TQXMEditorGUIFrame* frame,
                                                      QWidget* parent,
                                                      TQXMEditControllerBase* dataSource,
                                                      UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_LogicLinkMulti>(frame, parent, dataSource, propertyName);
}

void TQXMEdit_LogicLinkMulti::DoBeginUpdate()
{
    if (FLink)
        return;
    // The steps below use FTree, so the list has to be created first.
    CreateList(u"Logic", LogicColumnWidth, LogicSourceColumnWidth);
    FTree->setIndentation(0);
    FTree->SetSelectionOptions(Virtualtrees::toFullRowSelect);
    FNodeData = std::make_unique<TVSTNodeDataHlpr<TLogicNodeSlot>>(FTree);
    FTree->SetNodeDataSize(NodeDataSize);

    FLink = new Qxmlogicfrm::TQXMLogicLink(GetPanel());
    // The link edit has no property of its own here. Its pending id goes to whichever row has the
    // focus when the drop arrives, and WriteRow drops it if that row has no record.
    FLink->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) {
        if (FTree && FLink)
            WriteRow(FTree->FocusedNode(), FLink->PendingID());
    };
    CreateSelectButton(FLink);
}

TLogicNodeData* TQXMEdit_LogicLinkMulti::RowData(PVirtualNode node) const
{
    // Two things can be absent: the helper, before DoBeginUpdate, and the record inside a slot
    // that InitRow has not filled. Callers get null for both.
    TLogicNodeSlot* slot = FNodeData ? FNodeData->GetNodeData(node) : nullptr;
    return slot ? slot->Record.get() : nullptr;
}

UString TQXMEdit_LogicLinkMulti::RowText(PVirtualNode node, Virtualtrees::TColumnIndex column) const
{
    const TLogicNodeData* record = RowData(node);
    // Column 0 is the caption; every other column index yields the source text.
    return !record ? UString() : column == 0 ? record->LogicText : record->SourceText;
}

void TQXMEdit_LogicLinkMulti::FreeRow(PVirtualNode node)
{
    if (FNodeData)
        FNodeData->FreeNode(node);
}

void TQXMEdit_LogicLinkMulti::InitRow(PVirtualNode node)
{
    TLogicNodeSlot* slot = FNodeData ? FNodeData->InitNodeData(node) : nullptr;
    TLogicNodeData* record = slot ? slot->Record.get() : nullptr;
    if (!record)
        return;
    // Rows and FProperties run in parallel: row 2 shows FProperties[2]. A row beyond the end keeps
    // its empty record.
    const std::uint32_t index = FTree->NodeIndex(node);
    if (index >= FProperties.size())
        return;
    record->PropertyName = FProperties[index];
    // The bare property name is the fallback caption. It stays when there is no selected object,
    // container provider or property manager.
    record->LogicText = record->PropertyName;
    Qvd_ns::IQVObject* object = SelectedObject();
    if (!object)
        return;
    // The record keeps a plain pointer and does not own the id, so it must not be used after the
    // object has dropped that id.
    record->LogicID = PropertyIDOf<Qvd_ns::ILogicID>(*object, record->PropertyName);
    Bo_ns::TQXMPropertyManager* properties = object->AsPropertyManager();
    if (IQXMEditorContainerProvider* provider = GetContainerProvider(); provider && properties)
        record->LogicText = provider->GetPropertyCaption(
            properties->GetQualifiedName(properties, record->PropertyName), record->PropertyName);
    if (record->LogicID) {
        Bo_ns::IBlockObject* provider = record->LogicID->GetProvidingObject();
        // The object is cast to IBlockObject first so that two pointers of the same interface are
        // compared. The flag is true only if a provider exists and is a different object from the
        // edited one.
        const bool otherProvider =
            provider && provider != dynamic_cast<Bo_ns::IBlockObject*>(object);
        record->SourceText = record->LogicID->GetDisplayText(otherProvider, false);
    }
}

void TQXMEdit_LogicLinkMulti::DoUpdate()
{
    if (!ReadRows())
        return;
    const auto rows = static_cast<std::int32_t>(FProperties.size());
    // Keeps the remembered row if it still exists, otherwise falls back to the first. With 3 rows,
    // 2 stays 2 and 4 becomes 0; with no rows the result is -1 and nothing is selected.
    if (FRememberedRow < 0 || FRememberedRow >= rows)
        FRememberedRow = rows > 0 ? 0 : -1;
    if (PVirtualNode row = FRememberedRow >= 0 ? FTree->GetChildAt(
                               nullptr, static_cast<std::uint32_t>(FRememberedRow))
                                               : nullptr) {
        FTree->SelectNode(row);
        FTree->SetFocusedNode(row);
    }
    // Called explicitly so that the link edit is also brought up to date when no row was focused
    // above.
    ShowFocusedRow();
    PlaceBelowList();
}

void TQXMEdit_LogicLinkMulti::ShowFocusedRow()
{
    if (!FTree || !FLink)
        return;
    // Without a focused row the id is null, which empties the link edit, hides the device and
    // disables the button.
    PVirtualNode focused = FTree->FocusedNode();
    const TLogicNodeData* record = RowData(focused);
    Qvd_ns::ILogicID* id = record ? record->LogicID : nullptr;
    FLink->SetLogicID(id);
    Qvd_ns::IQVObject* object = SelectedObject();
    FLink->ShowDevice = object && LogicOfOtherDevice(id, *object);
    FSelectButton->setEnabled(focused != nullptr);
}

bool TQXMEdit_LogicLinkMulti::AcceptsDrop(PVirtualNode node,
                                          Platform::Ui::TDragControlObject* source)
{
    const TLogicNodeData* record = RowData(node);
    Qvd_ns::ILogicID* candidate = SingleDraggedIDOf<Qvd_ns::ILogicID>(source);
    // The row's present id judges the candidate, so a row whose property holds no id object
    // refuses every drop.
    return record && record->LogicID && candidate && record->LogicID->IsAccepted(candidate, false);
}

void TQXMEdit_LogicLinkMulti::DropOnRow(PVirtualNode node, Platform::Ui::TDragControlObject* source)
{
    // Asks again at the drop itself, so a refused id is not written even if the caller did not ask
    // beforehand.
    if (AcceptsDrop(node, source))
        WriteRow(node, SingleDraggedIDOf<Qvd_ns::ILogicID>(source));
}

void TQXMEdit_LogicLinkMulti::WriteRow(PVirtualNode node, Qvd_ns::ILogicID* id)
{
    // Only the data source is written. The row's record keeps its old id and text until the row is
    // initialised again.
    if (const TLogicNodeData* record = RowData(node))
        (void)WriteLogicProperty(FDataSource, id, record->PropertyName, FTree);
}

void TQXMEdit_LogicLinkMulti::OnSelectClick()
{
    if (!FTree || !FLink || !FDataSource || !GetContainerProvider())
        return;
    if (const TLogicNodeData* record = RowData(FTree->FocusedNode()))
        SendPickerRequest(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW, FLink, record->LogicID);
}

void TQXMEdit_LogicLinkMulti::DoClear()
{
    if (FTree) {
        // The index has to be taken before the nodes are removed below. Clearing with the third
        // row focused stores 2, and the next DoUpdate focuses that row again; with no focus it
        // stores -1, which DoUpdate turns into the first row.
        PVirtualNode focused = FTree->FocusedNode();
        FRememberedRow = focused ? static_cast<std::int32_t>(FTree->NodeIndex(focused)) : -1;
    }
    if (FLink)
        FLink->SetLogicID(nullptr);
    if (FTree)
        FTree->SetRootNodeCount(0);
}

bool TQXMEdit_LogicLinkMulti::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

}  // namespace Qxm_ctrls
