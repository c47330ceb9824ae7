/*
 * Shows the control links that belong to the application's tree selection, the conditions of the
 * selected link, and an editor panel for each of the two lists. Data comes in through two
 * resolvers: the links controller gets its context from TreeControlLinks, and the conditions
 * controller gets its own from the link selected in the first list. The constructor creates the
 * widgets and menus before it binds actions and editors to them, and the destructor takes the
 * connections down starting with the conditions, which depend on the links. UpdateFrame lets the
 * editors follow their controllers' modes, and ExitFrame releases them.
 */
#include "ControlLinkFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Audio/ControlLink.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// Null for a missing logic as well as for one without control links, so callers can pass on what
// they got unchecked.
Bo_ns::IBlockObject* ControlLinksOf(Qvd_ns::ILogic* logic)
{
    return logic ? dynamic_cast<Bo_ns::IBlockObject*>(logic->GetControlLinks()) : nullptr;
}

}  // namespace

// Climbs from the tree selection towards the root and stops at the first node that leads to a
// logic. With a link selected, the link itself matches nothing; its parent, the vector, is then
// recognised because it is the control links object of its own parent, and is returned. Null
// without an application, without a selection, or when the root is passed with no match.
Bo_ns::IBlockObject* TreeControlLinks()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    for (Bo_ns::IBlockObject* node = app ? app->GetTreeSelection(true) : nullptr; node;
         node = node->GetParent()) {
        // The nearest logic or device decides, even if it has no control links: the result is then
        // null and the search does not go on to nodes further up.
        if (auto* logic = dynamic_cast<Qvd_ns::ILogic*>(node))
            return ControlLinksOf(logic);
        // A device stands for its own logic, so selecting the device shows the same links as
        // selecting the logic below it.
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(node))
            return ControlLinksOf(device->GetLogic());
        // The vector itself, or an element below it.
        if (auto* logic = dynamic_cast<Qvd_ns::ILogic*>(node->GetParent());
            logic && ControlLinksOf(logic) == node)
            return node;
    }
    return nullptr;
}

// Both lists are created in the initialiser list because the controllers are built from their
// handles. The two panels are created there as well; CreateControls only moves them into their
// group and gives them a layout.
TControlLinkFrm::TControlLinkFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TControlLinkFrm)
    , VSTCLs(CreateElementList(this, "VSTCLs", {u"#", u"Label"}))
    , PanelCLEdit(new QWidget(this))
    , Conditions(CreateElementList(
          this, "Conditions", {u"#", u"Condition", u"Remote Address", u"Remote Module"}))
    , Panel2(new QWidget(this))
    , FLinkInit(PlatformQt::ToControlHandle(VSTCLs))
    , FLinks(&GetContainer(), &FLinkInit)
    , FConditionInit(PlatformQt::ToControlHandle(Conditions))
    , FConditions(&GetContainer(), &FConditionInit)
{
    setObjectName(QStringLiteral("ControlLinkFrm"));
    CreateControls();
    CreateMenus();
    // The panels need the layouts that CreateControls gives them before editors are hosted there.
    FLinkEditors = CreatePanelEditors(PanelCLEdit, FLinks, u"GENERIC_GUI_FRAME");
    FConditionEditors = CreatePanelEditors(Panel2, FConditions, u"GENERIC_GUI_FRAME");

    FLinks.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*, Qxm_ctrls::IQXMEditController*,
                                  Bo_ns::IBlockObject*& context) {
        // The context handed in is replaced whatever it was, also by null when the tree selection
        // leads to no logic.
        context = TreeControlLinks();
        return true;
    });
    // Conditions only of a single selected link: with several the list would mix them.
    FConditions.SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                           Qxm_ctrls::IQXMEditController*,
                                           Bo_ns::IBlockObject*& context) {
        // A count of 0 or 2 gives no link and so a null context; only a count of 1 looks at the
        // selected object, which must also be a control link.
        auto* link = FLinks.GetSelectedCount() == 1
                         ? dynamic_cast<Qvd_ns::IControlLink*>(FLinks.GetFirstSelected())
                         : nullptr;
        context = link ? dynamic_cast<Bo_ns::IBlockObject*>(link->GetConditions()) : nullptr;
        return true;
    });
    // Makes the links controller the one whose selection the conditions depend on. Their resolver,
    // which reads that selection, is already in place at this point.
    FConditions.SetECSelect(&FLinks);
    FLinks.SetNotifyAppOnFocus(true);
    FConditions.SetNotifyAppOnFocus(false);
    // Buttons and menu items share the action ids, so each pair triggers the same controller
    // action. CreateControls and CreateMenus must both have run, as they fill in the pointers read
    // here.
    BindActions(FLinks, {{Qxm_ctrls::ecaAdd, FctAddBtn},
                         {Qxm_ctrls::ecaAdd, ADD1},
                         {Qxm_ctrls::ecaDelete, FctRemoveBtn},
                         {Qxm_ctrls::ecaDelete, DEL1},
                         {Qxm_ctrls::ecaCopy, COPY1},
                         {Qxm_ctrls::ecaPaste, PASTE1}});
    BindActions(FConditions, {{Qxm_ctrls::ecaAdd, ConditionAddBtn},
                              {Qxm_ctrls::ecaAdd, AddCondition1},
                              {Qxm_ctrls::ecaDelete, ConditionRemoveBtn},
                              {Qxm_ctrls::ecaDelete, RemoveCondition1},
                              {Qxm_ctrls::ecaCopy, COPY2},
                              {Qxm_ctrls::ecaPaste, PASTE2}});
    (void)SetCaption(FLinks.GetName());
}

TControlLinkFrm::~TControlLinkFrm()
{
    // The conditions are taken down first: their resolver captures this frame and asks the links
    // controller for its selection, so it must not be left set while the links are dismantled. The
    // editors of each list go before the resolver that supplies its context.
    FConditionEditors.reset();
    FConditions.SetECSelect(nullptr);
    FConditions.SetOnResolveContext(nullptr);
    FLinkEditors.reset();
    FLinks.SetOnResolveContext(nullptr);
}

void TControlLinkFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    // The group is not added by a call of its own: a splitter takes in its child widgets as they
    // are created. The creation order therefore fixes the positions, 0 for this group and 1 for
    // the editing group.
    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Control Links");
    auto* links = new QVBoxLayout(GroupBox1);
    VSTCLs->setParent(GroupBox1);
    links->addWidget(VSTCLs, 1);
    FctAddBtn = CreateActionButton(GroupBox1, "FctAddBtn", "Add");
    FctRemoveBtn = CreateActionButton(GroupBox1, "FctRemoveBtn", "Remove");
    AddButtonRow(links, {FctAddBtn, FctRemoveBtn});

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Control Link");
    auto* edit = new QVBoxLayout(GroupBox2);
    PanelCLEdit->setParent(GroupBox2);
    (void)HostLayout(PanelCLEdit, "PanelCLEdit");
    edit->addWidget(PanelCLEdit, 1);

    // The parent is the editing group, not the splitter, which would otherwise make the conditions
    // a pane of their own. Link editors, conditions and condition editors share the height with
    // equal stretch.
    GroupBox3 = CreateGroup(GroupBox2, "GroupBox3", "Conditions");
    auto* conditions = new QVBoxLayout(GroupBox3);
    Conditions->setParent(GroupBox3);
    conditions->addWidget(Conditions, 1);
    ConditionAddBtn = CreateActionButton(GroupBox3, "ConditionAddBtn", "Add Source");
    ConditionRemoveBtn = CreateActionButton(GroupBox3, "ConditionRemoveBtn", "Remove Source");
    AddButtonRow(conditions, {ConditionAddBtn, ConditionRemoveBtn});
    edit->addWidget(GroupBox3, 1);

    Panel2->setParent(GroupBox2);
    (void)HostLayout(Panel2, "Panel2");
    edit->addWidget(Panel2, 1);
    // Only position 1 has a stretch factor, so width gained when the window grows goes to the
    // editing group.
    splitter->setStretchFactor(1, 1);
}

void TControlLinkFrm::CreateMenus()
{
    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    ADD1 = CreateActionItem(PopupMenu1, "ADD1", "Add");
    DEL1 = CreateActionItem(PopupMenu1, "DEL1", "Remove");
    COPY1 = CreateActionItem(PopupMenu1, "COPY1", "copy");
    PASTE1 = CreateActionItem(PopupMenu1, "PASTE1", "paste");
    PopupMenu1->addActions({ADD1, DEL1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({COPY1, PASTE1});
    PopUpOver(VSTCLs, PopupMenu1);

    // The conditions get a menu of their own because its items are bound to the conditions
    // controller, while those of the first menu act on the links.
    PopupMenu2 = CreateMenu(this, "PopupMenu2");
    AddCondition1 = CreateActionItem(PopupMenu2, "AddCondition1", "Add Source");
    RemoveCondition1 = CreateActionItem(PopupMenu2, "RemoveCondition1", "Remove Source");
    COPY2 = CreateActionItem(PopupMenu2, "COPY2", "copy");
    PASTE2 = CreateActionItem(PopupMenu2, "PASTE2", "paste");
    PopupMenu2->addActions({AddCondition1, RemoveCondition1});
    PopupMenu2->addSeparator();
    PopupMenu2->addActions({COPY2, PASTE2});
    PopUpOver(Conditions, PopupMenu2);
}

void TControlLinkFrm::UpdateFrame()
{
    (void)SetCaption(FLinks.GetName());
    // Each container follows its own controller, so links and conditions can differ in mode.
    FollowEditMode(*FLinkEditors, FLinks);
    FollowEditMode(*FConditionEditors, FConditions);
}

void TControlLinkFrm::InitFrame()
{
    UpdateFrame();
}

void TControlLinkFrm::ExitFrame()
{
    // The containers release what they hold but are themselves kept; the destructor is where they
    // are destroyed.
    FLinkEditors->Release();
    FConditionEditors->Release();
}

// Pairs the class name with the function that creates the frame. The constructor passes this same
// object to the base class.
const Qvd_ns::TQVFrameClass FrameClass_TControlLinkFrm{u"TControlLinkFrm",
                                                       &CreateFrameOf<TControlLinkFrm>};

}  // namespace Quorvel_ns
