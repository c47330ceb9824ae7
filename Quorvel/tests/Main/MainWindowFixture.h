#pragma once

#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Class/Startup.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Main/QVMain.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// What the main window's test frames did, "<class>.<operation>", in order.
std::vector<std::string>& MainFrameLog();

/// A frame of the editor area: it records its hooks, its caption is given by the test, and it
/// refuses to be left while asked to.
class TShownFrm : public Quorvel_ns::TBaseFrame
{
public:
    explicit TShownFrm(QWidget* owner);
    TShownFrm(QWidget* owner, const Qvd_ns::TQVFrameClass& frameClass);

    static Platform::UString& Caption();
    static bool& Refuse();

    bool CanLeave() override;
    void SelectObject(Bo_ns::IBlockObject* object) override;
    Platform::UString GetCaption() override { return Caption(); }
    void InitFrame() override;
    void ExitFrame() override;

    Bo_ns::IBlockObject* Selected = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TShownFrm;

/// A second kind, to switch between two.
class TOtherFrm : public TShownFrm
{
public:
    explicit TOtherFrm(QWidget* owner);
};
extern const Qvd_ns::TQVFrameClass FrameClass_TOtherFrm;

/// A frame whose constructor throws.
extern const Qvd_ns::TQVFrameClass FrameClass_TBrokenFrm;

/// A controller whose element count the test sets.
class TCountingController : public TTestController
{
public:
    using TTestController::TTestController;
    std::int32_t GetElementCount(Bo_ns::TListObject*, bool, bool) override { return Count; }
    std::int32_t Count = 0;
};

/// A pane of a tool-window page: it takes part in the counts while asked to and answers the
/// query with its controller, and records the page messages.
class TCountingPane : public Quorvel_ns::TBaseFrame
{
public:
    explicit TCountingPane(QWidget* owner);
    ~TCountingPane() override;

    static bool& Counts();

    std::unique_ptr<TCountingController> Controller;
    std::vector<Platform::UINT> Heard;

protected:
    void WndProc(Platform::TMessage& message) override;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TCountingPane;

/// The main window started on the compiled-in database, its new project active, messages
/// answered automatically.
class TMainWindowTest : public TQXMDataTest
{
protected:
    TMainWindowTest();
    ~TMainWindowTest() override;

    void Start();
    Bo_ns::IBlockObject* ProjectRoot() const;

    TCapturedFormatter Log{u"-debug:0x2105"};
    std::unique_ptr<Bo_ns::TQXMStartup> Startup = std::make_unique<Bo_ns::TQXMStartup>();
    std::unique_ptr<Quorvel_ns::TQVMainForm> Form;
};

}  // namespace Testing
