/*
 * Hosts the pages for the global control objects behind one tab bar. The constructor builds the
 * nested widgets and gives the tab bar and the page area, Panel1, to FManager. FillSubFrameList
 * supplies the page classes and their captions, with no condition on any of them.
 */
#include "GlobalControlFrame.h"

#include <Quorvel/Frames/Lists/GlobalPotFrm.h>
#include <Quorvel/Frames/SubFrameList.h>
#include <Quorvel/FunctionFrames/ChannelSetupFrame.h>
#include <Quorvel/FunctionFrames/GLabelFrame.h>
#include <Quorvel/SystemFrames/GlobalLogicFrame.h>
#include <Quorvel/SystemFrames/GlobalResourcesFrame.h>

#include <QTabBar>

namespace Quorvel_ns {

// The order follows the nesting: the panel first, then its two children, then the manager that
// takes their pointers. The header declares the members in this same order, which is what decides
// it.
TGlobalControlFrm::TGlobalControlFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TGlobalControlFrm)
    , GlobalControlPanel(new QWidget(this))
    , GlobalTabControl(new QTabBar(GlobalControlPanel))
    , Panel1(new QWidget(GlobalControlPanel))
    , FManager(this, u"GlobalControl", GlobalTabControl, Panel1)
{
    setObjectName(QStringLiteral("GlobalControlFrm"));
    GlobalControlPanel->setObjectName(QStringLiteral("GlobalControlPanel"));
    GlobalTabControl->setObjectName(QStringLiteral("GlobalTabControl"));
    GlobalTabControl->setExpanding(false);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    LayOutSubFrameTabs(*this, *GlobalControlPanel, *GlobalTabControl, *Panel1);
}

// FManager is destroyed as a member, before the QWidget base destructor deletes the child widgets
// whose pointers it was given.
TGlobalControlFrm::~TGlobalControlFrm() = default;

void TGlobalControlFrm::FillSubFrameList(TSubFrameList& list)
{
    list.Add(FrameClass_TGlobalLogicFrm, u"Logic");
    list.Add(FrameClass_TGlobalResourcesFrm, u"Resources");
    list.Add(FrameClass_TGlobalPotFrm, u"Potentiometer");
    list.Add(FrameClass_TChannelSetupFrm, u"Channel Snapshot Types");
    list.Add(FrameClass_TGLabelFrm, u"Global Labels");
}

void TGlobalControlFrm::InitFrame()
{
    (void)SetCaption(u"Global Control");
}

const Qvd_ns::TQVFrameClass FrameClass_TGlobalControlFrm{u"TGlobalControlFrm",
                                                         &CreateFrameOf<TGlobalControlFrm>};

}  // namespace Quorvel_ns
