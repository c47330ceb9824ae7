// The frame tester over a test frame: the steps it picks, the variants of renames and
// property changes, the lines it writes and the undo it leaves behind.

#include "../Frames/TestFrames.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/TestSupport/ParamProperties.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/VarString2.h>
#include <Quorvel/Tools/FrameTester.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace FrameTesterTests {
namespace {

using Platform::UString;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;
using testing::ElementsAre;

/// A history of plain steps: each performed action adds one, Undo takes the newest away
/// unless it is told to be stuck.
class TStepUndo : public Bo_ns::IUndoManager
{
public:
    void ClearHistory() override { Steps.clear(); }
    void BeginEditOperation() override {}
    void SaveObject(Bo_ns::IBlockObject*,
                    Platform::UStringView,
                    Platform::UStringView,
                    Platform::UStringView) override
    {}
    void DiscardLastSavedObject() override {}
    bool RollbackEditOperation(Platform::UStringView) override { return false; }
    void EndEditOperation(Platform::UStringView) override {}
    void Undo() override
    {
        ++Undone;
        if (!Stuck && !Steps.empty())
            Steps.pop_back();
    }
    void FillHistoryList(Platform::TStringList&, std::time_t) override {}
    void GetHistoryText(UString&, std::time_t) override {}
    Bo_ns::IUndoStep* GetLastStep() override
    {
        return Steps.empty() ? nullptr : Steps.back().get();
    }
    UString GetStatisticsText() const override { return UString(); }
    void SetCallback(Bo_ns::TUndoNotify) override {}
    void SetUndoneCallback(Bo_ns::TUndoNotify) override {}
    std::int32_t IsObjectSaved(const Bo_ns::IDataID*) const override { return 0; }
    std::int32_t GetSavedCount(bool) const override { return 0; }
    bool IsIdle() const override { return true; }
    UString GetLastError() const override { return UString(); }

    void Record() { Steps.push_back(std::make_unique<Bo_ns::TUndoStep>()); }

    std::vector<std::unique_ptr<Bo_ns::TUndoStep>> Steps;
    int Undone = 0;
    bool Stuck = false;
};

/// An element with properties of its own, as data objects have them.
class TPropertyElement : public Testing::TTestElement, public Bo_ns::TQXMPropertyManager
{
public:
    TPropertyElement()
        : Bo_ns::TQXMPropertyManager(nullptr)
    {}
};

/// A controller of the frame that offers the actions the test gives it and records what it
/// is asked to perform: "<id>:<LabelText>|<PropertyValueStr>".
class TTesterController : public Testing::TTestController
{
public:
    TTesterController(Qxm_ctrls::IQXMEC_Container* owner, TStepUndo& undo)
        : Testing::TTestController(owner, nullptr, "tester")
        , FUndo(undo)
    {
        EnabledActions() = Qxm_ctrls::TQXMECActionSet();
    }

    UString GetName() override { return u"ctl"; }
    bool PerformAction(TQXMEditControllerAction actionID, TQXMEditCtrlDragObject* params) override
    {
        std::string entry = std::to_string(actionID) + ":";
        if (params)
            entry += Platform::UStringToUtf8(params->GetParamStr(u"LabelText")) + "|"
                     + Platform::UStringToUtf8(params->GetParamStr(u"PropertyValueStr"));
        Performed.push_back(entry);
        if (Failing.count(actionID) != 0)
            return false;
        FUndo.Record();
        return true;
    }

    /// The element becomes the context's first and the selection.
    void Select(Testing::TTestElement* element)
    {
        SetContext(&Elements, true, nullptr);
        TestData().FSelectedList.Add(
            Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(element)));
    }

    std::vector<std::string> Performed;
    std::set<TQXMEditControllerAction> Failing;

private:
    TStepUndo& FUndo;
};

/// Virtual time that moves 100 ms at each read, so each settling wait passes at once.
class TStridingClock : public Platform::ITimeSource
{
public:
    std::int64_t MonotonicNs() override { return FNs += 100'000'000; }
    std::int64_t WallClockUs() override { return 0; }

private:
    std::int64_t FNs = 0;
};

class FrameTester : public Testing::TFrameTest
{
protected:
    FrameTester()
    {
        Qxm_ctrls::InitParamTypeInfos();
        Testing::TTestFrm::ControllersToBuild() = 0;
        Frame = Make<Testing::TTestFrm>(Testing::FrameClass_TTestFrm);
        App.FakeQVBase.UndoManager = &Undo;
        Controller = std::make_unique<TTesterController>(&Frame->GetContainer(), Undo);
    }
    ~FrameTester() override
    {
        // The frame withdraws and releases its controllers as it goes; they go after it.
        Frame.reset();
        Controller.reset();
        App.FakeQVBase.UndoManager = nullptr;
        Qxm_ctrls::DeinitParamTypeInfos();
    }

    /// Runs a tester over the frame and lets it go; answers the debugger lines.
    std::vector<UString> RunTester()
    {
        const Platform::TDebugOutputCapture capture;
        const Platform::TTimeSourceScope time(Striding);
        {
            Quorvel_ns::TFrameTester tester(Frame.get());
            tester.Run();
        }
        return capture.Lines();
    }

    /// The block-object framework, which the property values and parameters need.
    struct TDataFramework
    {
        TDataFramework() { Bo_ns::InitQXMData(); }
        ~TDataFramework() { Bo_ns::DeinitQXMData(); }
    } DataFramework;
    TStepUndo Undo;
    TStridingClock Striding;
    std::unique_ptr<Testing::TTestFrm> Frame;
    std::unique_ptr<TTesterController> Controller;
};

TEST_F(FrameTester, AFrameWithoutActionsWritesNothingAndChangesNothing)
{
    EXPECT_TRUE(RunTester().empty());
    EXPECT_TRUE(Controller->Performed.empty());
    EXPECT_EQ(Undo.Undone, 0);
}

TEST_F(FrameTester, ARenameIsTriedEmptyFirstThenWithTheLongNameEachRunAndRedone)
{
    Controller->EnabledActions().Include(Qxm_ctrls::ecaRename);
    Controller->Select(Controller->Elements.Add(u"a"));
    const std::vector<UString> lines = RunTester();
    EXPECT_THAT(Controller->Performed, ElementsAre("8:|", "8:|", "8:0123456789ABCDEFGHIJKLMN|",
                                                   "8:0123456789ABCDEFGHIJKLMN|"));
    ASSERT_EQ(lines.size(), 4u);
    const char16_t* const modes[] = {u">> RUN", u">> REDO", u">> RUN", u">> REDO"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const UString& line = lines[i];
        ASSERT_EQ(line.substr(0, 11), u"Running ID(") << i;
        // The id is the CRC-32 of the description that follows it.
        const UString description = line.substr(21);
        EXPECT_EQ(line.substr(0, 21),
                  Platform::Format(u"Running ID(%08X) ", Platform::Crc32Utf16Le(description)));
        EXPECT_EQ(
            description.rfind(Platform::Format(u"State(%s)_EC_ctl_Actn_Rename_Parm(", modes[i]), 0),
            0u)
            << i;
    }
    // Each RUN was undone at once, each REDO by the destruction: no step is left.
    EXPECT_TRUE(Undo.Steps.empty());
    EXPECT_EQ(Undo.Undone, 4);
}

TEST_F(FrameTester, AStringPropertyIsTriedEmptyAtItsMaximumAndOneBeyond)
{
    TPropertyElement element;
    Bo_ns::TBVarString2 name(u"abc", 8, 0);
    Testing::AddObjectProperty(element, u"Name", &name);
    Controller->EnabledActions().Include(Qxm_ctrls::ecaSetProperty);
    Controller->Select(&element);
    (void)RunTester();
    EXPECT_THAT(Controller->Performed, ElementsAre("58:|", "58:|", "58:|XXXXXXXX", "58:|XXXXXXXX",
                                                   "58:|XXXXXXXXX", "58:|XXXXXXXXX"));
    EXPECT_TRUE(Undo.Steps.empty());
}

TEST_F(FrameTester, AFailingActionIsWrittenAsFailedAndNotTriedAgainInItsMode)
{
    constexpr TQXMEditControllerAction own = 100;
    Controller->EnabledActions().Include(own);
    Controller->Failing.insert(own);
    const std::vector<UString> lines = RunTester();
    ASSERT_EQ(Controller->Performed.size(), 2u);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].substr(0, 8), u"FAILED: ");
    EXPECT_EQ(lines[1].substr(8), lines[0].substr(8));
    EXPECT_EQ(lines[3].substr(0, 8), u"FAILED: ");
    EXPECT_TRUE(Undo.Steps.empty());
    EXPECT_EQ(Undo.Undone, 0);
}

TEST_F(FrameTester, SkippedActionsAndActionTwoFiftyFiveAreNeverTried)
{
    for (const TQXMEditControllerAction id :
         {Qxm_ctrls::ecaDelete, Qxm_ctrls::ecaMultiSelect, Qxm_ctrls::ecaReorder,
          Qxm_ctrls::ecaViewDrag, Qxm_ctrls::ecaAssignItemID, TQXMEditControllerAction{255}})
        Controller->EnabledActions().Include(id);
    Controller->Select(Controller->Elements.Add(u"a"));
    EXPECT_TRUE(RunTester().empty());
    EXPECT_TRUE(Controller->Performed.empty());
}

TEST_F(FrameTester, TheDestructionUndoesOlderStepsAndStopsAtOneThatStays)
{
    Undo.Record();
    Undo.Record();
    (void)RunTester();
    EXPECT_TRUE(Undo.Steps.empty());
    Undo.Record();
    Undo.Stuck = true;
    const int before = Undo.Undone;
    (void)RunTester();
    EXPECT_EQ(Undo.Undone, before + 1);
    EXPECT_EQ(Undo.Steps.size(), 1u);
}

}  // namespace
}  // namespace FrameTesterTests
