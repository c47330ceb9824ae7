/*
 * Builds a frame that stacks the list of global labels over a panel of property editors. The list
 * comes first, its handle goes into FInit and FController is built on FInit, so the declaration
 * order of these members matters. CreateControls then moves list and panel into a splitter, and
 * the editors are made last, from the placed panel and the controller.
 */
#include "GLabelFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

TGLabelFrm::TGLabelFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TGLabelFrm)
    , GLabelsList(CreateElementList(
          this,
          "GLabelsList",
          {u"#", u"Description", u"Default Text", u"Master Device", u"Label Infos"}))
    , pnlProperties(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(GLabelsList))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("GLabelFrm"));
    CreateControls();
    FEditors = CreatePanelEditors(pnlProperties, FController, u"GENERIC_GUI_FRAME");
    FController.SetNotifyAppOnFocus(true);
}

// The editors work on FController, so they go while it still exists. The destructor is defined
// here because the header only forward-declares the editor container.
TGLabelFrm::~TGLabelFrm()
{
    FEditors.reset();
}

void TGLabelFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Global Labels");
    auto* labels = new QVBoxLayout(GroupBox1);
    GLabelsList->setParent(GroupBox1);
    labels->addWidget(GLabelsList, 1);

    pnlProperties->setParent(splitter);
    (void)HostLayout(pnlProperties, "pnlProperties");
    splitter->addWidget(pnlProperties);
    // The list and the editors below it share the height.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
}

const Qvd_ns::TQVFrameClass FrameClass_TGLabelFrm{u"TGLabelFrm", &CreateFrameOf<TGLabelFrm>};

}  // namespace Quorvel_ns
