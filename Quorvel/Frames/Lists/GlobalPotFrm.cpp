#include "GlobalPotFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr int PotEditorsHeight = 105;

}  // namespace

TGlobalPotFrm::TGlobalPotFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TGlobalPotFrm)
    , GlobalPotList(
          CreateElementList(this, "GlobalPotList", {u"#", u"Label", u"Source potentiometer"}))
    , PotEditPanel(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(GlobalPotList))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("GlobalPotFrm"));
    CreateControls();
    FEditors = CreatePanelEditors(PotEditPanel, FController, u"GUI_GLOBALPOT_OPTIONS");
    FController.SetNotifyAppOnFocus(true);
}

TGlobalPotFrm::~TGlobalPotFrm()
{
    FEditors.reset();
}

void TGlobalPotFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", "Global Potentiometer");
    auto* column = new QVBoxLayout(GroupBox1);
    GlobalPotList->setParent(GroupBox1);
    SetColumnWidths(*GlobalPotList, {50, 200, 250});
    column->addWidget(GlobalPotList, 1);
    PotEditPanel->setParent(GroupBox1);
    (void)HostLayout(PotEditPanel, "PotEditPanel");
    PotEditPanel->setFixedHeight(PotEditorsHeight);
    column->addWidget(PotEditPanel);
    outer->addWidget(GroupBox1);
}

void TGlobalPotFrm::InitFrame()
{
    FollowEditMode(*FEditors, FController);
}

void TGlobalPotFrm::ExitFrame()
{
    FEditors->Release();
}

const Qvd_ns::TQVFrameClass FrameClass_TGlobalPotFrm{u"TGlobalPotFrm",
                                                     &CreateFrameOf<TGlobalPotFrm>};

}  // namespace Quorvel_ns
