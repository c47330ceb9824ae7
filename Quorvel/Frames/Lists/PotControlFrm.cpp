/*
 * Lists the pot controls of one logic container beside the editors of the selected one. The
 * controller is the hub: the list reaches it through FInit, buttons and menu items are bound to
 * its actions, and the editors are built on it. Which vector it works on is decided by
 * TreePotControls, which its resolve callback asks. InitFrame refreshes caption and editor state,
 * and ExitFrame turns the editors off.
 */
#include "PotControlFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr int PotControlListWidth = 200;

Bo_ns::IBlockObject* PotControlsOf(Qvd_ns::ILogic* logic)
{
    return logic ? dynamic_cast<Bo_ns::IBlockObject*>(logic->GetPotControls()) : nullptr;
}

}  // namespace

// Climbs from the tree's object towards the root and lets the nearest logic or device decide. From
// an element of the vector, for instance, the loop steps up to the vector, whose parent is the
// logic, and returns the vector. A logic or device without pot controls ends the search with null;
// no ancestor further up is tried.
Bo_ns::IBlockObject* TreePotControls()
{
    for (Bo_ns::IBlockObject* node = TreeObject(); node; node = node->GetParent()) {
        if (auto* logic = dynamic_cast<Qvd_ns::ILogic*>(node))
            return PotControlsOf(logic);
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(node))
            return PotControlsOf(device->GetLogic());
        // The vector itself, or an element below it.
        if (auto* logic = dynamic_cast<Qvd_ns::ILogic*>(node->GetParent());
            logic && PotControlsOf(logic) == node)
            return node;
    }
    return nullptr;
}

// The list has to exist before FInit, which takes its handle, and FInit before FController, which
// takes its address. Members are initialised in the order the header declares them, so moving a
// declaration there can break this chain.
TPotControlFrm::TPotControlFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TPotControlFrm)
    , VSTPCs(CreateElementList(this, "VSTPCs", {u"#", u"Label"}))
    , Panel1(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(VSTPCs), nullptr)
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("PotControlFrm"));
    CreateControls();
    FEditors = CreatePanelEditors(Panel1, FController, u"GUI_POTCONTROL_CONFIG");
    FController.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                       Qxm_ctrls::IQXMEditController*,
                                       Bo_ns::IBlockObject*& context) {
        // Looked up anew at each call, so no object is held between calls. When no vector is found
        // the context becomes null and the callback still returns true.
        context = TreePotControls();
        return true;
    });
    FController.SetNotifyAppOnFocus(true);
    // The buttons and menu items are null until CreateControls has run, so the binding has to
    // follow it.
    BindActions(FController, {{Qxm_ctrls::ecaAdd, DetectAddButton},
                              {Qxm_ctrls::ecaAdd, mnuAdd},
                              {Qxm_ctrls::ecaDelete, DetectRemoveButton},
                              {Qxm_ctrls::ecaDelete, mnuRemove},
                              {Qxm_ctrls::ecaCut, CUT1},
                              {Qxm_ctrls::ecaCopy, COPY1},
                              {Qxm_ctrls::ecaPaste, PASTE1}});
    mnuRemove->setShortcut(QKeySequence(Qt::Key_Delete));
    (void)SetCaption(FController.GetName());
}

TPotControlFrm::~TPotControlFrm()
{
    FEditors.reset();
    FController.SetOnResolveContext(nullptr);
}

void TPotControlFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Potentiometer Controls");
    GroupBox1->setMinimumWidth(PotControlListWidth);
    auto* controls = new QVBoxLayout(GroupBox1);
    VSTPCs->setParent(GroupBox1);
    SetColumnWidths(*VSTPCs, {30, 100});
    // A flat list: the root's indent would leave two-digit numbers no room in the "#" column.
    VSTPCs->SetPaintOptions(VSTPCs->PaintOptions & ~Virtualtrees::toShowRoot);
    controls->addWidget(VSTPCs, 1);
    DetectAddButton = CreateActionButton(GroupBox1, "DetectAddButton", "Add");
    DetectRemoveButton = CreateActionButton(GroupBox1, "DetectRemoveButton", "Remove");
    AddButtonRow(controls, {DetectAddButton, DetectRemoveButton});

    LVListPopup = CreateMenu(this, "LVListPopup");
    mnuAdd = CreateActionItem(LVListPopup, "mnuAdd", "Add");
    mnuRemove = CreateActionItem(LVListPopup, "mnuRemove", "Remove");
    COPY1 = CreateActionItem(LVListPopup, "COPY1", "COPY");
    PASTE1 = CreateActionItem(LVListPopup, "PASTE1", "PASTE");
    CUT1 = CreateActionItem(LVListPopup, "CUT1", "CUT");
    // The order of these calls is the order in the menu: Add, Remove, a separator, then COPY,
    // PASTE, CUT.
    LVListPopup->addActions({mnuAdd, mnuRemove});
    LVListPopup->addSeparator();
    LVListPopup->addActions({COPY1, PASTE1, CUT1});
    PopUpOver(VSTPCs, LVListPopup);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Control Definition");
    auto* edit = new QVBoxLayout(GroupBox2);
    Panel1->setParent(GroupBox2);
    (void)HostLayout(Panel1, "Panel1");
    edit->addWidget(Panel1, 1);
    // Index 1 is GroupBox2, the second group created in the splitter, so extra width goes to the
    // editors and not to the list.
    splitter->setStretchFactor(1, 1);
}

void TPotControlFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
    FollowEditMode(*FEditors, FController);
}

void TPotControlFrm::InitFrame()
{
    UpdateFrame();
}

void TPotControlFrm::ExitFrame()
{
    (void)FEditors->SetActive(false);
}

const Qvd_ns::TQVFrameClass FrameClass_TPotControlFrm{u"TPotControlFrm",
                                                      &CreateFrameOf<TPotControlFrm>};

}  // namespace Quorvel_ns
