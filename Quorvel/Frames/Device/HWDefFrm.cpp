/*
 * Edits the hardware units of the selected device: a unit list on the left, with the options of
 * the unit and its ports in two embedded frames on the right. The unit browser is the centre,
 * since both embedded frames are bound to it and it follows the port list's controller as its
 * master. When a unit action succeeds, the browser's notification leads to Refit, which has the
 * device update its hardware fitting. Selection changes lead to UpdateDelUnitActn, which keeps the
 * remove button and menu item in step. The destructor undoes these links before the browser goes.
 */
#include "HWDefFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/Frames/Units/UnitOptionsFrm.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

using Qvlogic_ns::TQXMEditCtrlIOUnitBrowse;

namespace {

// The group gets this fixed width, so additional window width goes to the embedded frames.
constexpr int HWUnitsPanelWidth = 220;
/// The actions after whose success the device is refitted.
constexpr Qxm_ctrls::TQXMEditControllerAction FirstRefitAction = 106;
// The range includes both ends: 106 and 110 lead to a refit, 105 and 111 do not. Deleting is
// accepted separately.
constexpr Qxm_ctrls::TQXMEditControllerAction LastRefitAction = 110;
/// The unit browser's option of the hardware definition.
constexpr std::uint32_t HardwareOption = 0x170001;
constexpr std::int32_t HardwareOptionKey = 0;

}  // namespace

// The order matters: BuildForm creates the list and panels, the browser needs the list's handle,
// and the embedded frames need both their panels and the browser.
THWDefFrm::THWDefFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_THWDefFrm)
    , FNotRemovable(u"NotRemovable", nullptr)
{
    setObjectName(QStringLiteral("HWDefFrm"));
    BuildForm();
    FBrowserInit = std::make_unique<Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse>(
        PlatformQt::ToControlHandle(VST_CTRL_UNITS), nullptr,
        TQXMEditCtrlIOUnitBrowse::ModeUnitList, 0);
    FBrowser = std::make_unique<TQXMEditCtrlIOUnitBrowse>(&GetContainer(), FBrowserInit.get());
    (void)FBrowser->SetFilter(u"CORE_UNITS_VISIBLE");
    FBrowser->SetOption(HardwareOption, HardwareOptionKey);
    // Besides answering the context, this refreshes FDevice, which Refit and the caption rely on.
    // If there is no settings filter, the browser's current item status filter is left untouched.
    FBrowser->SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                         Qxm_ctrls::IQXMEditController*,
                                         Bo_ns::IBlockObject*& context) {
        FDevice = TreeSelectedDevice();
        if (const std::optional<std::uint32_t> filter = SettingsItemFilter())
            (void)FBrowser->SetItemStatusFilter(static_cast<std::int32_t>(*filter));
        context = DeviceBlock(FDevice);
        return true;
    });
    FBrowser->SetOnNotifyActionState(
        [this](Qxm_ctrls::TQXMEditControllerBase* sender, Qxm_ctrls::TQXMEditControllerBase*,
               Qxm_ctrls::TQXMEditCtrlDragObject* params, Qxm_ctrls::TQXMECActionState state,
               Qxm_ctrls::TQXMEditControllerAction actionID) {
            // Only this browser's own finished actions count; those of other controllers and
            // earlier action states are ignored.
            if (sender != FBrowser.get() || state != Qxm_ctrls::eatActionDone)
                return;
            if (actionID != Qxm_ctrls::ecaDelete
                && (actionID < FirstRefitAction || actionID > LastRefitAction))
                return;
            auto* drag = dynamic_cast<Qvlogic_ns::TQXMUnitDragCtrlObj*>(params);
            // A finished action is not necessarily a successful one. Parameters of another type,
            // or an edit result other than success, cause no refit.
            if (drag && drag->GetEditResult() == Qvlogic_ns::uer_Success)
                Refit();
        });
    FBrowser->SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { UpdateDelUnitActn(); });
    // Comes after the filter, the option and the callbacks, so that this update already works with
    // them.
    FBrowser->UpdateVisualizer();

    FUnitOptions = new TFrameInstance<TUnitOptionsFrm>(pnUnitOpts);
    HostLayout(pnUnitOpts, "pnUnitOpts")->addWidget(FUnitOptions);
    FUnitOptions->Bind(FBrowser.get());

    FIOConfig = new TFrameInstance<TIOConfigFrm>(Panel2, u"THWDefIOCfg");
    FIOConfig->GetBrowser().SetECSelect(FBrowser.get());
    FIOConfig->SetFrameMode(TIOConfigFrm::ModeUnitPorts);
    // The unit list follows the changes made in the port list.
    FBrowser->LinkToMaster(&FIOConfig->GetBrowser(), true,
                           Qxm_ctrls::surBeginAction | Qxm_ctrls::surDoneAction,
                           Qxm_ctrls::TQXMECActionSet{107, 108, 110, 106, 7, 109, 8});
    HostLayout(Panel2, "Panel2")->addWidget(FIOConfig);

    // Without a hardware database the list stays empty, and only the unit's own IsRemovable
    // decides.
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->GetKeyTerms(u"CORE_UNITS_NOT_REMOVABLE", FNotRemovable, nullptr);
    // Needed after the list above is filled, because a selection callback during construction
    // would have judged the unit against an empty list.
    UpdateDelUnitActn();
}

// The embedded frames are child widgets, which Qt would delete only in the QWidget destructor,
// after the FBrowser member is gone. That is why they are unbound and deleted by hand here, while
// the browser still exists.
THWDefFrm::~THWDefFrm()
{
    FBrowser->SetOnNotifyActionState(nullptr);
    FBrowser->SetOnMultiSelect(nullptr);
    FBrowser->SetOnResolveContext(nullptr);
    // Takes the same reasons and action set as the call that made the link in the constructor;
    // change both together.
    FBrowser->LinkToMaster(&FIOConfig->GetBrowser(), false,
                           Qxm_ctrls::surBeginAction | Qxm_ctrls::surDoneAction,
                           Qxm_ctrls::TQXMECActionSet{107, 108, 110, 106, 7, 109, 8});
    FIOConfig->GetBrowser().SetECSelect(nullptr);
    FUnitOptions->Bind(nullptr);
    // The embedded frames' controllers leave this one before it goes.
    delete FIOConfig;
    delete FUnitOptions;
}

void THWDefFrm::BuildForm()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    GroupBox1 = CreateGroup(this, "GroupBox1", "Hardware units");
    GroupBox1->setFixedWidth(HWUnitsPanelWidth);
    auto* column = new QVBoxLayout(GroupBox1);
    VST_CTRL_UNITS = CreateElementList(GroupBox1, "VST_CTRL_UNITS", {u"Unit"});
    column->addWidget(VST_CTRL_UNITS, 1);
    LblOptionDialog =
        new QLabel(QStringLiteral("<a href=\"#\">Click here to see more modules</a>"), GroupBox1);
    LblOptionDialog->setObjectName(QStringLiteral("LblOptionDialog"));
    // The link target is only a placeholder: QLabel does not open links itself by default but
    // emits this signal.
    QObject::connect(LblOptionDialog, &QLabel::linkActivated, this,
                     [this](const QString&) { LblOptionDialogClick(); });
    column->addWidget(LblOptionDialog);
    btnAdd = new QPushButton(QStringLiteral("Add Unit..."), GroupBox1);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    Button1 = new QPushButton(QStringLiteral("Remove Unit"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnAdd);
    buttons->addWidget(Button1);
    column->addLayout(buttons);
    row->addWidget(GroupBox1);

    auto* right = new QVBoxLayout();
    pnUnitOpts = new QWidget(this);
    pnUnitOpts->setObjectName(QStringLiteral("pnUnitOpts"));
    right->addWidget(pnUnitOpts, 1);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    right->addWidget(Panel2, 1);
    row->addLayout(right, 1);

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    AddMenu = CreateMenu(PopupMenu1, "AddMenu");
    AddMenu->setTitle(QStringLiteral("Add Unit"));
    // addMenu returns the action that stands for the submenu, so mnuAdd is the entry and AddMenu
    // its contents.
    mnuAdd = PopupMenu1->addMenu(AddMenu);
    mnuAdd->setObjectName(QStringLiteral("mnuAdd"));
    RemoveUnit1 = PopupMenu1->addAction(QStringLiteral("Remove Unit"));
    RemoveUnit1->setObjectName(QStringLiteral("RemoveUnit1"));
    PopupMenu3 = CreateMenu(this, "PopupMenu3");
    QObject::connect(btnAdd, &QPushButton::clicked, this, [this] { AddUnitActnExecute(); });
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { DelUnitActnExecute(); });
    QObject::connect(RemoveUnit1, &QAction::triggered, this, [this] { DelUnitActnExecute(); });
    VST_CTRL_UNITS->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(VST_CTRL_UNITS, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) {
                         // The submenu is filled before the menu is shown.
                         PopupMenu1Popup();
                         PopupMenu1->popup(VST_CTRL_UNITS->mapToGlobal(at));
                     });
}

// FDevice is read first because the caption and the final Refit use it. Without a device the
// caption is left alone and Refit does nothing, but the embedded frames are enabled all the same.
void THWDefFrm::InitFrame()
{
    FDevice = TreeSelectedDevice();
    if (FDevice)
        (void)SetCaption(DeviceFrameCaption(*FDevice) + u", Hardware definition");
    FUnitOptions->EnableFrame();
    FIOConfig->EnableFrame();
    LblOptionDialog->setVisible(ShowsMoreModulesLink());
    Refit();
}

void THWDefFrm::Refit()
{
    if (!FDevice)
        return;
    // Counts the requests made with a device, whatever the fitting answers.
    ++FRefitCount;
    (void)FDevice->DoUpdateHWFitting(0);
}

// Removal needs exactly one selected unit that is removable itself and whose type is not in
// FNotRemovable. With two units selected, unit stays null and both controls are disabled.
void THWDefFrm::UpdateDelUnitActn()
{
    bool enabled = FBrowser->GetSelectedCount() == 1;
    Qvd_ns::IIOUnit* unit = enabled ? FBrowser->GetSelectedIOUnit() : nullptr;
    enabled = unit && unit->IsRemovable()
              && FNotRemovable.IndexOfId(static_cast<std::int32_t>(unit->GetTypeID())) < 0;
    Button1->setEnabled(enabled);
    RemoveUnit1->setEnabled(enabled);
}

void THWDefFrm::DelUnitActnExecute()
{
    // The button's state is the guard for the menu item too, so the rule in UpdateDelUnitActn is
    // not repeated here.
    if (Button1->isEnabled())
        (void)FBrowser->PerformAction(Qxm_ctrls::ecaDelete, nullptr);
}

// Shared by the context submenu and the add button's menu. The allowed types are queried again
// each time a menu opens; without a database the list passed on is empty.
void THWDefFrm::BuildInsertableMenu(QMenu* menu)
{
    Bo_ns::TObjectsList types(u"InsertableTypes", nullptr);
    if (Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB())
        (void)database->GetKeyTerms(u"CORE_UNITS_INSERTABLE", types, nullptr);
    BuildPartsMenu(menu, *FBrowser, false, &types);
}

void THWDefFrm::PopupMenu1Popup()
{
    // Ends an edit still open in the list before the menu appears over it.
    VST_CTRL_UNITS->EndEditNode();
    BuildInsertableMenu(AddMenu);
}

void THWDefFrm::PopupMenu3Popup()
{
    BuildInsertableMenu(PopupMenu3);
}

// Opens the menu at the button's lower left corner: for a button 24 pixels high, 24 pixels below
// its top edge.
void THWDefFrm::AddUnitActnExecute()
{
    PopupMenu3Popup();
    PopupMenu3->popup(btnAdd->mapToGlobal(QPoint(0, btnAdd->height())));
}

// The port frame owns the dialog's handling; this frame only offers a second link to it, shown or
// hidden in InitFrame.
void THWDefFrm::LblOptionDialogClick()
{
    FIOConfig->LblOptionDialogClick();
}

const Qvd_ns::TQVFrameClass FrameClass_THWDefFrm{u"THWDefFrm", &CreateFrameOf<THWDefFrm>};

}  // namespace Quorvel_ns
