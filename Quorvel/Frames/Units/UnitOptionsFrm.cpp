/*
 * Fills a scrollable column of small option panels for the I/O unit selected in a bound edit
 * controller and sends the user's choices back through that controller. Bind attaches the frame as
 * a slave by way of FAdapter, and a selection update or a rebind ends in ShowUnit, which stores
 * the unit in FUnit and picks the panels from the hardware database. ShowSubPanel and the Fill
 * methods then load one panel each from FUnit. The combo handlers work the other way: they check
 * FUnit and FController, and for modes and types read the list that was filled in step with the
 * combo. Outside listeners hear of edits through Fire.
 */
#include "UnitOptionsFrm.h"

#include "PropertyFrm.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/Util/QVUtil.h>
#include <Quorvel/Viewers/XMLGUIFrm.h>

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <vector>

namespace Quorvel_ns {

namespace {

constexpr int PanelWidth = 280;
// Fits the rows that AddEdit and AddCombo lay out: the caption takes 2 to 18, the control 18 to
// 40, and 4 pixels stay free below.
constexpr int LineHeight = 44;
constexpr int InfoHeight = 40;
// Used as the margin on both sides, so a control is 280 - 2 * 8 = 264 pixels wide.
constexpr int EditLeft = 8;
constexpr int MaxNameLength = 16;
// The level combos run from here up to 0 in steps of one, which makes 31 entries.
constexpr std::int32_t LowestLevel = -30;
// Item data of the "(various)" entry. It has to stay outside -30 to 0, or SelectByValue could take
// it for a real level.
constexpr std::int32_t VariousLevel = 128;
constexpr std::uint32_t AllLevelChannels = 0xC0000001;
/// What a unit answers for its base mode when its part defines none.
constexpr std::uint32_t UndefinedBaseMode = 0x7FFFFFFA;

// Gives null for a missing unit as well as for a unit without an object, so a caller needs only
// one test.
Bo_ns::IQXMPropertyManager* PropertiesOf(Qvd_ns::IIOUnit* unit)
{
    Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
    return object ? object->AsPropertyManager() : nullptr;
}

// A value that is not among the item data leaves the combo without a selection, because findData
// then returns -1 and setCurrentIndex(-1) clears it.
void SelectByValue(QComboBox* combo, std::int32_t value)
{
    combo->setCurrentIndex(combo->findData(value));
}

}  // namespace

// The adapter holds no logic of its own: each call goes to a callback that the frame installs.
// With no callback set, the answer is 0, meaning no reasons.
std::uint32_t TQXMEdSlaveVclAdapter::GetUpdateReasons(Qxm_ctrls::TQXMEditControllerBase* master,
                                                      Qxm_ctrls::TQXMEditControllerAction actionID)
{
    return OnQuery ? OnQuery(master, actionID) : 0;
}

void TQXMEdSlaveVclAdapter::OnUpdate(Qxm_ctrls::TQXMEditControllerBase* master,
                                     std::uint32_t reason)
{
    // The test matters during teardown, as the frame's destructor empties this callback and a late
    // update must then do nothing.
    if (OnUpdated)
        OnUpdated(master, reason);
}

void TQXMEdSlaveVclAdapter::DetachFromMaster(Qxm_ctrls::TQXMEditControllerBase* master)
{
    if (OnRelease)
        OnRelease(master);
}

// Amounts come in thousandths of a watt and may be negative, so magnitudes are used. With capacity
// 60000, free 45000 and consumption 12000 the text reads "12W (PSU: 15W of 60W, 25% load)". The
// consumption and the PSU figure are separate values and need not agree.
Platform::UString UnitPowerText(bool hasUnit, const std::optional<TUnitPowerBudget>& budget)
{
    if (!hasUnit)
        return u"Power Consumption: (-)";
    if (!budget)
        return u"Power Consumption: (unable to determine)";
    const std::int32_t capacity = std::abs(budget->Capacity);
    const std::int32_t consumption = std::abs(budget->Consumption);
    const std::int32_t free = std::abs(budget->Free);
    // Zero capacity is caught first because it would divide by zero. The division truncates the
    // free share, which rounds the load up: 59999 free of 60000 gives 99, so the load shows as 1%.
    const std::int32_t load = capacity == 0 ? 0 : 100 - free * 100 / capacity;
    return Platform::Format(u"Power Consumption: %dW (PSU: %dW of %dW, %d%% load)",
                            consumption / 1000, (capacity - free) / 1000, capacity / 1000, load);
}

// An empty result covers three cases: no unit, a unit that has no TIOUnit object, and a unit that
// can't report its figures. UnitPowerText tells the first from the others by its hasUnit argument.
std::optional<TUnitPowerBudget> UnitPowerBudget(Qvd_ns::IIOUnit* unit)
{
    Qvd_ns::TIOUnit* object = unit ? unit->AsIOUnitObject() : nullptr;
    if (!object)
        return std::nullopt;
    Bo_ns::TResourceValue capacity;
    Bo_ns::TResourceValue consumption;
    Bo_ns::TResourceValue free;
    if (!object->GetPhantomPowerInfo(capacity, consumption, free))
        return std::nullopt;
    return TUnitPowerBudget{capacity.Value, consumption.Value, free.Value};
}

TUnitOptionsFrm::TUnitOptionsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TUnitOptionsFrm)
    , ScrollBox(new QScrollArea(this))
    , FPanelList(u"UOP_List", nullptr)
    , FModesList(u"FModesList", nullptr)
    , FSubTypes(u"UOP_SubTypes", nullptr)
{
    setObjectName(QStringLiteral("UnitOptionsFrm"));
    ScrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // The content must keep the size that ShowUnit gives it; a resizable widget would be stretched
    // to the viewport instead.
    ScrollBox->setWidgetResizable(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("UOP_Content"));
    // The height is only a start value, since ShowUnit replaces it with the bottom of the lowest
    // visible panel.
    content->resize(PanelWidth, 600);
    ScrollBox->setWidget(content);
    (new PlatformQt::TAlignLayout(this))->SetAlign(ScrollBox, PlatformQt::TAlign::alClient);

    UOP_Info = AddPanel("UOP_Info", InfoHeight);
    Label6 = new QLabel(UOP_Info);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(EditLeft, 4, PanelWidth - 2 * EditLeft, 16);
    Label7 = new QLabel(UOP_Info);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setGeometry(EditLeft, 20, PanelWidth - 2 * EditLeft, 16);
    UOP_Name = AddPanel("UOP_Name", LineHeight);
    EditName = AddEdit(UOP_Name, "EditName", "Module Name");
    UOP_LinkName = AddPanel("UOP_LinkName", LineHeight);
    LinkName = AddEdit(UOP_LinkName, "LinkName", "Link Name");
    UOP_Location = AddPanel("UOP_Location", LineHeight);
    cbLocation = AddCombo(UOP_Location, "cbLocation", "Mounting Location");
    // QComboBox emits activated only for a choice made by the user, so filling a combo or setting
    // its index in code doesn't run the select handlers. The other combos are connected in the
    // same way.
    connect(cbLocation, qOverload<int>(&QComboBox::activated), this,
            [this] { cbLocationSelect(); });
    UOP_PowerInfo = AddPanel("UOP_PowerInfo", 24);
    lblPowerInfo = new QLabel(UOP_PowerInfo);
    lblPowerInfo->setObjectName(QStringLiteral("lblPowerInfo"));
    lblPowerInfo->setGeometry(EditLeft, 4, PanelWidth - 2 * EditLeft, 16);
    UOP_Mode = AddPanel("UOP_Mode", LineHeight);
    cbModes = AddCombo(UOP_Mode, "cbModes", "Operation Mode");
    connect(cbModes, qOverload<int>(&QComboBox::activated), this, [this] { cbModesSelect(); });
    UOP_DigiLevel = AddPanel("UOP_DigiLevel", LineHeight);
    cbDigiLevel = AddCombo(UOP_DigiLevel, "cbDigiLevel", "Digital Level Adjust");
    connect(cbDigiLevel, qOverload<int>(&QComboBox::activated), this,
            [this] { cbDigiLevelSelect(); });
    UOP_AnalogLevel = AddPanel("UOP_AnalogLevel", LineHeight);
    cbAnalogLevel = AddCombo(UOP_AnalogLevel, "cbAnalogLevel", "Analog Level Adjust");
    connect(cbAnalogLevel, qOverload<int>(&QComboBox::activated), this,
            [this] { cbAnalogLevelSelect(); });
    UOP_Headroom250 = AddPanel("UOP_Headroom250", LineHeight);
    cbHeadroom250 = AddCombo(UOP_Headroom250, "cbHeadroom250", "Headroom");
    connect(cbHeadroom250, qOverload<int>(&QComboBox::activated), this,
            [this] { cbHeadroom250Select(); });
    UOP_Props = AddPanel("UOP_Props", 10);
    // Made once here and given new words and properties on each fill, whereas the XML options
    // frame is created only when its panel is first filled.
    FProps = dynamic_cast<TPropertyFrm*>(CreateFrameOf<TPropertyFrm>(UOP_Props));
    FProps->setGeometry(0, 0, PanelWidth, 10);
    UOP_SubTypes = AddPanel("UOP_SubTypes", LineHeight);
    cbSubTypes = AddCombo(UOP_SubTypes, "cbSubTypes", "Change Type:");
    connect(cbSubTypes, qOverload<int>(&QComboBox::activated), this,
            [this] { cbSubTypesSelect(); });
    UOP_XMLOpt = AddPanel("UOP_XMLOpt", 10);
    // Every panel starts hidden; which of them appear is settled later by the list that ShowUnit
    // passes to LayoutSubPanels.
    for (QWidget* panel :
         {UOP_Info, UOP_Name, UOP_LinkName, UOP_Location, UOP_PowerInfo, UOP_Mode, UOP_DigiLevel,
          UOP_AnalogLevel, UOP_Headroom250, UOP_Props, UOP_SubTypes, UOP_XMLOpt})
        HideSubPanel(panel);

    FAdapter.OnUpdated = [this](Qxm_ctrls::TQXMEditControllerBase* master, std::uint32_t reason) {
        DSSlave_Handle_OnUpdate(master, reason);
    };
    // The frame asks for no update reasons on any action; it follows the master through OnUpdated
    // and acts on selection changes alone.
    FAdapter.OnQuery = [](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerAction) {
        return 0u;
    };
    FAdapter.OnRelease = [this](Qxm_ctrls::TQXMEditControllerBase*) {
        // The master is going: it must not be told to drop this slave again.
        FController = nullptr;
        // With both the unit and the controller null, refilling the panels takes the empty
        // branches and makes no call into the departing master.
        ShowUnit(nullptr, true);
    };
}

// Bind runs first, while the child widgets still exist, because it ends in ShowUnit, which touches
// the panels. If the master has already gone, FController is null and Bind returns at once.
// Emptying the callbacks that capture this keeps a later adapter call from reaching a destroyed
// frame.
TUnitOptionsFrm::~TUnitOptionsFrm()
{
    Bind(nullptr);
    FAdapter.OnUpdated = nullptr;
    FAdapter.OnRelease = nullptr;
}

// The parent is the scrolled content, not the frame, so the panel moves with the scroll box. Only
// the size is set here. The object name is the same text that ShowUnit and the part's option list
// use for the panel.
QWidget* TUnitOptionsFrm::AddPanel(const char* name, int height)
{
    auto* panel = new QWidget(ScrollBox->widget());
    panel->setObjectName(QString::fromLatin1(name));
    panel->resize(PanelWidth, height);
    return panel;
}

QLineEdit* TUnitOptionsFrm::AddEdit(QWidget* panel, const char* name, const char* caption)
{
    auto* label = new QLabel(QString::fromLatin1(caption), panel);
    label->setGeometry(EditLeft, 2, PanelWidth - 2 * EditLeft, 16);
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QString::fromLatin1(name));
    // QLineEdit applies this limit to setText too, so a label longer than 16 characters is shown
    // cut off.
    edit->setMaxLength(MaxNameLength);
    edit->setGeometry(EditLeft, 18, PanelWidth - 2 * EditLeft, 22);
    // The filter lets the frame see Enter in eventFilter; leaving the field is reported separately
    // through editingFinished.
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::editingFinished, this, [this] { EditNameExit(); });
    return edit;
}

QComboBox* TUnitOptionsFrm::AddCombo(QWidget* panel, const char* name, const char* caption)
{
    auto* label = new QLabel(QString::fromLatin1(caption), panel);
    label->setGeometry(EditLeft, 2, PanelWidth - 2 * EditLeft, 16);
    auto* combo = new QComboBox(panel);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    combo->setGeometry(EditLeft, 18, PanelWidth - 2 * EditLeft, 22);
    return combo;
}

void TUnitOptionsFrm::InitFrame()
{
    FProps->move(0, 0);
}

void TUnitOptionsFrm::ExitFrame()
{
    // The XML options frame exists only once its panel has been filled, so it may still be null
    // here.
    if (FXMLOptions)
        FXMLOptions->ExitFrame();
    FPartType = 0;
}

// Moves the frame from one controller to another, and null detaches it. The old controller loses
// the label edit and the slave before the new one is stored, so the frame is never registered with
// two. Binding the same controller again returns early, which prevents a second AddSlave.
void TUnitOptionsFrm::Bind(Qvlogic_ns::TQXMEditCtrlOUnitBase* controller)
{
    if (controller == FController)
        return;
    if (FController) {
        FController->RegisterLabelEditControl({});
        (void)FController->RemoveSlave(&FAdapter);
    }
    FController = controller;
    if (FController)
        (void)FController->AddSlave(&FAdapter);
    // Shows the present selection at once, since the frame would otherwise stay on the old unit
    // until the next selection update.
    ShowUnit(FController ? FController->GetSelectedIOUnit() : nullptr, true);
}

void TUnitOptionsFrm::DSSlave_Handle_OnUpdate(Qxm_ctrls::TQXMEditControllerBase* master,
                                              std::uint32_t reason)
{
    // Declared before the trace object, so the text outlives it: locals are destroyed in reverse
    // order.
    const Platform::UString scope = Platform::Format(
        u"TUnitOptionsFrm::DSSlave_Handle_OnUpdate(%s - UpdtReason(%s) master(%s))", GetClassName(),
        Platform::UString(Qxm_ctrls::GetUpdateReasonText(reason)),
        master ? Platform::UString(Platform::Utf8ToUString(master->GetQualifiedClassName()))
               : Platform::UString(u"<NO Master>"));
    const Qxminfo_ns::TQXMFI trace(scope.c_str());
    if (reason != Qxm_ctrls::surSelection)
        return;
    // A master of another kind has no selected I/O unit to offer, so its updates are dropped.
    auto* units = dynamic_cast<Qvlogic_ns::TQXMEditCtrlOUnitBase*>(master);
    if (!units)
        return;
    Qvd_ns::IIOUnit* unit = units->GetSelectedIOUnit();
    FPartType = unit ? unit->GetTypeID() : 0;
    ShowUnit(unit, false);
}

// Rebuilds the panel list from scratch, fills and places the panels, then fits the content height.
// A null unit is valid and gives the fallback list, in which the info panel reads "No unit
// selected!".
void TUnitOptionsFrm::ShowUnit(Qvd_ns::IIOUnit* unit, bool force)
{
    const bool changed = force || unit != FUnit;
    FPanelList.Clear();
    // Has to be set before the panels are laid out, because ShowSubPanel and the Fill methods read
    // the unit from this field.
    FUnit = unit;
    if (unit) {
        Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        Hwinfo_ns::IHWPartInfo* part = unit->GetPartInfo();
        if (database && part)
            (void)database->GetPartOptions(part, unit->GetModeBits(), u"UnitOptions", FPanelList);
    }
    // Applies without a unit, without a database or part, and for a part that names no options.
    // With the info panel put in front, the result is UOP_Info, UOP_Name, UOP_Location.
    if (FPanelList.Count() == 0) {
        FPanelList.Add(Bo_ns::TListObject(u"UOP_Name"));
        FPanelList.Add(Bo_ns::TListObject(u"UOP_Location"));
    }
    // A second list is needed because the info panel must come first while entries are only
    // appended; the part's own order is kept behind it.
    Bo_ns::TObjectsList ordered(u"UOP_List", nullptr);
    ordered.Add(Bo_ns::TListObject(u"UOP_Info"));
    for (const Bo_ns::TListObject& entry : FPanelList)
        ordered.Add(entry);
    FPanelList.Assign(ordered);
    (void)changed;
    LayoutSubPanels(FPanelList);
    // The panels stand on the scrolled content, which grows to the lowest of them; the box
    // itself keeps filling the frame.
    int bottom = 0;
    // isVisibleTo looks only at the chain up to the content widget, so the sum is right even while
    // the frame itself is not yet on screen. QRect::bottom() is y + height - 1, hence the + 1.
    for (QWidget* panel : GetFrameData().SubPanels)
        if (panel->isVisibleTo(ScrollBox->widget()))
            bottom = std::max(bottom, panel->geometry().bottom() + 1);
    ScrollBox->widget()->resize(PanelWidth, bottom);
    PlatformQt::TAlignLayout::Of(this)->Realign();
}

// Loads one panel from FUnit, which may be null, and sets the height where it depends on the
// content. A panel that matches no branch is left as it is.
void TUnitOptionsFrm::ShowSubPanel(QWidget* panel)
{
    Qvd_ns::IIOUnit* unit = FUnit;
    Qvd_ns::IQVObject* object = unit ? unit->AsQVO() : nullptr;
    if (panel == UOP_Info) {
        Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
        if (unit) {
            Label6->setText(PlatformQt::ToQString(Platform::Format(
                u"Type: %s", part ? part->AsHWInfo()->GetName() : Platform::UString())));
            Label7->setText(PlatformQt::ToQString(
                Platform::Format(u"Description: %s", unit->GetPartDescription())));
        } else {
            Label6->setText(QStringLiteral("No unit selected!"));
            Label7->clear();
        }
    } else if (panel == UOP_Name || panel == UOP_LinkName) {
        QLineEdit* edit = panel == UOP_Name ? EditName : LinkName;
        // Keeps the edit from emitting signals while its text is set from the object and not by
        // the user.
        const QSignalBlocker quiet(edit);
        edit->setText(object ? PlatformQt::ToQString(object->AsEditObject()->GetLabel())
                             : QString());
        // The frame never writes the label itself; it hands the edit to the controller as the
        // label control, and its own key and exit handlers only notify. Bind withdraws this
        // registration when the controller changes.
        if (FController)
            FController->RegisterLabelEditControl(PlatformQt::ToControlHandle(edit));
    } else if (panel == UOP_Location) {
        if (Bo_ns::IQXMPropertyManager* properties = PropertiesOf(unit))
            Qxm_ctrls::FillGC_ComboBox(cbLocation, properties, AppEditorProvider(), u"LocationID");
        else
            cbLocation->clear();
    } else if (panel == UOP_PowerInfo) {
        lblPowerInfo->setText(
            PlatformQt::ToQString(UnitPowerText(unit != nullptr, UnitPowerBudget(unit))));
    } else if (panel == UOP_Mode) {
        FillModes();
    } else if (panel == UOP_DigiLevel) {
        FillLevels(cbDigiLevel, true);
    } else if (panel == UOP_AnalogLevel) {
        FillLevels(cbAnalogLevel, false);
    } else if (panel == UOP_Headroom250) {
        const QSignalBlocker quiet(cbHeadroom250);
        cbHeadroom250->clear();
        if (object) {
            // A unit without this constant yields 0 and so gets the single entry "0 dB". A maximum
            // of 12 gives 13 entries, with the value of each equal to its index.
            const std::int32_t maximum =
                object->GetConst(u"RESOURCE.CARD_HEADROOM_MAX", nullptr, 0);
            for (std::int32_t value = 0; value <= maximum; ++value)
                cbHeadroom250->addItem(PlatformQt::ToQString(Platform::Format(u"%d dB", value)),
                                       value);
            SelectByValue(cbHeadroom250,
                          PropertiesOf(unit)->GetPropValue<std::int32_t>(u"MaxLevelIn", false));
        }
    } else if (panel == UOP_SubTypes) {
        FillSubTypes();
    } else if (panel == UOP_Props) {
        Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
        Bo_ns::TObjectsList properties(u"UOP_Properties", nullptr);
        if (database && part)
            (void)database->ListProperties(part, 0, properties);
        // Must run before the height is read, because GetContentHeight describes the last build.
        // The words belong to the unit and are edited in place, so a null unit has to pass null
        // and not leave the former pointer behind. The property list is a local that ends with
        // this branch.
        FProps->SetObject(unit ? unit->GetPropertyWords() : nullptr, &properties);
        FProps->resize(PanelWidth, FProps->GetContentHeight());
        panel->resize(PanelWidth, FProps->GetContentHeight());
    } else if (panel == UOP_XMLOpt) {
        panel->show();
        // Created on first use and kept afterwards, so the action callback is installed just once;
        // the definition and the object are set again on every fill.
        if (!FXMLOptions) {
            FXMLOptions = dynamic_cast<TXMLGUIFrm*>(CreateFrameOf<TXMLGUIFrm>(panel));
            FXMLOptions->show();
            FXMLOptions->InitFrame();
            FXMLOptions->GetController()->SetOnNotifyActionState(
                [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase*,
                       Qxm_ctrls::TQXMEditCtrlDragObject* params,
                       Qxm_ctrls::TQXMECActionState state,
                       Qxm_ctrls::TQXMEditControllerAction action) {
                    XMLOptionsActionState(params, state, action);
                });
        }
        FXMLOptions->SetGUIDefinition(u"GUI_FRAME_UNITOPTIONS");
        FXMLOptions->SetObject(object ? object->AsBO() : nullptr, false);
        // Leaves 10 pixels free below the frame: at a height of 120 the panel becomes 130 and the
        // frame keeps its 120.
        const int height = FXMLOptions->height() + 10;
        FXMLOptions->setGeometry(0, 0, PanelWidth, height - 10);
        panel->resize(PanelWidth, height);
    }
}

// Fills the combo and FModesList in the same order, because cbModesSelect uses the combo index to
// look up the list. The mode equal to the unit's current one is selected.
void TUnitOptionsFrm::FillModes()
{
    const QSignalBlocker quiet(cbModes);
    if (!FUnit || !FController || !FController->GetSelectedIOUnit())
        return;
    cbModes->clear();
    FModesList.Clear();
    Qvlogic_ns::TQXMUnitEditController* editor = FController->GetUnitEditController(true);
    if (editor)
        (void)editor->ListUnitModes(FUnit, FModesList);
    const std::uint32_t current = FUnit->GetModeID();
    for (const Bo_ns::TListObject& mode : FModesList) {
        // The star marks the modes with nonzero data, the same ones for which cbModesSelect asks
        // before switching.
        const Platform::UString mark = mode.GetData() != 0 ? u" *" : u"";
        cbModes->addItem(PlatformQt::ToQString(mode.GetCaption() + mark), mode.GetID());
        if (static_cast<std::uint32_t>(mode.GetID()) == current)
            cbModes->setCurrentIndex(cbModes->count() - 1);
    }
}

// Lists the types that can replace the unit's part, each with the mode it would take. The unit's
// own type is added if absent, and entries without a known part are left out.
void TUnitOptionsFrm::FillSubTypes()
{
    const QSignalBlocker quiet(cbSubTypes);
    cbSubTypes->clear();
    FSubTypes.Clear();
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = FUnit ? FUnit->GetPartInfo() : nullptr;
    if (!database || !part)
        return;
    (void)database->GetPartOptions(part, FUnit->GetModeBits(), u"ReplacableBy", FSubTypes);
    if (const std::optional<std::uint32_t> filter = SettingsItemFilter())
        (void)database->FilterPartByState(FSubTypes, *filter);
    const std::uint32_t type = FUnit->GetTypeID();
    std::uint32_t baseMode = static_cast<std::uint32_t>(
        FUnit->AsQVO()->GetConst(u"Resource.TypeBaseMode", nullptr, UndefinedBaseMode));
    // A part that defines no base mode is matched by the unit's current mode instead.
    if (baseMode == UndefinedBaseMode)
        baseMode = FUnit->GetModeID();
    const auto isType = [type](const Bo_ns::TListObject& entry) {
        return static_cast<std::uint32_t>(entry.GetID()) == type;
    };
    // Comes after the state filter on purpose: the unit's present type is offered even when the
    // filter has removed it.
    if (std::none_of(FSubTypes.begin(), FSubTypes.end(), isType))
        FSubTypes.Add(Bo_ns::TListObject(static_cast<std::int32_t>(type), Platform::UString(),
                                         static_cast<std::int32_t>(baseMode)));
    Bo_ns::TObjectsList shown(u"UOP_SubTypesShown", nullptr);
    for (const Bo_ns::TListObject& entry : FSubTypes) {
        Hwinfo_ns::IHWPartInfo* other =
            database->GetPart(static_cast<std::uint32_t>(entry.GetID()));
        if (!other)
            continue;
        // An entry added for the unit's own type has no mode text.
        Platform::UString modeText;
        if (!entry.GetCaption().empty()) {
            Bo_ns::TObjectsList modes(u"UOP_SubTypeModes", nullptr);
            (void)database->ListPartModes(other, modes);
            for (const Bo_ns::TListObject& mode : modes)
                if (mode.GetID() == entry.GetData())
                    modeText = mode.GetCaption();
        }
        cbSubTypes->addItem(PlatformQt::ToQString(
            Platform::Format(u"%s (%s)", other->AsHWInfo()->GetName(), modeText)));
        if (isType(entry) && static_cast<std::uint32_t>(entry.GetData()) == baseMode)
            cbSubTypes->setCurrentIndex(cbSubTypes->count() - 1);
        shown.Add(entry);
    }
    // Keeps list and combo index in step after skipped entries. If the second of A, B, C has no
    // part, the combo holds A and C, and index 1 must lead to C and not B.
    FSubTypes.Assign(shown);
    Qxm_ctrls::AdjustGC_DropWidth(cbSubTypes);
}

void TUnitOptionsFrm::cbSubTypesSelect()
{
    const int index = cbSubTypes->currentIndex();
    if (!FUnit || !FController || index < 0
        || static_cast<std::uint32_t>(index) >= FSubTypes.Count())
        return;
    // A copy, not a reference: ShowUnit can refill FSubTypes, and the entry has to stay valid if
    // the type change leads there.
    const Bo_ns::TListObject entry = FSubTypes[static_cast<std::uint32_t>(index)];
    // Without a message formatter nobody can be asked, which counts as a refusal, and the unit
    // keeps its type.
    const bool confirmed = Qxminfo_ns::InfoFormatter
                           && Qxminfo_ns::InfoFormatter->ShowMessageByID(
                                  Qvlogic_ns::QV5_MSG_WARNING_TEXT, u"YN",
                                  Qvd_ns::DatabaseText(u"MSGID_WARN_SUBTYPECHANGE"))
                                  == Platform::Ui::MessageAnswerYes;
    if (!confirmed)
        return;
    // Fetched before the change, so the hardware update below doesn't depend on what FUnit is
    // afterwards.
    Qvd_ns::IBaseDevice* device = FUnit->AsQVO()->GetDevice();
    const std::uint32_t mode = static_cast<std::uint32_t>(entry.GetData());
    if (FController->ChangeUnitType(static_cast<std::uint32_t>(entry.GetID()), &mode, nullptr)
        && device)
        (void)device->DoUpdateHWFitting(0);
    Fire(true, true);
}

// Puts the controller to sleep while an action from the XML options changes the unit's mode bits,
// and wakes it when the action is done. Both states pass the same test, so an action that doesn't
// touch the mode bits causes neither call.
void TUnitOptionsFrm::XMLOptionsActionState(Qxm_ctrls::TQXMEditCtrlDragObject* params,
                                            Qxm_ctrls::TQXMECActionState state,
                                            Qxm_ctrls::TQXMEditControllerAction action)
{
    if (!FController || (state != Qxm_ctrls::eatActionBegin && state != Qxm_ctrls::eatActionDone)
        || !ChangesUnitModeBits(params, action))
        return;
    if (state == Qxm_ctrls::eatActionBegin)
        FController->Hibernate();
    else
        FController->WakeUp(nullptr);
}

void TUnitOptionsFrm::cbModesSelect()
{
    if (!FUnit)
        return;
    const int index = cbModes->currentIndex();
    if (FController && FController->GetSelectedIOUnit() && index >= 0
        && static_cast<std::uint32_t>(index) < FModesList.Count()) {
        const Bo_ns::TListObject& mode = FModesList[static_cast<std::uint32_t>(index)];
        // Zero data switches without a question. Nonzero data needs a Yes, and a missing formatter
        // counts as No.
        const bool confirmed = mode.GetData() == 0
                               || (Qxminfo_ns::InfoFormatter
                                   && Qxminfo_ns::InfoFormatter->ShowMessageByID(
                                          Qvlogic_ns::QV5_MSG_REDUCE_CHANNEL_ROUTINGS, u"YN")
                                          == Platform::Ui::MessageAnswerYes);
        if (confirmed)
            (void)FController->SetUnitMode(FUnit, mode.GetID(), nullptr);
    }
    Fire(false, true);
}

// Offers the levels for the unit's digital or analog channels. The signal list of the controller
// gives the matching I/O types, and the first channel whose IOType is among them supplies the
// level texts and the current value.
void TUnitOptionsFrm::FillLevels(QComboBox* combo, bool digital)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    Qvd_ns::TIOUnit* unit = FUnit ? FUnit->AsIOUnitObject() : nullptr;
    Bo_ns::TObjectsList* ioSignals =
        FController ? (digital ? FController->GetDigitalSignals() : FController->GetAnalogSignals())
                    : nullptr;
    Qvd_ns::IQVObject* first = nullptr;
    std::vector<std::uint32_t> ioTypes;
    if (unit && ioSignals) {
        for (const Bo_ns::TListObject& entry : *ioSignals)
            ioTypes.push_back(static_cast<std::uint32_t>(entry.GetID()));
        Bo_ns::TObjectsList channels(u"UOP_LevelChs", nullptr);
        (void)unit->ListPortSignals(
            Qvd_ns::TUnitItemIdent(0, static_cast<std::uint16_t>(unit->GetID())), AllLevelChannels,
            channels);
        for (const Bo_ns::TListObject& entry : channels) {
            auto* channel = dynamic_cast<Qvd_ns::IQVObject*>(entry.GetObject<Bo_ns::IQXMClass>());
            Bo_ns::TQXMPropertyManager* properties =
                channel ? channel->AsPropertyManager() : nullptr;
            const std::uint32_t type =
                properties ? properties->GetPropValue<std::uint32_t>(u"IOType", false) : 0;
            if (properties && std::find(ioTypes.begin(), ioTypes.end(), type) != ioTypes.end()) {
                // One channel is enough: if the levels differ, HasMixedHeadroom reports it below
                // and "(various)" is selected instead of this channel's value.
                first = channel;
                break;
            }
        }
    }
    if (!first) {
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("(no such channel)"));
        combo->setEditable(false);
        // The item carries no data, which is how SendLevel recognises it and sends nothing.
        combo->addItem(QStringLiteral("(no such channel)"));
        combo->setCurrentIndex(0);
        return;
    }
    const bool various = unit->HasMixedHeadroom(ioTypes);
    // Added before the levels, so it sits at index 0 and shifts them by one: -30 is then at index
    // 1 and 0 at index 31.
    if (various)
        combo->addItem(QStringLiteral("(various)"), VariousLevel);
    auto* channel = dynamic_cast<Qvd_ns::TIOChannel*>(first);
    for (std::int32_t level = LowestLevel; level <= 0; ++level)
        combo->addItem(PlatformQt::ToQString(unit->GetLevelText(channel, level)), level);
    if (various)
        combo->setCurrentIndex(0);
    else
        SelectByValue(combo, first->AsPropertyManager()->GetPropValue<char>(u"Headroom", false));
}

void TUnitOptionsFrm::SendLevel(QComboBox* combo, bool digital)
{
    if (!FUnit || !FController || combo->currentIndex() < 0 || !combo->currentData().isValid())
        return;
    // The level travels as the bit pattern of a signed byte: -30 becomes 226, and 0 stays 0.
    const auto level =
        static_cast<std::uint8_t>(static_cast<std::int8_t>(combo->currentData().toInt()));
    (void)(digital ? FController->SetDigitalLevel(level) : FController->SetAnalogLevel(level));
    Fire(false, true);
}

void TUnitOptionsFrm::cbDigiLevelSelect()
{
    SendLevel(cbDigiLevel, true);
}

void TUnitOptionsFrm::cbAnalogLevelSelect()
{
    SendLevel(cbAnalogLevel, false);
}

void TUnitOptionsFrm::cbLocationSelect()
{
    if (!FUnit || !FController || cbLocation->currentIndex() < 0)
        return;
    // The combo shows texts only; the location object behind the chosen row comes from the strings
    // wrapper over the same combo, by index.
    Bo_ns::IQXMClass* location =
        Qxm_ctrls::TGCComboStrings(*cbLocation).GetObject(cbLocation->currentIndex());
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(FController, location, u"LocationID");
}

void TUnitOptionsFrm::cbHeadroom250Select()
{
    if (!FUnit || !FController || cbHeadroom250->currentIndex() < 0)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::int32_t>(
        FController, cbHeadroom250->currentData().toInt(), u"MaxLevelIn");
}

// The first flag calls OnChange, the second OnValueChange, in that order. Type and name edits
// raise both, mode and level choices only the second. Either callback may be unset.
void TUnitOptionsFrm::Fire(bool first, bool second)
{
    if (first && OnChange)
        OnChange(this);
    if (second && OnValueChange)
        OnValueChange(this);
}

void TUnitOptionsFrm::EditNameExit()
{
    if (FUnit)
        Fire(true, true);
}

// Reacts to carriage return (13) only, and only with a unit. The text is selected after the
// listeners have run, so the next typing replaces it.
void TUnitOptionsFrm::EditNameKeyPress(char16_t& key)
{
    if (key != 13 || !FUnit)
        return;
    Fire(true, true);
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
        edit->selectAll();
}

// Return and the keypad's Enter are both turned into 13. The event isn't consumed here; the base
// filter decides whether the edit still gets it.
bool TUnitOptionsFrm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == EditName || watched == LinkName) && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) {
            char16_t key = 13;
            EditNameKeyPress(key);
        }
    }
    return TBaseFrame::eventFilter(watched, event);
}

// Ties the class name to the function that creates the frame; the constructor passes this same
// object to TBaseFrame.
const Qvd_ns::TQVFrameClass FrameClass_TUnitOptionsFrm{u"TUnitOptionsFrm",
                                                       &CreateFrameOf<TUnitOptionsFrm>};

}  // namespace Quorvel_ns
