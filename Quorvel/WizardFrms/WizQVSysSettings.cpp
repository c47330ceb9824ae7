/*
 * Edits the system settings of a device: sample rate and sync source, the PGM key mode, the status
 * rows of its main TFT view, the peak-meter options, the sending of logic control and, in mode 7,
 * the channel categories. The constructor builds the panels once; InitFrame shows those that fit
 * the wizard mode, finds the palette and the main view, and then loads the values, in this order
 * because the TFT options need the view. Wizard options are written through ChangeWizardProperty,
 * status rows through controller actions by row index, and the sync source straight into the DSP
 * frame. FBusy is raised during loads, and the handlers that test it then write nothing. Status
 * rows are cached per tree node and read again from the view after an edit.
 */
#include "WizQVSysSettings.h"

#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/Controls/FilterTree/CustomEditLink.h>
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <Components/QXMObjectEditor/Qt/Editors/UpDownControl.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Util/QVUtil.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace Quorvel_ns {

namespace {

using Virtualtrees::PVirtualNode;
using Virtualtrees::TColumnIndex;
using Vtfilterablestringtree::TVTFilterableStringTree;

constexpr char16_t MainViewsRelation[] = u"WIZARD_MAINVIEWS";
// The placeholder takes the ID of the main view, not its place in the list; the view with ID 2
// reads Wizard_MainView2_Status.
constexpr char16_t StatusRelationFormat[] = u"Wizard_MainView%d_Status";
constexpr char16_t RedBarBoundsRelation[] = u"WizOptionsFrm_RedBarOver_MinMaxdBList";
constexpr char16_t ZeroOffsetBoundsRelation[] = u"WizOptionsFrm_ZeroOffset_MinMaxdBList";
constexpr char16_t ColorEnumeration[] = u"KeyColorCode";
constexpr char16_t SyncSourceKind[] = u"SYNC_SOURCE0";
constexpr int StateTextMaxLength = 16;
constexpr int ValueEditMaxLength = 3;
// The element type whose condition a status row reads; rows of other types keep an empty
// condition.
constexpr int StateElementKind = 1;
constexpr int ConditionColumn = 3;
constexpr std::uint32_t StatesChangeDelayMs = 100;
constexpr int ScaleColumnMinWidth = 45;
constexpr int ColorRowExtraWidth = 25;
// The codes 48 to 57 stand for the digits 0 to 9; ValueEditKeyDown compares against this range.
constexpr int DigitKeyFirst = 48;
constexpr int DigitKeyLast = 57;

/// Counts nested loads; a load never writes.
class TBusy
{
public:
    explicit TBusy(std::uint8_t& flag)
        : FFlag(flag)
    {
        // A count and not a switch: when two guards are nested the count is 2, and the end of the
        // inner one leaves 1, so the page is still busy for the outer one.
        ++FFlag;
    }
    ~TBusy() { --FFlag; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    std::uint8_t& FFlag;
};

/// Reports the virtual-key code of every key press of the edit.
class TKeyDownFilter : public QObject
{
public:
    TKeyDownFilter(QObject* parent, std::function<void(int)> onKeyDown)
        : QObject(parent)
        , FOnKeyDown(std::move(onKeyDown))
    {}

protected:
    // An event filter runs before the edit handles the key, so FEditArmed is up to date when the
    // resulting textChanged arrives. Returning false lets the key go on to the edit.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            FOnKeyDown(key >= Qt::Key_0 && key <= Qt::Key_9 ? DigitKeyFirst + (key - Qt::Key_0)
                                                            : key);
        }
        return false;
    }

private:
    std::function<void(int)> FOnKeyDown;
};

// A null manager and a missing property both read as 0, so callers cannot tell them from a stored
// 0.
std::int32_t NumberOf(Bo_ns::IQXMPropertyManager* properties, Platform::UStringView name)
{
    return properties && properties->HasProperty(name, false)
               ? properties->GetPropValue<std::int32_t>(name, false)
               : 0;
}

/// The relation's terms, replacing the list's entries.
void KeyTerms(Platform::UStringView keyword, Bo_ns::TObjectsList& terms)
{
    terms.Clear();
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->GetKeyTerms(keyword, terms, nullptr);
}

/// The database's name of the colour code; empty when it names none.
Platform::UString ColorName(std::uint32_t index)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Platform::UString name =
        database ? database->GetDefineText(ColorEnumeration, index) : Platform::UString();
    return name == Hwinfo_ns::THWDefines::UndefinedText ? Platform::UString() : name;
}

// Looks the colour up by its ID and not by its position. Null when there is no palette, no colour
// list, no such ID or the object is of another type.
Qvd_ns::TColorCode* CodeOf(Qvd_ns::IColorPalette* palette, std::uint32_t index)
{
    const Bo_ns::IBOBaseVector* colors = palette ? palette->GetColors() : nullptr;
    return colors ? dynamic_cast<Qvd_ns::TColorCode*>(colors->GetByID(index)) : nullptr;
}

Platform::UString LabelOf(Qvd_ns::TColorCode& code)
{
    return code.AsQVO()->AsEditObject()->GetLabel();
}

// A colour without the property counts as not preferred.
bool IsPreferred(Qvd_ns::TColorCode& code)
{
    return NumberOf(PropertiesOf(code.AsQVO()), u"Preferred") != 0;
}

QColor ArgbColor(std::uint32_t argb)
{
    // Forces full opacity, so a palette value without alpha such as 0x00FF0000 still paints as
    // solid red.
    return QColor::fromRgb(static_cast<QRgb>(argb | 0xFF000000u));
}

/// A 16 x 16 swatch with a black outline.
QImage Swatch(std::uint32_t argb)
{
    QImage image(Qxm_ctrls::TColorImageList::ImageSize, Qxm_ctrls::TColorImageList::ImageSize,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(ArgbColor(argb));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // drawRect with a one-pixel pen reaches one pixel further than its width and height; the - 1
    // keeps the right and bottom lines inside the image.
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
    return image;
}

/// The colours of the fixed peak-meter columns when the project's palette has none of them.
constexpr std::uint32_t FixedSwatchColors[] = {0xFFFFFF00, 0xFFFF0000, 0xFF00FF00, 0xFFFFFFFF,
                                               0xFF0000FF};

TVTFilterableStringTree* NewTree(QWidget* parent, const char* name)
{
    auto* tree = new TVTFilterableStringTree(parent);
    tree->setObjectName(QString::fromLatin1(name));
    return tree;
}

// Makes a bare widget with a titled group inside. The widget comes back through panel, for
// InitFrame to show or hide as a whole, and the group is returned as the parent for the controls.
QGroupBox* NewGroupPanel(QWidget* page, QWidget*& panel, const char* name, const char* caption)
{
    panel = new QWidget(page);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* group = new QGroupBox(QString::fromUtf8(caption), panel);
    layout->addWidget(group);
    return group;
}

}  // namespace

// Constructor and destructor are defined here, where TLogicID is complete: destroying the
// Condition a row owns needs the full type.
TTFTStateNodeData::TTFTStateNodeData() = default;
TTFTStateNodeData::~TTFTStateNodeData() = default;

void TTFTStateNodeData::Reset()
{
    Caption.clear();
    ElementText.clear();
    ColorLabel.clear();
    ColorIndex = 0;
    RGB = 0;
    Condition.reset();
}

TWizQVSysSettingsFrmData::TWizQVSysSettingsFrmData(Virtualtrees::TVirtualStringTree* states)
    : MainViews(MainViewsRelation, nullptr)
    , PaletteColors(u"PaletteColors", nullptr)
    , States(states)
{}

// Members are initialised in the order of their declaration, whatever the order here. The two
// trees must be declared ahead of FData and FCategoriesInit, which take them as arguments.
TWizQVSysSettingsFrm::TWizQVSysSettingsFrm(QWidget* owner)
    : TQVWizardBase(owner, FrameClass_TWizQVSysSettingsFrm)
    , VSTTFTStates(NewTree(this, "VSTTFTStates"))
    , VSTCategories(NewTree(this, "VSTCategories"))
    , FData(VSTTFTStates)
    , FCategoriesInit(PlatformQt::ToControlHandle(VSTCategories))
    , FCategories(&GetContainer(), &FCategoriesInit)
    , FScaleColors(u"ScaleColors", nullptr)
{
    setObjectName(QStringLiteral("WizQVSysSettings"));
    // Must come before CreatePanelEditors, since Panel9, the host of the category editors, is made
    // in there.
    CreateControls();
    VSTCategories->setFont(font());
    VSTCategories->header()->setFont(font());
    FCategoryEditors = CreatePanelEditors(Panel9, FCategories, u"GENERIC_GUI_FRAME");
    FCategories.SetNotifyAppOnFocus(true);
    // The five fixed scale colours lead the image list, in column order.
    for (std::size_t index = 0; index < std::size(FixedSwatchColors); ++index)
        (void)ColorImages.AddMasked(Swatch(FixedSwatchColors[index]));
}

TWizQVSysSettingsFrm::~TWizQVSysSettingsFrm()
{
    // The editors were created on FCategories and are released while that controller still exists.
    FCategoryEditors.reset();
    // Freeing the nodes calls OnFreeNode, which uses FData. The tree itself is a child widget and
    // dies in the base destructor, after FData is gone, so its rows have to be freed now.
    VSTTFTStates->Clear();
}

void TWizQVSysSettingsFrm::CreateControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QGroupBox* sync = NewGroupPanel(this, ExtOptionsPanel, "ExtOptionsPanel", " Synchronisation ");
    auto* syncRow = new QHBoxLayout(sync);
    rb44kHz = new QRadioButton(QStringLiteral("44.1 kHz"), sync);
    rb44kHz->setObjectName(QStringLiteral("rb44kHz"));
    rb48kHz = new QRadioButton(QStringLiteral("48 kHz"), sync);
    rb48kHz->setObjectName(QStringLiteral("rb48kHz"));
    cbSyncSource = new Qxmconfigctrls::TQXMComboBox(sync);
    cbSyncSource->setObjectName(QStringLiteral("cbSyncSource"));
    cbSyncSource->setMinimumWidth(200);
    syncRow->addWidget(rb44kHz);
    syncRow->addWidget(rb48kHz);
    syncRow->addSpacing(20);
    syncRow->addWidget(new QLabel(QStringLiteral("Select Source:"), sync));
    syncRow->addWidget(cbSyncSource);
    syncRow->addStretch(1);
    // Qt emits clicked for a user's click but not for setChecked, so LoadValues can set the radio
    // buttons and check boxes without causing a write.
    connect(rb44kHz, &QRadioButton::clicked, this, [this] { rb44kHzClick(); });
    connect(rb48kHz, &QRadioButton::clicked, this, [this] { rb48kHzClick(); });
    // activated likewise reports a choice by the user and not a setCurrentIndex. The value is
    // written first, and then the focus leaves the box.
    connect(cbSyncSource, &QComboBox::activated, this, [this] {
        cbSyncSourceSelect();
        cbSyncSourceCloseUp();
    });
    column->addWidget(ExtOptionsPanel);

    QGroupBox* pgm = NewGroupPanel(this, Panel1, "Panel1", " Fader Programm Key Mode ");
    auto* pgmRow = new QHBoxLayout(pgm);
    rbPGMOnOff = new QRadioButton(QStringLiteral("PGM On/Off"), pgm);
    rbPGMOnOff->setObjectName(QStringLiteral("rbPGMOnOff"));
    rbPGMOffAir = new QRadioButton(QStringLiteral("PGM1 OffAir"), pgm);
    rbPGMOffAir->setObjectName(QStringLiteral("rbPGMOffAir"));
    pgmRow->addWidget(rbPGMOnOff);
    pgmRow->addWidget(rbPGMOffAir);
    pgmRow->addStretch(1);
    connect(rbPGMOnOff, &QRadioButton::clicked, this, [this] { rbPGMOnOffClick(rbPGMOnOff); });
    connect(rbPGMOffAir, &QRadioButton::clicked, this, [this] { rbPGMOnOffClick(rbPGMOffAir); });
    column->addWidget(Panel1);

    CreateStateTree(*NewGroupPanel(this, Panel2, "Panel2", " TFT State Indicators "));
    column->addWidget(Panel2);
    CreatePeakmeterGroup(*NewGroupPanel(this, Panel3, "Panel3", " Peakmeter Option "));
    column->addWidget(Panel3);

    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* sendRow = new QHBoxLayout(Panel4);
    sendRow->setContentsMargins(8, 2, 4, 2);
    cbSendLogic = new QCheckBox(QStringLiteral("Send Logic Control Information"), Panel4);
    cbSendLogic->setObjectName(QStringLiteral("cbSendLogic"));
    sendRow->addWidget(cbSendLogic);
    connect(cbSendLogic, &QCheckBox::clicked, this, [this] { cbSendLogicClick(); });
    column->addWidget(Panel4);

    QGroupBox* categories = NewGroupPanel(this, Panel7, "Panel7", " Input Channel categories");
    auto* categoryRow = new QHBoxLayout(categories);
    // The constructor made the tree a child of the frame, as FCategoriesInit needed it early; here
    // it moves into its group.
    VSTCategories->setParent(categories);
    VSTCategories->AddColumn(u"#", 40);
    VSTCategories->AddColumn(u"Name", 160);
    Panel9 = new QWidget(categories);
    (void)HostLayout(Panel9, "Panel9");
    categoryRow->addWidget(VSTCategories, 1);
    categoryRow->addWidget(Panel9, 1);
    column->addWidget(Panel7, 1);
    // Stays hidden until InitFrame meets mode 7.
    Panel7->hide();
    column->addStretch(0);
}

// Wires the status tree and the logic link above it. The link always works on the focused row: a
// row change loads that row's condition into it, and a change in the link is written back to that
// row. The handlers capture this and use FData, so they must not run once the frame's members are
// gone.
void TWizQVSysSettingsFrm::CreateStateTree(QGroupBox& group)
{
    auto* rows = new QVBoxLayout(&group);
    auto* linkRow = new QHBoxLayout();
    StateLogicLink = new Qxmlogicfrm::TQXMLogicLink(&group);
    StateLogicLink->setObjectName(QStringLiteral("StateLogicLink"));
    Button1 = new QPushButton(QStringLiteral("Select..."), &group);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enabled by VSTTFTStatesChange as soon as a row has the focus, since without one there is no
    // condition to choose for.
    Button1->setEnabled(false);
    linkRow->addWidget(new QLabel(QStringLiteral("Logic Condition"), &group));
    linkRow->addWidget(StateLogicLink, 1);
    linkRow->addWidget(Button1);
    rows->addLayout(linkRow);
    VSTTFTStates->setParent(&group);
    VSTTFTStates->AddColumn(u"Element", 100);
    VSTTFTStates->AddColumn(u"Text", 100);
    VSTTFTStates->AddColumn(u"Color", 100);
    VSTTFTStates->AddColumn(u"Condition", 200);
    VSTTFTStates->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSTTFTStates->setRootIsDecorated(false);
    VSTTFTStates->setIndentation(0);
    VSTTFTStates->setFixedHeight(4 * 18 + 26);
    rows->addWidget(VSTTFTStates);

    StateLogicLink->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { StateLogicLinkIDChange(); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    VSTTFTStates->OnInitNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode,
                                      PVirtualNode node,
                                      std::uint32_t&) { VSTTFTStatesInitNode(node); };
    // The row data lives in FData.States and not in the tree, so it has to be released along with
    // its node.
    VSTTFTStates->OnFreeNode = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node) {
        FData.States.FreeNode(node);
    };
    VSTTFTStates->OnGetText = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                                     TColumnIndex column, Virtualtrees::TVSTTextType,
                                     Platform::UString& text) {
        TTFTStateNodeData* row = StateOf(node);
        text.clear();
        if (!row)
            return;
        // The colour column returns no text here, because PaintStateColor draws its swatch and
        // label.
        if (column == 0)
            text = row->Caption;
        else if (column == 1)
            text = row->ElementText;
        else if (column == ConditionColumn && row->Condition)
            text = row->Condition->GetDisplayText(false, false);
    };
    VSTTFTStates->OnDrawText = [this](Virtualtrees::TVirtualStringTree*, Controls::TCanvas& canvas,
                                      PVirtualNode node, TColumnIndex column,
                                      const Platform::UString&, const QRect& cellRect,
                                      bool& defaultDraw) {
        if (column != 2)
            return;
        defaultDraw = false;
        PaintStateColor(canvas, node, cellRect);
    };
    // Text and colour are edited in the cell; a condition is set through the link, the picker or a
    // drop.
    VSTTFTStates->OnEditing = [](Virtualtrees::TVirtualStringTree*, PVirtualNode,
                                 TColumnIndex column,
                                 bool& allowed) { allowed = column == 1 || column == 2; };
    VSTTFTStates->OnCreateEditor = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode node,
                                          TColumnIndex column,
                                          std::shared_ptr<Virtualtrees::IVTEditLink>& link) {
        TTFTStateNodeData* row = StateOf(node);
        if (!row)
            return;
        if (column == 1) {
            auto* edit = new QLineEdit(VSTTFTStates);
            edit->setMaxLength(StateTextMaxLength);
            edit->setText(PlatformQt::ToQString(row->ElementText));
            link = std::make_shared<Vtfilterablestringtree::TCustomEditLink>(edit);
        } else if (column == 2) {
            auto* box = new QComboBox(VSTTFTStates);
            // Each entry carries the ID of its colour as item data, which is what
            // VSTTFTStatesEditChanged sends on, so the order of the entries has no effect.
            for (const Bo_ns::TListObject& entry : FData.PaletteColors) {
                auto* code = dynamic_cast<Qvd_ns::TColorCode*>(entry.GetEditObject());
                if (!code)
                    continue;
                box->addItem(QIcon(QPixmap::fromImage(Swatch(code->GetRGBValue()))),
                             PlatformQt::ToQString(LabelOf(*code)),
                             static_cast<uint>(dynamic_cast<Bo_ns::IBlockObject*>(code)->GetID()));
            }
            // A colour index missing from the palette gives -1, an empty choice, and
            // VSTTFTStatesEditChanged writes nothing while that remains.
            box->setCurrentIndex(box->findData(static_cast<uint>(row->ColorIndex)));
            link = std::make_shared<Vtfilterablestringtree::TCustomEditLink>(box);
        }
    };
    VSTTFTStates->OnEditChanged = [this](TVTFilterableStringTree*, PVirtualNode node,
                                         TColumnIndex column, QObject* editor) {
        VSTTFTStatesEditChanged(node, column, editor);
    };
    VSTTFTStates->OnChange = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode) {
        VSTTFTStatesChange();
    };
    // A click on a text or colour cell edits it.
    VSTTFTStates->SetSelectionOptions(Virtualtrees::toFullRowSelect
                                      | Virtualtrees::toExtendedFocus);
    // Opens the editor on a single click; the Condition column is left to the double click below.
    VSTTFTStates->OnClick = [this](Virtualtrees::TVirtualStringTree*) {
        const int column = VSTTFTStates->currentIndex().column();
        if (VSTTFTStates->FocusedNode() && (column == 1 || column == 2))
            (void)VSTTFTStates->EditNode(VSTTFTStates->FocusedNode(), column);
    };
    VSTTFTStates->OnDblClick = [this](Virtualtrees::TVirtualStringTree*) {
        if (VSTTFTStates->FocusedNode() && VSTTFTStates->currentIndex().column() == ConditionColumn)
            Button1Click();
    };
    VSTTFTStates->OnDragOver =
        [this](Virtualtrees::TVirtualStringTree*, Platform::Ui::TDragControlObject* source,
               Platform::Ui::TShiftState, Platform::Ui::TDragState, QPoint point,
               Virtualtrees::TDropMode, std::uint32_t&, bool& accept) {
            // A drop needs both a cell of the Condition column under the mouse and a source that
            // the link itself would accept.
            const QModelIndex index = VSTTFTStates->indexAt(point);
            accept = index.isValid() && index.column() == ConditionColumn
                     && StateLogicLink->DragOver(VSTTFTStates, source, point);
        };
    VSTTFTStates->OnDragDrop =
        [this](Virtualtrees::TVirtualStringTree*, Platform::Ui::TDragControlObject* source,
               const Platform::Ui::TDragDataObject*, const std::vector<Platform::UString>&,
               Platform::Ui::TShiftState, QPoint point, std::uint32_t& effect,
               Virtualtrees::TDropMode) {
            PVirtualNode node = VSTTFTStates->NodeOf(VSTTFTStates->indexAt(point));
            if (!node)
                return;
            // The row's condition must be in the link before the drop assigns to it.
            VSTTFTStates->ChangeDelay = 0;
            // With the delay at 0, selecting the row runs VSTTFTStatesChange at once and binds the
            // link to the target row. With the delay left on, the link could still hold the row
            // selected before.
            VSTTFTStates->clearSelection();
            VSTTFTStates->SetFocusedNode(node);
            VSTTFTStates->SetSelected(node, true);
            VSTTFTStates->ChangeDelay = StatesChangeDelayMs;
            // The link takes the dropped source as if it had been dropped on the link itself; the
            // change of its ID then leads to StateLogicLinkIDChange, which writes to the row
            // focused above.
            StateLogicLink->DragDrop(VSTTFTStates, source, point);
            effect = static_cast<std::uint32_t>(Qt::MoveAction);
        };
}

// The scale colour is a tree with a single row used as a strip: columns 0 to 4 are fixed colours
// picked by mouse press, and column 5 opens a list of the others. The cells have no text and are
// painted by PaintControlColors.
void TWizQVSysSettingsFrm::CreatePeakmeterGroup(QGroupBox& group)
{
    auto* grid = new QGridLayout(&group);
    ControlColors = NewTree(&group, "ControlColors");
    for (std::size_t index = 0; index < std::size(ScaleColorTags); ++index) {
        static constexpr const char16_t* Captions[] = {u"Yellow", u"Red", u"Green", u"White",
                                                       u"Blue"};
        ControlColors->AddColumn(Captions[index], ColorColumnWidth);
    }
    // Its index equals the size of ScaleColorTags, and the handlers below use that size to
    // recognise it. A further fixed colour needs a tag, a caption and a swatch at the same
    // position.
    ControlColors->AddColumn(u"CB-OTHER", ScaleColumnMinWidth);
    ControlColors->setHeaderHidden(true);
    ControlColors->setRootIsDecorated(false);
    ControlColors->setIndentation(0);
    ControlColors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ControlColors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ControlColors->setFixedHeight(22);
    ControlColors->setFixedWidth(ColorColumnWidth * 6 + ColorRowExtraWidth);
    ControlColors->OnGetText = [](Virtualtrees::TVirtualStringTree*, PVirtualNode, TColumnIndex,
                                  Virtualtrees::TVSTTextType,
                                  Platform::UString& text) { text.clear(); };
    ControlColors->OnBeforeCellPaint =
        [this](Virtualtrees::TVirtualStringTree*, Controls::TCanvas& canvas, PVirtualNode,
               TColumnIndex column, Virtualtrees::TVTCellPaintMode, const QRect& cellRect,
               const QRect&) { PaintControlColors(canvas, column, cellRect); };
    // Passes just the x position, from which ControlColorsMouseDown works out the column. The
    // press selects a fixed colour, while the last column waits for the click.
    ControlColors->OnMouseDown = [this](Virtualtrees::TVirtualStringTree*, Qt::MouseButton button,
                                        Platform::Ui::TShiftState, int x, int) {
        if (button == Qt::LeftButton)
            ControlColorsMouseDown(x);
    };
    ControlColors->SetSelectionOptions(Virtualtrees::toExtendedFocus);
    // The chosen colour is the one marked; a clicked row must not be covered by the selection.
    ControlColors->SetPaintOptions(Virtualtrees::toAlwaysHideSelection
                                   | Virtualtrees::toHideFocusRect);
    ControlColors->OnClick = [this](Virtualtrees::TVirtualStringTree*) {
        const auto other = static_cast<TColumnIndex>(std::size(ScaleColorTags));
        if (ControlColors->currentIndex().column() == other && ControlColors->GetFirst())
            (void)ControlColors->EditNode(ControlColors->GetFirst(), other);
    };
    ControlColors->OnEditing = [](Virtualtrees::TVirtualStringTree*, PVirtualNode,
                                  TColumnIndex column, bool& allowed) {
        allowed = column == static_cast<TColumnIndex>(std::size(ScaleColorTags));
    };
    ControlColors->OnCreateEditor = [this](Virtualtrees::TVirtualStringTree*, PVirtualNode,
                                           TColumnIndex,
                                           std::shared_ptr<Virtualtrees::IVTEditLink>& link) {
        auto* box = new QComboBox(ControlColors);
        box->setMinimumWidth(ScaleColumnMinWidth);
        const int current = WizardValue(u"PPM_ScaleColor");
        for (const Bo_ns::TListObject& entry : FScaleColors) {
            // The data of an entry is the index of its swatch in ColorImages, and its ID is the
            // colour that gets stored.
            const QPixmap* image = ColorImages.Get(static_cast<int>(entry.GetData()));
            box->addItem(image ? QIcon(*image) : QIcon(), PlatformQt::ToQString(entry.GetCaption()),
                         entry.GetID());
        }
        // When the stored colour is one of the fixed five, findData returns -1 and the list opens
        // with no choice.
        box->setCurrentIndex(box->findData(current));
        Qxm_ctrls::AdjustGC_DropWidth(box);
        connect(box, &QComboBox::activated, this, [this, box] { ScaleColorsCB_Changed(box); });
        link = std::make_shared<Vtfilterablestringtree::TCustomEditLink>(box);
    };

    ScaleTypeBox = new QComboBox(&group);
    ScaleTypeBox->setObjectName(QStringLiteral("ScaleTypeBox"));
    // Captions to start with; LoadTFTOptions fills the box from the "scale" property of the meter
    // control when it finds one.
    ScaleTypeBox->addItems({QStringLiteral("German PPM"), QStringLiteral("IEC IIa BBC PPM"),
                            QStringLiteral("Nordic"), QStringLiteral("EBU-digital"),
                            QStringLiteral("N.American VU"), QStringLiteral("Digitial 0..60dB"),
                            QStringLiteral("ARD")});
    connect(ScaleTypeBox, &QComboBox::activated, this, [this] {
        ScaleTypeBoxChange();
        ScaleTypeBoxCloseUp();
    });

    // Builds an edit with its spin control. Three characters hold the widest starting value, -99,
    // and PrepareMainView may replace the range of -99 to 99 by bounds from the database.
    const auto valueEdit = [&](Qxmconfigctrls::TQXMEdit*& edit, Qxm_ctrls::TQXMUpDownControl*& spin,
                               const char* name, const char* spinName, const char16_t* linkName) {
        edit = new Qxmconfigctrls::TQXMEdit(&group);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(ValueEditMaxLength);
        edit->setAlignment(Qt::AlignRight);
        edit->setText(QStringLiteral("0"));
        edit->setFixedWidth(40);
        edit->SetActionLinkName(linkName);
        spin = new Qxm_ctrls::TQXMUpDownControl(&group);
        spin->setObjectName(QString::fromLatin1(spinName));
        spin->SetMin(-99);
        spin->SetMax(99);
        spin->SetAssociate(edit);
        spin->setFixedSize(16, edit->sizeHint().height());
        // The edit owns the filter as its parent, so both go together.
        edit->installEventFilter(
            new TKeyDownFilter(edit, [this](int key) { ValueEditKeyDown(key); }));
    };
    valueEdit(RedBarOverValueEdit, RedBarOverUpDown, "RedBarOverValueEdit", "RedBarOverUpDown",
              u"WizSystemOption_RedBarOver_SPE");
    valueEdit(ZeroOffsetValueEdit, ZeroOffsetUpDown, "ZeroOffsetValueEdit", "ZeroOffsetUpDown",
              u"WizSystemOption_ZeroOffset_SPE");
    // Connected after both edits have their starting text, so that setting the 0 does not reach
    // the handlers.
    connect(RedBarOverValueEdit, &QLineEdit::textChanged, this,
            [this] { RedBarOverValueEditChange(); });
    connect(ZeroOffsetValueEdit, &QLineEdit::textChanged, this,
            [this] { ZeroOffsetValueEditChange(); });

    grid->addWidget(new QLabel(QStringLiteral("Scale color:"), &group), 0, 0);
    grid->addWidget(ControlColors, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Scale type:"), &group), 1, 0);
    grid->addWidget(ScaleTypeBox, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Red bar over (dB):"), &group), 0, 2);
    auto* redRow = new QHBoxLayout();
    redRow->addWidget(RedBarOverValueEdit);
    redRow->addWidget(RedBarOverUpDown);
    redRow->addStretch(1);
    grid->addLayout(redRow, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Zero offset (dB):"), &group), 1, 2);
    auto* zeroRow = new QHBoxLayout();
    zeroRow->addWidget(ZeroOffsetValueEdit);
    zeroRow->addWidget(ZeroOffsetUpDown);
    zeroRow->addStretch(1);
    grid->addLayout(zeroRow, 1, 3);
    grid->setColumnStretch(4, 1);
}

// Gives 0 without a device, a mode for which LoadValues loads none of the mode-dependent parts.
std::uint8_t TWizQVSysSettingsFrm::WizMode() const
{
    return GetDevice() ? Qvd_ns::WizModeOf(GetDevice()) : 0;
}

// Sends one change of a status row to the wizard controller, with the row index as "ElemIndex" and
// the new content as "Value". T sets the type in which the value is stored: a 32-bit number for a
// condition, a string for a label and a byte for a colour. Returns false while loading, without a
// controller or when no parameters could be made.
template <class T>
bool TWizQVSysSettingsFrm::PerformStateAction(std::uint32_t actionID, std::uint32_t row, T value)
{
    Qvlogic_ns::TEditControllerWizard* controller = GetController();
    if (!controller || FBusy)
        return false;
    const auto action = static_cast<Qxm_ctrls::TQXMEditControllerAction>(actionID);
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        controller->CreateActionParams(action, Platform::Ui::TControlHandle(), false, false);
    if (!params)
        return false;
    (void)params->SetParam<std::uint32_t>(u"ElemIndex", row);
    (void)params->SetParam<T>(u"Value", value);
    const bool done = controller->PerformAction(action, params);
    // The parameters come from the controller, so they are emptied after use and not deleted here.
    params->Reset();
    return done;
}

void TWizQVSysSettingsFrm::InitFrame()
{
    TQVWizardBase::InitFrame();
    Qvd_ns::IBaseDevice* device = TreeSelectedDevice();
    FData.MainViews.Clear();
    // Cleared before the chain from device to project to palettes is followed; if a link of that
    // chain is missing the palette stays null, and the colour lookups cope with that.
    FPalette = nullptr;
    Qvd_ns::IQVProject* project = device ? device->AsQVO()->GetProject() : nullptr;
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Qvd_ns::IColorPalettes* palettes = global ? global->GetColorPalettes() : nullptr;
    FPalette = palettes ? palettes->GetDefaultPalette() : nullptr;
    const std::uint8_t mode = device ? Qvd_ns::WizModeOf(device) : 0;
    switch (mode) {
    // In modes 3 and 6 the PGM key mode does not apply: its panel is hidden here, and LoadValues
    // leaves its radio buttons alone.
    case 3:
    case 6:
        Panel1->hide();
        Panel7->hide();
        Panel2->show();
        Panel3->show();
        Panel4->show();
        break;
    case 1:
    case 2:
    case 4:
    case 5:
        Panel1->show();
        Panel7->hide();
        Panel2->show();
        Panel3->show();
        Panel4->show();
        break;
    // Leaves just the synchronisation and category panels. The category editors are switched on
    // only when their controller is in edit mode.
    case 7:
        Panel1->hide();
        Panel2->hide();
        Panel3->hide();
        Panel4->hide();
        Panel7->show();
        (void)FCategoryEditors->SetActive(FCategories.GetControllerMode()
                                          == Qxm_ctrls::TQXMControllerMode::cmEdit);
        break;
    default:
        break;
    }
    // Amounts to modes 1 to 6. It has to precede LoadValues, whose TFT part returns at once while
    // FMainView is null.
    if (mode == 3 || mode == 6 || (mode >= 1 && mode <= 5))
        PrepareMainView();
    LoadValues();
}

void TWizQVSysSettingsFrm::ExitFrame()
{
    TQVWizardBase::ExitFrame();
    (void)FCategoryEditors->SetActive(false);
    // Frees the cached rows with their conditions; LoadTFTOptions creates them anew when the page
    // is entered again.
    VSTTFTStates->Clear();
}

// Finds the view and the lists the TFT options work on. The first term of the main-view relation
// names the view by its ID; without a device, without terms or with an object of another type
// FMainView stays null, and the status rows and meter options are not loaded.
void TWizQVSysSettingsFrm::PrepareMainView()
{
    KeyTerms(MainViewsRelation, FData.MainViews);
    FMainView = nullptr;
    if (GetDevice() && FData.MainViews.Count() > 0)
        FMainView = dynamic_cast<Qvd_ns::ITFTView*>(
            GetDevice()->GetTFTView(static_cast<std::uint32_t>(FData.MainViews[0].GetID())));
    FData.PaletteColors.Clear();
    if (const Bo_ns::IBOBaseVector* colors = FPalette ? FPalette->GetColors() : nullptr)
        colors->FillObjectsList(&FData.PaletteColors);
    // Each list bounds the other spin.
    Bo_ns::TObjectsList redBar(RedBarBoundsRelation, nullptr);
    KeyTerms(RedBarBoundsRelation, redBar);
    // The two terms are the lower and the upper bound, in this order, with the number in their
    // IDs. With any other count the spin control keeps the range it has.
    if (redBar.Count() == 2) {
        ZeroOffsetUpDown->SetMin(redBar[0].GetID());
        ZeroOffsetUpDown->SetMax(redBar[1].GetID());
    }
    Bo_ns::TObjectsList zeroOffset(ZeroOffsetBoundsRelation, nullptr);
    KeyTerms(ZeroOffsetBoundsRelation, zeroOffset);
    if (zeroOffset.Count() == 2) {
        RedBarOverUpDown->SetMin(zeroOffset[0].GetID());
        RedBarOverUpDown->SetMax(zeroOffset[1].GetID());
    }
    // The marks are appended to the image list once per frame; a negative index means they are not
    // there yet. They must not be inserted in front, since the first five images are addressed by
    // column.
    if (FMarks.NoSelection < 0) {
        FMarks = Qxm_ctrls::AddSelectionImages(ColorImages);
        // A plain white swatch takes the place of the missing mark, so the last column still has
        // something to draw.
        if (FMarks.NoSelection < 0)
            FMarks.NoSelection = ColorImages.AddMasked(Swatch(0xFFFFFFFF));
    }
}

void TWizQVSysSettingsFrm::LoadValues()
{
    // Held to the end of the method: the text set into the value edits emits textChanged, and
    // their handlers return while FBusy is raised.
    const TBusy busy(FBusy);
    const bool base44 = WizardValue(u"Sync44kHz") != 0;
    rb44kHz->setChecked(base44);
    rb48kHz->setChecked(!base44);
    const std::uint8_t mode = WizMode();
    // These are the modes in which InitFrame shows Panel1. A value other than 0 or 1 asks for
    // neither button to be checked.
    if (mode == 1 || mode == 2 || mode == 4 || mode == 5) {
        const std::int32_t pgm = WizardValue(u"PGMMode");
        rbPGMOnOff->setChecked(pgm == 0);
        rbPGMOffAir->setChecked(pgm == 1);
    }
    if ((mode >= 1 && mode <= 6))
        LoadTFTOptions();
    if (mode >= 1 && mode <= 7)
        LoadSyncSources();
    Qvd_ns::IBaseDevice* device = GetDevice();
    const bool sending = device && DeviceIntProperty(*device, u"SendLogicControl").value_or(0) != 0;
    Qvd_ns::IQVProject* project = device ? device->AsQVO()->GetProject() : nullptr;
    // A device that is already sending keeps the box enabled so that it can be switched off.
    // Otherwise the box can be used only if CheckMaxLogicSenders returns more than 0.
    cbSendLogic->setEnabled(sending || (project && project->CheckMaxLogicSenders() > 0));
    cbSendLogic->setChecked(sending);
}

void TWizQVSysSettingsFrm::LoadSyncSources()
{
    Qvd_ns::IBaseDevice* device = GetDevice();
    if (!device)
        return;
    Qvd_ns::TDSPFrame& frame = device->GetDSPFrame();
    Bo_ns::TObjectsList sources(u"SyncSources", nullptr);
    (void)frame.ListSyncSources(SyncSourceKind, sources);
    // Silences the box while it is emptied and refilled, which would otherwise report index
    // changes along the way.
    const QSignalBlocker quiet(cbSyncSource);
    cbSyncSource->clear();
    for (const Bo_ns::TListObject& source : sources)
        cbSyncSource->addItem(PlatformQt::ToQString(source.GetCaption()), source.GetID());
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(frame.AsQVO());
    // A source of another slot is found by its whole value.
    const std::int32_t slot = NumberOf(properties, u"SyncSlot1");
    const std::int32_t source = NumberOf(properties, u"SyncSource1");
    // Slot and source are packed as slot * 256 + source. With slot 0 the value is the source
    // itself; slot 2 with source 5 is looked up as 517. A value not in the list gives -1, and the
    // box shows no choice. cbSyncSourceSelect splits the same packing again.
    int index = cbSyncSource->findData(source);
    if (slot != 0 || index < 0)
        index = cbSyncSource->findData(slot * 256 + source);
    cbSyncSource->setCurrentIndex(index);
}

void TWizQVSysSettingsFrm::LoadTFTOptions()
{
    if (!FMainView)
        return;
    VSTTFTStates->BeginUpdate();
    if (VSTTFTStates->RootNodeCount() != StateRowCount)
        VSTTFTStates->SetRootNodeCount(StateRowCount);
    // Rows that already exist would keep their cached data, so they are read again even when the
    // count did not change.
    ReinitStates();
    VSTTFTStates->EndUpdate();

    ControlColors->BeginUpdate();
    // Follows the actual number of columns: the fixed colours and the one for the rest.
    ControlColors->setFixedWidth(ColorColumnWidth * ControlColors->ColumnCount()
                                 + ColorRowExtraWidth);
    if (ControlColors->RootNodeCount() != 1)
        ControlColors->SetRootNodeCount(1);
    ControlColors->EndUpdate();

    if (Qvd_ns::ITFTControl* meter = DefaultPPMControl())
        Qxm_ctrls::FillGC_ComboBox(ScaleTypeBox, PropertiesOf(meter->AsQVO()), AppEditorProvider(),
                                   u"scale");
    ZeroOffsetValueEdit->setText(QString::number(WizardValue(u"PPM_ZeroOffset")));
    RedBarOverValueEdit->setText(QString::number(WizardValue(u"PPM_TopRange")));

    // The other scale colours: preferred ones first, then by id, without the fixed columns.
    std::vector<Qvd_ns::TColorCode*> codes;
    Qvd_ns::IColorPalette* palette = ScalePalette();
    if (const Bo_ns::IBOBaseVector* colors = palette ? palette->GetColors() : nullptr) {
        for (std::uint32_t index = 0; index < colors->Size(); ++index) {
            if (auto* code = dynamic_cast<Qvd_ns::TColorCode*>(colors->GetByIndex(index)))
                codes.push_back(code);
        }
    }
    const auto idOf = [](Qvd_ns::TColorCode* code) {
        return dynamic_cast<Bo_ns::IBlockObject*>(code)->GetID();
    };
    // Ids decide within each of the two groups, so the order does not depend on the palette's.
    // With 9 preferred, the ids 5, 9 and 3 are listed as 9, 3, 5.
    std::stable_sort(codes.begin(), codes.end(), [&](Qvd_ns::TColorCode* a, Qvd_ns::TColorCode* b) {
        const bool preferredA = IsPreferred(*a);
        const bool preferredB = IsPreferred(*b);
        if (preferredA != preferredB)
            return preferredA;
        return idOf(a) < idOf(b);
    });
    FScaleColors.Clear();
    // Stays at -1 when the stored colour is a fixed one or is not in the palette.
    FCurrentScaleColor = -1;
    const std::int32_t current = WizardValue(u"PPM_ScaleColor");
    for (Qvd_ns::TColorCode* code : codes) {
        const std::uint32_t id = idOf(code);
        // The fixed colours have columns of their own and must not appear in the list a second
        // time.
        if (std::find(std::begin(ScaleColorTags), std::end(ScaleColorTags), id)
            != std::end(ScaleColorTags))
            continue;
        const int image = ColorImages.AddMasked(Swatch(code->GetRGBValue()));
        // Taken before the entry is added, when the count equals the index the entry is about to
        // get.
        if (static_cast<std::int32_t>(id) == current)
            FCurrentScaleColor = FScaleColors.Count();
        FScaleColors.Add(Bo_ns::TListObject(static_cast<std::int32_t>(id), LabelOf(*code),
                                            static_cast<std::uint32_t>(image)));
    }
}

// The meter control the wizard data names by ID. An ID of 0 or below means none, and without a
// main view there is nowhere to look.
Qvd_ns::ITFTControl* TWizQVSysSettingsFrm::DefaultPPMControl() const
{
    const std::int32_t id = WizardValue(u"TFT_DefaultPPMControl");
    return FMainView && id > 0 ? FMainView->GetControl(static_cast<std::uint32_t>(id)) : nullptr;
}

// The meter's own preview palette goes first. If the meter, the property or a palette in it is
// missing, the project's default palette is used, which may be null too.
Qvd_ns::IColorPalette* TWizQVSysSettingsFrm::ScalePalette() const
{
    Qvd_ns::ITFTControl* meter = DefaultPPMControl();
    Bo_ns::IQXMPropertyManager* properties = meter ? PropertiesOf(meter->AsQVO()) : nullptr;
    if (properties && properties->HasProperty(u"TFTPreviewPalette", false)) {
        if (auto* palette = dynamic_cast<Qvd_ns::IColorPalette*>(
                properties->GetPropValue<Bo_ns::IBlockObject>(u"TFTPreviewPalette")))
            return palette;
    }
    return FPalette;
}

// ReinitNode leads back to VSTTFTStatesInitNode for each row, which reads the view again. The
// repaint is requested by hand because the colour cells are drawn by this class.
void TWizQVSysSettingsFrm::ReinitStates()
{
    for (PVirtualNode node = VSTTFTStates->GetFirst(); node; node = VSTTFTStates->GetNext(node))
        VSTTFTStates->ReinitNode(node, false);
    VSTTFTStates->viewport()->update();
}

TTFTStateNodeData* TWizQVSysSettingsFrm::StateOf(PVirtualNode node)
{
    return FData.States.GetNodeData(node);
}

// Fills the cached row from the view: the row index picks a term of the status relation, the
// term's ID names the control, and the control supplies label, colour and condition. Runs again on
// each reinitialisation, so it must set what an earlier run may have left.
void TWizQVSysSettingsFrm::VSTTFTStatesInitNode(PVirtualNode node)
{
    TTFTStateNodeData* row = FData.States.InitNodeData(node);
    if (!row)
        return;
    const std::uint32_t index = node ? VSTTFTStates->NodeIndex(node) : 0;
    // Rows count from 0 and captions from 1, so the first row reads "Status 1".
    row->Caption = Platform::Format(u"Status %d", static_cast<int>(index + 1));
    // A new object on each run: whoever was handed the previous one, as StateLogicLink is, needs
    // the new one afterwards.
    row->Condition = std::make_unique<Qvd_ns::TLogicID>(DeviceBlock(GetDevice()));
    Qvd_ns::ITFTControl* control = nullptr;
    if (FMainView && FData.MainViews.Count() > 0) {
        Bo_ns::TObjectsList elements(u"Status", nullptr);
        KeyTerms(
            Platform::Format(StatusRelationFormat, static_cast<int>(FData.MainViews[0].GetID())),
            elements);
        // The relation may list fewer elements than there are rows; the rows beyond it have no
        // control and show "?".
        if (index < static_cast<std::uint32_t>(elements.Count()))
            control = FMainView->GetControl(static_cast<std::uint32_t>(elements[index].GetID()));
    }
    Qvd_ns::TColorCode* code = nullptr;
    if (control) {
        Qvd_ns::IQVObject* object = control->AsQVO();
        Bo_ns::IQXMPropertyManager* properties = PropertiesOf(object);
        row->ElementText = object ? object->AsEditObject()->GetLabel() : Platform::UString();
        // The colour index lies inside the colour property and is found by its whole name only.
        row->ColorIndex =
            properties && properties->HasProperty(u"BACKCOLOR", false)
                ? properties->GetPropValue<std::uint32_t>(u"BACKCOLOR.__color_idx", false)
                : 0;
        if (control->GetElemType() == StateElementKind)
            (void)row->Condition->SetValue(
                static_cast<std::uint32_t>(NumberOf(properties, u"logic1")));
    } else {
        row->ElementText = u"?";
        row->ColorIndex = 0;
    }
    // The palette's own label goes first; a colour it does not contain gets the name the database
    // has for the code, or no text.
    code = CodeOf(FPalette, row->ColorIndex);
    if (code) {
        row->RGB = code->GetRGBValue();
        row->ColorLabel = LabelOf(*code);
    } else {
        row->ColorLabel = ColorName(row->ColorIndex);
    }
}

void TWizQVSysSettingsFrm::PaintStateColor(Controls::TCanvas& canvas,
                                           PVirtualNode node,
                                           const QRect& cellRect)
{
    TTFTStateNodeData* row = StateOf(node);
    if (!row)
        return;
    QPainter& painter = canvas.Painter();
    // A cell 18 pixels high gives a square of 16 pixels, 3 from the left edge. The label starts at
    // pixel 22 and has the cell's width less 23, so it ends inside the cell.
    const int side = cellRect.height() - 2;
    const QRect square(cellRect.left() + 3, cellRect.top() + 1, side, side);
    painter.fillRect(square, ArgbColor(row->RGB));
    painter.setPen(Qt::black);
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    painter.drawText(
        QRect(square.right() + 4, cellRect.top(), cellRect.width() - side - 7, cellRect.height()),
        Qt::AlignVCenter | Qt::AlignLeft, PlatformQt::ToQString(row->ColorLabel));
}

// Draws one cell of the colour strip and marks the stored colour. A stored 0 leaves the cell
// unpainted. If the colour is neither fixed nor in FScaleColors, the last column shows the
// NoSelection image without a mark.
void TWizQVSysSettingsFrm::PaintControlColors(Controls::TCanvas& canvas,
                                              TColumnIndex column,
                                              const QRect& cellRect)
{
    const std::int32_t current = WizardValue(u"PPM_ScaleColor");
    if (current == 0 || column < 0)
        return;
    QPainter& painter = canvas.Painter();
    const QRect cell = cellRect.adjusted(0, 1, 0, -1);
    painter.fillRect(cell, ControlColors->palette().base());
    // Centres the swatch: a cell of 22 pixels shrinks to 20, which leaves 2 above and below an
    // image of 16.
    const int top = cell.top() + (cell.height() - Qxm_ctrls::TColorImageList::ImageSize) / 2;
    const QPixmap* selected = ColorImages.Get(FMarks.Selected);
    const auto fixed = static_cast<TColumnIndex>(std::size(ScaleColorTags));
    if (column < fixed) {
        // The constructor put the fixed swatches first into the image list, so the column number
        // is the image index.
        const QPixmap* swatch = ColorImages.Get(column);
        const bool isCurrent = ScaleColorTags[column] == current;
        if (swatch)
            painter.drawPixmap(cell.left() + (isCurrent ? 2 : 1), top, *swatch);
        if (isCurrent && selected)
            painter.drawPixmap(cell.left() + 1, top, *selected);
        return;
    }
    if (column != fixed)
        return;
    // Holds unless the loop finds the stored colour among the others; in that case the entry's
    // data names its swatch.
    int image = FMarks.NoSelection;
    bool found = false;
    for (const Bo_ns::TListObject& entry : FScaleColors) {
        if (entry.GetID() == current) {
            image = static_cast<int>(entry.GetData());
            found = true;
            break;
        }
    }
    if (const QPixmap* swatch = ColorImages.Get(image))
        painter.drawPixmap(cell.left() + 4, top, *swatch);
    if (found && selected)
        painter.drawPixmap(cell.left() + 4, top, *selected);
    if (const QPixmap* drop = ColorImages.Get(FMarks.DropDown))
        painter.drawPixmap(cell.right() - drop->width() - 1, top, *drop);
}

// Both rate buttons write the one property Sync44kHz, this one directly and the other inverted.
// Checking one button unchecks the other without a click signal, so a choice causes one write.
void TWizQVSysSettingsFrm::rb44kHzClick()
{
    Qvlogic_ns::TEditControllerWizard* controller = GetController();
    if (controller && controller->GetControllerMode() == Qxm_ctrls::TQXMControllerMode::cmEdit
        && IsInitialized())
        (void)ChangeWizardProperty<std::uint8_t>(u"Sync44kHz", rb44kHz->isChecked() ? 1 : 0);
}

void TWizQVSysSettingsFrm::rb48kHzClick()
{
    Qvlogic_ns::TEditControllerWizard* controller = GetController();
    if (controller && controller->GetControllerMode() == Qxm_ctrls::TQXMControllerMode::cmEdit
        && IsInitialized())
        (void)ChangeWizardProperty<std::uint8_t>(u"Sync44kHz", rb48kHz->isChecked() ? 0 : 1);
}

// Compares with the stored mode first, so a click on the button already chosen writes nothing.
void TWizQVSysSettingsFrm::rbPGMOnOffClick(QRadioButton* sender)
{
    if (!GetController() || !IsInitialized())
        return;
    const std::int32_t pgm = WizardValue(u"PGMMode");
    if (sender == rbPGMOnOff && pgm != 0)
        (void)ChangeWizardProperty<std::uint8_t>(u"PGMMode", 0);
    else if (sender == rbPGMOffAir && pgm != 1)
        (void)ChangeWizardProperty<std::uint8_t>(u"PGMMode", 1);
}

void TWizQVSysSettingsFrm::cbSyncSourceSelect()
{
    Qvd_ns::IBaseDevice* device = GetDevice();
    if (!device || cbSyncSource->currentIndex() < 0)
        return;
    // The packed value from LoadSyncSources: 517 is split below into slot 517 / 256 = 2 and source
    // 517 % 256 = 5.
    const int value = cbSyncSource->currentData().toInt();
    Qvd_ns::TDSPFrame& frame = device->GetDSPFrame();
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(frame.AsQVO());
    if (!properties)
        return;
    // The comparison has to come before the two writes; after them old and new would be equal and
    // the change would not be reported.
    if (value != NumberOf(properties, u"SyncSlot1") * 256 + NumberOf(properties, u"SyncSource1"))
        NotifyModified(frame.AsQVO()->AsBO(), true);
    // Written into the frame directly, as the page always did: no undo step.
    (void)properties->SetPropValue(u"SyncSlot1", static_cast<std::uint8_t>(value / 256));
    (void)properties->SetPropValue(u"SyncSource1", static_cast<std::uint8_t>(value % 256));
}

// Writes the link's condition to the focused row and then reads the rows back, so a refused action
// shows the stored condition again.
void TWizQVSysSettingsFrm::StateLogicLinkIDChange()
{
    PVirtualNode node = VSTTFTStates->FocusedNode();
    if (!node)
        return;
    // An ID still pending in the link goes before the one it holds. No ID at all is sent as 0,
    // which Assigned-style checks and the row alike read as a condition value of nothing.
    Qvd_ns::ILogicID* id =
        StateLogicLink->PendingID() ? StateLogicLink->PendingID() : StateLogicLink->GetLogicID();
    (void)PerformStateAction<std::uint32_t>(Qvlogic_ns::TEditControllerWizard::SetStatusLogicAction,
                                            VSTTFTStates->NodeIndex(node), id ? id->GetValue() : 0);
    VSTTFTStates->BeginUpdate();
    ReinitStates();
    VSTTFTStates->EndUpdate();
    // ReinitStates gave each row a new Condition object, so the link must be handed the one the
    // focused row has now.
    VSTTFTStatesChange();
}

// Does nothing without a picker window or a focused row. The picker is set up with the link's
// handle and its present condition before its window is shown.
void TWizQVSysSettingsFrm::Button1Click()
{
    Qxmlogicfrm::TQXMLogicFrame* picker = SourcePickers().Logic;
    if (!picker || !VSTTFTStates->FocusedNode())
        return;
    (void)picker->SetupForDevice(GetDevice(), {PlatformQt::ToControlHandle(StateLogicLink)},
                                 StateLogicLink->GetLogicID());
    ShowToolWindow(u"TQXMLogicSources");
}

// Without a focused row the link is emptied and the select button disabled.
void TWizQVSysSettingsFrm::VSTTFTStatesChange()
{
    TTFTStateNodeData* row = StateOf(VSTTFTStates->FocusedNode());
    StateLogicLink->SetLogicID(row ? row->Condition.get() : nullptr);
    Button1->setEnabled(row != nullptr);
}

// Stores the edited label or colour through a controller action. The editor's type is checked, so
// an unexpected widget changes nothing.
void TWizQVSysSettingsFrm::VSTTFTStatesEditChanged(PVirtualNode node,
                                                   TColumnIndex column,
                                                   QObject* editor)
{
    if (!node)
        return;
    if (column == 1) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            (void)PerformStateAction<Platform::UString>(
                Qvlogic_ns::TEditControllerWizard::SetStatusLabelAction,
                VSTTFTStates->NodeIndex(node), PlatformQt::FromQString(edit->text()));
    } else if (column == 2) {
        auto* box = qobject_cast<QComboBox*>(editor);
        Qvlogic_ns::TEditControllerWizard* controller = GetController();
        if (box && box->currentIndex() >= 0 && controller
            && controller->GetControllerMode() == Qxm_ctrls::TQXMControllerMode::cmEdit)
            (void)PerformStateAction<std::uint8_t>(
                Qvlogic_ns::TEditControllerWizard::SetStatusColorAction,
                VSTTFTStates->NodeIndex(node),
                static_cast<std::uint8_t>(box->currentData().toUInt()));
    }
    // Reads the row back from the view instead of taking over the editor's content, so the cell
    // shows what was really stored, even after a refused action.
    VSTTFTStates->ReinitNode(node, false);
    VSTTFTStates->viewport()->update();
}

void TWizQVSysSettingsFrm::ControlColorsMouseDown(int x)
{
    if (!IsInitialized())
        return;
    // Works because the fixed columns share one width: the quotient is the column. Positions to
    // the right of them belong to the list column and are left to its click handler.
    const int column = x / ColorColumnWidth;
    if (column < 0 || column >= static_cast<int>(std::size(ScaleColorTags)))
        return;
    (void)ChangeWizardProperty<std::uint8_t>(u"PPM_ScaleColor", ScaleColorTags[column]);
    ControlColors->viewport()->update();
}

// The value is stored before EndEditNode closes the list, since the editor box it is read from
// belongs to that edit.
void TWizQVSysSettingsFrm::ScaleColorsCB_Changed(QComboBox* editor)
{
    if (!editor || editor->currentIndex() < 0)
        return;
    (void)ChangeWizardProperty<std::uint8_t>(
        u"PPM_ScaleColor", static_cast<std::uint8_t>(editor->currentData().toInt()));
    (void)ControlColors->EndEditNode();
    ControlColors->viewport()->update();
}

void TWizQVSysSettingsFrm::ScaleTypeBoxCloseUp()
{
    // The list keeps no focus after a choice, so the wheel cannot change it unnoticed.
    if (isVisible() && isEnabled())
        setFocus();
}

void TWizQVSysSettingsFrm::cbSyncSourceCloseUp()
{
    if (isVisible() && isEnabled())
        setFocus();
}

// Stores the chosen scale as a reference to the object behind the entry, not as an index or text.
// If the entry has no ID provider or the stored property holds no reference to copy, nothing is
// written.
void TWizQVSysSettingsFrm::ScaleTypeBoxChange()
{
    if (!IsInitialized() || ScaleTypeBox->currentIndex() < 0)
        return;
    const Qxm_ctrls::TGCComboStrings items(*ScaleTypeBox);
    Bo_ns::IQXMClass* object = items.GetObject(ScaleTypeBox->currentIndex());
    auto* candidate = dynamic_cast<Bo_ns::IItemIDProvider*>(object);
    Qvd_ns::TWizardData* wizard = WizardData();
    Bo_ns::IQXMPropertyManager* properties = wizard ? wizard->AsPropertyManager() : nullptr;
    Bo_ns::TQXMPropertyData current;
    if (!candidate || !properties || !properties->GetPropertyValue(u"PPM_Scale", current))
        return;
    // A reference compares equal to any object that is no block value, so the candidate goes
    // in as a reference of its own: a copy of the stored one that names the candidate.
    Bo_ns::TQXMPropertyData chosen;
    // Changing the ID in a copy leaves the stored reference alone until ChangeWizardProperty gets
    // the new one. The copy is local and must live until that call returns.
    chosen.CopyFrom(current, true);
    auto* reference = dynamic_cast<Bo_ns::IItemID*>(chosen.AsObject());
    if (!reference)
        return;
    (void)reference->GetRefBase()->SetID(candidate->GetIDValue(), false);
    (void)ChangeWizardProperty<Bo_ns::IQXMClass*>(u"PPM_Scale", chosen.AsObject());
}

// Shared by both value edits. After a digit key the text is stored, with 0 for text that is no
// number; otherwise the stored value is put back into the edit. Does nothing during a load or
// without a main view.
void TWizQVSysSettingsFrm::ValueEditChange(Qxmconfigctrls::TQXMEdit& edit,
                                           Platform::UStringView name)
{
    if (FData.MainViews.Count() == 0 || FBusy)
        return;
    if (FEditArmed && IsInitialized()) {
        bool ok = false;
        const int value = edit.text().toInt(&ok);
        (void)ChangeWizardProperty<std::int32_t>(name, ok ? value : 0);
        return;
    }
    // Putting the text back emits textChanged and enters this method again; the raised FBusy makes
    // that call return at once.
    const TBusy busy(FBusy);
    edit.setText(QString::number(WizardValue(name)));
}

void TWizQVSysSettingsFrm::ZeroOffsetValueEditChange()
{
    ValueEditChange(*ZeroOffsetValueEdit, u"PPM_ZeroOffset");
}

void TWizQVSysSettingsFrm::RedBarOverValueEditChange()
{
    ValueEditChange(*RedBarOverValueEdit, u"PPM_TopRange");
}

// The last key pressed in either edit decides for both. Typing 5 behind a 1 arms the edit, and the
// change of text that follows stores 15.
void TWizQVSysSettingsFrm::ValueEditKeyDown(int virtualKey)
{
    FEditArmed = virtualKey >= DigitKeyFirst && virtualKey <= DigitKeyLast;
}

// clicked arrives after the box has toggled, so isChecked already gives the new state.
void TWizQVSysSettingsFrm::cbSendLogicClick()
{
    if (GetDevice() && IsInitialized())
        (void)ChangeWizardProperty<bool>(u"SendLogicControl", cbSendLogic->isChecked());
}

// The name and factory by which the page can be created; the constructor hands this object to the
// base.
const Qvd_ns::TQVFrameClass FrameClass_TWizQVSysSettingsFrm{u"TWizQVSysSettingsFrm",
                                                            &CreateFrameOf<TWizQVSysSettingsFrm>};

}  // namespace Quorvel_ns
