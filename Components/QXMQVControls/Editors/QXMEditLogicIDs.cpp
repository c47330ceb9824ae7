#include "QXMEditLogicIDs.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorLayoutConstants.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Ids/LogicIDIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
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

constexpr std::int32_t LogicLabelWidth = 100;
constexpr std::int32_t LogicButtonGap = 10;
constexpr std::int32_t LogicBottomExtra = 4;
constexpr std::int32_t LogicListLeft = 15;
constexpr std::int32_t LogicListTop = 5;
constexpr std::int32_t LogicListWidth = 400;
constexpr std::int32_t LogicListHeight = 90;
constexpr std::int32_t LogicColumnWidth = 150;
constexpr std::int32_t LogicSourceColumnWidth = 250;
/// What the list adds below its last row, so that a full list does not scroll.
constexpr std::int32_t LogicListSlack = 20;

static_assert(sizeof(TLogicNodeSlot) <= TQXMEdit_LogicLinkMulti::NodeDataSize);

Platform::HWND LogicAppWindow()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetHandle() : Platform::HWND();
}

void ReleaseLogicPicker(Qxmlogicfrm::TQXMLogicLink* link)
{
    const Qvlogic_ns::TPickerRelease pair{nullptr, PlatformQt::ToControlHandle(link)};
    if (const Platform::HWND window = LogicAppWindow())
        (void)Platform::SendMessage(window, Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                    reinterpret_cast<Platform::WPARAM>(&pair), LogicPickerKind);
}

Qvd_ns::ILogicID* PropertyLogicIDOf(Qvd_ns::IQVObject& object, UStringView name)
{
    Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<Qvd_ns::ILogicID*>(value.AsObject());
}

/// Whether the id is assigned and provided on another device than the object's own.
bool LogicOfOtherDevice(Qvd_ns::ILogicID* id, Qvd_ns::IQVObject& object)
{
    return id && id->IsSet() && id->GetDevice() != object.GetDevice();
}

/// The one logic id a drag object carries; null for none or more than one.
Qvd_ns::ILogicID* SingleDraggedLogicID(Platform::Ui::TDragControlObject* source)
{
    auto* dragObject = dynamic_cast<TQXMEditCtrlDragObject*>(source);
    if (!dragObject || dragObject->GetSrcObjects().Count() != 1)
        return nullptr;
    return dynamic_cast<Qvd_ns::ILogicID*>(dragObject->GetSrcObjects()[0].GetEditObject());
}

std::vector<UString> SplitLogicList(UStringView text)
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

bool WriteLogicProperty(TQXMEditControllerBase* dataSource,
                        Qvd_ns::ILogicID* id,
                        const UString& name,
                        QObject* sender)
{
    auto* value = dynamic_cast<Bo_ns::IQXMClass*>(id);
    if (!dataSource || !value)
        return false;
    return ECChangeProperty<Bo_ns::IQXMClass*>(dataSource, value, name,
                                               PlatformQt::ToControlHandle(sender));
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
    if (FLink) {
        // The picker must not drop onto a link that goes with the panel.
        FLink->OnIDChange = nullptr;
        ReleaseLogicPicker(FLink);
    }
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
    if (FLink)
        return;
    QLabel* label = GetLabel();
    label->setGeometry(LabelLeft, LabelTop, LogicLabelWidth, label->height());

    FLink = new Qxmlogicfrm::TQXMLogicLink(GetPanel());
    FLink->setGeometry(ValueControlLeft, ValueControlTop, ValueFieldWidth, ValueControlHeight);
    FLink->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { OnIDChange(); };

    FSelectButton = new QPushButton(QStringLiteral("Select..."), GetPanel());
    FSelectButton->setGeometry(FLink->geometry().right() + 1 + LogicButtonGap, ButtonTop,
                               ButtonWidth, ButtonHeight);
    QObject::connect(FSelectButton, &QPushButton::clicked, [this](bool) { OnSelectClick(); });
}

Qvd_ns::IQVObject* TQXMEdit_LogicLink::EditedObject() const
{
    if (!FDataSource || FPropertyName.empty())
        return nullptr;
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(FDataSource->GetFirstSelected());
    if (!object || !FindFirstSelectedProperty(FDataSource, FPropertyName))
        return nullptr;
    return object;
}

Qvd_ns::ILogicID* TQXMEdit_LogicLink::PropertyLogicID(Qvd_ns::IQVObject& object) const
{
    return PropertyLogicIDOf(object, FPropertyName);
}

void TQXMEdit_LogicLink::DoUpdate()
{
    if (!FLink || !FDataSource || !GetContainerProvider())
        return;
    Qvd_ns::IQVObject* object = EditedObject();
    if (!object)
        return;
    Qvd_ns::ILogicID* id = PropertyLogicID(*object);
    FLink->SetLogicID(id);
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
    if (!FSelectButton)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FSelectButton, 0, LogicBottomExtra);
}

void TQXMEdit_LogicLink::RequestPicker(std::uint32_t message)
{
    if (!FLink || !FDataSource || !GetContainerProvider())
        return;
    Qvd_ns::IQVObject* object = EditedObject();
    const Platform::HWND window = LogicAppWindow();
    if (!object || !window)
        return;
    (void)Platform::SendMessage(window, message,
                                reinterpret_cast<Platform::WPARAM>(static_cast<QObject*>(FLink)),
                                reinterpret_cast<Platform::LPARAM>(PropertyLogicID(*object)));
}

void TQXMEdit_LogicLink::RestoreFocus()
{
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
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_LogicLinkMulti::~TQXMEdit_LogicLinkMulti()
{
    if (FLink) {
        FLink->OnIDChange = nullptr;
        ReleaseLogicPicker(FLink);
    }
    if (FTree) {
        // The records go before the tree, which the panel frees later.
        FTree->OnFreeNode = nullptr;
        FTree->OnFocusChanged = nullptr;
        if (FNodeData)
            FNodeData->ForEachRecord(
                [](PVirtualNode, TLogicNodeSlot& slot) { slot.~TLogicNodeSlot(); });
    }
    FNodeData.reset();
}

TQXMEditorBase* TQXMEdit_LogicLinkMulti::CreateEditor(TQXMEditorGUIFrame* frame,
                                                      QWidget* parent,
                                                      TQXMEditControllerBase* dataSource,
                                                      UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_LogicLinkMulti>(frame, parent, dataSource, propertyName);
}

bool TQXMEdit_LogicLinkMulti::HasProperty(const UString& /*upperName*/,
                                          const Bo_ns::TObjectsList& /*list*/)
{
    return true;
}

void TQXMEdit_LogicLinkMulti::DoBeginUpdate()
{
    if (FLink)
        return;
    FTree = new Vtfilterablestringtree::TVTFilterableStringTree(GetPanel());
    FTree->setGeometry(LogicListLeft, LogicListTop, LogicListWidth, LogicListHeight);
    FTree->SetDefaultNodeHeight(RowHeight);
    FTree->SetPaintOptions(0);
    FTree->setIndentation(0);
    FTree->SetSelectionOptions(Virtualtrees::toFullRowSelect);
    FTree->HeaderStyle = Virtualtrees::TVTHeaderStyle::hsFlatButtons;
    FTree->AddColumn(u"Logic", LogicColumnWidth);
    FTree->AddColumn(u"Source", LogicSourceColumnWidth);
    FTree->SetHeaderOptions(Virtualtrees::hoVisible);
    FTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FNodeData = std::make_unique<TVSTNodeDataHlpr<TLogicNodeSlot>>(FTree);
    FTree->SetNodeDataSize(NodeDataSize);

    FTree->OnGetText = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                              Virtualtrees::TColumnIndex column, Virtualtrees::TVSTTextType,
                              UString& text) {
        const TLogicNodeData* record = RowData(node);
        text = !record ? UString() : column == 0 ? record->LogicText : record->SourceText;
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

    FLink = new Qxmlogicfrm::TQXMLogicLink(GetPanel());
    FLink->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) {
        if (FTree && FLink)
            WriteRow(FTree->FocusedNode(), FLink->PendingID());
    };
    FSelectButton = new QPushButton(QStringLiteral("Select..."), GetPanel());
    QObject::connect(FSelectButton, &QPushButton::clicked, [this](bool) { OnSelectClick(); });
    PlaceBelowList();
}

void TQXMEdit_LogicLinkMulti::PlaceBelowList()
{
    const std::int32_t bottom = FTree->geometry().bottom() + 1;
    QLabel* label = GetLabel();
    label->setGeometry(LabelLeft, bottom + LabelTop, LogicLabelWidth, label->height());
    FLink->setGeometry(ValueControlLeft, bottom + ValueControlTop, ValueFieldWidth,
                       ValueControlHeight);
    FSelectButton->setGeometry(FLink->geometry().right() + 1 + LogicButtonGap, bottom + ButtonTop,
                               ButtonWidth, ButtonHeight);
}

Qvd_ns::IQVObject* TQXMEdit_LogicLinkMulti::SelectedObject() const
{
    return FDataSource ? dynamic_cast<Qvd_ns::IQVObject*>(FDataSource->GetFirstSelected())
                       : nullptr;
}

TLogicNodeData* TQXMEdit_LogicLinkMulti::RowData(PVirtualNode node) const
{
    TLogicNodeSlot* slot = FNodeData ? FNodeData->GetNodeData(node) : nullptr;
    return slot ? slot->Record.get() : nullptr;
}

void TQXMEdit_LogicLinkMulti::InitRow(PVirtualNode node)
{
    TLogicNodeSlot* slot = FNodeData ? FNodeData->InitNodeData(node) : nullptr;
    TLogicNodeData* record = slot ? slot->Record.get() : nullptr;
    if (!record)
        return;
    const std::uint32_t index = FTree->NodeIndex(node);
    if (index >= FProperties.size())
        return;
    record->PropertyName = FProperties[index];
    record->LogicText = record->PropertyName;
    Qvd_ns::IQVObject* object = SelectedObject();
    if (!object)
        return;
    record->LogicID = PropertyLogicIDOf(*object, record->PropertyName);
    Bo_ns::TQXMPropertyManager* properties = object->AsPropertyManager();
    if (IQXMEditorContainerProvider* provider = GetContainerProvider(); provider && properties)
        record->LogicText = provider->GetPropertyCaption(
            properties->GetQualifiedName(properties, record->PropertyName), record->PropertyName);
    if (record->LogicID) {
        Bo_ns::IBlockObject* provider = record->LogicID->GetProvidingObject();
        const bool otherProvider =
            provider && provider != dynamic_cast<Bo_ns::IBlockObject*>(object);
        record->SourceText = record->LogicID->GetDisplayText(otherProvider, false);
    }
}

void TQXMEdit_LogicLinkMulti::DoUpdate()
{
    if (!FTree || !FDataSource || !GetContainerProvider())
        return;
    FProperties.clear();
    for (UString& name : SplitLogicList(FPropertyName))
        if (FindFirstSelectedProperty(FDataSource, name))
            FProperties.push_back(std::move(name));
    const auto rows = static_cast<std::int32_t>(FProperties.size());
    FTree->SetRootNodeCount(static_cast<std::uint32_t>(rows));
    FTree->ReinitNode(nullptr, true);

    const QMargins panelMargins = GetPanel()->contentsMargins();
    FMarginSum = panelMargins.top() + panelMargins.bottom();
    const QMargins listMargins = FTree->contentsMargins();
    const std::int32_t height =
        std::max(rows * RowHeight + listMargins.top() + listMargins.bottom() + LogicListSlack,
                 FMarginSum)
        + FTree->HeaderHeight();
    FTree->resize(FTree->width(), height);
    FTree->viewport()->update();

    if (FRememberedRow < 0 || FRememberedRow >= rows)
        FRememberedRow = rows > 0 ? 0 : -1;
    if (PVirtualNode row = FRememberedRow >= 0 ? FTree->GetChildAt(
                               nullptr, static_cast<std::uint32_t>(FRememberedRow))
                                               : nullptr) {
        FTree->SelectNode(row);
        FTree->SetFocusedNode(row);
    }
    ShowFocusedRow();
    PlaceBelowList();
}

void TQXMEdit_LogicLinkMulti::ShowFocusedRow()
{
    if (!FTree || !FLink)
        return;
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
    Qvd_ns::ILogicID* candidate = SingleDraggedLogicID(source);
    return record && record->LogicID && candidate && record->LogicID->IsAccepted(candidate, false);
}

void TQXMEdit_LogicLinkMulti::DropOnRow(PVirtualNode node, Platform::Ui::TDragControlObject* source)
{
    if (AcceptsDrop(node, source))
        WriteRow(node, SingleDraggedLogicID(source));
}

void TQXMEdit_LogicLinkMulti::WriteRow(PVirtualNode node, Qvd_ns::ILogicID* id)
{
    if (const TLogicNodeData* record = RowData(node))
        (void)WriteLogicProperty(FDataSource, id, record->PropertyName, FTree);
}

void TQXMEdit_LogicLinkMulti::OnSelectClick()
{
    if (!FTree || !FLink || !FDataSource || !GetContainerProvider())
        return;
    const TLogicNodeData* record = RowData(FTree->FocusedNode());
    const Platform::HWND window = LogicAppWindow();
    if (!record || !window)
        return;
    (void)Platform::SendMessage(window, Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW,
                                reinterpret_cast<Platform::WPARAM>(static_cast<QObject*>(FLink)),
                                reinterpret_cast<Platform::LPARAM>(record->LogicID));
}

void TQXMEdit_LogicLinkMulti::DoClear()
{
    if (FTree) {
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

bool TQXMEdit_LogicLinkMulti::CalcSize()
{
    if (!FSelectButton)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FSelectButton, 0, LogicBottomExtra);
}

}  // namespace Qxm_ctrls
