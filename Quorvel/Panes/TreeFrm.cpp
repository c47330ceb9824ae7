/*
 * Joins a tree view, two menus and two buttons to one project tree controller, which runs the
 * device commands. The constructor builds the view first, then the controller on it, the controls,
 * the event handlers and last the bindings of menus and buttons. A command enters through
 * BeginAction, which can ask, collect parameters and refuse; its progress comes back through
 * ActionStateChanged. Both ends share FWaitDisplayOpen, so the application's progress display and
 * the project manager's action flag are switched on and off in pairs.
 */
#include "TreeFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/CloneConfigHelper.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/Panes/PaneWindows.h>
#include <Quorvel/WizardFrms/CloneStartFrame.h>
#include <Quorvel/WizardFrms/WizardStartFrame.h>

#include <QMenu>
#include <QPushButton>

namespace Quorvel_ns {

using Qvlogic_ns::TCtrlQVProjectBase;
using Qxm_ctrls::TQXMECActionState;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditControllerBase;
using Qxm_ctrls::TQXMEditCtrlDragObject;

namespace {

/// The wait display opens with this wparam (show, no range) and closes with 0.
constexpr Platform::WPARAM TreeFrmShowWait = 0x10000;

/// The menus' entries: an action id, or 0 for a separator.
constexpr TQXMEditControllerAction TreeMenuEntries[] = {TCtrlQVProjectBase::ActionAddNetDevice,
                                                        TCtrlQVProjectBase::ActionAddK7HNDevice,
                                                        0,
                                                        TCtrlQVProjectBase::ActionDuplicateDevice,
                                                        TCtrlQVProjectBase::ActionCloneDevice,
                                                        0,
                                                        TCtrlQVProjectBase::ActionAddK7PVConfig,
                                                        TCtrlQVProjectBase::ActionAddK7ZJConfig,
                                                        TTreeFrm::ActionExtendedFeatureMode,
                                                        0,
                                                        TCtrlQVProjectBase::ActionAddDummyDevice,
                                                        Qxm_ctrls::ecaDelete,
                                                        0};
// The order here is the order in the menu. These are the commands of the tree's context menu
// except ActionExtendedFeatureMode and the delete action, which the Add button does not offer.
constexpr TQXMEditControllerAction AddMenuEntries[] = {TCtrlQVProjectBase::ActionAddNetDevice,
                                                       TCtrlQVProjectBase::ActionAddK7HNDevice,
                                                       0,
                                                       TCtrlQVProjectBase::ActionAddK7PVConfig,
                                                       TCtrlQVProjectBase::ActionAddK7ZJConfig,
                                                       0,
                                                       TCtrlQVProjectBase::ActionAddDummyDevice,
                                                       0,
                                                       TCtrlQVProjectBase::ActionDuplicateDevice,
                                                       TCtrlQVProjectBase::ActionCloneDevice};

// N is deduced from the table, so a new entry needs no count to be kept in step.
template <std::size_t N>
void FillTreeFrmMenu(QMenu& menu, const TQXMEditControllerAction (&entries)[N])
{
    for (TQXMEditControllerAction id : entries) {
        if (id == 0) {
            menu.addSeparator();
            continue;
        }
        // The entry is created without a text and owned by the menu. Its action id goes into the
        // item's data, where BindActions reads it back to connect the entry.
        QAction* item = menu.addAction(QString());
        item->setObjectName(QStringLiteral("Action%1").arg(id));
        item->setData(static_cast<int>(id));
    }
}

// Null when the application, its base interface or the database is not there; callers have to
// check the result.
Bo_ns::IHWInfoDB* TreeFrmDatabase()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    return base ? base->GetHWInfoDB() : nullptr;
}

// Null under the same conditions as TreeFrmDatabase, so the wait display can also be opened and
// closed without a manager.
Qvd_ns::IQVProjectManager* TreeFrmProjectManager()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    return base ? base->GetProjManager() : nullptr;
}

// Shows the message with this id and returns the user's answer. Without a formatter nothing is
// shown and the result is 0; callers go on only when the result equals the one answer they expect.
std::int32_t TreeFrmAsk(std::uint32_t id, Platform::UStringView letters, Platform::UStringView text)
{
    if (!Qxminfo_ns::InfoFormatter)
        return 0;
    return Qxminfo_ns::InfoFormatter->ShowMessageByID(id, letters, Platform::UString(text));
}

/// The device's item id, as the draft reference of a clone takes it: the id of the device's
/// number provider, the one the drafts' register lists.
std::uint32_t DraftItemID(Qvd_ns::IBaseDevice& device)
{
    // The number provider is reached through the TBaseDevice class, not the interface, so a device
    // of another implementation yields 0.
    auto* family = dynamic_cast<Qvd_ns::TBaseDevice*>(&device);
    return family ? family->GetDeviceIDProvider().GetIDValue() : 0u;
}

}  // namespace

// Members are initialized in the order of their declaration: the tree must exist before FInit
// takes its handle, and FInit before FController takes its address. On destruction the order is
// reversed, so the controller goes before the init data it points to.
TTreeFrm::TTreeFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TTreeFrm)
    , VST_ProjectNav(CreateTree(this))
    , FData(std::make_unique<TTreeFrmData>())
    , FInit(PlatformQt::ToControlHandle(VST_ProjectNav))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("TreeFrm"));
    CreateControls();

    // The handlers capture this pane, which is why the destructor takes them out again.
    FController.SetOnBeginElementAction(
        [this](TQXMEditControllerBase* sender, TQXMEditControllerAction actionID,
               TQXMEditCtrlDragObject* params) { return BeginAction(sender, actionID, params); });
    FController.SetOnNotifyActionState(
        [this](TQXMEditControllerBase* sender, TQXMEditControllerBase* /*master*/,
               TQXMEditCtrlDragObject* params, TQXMECActionState state,
               TQXMEditControllerAction actionID) {
            ActionStateChanged(sender, params, state, actionID);
        });
    // The list of selected objects is not passed on; SelectionChanged merely signals that there is
    // a new selection.
    FController.SetOnMultiSelect(
        [this](TQXMEditControllerBase*, Bo_ns::TObjectsList&) { SelectionChanged(); });
    // Devices go only through the remove command, never because the view dropped a row.
    FController.SetOnRemoveObjects([](TQXMEditControllerBase*, Bo_ns::TObjectsList&) {});
    FController.SetNotifyAppOnFocus(true);

    // Needs the menus and the Remove button from CreateControls, since it walks their entries.
    BindActions();

    // An entry in this map is what makes a command show the wait display: BeginAction opens it
    // just for ids found here. A further long command needs a caption here and a state in
    // ActionStateChanged that closes the display.
    FData->ProgressCaptions[TCtrlQVProjectBase::ActionAddK7PVConfig] = u"Creating device ...";
    FData->ProgressCaptions[TCtrlQVProjectBase::ActionAddK7ZJConfig] = u"Creating device ...";
    FData->ProgressCaptions[TCtrlQVProjectBase::ActionDuplicateDevice] = u"Duplicating Device ...";
}

// FController is destroyed after this body has run, so the handlers that call into the pane are
// removed first. Closing the display here keeps a command cut off by the pane's end from leaving
// the progress display and the action flag switched on.
TTreeFrm::~TTreeFrm()
{
    FController.SetOnBeginElementAction(nullptr);
    FController.SetOnNotifyActionState(nullptr);
    FController.SetOnMultiSelect(nullptr);
    CloseWaitDisplay();
}

// Static because it runs in the constructor's initializer list, before the later members exist.
// The parent owns the tree.
Vtfilterablestringtree::TVTFilterableStringTree* TTreeFrm::CreateTree(QWidget* parent)
{
    auto* tree = new Vtfilterablestringtree::TVTFilterableStringTree(parent);
    tree->setObjectName(QStringLiteral("VST_ProjectNav"));
    tree->SetPaintOptions(Virtualtrees::toHideFocusRect | Virtualtrees::toShowRoot
                          | Virtualtrees::toShowTreeLines);
    tree->SetFilterStartDelay(500);
    tree->AdditionalColor().SetFocusedSelectionTextColor(Platform::Ui::clWhite);
    return tree;
}

// The tree already exists here and is only given its place: the button panel takes the bottom 34
// pixels and the tree the rest. RemoveBtn gets no click handler, as BindActions ties it to the
// delete action.
void TTreeFrm::CreateControls()
{
    resize(240, 300);
    auto* layout = new PlatformQt::TAlignLayout(this);
    BottomPanel = new QWidget(this);
    BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    BottomPanel->resize(width(), 34);
    layout->SetAlign(BottomPanel, PlatformQt::TAlign::alBottom);
    layout->SetAlign(VST_ProjectNav, PlatformQt::TAlign::alClient);

    AddBtn = new QPushButton(QStringLiteral("Add ..."), BottomPanel);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    AddBtn->setGeometry(4, 5, 87, 25);
    RemoveBtn = new QPushButton(BottomPanel);
    RemoveBtn->setObjectName(QStringLiteral("RemoveBtn"));
    RemoveBtn->setGeometry(96, 5, 87, 25);

    PopupMenuTree = new QMenu(this);
    PopupMenuTree->setObjectName(QStringLiteral("PopupMenuTree"));
    FillTreeFrmMenu(*PopupMenuTree, TreeMenuEntries);
    PopupMenuAdd = new QMenu(this);
    PopupMenuAdd->setObjectName(QStringLiteral("PopupMenuAdd"));
    FillTreeFrmMenu(*PopupMenuAdd, AddMenuEntries);

    // Every node has the same context menu.
    VST_ProjectNav->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        VST_ProjectNav, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenuTree->popup(VST_ProjectNav->mapToGlobal(at)); });
    QObject::connect(AddBtn, &QPushButton::clicked, this, [this] { AddObjectExecute(); });
}

// Connects each menu entry to the controller action whose id it carries, skipping separators,
// which carry none. The same action may sit in both menus and is bound once for each entry.
void TTreeFrm::BindActions()
{
    for (QMenu* menu : {PopupMenuTree, PopupMenuAdd}) {
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            const auto id = static_cast<TQXMEditControllerAction>(item->data().toInt());
            // An entry whose action the controller does not offer stays inert.
            if (!FController.AssignActionToMenuItem(id, PlatformQt::ToControlHandle(item)))
                item->setEnabled(false);
            item->setVisible(true);
        }
    }
    // The button and the context menu's delete entry share one controller action, so both pass
    // through the confirmation in BeginAction.
    if (!FController.AssignActionToControl(Qxm_ctrls::ecaDelete,
                                           PlatformQt::ToControlHandle(RemoveBtn)))
        RemoveBtn->setEnabled(false);
}

// A missing application, base interface or project ends in the same null context as clear does,
// because each step is checked and the cast of a null pointer gives null.
void TTreeFrm::SetProject(bool clear)
{
    Bo_ns::IBlockObject* context = nullptr;
    if (!clear) {
        Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
        Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
        Qvd_ns::IQVProject* project = base ? base->GetActiveProject() : nullptr;
        context = dynamic_cast<Bo_ns::IBlockObject*>(project);
    }
    FController.SetContext(context, false, nullptr);
}

// An object that fails the block object check is treated like null, which clears the selection.
void TTreeFrm::SelectObjectInTree(Bo_ns::IBlockObject* object)
{
    if (object && !Bo_ns::IBlockObject::IsBlockObject(object, "TTreeFrm::SelectObjectInTree"))
        object = nullptr;
    auto* element = dynamic_cast<Bo_ns::IQXMEditObject*>(object);
    // Decided before the selection is touched. The negated value goes to ClearSelection, so its
    // argument is true only when no new selection follows.
    const bool listed = element && FController.IndexOfElement(element) >= 0;
    // One view update for both steps: the view shows the new selection when the lock ends.
    Qxm_ctrls::RunLocked(FController, [this, element, listed] {
        (void)FController.ClearSelection(!listed);
        if (listed)
            (void)FController.Select(element, true);
    });
}

Bo_ns::IBlockObject* TTreeFrm::GetProjectObject()
{
    return FController.GetNavigationObject(TCtrlQVProjectBase::ActionNavigate, false, false);
}

void TTreeFrm::AddObjectExecute()
{
    PopupMenuAdd->popup(AddBtn->mapToGlobal(QPoint(0, AddBtn->height())));
}

// Returning false stops the action. Every refusal comes before the wait display is opened at the
// end, so a cancelled question or dialog leaves no display behind that would need closing.
bool TTreeFrm::BeginAction(TQXMEditControllerBase* /*sender*/,
                           TQXMEditControllerAction actionID,
                           TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case Qxm_ctrls::ecaDelete: {
        // Exactly one object can be removed at a time; with none or several the command is refused
        // without a question. The count is also what makes the call of Front below valid.
        if (!params || params->GetSrcObjects().Count() != 1)
            return false;
        Bo_ns::TListObject& first = params->GetSrcObjects().Front();
        Bo_ns::IQXMEditObject* element = first.GetEditObject();
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(element);
        // The element must be a block object, a project object and still listed by the controller.
        // The null test stands first because the other tests use the pointer.
        if (!block || !Bo_ns::IBlockObject::IsBlockObject(block, "TTreeFrm::BeginAction")
            || !dynamic_cast<Qvd_ns::IQVObject*>(block) || FController.IndexOfElement(element) < 0)
            return false;
        if (TreeFrmAsk(Qvlogic_ns::QV5_MSG_REMOVE_FROM_PROJECT, u"OC", element->GetLabel())
            != Platform::Ui::MessageAnswerOK)
            return false;
        break;
    }
    case TCtrlQVProjectBase::ActionAddK7PVConfig: {
        // Checked before the dialog, so the user is not asked for values that could not be handed
        // on. The chosen fader type and count travel to the action by name in params.
        if (!params)
            return false;
        TWizardStartFrm dialog(window());
        if (dialog.exec() != TWizardStartFrm::ModalResultOK)
            return false;
        (void)params->SetParam<std::uint32_t>(u"FaderType",
                                              static_cast<std::uint32_t>(dialog.GetFaderType()));
        (void)params->SetParam<std::uint32_t>(u"FaderCount",
                                              static_cast<std::uint32_t>(dialog.GetFaderCount()));
        break;
    }
    case ActionExtendedFeatureMode: {
        // Without a database the message id itself serves as the question's text, so the question
        // is still asked.
        Bo_ns::IHWInfoDB* database = TreeFrmDatabase();
        const Platform::UString text =
            database ? database->Translate(u"MSGID_CONVERT_PV") : u"MSGID_CONVERT_PV";
        if (TreeFrmAsk(Qvlogic_ns::QV5_MSG_CONFIRM_TEXT, u"YN", text)
            != Platform::Ui::MessageAnswerYes)
            return false;
        break;
    }
    case TCtrlQVProjectBase::ActionCloneDevice: {
        // One dialog per action; the pane frees it with the action's end.
        auto* dialog = new TCloneStartFrm(this);
        // The dialog has to outlive its closing: FillActionParams reads it afterwards, and the
        // unique_ptr deletes it. Deletion on close would free it a second time.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        const std::unique_ptr<TCloneStartFrm> owned(dialog);
        // Null when nothing is selected or the first selected element is not a device.
        auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(FController.GetFirstSelected());
        Qvd_ns::TCloneConfigHelper* config = dialog->GetCloneConfig();
        if (device && config) {
            (void)config->SetPropValue(u"Draft", DraftItemID(*device));
            if (dialog->exec() != TCloneStartFrm::ModalResultOK)
                return false;
        }
        // Copies the dialog's settings into the action's parameters while the dialog still exists;
        // it is freed when this case is left.
        if (params)
            dialog->FillActionParams(*params);
        break;
    }
    default:
        break;
    }
    // ProgressCaption gives null for commands without a caption, such as ActionCloneDevice, and
    // these run without the wait display.
    if (const Platform::UString* caption = ProgressCaption(actionID))
        OpenWaitDisplay(*caption);
    return true;
}

void TTreeFrm::ActionStateChanged(TQXMEditControllerBase* sender,
                                  TQXMEditCtrlDragObject* /*params*/,
                                  TQXMECActionState state,
                                  TQXMEditControllerAction actionID)
{
    // Events without a sender or from a controller of another type are ignored, so they cannot
    // close the display of a command of this tree.
    if (!sender
        || sender->GetControllerTypeID() != Qvlogic_ns::TCtrlQVProjectTree::ControllerTypeID)
        return;
    switch (state) {
    case Qxm_ctrls::eatActionSucceded:
        // The range test relies on the numeric order of the action ids, so an id that lies between
        // the two bounds counts too. Commands outside it keep the display until the done state.
        if (actionID == Qxm_ctrls::ecaDelete
            || (actionID >= TCtrlQVProjectBase::ActionAddDummyDevice
                && actionID <= TCtrlQVProjectBase::ActionAddK7ZJConfig))
            CloseWaitDisplay();
        break;
    case Qxm_ctrls::eatActionDone:
        // Closes for any action, also one that ended without reporting success.
        CloseWaitDisplay();
        break;
    default:
        break;
    }
}

// The message carries no object, so the main window has to find the selected one itself.
void TTreeFrm::SelectionChanged()
{
    (void)Platform::SendMessage(PaneMainFormWindow(), Qvd_ns::QXM_WM_QVMAIN_SHOW_NAVIGATED, 0, 0);
}

// The pointer leads into the map and stays valid because the map is filled in the constructor and
// not changed afterwards.
const Platform::UString* TTreeFrm::ProgressCaption(TQXMEditControllerAction actionID) const
{
    const auto found = FData->ProgressCaptions.find(actionID);
    return found == FData->ProgressCaptions.end() ? nullptr : &found->second;
}

void TTreeFrm::OpenWaitDisplay(const Platform::UString& caption)
{
    if (FWaitDisplayOpen)
        return;
    // Set before the message goes out, so a nested call during its handling returns at once. The
    // caption is passed as a bare pointer and must stay alive until SendMessage returns.
    FWaitDisplayOpen = true;
    (void)Platform::SendMessage(PaneAppWindow(), Qvd_ns::QXM_WM_QV5APP_SHOW_PROGRESS,
                                TreeFrmShowWait,
                                reinterpret_cast<Platform::LPARAM>(caption.c_str()));
    if (Qvd_ns::IQVProjectManager* manager = TreeFrmProjectManager())
        (void)manager->SetActionFlag(true);
}

// Undoes both steps of OpenWaitDisplay. For ActionAddK7ZJConfig the success state closes the
// display, and the done state that follows finds the flag false and sends nothing.
void TTreeFrm::CloseWaitDisplay()
{
    // A command closes its display once, at success or when it is done, whichever comes first.
    if (!FWaitDisplayOpen)
        return;
    FWaitDisplayOpen = false;
    (void)Platform::SendMessage(PaneAppWindow(), Qvd_ns::QXM_WM_QV5APP_SHOW_PROGRESS, 0, 0);
    if (Qvd_ns::IQVProjectManager* manager = TreeFrmProjectManager())
        (void)manager->SetActionFlag(false);
}

// Pairs the frame's name with the function that creates it; the constructor hands the same object
// to TBaseFrame. The extern declaration in the header gives this constant external linkage.
const Qvd_ns::TQVFrameClass FrameClass_TTreeFrm{u"TTreeFrm", &CreateFrameOf<TTreeFrm>};

}  // namespace Quorvel_ns
