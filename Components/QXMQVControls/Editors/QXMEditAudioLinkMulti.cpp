/*
 * Shows several audio-id properties of the selected object as rows of a list and edits the focused
 * one through a shared link edit. DoUpdate has the rows read, then copies the focused row's id
 * into the link edit and places the controls. Each row's data lives in a record that InitRow fills
 * and FreeRow gives up, and text, drops and picker requests are answered from that record. A drop
 * on a row and a change in the link edit both end in WriteRow, which writes the property named in
 * the record.
 */
#include "QXMEditAudioLinkMulti.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/Editors/IDProperties.h>
#include <Components/QXMQVControls/Editors/NodeRecords.h>
#include <Components/QXMQVControls/Editors/PickerRequests.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <QPushButton>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;
using Virtualtrees::PVirtualNode;

namespace {

// Passed to CreateList with the source width below; the two columns take 100 + 300 = 400 together.
constexpr std::int32_t ChannelColumnWidth = 100;
constexpr std::int32_t SourceColumnWidth = 300;
constexpr std::int32_t MultiPickerKind = 1;

// A missing or empty id gives false. An id that does not know its device is looked up by number in
// the object's project, and one still unresolved counts as foreign if the object has a device.
bool SignalOfOtherDevice(Qvd_ns::IAudioID* id, Qvd_ns::IQVObject& object)
{
    if (!id || id->IsEmpty())
        return false;
    Qvd_ns::IBaseDevice* signalDevice = id->GetDevice();
    if (!signalDevice && object.GetProject())
        signalDevice = object.GetProject()->GetDevice(id->GetDeviceID());
    return signalDevice != object.GetDevice();
}

}  // namespace

TQXMEdit_AudioLinkMulti::TQXMEdit_AudioLinkMulti(TQXMEditorGUIFrame* frame,
                                                 QWidget* parent,
                                                 TQXMEditControllerBase* dataSource,
                                                 UStringView propertyName)
    : TQXMEditLinkList(frame, parent, dataSource, propertyName)
{}

TQXMEdit_AudioLinkMulti::~TQXMEdit_AudioLinkMulti()
{
    // The order matters: the list is detached while the record helper still exists, and the
    // records are freed last, so no list callback can reach freed records.
    ReleaseLinkEdit(FLink, MultiPickerKind);
    DetachList();
    FreeNodeRecords(FNodeData);
}

TQXMEditorBase* TQXMEdit_AudioLinkMulti::CreateEditor(TQXMEditorGUIFrame* frame,
                                                      QWidget* parent,
                                                      TQXMEditControllerBase* dataSource,
                                                      UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_AudioLinkMulti>(frame, parent, dataSource, propertyName);
}

void TQXMEdit_AudioLinkMulti::DoBeginUpdate()
{
    if (FLink)
        return;
    CreateList(u"Channel", ChannelColumnWidth, SourceColumnWidth);
    // The helper is bound to the tree, so CreateList must have made it first.
    FNodeData = std::make_unique<TVSTNodeDataHlpr<TAudioNodeData>>(FTree);

    FLink = new Qxmaudiofrm::TQXMAudioLink(GetPanel());
    // The change goes to the row that has the focus when the event arrives, so the link edit has
    // to be kept in step with the focus by ShowFocusedRow.
    FLink->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) {
        if (FTree && FLink)
            WriteRow(FTree->FocusedNode(), FLink->PendingID());
    };
    CreateSelectButton(FLink);
}

TAudioNodeData* TQXMEdit_AudioLinkMulti::RowData(PVirtualNode node) const
{
    return FNodeData ? FNodeData->GetNodeData(node) : nullptr;
}

UString TQXMEdit_AudioLinkMulti::RowText(PVirtualNode node, Virtualtrees::TColumnIndex column) const
{
    const TAudioNodeData* record = RowData(node);
    // Column 0 shows the caption, any other column the source text. A row without a record shows
    // nothing.
    return !record ? UString() : column == 0 ? record->ChannelText : record->SourceText;
}

void TQXMEdit_AudioLinkMulti::FreeRow(PVirtualNode node)
{
    if (FNodeData)
        FNodeData->FreeNode(node);
}

void TQXMEdit_AudioLinkMulti::InitRow(PVirtualNode node)
{
    TAudioNodeData* record = FNodeData ? FNodeData->InitNodeData(node) : nullptr;
    if (!record)
        return;
    // Rows and FProperties match by position: the node with index 2 edits the third property. A
    // node past the end keeps an empty record.
    const std::uint32_t index = FTree->NodeIndex(node);
    if (index >= FProperties.size())
        return;
    record->PropertyName = FProperties[index];
    // The property name stands in as the caption when no object, provider or property manager is
    // there to give a better one.
    record->ChannelText = record->PropertyName;
    Qvd_ns::IQVObject* object = SelectedObject();
    if (!object)
        return;
    // The record keeps a plain pointer that it does not own, so it is only as current as the last
    // time the row was initialised.
    record->AudioID = PropertyIDOf<Qvd_ns::IAudioID>(*object, record->PropertyName);
    Bo_ns::TQXMPropertyManager* properties = object->AsPropertyManager();
    if (IQXMEditorContainerProvider* provider = GetContainerProvider(); provider && properties)
        record->ChannelText = provider->GetPropertyCaption(
            properties->GetQualifiedName(properties, record->PropertyName), record->PropertyName);
    if (record->AudioID)
        record->SourceText = record->AudioID->GetDisplayText(false, true, false, false);
}

void TQXMEdit_AudioLinkMulti::DoUpdate()
{
    // When no rows could be read, the link edit and the layout stay as they are. Otherwise the
    // rows must come first, since the link edit is filled from the focused row's record.
    if (!ReadRows())
        return;
    ShowFocusedRow();
    PlaceBelowList();
}

void TQXMEdit_AudioLinkMulti::ShowFocusedRow()
{
    if (!FTree || !FLink)
        return;
    PVirtualNode focused = FTree->FocusedNode();
    // Without a record the id is null, which empties the link edit and hides the device.
    TAudioNodeData* record = RowData(focused);
    Qvd_ns::IAudioID* id = record ? record->AudioID : nullptr;
    FLink->SetAudioID(id);
    Qvd_ns::IQVObject* object = SelectedObject();
    FLink->SetShowDevice(object && SignalOfOtherDevice(id, *object));
    // Goes by the focus alone: a focused row whose property holds no id can still ask for the
    // picker.
    FSelectButton->setEnabled(focused != nullptr);
}

bool TQXMEdit_AudioLinkMulti::AcceptsDrop(PVirtualNode node,
                                          Platform::Ui::TDragControlObject* source)
{
    // The row's current id judges the dragged one, so a row that holds no id refuses every drop.
    const TAudioNodeData* record = RowData(node);
    Qvd_ns::IAudioID* candidate = SingleDraggedIDOf<Qvd_ns::IAudioID>(source);
    return record && record->AudioID && candidate && record->AudioID->IsAccepted(candidate);
}

void TQXMEdit_AudioLinkMulti::DropOnRow(PVirtualNode node, Platform::Ui::TDragControlObject* source)
{
    // Checked again at the drop, so the write does not depend on an earlier AcceptsDrop call for
    // the same row and source.
    if (AcceptsDrop(node, source))
        WriteRow(node, SingleDraggedIDOf<Qvd_ns::IAudioID>(source));
}

void TQXMEdit_AudioLinkMulti::WriteRow(PVirtualNode node, Qvd_ns::IAudioID* id)
{
    // Writes the row's own property; the editor's property name is the whole list and would not
    // name a single one.
    if (const TAudioNodeData* record = RowData(node))
        (void)WriteClassProperty(FDataSource, dynamic_cast<Bo_ns::IQXMClass*>(id),
                                 record->PropertyName, FTree);
}

void TQXMEdit_AudioLinkMulti::OnSelectClick()
{
    if (!FTree || !FLink || !FDataSource || !GetContainerProvider())
        return;
    // The request carries the focused row's id, which may be null; without a record for that row
    // nothing is sent.
    if (const TAudioNodeData* record = RowData(FTree->FocusedNode()))
        SendPickerRequest(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW, FLink, record->AudioID);
}

void TQXMEdit_AudioLinkMulti::DoClear()
{
    // Clears the content only: the link edit, the button and the list stay for the next DoUpdate.
    if (FLink)
        FLink->SetAudioID(nullptr);
    if (FTree)
        FTree->SetRootNodeCount(0);
}

bool TQXMEdit_AudioLinkMulti::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

}  // namespace Qxm_ctrls
