#pragma once

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Grid/QXMScrollBox.h>
#include <Components/Controls/Splitter/ExtSplitter.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/SubFrameContainer.h>
#include <Quorvel/Frames/SubFrameManager.h>

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

/// The calls the test frames record, "<frame's object name or class>.<operation>"; one per
/// process, emptied by the frame tests' fixture.
TCallLog& FrameLog();

/// A main window that records what it is sent.
class TTestMainForm : public QWidget, public Qvd_ns::IQVMainForm
{
public:
    TTestMainForm();

    Platform::HWND GetMessageHandle() const override { return FWindow.Handle(); }
    std::vector<Platform::TMessage> ReceivedOf(Platform::UINT message) const;

    std::vector<Platform::TMessage> Received;

private:
    Platform::TMessageWindow FWindow;
};

/// The fake editor application with its window behind it, so the controller containers'
/// announcements reach Received.
class TFrameTestApp : public TFakeQV5App
{
public:
    Qxmutil_ns::IQXMAppService* AsAppService() override
    {
        return static_cast<Qxmutil_ns::TQXMAppServiceBase*>(this);
    }
};

/// A test controller that records each time its context is set ("<name>.SetContext").
class TRecordingController : public TTestController
{
public:
    TRecordingController(Qxm_ctrls::IQXMEC_Container* owner, std::string name);

    const std::string& GetTestName() const { return FName; }

protected:
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;

private:
    std::string FName;
};

/// The test frame kind: a tree of two columns on the left, a splitter, a tree of one column on
/// top of the right side and below it a scroll box with three optional panels ("PanelA",
/// "PanelB", "PanelC"), hidden at creation. Its constructor builds ControllersToBuild()
/// controllers in its container, named "c0", "c1", ….
class TTestFrm : public Quorvel_ns::TBaseFrame
{
public:
    explicit TTestFrm(QWidget* owner);
    ~TTestFrm() override;

    static int& ControllersToBuild();

    void InitFrame() override;
    void ExitFrame() override;
    void ShowSubPanel(QWidget* panel) override;
    void SubPanelVisibilityChanged(QWidget* panel, bool visible) override;
    QLabel* GetHintDisplay() override { return HintLabel; }

    /// Runs inside ShowSubPanel.
    std::function<void(QWidget* panel)> OnShowSubPanel;

    Vtfilterablestringtree::TVTFilterableStringTree* Tree1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Tree2 = nullptr;
    Rivavuvsplitter::TExtSplitter* Splitter1 = nullptr;
    Qxmgrid::TQXMScrollBox* ScrollBox = nullptr;
    QWidget* Content = nullptr;
    QFrame* PanelA = nullptr;
    QFrame* PanelB = nullptr;
    QFrame* PanelC = nullptr;
    QLabel* HintLabel = nullptr;
    std::vector<std::unique_ptr<TRecordingController>> Controllers;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TTestFrm;

/// A sub-frame kind that records its hooks and its destruction under its object name.
class TSubFrm : public Quorvel_ns::TBaseFrame
{
public:
    TSubFrm(QWidget* owner, const Qvd_ns::TQVFrameClass& frameClass);
    ~TSubFrm() override;

    void InitFrame() override;
    void ExitFrame() override;
};

class TSubA : public TSubFrm
{
public:
    explicit TSubA(QWidget* owner);
};
extern const Qvd_ns::TQVFrameClass FrameClass_TSubA;

class TSubB : public TSubFrm
{
public:
    explicit TSubB(QWidget* owner);
};
extern const Qvd_ns::TQVFrameClass FrameClass_TSubB;

/// A class whose frame throws while it is built, and one that makes none.
extern const Qvd_ns::TQVFrameClass FrameClass_TFailingFrm;
extern const Qvd_ns::TQVFrameClass FrameClass_TMissingFrm;

/// A frame with a tab bar over a host and a sub-frame manager named "T" over the tabs of
/// TabsToBuild() (by default TSubA "A", TSubB "B", TSubA "A2").
class TTabbedFrm : public Quorvel_ns::TBaseFrame
{
public:
    explicit TTabbedFrm(QWidget* owner);
    TTabbedFrm(QWidget* owner, const Qvd_ns::TQVFrameClass& frameClass);
    ~TTabbedFrm() override;

    using TTabs = std::vector<std::pair<const Qvd_ns::TQVFrameClass*, Platform::UString>>;
    static TTabs& TabsToBuild();
    static TTabs DefaultTabs();

    void InitFrame() override;
    void ExitFrame() override;
    void FillSubFrameList(Quorvel_ns::TSubFrameList& list) override;
    Quorvel_ns::TSubFrameManager* GetSubFrameManager() override { return Manager.get(); }

    QTabBar* Tabs = nullptr;
    QWidget* Host = nullptr;
    std::unique_ptr<Quorvel_ns::TSubFrameManager> Manager;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TTabbedFrm;

/// A tabbed frame that wants to know its sub-frames.
class TContainerFrm : public TTabbedFrm, public Quorvel_ns::ISubFrameContainer
{
public:
    explicit TContainerFrm(QWidget* owner);

    void AttachSubFrame(Quorvel_ns::TBaseFrame* subFrame) override;
    void DetachSubFrame(Quorvel_ns::TBaseFrame* subFrame) override;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TContainerFrm;

/// The frames' surroundings: a fake editor application with settings in an empty registry, a
/// recording main window, a manual clock, and the test frames' settings and log reset.
class TFrameTest : public testing::Test
{
protected:
    TFrameTest();
    ~TFrameTest() override;

    /// A frame of the class, as the main window makes one.
    template <class TKind = Quorvel_ns::TBaseFrame>
    std::unique_ptr<TKind> Make(const Qvd_ns::TQVFrameClass& frameClass)
    {
        Quorvel_ns::TBaseFrame* frame = frameClass.Create(nullptr);
        auto* kind = dynamic_cast<TKind*>(frame);
        if (!kind)
            delete frame;
        return std::unique_ptr<TKind>(kind);
    }
    /// The settings made again, after a test seeded the registry.
    void ReloadConfig();
    /// Moves the clock on and lets the frame's timer look at it.
    void Advance(Quorvel_ns::TBaseFrame& frame, int milliseconds);
    std::vector<Platform::TMessage> MainFormGot(Platform::UINT message) const
    {
        return MainForm.ReceivedOf(message);
    }
    const std::vector<std::string>& Calls() const { return FrameLog().Calls; }

    TCleanRegistryFolder Registry;
    Platform::TManualTimeSource Clock{1'000'000'000, 0};
    TFrameTestApp App;
    TTestMainForm MainForm;
    std::unique_ptr<Quorvel_ns::TQVConfig> Config;
};

}  // namespace Testing
