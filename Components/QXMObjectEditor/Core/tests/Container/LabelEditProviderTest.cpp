/*
 * Exercises the label edit provider of a controller: typing marks the field as modified, Enter,
 * leaving the field or Apply turns a pending change into one rename, and Escape takes it back. A
 * fake field plays the control. Its key calls run the handlers the provider has bound and return
 * the key those handlers leave, with 0 for a refused one. TNameController writes each rename into
 * a list the tests compare. The later tests cover binding and unbinding of fields, directly and
 * through the global field factory.
 */
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/FakeLabelField.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Qxm_ctrls;
using Platform::UString;
using Platform::Ui::TControlHandle;
using testing::ElementsAre;

namespace {

// Only the addresses count: they give two distinct handles for controls that do not exist. The
// values are never read.
int NameFieldA = 0;
int NameFieldB = 0;
const TControlHandle NameControlA{&NameFieldA};
const TControlHandle NameControlB{&NameFieldB};
constexpr Platform::Ui::TColor NoColorYet = Testing::TLabelFieldState::NoColorYet;

/// Records every rename as "<name>.Rename(<label>)", with "+P<id>" when a parameter object
/// came along.
class TNameController : public Testing::TTestController
{
public:
    // The base is initialised before the members, so it gets the name while it is still intact,
    // and only then is it moved into FName.
    TNameController(std::string name, std::vector<std::string>& renames)
        : TTestController(nullptr, nullptr, name)
        , FName(std::move(name))
        , FRenames(renames)
    {}
    // Records instead of renaming, so the text of the field stays the sole trace of what was
    // typed. A call with parameters of action 8 is recorded as "ec.Rename(Olda)+P8".
    bool RenameSelection(const UString& label, TQXMEditCtrlDragObject* params) override
    {
        FRenames.push_back(FName + ".Rename(" + Platform::UStringToUtf8(label) + ")"
                           + (params ? "+P" + std::to_string(params->GetActionID()) : ""));
        return true;
    }

private:
    std::string FName;
    // A reference, so several controllers can write into one list and their renames appear in the
    // order they happened.
    std::vector<std::string>& FRenames;
};

class LabelEditProvider : public Testing::TQXMDataTest
{
protected:
    // The order is needed: the control is bound first so that Enter reaches the provider, and the
    // text is set before Enter because the text found on entering is what Escape restores.
    LabelEditProvider()
    {
        Provider().SetControl(std::make_unique<Testing::TFakeLabelField>(Field, NameControlA));
        Field.Text = u"Old";
        Field.Enter();
    }
    TECLabelEditGUIProvider& Provider() { return *Controller.GetLabelEditProvider(); }

    TCapturedFormatter Trace{u"-debug:0x22005"};
    std::vector<std::string> Renames;
    /// Before the controller: its provider gives the field its handlers back when it goes.
    Testing::TLabelFieldState Field;
    TNameController Controller{"ec", Renames};
};

TEST_F(LabelEditProvider, TheHostNameFilterRefusesBlanksAndUmlautsAndTakesLettersDigitsAndSigns)
{
    // Refused keys must leave no trace at all: the key comes back as 0, and neither mark, colour
    // nor text changes. The full stop is refused too, although it occurs in full host names.
    Provider().SetCharFilter(&Bo_ns::CharFilterHostName());
    for (const char16_t refused : UString(u" \u00E4\u00C4.")) {
        EXPECT_EQ(Field.KeyPress(refused), 0) << static_cast<int>(refused);
        EXPECT_FALSE(Provider().IsModified());
    }
    EXPECT_EQ(Field.Color, NoColorYet);
    EXPECT_EQ(Field.Text, u"Old");

    const UString accepted = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_+-";
    for (const char16_t key : accepted)
        EXPECT_EQ(Field.KeyPress(key), key) << static_cast<int>(key);
    EXPECT_TRUE(Provider().IsModified());
    EXPECT_EQ(Field.Color, LabelEditModifiedColor);
    EXPECT_EQ(Field.Text, u"Old" + accepted);
}

// One key under the filter: Left is the key that remains after the provider's handler, 0 if it was
// refused, and Marks tells whether the field then counts as modified.
struct TControlKeyCase
{
    const char* Name;
    char16_t Key;
    Platform::Ui::TShiftState Shift;
    char16_t Left;
    bool Marks;
};

class LabelEditProviderControlKeys : public LabelEditProvider,
                                     public testing::WithParamInterface<TControlKeyCase>
{};

TEST_P(LabelEditProviderControlKeys, UnderTheHostNameFilter)
{
    const TControlKeyCase& row = GetParam();
    Provider().SetCharFilter(&Bo_ns::CharFilterHostName());
    EXPECT_EQ(Field.KeyPress(row.Key, row.Shift), row.Left);
    EXPECT_EQ(Provider().IsModified(), row.Marks);
    // A key that does not mark must not paint either, so the colour is still the one from before
    // any painting and not the unmodified colour.
    EXPECT_EQ(Field.Color, row.Marks ? LabelEditModifiedColor : NoColorYet);
}

// With Control held, a letter arrives as its code minus 64: V is 86 and gives 22, X gives 24, C
// gives 3. These pass the filter although they are not characters it allows, but code 22 without
// Control is treated as text and refused. Paste, cut and backspace change the text and mark it;
// copy, Enter and Escape do not.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    LabelEditProviderControlKeys,
    testing::Values(TControlKeyCase{"Paste", 22, Platform::Ui::ssCtrl, 22, true},
                    TControlKeyCase{"Cut", 24, Platform::Ui::ssCtrl, 24, true},
                    TControlKeyCase{"CopyGoesOnUnmarked", 3, Platform::Ui::ssCtrl, 3, false},
                    TControlKeyCase{"PasteCodeWithoutControl", 22, 0, 0, false},
                    TControlKeyCase{"Backspace", 8, 0, 8, true},
                    TControlKeyCase{"Enter", 13, 0, 13, false},
                    TControlKeyCase{"Escape", 27, 0, 27, false}),
    [](const testing::TestParamInfo<TControlKeyCase>& row) { return std::string(row.param.Name); });

TEST_F(LabelEditProvider, DeleteAndControlVKeyDownsMark)
{
    // The mark is cleared at the start of each round. Otherwise the second key would seem to work
    // because of the first.
    for (const Platform::Ui::TVirtualKey key :
         {Platform::Ui::VK_DELETE, Platform::Ui::TVirtualKey{22}}) {
        (void)Provider().SetModified(false);
        EXPECT_EQ(Field.KeyDown(key), key);
        EXPECT_TRUE(Provider().IsModified()) << key;
    }
    EXPECT_EQ(Field.KeyDown(Platform::Ui::VK_LEFT), Platform::Ui::VK_LEFT);
}

// Blank, umlaut, euro sign and a Chinese character all pass, and the rename gets them unchanged.
// The host name filter would refuse the first two.
TEST_F(LabelEditProvider, TheFirmwareFilterTakesEverythingTypedAndApplyReplacesNothing)
{
    Provider().SetCharFilter(&Bo_ns::CharFilterFWCompliant());
    Field.Text.clear();
    for (const char16_t key : UString(u"a b\u00E4\u20AC\u4E2D!"))
        EXPECT_EQ(Field.KeyPress(key), key);
    EXPECT_EQ(Field.KeyDown(Platform::Ui::VK_RETURN), Platform::Ui::VK_RETURN);
    EXPECT_THAT(Renames, ElementsAre("ec.Rename(a b\u00E4\u20AC\u4E2D!)"));
}

// A filter sees single keys, but pasted text arrives in one piece, so refused characters can get
// in and are replaced when the text is applied: "a b" becomes "a_b".
TEST_F(LabelEditProvider, APastedTextWithRefusedCharactersBecomesTheLabelWithUnderscores)
{
    Provider().SetCharFilter(&Bo_ns::CharFilterHostName());
    EXPECT_EQ(Field.KeyDown(u'V', Platform::Ui::ssCtrl), u'V');
    // Marks the field as modified. Without the mark, Enter would find no change to apply and
    // rename nothing.
    EXPECT_EQ(Field.KeyPress(22, Platform::Ui::ssCtrl), 22);
    Field.Text = u"a b";  // what the paste put in
    (void)Field.KeyDown(Platform::Ui::VK_RETURN);
    EXPECT_THAT(Renames, ElementsAre("ec.Rename(a_b)"));
}

// The parameter is the filter to install, with null for none, so Escape is shown to work the same
// way with and without filtering.
class LabelEditProviderEscape : public LabelEditProvider,
                                public testing::WithParamInterface<const Bo_ns::ICharFilter*>
{};

TEST_P(LabelEditProviderEscape, RestoresTheTextClearsTheColourAndLeavingRenamesNothing)
{
    Provider().SetCharFilter(GetParam());
    (void)Field.KeyPress(u'x');
    EXPECT_EQ(Field.Text, u"Oldx");
    EXPECT_EQ(Field.Color, LabelEditModifiedColor);

    // Escape is sent as key down and then as key press, as a keyboard does, and the second must
    // not undo or mark anything after the first has restored the text.
    EXPECT_EQ(Field.KeyDown(Platform::Ui::VK_ESCAPE), Platform::Ui::VK_ESCAPE);
    (void)Field.KeyPress(27);
    EXPECT_EQ(Field.Text, u"Old");
    EXPECT_EQ(Field.Color, LabelEditUnmodifiedColor);
    EXPECT_FALSE(Provider().IsModified());
    // Leaving a modified field renames, so the mark must already be gone at this point.
    Field.Exit();
    EXPECT_TRUE(Renames.empty());
    EXPECT_EQ(Provider().GetFocusText(), u"");
}

// All three accept the letter x that the test types, so one set of expectations serves them all.
INSTANTIATE_TEST_SUITE_P(Filters,
                         LabelEditProviderEscape,
                         testing::Values(nullptr,
                                         &Bo_ns::CharFilterHostName(),
                                         &Bo_ns::CharFilterFWCompliant()));

// Enter applies the text and clears the mark. Leaving the field goes by that mark as well, which
// keeps the same label from being applied twice.
TEST_F(LabelEditProvider, EnterRenamesOnceAndLeavingRightAfterDoesNotAgain)
{
    (void)Field.KeyPress(u'2');
    EXPECT_EQ(Field.KeyDown(Platform::Ui::VK_RETURN), Platform::Ui::VK_RETURN);
    EXPECT_EQ(Field.KeyPress(13), 13);
    EXPECT_FALSE(Provider().IsModified());
    EXPECT_EQ(Field.Color, LabelEditUnmodifiedColor);
    Field.Exit();
    EXPECT_THAT(Renames, ElementsAre("ec.Rename(Old2)"));
}

TEST_F(LabelEditProvider, LeavingAChangedFieldRenames)
{
    (void)Field.KeyPress(u'!');
    Field.Exit();
    EXPECT_THAT(Renames, ElementsAre("ec.Rename(Old!)"));
    EXPECT_EQ(Provider().GetFocusText(), u"");
}

// Apply called directly and Enter both depend on the mark, so an untouched field never reaches
// RenameSelection.
TEST_F(LabelEditProvider, ApplyWithoutAChangeRenamesNothing)
{
    Provider().Apply();
    (void)Field.KeyDown(Platform::Ui::VK_RETURN);
    EXPECT_TRUE(Renames.empty());
}

// When the event is set, it gets the controller, the bound field and a parameter object it can
// fill in, and the same parameters then go along with the rename. Here they carry action id 8.
TEST_F(LabelEditProvider, TheBeforeRenameEventCompletesAndPassesTheRenameParameters)
{
    std::vector<std::string> seen;
    Provider().SetOnBeforeRename([&](TQXMEditControllerBase* controller, ILabelEditField* control,
                                     TQXMEditCtrlDragObject* params) {
        seen.push_back(std::string(controller == &Controller ? "ec" : "?")
                       + (control == Field.Field ? " field" : " ?")
                       + (params && params->ActionInfo().ReleaseAfterAction ? " release" : ""));
    });
    (void)Field.KeyPress(u'a');
    Provider().Apply();
    EXPECT_THAT(seen, ElementsAre("ec field release"));
    EXPECT_THAT(Renames, ElementsAre("ec.Rename(Olda)+P8"));
}

TEST_F(LabelEditProvider, WithoutTheEventTheParametersGoBackAndNoneIsPassed)
{
    (void)Field.KeyPress(u'a');
    Provider().Apply();
    EXPECT_THAT(Renames, ElementsAre("ec.Rename(Olda)"));
    // The parameter object must go back to the controller when it is not passed on, or it would
    // stay in use.
    EXPECT_TRUE(Controller.TestData().UsedParamObjects.empty());
}

TEST_F(LabelEditProvider, ThroughTheMasterTheSelectingControllerRenames)
{
    Provider().SetRenameThroughMaster(true);
    (void)Field.KeyPress(u'a');
    Provider().Apply();
    // With renaming through the master switched on, the provider's own controller is no substitute
    // when no selecting controller is set.
    EXPECT_TRUE(Renames.empty());  // no selecting controller

    // The text still holds the earlier "a", so typing "b" makes the label "Oldab", and the master
    // gets it instead of "ec".
    TNameController master("master", Renames);
    Controller.SetECSelectDirectly(&master);
    (void)Field.KeyPress(u'b');
    Provider().Apply();
    // The master is a local object and goes before the fixture's controller does, so the pointer
    // has to be taken back first.
    Controller.SetECSelectDirectly(nullptr);
    EXPECT_THAT(Renames, ElementsAre("master.Rename(Oldab)"));
}

TEST_F(LabelEditProvider, BindingASecondFieldGivesTheFirstItsHandlersBack)
{
    // The first field's own handlers, bound before the fixture's provider took it.
    Testing::TLabelFieldState first;
    std::vector<std::string> own;
    first.Handlers.OnEnter = [&own](ILabelEditField&) { own.push_back("enter"); };
    first.Handlers.OnKeyPress = [&own](ILabelEditField&, char16_t&, Platform::Ui::TShiftState) {
        own.push_back("press");
    };
    TNameController controller("other", Renames);
    TECLabelEditGUIProvider& provider = *controller.GetLabelEditProvider();
    provider.SetControl(std::make_unique<Testing::TFakeLabelField>(first, NameControlA));
    first.Enter();
    (void)first.KeyPress(u'a');
    // While bound, the provider's handlers replace those of the field and do not call them.
    EXPECT_TRUE(own.empty());
    EXPECT_TRUE(provider.IsModified());

    // The same control again changes nothing.
    Testing::TLabelFieldState again;
    // The handle decides whether a control is new. For the same handle the newly made field is
    // thrown away, and the pending change survives.
    provider.SetControl(std::make_unique<Testing::TFakeLabelField>(again, NameControlA));
    EXPECT_TRUE(first.Alive);
    EXPECT_FALSE(again.Alive);
    EXPECT_TRUE(provider.IsModified());

    Testing::TLabelFieldState second;
    provider.SetControl(std::make_unique<Testing::TFakeLabelField>(second, NameControlB));
    EXPECT_FALSE(first.Alive);
    EXPECT_FALSE(provider.IsModified());
    // The field had no exit handler of its own, so giving its handlers back must also empty the
    // ones the provider had filled in.
    EXPECT_FALSE(static_cast<bool>(first.Handlers.OnExit));
    first.Field = second.Field;  // any sender will do for the handlers given back
    first.Enter();
    (void)first.KeyPress(u'b');
    EXPECT_THAT(own, ElementsAre("enter", "press"));
    EXPECT_TRUE(static_cast<bool>(second.Handlers.OnExit));
    // Changing to another field drops the pending change of the first without applying it.
    EXPECT_TRUE(Renames.empty());

    // The second field's state is declared after the controller and is destroyed before it, so the
    // provider has to let go of it here.
    provider.SetControl(nullptr);
    EXPECT_FALSE(second.Alive);
    EXPECT_FALSE(static_cast<bool>(second.Handlers.OnEnter));
}

TEST_F(LabelEditProvider, AControlThatIsNoTextFieldIsNeitherTakenOverNorRenamed)
{
    Testing::TLabelFieldState button;
    button.TextField = false;
    std::vector<std::string> own;
    button.Handlers.OnEnter = [&own](ILabelEditField&) { own.push_back("enter"); };
    // Uses the second handle because the fixture has already bound the first, and the same handle
    // again would change nothing.
    Provider().SetControl(std::make_unique<Testing::TFakeLabelField>(button, NameControlB));
    button.Enter();
    EXPECT_THAT(own, ElementsAre("enter"));
    // The mark itself can still be set and reported, but no colour is painted, and Apply has no
    // text to rename with.
    EXPECT_TRUE(Provider().SetModified(true));
    EXPECT_EQ(button.Color, NoColorYet);
    Provider().Apply();
    EXPECT_TRUE(Renames.empty());
    // Unbinds before the local state goes, since the provider lives on in the fixture. It must not
    // run the control's own handlers.
    Provider().SetControl(nullptr);
    EXPECT_THAT(own, ElementsAre("enter"));
}

// The result tells whether the call changed anything, so repeating the current state gives false,
// as does clearing a field that was never modified.
TEST_F(LabelEditProvider, SetModifiedAnswersWhetherTheStateChanged)
{
    EXPECT_FALSE(Provider().SetModified(false));
    EXPECT_TRUE(Provider().SetModified(true));
    EXPECT_FALSE(Provider().SetModified(true));
    EXPECT_TRUE(Provider().SetModified(false));
    EXPECT_EQ(Field.Color, LabelEditUnmodifiedColor);
}

TEST_F(LabelEditProvider, InstallingAFilterIsLoggedWithTheControllersName)
{
    Provider().SetCharFilter(&Bo_ns::CharFilterHostName());
    // A provider without a controller can still take a filter, and the log then names UNKNOWN in
    // place of the controller's label.
    TECLabelEditGUIProvider orphan(nullptr);
    orphan.SetCharFilter(&Bo_ns::CharFilterFWCompliant());
    const std::string expected = "Installed Char Input Filter 'CharsHostName' for EC("
                                 + Platform::UStringToUtf8(Controller.GetLabel()) + ")";
    EXPECT_THAT(Trace.TailsFrom("Installed Char Input Filter"),
                ElementsAre(expected, "Installed Char Input Filter 'CharsFWCompliant' for "
                                      "EC(UNKNOWN)"));
    EXPECT_EQ(orphan.GetCharFilter(), &Bo_ns::CharFilterFWCompliant());
}

// Installs a field factory for the whole program that captures the fixture, so the destructor has
// to replace it with an empty one. Otherwise later tests could call into a fixture that no longer
// exists.
class LabelEditRegistration : public Testing::TQXMDataTest
{
protected:
    LabelEditRegistration()
    {
        SetLabelEditFieldFactory(
            [this](TControlHandle control) -> std::unique_ptr<ILabelEditField> {
                // Stands for a control that cannot be edited as a label; it is not counted in
                // Made.
                if (control != NameControlA)
                    return nullptr;
                ++Made;
                return std::make_unique<Testing::TFakeLabelField>(Field, control);
            });
    }
    ~LabelEditRegistration() override { SetLabelEditFieldFactory({}); }

    std::vector<std::string> Renames;
    Testing::TLabelFieldState Field;
    int Made = 0;
};

// The inner block ends the controller's life while the field state is still there, so the test can
// see that its destructor releases the field and takes the handlers away.
TEST_F(LabelEditRegistration, TheControllerBindsTheFieldTheFactoryMakesAndGivesItBackWhenItGoes)
{
    {
        TNameController controller("ec", Renames);
        controller.RegisterLabelEditControl(NameControlA);
        ASSERT_NE(controller.GetLabelEditProvider()->GetControl(), nullptr);
        EXPECT_EQ(controller.GetLabelEditProvider()->GetControl()->GetControl(), NameControlA);
        Field.Text = u"In";
        Field.Enter();
        (void)Field.KeyPress(u'1');
        (void)Field.KeyDown(Platform::Ui::VK_RETURN);
        EXPECT_THAT(Renames, ElementsAre("ec.Rename(In1)"));

        // A control the factory knows nothing of unbinds the field.
        controller.RegisterLabelEditControl(NameControlB);
        EXPECT_EQ(controller.GetLabelEditProvider()->GetControl(), nullptr);
        EXPECT_FALSE(Field.Alive);
        EXPECT_FALSE(static_cast<bool>(Field.Handlers.OnEnter));

        // Binding the first control once more needs a new field, because the old one was destroyed
        // when the binding ended. That makes two fields in all, as the unknown control produced
        // none.
        controller.RegisterLabelEditControl(NameControlA);
        EXPECT_TRUE(Field.Alive);
    }
    EXPECT_FALSE(Field.Alive);
    EXPECT_FALSE(static_cast<bool>(Field.Handlers.OnKeyDown));
    EXPECT_EQ(Made, 2);
}

TEST_F(LabelEditRegistration, WithoutAFactoryNoFieldIsBound)
{
    // Replaces the factory the fixture has just installed. Registering a control then leaves the
    // provider without a field and must not fail.
    SetLabelEditFieldFactory({});
    TNameController controller("ec", Renames);
    controller.RegisterLabelEditControl(NameControlA);
    EXPECT_EQ(controller.GetLabelEditProvider()->GetControl(), nullptr);
    EXPECT_EQ(Made, 0);
}

}  // namespace
