/*
 * Edits a key's prioritised list as grid rows, one per listed property the object has, in one of
 * two modes: colours chosen from swatch cells, or label texts. DoBeginUpdate builds the controls
 * once; DoUpdate then filters the row names, rebuilds the columns and reinitialises the rows,
 * whose records the tree's callbacks read for text and painting. InitColumns sets the column
 * indices the other methods compare with, -1 standing for an absent column. Focus drives the label
 * edit, while the selection drives the buttons. Options must be applied before DoUpdate, which
 * reads them.
 */
#include "QXMEditKeyColors.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMQVControls/Common/QXMQVControlsCommon.h>
#include <Components/QXMQVControls/Editors/ColorRowEdits.h>
#include <Components/QXMQVControls/Editors/NodeRecords.h>
#include <Components/QXMQVControls/Editors/PickerRequests.h>
#include <Components/QXMQVControls/Editors/PropertyList.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TColumnIndex;

namespace {

constexpr char16_t EnableAddRemoveOption[] = u"EnableAddRemove";
constexpr char16_t EnableLogicOption[] = u"EnableLogic";
constexpr std::int32_t KeyPickerKind = 2;
// Up and Down share one strip of this height; UpdateControlHeight stacks the other three buttons
// below it.
constexpr std::int32_t KeyColorsSubPanelHeight = 27;
constexpr std::int32_t KeyColorsUpWidth = 34;
constexpr std::int32_t KeyColorsWideUpWidth = 40;
constexpr std::int32_t KeyColorsButtonHeight = 23;
/// The margins of the buttons aligned at the top; "Source..." keeps a smaller one above.
constexpr std::int32_t KeyColorsButtonMargin = 3;
constexpr std::int32_t KeyColorsSourceTopMargin = 2;
constexpr std::int32_t KeyColorsPanelGap = 2;
constexpr std::int32_t KeyColorsPanelTop = 2;
constexpr std::int32_t KeyColorsExtraHeight = 2 * 4;
constexpr std::int32_t KeyColorsBottomLabelTop = 5;
constexpr std::int32_t KeyColorsBottomEditGap = 10;
constexpr std::int32_t KeyColorsBottomEditTop = 2;
constexpr std::int32_t KeyColorsBottomEditHeight = 23;
constexpr std::int32_t KeyColorsBottomEditWidth = 130;
constexpr std::int32_t KeyMoreImageInset = 3;

QPushButton* MakeKeyColorsButton(const char* text, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    // The button takes the focus by Tab but not by a click, so clicking it does not by itself take
    // the focus from the label edit and finish a text being typed there.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

TQXMEdit_KeyColors::TQXMEdit_KeyColors(TQXMEditorGUIFrame* frame,
                                       QWidget* parent,
                                       TQXMEditControllerBase* dataSource,
                                       UStringView propertyName,
                                       std::int32_t mode)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
    , FMode(mode)
{}

TQXMEdit_KeyColors::~TQXMEdit_KeyColors()
{
    if (FTree) {
        // The picker lets go of the grid before the grid can go.
        ReleasePicker(FTree, KeyPickerKind);
        // The records go before the tree, which the panel frees later.
        FTree->OnFreeNode = nullptr;
        // The tree lives on until the panel frees it, so a repaint or a focus change in between
        // must not call into the destroyed editor.
        FTree->OnAfterItemPaint = nullptr;
        FTree->OnFocusChanged = nullptr;
    }
    // With OnFreeNode cleared the tree no longer gives the records back node by node, so they are
    // freed here together.
    FreeNodeRecords(FNodeData);
}

TQXMEditorBase* TQXMEdit_KeyColors::CreateEditor(TQXMEditorGUIFrame* frame,
                                                 QWidget* parent,
                                                 TQXMEditControllerBase* dataSource,
                                                 UStringView propertyName)
{
    return new TQXMEdit_KeyColors(frame, parent, dataSource, propertyName, ColorMode);
}

TQXMEditorBase* TQXMEdit_KeyLabels::CreateEditor(TQXMEditorGUIFrame* frame,
                                                 QWidget* parent,
                                                 TQXMEditControllerBase* dataSource,
                                                 UStringView propertyName)
{
    return new TQXMEdit_KeyLabels(frame, parent, dataSource, propertyName);
}

// The property names do not decide whether the editor is shown; DoUpdate later drops the names the
// object lacks.
bool TQXMEdit_KeyColors::HasProperty(const UString& /*upperName*/,
                                     const Bo_ns::TObjectsList& /*list*/)
{
    return true;
}

// After the base test, an editor without a data source or container provider is let through,
// because the colours are not looked up in that state. Otherwise the object must support at least
// two colours: {0, 3} passes, {0} does not, and a selection that is no IQVObject is refused.
bool TQXMEdit_KeyColors::IsAllowed(const Bo_ns::TObjectsList& list)
{
    if (!TQXMEditorBase::IsAllowed(list))
        return false;
    if (!FDataSource || !GetContainerProvider())
        return true;
    Qvd_ns::IQVObject* object = SelectedObject();
    return object && ReadColorChoices(*object).Supported.size() > 1;
}

Qvd_ns::IQVObject* TQXMEdit_KeyColors::SelectedObject() const
{
    return FDataSource ? dynamic_cast<Qvd_ns::IQVObject*>(FDataSource->GetFirstSelected())
                       : nullptr;
}

Qvd_ns::IKey* TQXMEdit_KeyColors::SelectedKey() const
{
    return dynamic_cast<Qvd_ns::IKey*>(SelectedObject());
}

TColorChoices TQXMEdit_KeyColors::ReadColorChoices(Qvd_ns::IQVObject& object)
{
    return ReadProjectColorChoices(object);
}

// Gives no, one or two sources, the key's own before the device's. A side that provides no logic
// is left out, so a position in the result does not tell which of the two it is.
std::vector<TLampSource> TQXMEdit_KeyColors::ReadLampSources(Qvd_ns::IKey& key)
{
    // The key's own logic, when its carrier gives its keys addresses, named as the carrier
    // names the key; then the first logic its device provides, named after the device.
    std::vector<TLampSource> sources;
    // The count is tested first, so provider 0 is asked for only where there is one. Both calls
    // pass the same flag and so look at the same set.
    const auto firstProvided = [](Qvd_ns::ILogicIDProviding* providing) {
        return providing && providing->GetLogicProviderCount(false) > 0
                   ? providing->GetLogicProvider(0, false)
                   : nullptr;
    };
    if (Qvd_ns::ILogicProviderID* own =
            firstProvided(dynamic_cast<Qvd_ns::ILogicIDProviding*>(&key))) {
        Qvd_ns::IKeyCarrier* carrier = key.GetKeyCarrier();
        sources.push_back({carrier ? carrier->GetKeyName(key, 0) : key.GetKeyLabelText(),
                           std::make_shared<Qvd_ns::TLogicID>(own->GetLogicID(), 0u)});
    }
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(&key);
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    if (Qvd_ns::ILogicProviderID* provided =
            device ? firstProvided(device->AsLogicIDProviding()) : nullptr) {
        Qvd_ns::IQVObject* deviceObject = device->AsQVO();
        sources.push_back({deviceObject ? deviceObject->GetInfoText() : Platform::UString(),
                           std::make_shared<Qvd_ns::TLogicID>(provided->GetLogicID(), 0u)});
    }
    return sources;
}

double TQXMEdit_KeyColors::ReadDisplayScale()
{
    return ReadScreenScale();
}

void TQXMEdit_KeyColors::DoBeginUpdate()
{
    // The tree marks the controls as made: a second call must not build a second grid, and the
    // display scale stays as it was first read.
    if (FTree)
        return;
    FDisplayScale = ReadDisplayScale();
    TQXMPanel* panel = GetPanel();
    FTree = new Vtfilterablestringtree::TVTFilterableStringTree(panel);
    FTree->setGeometry(GridLeft, GridTop, GridWidth, GridHeight);
    FTree->setContentsMargins(0, 0, 0, 0);
    FTree->SetDefaultNodeHeight(RowHeight);
    FTree->SetPaintOptions(0);
    FTree->setIndentation(0);
    FTree->DragMode = Virtualtrees::TDragMode::dmAutomatic;
    FTree->DragType = Virtualtrees::TVTDragType::dtVCL;
    FTree->HeaderStyle = Virtualtrees::TVTHeaderStyle::hsFlatButtons;
    FTree->SetHeaderOptions(Virtualtrees::hoVisible);
    FTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Holds the record of each row. It has to exist before the first row is initialised, since
    // InitRow gives up without it.
    FNodeData = std::make_unique<TVSTNodeDataHlpr<TColorNodeData>>(FTree);

    // Swatch, more-colours and flash cells get an empty text because PaintRow draws them. The
    // label text is read from the value itself at each call and not copied into the record, so a
    // repaint is enough to show a changed label.
    FTree->OnGetText = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                              TColumnIndex column, Virtualtrees::TVSTTextType, UString& text) {
        const TColorNodeData* record = RowData(node);
        text.clear();
        if (!record)
            return;
        if (column == 0)
            text = record->PositionText;
        else if (FMode == LabelMode && column == 1)
            text = record->LabelValue ? record->LabelValue->GetText() : UString();
        else if (column == FSourceColumn)
            text = record->SourceText;
    };
    FTree->OnInitNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode, PVirtualNode node,
                               std::uint32_t&) { InitRow(node); };
    FTree->OnFreeNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node) {
        if (FNodeData)
            FNodeData->FreeNode(node);
    };
    FTree->OnFocusChanged = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode, TColumnIndex) {
        UpdateButtons();
        ShowFocusedRow();
    };
    FTree->OnDragOver = [this](Virtualtrees::TVirtualStringTree*, Platform::Ui::TDragControlObject*,
                               Platform::Ui::TShiftState, Platform::Ui::TDragState, QPoint,
                               Virtualtrees::TDropMode, std::uint32_t&,
                               bool& accept) { accept = AcceptsDragOver(); };
    FTree->OnDragDrop = [this](Virtualtrees::TVirtualStringTree*,
                               Platform::Ui::TDragControlObject* source,
                               const Platform::Ui::TDragDataObject*, const std::vector<UString>&,
                               Platform::Ui::TShiftState, QPoint position, std::uint32_t&,
                               Virtualtrees::TDropMode) { DropOnGrid(source, position); };
    FTree->OnEditing = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode, TColumnIndex column,
                              bool& allowed) {
        // The more-colours cell brings its own list up on a click.
        allowed = FMode == LabelMode && column == 1;
    };
    FTree->OnEdited = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode, TColumnIndex) {
        FTree->viewport()->update();
    };
    // FSourceColumn is compared when the double click arrives, because InitColumns may have moved
    // the column since this handler was set.
    FTree->OnDblClick = [this](Virtualtrees::TVirtualStringTree*) {
        if (FTree->FocusedColumn() == FSourceColumn)
            SelectSource();
    };
    // A choice in the label column's combo box rereads the row at once, without waiting for the
    // cell edit to end. Changes from other kinds of cell editor are ignored here.
    FTree->OnEditChanged = [this](Vtfilterablestringtree::TVTFilterableStringTree*,
                                  PVirtualNode node, TColumnIndex column, QObject* editor) {
        if (FMode == LabelMode && column == 1 && qobject_cast<QComboBox*>(editor)) {
            FTree->ReinitNode(node, false);
            FTree->viewport()->update();
        }
    };
    // Label rows have no swatches to draw or click, so these two handlers stay unset in label
    // mode. The hit test turns the mouse position into the row and column ClickCell works with.
    if (FMode == ColorMode) {
        FTree->OnAfterItemPaint = [this](Virtualtrees::TVirtualStringTree*,
                                         Controls::TCanvas& canvas, PVirtualNode node,
                                         const QRect& row) { PaintRow(canvas, node, row); };
        FTree->OnMouseDown = [this](Virtualtrees::TVirtualStringTree*, Qt::MouseButton button,
                                    Platform::Ui::TShiftState, int x, int y) {
            if (button != Qt::LeftButton)
                return;
            const Virtualtrees::THitInfo hit = FTree->GetHitTestInfoAt(QPoint(x, y));
            ClickCell(hit.HitNode, hit.HitColumn);
        };
    }
    GetLabel()->setVisible(false);
    CreateButtons();

    FPopupMenu = new QMenu(FTree);
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is emptied and filled at each request so that it fits the grid's current state; if
    // nothing was added, no menu opens.
    QObject::connect(FTree, &QWidget::customContextMenuRequested, FTree, [this](const QPoint& at) {
        FPopupMenu->clear();
        BuildPopupMenu(*FPopupMenu);
        if (!FPopupMenu->isEmpty())
            FPopupMenu->popup(FTree->mapToGlobal(at));
    });
    if (FMode == LabelMode)
        CreateBottomPanel();
    // Hidden, it serves as the store for colours without a swatch column: InitColumns fills it,
    // and PaintRow finds a colour by the number kept as item data.
    FCBox = new QComboBox(panel);
    FCBox->hide();
    FCBox->setIconSize(QSize(TColorImageList::ImageSize, TColorImageList::ImageSize));
}

void TQXMEdit_KeyColors::CreateButtons()
{
    FButtonPanel = new TQXMPanel(GetPanel());
    FButtonPanel->resize(ButtonPanelWidth, GridHeight);
    FUpButton = MakeKeyColorsButton("Up", FButtonPanel);
    FDownButton = MakeKeyColorsButton("Down", FButtonPanel);
    FAddButton = MakeKeyColorsButton("Add", FButtonPanel);
    FRemoveButton = MakeKeyColorsButton("Remove", FButtonPanel);
    FSourceButton = MakeKeyColorsButton("Source...", FButtonPanel);
    QObject::connect(FUpButton, &QPushButton::clicked, [this](bool) { OnUpClick(); });
    QObject::connect(FDownButton, &QPushButton::clicked, [this](bool) { OnDownClick(); });
    QObject::connect(FAddButton, &QPushButton::clicked, [this](bool) { OnAddClick(); });
    QObject::connect(FRemoveButton, &QPushButton::clicked, [this](bool) { OnRemoveClick(); });
    QObject::connect(FSourceButton, &QPushButton::clicked, [this](bool) { SelectSource(); });
}

// Called in label mode only, which is why other methods test FBottomPanel for null before using
// it.
void TQXMEdit_KeyColors::CreateBottomPanel()
{
    FBottomPanel = new TQXMPanel(GetPanel());
    FBottomPanel->resize(GridLeft + GridWidth, BottomPanelHeight);
    FBottomLabel = new QLabel(QStringLiteral("Conditional Label"), FBottomPanel);
    FBottomLabel->adjustSize();
    FBottomLabel->move(GridLeft, KeyColorsBottomLabelTop);
    FLabelEdit = new QLineEdit(FBottomPanel);
    // The label must have its final size by now, as the edit is placed after it. right() is the
    // label's last pixel column, hence the 1 before the gap: a label ending at x = 90 puts the
    // edit at 90 + 1 + 10 = 101.
    FLabelEdit->setGeometry(FBottomLabel->geometry().right() + 1 + KeyColorsBottomEditGap,
                            KeyColorsBottomEditTop, KeyColorsBottomEditWidth,
                            KeyColorsBottomEditHeight);
    // textEdited fires for typing but not for setText, so filling the edit in ShowFocusedRow does
    // not mark the text as changed.
    QObject::connect(FLabelEdit, &QLineEdit::textEdited, FLabelEdit,
                     [this](const QString&) { MarkLabelPending(); });
    // Enter and leaving the edit both finish it; an unchanged text is not written.
    QObject::connect(FLabelEdit, &QLineEdit::editingFinished, FLabelEdit, [this] {
        if (FLabelModified)
            CommitLabel();
    });
}

void TQXMEdit_KeyColors::MarkLabelPending()
{
    // The first change sets the flag and the colour; later keystrokes find the flag set and leave
    // the palette alone.
    if (FLabelModified || !FLabelEdit)
        return;
    FLabelModified = true;
    QPalette palette = FLabelEdit->palette();
    palette.setColor(QPalette::Base, Qxmqvcontrolscommon::PendingEditColor());
    FLabelEdit->setPalette(palette);
}

// Assigning an empty palette drops the pending colour, so the edit inherits its colours again.
void TQXMEdit_KeyColors::ClearLabelPending()
{
    FLabelModified = false;
    if (FLabelEdit)
        FLabelEdit->setPalette(QPalette());
}

TColorNodeData* TQXMEdit_KeyColors::RowData(PVirtualNode node) const
{
    return FNodeData ? FNodeData->GetNodeData(node) : nullptr;
}

// Looks among the top-level nodes. A negative index, such as the -1 of SelectedRow, gives null and
// is not cast to a huge unsigned number.
PVirtualNode TQXMEdit_KeyColors::Row(std::int32_t index) const
{
    if (!FTree || index < 0)
        return nullptr;
    return FTree->GetChildAt(nullptr, static_cast<std::uint32_t>(index));
}

// Gives -1 without a tree or a selection. With several rows selected, the first one the tree lists
// counts.
std::int32_t TQXMEdit_KeyColors::SelectedRow() const
{
    if (!FTree)
        return -1;
    const std::vector<PVirtualNode> selected = FTree->SelectedNodes();
    return selected.empty() ? -1 : static_cast<std::int32_t>(FTree->NodeIndex(selected.front()));
}

// Selection and focus are set together because they have different readers: UpdateButtons goes by
// the selected row, ShowFocusedRow by the focused one. An index without a row changes nothing.
void TQXMEdit_KeyColors::SelectRow(std::int32_t index)
{
    PVirtualNode node = Row(index);
    if (!node)
        return;
    FTree->SelectNode(node);
    FTree->SetFocusedNode(node);
}

std::uint32_t TQXMEdit_KeyColors::RowColour(PVirtualNode node) const
{
    return RowColourOf(RowData(node));
}

std::uint32_t TQXMEdit_KeyColors::RowFlash(PVirtualNode node) const
{
    return RowFlashOf(RowData(node));
}

// The order matters: row names, label offset and columns must be in place before the rows are
// reinitialised, since InitRow and PaintRow rely on them. Without a selected object the rows and
// columns keep their state and only the layout is worked out again.
void TQXMEdit_KeyColors::DoUpdate()
{
    if (!FTree || !FDataSource || !GetContainerProvider())
        return;
    FTree->BeginUpdate();
    if (Qvd_ns::IQVObject* object = SelectedObject()) {
        Qvd_ns::IKey* key = dynamic_cast<Qvd_ns::IKey*>(object);
        FAllColours = key && key->GetKeyType() == Qvd_ns::IKey::KeyTypeListed;
        // A key counts the logics of its colours before those of its labels. With 4 colours, label
        // row 0 uses logic 4 and row 1 uses logic 5; in colour mode the offset is 0.
        FLabelOffset = key && FMode == LabelMode ? key->GetColorCount() : 0;
        Bo_ns::TQXMPropertyManager* properties = object->AsPropertyManager();
        FRowNames.clear();
        // Row indices count only the names that are kept: if A, B and C are listed and the object
        // has no B, C becomes row 1.
        for (UString& name : SplitPropertyList(FPropertyName))
            if (properties && properties->FindProperty(name, false))
                FRowNames.push_back(std::move(name));
        const QMargins margins = GetPanel()->contentsMargins();
        // The grid must not get shorter than the button column beside it needs. With the buttons
        // on, 4 * 23 + 8 * 2 = 108 pixels are added to the panel's margins, and label mode adds
        // the bottom panel's height.
        FMinHeight = margins.top() + margins.bottom();
        if (FEnableAddRemove) {
            FMinHeight += 4 * KeyColorsButtonHeight + 8 * KeyColorsSourceTopMargin;
            if (FMode == LabelMode && FBottomPanel)
                FMinHeight += FBottomPanel->height();
        }
        // Emptied in both modes, so that no source of a formerly selected key stays behind;
        // refilled only for colour rows with logic enabled.
        FLampSources.clear();
        if (key && FMode == ColorMode && FEnableLogic)
            FLampSources = ReadLampSources(*key);
        InitColumns(*object);
        // The row is remembered by index because changing the row count can remove its node. The
        // old selection is cleared before that one row is chosen again. If row 3 was selected and
        // only 3 rows are left, nothing is selected.
        const std::int32_t selected = SelectedRow();
        FTree->SetRootNodeCount(static_cast<std::uint32_t>(FRowNames.size()));
        FTree->ReinitNode(nullptr, true);
        for (PVirtualNode node : FTree->SelectedNodes())
            FTree->SetSelected(node, false);
        if (selected >= 0 && selected < static_cast<std::int32_t>(FRowNames.size()))
            SelectRow(selected);
        ShowFocusedRow();
    }
    UpdateControlHeight();
    FTree->EndUpdate();
}

// The columns run from the position through the swatches, the more-colours list and the flash cell
// to the source. With the entry for no colour and two codes that fit under the swatch limit, the
// position is column 0, the swatches are 1 to 3, flash is 4 and the source is 5.
void TQXMEdit_KeyColors::InitColumns(Qvd_ns::IQVObject& object)
{
    FTree->BeginColumnsUpdate();
    FFlashColumn = -1;
    FSourceColumn = -1;
    FMoreColumn = -1;
    FLastSwatchColumn = -1;
    // The image list is emptied below, so the indices into it kept here and in FColumnImages are
    // dropped along with it; an old index could pick a different picture.
    FSelectionImages = {};
    FColumnColours.clear();
    FColumnImages.clear();
    FSupported.clear();
    FImages.Clear();
    if (FCBox)
        FCBox->clear();
    // Deleting from the end leaves the indices of the remaining columns unchanged.
    while (FTree->ColumnCount() > 0)
        FTree->DeleteColumn(FTree->ColumnCount() - 1);

    // Rounds to the nearest pixel: a width of 30 at a scale of 1.25 gives 37.5 and becomes 38. The
    // position and label columns use it; the columns added further down keep their fixed widths.
    const auto scaled = [this](std::int32_t width) {
        return static_cast<std::int32_t>(std::lround(width * FDisplayScale));
    };
    FTree->AddColumn(u"Prio.", scaled(PrioColumnWidth));
    if (FMode == LabelMode) {
        FTree->AddColumn(u"Label", scaled(LabelColumnWidth));
    } else {
        TColorChoices choices = ReadColorChoices(object);
        FSupported = choices.Supported;
        Qvd_ns::IKey* key = dynamic_cast<Qvd_ns::IKey*>(&object);
        const bool colourOn = key && key->GetKeyType() == Qvd_ns::IKey::KeyTypeVirtual;
        std::int32_t swatches = 0;
        // If the object supports 0, that entry takes the first swatch column and counts against
        // the swatch limit.
        if (FSupported.count(0) != 0) {
            FTree->AddColumn(UString(), SwatchColumnWidth);
            FColumnColours.push_back(0);
            FColumnImages.push_back(FImages.AddResource(ColorIconNone));
            FLastSwatchColumn = FTree->ColumnCount() - 1;
            ++swatches;
        }
        std::vector<TColorOffer> codes = choices.Codes;
        std::stable_sort(codes.begin(), codes.end(), CompareColorCodes);
        for (const TColorOffer& code : codes) {
            // A palette code needs the object's support, a code outside the palette needs
            // FAllColours, and 0 was dealt with above. With palette {1, 2} and supported {0, 1},
            // code 1 is offered, 2 is not, and 7 only when FAllColours is set.
            const bool inPalette = choices.PaletteColours.count(code.Number) != 0;
            if (code.Number == 0 || (inPalette && FSupported.count(code.Number) == 0)
                || (!inPalette && !FAllColours))
                continue;
            // Works on a copy: QImage detaches when it is painted on, so the lamp drawn below does
            // not alter the swatch in choices. A code without a swatch is still offered and goes
            // on with a null image.
            QImage swatch;
            if (const auto found = choices.Swatches.find(code.Number);
                found != choices.Swatches.end())
                swatch = found->second;
            if (colourOn && !swatch.isNull()) {
                // A virtual key shows its colour as a lit lamp.
                QPainter painter(&swatch);
                TColorImageList lampList;
                if (const QPixmap* picture = lampList.Get(lampList.AddResource(ColorIconColorOn)))
                    painter.drawPixmap(0, 0, *picture);
            }
            // The painter has ended with its block by now, so the image is no longer being painted
            // on when it is added.
            const std::int32_t image = FImages.AddMasked(swatch);
            if (swatches < MaxSwatchColumns) {
                FTree->AddColumn(UString(), SwatchColumnWidth);
                // Both vectors grow in step with the swatch columns, so entry i belongs to column
                // i + 1. PaintRow relies on this when it indexes them with column - 1.
                FColumnColours.push_back(code.Number);
                FColumnImages.push_back(image);
                FLastSwatchColumn = FTree->ColumnCount() - 1;
                ++swatches;
                continue;
            }
            // The first code that finds no swatch column left creates this column; the codes after
            // it only add items to the shared list.
            if (FMoreColumn < 0) {
                FTree->AddColumn(UString(), MoreColumnWidth);
                FMoreColumn = FTree->ColumnCount() - 1;
            }
            const QPixmap* picture = FImages.Get(image);
            FCBox->addItem(picture ? QIcon(*picture) : QIcon(), PlatformQt::ToQString(code.Name),
                           QVariant::fromValue(code.Number));
        }
        FSelectionImages = AddSelectionImages(FImages);
        // Without any swatch there is no flash column either. FFlashColumn then stays -1 and the
        // loop in PaintRow does not run.
        if (swatches > 0) {
            FTree->AddColumn(UString(), SwatchColumnWidth);
            FFlashColumn = FTree->ColumnCount() - 1;
            FBlinkImages = AddBlinkImages(FImages);
        }
    }
    FTree->AddColumn(FMode == LabelMode ? u"Condition Source" : u"Lamp Source", SourceColumnWidth);
    // The source is added last in both modes, so its index depends on the columns before it; in
    // label mode it is 2.
    FSourceColumn = FTree->ColumnCount() - 1;
    FTree->EndColumnsUpdate();
}

void TQXMEdit_KeyColors::InitRow(PVirtualNode node)
{
    TColorNodeData* record = FNodeData ? FNodeData->InitNodeData(node) : nullptr;
    if (!record)
        return;
    // The index ties the row to its name in FRowNames. If the selection is no key, or the index
    // lies past the names, the record is left without a property.
    const std::uint32_t index = FTree->NodeIndex(node);
    Qvd_ns::IQVObject* object = SelectedObject();
    Qvd_ns::IKey* key = dynamic_cast<Qvd_ns::IKey*>(object);
    if (!key || index >= FRowNames.size())
        return;
    record->PropertyName = FRowNames[index];
    record->PositionText = Platform::Format(u"%d", static_cast<std::int32_t>(index) + 1);
    Bo_ns::TQXMPropertyManager* properties = object->AsPropertyManager();
    Bo_ns::TQXMPropertyData value;
    const bool hasValue = properties && properties->GetPropertyValue(record->PropertyName, value);
    if (FMode == LabelMode) {
        // A missing value or one of another type gives null, which the text callback and
        // ShowFocusedRow show as an empty label.
        record->LabelValue =
            hasValue ? dynamic_cast<Bo_ns::TBVarString2*>(value.AsObject()) : nullptr;
        // One edit serves all rows, so its limit is taken from a row's value whenever that row is
        // initialised.
        if (record->LabelValue && FLabelEdit)
            FLabelEdit->setMaxLength(record->LabelValue->GetMaxLength());
    } else {
        // In colour mode the property's value is itself a set of properties. The item number is
        // read only if that set has one; otherwise ColorItemID is left as it is.
        record->Properties =
            hasValue ? dynamic_cast<Bo_ns::IQXMPropertyManager*>(value.AsObject()) : nullptr;
        if (record->Properties && record->Properties->FindProperty(u"__color_idx", false))
            record->ColorItemID =
                record->Properties->GetPropValue<std::uint32_t>(u"__color_idx", false);
    }
    if (FEnableLogic) {
        Qvd_ns::TLogicID logic(nullptr);
        // Row 2 asks for logic 2 in colour mode and for logic 2 + FLabelOffset in label mode. If
        // the key has no logic there, the source text stays unchanged.
        if (key->GetLogicID(static_cast<std::int32_t>(index) + FLabelOffset, logic)) {
            // Notes whether the logic belongs to a device other than the object's own; a logic
            // without a device does not count as such.
            const bool otherDevice = logic.GetDevice() && logic.GetDevice() != object->GetDevice();
            record->SourceText = logic.GetDisplayText(otherDevice, false);
        }
    } else if (IQXMEditorContainerProvider* provider = GetContainerProvider(); provider) {
        // With logic disabled the column shows the property's caption, looked up by its qualified
        // name.
        if (properties)
            record->SourceText = provider->GetPropertyCaption(
                properties->GetQualifiedName(properties, record->PropertyName),
                record->PropertyName);
    }
}

void TQXMEdit_KeyColors::ShowFocusedRow()
{
    // In colour mode there is no bottom panel and nothing to show.
    if (!FTree || !FBottomPanel || !FLabelEdit)
        return;
    PVirtualNode focused = FTree->FocusedNode();
    const TColorNodeData* record = RowData(focused);
    FBottomPanel->setEnabled(focused != nullptr);
    FLabelEdit->setText(record && record->LabelValue
                            ? PlatformQt::ToQString(record->LabelValue->GetText())
                            : QString());
    // The edit now holds the focused row's text, so a pending mark left from the row before no
    // longer applies. Text not committed by this point has been replaced.
    ClearLabelPending();
}

void TQXMEdit_KeyColors::UpdateControlHeight()
{
    const QMargins margins = FTree->contentsMargins();
    const std::int32_t rows = static_cast<std::int32_t>(FRowNames.size());
    // The larger of the rows' need and FMinHeight counts, with the header height added on top.
    // Taking rows and header as 20 pixels each, no margins and an FMinHeight of 108, 2 rows need
    // 60, so 108 wins and the height is 128.
    const std::int32_t height =
        std::max(rows * RowHeight + FTree->HeaderHeight() + margins.top() + margins.bottom(),
                 FMinHeight)
        + FTree->HeaderHeight();
    // The button panel gets its room from the grid, which returns to its full width when the
    // buttons are hidden.
    const std::int32_t width = FEnableAddRemove ? GridWidth - ButtonPanelWidth : GridWidth;
    FTree->setGeometry(GridLeft, GridTop, width, height);
    FButtonPanel->setVisible(FEnableAddRemove);
    FButtonPanel->setGeometry(FTree->geometry().right() + 1 + KeyColorsPanelGap, KeyColorsPanelTop,
                              ButtonPanelWidth, height);
    const std::int32_t upWidth = FEnableAddRemove ? KeyColorsWideUpWidth : KeyColorsUpWidth;
    FUpButton->setGeometry(0, 0, upWidth, KeyColorsSubPanelHeight);
    FDownButton->setGeometry(upWidth, 0, ButtonPanelWidth - upWidth, KeyColorsSubPanelHeight);
    // Stacks the buttons below the Up and Down strip: Add starts at 27 + 3 = 30, Remove at 30 + 23
    // + 3 + 3 = 59, and Source at 59 + 23 + 3 + 2 = 87.
    std::int32_t top = KeyColorsSubPanelHeight;
    for (QPushButton* button : {FAddButton, FRemoveButton, FSourceButton}) {
        top += button == FSourceButton ? KeyColorsSourceTopMargin : KeyColorsButtonMargin;
        button->setGeometry(KeyColorsButtonMargin, top,
                            ButtonPanelWidth - 2 * KeyColorsButtonMargin, KeyColorsButtonHeight);
        top += KeyColorsButtonHeight + KeyColorsButtonMargin;
    }
    if (FBottomPanel) {
        FBottomPanel->setVisible(FMode == LabelMode);
        // Needs the final geometry of the grid and the button panel, as it goes 4 pixels below the
        // lower of the two. isVisibleTo also gives the right answer while the host panel itself is
        // not shown yet; a hidden button panel does not count.
        FBottomPanel->setGeometry(
            0,
            std::max(FTree->geometry().bottom(),
                     FButtonPanel->isVisibleTo(GetPanel()) ? FButtonPanel->geometry().bottom() : 0)
                + 1 + 4,
            GridLeft + GridWidth, BottomPanelHeight);
    }
    UpdateButtons();
    FTree->viewport()->update();
}

void TQXMEdit_KeyColors::UpdateButtons()
{
    // The tree's focus handler is set before the buttons are made, so a call without buttons must
    // do nothing.
    if (!FAddButton)
        return;
    // An entry beyond the first 256 cannot be addressed: its buttons stay off rather than
    // let the index wrap onto another entry.
    const bool addressable = SelectedRow() <= MaxEntryIndex;
    // A new entry would get the index equal to the current row count. With an index limit of 255,
    // 255 rows still leave room for one more, while 256 rows switch Add off.
    const bool full = static_cast<std::int32_t>(FRowNames.size()) > MaxEntryIndex;
    FAddButton->setEnabled(!full);
    for (QPushButton* button : {FRemoveButton, FUpButton, FDownButton, FSourceButton})
        button->setEnabled(addressable);
}

void TQXMEdit_KeyColors::PaintRow(Controls::TCanvas& canvas, PVirtualNode node, const QRect& row)
{
    QPainter& painter = canvas.Painter();
    const auto draw = [this, &painter](std::int32_t index, QPoint at) {
        if (const QPixmap* picture = FImages.Get(index))
            painter.drawPixmap(at, *picture);
    };
    const std::uint32_t colour = RowColour(node);
    const QColor gridColour = FTree->palette().color(QPalette::Base);
    // Column 0 and the source column keep the tree's own text drawing. The cells between them are
    // filled first, which removes what the tree painted there.
    for (TColumnIndex column = 1; column <= FFlashColumn || column == FMoreColumn; ++column) {
        const QRect bounds = FTree->ColumnBounds(column);
        // One pixel is left free at the top and at the bottom, so the fill does not cover the line
        // between two rows.
        const QRect cell =
            QRect(bounds.left(), row.top(), bounds.width(), row.height()).adjusted(0, 1, 0, -1);
        painter.fillRect(cell, gridColour);
        // Centres the picture in the cell: a 16 pixel image in a cell 20 pixels wide starts 2
        // pixels in.
        const QPoint at(cell.left() + (cell.width() - TColorImageList::ImageSize) / 2,
                        cell.top() + (cell.height() - TColorImageList::ImageSize) / 2);
        const std::int32_t swatch = column - 1;
        if (column <= FLastSwatchColumn) {
            // The swatch is drawn before the selection mark, which would otherwise be covered.
            draw(FColumnImages[static_cast<std::size_t>(swatch)], at);
            if (FColumnColours[static_cast<std::size_t>(swatch)] == colour)
                draw(FSelectionImages.Selected, at);
        } else if (column == FMoreColumn) {
            const QPoint left(cell.left() + KeyMoreImageInset, at.y());
            // The number is wrapped just as InitColumns stored it, so the two compare equal.
            // Neither 0 nor a colour with its own swatch column is in the list, so for those the
            // cell shows the mark for no selection.
            const int item = FCBox ? FCBox->findData(QVariant::fromValue(colour)) : -1;
            if (item >= 0) {
                painter.drawPixmap(left, FCBox->itemIcon(item).pixmap(TColorImageList::ImageSize));
                draw(FSelectionImages.Selected, left);
            } else {
                draw(FSelectionImages.NoSelection, left);
            }
            // The drop-down mark sits at the right end of the cell whether or not the row's colour
            // is in the list.
            draw(FSelectionImages.DropDown,
                 QPoint(cell.right() - TColorImageList::ImageSize, at.y()));
        } else if (column == FFlashColumn) {
            draw(RowFlash(node) != 0 ? FBlinkImages.On : FBlinkImages.Off, at);
        }
    }
}

// The columns and their stored image indices stay until InitColumns rebuilds them; with no rows
// left, PaintRow is not called to use them.
void TQXMEdit_KeyColors::DoClear()
{
    if (FTree)
        FTree->SetRootNodeCount(0);
    FImages.Clear();
    if (FCBox)
        FCBox->clear();
}

bool TQXMEdit_KeyColors::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, TQXMEdit_KeyColors::ClassID);
}

// The options are declared here so that ApplyOptions can read them by name.
void TQXMEdit_KeyColors::InitOptions()
{
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareTruth(EnableAddRemoveOption);
    (void)GetOptions()->DeclareTruth(EnableLogicOption);
}

// Each option is on if it is merely assigned or if it reads as true. The results decide whether
// the buttons are shown and whether rows show their logic or a caption.
void TQXMEdit_KeyColors::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    // "$EnableLogic" names an option without giving it a value.
    FEnableAddRemove = IsOptionAssigned(assigned, EnableAddRemoveOption)
                       || GetOptions()->ReadTruth(EnableAddRemoveOption);
    FEnableLogic =
        IsOptionAssigned(assigned, EnableLogicOption) || GetOptions()->ReadTruth(EnableLogicOption);
}

bool TQXMEdit_KeyColors::CalcSize()
{
    if (!FTree)
        return TQXMEditorBase::CalcSize();
    // Colour mode adds 2 * 4 = 8 pixels below the measured control; label mode adds the bottom
    // panel's height as well, since that panel lies outside the control.
    const std::int32_t extra =
        KeyColorsExtraHeight + (FMode == LabelMode && FBottomPanel ? FBottomPanel->height() : 0);
    // With the buttons on, the button panel is measured in place of the grid. UpdateControlHeight
    // gives both the same height, so it has to run before this size is right.
    return UpdateSizeByControl(FEnableAddRemove ? static_cast<QWidget*>(FButtonPanel) : FTree, 0,
                               extra);
}

}  // namespace Qxm_ctrls
