#include "FontInfoFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

TFontInfoFrm::TFontInfoFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TFontInfoFrm)
    , VSTFontTypes(CreateElementList(this, "VSTFontTypes", {u"#", u"Name"}))
    , pnlProperties(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(VSTFontTypes))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("FontInfoFrm"));
    CreateControls();
    FEditors = CreatePanelEditors(pnlProperties, FController, u"GENERIC_GUI_FRAME");
    BindActions(FController, {{Qxm_ctrls::ecaAdd, btnAdd},
                              {Qxm_ctrls::ecaAdd, mnuAdd},
                              {Qxm_ctrls::ecaDelete, btnRemove},
                              {Qxm_ctrls::ecaDelete, mnuRemove}});
}

TFontInfoFrm::~TFontInfoFrm()
{
    FEditors.reset();
}

void TFontInfoFrm::CreateControls()
{
    auto* outer = new QHBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", "Font Types");
    auto* list = new QVBoxLayout(GroupBox1);
    VSTFontTypes->setParent(GroupBox1);
    list->addWidget(VSTFontTypes, 1);
    btnAdd = CreateActionButton(GroupBox1, "btnAdd", "Add");
    btnRemove = CreateActionButton(GroupBox1, "btnRemove", "Remove");
    AddButtonRow(list, {btnAdd, btnRemove});
    outer->addWidget(GroupBox1, 1);

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    mnuAdd = CreateActionItem(PopupMenu1, "mnuAdd", "Add");
    mnuRemove = CreateActionItem(PopupMenu1, "mnuRemove", "Remove");
    PopupMenu1->addActions({mnuAdd, mnuRemove});
    PopUpOver(VSTFontTypes, PopupMenu1);

    (void)HostLayout(pnlProperties, "pnlProperties");
    outer->addWidget(pnlProperties, 1);
}

const Qvd_ns::TQVFrameClass FrameClass_TFontInfoFrm{u"TFontInfoFrm", &CreateFrameOf<TFontInfoFrm>};

}  // namespace Quorvel_ns
