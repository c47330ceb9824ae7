#include "QXMEditAudioLinkMulti.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorLayoutConstants.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/App/QXMApp.h>

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;
using Virtualtrees::PVirtualNode;

namespace {

constexpr std::int32_t MultiListLeft = 15;
constexpr std::int32_t MultiListTop = 5;
constexpr std::int32_t MultiListWidth = 400;
constexpr std::int32_t MultiListHeight = 90;
constexpr std::int32_t ChannelColumnWidth = 100;
constexpr std::int32_t SourceColumnWidth = 300;
constexpr std::int32_t MultiLabelWidth = 100;
constexpr std::int32_t MultiButtonGap = 10;
constexpr std::int32_t MultiBottomExtra = 4;
/// What the list adds below its last row, so that a full list does not scroll.
constexpr std::int32_t ListSlack = 20;
constexpr std::int32_t MultiPickerKind = 1;

Platform::HWND MultiAppWindow()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetHandle() : Platform::HWND();
}

Qvd_ns::IAudioID* PropertyAudioIDOf(Qvd_ns::IQVObject& object, UStringView name)
{
    Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<Qvd_ns::IAudioID*>(value.AsObject());
}

bool SignalOfOtherDevice(Qvd_ns::IAudioID* id, Qvd_ns::IQVObject& object)
{
    if (!id || id->IsEmpty())
        return false;
    Qvd_ns::IBaseDevice* signalDevice = id->GetDevice();
    if (!signalDevice && object.GetProject())
        signalDevice = object.GetProject()->GetDevice(id->GetDeviceID());
    return signalDevice != object.GetDevice();
}

/// The one audio id a drag object carries; null for none or more than one.
Qvd_ns::IAudioID* SingleDraggedID(Platform::Ui::TDragControlObject* source)
{
    auto* dragObject = dynamic_cast<TQXMEditCtrlDragObject*>(source);
    if (!dragObject || dragObject->GetSrcObjects().Count() != 1)
        return nullptr;
    return dynamic_cast<Qvd_ns::IAudioID*>(dragObject->GetSrcObjects()[0].GetEditObject());
}

std::vector<UString> SplitCommaList(UStringView text)
{
    std::vector<UString> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        UString name = Platform::Trim(text.substr(start, comma - start));
        if (!name.empty())
            names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}

}  // namespace

TQXMEdit_AudioLinkMulti::TQXMEdit_AudioLinkMulti(TQXMEditorGUIFrame* frame,
                                                 QWidget* parent,
                                                 TQXMEditControllerBase* dataSource,
                                                 UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_AudioLinkMulti::~TQXMEdit_AudioLinkMulti()
{
    if (FLink) {
        FLink->OnIDChange = nullptr;
        const Qvlogic_ns::TPickerRelease pair{nullptr, PlatformQt::ToControlHandle(FLink)};
        if (const Platform::HWND window = MultiAppWindow())
            (void)Platform::SendMessage(window, Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                        reinterpret_cast<Platform::WPARAM>(&pair), MultiPickerKind);
    }
    if (FTree) {
        // The records go before the tree, which the panel frees later.
        FTree->OnFreeNode = nullptr;
        if (FNodeData)
            FNodeData->ForEachRecord(
                [](PVirtualNode, TAudioNodeData& record) { record.~TAudioNodeData(); });
    }
    FNodeData.reset();
}

TQXMEditorBase* TQXMEdit_AudioLinkMulti::CreateEditor(TQXMEditorGUIFrame* frame,
                                                      QWidget* parent,
                                                      TQXMEditControllerBase* dataSource,
                                                      UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_AudioLinkMulti>(frame, parent, dataSource, propertyName);
}

bool TQXMEdit_AudioLinkMulti::HasProperty(const UString& /*upperName*/,
                                          const Bo_ns::TObjectsList& /*list*/)
{
    return true;
}

void TQXMEdit_AudioLinkMulti::DoBeginUpdate()
{
    if (FLink)
        return;
    FTree = new Vtfilterablestringtree::TVTFilterableStringTree(GetPanel());
    FTree->setGeometry(MultiListLeft, MultiListTop, MultiListWidth, MultiListHeight);
    FTree->SetDefaultNodeHeight(RowHeight);
    FTree->SetPaintOptions(0);
    FTree->HeaderStyle = Virtualtrees::TVTHeaderStyle::hsFlatButtons;
    FTree->AddColumn(u"Channel", ChannelColumnWidth);
    FTree->AddColumn(u"Source", SourceColumnWidth);
    FTree->SetHeaderOptions(Virtualtrees::hoVisible);
    FTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FNodeData = std::make_unique<TVSTNodeDataHlpr<TAudioNodeData>>(FTree);

    FTree->OnGetText = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                              Virtualtrees::TColumnIndex column, Virtualtrees::TVSTTextType,
                              UString& text) {
        const TAudioNodeData* record = RowData(node);
        text = !record ? UString() : column == 0 ? record->ChannelText : record->SourceText;
    };
    FTree->OnInitNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode, PVirtualNode node,
                               std::uint32_t&) { InitRow(node); };
    FTree->OnFreeNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node) {
        if (FNodeData)
            FNodeData->FreeNode(node);
    };
    FTree->OnFocusChanged = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode,
                                   Virtualtrees::TColumnIndex) { ShowFocusedRow(); };
    FTree->OnDblClick = [this](Virtualtrees::TVirtualStringTree*) {
        if (FTree->FocusedNode())
            OnSelectClick();
    };
    FTree->OnDragOver = [this](Virtualtrees::TVirtualStringTree*,
                               Platform::Ui::TDragControlObject* source, Platform::Ui::TShiftState,
                               Platform::Ui::TDragState, QPoint position, Virtualtrees::TDropMode,
                               std::uint32_t&, bool& accept) {
        accept = AcceptsDrop(FTree->GetHitTestInfoAt(position).HitNode, source);
    };
    FTree->OnDragDrop = [this](Virtualtrees::TVirtualStringTree*,
                               Platform::Ui::TDragControlObject* source,
                               const Platform::Ui::TDragDataObject*, const std::vector<UString>&,
                               Platform::Ui::TShiftState, QPoint position, std::uint32_t&,
                               Virtualtrees::TDropMode) {
        DropOnRow(FTree->GetHitTestInfoAt(position).HitNode, source);
    };

    FLink = new Qxmaudiofrm::TQXMAudioLink(GetPanel());
    FLink->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) {
        if (FTree && FLink)
            WriteRow(FTree->FocusedNode(), FLink->PendingID());
    };
    FSelectButton = new QPushButton(QStringLiteral("Select..."), GetPanel());
    QObject::connect(FSelectButton, &QPushButton::clicked, [this](bool) { OnSelectClick(); });
    PlaceBelowList();
}

void TQXMEdit_AudioLinkMulti::PlaceBelowList()
{
    const std::int32_t bottom = FTree->geometry().bottom() + 1;
    QLabel* label = GetLabel();
    label->setGeometry(LabelLeft, bottom + LabelTop, MultiLabelWidth, label->height());
    FLink->setGeometry(ValueControlLeft, bottom + ValueControlTop, ValueFieldWidth,
                       ValueControlHeight);
    FSelectButton->setGeometry(FLink->geometry().right() + 1 + MultiButtonGap, bottom + ButtonTop,
                               ButtonWidth, ButtonHeight);
}

Qvd_ns::IQVObject* TQXMEdit_AudioLinkMulti::SelectedObject() const
{
    return FDataSource ? dynamic_cast<Qvd_ns::IQVObject*>(FDataSource->GetFirstSelected())
                       : nullptr;
}

TAudioNodeData* TQXMEdit_AudioLinkMulti::RowData(PVirtualNode node) const
{
    return FNodeData ? FNodeData->GetNodeData(node) : nullptr;
}

void TQXMEdit_AudioLinkMulti::InitRow(PVirtualNode node)
{
    TAudioNodeData* record = FNodeData ? FNodeData->InitNodeData(node) : nullptr;
    if (!record)
        return;
    const std::uint32_t index = FTree->NodeIndex(node);
    if (index >= FProperties.size())
        return;
    record->PropertyName = FProperties[index];
    record->ChannelText = record->PropertyName;
    Qvd_ns::IQVObject* object = SelectedObject();
    if (!object)
        return;
    record->AudioID = PropertyAudioIDOf(*object, record->PropertyName);
    Bo_ns::TQXMPropertyManager* properties = object->AsPropertyManager();
    if (IQXMEditorContainerProvider* provider = GetContainerProvider(); provider && properties)
        record->ChannelText = provider->GetPropertyCaption(
            properties->GetQualifiedName(properties, record->PropertyName), record->PropertyName);
    if (record->AudioID)
        record->SourceText = record->AudioID->GetDisplayText(false, true, false, false);
}

void TQXMEdit_AudioLinkMulti::DoUpdate()
{
    if (!FTree || !FDataSource || !GetContainerProvider())
        return;
    FProperties.clear();
    for (UString& name : SplitCommaList(FPropertyName))
        if (FindFirstSelectedProperty(FDataSource, name))
            FProperties.push_back(std::move(name));
    FTree->SetRootNodeCount(static_cast<std::uint32_t>(FProperties.size()));
    FTree->ReinitNode(nullptr, true);

    const QMargins panelMargins = GetPanel()->contentsMargins();
    FMarginSum = panelMargins.top() + panelMargins.bottom();
    const QMargins listMargins = FTree->contentsMargins();
    const std::int32_t rows = static_cast<std::int32_t>(FProperties.size());
    const std::int32_t height =
        std::max(rows * RowHeight + listMargins.top() + listMargins.bottom() + ListSlack,
                 FMarginSum)
        + FTree->HeaderHeight();
    FTree->resize(FTree->width(), height);
    FTree->viewport()->update();
    ShowFocusedRow();
    PlaceBelowList();
}

void TQXMEdit_AudioLinkMulti::ShowFocusedRow()
{
    if (!FTree || !FLink)
        return;
    PVirtualNode focused = FTree->FocusedNode();
    TAudioNodeData* record = RowData(focused);
    Qvd_ns::IAudioID* id = record ? record->AudioID : nullptr;
    FLink->SetAudioID(id);
    Qvd_ns::IQVObject* object = SelectedObject();
    FLink->SetShowDevice(object && SignalOfOtherDevice(id, *object));
    FSelectButton->setEnabled(focused != nullptr);
}

bool TQXMEdit_AudioLinkMulti::AcceptsDrop(PVirtualNode node,
                                          Platform::Ui::TDragControlObject* source)
{
    const TAudioNodeData* record = RowData(node);
    Qvd_ns::IAudioID* candidate = SingleDraggedID(source);
    return record && record->AudioID && candidate && record->AudioID->IsAccepted(candidate);
}

void TQXMEdit_AudioLinkMulti::DropOnRow(PVirtualNode node, Platform::Ui::TDragControlObject* source)
{
    if (AcceptsDrop(node, source))
        WriteRow(node, SingleDraggedID(source));
}

void TQXMEdit_AudioLinkMulti::WriteRow(PVirtualNode node, Qvd_ns::IAudioID* id)
{
    const TAudioNodeData* record = RowData(node);
    auto* value = dynamic_cast<Bo_ns::IQXMClass*>(id);
    if (!record || !value || !FDataSource)
        return;
    (void)ECChangeProperty<Bo_ns::IQXMClass*>(FDataSource, value, record->PropertyName,
                                              PlatformQt::ToControlHandle(FTree));
}

void TQXMEdit_AudioLinkMulti::OnSelectClick()
{
    if (!FTree || !FLink || !FDataSource || !GetContainerProvider())
        return;
    const TAudioNodeData* record = RowData(FTree->FocusedNode());
    const Platform::HWND window = MultiAppWindow();
    if (!record || !window)
        return;
    (void)Platform::SendMessage(window, Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW,
                                reinterpret_cast<Platform::WPARAM>(static_cast<QObject*>(FLink)),
                                reinterpret_cast<Platform::LPARAM>(record->AudioID));
}

void TQXMEdit_AudioLinkMulti::DoClear()
{
    if (FLink)
        FLink->SetAudioID(nullptr);
    if (FTree)
        FTree->SetRootNodeCount(0);
}

bool TQXMEdit_AudioLinkMulti::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

bool TQXMEdit_AudioLinkMulti::CalcSize()
{
    if (!FSelectButton)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FSelectButton, 0, MultiBottomExtra);
}

}  // namespace Qxm_ctrls
