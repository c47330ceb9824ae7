#include "CategoryFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

TCategoryFrm::TCategoryFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TCategoryFrm)
    , VSTCategories(CreateElementList(this, "VSTCategories", {u"#", u"Label"}))
    , PanelRight(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(VSTCategories))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("CategoryFrm"));
    CreateControls();
    FEditors = CreatePanelEditors(PanelRight, FController, u"GENERIC_GUI_FRAME");
    FController.SetNotifyAppOnFocus(true);
    BindActions(FController, {{Qxm_ctrls::ecaAdd, btnAdd},
                              {Qxm_ctrls::ecaAdd, mnuAdd},
                              {Qxm_ctrls::ecaDelete, btnRemove},
                              {Qxm_ctrls::ecaDelete, mnuRemove}});
}

TCategoryFrm::~TCategoryFrm()
{
    FEditors.reset();
}

void TCategoryFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", " Categories");
    auto* list = new QVBoxLayout(GroupBox1);
    VSTCategories->setParent(GroupBox1);
    list->addWidget(VSTCategories, 1);
    btnAdd = CreateActionButton(GroupBox1, "btnAdd", "Add");
    btnRemove = CreateActionButton(GroupBox1, "btnRemove", "Remove");
    AddButtonRow(list, {btnAdd, btnRemove});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    mnuAdd = CreateActionItem(PopupMenu1, "mnuAdd", "Add");
    mnuRemove = CreateActionItem(PopupMenu1, "mnuRemove", "Remove");
    PopupMenu1->addActions({mnuAdd, mnuRemove});
    PopUpOver(VSTCategories, PopupMenu1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", " Edit Category");
    auto* edit = new QVBoxLayout(GroupBox2);
    PanelRight->setParent(GroupBox2);
    (void)HostLayout(PanelRight, "PanelRight");
    edit->addWidget(PanelRight, 1);
    splitter->setStretchFactor(1, 1);
}

void TCategoryFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
    FollowEditMode(*FEditors, FController);
}

void TCategoryFrm::InitFrame()
{
    UpdateFrame();
}

void TCategoryFrm::ExitFrame()
{
    (void)FEditors->SetActive(false);
}

const Qvd_ns::TQVFrameClass FrameClass_TCategoryFrm{u"TCategoryFrm", &CreateFrameOf<TCategoryFrm>};

}  // namespace Quorvel_ns
