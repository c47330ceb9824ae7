// The undo texts, action texts, property changes and rename preparation of a project
// controller.

#include "QVBOBaseFixture.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>

#include <gtest/gtest.h>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using Testing::TGainItem;

// Three items with the distinct gains 0, 1 and 2, and an editing controller over them. The cases
// rely on these starting values, for example on "Mic 2" already having the gain "1".
class QVBOBaseTexts : public Testing::QVBOBaseFixture
{
protected:
    QVBOBaseTexts()
    {
        // Captions are keyed by class and property name, and the class part is written without its
        // namespace. The undo texts below take "Gain" and "Auth group" from here.
        App.Provider.PropertyCaptions[u"TGainItem::Gain"] = u"Gain";
        App.Provider.PropertyCaptions[u"TGainItem::AuthGroup"] = u"Auth group";
        Mic1 = &AddItem(u"Mic 1", u"0");
        Mic2 = &AddItem(u"Mic 2", u"1");
        Mic3 = &AddItem(u"Mic 3", u"2");
        Ctrl = MakeController();
    }

    /// Runs the change of "Gain" on the items with the value and the caller's text of it.
    bool ChangeGain(const std::vector<TGainItem*>& items, const UString& value, const UString& text)
    {
        // Value and typed text travel as separate parameters: the first is what the property
        // receives, the second can appear in the undo text. A test can therefore make them differ
        // and see which one was used.
        TQXMEditCtrlDragObject* params = Params(*Ctrl, ecaSetProperty, items);
        (void)params->SetParam<UString>(ParamPropertyName, u"Gain");
        (void)params->SetParam<UString>(ParamPropertyValue, value);
        (void)params->SetParam<UString>(ParamPropertyValueStr, text);
        return Ctrl->PerformAction(ecaSetProperty, params);
    }

    /// The undo text of an (un)assignment of the provider to "AuthGroup" on the items.
    UString
    AssignText(const std::vector<TGainItem*>& items, bool assign, Bo_ns::IQXMClass* provider)
    {
        TQXMEditCtrlDragObject* params = Params(*Ctrl, ecaAssignItemID, items);
        (void)params->SetParam<UString>(ParamProperty, u"AuthGroup");
        (void)params->SetParam<bool>(ParamValue, assign);
        // A null provider is left out entirely, so the controller sees a missing parameter and not
        // one that holds null.
        if (provider)
            (void)params->SetParam<Bo_ns::IQXMClass*>(ParamProvider, provider);
        // This asks for the text alone; the action is not performed, so the items keep their state
        // between calls.
        return Ctrl->GetActionUndoText(ecaAssignItemID, params);
    }

    TGainItem* Mic1 = nullptr;
    TGainItem* Mic2 = nullptr;
    TGainItem* Mic3 = nullptr;
    std::unique_ptr<Qvlogic_ns::TEditControllerQVBOBase> Ctrl;
};

TEST_F(QVBOBaseTexts, AChangeOfOneItemNamesItsLabelCaptionAndTheTypedValue)
{
    ASSERT_TRUE(ChangeGain({Mic1}, u"-6", u"-6 dB"));
    EXPECT_EQ(GainOf(*Mic1), "-6");
    EXPECT_EQ(LastStepText(), "Set Mic 1 Gain '-6 dB'");
}

TEST_F(QVBOBaseTexts, WithoutTypedTextTheNewValueIsNamed)
{
    ASSERT_TRUE(ChangeGain({Mic2}, u"-12", u""));
    EXPECT_EQ(LastStepText(), "Set Mic 2 Gain '-12'");
}

TEST_F(QVBOBaseTexts, AChangeOfSeveralItemsNamesTheFirstItemsNewValueWithoutLabel)
{
    // The typed "+3 dB" must not show up: with three items the text is built from the value "3",
    // and no label is named.
    ASSERT_TRUE(ChangeGain({Mic1, Mic2, Mic3}, u"3", u"+3 dB"));
    EXPECT_EQ(GainOf(*Mic3), "3");
    EXPECT_EQ(LastStepText(), "Set Gain '3'");
}

TEST_F(QVBOBaseTexts, TypedValuesAreTextNotPatterns)
{
    // Value and typed text both hold percent sequences. If either were used as a format string,
    // "%%" would shrink to "%" or "%s" would look for an argument; the expected text has them
    // unchanged.
    ASSERT_TRUE(ChangeGain({Mic1}, u"%s%d", u"%s %n %%"));
    EXPECT_EQ(LastStepText(), "Set Mic 1 Gain '%s %n %%'");
}

TEST_F(QVBOBaseTexts, APropertyWithoutCaptionGivesAnEmptyCaption)
{
    App.Provider.PropertyCaptions.clear();
    ASSERT_TRUE(ChangeGain({Mic1}, u"-6", u"-6 dB"));
    // The empty caption leaves its place in the text, hence the two spaces between the label and
    // the quoted value.
    EXPECT_EQ(LastStepText(), "Set Mic 1  '-6 dB'");
}

TEST_F(QVBOBaseTexts, AssignmentTextsNameTheProviderAndTheLabelOfASingleItem)
{
    Testing::TGainItem owner(nullptr);
    (void)owner.SetID(3, 0);
    (void)owner.SetLabel(u"Any User");
    // The provider keeps pointers to the owner and this schema, so both are declared before it and
    // outlive it.
    const Bo_ns::TObjectIDSchema schema(u"User", 1, 0, 100, 0, u"(None)", 0, 0, nullptr);
    Bo_ns::TItemIDProvider provider(&owner, nullptr, nullptr, &schema, nullptr);

    EXPECT_EQ(AssignText({Mic1}, false, &provider), u"Unassign Any User from Mic 1 'Auth group'");
    EXPECT_EQ(AssignText({Mic1}, true, &provider), u"Assign Any User to Mic 1 'Auth group'");
    EXPECT_EQ(AssignText({Mic1, Mic2}, false, &provider), u"Unassign Any User from 'Auth group'");
    EXPECT_EQ(AssignText({Mic1, Mic2}, true, &provider), u"Assign Any User to 'Auth group'");
}

TEST_F(QVBOBaseTexts, WithoutProviderOrPropertiesTheFrameworksTextIsUsed)
{
    TQXMEditCtrlDragObject* params = Params(*Ctrl, ecaAssignItemID, {Mic1});
    (void)params->SetParam<UString>(ParamProperty, u"AuthGroup");
    // The qualified name calls the base version directly, past any override. Comparing against it
    // avoids fixing the framework's wording in this test.
    EXPECT_EQ(Ctrl->GetActionUndoText(ecaAssignItemID, params),
              Ctrl->TQXMEditControllerBlockObject::GetActionUndoText(ecaAssignItemID, params));

    // An item the controller does not list has no project object behind an entry.
    Testing::TGainItem stranger(nullptr);
    // The provider is null as well, so this call differs from the first one in its unlisted item
    // and its assign value.
    const UString unlisted = AssignText({&stranger}, true, nullptr);
    TQXMEditCtrlDragObject* strangers = Params(*Ctrl, ecaAssignItemID, {&stranger});
    EXPECT_EQ(unlisted,
              Ctrl->TQXMEditControllerBlockObject::GetActionUndoText(ecaAssignItemID, strangers));
    EXPECT_EQ(Ctrl->GetActionUndoText(ecaSetProperty, nullptr),
              Ctrl->TQXMEditControllerBlockObject::GetActionUndoText(ecaSetProperty, nullptr));
}

TEST_F(QVBOBaseTexts, ActionTypeTexts)
{
    const struct
    {
        TQXMEditControllerAction ActionID;
        const char16_t* Text;
    } cases[] = {
        {201, u"Set Auth group"},
        {226, u"Set Loadable to"},
        {ecaSetProperty, u"Change Property"},
        {ecaRename, u"Rename"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ctrl->GetActionTypeText(c.ActionID), c.Text) << c.ActionID;
}

TEST_F(QVBOBaseTexts, ChangeResultsOfOneAndOfSeveralItems)
{
    struct TCase
    {
        const char* Name;
        std::vector<TGainItem*> Items;
        const char16_t* Property;
        const char16_t* Value;
        std::int32_t Result;
    };
    // The cases run in order on the same items. The second leaves Mic 1 at "5", so setting "1" on
    // both changes Mic 1 alone, as Mic 2 starts at "1": result 1. Repeating it finds both at "1":
    // result 0. Reordering the rows changes the expected numbers.
    const TCase cases[] = {
        {"one item, missing property", {Mic1}, u"Trim", u"5", Bo_ns::prNoSuchProperty},
        {"one item, changed", {Mic1}, u"Gain", u"5", Bo_ns::prChanged},
        {"two items, one changed", {Mic1, Mic2}, u"Gain", u"1", 1},
        {"two items, none changed", {Mic1, Mic2}, u"Gain", u"1", 0},
    };
    for (const TCase& c : cases) {
        TQXMEditCtrlDragObject* params = Params(*Ctrl, ecaSetProperty, c.Items);
        (void)params->SetParam<UString>(ParamPropertyName, c.Property);
        (void)params->SetParam<UString>(ParamPropertyValue, c.Value);
        // The call returns true even for a missing property. The outcome is in ParamResProperty: a
        // property result code for one item, the number of changed items for several.
        EXPECT_TRUE(Ctrl->SetElementsProperty(params)) << c.Name;
        EXPECT_EQ(params->GetParam<std::int32_t>(ParamResProperty), c.Result) << c.Name;
    }
    EXPECT_FALSE(Ctrl->SetElementsProperty(nullptr));
}

TEST_F(QVBOBaseTexts, RenamePreparationOffersTheInfoTextOfOneItemOnly)
{
    TQXMEditCtrlDragObject* one = Params(*Ctrl, ecaRename, {Mic2});
    Ctrl->MultiRename(one);
    EXPECT_EQ(one->GetParamStr(ParamLabelText), Mic2->GetInfoText());
    EXPECT_FALSE(Mic2->GetInfoText().empty());

    TQXMEditCtrlDragObject* two = Params(*Ctrl, ecaRename, {Mic1, Mic2});
    Ctrl->MultiRename(two);
    // With two items no single info text applies, and the parameter holds the base class's text
    // instead.
    EXPECT_EQ(two->GetParamStr(ParamLabelText), u"<Base MultiRename>");

    // Without listed sources the selection counts.
    (void)Ctrl->SelectIndex(0);
    ASSERT_EQ(Ctrl->GetSelectedCount(), 1u);
    // An empty item list makes the controller fall back to its selection, here index 0, which is
    // Mic 1.
    TQXMEditCtrlDragObject* selected = Params(*Ctrl, ecaRename, {});
    Ctrl->MultiRename(selected);
    EXPECT_EQ(selected->GetParamStr(ParamLabelText), Mic1->GetInfoText());
}

TEST_F(QVBOBaseTexts, ARenameAndAChangeAreUndoneWithTheirTexts)
{
    EXPECT_EQ(Ctrl->GetElementCount(nullptr, false, false), 3);

    TQXMEditCtrlDragObject* rename = Params(*Ctrl, ecaRename, {Mic2});
    (void)rename->SetParam<UString>(ParamLabelText, u"Vocal");
    ASSERT_TRUE(Ctrl->PerformAction(ecaRename, rename));
    EXPECT_EQ(Mic2->GetLabel(), u"Vocal");

    ASSERT_TRUE(ChangeGain({Mic2}, u"-6", u"-6 dB"));
    EXPECT_EQ(LastStepText(), "Set Vocal Gain '-6 dB'");

    // Takes back the gain change alone. The rename is an earlier step, so the label stays "Vocal"
    // while the gain returns to the "1" it started with.
    Project.Undo.Undo();
    // The item is fetched from the list again, since an undo may put another object in place of
    // the one Mic2 points to. For the same reason the controller's list is refreshed before the
    // next change.
    auto* restored = dynamic_cast<TGainItem*>(Items[1]);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(GainOf(*restored), "1");
    EXPECT_EQ(restored->GetLabel(), u"Vocal");

    // Done again, the change reads as before.
    Ctrl->UpdateObjectsList();
    ASSERT_TRUE(ChangeGain({restored}, u"-6", u"-6 dB"));
    EXPECT_EQ(GainOf(*restored), "-6");
    EXPECT_EQ(LastStepText(), "Set Vocal Gain '-6 dB'");

    // Two undos are needed to reach the original label: the first takes back the repeated gain
    // change, the second the rename.
    Project.Undo.Undo();
    Project.Undo.Undo();
    auto* original = dynamic_cast<TGainItem*>(Items[1]);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->GetLabel(), u"Mic 2");
}

}  // namespace
