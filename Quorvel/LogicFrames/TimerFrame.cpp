/*
 * Joins two independent editor sets on one page: one follows the timer list's controller, the
 * other a property controller that has no list. Both are created in the constructor, brought in
 * line by UpdateFrame and released by ExitFrame.
 */
#include "TimerFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QGroupBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

// TimerList is created before FInit takes its handle. FProperties gets a null init record because
// no list control belongs to it.
TTimerFrm::TTimerFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TTimerFrm)
    , Panel3(new QWidget(this))
    , TimerList(CreateElementList(this, "TimerList", {u"#", u"Label"}))
    , Panel5(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(TimerList))
    , FTimers(&GetContainer(), &FInit)
    , FProperties(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("TimerFrm"));
    CreateControls();
    FTimerEditors = CreatePanelEditors(Panel5, FTimers, u"GUI_TIMER_LOGIC");
    FMixerEditors = CreatePanelEditors(Panel3, FProperties, u"GUI_FADERTIMER");
    EditTreeVirtualMixer(FProperties);
    // Of the two controllers, the timer one alone notifies the application on focus.
    FTimers.SetNotifyAppOnFocus(true);
    FProperties.SetNotifyAppOnFocus(false);
}

// Both editor sets go before the resolve callback is cleared, while their controllers still exist.
TTimerFrm::~TTimerFrm()
{
    FMixerEditors.reset();
    FTimerEditors.reset();
    FProperties.SetOnResolveContext(nullptr);
}

void TTimerFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    (void)HostLayout(Panel3, "Panel3");
    outer->addWidget(Panel3);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter, 1);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Central Timers");
    auto* timers = new QVBoxLayout(GroupBox1);
    TimerList->setParent(GroupBox1);
    timers->addWidget(TimerList, 1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Edit Timer");
    auto* edit = new QVBoxLayout(GroupBox2);
    Panel5->setParent(GroupBox2);
    (void)HostLayout(Panel5, "Panel5");
    edit->addWidget(Panel5, 1);
    splitter->setStretchFactor(1, 1);
}

void TTimerFrm::UpdateFrame()
{
    (void)SetCaption(FTimers.GetName());
    // Each set follows its own controller, so one can be active while the other is not.
    FollowEditMode(*FTimerEditors, FTimers);
    FollowEditMode(*FMixerEditors, FProperties);
}

void TTimerFrm::InitFrame()
{
    UpdateFrame();
}

void TTimerFrm::ExitFrame()
{
    // Releasing keeps both containers, so UpdateFrame can still dereference them afterwards.
    FTimerEditors->Release();
    FMixerEditors->Release();
}

const Qvd_ns::TQVFrameClass FrameClass_TTimerFrm{u"TTimerFrm", &CreateFrameOf<TTimerFrm>};

}  // namespace Quorvel_ns
