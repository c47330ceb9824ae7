// The list of a device's older scripts: the limits, adding at the count limit, the trigger
// source picker and the verification through the frame's operations.

#include "../Base/ControllerActions.h"
#include "../Logic/LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/Script.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/Scripts/Ctrlscript.h>
#include <QXMQVLogic/TestSupport/RecordingLogicPicker.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Platform::UString;
using Qvlogic_ns::TEditControllerScript;
using Qvlogic_ns::TQXMEditCtrlInitScript;
using Qxm_ctrls::TQXMEditControllerAction;

// Nothing here talks to a device: Init carries the operations Connect, RunTest and Disconnect,
// which a test replaces with lambdas before it calls Make(), and the members below record what
// they were asked. The limits come from constants of the device's unit part in the hardware
// database, which DefineConst() changes for one test.
class ScriptListTest : public TLogicFixture
{
protected:
    // The constants sit in the database's part and not in the fixture, so they are put back to 0
    // lest a limit outlast its test. UnitPart() can throw, but the loop has entries only if it
    // succeeded before.
    ~ScriptListTest() override
    {
        for (const UString& name : FSetConsts)
            (void)UnitPart().GetDefaultFctBlock(0)->SetConstValue(name, 0);
    }

    // Goes from the device's unit 1 to its type id and from there to the part in the database. If
    // either is missing it throws, so a wrong setup shows up at once.
    Hwinfo_ns::THWPartInfo& UnitPart()
    {
        Qvd_ns::IIOUnit* unit = Device->GetIOUnit(1);
        auto* part =
            unit ? dynamic_cast<Hwinfo_ns::THWPartInfo*>(Database->GetPart(unit->GetTypeID()))
                 : nullptr;
        if (!part)
            throw std::runtime_error("no unit part");
        return *part;
    }
    /// The device's unit part defines the constant from now on.
    void DefineConst(const UString& name, std::int32_t value)
    {
        (void)UnitPart().GetDefaultFctBlock(0)->SetConstValue(name, value);
        // Remembered for the destructor, which resets each name.
        FSetConsts.push_back(name);
    }
    Bo_ns::IBOBaseVector& Scripts() { return *Logic().GetScripts(); }
    // Appends at the end and numbers from 1: the size is read after the insertion, so the first
    // script gets id 1 and the second id 2.
    Qvd_ns::TScript& AddScript(const UString& text)
    {
        auto* script = dynamic_cast<Qvd_ns::TScript*>(Scripts().Insert(Bo_ns::END));
        if (!script)
            throw std::runtime_error("no script");
        (void)script->SetID(Scripts().Size(), 0);
        (void)script->SetPropValue(u"Script", text);
        return *script;
    }
    std::unique_ptr<TEditControllerScript> Make()
    {
        // The controller gets the address of the fixture's Init, which outlives the controllers
        // the tests hold.
        auto controller = std::make_unique<TEditControllerScript>(&Owner, &Init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(&Scripts()), true, nullptr);
        return controller;
    }
    static bool Enabled(TEditControllerScript& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    static bool Tested(Qvd_ns::TScript& script)
    {
        return script.GetPropValue<bool>(u"Tested", false);
    }
    static UString Status(Qvd_ns::TScript& script)
    {
        return script.GetPropertyText(u"Status", nullptr, u"");
    }

    // Its value is unused; its address serves as a handle that the picker test can recognise.
    int LinkControl = 0;
    TRecordingLogicPicker Picker;
    // Declared after LinkControl and Picker, whose addresses it takes.
    TQXMEditCtrlInitScript Init{Platform::Ui::TControlHandle(), &Picker,
                                Platform::Ui::TControlHandle(&LinkControl)};
    // The texts given to RunTest, in order; their number also tells how many scripts were really
    // run.
    std::vector<std::string> Tests;
    UString Answer = u"OK";
    int Connects = 0;
    int Disconnects = 0;

private:
    std::vector<UString> FSetConsts;
};

TEST_F(ScriptListTest, TheActionsInTheirOrder)
{
    auto controller = Make();
    // The vectors are compared entry by entry, so a changed order fails as well as a changed
    // number, name or caption.
    EXPECT_EQ(ActionNames(*controller),
              (std::vector<std::string>{"1 ECA_ADD Add", "7 ECA_DEL Remove", "0 ECA_DUMMMY -",
                                        "5 ECA_CUT Cut", "3 ECA_COPY Copy", "4 ECA_PASTE Paste",
                                        "100 ECA_SOURCE_SEL Source...", "101 ECA_VERIFY Verify",
                                        "102 ECA_VERIFY_OVERRIDE Verify (QXM)"}));
}

TEST_F(ScriptListTest, TheResultTableDecidesByTheLargestKeyword)
{
    struct TCase
    {
        const char16_t* Answer;
        std::int32_t Code;
    };
    // The fifth answer contains keywords for both 1 and 2 and must give 2, wherever they stand in
    // the text. A text without a known keyword gives 0, the same as "OK", and so does an empty
    // one.
    const TCase cases[] = {
        {u"", 0},
        {u"OK", 0},
        {u"Content-type: text/html\nall fine", 0},
        {u"a warning here", 1},
        {u"a warning, then Parse Error on line 3", 2},
        {u"PHP Fatal error: x", 2},
        {u"nothing known", 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TEditControllerScript::ClassifyResult(c.Answer), c.Code)
            << Platform::UStringToUtf8(c.Answer);
}

// The carriage return becomes a blank and the line feed stays, so "a();" is followed by a blank
// and the line numbers don't shift. Characters go to code page 1252: E9, 80 and a question mark
// for U+4E00. The wrapper defines a function that nothing in the text calls.
TEST_F(ScriptListTest, TheTestTextWrapsTheScriptAndBlanksCarriageReturns)
{
    EXPECT_EQ(TEditControllerScript::BuildTestText(u"a();\r\nb(\u00E9\u20AC\u4E00);"),
              std::string("<?php\nfunction qxm_test_function()\n{\na(); \nb(\xE9\x80?);\n"
                          " error_log(\"OK\", 0);\n}\n?>"));
}

TEST_F(ScriptListTest, TheTextsAndTheTestedImage)
{
    Qvd_ns::TScript& script = AddScript(u"x();");
    auto controller = Make();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x0112002Au);
    EXPECT_EQ(controller->GetElementTypeName(), u"Script");
    EXPECT_EQ(controller->GetCaption(),
              Device->DeviceTypeName() + u" \"" + Device->AsQVO()->GetInfoText() + u"\", Scripts");
    std::int32_t flags = 0;
    Bo_ns::IQXMEditObject* row = controller->GetElementObject(nullptr, 0);
    (void)script.SetPropValue(u"Tested", true);
    // Column 2 shows image 0 for a tested script and 1 for an untested one; -1 in column 1 means
    // no image.
    EXPECT_EQ(controller->GetElementImageIndex(row, 2, flags), 0);
    EXPECT_EQ(controller->GetElementImageIndex(row, 1, flags), -1);
    (void)script.SetPropValue(u"Tested", false);
    EXPECT_EQ(controller->GetElementImageIndex(row, 2, flags), 1);
}

TEST_F(ScriptListTest, AScriptTheTreeShowsStandsForItsVector)
{
    Qvd_ns::TScript& script = AddScript(u"x();");
    auto controller = Make();
    // The tree's current node is a single script, but the list needs the container that holds it,
    // so the controller replaces the one with the other.
    App.FakeNavigator.Node = &script;
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_TRUE(controller->ResolveContext(context, nullptr));
    EXPECT_EQ(context, dynamic_cast<Bo_ns::IBlockObject*>(&Scripts()));
}

TEST_F(ScriptListTest, AddAtTheCountLimitShowsTheMessage)
{
    // Set before Make(), so the controller sees the limit from its start.
    DefineConst(u"RESOURCE.MAX_SCRIPTS", 2);
    auto controller = Make();
    ASSERT_EQ(controller->GetLimit(), 2u);
    controller->AddScript();
    controller->AddScript();
    EXPECT_TRUE(Presenter.Requests().empty());
    ASSERT_EQ(Scripts().Size(), 2u);
    // At the limit the action is switched off, yet AddScript() can be called directly and checks
    // for itself: the third call shows the message and leaves two scripts.
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_SCRIPTS, 1);
    controller->AddScript();
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Text, u"Maximum of Script count reached.");
    EXPECT_EQ(Scripts().Size(), 2u);
}

TEST_F(ScriptListTest, TheSourcePickerGetsTheDeviceTheLinkAndTheSource)
{
    Qvd_ns::TScript& script = AddScript(u"x();");
    auto controller = Make();
    (void)controller->ClearSelection(true);
    EXPECT_FALSE(Enabled(*controller, TEditControllerScript::SourceAction));
    SelectOnly(*controller, {0});
    ASSERT_TRUE(Enabled(*controller, TEditControllerScript::SourceAction));
    Click(*controller, TEditControllerScript::SourceAction);
    // The picker must be set up for the device before it is shown, so the order of the two calls
    // matters.
    const std::string setUp =
        "SetupFor(" + std::to_string(Device->AsQVO()->AsBO()->GetID()) + ",0)";
    EXPECT_EQ(Picker.Calls, (std::vector<std::string>{setUp, "ShowHostForm"}));
    EXPECT_EQ(Picker.Destination.Control, Platform::Ui::TControlHandle(&LinkControl));
    // Compares addresses: the picker works on the script's own Source id.
    EXPECT_EQ(Picker.CurrentValue,
              static_cast<Qvd_ns::ILogicID*>(script.GetPropValue<Qvd_ns::TLogicID>(u"Source")));
}

TEST_F(ScriptListTest, VerifyNeedsTheEditFlagAndVerifyQXMDoesNot)
{
    AddScript(u"x();");
    auto controller = Make();
    SelectOnly(*controller, {0});
    // The edit flag is off and a script is selected, which separates the two actions. Without a
    // selection both are off, whatever the flag.
    EXPECT_FALSE(Enabled(*controller, TEditControllerScript::VerifyAction));
    EXPECT_TRUE(Enabled(*controller, TEditControllerScript::VerifyOverrideAction));
    controller->SetEditAllowed(true);
    EXPECT_TRUE(Enabled(*controller, TEditControllerScript::VerifyAction));
    (void)controller->ClearSelection(true);
    EXPECT_FALSE(Enabled(*controller, TEditControllerScript::VerifyAction));
    EXPECT_FALSE(Enabled(*controller, TEditControllerScript::VerifyOverrideAction));
}

// The limit itself is already too long: with 100, a script of 99 characters runs and one of 100
// gets code 4. The script's own length counts and not that of the wrapped text, which is above 100
// even for the script that passes.
TEST_F(ScriptListTest, AScriptOfTheMaximumLengthIsRefusedBeforeAnythingRuns)
{
    DefineConst(u"RESOURCE.MAX_SCRIPT_LENGTH", 100);
    Qvd_ns::TScript& fits = AddScript(UString(99, u'x'));
    Qvd_ns::TScript& tooLong = AddScript(UString(100, u'x'));
    Init.RunTest = [this](const std::string& text, UString& answer) {
        Tests.push_back(text);
        answer = Answer;
        return true;
    };
    auto controller = Make();
    ASSERT_EQ(controller->GetMaxScriptLength(), 100u);
    // VerifyScript() checks one script and returns the result. It works here without a Connect
    // operation and without the edit flag.
    const Qvlogic_ns::TScriptVerification passed = controller->VerifyScript(&fits);
    EXPECT_EQ(passed.Code, 0);
    EXPECT_EQ(passed.Status, u"OK");
    ASSERT_EQ(Tests.size(), 1u);
    EXPECT_EQ(Tests[0], TEditControllerScript::BuildTestText(UString(99, u'x')));
    const Qvlogic_ns::TScriptVerification refused = controller->VerifyScript(&tooLong);
    EXPECT_EQ(refused.Code, 4);
    EXPECT_EQ(refused.Status, u"Script exeeds maximum size of 100 bytes!");
    // Still the one run from before, so the length is checked ahead of RunTest.
    EXPECT_EQ(Tests.size(), 1u) << "nothing of it was run";
}

TEST_F(ScriptListTest, VerifyingThreeScriptsIsOneStepThatUndoesAll)
{
    DefineConst(u"RESOURCE.MAX_SCRIPT_LENGTH", 100);
    Qvd_ns::TScript* scripts[] = {&AddScript(u"a();"), &AddScript(u"b();"),
                                  &AddScript(UString(120, u'c'))};
    // Each flag starts as the opposite of what verifying will give, so both the change and the
    // undo can be seen on all three scripts.
    const bool before[] = {false, true, true};
    for (std::size_t index = 0; index < 3; ++index)
        (void)scripts[index]->SetPropValue(u"Tested", before[index]);
    Init.Connect = [this](UString&) {
        ++Connects;
        return true;
    };
    Init.Disconnect = [this] { ++Disconnects; };
    Init.RunTest = [this](const std::string& text, UString& answer) {
        Tests.push_back(text);
        // The first run gives a warning, code 1, which still counts as tested. The second gives a
        // parse error, code 2, which doesn't. Upper and lower case make no difference to the
        // keywords.
        answer = Tests.size() == 1 ? u"a Warning" : u"PARSE ERROR in line 1";
        return true;
    };
    auto controller = Make();
    controller->SetEditAllowed(true);
    SelectOnly(*controller, {0, 1, 2});
    const std::uint32_t steps = UndoStepCount();
    controller->Verify();
    // One connection serves the whole selection and is closed once at the end.
    EXPECT_EQ(Connects, 1);
    EXPECT_EQ(Disconnects, 1);
    // The third script has 120 characters against a limit of 100 and is refused without a run, but
    // its status is recorded like the others.
    EXPECT_EQ(Tests.size(), 2u);
    EXPECT_TRUE(Tested(*scripts[0]));
    EXPECT_EQ(Status(*scripts[0]), u"a Warning");
    EXPECT_FALSE(Tested(*scripts[1]));
    EXPECT_EQ(Status(*scripts[1]), u"PARSE ERROR in line 1");
    EXPECT_FALSE(Tested(*scripts[2]));
    EXPECT_EQ(Status(*scripts[2]), u"Script exeeds maximum size of 100 bytes!");
    ASSERT_EQ(UndoStepCount(), steps + 1);
    // rfind with position 0 can only match at the start, so this checks the beginning of the
    // step's text and leaves the rest open.
    EXPECT_EQ(LastUndoText().rfind("Verify Script", 0), 0u) << LastUndoText();
    Undo();
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(Tested(*scripts[index]), before[index]) << index;
}

TEST_F(ScriptListTest, AFailedConnectIsShownAndNothingIsRecorded)
{
    Qvd_ns::TScript& script = AddScript(u"a();");
    (void)script.SetPropValue(u"Status", u"before");
    Init.Connect = [](UString& error) {
        // The percent sign must come through to the message unchanged, so the error text may not
        // be treated as a format string.
        error = u"100% gone";
        return false;
    };
    auto controller = Make();
    controller->SetEditAllowed(true);
    SelectOnly(*controller, {0});
    Presenter.Expect(Qvlogic_ns::QV5_MSG_ERROR_TEXT, 1);
    controller->Verify();
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Text, u"100% gone");
    // The old status stays, because a failed connect ends the verification before any script is
    // looked at.
    EXPECT_EQ(Status(script), u"before");
}

// Three stages of missing operations: without Connect nothing is touched; with Connect but no
// RunTest the script ends untested with an empty status; with a RunTest that fails, the code is 3
// and its answer becomes the status.
TEST_F(ScriptListTest, WithoutConnectVerifyDoesNothingAndWithoutRunTestAScriptIsNotTested)
{
    Qvd_ns::TScript& script = AddScript(u"a();");
    (void)script.SetPropValue(u"Status", u"before");
    {
        auto controller = Make();
        SelectOnly(*controller, {0});
        controller->Verify();
        EXPECT_EQ(Status(script), u"before");
    }
    DefineConst(u"RESOURCE.MAX_SCRIPT_LENGTH", 100);
    Init.Connect = [](UString&) { return true; };
    auto controller = Make();
    SelectOnly(*controller, {0});
    // Runs although SetEditAllowed() was not called: the flag governs whether the action is
    // enabled, not Verify() itself.
    controller->Verify();
    EXPECT_FALSE(Tested(script));
    EXPECT_EQ(Status(script), u"");
    Init.RunTest = [](const std::string&, UString& answer) {
        answer = u"no device";
        return false;
    };
    // A new controller is made after RunTest was set, as Make() is called after Init is complete
    // in the other tests too.
    auto failing = Make();
    SelectOnly(*failing, {0});
    EXPECT_EQ(failing->VerifyScript(&script).Code, 3);
    EXPECT_EQ(failing->VerifyScript(&script).Status, u"no device");
}

// The override needs no operations in Init: it connects to nothing and runs nothing, but sets
// Tested and the status "OK" for the whole selection as one undo step.
TEST_F(ScriptListTest, VerifyQXMMarksTheSelectionTestedInOneStep)
{
    Qvd_ns::TScript& first = AddScript(u"a();");
    Qvd_ns::TScript& second = AddScript(u"b();");
    // Both start untested, so the flags checked below must come from the override.
    for (Qvd_ns::TScript* script : {&first, &second})
        (void)script->SetPropValue(u"Tested", false);
    auto controller = Make();
    SelectOnly(*controller, {0, 1});
    const std::uint32_t steps = UndoStepCount();
    controller->VerifyOverride();
    EXPECT_TRUE(Tested(first));
    EXPECT_TRUE(Tested(second));
    EXPECT_EQ(Status(second), u"OK");
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

}  // namespace Testing
