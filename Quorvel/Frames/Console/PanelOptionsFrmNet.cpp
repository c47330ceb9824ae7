/*
 * Shows the options of one console unit as a column of panels on a scrolled pane and turns what
 * the user changes there into edits. SetUnit is the hub: it stores the unit and its device, fills
 * the common fields, lets UpdatePanelList work out which panels apply, lays them out and fits them
 * to the pane's width. ShowSubPanel fills one panel from the unit's stored values. The handlers of
 * the controls write nothing to the unit themselves; they go through the console unit controller
 * and do nothing while either the unit or that controller is missing. Several of them then read
 * the stored state again, so the pane shows what was really kept.
 */
#include "PanelOptionsFrmNet.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/InputQuery.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/QVControls/Console/ConsoleEditCtrlr.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Units/PropertyFrm.h>
#include <Quorvel/Util/QVUtil.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Quorvel/Viewers/XMLGUIFrm.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

#include <algorithm>
#include <iterator>

namespace Quorvel_ns {

namespace {

// The panels are built at this width and FitToWidth stretches or shrinks them later, so it is a
// starting size and not a limit.
constexpr int PanelOptionsWidth = 400;
// One captioned row: the caption starts 2 below the row's top and is 16 high, the field starts at
// 18 and is 22 high, which ends at 40 and leaves a gap of 4.
constexpr int PanelOptionsLineHeight = 44;
constexpr int PanelOptionsEditLeft = 8;
// Below this viewport width the panels stop shrinking and the content becomes wider than the
// viewport.
constexpr int PanelOptionsMinimumWidth = 160;
constexpr int PanelOptionsDescriptionLength = 16;
/// The unit kind of fader units, whose panels the fader key terms name.
constexpr std::int32_t PanelOptionsFaderKind = 2;

// Case must not matter: UpdatePanelList adds names such as OP_NOPANEL, while the panel widgets are
// named in mixed case, such as OP_NoPanel.
bool NamesPanel(const Bo_ns::TObjectsList& list, Platform::UStringView name)
{
    return std::any_of(list.begin(), list.end(), [name](const Bo_ns::TListObject& entry) {
        return Platform::CompareTextIgnoreCase(entry.GetCaption(), name) == 0;
    });
}

/// Keeps the entries the filter names.
void KeepPanelsNamed(Bo_ns::TObjectsList& list, const Bo_ns::TObjectsList& filter)
{
    // The matches are gathered in a second list, so the one being walked isn't changed under the
    // loop. Their order is kept, and an empty filter leaves nothing.
    Bo_ns::TObjectsList kept(u"OP_Kept", nullptr);
    for (const Bo_ns::TListObject& entry : list)
        if (NamesPanel(filter, entry.GetCaption()))
            kept.Add(entry);
    list.Assign(kept);
}

// Without a hardware database the list stays as it was passed. UpdatePanelList passes an empty
// one, so its filter then removes every panel and the unit ends up with the OP_NOOPTIONS note.
void PanelKeyTerms(Platform::UStringView keyword, Bo_ns::TObjectsList& list)
{
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->GetKeyTerms(keyword, list, nullptr);
}

}  // namespace

// Builds all panels once, and they live as long as the frame; showing another unit only refills,
// shows and hides them. The combo boxes are connected to activated and the check boxes to clicked,
// signals Qt sends for user input and not when code sets an index or a check mark, so filling a
// panel isn't mistaken for an edit.
TPanelOptionsFrmNet::TPanelOptionsFrmNet(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TPanelOptionsFrmNet)
    , FPanelList(u"OP_List", nullptr)
{
    setObjectName(QStringLiteral("PanelOptionsFrmNet"));
    (void)CreateOptionsPane(QStringLiteral("Module Options"), "OP_Content",
                            QSize(PanelOptionsWidth, 400), GroupBox1, ScrollBox1);
    // The viewport's size changes reach eventFilter, which refits the panels.
    ScrollBox1->viewport()->installEventFilter(this);

    // Three rows: the type at 0, the ID at 44 and the access group in the last row, which AddCombo
    // finds by itself at 132 - 44 = 88.
    OP_Common = AddPanel("OP_Common", 3 * PanelOptionsLineHeight);
    ModuleType = AddEdit(OP_Common, "ModuleType", "Module Type", 0);
    ModuleType->setReadOnly(true);
    ModuleID = AddEdit(OP_Common, "ModuleID", "Fader ID", PanelOptionsLineHeight);
    ModuleID->setReadOnly(true);
    cbAccessGroup = AddCombo(OP_Common, "cbAccessGroup", "Access Group:");
    connect(cbAccessGroup, qOverload<int>(&QComboBox::activated), this,
            [this] { ItemSelect(cbAccessGroup, u"AccessGroup"); });
    OP_Description = AddPanel("OP_Description", PanelOptionsLineHeight);
    Description = AddEdit(OP_Description, "Description", "Description:", 0);
    Description->setMaxLength(PanelOptionsDescriptionLength);
    Description->setPlaceholderText(QStringLiteral("Doruzor"));
    OP_Location = AddPanel("OP_Location", PanelOptionsLineHeight);
    cbLocation = AddCombo(OP_Location, "cbLocation", "Mounting Location");
    connect(cbLocation, qOverload<int>(&QComboBox::activated), this,
            [this] { ItemSelect(cbLocation, u"LocationID"); });
    OP_Mode = AddPanel("OP_Mode", PanelOptionsLineHeight);
    cbModes = AddCombo(OP_Mode, "cbModes", "Select Variant");
    connect(cbModes, qOverload<int>(&QComboBox::activated), this, [this] { ModeSelect(); });
    OP_FaderInvert = AddPanel("OP_FaderInvert", 24);
    InvertFader =
        new QCheckBox(QStringLiteral("Invert fader scale (affects whole mixer)"), OP_FaderInvert);
    InvertFader->setObjectName(QStringLiteral("InvertFader"));
    InvertFader->setGeometry(PanelOptionsEditLeft, 3, PanelOptionsWidth - 2 * PanelOptionsEditLeft,
                             18);
    connect(InvertFader, &QCheckBox::clicked, this, [this] { InvertFaderClick(); });
    OP_FaderZeroTop = AddPanel("OP_FaderZeroTop", 24);
    ZeroDbAtTop = new QCheckBox(QStringLiteral("0 dB at fader max position (affects whole mixer)"),
                                OP_FaderZeroTop);
    ZeroDbAtTop->setObjectName(QStringLiteral("ZeroDbAtTop"));
    ZeroDbAtTop->setGeometry(PanelOptionsEditLeft, 3, PanelOptionsWidth - 2 * PanelOptionsEditLeft,
                             18);
    connect(ZeroDbAtTop, &QCheckBox::clicked, this, [this] { ZeroDbAtTopClick(); });
    OP_FaderSpeed = AddPanel("OP_FaderSpeed", 28);
    auto* speedLabel = new QLabel(QStringLiteral("Fader Speed:"), OP_FaderSpeed);
    speedLabel->setGeometry(PanelOptionsEditLeft, 6, 80, 16);
    auto* slow = new QLabel(QStringLiteral("slow"), OP_FaderSpeed);
    slow->setGeometry(PanelOptionsEditLeft + 84, 6, 30, 16);
    FaderSpeed = new QSlider(Qt::Horizontal, OP_FaderSpeed);
    FaderSpeed->setObjectName(QStringLiteral("FaderSpeed"));
    // Two positions only, 0 for slow and 1 for fast; FaderSpeedChange turns them into the stored
    // speed.
    FaderSpeed->setRange(0, 1);
    FaderSpeed->setPageStep(1);
    FaderSpeed->setGeometry(PanelOptionsEditLeft + 116, 4, 60, 20);
    auto* fast = new QLabel(QStringLiteral("fast"), OP_FaderSpeed);
    fast->setGeometry(PanelOptionsEditLeft + 180, 6, 30, 16);
    // Unlike activated and clicked, valueChanged is also sent when code moves the slider, so
    // whoever sets the value must block the signal first.
    connect(FaderSpeed, &QSlider::valueChanged, this, [this] { FaderSpeedChange(); });
    OP_NoMixer = AddPanel("OP_NoMixer", 24);
    // AddNote returns a label without a parent; setParent makes the panel its owner.
    AddNote("LblNoMixer", "Unit options can be changed after assigning the unit to a virtual mixer")
        ->setParent(OP_NoMixer);
    OP_NoPanel = AddPanel("OP_NoPanel", 24);
    AddNote("LblNoPanel", "Please select a unit")->setParent(OP_NoPanel);
    OP_NoOptions = AddPanel("OP_NoOptions", 24);
    AddNote("LblNoOptions", "This unit has no options")->setParent(OP_NoOptions);
    OP_MuteCondition = AddPanel("OP_MuteCondition", PanelOptionsLineHeight);
    Label14 = new QLabel(QStringLiteral("Mute Condition"), OP_MuteCondition);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setGeometry(PanelOptionsEditLeft, 2, PanelOptionsWidth - 2 * PanelOptionsEditLeft, 16);
    MuteCondition2 = new Qxmlogicfrm::TQXMLogicLink(OP_MuteCondition);
    MuteCondition2->setObjectName(QStringLiteral("MuteCondition2"));
    MuteCondition2->setGeometry(PanelOptionsEditLeft, 18,
                                PanelOptionsWidth - 2 * PanelOptionsEditLeft, 22);
    MuteCondition2->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { MuteConditionChange(); };
    // The button goes below the link, which keeps the pane's width for the logic's name.
    OP_MuteCondition->resize(PanelOptionsWidth, PanelOptionsLineHeight + 28);
    Button1 = new QPushButton(QStringLiteral("Select ..."), OP_MuteCondition);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(PanelOptionsEditLeft, PanelOptionsLineHeight + 1, 88, 24);
    connect(Button1, &QPushButton::clicked, this, [this] { SelectMuteConditionClick(); });
    OP_EncoderBus = AddPanel("OP_EncoderBus", PanelOptionsLineHeight);
    // The list has to be added before the panel grows: AddCombo measures from the panel's bottom,
    // and 44 - 44 puts this row at the top.
    CBEncoderBus = AddCombo(OP_EncoderBus, "CBEncoderBus", "Encoder bus range");
    // The range and the rename button go below the list, which keeps the pane's width.
    OP_EncoderBus->resize(PanelOptionsWidth, PanelOptionsLineHeight + 28);
    LblEncBusRange = new QLabel(OP_EncoderBus);
    LblEncBusRange->setObjectName(QStringLiteral("LblEncBusRange"));
    LblEncBusRange->setGeometry(PanelOptionsEditLeft, PanelOptionsLineHeight + 5, 70, 16);
    BtnRenameEncBus = new QPushButton(QStringLiteral("Rename ..."), OP_EncoderBus);
    BtnRenameEncBus->setObjectName(QStringLiteral("BtnRenameEncBus"));
    BtnRenameEncBus->setGeometry(PanelOptionsEditLeft + 76, PanelOptionsLineHeight + 1, 90, 24);
    connect(CBEncoderBus, qOverload<int>(&QComboBox::activated), this,
            [this] { EncoderBusSelect(); });
    connect(BtnRenameEncBus, &QPushButton::clicked, this, [this] { RenameEncoderBusClick(); });
    OP_DefaultView = AddPanel("OP_DefaultView", PanelOptionsLineHeight);
    DefaultViewBox = AddCombo(OP_DefaultView, "DefaultViewBox", "Default View");
    DefaultFaderViewNotice =
        new QLineEdit(QStringLiteral("(Depends on Fader Channel)"), OP_DefaultView);
    DefaultFaderViewNotice->setObjectName(QStringLiteral("DefaultFaderViewNotice"));
    DefaultFaderViewNotice->setEnabled(false);
    // The notice lies exactly over the list, as ShowDefaultView shows one or the other.
    DefaultFaderViewNotice->setGeometry(DefaultViewBox->geometry());
    // Here the panel grows before its second list is added, so that AddCombo puts Access View at
    // 88 - 44 = 44, below Default View.
    OP_DefaultView->resize(PanelOptionsWidth, 2 * PanelOptionsLineHeight);
    AccessViewBox = AddCombo(OP_DefaultView, "AccessViewBox", "Access View", &Label21);
    Label21->setObjectName(QStringLiteral("Label21"));
    connect(DefaultViewBox, qOverload<int>(&QComboBox::activated), this,
            [this] { ItemSelect(DefaultViewBox, u"DefaultView"); });
    connect(AccessViewBox, qOverload<int>(&QComboBox::activated), this,
            [this] { ItemSelect(AccessViewBox, u"AccessView"); });
    OP_TFTGroup = AddPanel("OP_TFTGroup", PanelOptionsLineHeight);
    TFTGroupBox = AddCombo(OP_TFTGroup, "TFTGroupBox", "TFT Group");
    connect(TFTGroupBox, qOverload<int>(&QComboBox::activated), this,
            [this] { ItemSelect(TFTGroupBox, u"TFTGroup"); });
    // The height is provisional; ShowSubPanel sets it from the property frame's content.
    OP_Props = AddPanel("OP_Props", 10);
    FProps = dynamic_cast<TPropertyFrm*>(CreateFrameOf<TPropertyFrm>(OP_Props));
    FProps->setGeometry(0, 0, PanelOptionsWidth, 10);
    OP_ControllerConnect = AddPanel("OP_ControllerConnect", PanelOptionsLineHeight);
    CtrlrSelectBox = AddCombo(OP_ControllerConnect, "CtrlrSelectBox", "Controller Unit");
    // Tag holds the port of the network slot through which the unit is connected now, 0 for none.
    // FillControllerUnits sets it and ControllerSelect sends it as the current port.
    CtrlrSelectBox->setProperty("Tag", 0u);
    connect(CtrlrSelectBox, qOverload<int>(&QComboBox::activated), this,
            [this] { ControllerSelect(); });
    // Stays empty until the panel is first shown, when ShowSubPanel creates the XML options frame
    // in it.
    OP_XMLOpt = AddPanel("OP_XMLOpt", 10);
    OP_ModID = AddPanel("OP_ModID", PanelOptionsLineHeight);
    UnitModID = AddEdit(OP_ModID, "UnitModID", "ModID", 0);
    // Everything starts hidden; the layout in SetUnit decides what appears. A newly added panel
    // belongs in this list too, or it would be visible before any unit is set.
    for (QWidget* panel :
         {OP_Common, OP_Description, OP_Location, OP_Mode, OP_FaderInvert, OP_FaderZeroTop,
          OP_FaderSpeed, OP_NoMixer, OP_NoPanel, OP_NoOptions, OP_MuteCondition, OP_EncoderBus,
          OP_DefaultView, OP_TFTGroup, OP_Props, OP_ControllerConnect, OP_XMLOpt, OP_ModID})
        HideSubPanel(panel);
}

TPanelOptionsFrmNet::~TPanelOptionsFrmNet()
{
    // Withdraws the Description edit from the controller, which would otherwise keep the handle of
    // a control that goes away with this frame.
    SetController(nullptr);
}

QWidget* TPanelOptionsFrmNet::AddPanel(const char* name, int height)
{
    // The scrolled content has to be the parent: FitToWidth looks for the panels among its
    // children, and SetUnit measures their visibility and lowest edge against it.
    auto* panel = new QWidget(ScrollBox1->widget());
    panel->setObjectName(QString::fromLatin1(name));
    panel->resize(PanelOptionsWidth, height);
    return panel;
}

// Puts a caption and an edit in the row that starts at top within the panel. The edit's right edge
// lies at 8 + 384 = 392, exactly one margin short of the panel's, which is how FitToWidth
// recognises a field that must follow the width.
QLineEdit*
TPanelOptionsFrmNet::AddEdit(QWidget* panel, const char* name, const char* caption, int top)
{
    auto* label = new QLabel(QString::fromLatin1(caption), panel);
    label->setGeometry(PanelOptionsEditLeft, top + 2, PanelOptionsWidth - 2 * PanelOptionsEditLeft,
                       16);
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(PanelOptionsEditLeft, top + 18, PanelOptionsWidth - 2 * PanelOptionsEditLeft,
                      22);
    return edit;
}

// Puts a caption and a list in the last row of the panel, measured from its present height, so the
// panel must have the right height before the call. captionLabel is optional and hands the caption
// back to callers that hide it later.
QComboBox* TPanelOptionsFrmNet::AddCombo(QWidget* panel,
                                         const char* name,
                                         const char* caption,
                                         QLabel** captionLabel)
{
    auto* label = new QLabel(QString::fromLatin1(caption), panel);
    if (captionLabel)
        *captionLabel = label;
    auto* combo = new QComboBox(panel);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    const int top = panel->height() - PanelOptionsLineHeight;
    label->setGeometry(PanelOptionsEditLeft, top + 2, PanelOptionsWidth - 2 * PanelOptionsEditLeft,
                       16);
    combo->setGeometry(PanelOptionsEditLeft, top + 18, PanelOptionsWidth - 2 * PanelOptionsEditLeft,
                       22);
    return combo;
}

// The label comes without a parent, so the caller must give it one, which then owns it.
QLabel* TPanelOptionsFrmNet::AddNote(const char* name, const char* text)
{
    auto* label = new QLabel(QString::fromLatin1(text));
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(PanelOptionsEditLeft, 4, PanelOptionsWidth - 2 * PanelOptionsEditLeft, 16);
    return label;
}

void TPanelOptionsFrmNet::InitFrame()
{
    FProps->move(0, 0);
    Refresh();
}

void TPanelOptionsFrmNet::ExitFrame()
{
    // The XML options exist only once their panel has been shown.
    if (FXMLOptions)
        FXMLOptions->ExitFrame();
}

// XMLOptionsActionState also calls this directly, to catch up on the release that was held back
// during a change.
void TPanelOptionsFrmNet::SubPanelVisibilityChanged(QWidget* panel, bool visible)
{
    // Hidden, the XML options edit nothing: a unit they still held could go unseen. Their own
    // change keeps its unit to its end, though the sleeping console hides the panel meanwhile.
    if (panel == OP_XMLOpt && !visible && FXMLOptions && !FXMLOptionsChanging)
        FXMLOptions->SetObject(nullptr, false);
}

void TPanelOptionsFrmNet::SetController(Qvlogic_ns::TEditControllerConsoleUnit* controller)
{
    // Setting the same controller again must not withdraw and repeat the registration.
    if (controller == FController)
        return;
    // The old controller gives up the Description edit before the new one takes it, so the edit is
    // registered with one controller at a time. Passing null only withdraws it.
    if (FController)
        FController->RegisterLabelEditControl({});
    FController = controller;
    if (FController)
        FController->RegisterLabelEditControl(PlatformQt::ToControlHandle(Description));
}

// Stores the device that the encoder bus names, the virtual mixer and the wizard checks are read
// from. It refills nothing; SetUnit does that after calling it.
void TPanelOptionsFrmNet::SetDevice(Qvd_ns::IBaseDevice* device)
{
    FDevice = device;
    if (!device)
        DefaultViewBox->clear();
}

void TPanelOptionsFrmNet::Refresh()
{
    // SetUnit has no shortcut for an unchanged unit, so passing the current one reads everything
    // again.
    SetUnit(FUnit);
}

// Shows the given unit, or the empty state for null. The order matters: the unit and device are
// stored first because the fills read the fields, the panel list is made before the layout that
// uses it, and the sizes are measured last.
void TPanelOptionsFrmNet::SetUnit(Qvd_ns::IIOUnit* unit)
{
    Bo_ns::IBlockObject* block = unit ? unit->AsQVO()->AsBO() : nullptr;
    // A unit whose block object fails the check is treated as no unit at all, so the steps below
    // deal with either a usable unit or null.
    if (unit && !Bo_ns::IBlockObject::IsBlockObject(block, "Quorvel/PanelOptionsFrameNet:98"))
        unit = nullptr;
    FUnit = unit;
    if (unit) {
        // The device is replaced only when there is a unit; without one the field keeps its last
        // value.
        SetDevice(Qvd_ns::OwnerDeviceOf(block));
        Bo_ns::IQXMPropertyManager* properties = unit->AsQVO()->AsPropertyManager();
        ModuleType->setText(
            PlatformQt::ToQString(properties->GetPropertyText(u"Type", nullptr, u"")));
        // Padded to three digits: 7 shows as 007, while 1234 shows in full.
        UnitModID->setText(
            PlatformQt::ToQString(Platform::Format(u"%03u", std::uint32_t{block->GetID()})));
        ModuleID->setText(PlatformQt::ToQString(unit->AsQVO()->AsEditObject()->GetName()));
    } else {
        ModuleType->clear();
        ModuleID->clear();
        UnitModID->clear();
    }
    // Filled here because ShowSubPanel has no branch for OP_Common. Without a unit this empties
    // the list.
    FillItems(cbAccessGroup, u"AccessGroup");
    // The link holds the stored logic of a port, which a mode change may rebuild: the mute
    // panel binds it again when it shows.
    MuteCondition2->SetLogicID(nullptr);
    UpdatePanelList();
    LayoutSubPanels(FPanelList);
    // The panels stand on the scrolled content, which grows to the lowest of them.
    int bottom = 0;
    // isVisibleTo asks whether a panel would show if the content did, so the height also comes out
    // right while the frame itself is hidden. QRect::bottom is the last row inside the panel,
    // hence the + 1: at y 132 with height 44 it gives 175, and the content needs 176.
    for (QWidget* panel : GetFrameData().SubPanels)
        if (panel->isVisibleTo(ScrollBox1->widget()))
            bottom = std::max(bottom, panel->geometry().bottom() + 1);
    ScrollBox1->widget()->resize(ScrollBox1->widget()->width(), bottom);
    // Comes after the layout, as panels may have been filled and resized by then.
    FitToWidth();
}

bool TPanelOptionsFrmNet::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only observed: the event still goes to the base class, and its answer decides
    // whether the viewport gets it.
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize)
        FitToWidth();
    return TBaseFrame::eventFilter(watched, event);
}

// Brings every panel to the viewport's width, hidden ones too, so that they fit when they appear.
// Heights stay as they are.
void TPanelOptionsFrmNet::FitToWidth()
{
    // The panels are drawn for PanelOptionsWidth; beside a console drawing the pane is often
    // narrower, and edits cut off at the right edge would hide what they hold.
    QWidget* content = ScrollBox1->widget();
    const int width = std::max(PanelOptionsMinimumWidth, ScrollBox1->viewport()->width());
    for (QObject* object : content->children()) {
        auto* panel = qobject_cast<QWidget*>(object);
        // A panel already at the right width is skipped, which makes repeated calls cheap. It also
        // relies on a panel and its children being resized together, as the old width is what the
        // children are compared with.
        if (!panel || panel->width() == width)
            continue;
        const int old = panel->width();
        for (QObject* inner : panel->children()) {
            auto* child = qobject_cast<QWidget*>(inner);
            // Windows that merely have the panel as their parent, such as dialogs, keep their own
            // geometry.
            if (!child || child->isWindow())
                continue;
            // QRect::right is the last column inside, hence the + 1 below. In a panel of 400 an
            // edit at x 8 with width 384 ends at 392 = 400 - 8, so at a new width of 300 it
            // becomes 300 - 8 - 8 = 284. Button1 ends at 8 + 88 = 96, matches neither case and
            // keeps its size. A child that fills the whole panel, such as the property frame,
            // takes the full new width.
            const QRect bounds = child->geometry();
            // What reached the panel's right margin (or its edge) keeps reaching it.
            if (bounds.right() + 1 == old - PanelOptionsEditLeft)
                child->resize(width - PanelOptionsEditLeft - bounds.x(), bounds.height());
            else if (bounds.x() == 0 && bounds.width() == old)
                child->resize(width, bounds.height());
        }
        panel->resize(width, panel->height());
    }
    content->resize(width, content->height());
}

// Collects the names of the panels for the current unit. The candidates are narrowed by one or two
// filters, and the list never ends up empty: at least one note panel is named.
void TPanelOptionsFrmNet::UpdatePanelList()
{
    FPanelList.Clear();
    if (!FUnit) {
        FPanelList.Add(Bo_ns::TListObject(u"OP_NOPANEL"));
        return;
    }
    // A unit without a mixer gets only the note as a candidate. The note passes through the same
    // filters as other panels, so it appears only if the key terms name it.
    if (FUnit->GetMixerID() == Qvd_ns::IIOUnit::NoMixer) {
        FPanelList.Add(Bo_ns::TListObject(u"OP_NOMIXER"));
    } else {
        Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        Hwinfo_ns::IHWPartInfo* part = FUnit->GetPartInfo();
        // The options depend on the unit's mode bits as well as its part, which is why a new
        // variant has to refresh the whole frame.
        if (database && part)
            (void)database->GetPartOptions(part, FUnit->GetModeBits(), u"PanelOptions", FPanelList);
    }
    // The key terms decide which panels a kind of unit may have at all; a panel must be both
    // offered by the part and named here.
    Bo_ns::TObjectsList allowed(u"OP_Allowed", nullptr);
    PanelKeyTerms(FUnit->GetUnitKind() == PanelOptionsFaderKind ? u"UNIT_OPTION_PANELS_FADER"
                                                                : u"UNIT_OPTION_PANELS_CONTROL",
                  allowed);
    KeepPanelsNamed(FPanelList, allowed);
    Bo_ns::IQXMPropertyManager* device = FDevice ? FDevice->AsQVO()->AsPropertyManager() : nullptr;
    // Only WizType 1 narrows the list a second time, and a panel then has to pass both filters.
    // ShowDefaultView, by contrast, reacts to any value but 0.
    if (device && device->GetPropValue<std::int32_t>(u"WizType", false) == 1) {
        Bo_ns::TObjectsList wizard(u"OP_Wizard", nullptr);
        PanelKeyTerms(u"WIZARD_PANELOPTIONS", wizard);
        KeepPanelsNamed(FPanelList, wizard);
    }
    // Checked after the filters, since they can remove every panel the part offered.
    if (FPanelList.Count() == 0)
        FPanelList.Add(Bo_ns::TListObject(u"OP_NOOPTIONS"));
}

// Fills the controls of one panel from the values stored now. Panels without a branch, such as the
// notes, OP_Common and OP_ModID, need nothing here: their content is fixed or set by SetUnit.
void TPanelOptionsFrmNet::ShowSubPanel(QWidget* panel)
{
    if (panel == OP_Location) {
        FillItems(cbLocation, u"LocationID");
    } else if (panel == OP_FaderZeroTop || panel == OP_FaderInvert || panel == OP_FaderSpeed) {
        // These three options are read from the virtual mixer and not from the unit, as they hold
        // for the whole mixer. Without a mixer they all read as 0.
        Qvd_ns::IVirtualMixer* mixer = UnitMixer();
        Bo_ns::IQXMPropertyManager* properties =
            mixer ? mixer->AsQVO()->AsPropertyManager() : nullptr;
        const auto value = [properties](const char16_t* name) {
            return properties ? properties->GetPropValue<std::uint32_t>(name, false) : 0u;
        };
        if (panel == OP_FaderZeroTop) {
            const QSignalBlocker quiet(ZeroDbAtTop);
            ZeroDbAtTop->setChecked(value(u"ZerodBTop") != 0);
        } else if (panel == OP_FaderInvert) {
            const QSignalBlocker quiet(InvertFader);
            InvertFader->setChecked(value(u"InvertFader") != 0);
            // Inverting is locked while EnableBackPress is set, though the stored state stays
            // visible.
            InvertFader->setEnabled(value(u"EnableBackPress") == 0);
        } else {
            // Any stored speed but 0 is the fast one.
            const QSignalBlocker quiet(FaderSpeed);
            // Only the low byte counts, cut to the slider's range: 0 stays 0, and 2 or 200 become
            // 1. Without the blocker setValue would send valueChanged, and FaderSpeedChange would
            // write FastFaderSpeed over the stored speed just by showing the panel.
            FaderSpeed->setValue(std::min<int>(static_cast<int>(value(u"FaderSpeed") & 0xFF), 1));
        }
    } else if (panel == OP_Mode) {
        FillModes();
    } else if (panel == OP_MuteCondition) {
        ShowMuteCondition();
    } else if (panel == OP_EncoderBus) {
        Bo_ns::IQXMPropertyManager* properties =
            FUnit ? FUnit->AsQVO()->AsPropertyManager() : nullptr;
        // The bus number is the low byte of the property; without a unit it is 0.
        FillEncoderBuses(
            properties ? properties->GetPropValue<std::uint32_t>(u"FaderEncoderBus", false) & 0xFF
                       : 0);
    } else if (panel == OP_DefaultView) {
        ShowDefaultView();
    } else if (panel == OP_Props) {
        Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        Hwinfo_ns::IHWPartInfo* part = FUnit ? FUnit->GetPartInfo() : nullptr;
        Bo_ns::TObjectsList properties(u"OP_Properties", nullptr);
        if (database && part)
            (void)database->ListProperties(part, static_cast<std::int32_t>(FUnit->GetModeBits()),
                                           properties);
        // The property list for this part and mode has to be ready before the object is set, and
        // the content height is read only afterwards, as it depends on the properties shown.
        FProps->SetObject(FUnit ? FUnit->GetPropertyWords() : nullptr, &properties);
        FProps->resize(panel->width(), FProps->GetContentHeight());
        panel->resize(panel->width(), FProps->GetContentHeight() + 5);
    } else if (panel == OP_XMLOpt) {
        // Created on first use and then kept, so the definition and the callback are set only
        // once.
        if (!FXMLOptions) {
            FXMLOptions = dynamic_cast<TXMLGUIFrm*>(CreateFrameOf<TXMLGUIFrm>(panel));
            FXMLOptions->SetGUIDefinition(u"GUI_FRAME_UNITOPTIONS");
            FXMLOptions->InitFrame();
            // Reports the start and end of changes made in the XML options, so that
            // XMLOptionsActionState can put the console to sleep around them.
            FXMLOptions->GetController()->SetOnNotifyActionState(
                [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase*,
                       Qxm_ctrls::TQXMEditCtrlDragObject* params,
                       Qxm_ctrls::TQXMECActionState state,
                       Qxm_ctrls::TQXMEditControllerAction actionID) {
                    XMLOptionsActionState(params, state, actionID);
                });
            FXMLOptions->show();
        }
        // Must run each time the panel shows, because SubPanelVisibilityChanged takes the object
        // away when it is hidden.
        FXMLOptions->SetObject(FUnit ? FUnit->AsQVO()->AsBO() : nullptr, false);
        FXMLOptions->move(0, 0);
        Qxm_ctrls::TQXMEditorContainer* editors = FXMLOptions->GetEditorContainer();
        // Without an editor container the height is 0 and the panel shrinks to its margin of 15.
        const int height = editors ? editors->GetContentHeight() : 0;
        FXMLOptions->resize(panel->width(), height);
        panel->resize(panel->width(), height + 15);
    } else if (panel == OP_ControllerConnect) {
        FillControllerUnits();
    } else if (panel == OP_TFTGroup) {
        FillItems(TFTGroupBox, u"TFTGroup");
    } else if (panel == OP_Description) {
        Qvd_ns::IQVObject* object = FUnit ? FUnit->AsQVO() : nullptr;
        // Only fills the edit. What is typed has no handler in this frame; the edit is registered
        // with the controller in SetController.
        Description->setText(object ? PlatformQt::ToQString(object->AsEditObject()->GetLabel())
                                    : QString());
    }
}

// Fills a list with the choices for one property of the unit. Each entry has an object behind it,
// which ItemSelect fetches by its index.
void TPanelOptionsFrmNet::FillItems(QComboBox* combo, const char16_t* property)
{
    if (FUnit)
        Qxm_ctrls::FillGC_ComboBox(combo, FUnit->AsQVO()->AsPropertyManager(), AppEditorProvider(),
                                   property);
    else
        combo->clear();
}

void TPanelOptionsFrmNet::ShowDefaultView()
{
    Bo_ns::IQXMPropertyManager* properties = FUnit ? FUnit->AsQVO()->AsPropertyManager() : nullptr;
    // A unit without a fader channel has views of its own; a fader's follow its channel.
    constexpr std::uint32_t NoFaderChannel = 254;
    // The low byte of PFader is the channel, and 254 and 255 both count as none: 253 still belongs
    // to a fader channel, 254 gives the unit its own views. Without a unit the notice shows
    // instead.
    const bool ownViews =
        properties
        && (properties->GetPropValue<std::uint32_t>(u"PFader", false) & 0xFF) >= NoFaderChannel;
    if (ownViews) {
        FillItems(DefaultViewBox, u"DefaultView");
        FillItems(AccessViewBox, u"AccessView");
    } else {
        // Clears the choice but not the entries; the list is disabled below.
        AccessViewBox->setCurrentIndex(-1);
    }
    // The list and the notice share one place, so exactly one of them may be visible.
    DefaultViewBox->setVisible(ownViews);
    AccessViewBox->setEnabled(ownViews);
    DefaultFaderViewNotice->setVisible(!ownViews);
    Bo_ns::IQXMPropertyManager* device = FDevice ? FDevice->AsQVO()->AsPropertyManager() : nullptr;
    // Any WizType but 0 hides the access view together with its caption, whether or not the unit
    // has views of its own.
    const bool wizard = device && device->GetPropValue<std::int32_t>(u"WizType", false) != 0;
    AccessViewBox->setVisible(!wizard);
    Label21->setVisible(!wizard);
}

// Shared by the lists that FillItems fills. The property must be the one the list was filled for,
// since the chosen object is written to it as it is.
void TPanelOptionsFrmNet::ItemSelect(QComboBox* combo, const char16_t* property)
{
    // An index below 0 means nothing is chosen, and there is no object to fetch.
    if (!FUnit || !FController || combo->currentIndex() < 0)
        return;
    Bo_ns::IQXMClass* item = Qxm_ctrls::TGCComboStrings(*combo).GetObject(combo->currentIndex());
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(FController, item, property);
}

void TPanelOptionsFrmNet::FillModes()
{
    if (!FController)
        return;
    cbModes->clear();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = FUnit ? FUnit->GetPartInfo() : nullptr;
    if (!database || !part)
        return;
    // The part's variants are collected first and then filtered by the controller for this unit,
    // so the box offers only what is left.
    Bo_ns::TObjectsList modes(u"OP_Modes", nullptr);
    (void)database->ListPartModes(part, modes);
    (void)FController->FilterModules(FUnit, modes);
    for (const Bo_ns::TListObject& mode : modes) {
        auto* properties =
            dynamic_cast<Bo_ns::IQXMPropertyManager*>(mode.GetObject<Bo_ns::IHWInfo>());
        // A variant without readable properties counts as having no function bits set.
        const std::uint32_t bits =
            properties ? properties->GetPropValue<std::uint32_t>(u"ActiveFctBlockBits", false) : 0;
        // Each entry carries two values: the bits under the default role, by which the current
        // variant is found below, and the ID under ModeIDRole, which ModeSelect passes on.
        cbModes->addItem(PlatformQt::ToQString(mode.GetCaption()), QVariant::fromValue(bits));
        cbModes->setItemData(cbModes->count() - 1, QVariant::fromValue(mode.GetID()), ModeIDRole);
    }
    // If no entry has exactly the unit's bits, findData returns -1 and the box shows no choice.
    cbModes->setCurrentIndex(cbModes->findData(QVariant::fromValue(FUnit->GetModeBits())));
}

void TPanelOptionsFrmNet::ModeSelect()
{
    // Without a chosen entry there is no mode ID to send.
    if (!FUnit || !FController || cbModes->currentIndex() < 0)
        return;
    // The variant decides the unit's panels, so they are laid out again.
    if (FController->SetUnitMode(FUnit, cbModes->currentData(ModeIDRole).toInt(), nullptr))
        Refresh();
}

std::uint32_t TPanelOptionsFrmNet::EncoderCount() const
{
    Hwinfo_ns::IHWPartInfo* part = FUnit ? FUnit->GetPartInfo() : nullptr;
    // Without a unit or part information the count is 0, which the callers take as an ordinary
    // number.
    return part ? part->GetEncoderCount() : 0;
}

// Lists the buses at which the unit's encoders may start and selects the given one.
void TPanelOptionsFrmNet::FillEncoderBuses(std::uint32_t bus)
{
    CBEncoderBus->clear();
    if (FUnit) {
        const std::uint32_t encoders = EncoderCount();
        const std::int32_t resource =
            FUnit->AsQVO()->GetConst(u"RESOURCE.MaxEncoderBuses", nullptr, 0);
        // A negative resource value counts as no buses. With 4 encoders and 16 buses the loop
        // offers starts 0 to 12, and the last one covers 12 to 15. With 20 encoders it offers
        // none: the first test in the condition also keeps the unsigned subtraction from wrapping
        // to a huge number.
        const auto buses = static_cast<std::uint32_t>(std::max(resource, 0));
        // The unit's encoders take consecutive buses from the one chosen, all within the
        // device's buses.
        for (std::uint32_t i = 0; encoders <= buses && i <= buses - encoders; ++i) {
            const Platform::UString label = FDevice ? FDevice->GetEncoderBusName(i) : u"";
            CBEncoderBus->addItem(PlatformQt::ToQString(label), QVariant::fromValue(i));
        }
        // The entries start at bus 0 without gaps, so a bus number is also its index. One past the
        // end isn't selected.
        if (static_cast<std::uint32_t>(CBEncoderBus->count()) > bus)
            CBEncoderBus->setCurrentIndex(static_cast<int>(bus));
    }
    ShowEncoderBusRange();
}

// Reads the stored bus and not the list's choice, so it also tells the truth after a change that
// was not accepted.
void TPanelOptionsFrmNet::ShowEncoderBusRange()
{
    Bo_ns::IQXMPropertyManager* properties = FUnit ? FUnit->AsQVO()->AsPropertyManager() : nullptr;
    const std::uint32_t bus =
        properties ? properties->GetPropValue<std::uint32_t>(u"FaderEncoderBus", false) & 0xFF : 0;
    // Bus 0 gets neither a range nor a rename button. For others the text counts the buses after
    // the first: 4 encoders give "... (+3)".
    if (bus != 0) {
        LblEncBusRange->setText(PlatformQt::ToQString(
            Platform::Format(u"... (+%d)", static_cast<std::int32_t>(EncoderCount()) - 1)));
    } else {
        LblEncBusRange->clear();
    }
    BtnRenameEncBus->setEnabled(bus != 0);
}

void TPanelOptionsFrmNet::EncoderBusSelect()
{
    if (!FUnit || !FController || CBEncoderBus->currentIndex() < 0)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(
        FController, static_cast<std::uint8_t>(CBEncoderBus->currentData().toUInt()),
        u"FaderEncoderBus");
    ShowEncoderBusRange();
}

void TPanelOptionsFrmNet::RenameEncoderBusClick()
{
    if (!FUnit || !FDevice || !FController)
        return;
    Bo_ns::IQXMPropertyManager* properties = FUnit->AsQVO()->AsPropertyManager();
    // The stored bus is renamed, whatever the list shows at the moment.
    const std::uint32_t bus =
        properties->GetPropValue<std::uint32_t>(u"FaderEncoderBus", false) & 0xFF;
    Platform::UString label = FDevice->GetEncoderBusName(bus);
    // Cancelling ends here without a change. A blank label is passed on like any other, as the
    // prompt offers it for the default.
    if (!Platform::Ui::ExecuteInputQuery(u"Enter new label or leave blank for default",
                                         u"Bus Label:", label))
        return;
    using Qvlogic_ns::TEditControllerConsoleUnit;
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        FController->CreateActionParams(TEditControllerConsoleUnit::EncoderBusNameAction,
                                        PlatformQt::ToControlHandle(BtnRenameEncBus), false, true);
    // Without parameters the action can't be described, so nothing is changed. The mute and
    // controller changes below follow the same pattern.
    if (!params)
        return;
    (void)params->SetParam<std::uint8_t>(TEditControllerConsoleUnit::ParamEncBusID,
                                         static_cast<std::uint8_t>(bus));
    (void)params->SetParam<Platform::UString>(TEditControllerConsoleUnit::ParamEncBusName, label);
    // Only a rename that succeeded refills the list, so that it shows the new name with the same
    // bus selected.
    if (FController->PerformAction(TEditControllerConsoleUnit::EncoderBusNameAction, params))
        FillEncoderBuses(bus);
}

void TPanelOptionsFrmNet::ShowMuteCondition()
{
    Label14->setText(FUnit && FUnit->GetModeID() == AutoMuteMode
                         ? QStringLiteral("Auto Mute")
                         : QStringLiteral("Mute Condition"));
    // Binds the link to the first mute logic of the unit; SetUnit dropped the earlier binding
    // because a mode change may rebuild that logic.
    MuteCondition2->SetLogicID(FUnit ? FUnit->GetMuteLogic(0) : nullptr);
}

void TPanelOptionsFrmNet::MuteConditionChange()
{
    // The link reports a pending choice, not a stored one. Anything that is not a logic ID fails
    // the cast and is ignored.
    auto* logic = dynamic_cast<Qvd_ns::TLogicID*>(MuteCondition2->PendingID());
    if (!FUnit || !FController || !logic)
        return;
    using Qvlogic_ns::TEditControllerConsoleUnit;
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        FController->CreateActionParams(TEditControllerConsoleUnit::MuteLogicAction,
                                        PlatformQt::ToControlHandle(MuteCondition2), false, true);
    if (!params)
        return;
    (void)params->SetParam<std::uint8_t>(TEditControllerConsoleUnit::ParamLogicIndex, 0);
    (void)params->SetParam<Bo_ns::IQXMClass*>(TEditControllerConsoleUnit::ParamLogicID, logic);
    (void)FController->PerformAction(TEditControllerConsoleUnit::MuteLogicAction, params);
    // Whatever the action returned, the link goes back to the logic the unit holds now, so a
    // refused choice doesn't stay on display.
    ShowMuteCondition();
}

// Opens the shared logic picker with the link as its target and the link's present logic as the
// starting point.
void TPanelOptionsFrmNet::SelectMuteConditionClick()
{
    Qxmlogicfrm::TQXMLogicFrame* picker = SourcePickers().Logic;
    Qvd_ns::IBaseDevice* device = FUnit ? FUnit->AsQVO()->GetDevice() : nullptr;
    if (!picker || !device)
        return;
    (void)picker->SetupForDevice(
        device, Qvlogic_ns::TPickerTarget{PlatformQt::ToControlHandle(MuteCondition2)},
        MuteCondition2->GetLogicID());
    picker->ShowHostForm();
}

// Returns null when the unit, its device or its mixer is missing; callers must check for it.
Qvd_ns::IVirtualMixer* TPanelOptionsFrmNet::UnitMixer() const
{
    if (!FUnit || !FDevice || FUnit->GetMixerID() == Qvd_ns::IIOUnit::NoMixer)
        return nullptr;
    return FDevice->GetVirtualMixer(FUnit->GetMixerID());
}

// The value is shown from the mixer but written through the console unit controller, as with the
// other two fader options.
void TPanelOptionsFrmNet::InvertFaderClick()
{
    if (FUnit && FController)
        (void)Qxm_ctrls::ECChangeProperty<bool>(FController, InvertFader->isChecked(),
                                                u"InvertFader");
}

void TPanelOptionsFrmNet::ZeroDbAtTopClick()
{
    if (FUnit && FController)
        (void)Qxm_ctrls::ECChangeProperty<bool>(FController, ZeroDbAtTop->isChecked(),
                                                u"ZerodBTop");
}

// Stores 0 for slow and FastFaderSpeed for fast. Another non-zero speed already stored shows as
// fast and stays as it is until the slider is moved.
void TPanelOptionsFrmNet::FaderSpeedChange()
{
    if (FUnit && FController)
        (void)Qxm_ctrls::ECChangeProperty<std::int32_t>(
            FController, FaderSpeed->value() * FastFaderSpeed, u"FaderSpeed");
}

void TPanelOptionsFrmNet::FillControllerUnits()
{
    CtrlrSelectBox->clear();
    // Reset together with the entries, so a slot port from an earlier unit can't be sent with the
    // next change.
    CtrlrSelectBox->setProperty("Tag", 0u);
    if (!FController)
        return;
    // Its value 0 is also the starting value of connected, so (none) is selected below when no
    // port is in use.
    CtrlrSelectBox->addItem(QStringLiteral("(none)"), QVariant::fromValue(0u));
    Bo_ns::TObjectsList ports(u"OP_CtrlrPorts", nullptr);
    (void)FController->ListModuleControllerPorts(ports);
    std::uint32_t connected = 0;
    for (const Bo_ns::TListObject& port : ports) {
        // The value holds two numbers: the controller's ID in the upper 16 bits and the port in
        // the lower 16, which ControllerSelect takes apart again.
        const auto value = static_cast<std::uint32_t>(port.GetID());
        CtrlrSelectBox->addItem(PlatformQt::ToQString(port.GetCaption()),
                                QVariant::fromValue(value));
        // Data other than 0 marks a port the module is connected to. Should several be marked, the
        // last one is selected.
        if (port.GetData() == 0)
            continue;
        // The module reaches its controller through its network slot.
        connected = value;
        Qvlogic_ns::TQXMConsoleEditCtrlr* editor = FController->GetConsoleEditController();
        CtrlrSelectBox->setProperty("Tag", editor ? editor->GetModuleNetSlotPort() : 0u);
    }
    CtrlrSelectBox->setCurrentIndex(CtrlrSelectBox->findData(QVariant::fromValue(connected)));
    // A port's caption names the controller, its id and the port; in the narrow pane the box
    // cuts it off, so its list opens wide enough to read each one whole.
    int widest = 0;
    for (int i = 0; i < CtrlrSelectBox->count(); ++i)
        widest = std::max(
            widest, CtrlrSelectBox->fontMetrics().horizontalAdvance(CtrlrSelectBox->itemText(i)));
    // Only the opened list is widened; the box itself keeps the width of the pane. The extra 16
    // leave a margin on both sides of the longest caption.
    CtrlrSelectBox->view()->setMinimumWidth(widest + 2 * PanelOptionsEditLeft);
}

void TPanelOptionsFrmNet::ControllerSelect()
{
    if (!FController || CtrlrSelectBox->currentIndex() < 0)
        return;
    using Qvlogic_ns::TEditControllerConsoleUnit;
    // A value of 0x00050002 is sent as controller 5 and new port 2; (none) is sent as 0 for both.
    const std::uint32_t value = CtrlrSelectBox->currentData().toUInt();
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        FController->CreateActionParams(TEditControllerConsoleUnit::SetControllerAction,
                                        PlatformQt::ToControlHandle(CtrlrSelectBox), false, true);
    if (!params)
        return;
    (void)params->SetParam<std::uint32_t>(TEditControllerConsoleUnit::ParamPortCurrent,
                                          CtrlrSelectBox->property("Tag").toUInt());
    (void)params->SetParam<std::uint32_t>(TEditControllerConsoleUnit::ParamPortNew, value & 0xFFFF);
    (void)params->SetParam<std::uint32_t>(TEditControllerConsoleUnit::ParamControllerID,
                                          value >> 16);
    (void)FController->PerformAction(TEditControllerConsoleUnit::SetControllerAction, params);
    // Runs after a failed change too: it puts the selection back to the real connection and renews
    // Tag, which the next change sends as the current port.
    FillControllerUnits();
}

// Puts the console to sleep while the XML options change the unit's mode bits and wakes it when
// they are done. Other changes and states pass without effect.
void TPanelOptionsFrmNet::XMLOptionsActionState(Qxm_ctrls::TQXMEditCtrlDragObject* params,
                                                std::int32_t state,
                                                std::int32_t actionID)
{
    if (!FController || !FXMLOptions)
        return;
    if (state == Qxm_ctrls::eatActionBegin) {
        // A console asleep already is woken by whoever put it to sleep.
        if (FXMLOptionsChanging || Qxm_ctrls::IsSleepingMode(FController->GetControllerMode())
            || !ChangesUnitModeBits(params, actionID))
            return;
        // Must be set before Hibernate: the panel may be hidden during that call, and
        // SubPanelVisibilityChanged would then take the unit away from the XML options in the
        // middle of their change.
        FXMLOptionsChanging = true;
        FController->Hibernate();
    } else if (state == Qxm_ctrls::eatActionDone && FXMLOptionsChanging) {
        // Woken, the console selects the unit again and the panels show it as it is now.
        FXMLOptionsChanging = false;
        // The flag is cleared first, so that a panel hidden while the console wakes releases its
        // unit as usual. As the flag is set only by a start that called Hibernate, each WakeUp
        // here answers a sleep begun here.
        FController->WakeUp(nullptr);
        // If the new mode no longer has this panel, it stays hidden and no further change of
        // visibility may come, so the release skipped earlier is done now.
        if (OP_XMLOpt->isHidden())
            SubPanelVisibilityChanged(OP_XMLOpt, false);
    }
}

// Ties the frame's name to the function that creates it; the constructor hands the same record to
// the base class.
const Qvd_ns::TQVFrameClass FrameClass_TPanelOptionsFrmNet{u"TPanelOptionsFrmNet",
                                                           &CreateFrameOf<TPanelOptionsFrmNet>};

}  // namespace Quorvel_ns
