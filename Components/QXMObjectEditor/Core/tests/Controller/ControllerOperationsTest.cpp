/*
 * Drives the controller's element operations (add, remove, rename, set a property, assign a
 * provider's ID) and checks the list, the selection, the change notifications and the undo steps
 * they leave behind. Most tests fill the fixture's controller with labelled elements, select some
 * by index, and then either run an action through PerformAction or call the operation directly
 * with a parameter object. An action that succeeds is expected in Undo.TopSteps under its plain
 * name, one that fails with the prefix "ERROR - ". Two tables build a controller of their own for
 * each case but share the undo manager, so they clear its recorded steps first. The last two tests
 * cover a controller without a context and one without the creating and deleting overrides.
 */
#include "ControllerOperationsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Reads a property as text. The result of the read is not checked, so a property the element lacks
// comes back as the text of an untouched value; the property tests compare that with an empty
// text.
UString OpsPropertyText(Bo_ns::IQXMPropertyManager& properties, const UString& name)
{
    Bo_ns::TQXMPropertyData value;
    (void)properties.GetPropertyValue(name, value);
    return value.ToString();
}

// The same add runs with the auto-selection option on and off. List, count and undo step must come
// out the same, and only the selection may differ.
TEST_F(ControllerOperations, AddSelectsTheNewElementOnlyUnderAutoSelection)
{
    struct TCase
    {
        bool AutoSelect;
        Strings Selected;
    };
    const TCase cases[] = {{true, {"new"}}, {false, {}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.AutoSelect);
        TOpsController controller;
        controller.SetUndoManager(&Undo);
        Undo.TopSteps.clear();
        for (const char16_t* label : {u"a", u"b"})
            (void)controller.Elements.Add(label);
        // The context is set with a and b already in the list, and the selection is cleared right
        // after it. Whatever is selected at the end can therefore only come from the add.
        controller.SetContext(&controller.Elements, true, nullptr);
        (void)controller.ClearSelection(false);
        // Set after the context and the clearing, so that it is the case's own value the add runs
        // under.
        controller.SetOption(ecoAutoSelectFirst, c.AutoSelect);

        EXPECT_TRUE(controller.PerformAction(ecaAdd, nullptr));
        EXPECT_EQ(controller.Labels(), (Strings{"a", "b", "new"}));
        EXPECT_EQ(controller.SelectedLabels(), c.Selected);
        EXPECT_EQ(controller.GetElementCount(nullptr, false, false), 3);
        EXPECT_EQ(Undo.TopSteps, Strings{"Add Element"});
        // The undo manager is shared by the cases. A step left open here would enclose the next
        // case's step, which would then no longer be a top step.
        EXPECT_EQ(Undo.Depth, 0);
    }
}

TEST_F(ControllerOperations, AddTellsTheNewElementOnceAndPassesTheSourceOn)
{
    Fill({u"a"});
    Testing::TTestElement source;
    // The name passed in does not become the label: the element is still called "new". The source,
    // in contrast, must reach the creation unchanged, which Sources shows by its address.
    EXPECT_TRUE(Ctrl.AddNamedElement(u"ignored", nullptr, &source));
    // A change record pairs a label with the kind of change: 1 for this addition, 2 in the removal
    // tests and 3 in the rename test.
    EXPECT_EQ(Changes, (std::vector<TOpsChange>{{"new", 1}}));
    EXPECT_EQ(Ctrl.Sources, std::vector<Bo_ns::IQXMEditObject*>{&source});
    EXPECT_FALSE(Ctrl.IsGUILocked());
}

TEST_F(ControllerOperations, AFailedCreationChangesNothing)
{
    Fill({u"a"});
    Ctrl.FailCreate = true;
    // Taken after Fill, so that rebuilds made by the set-up do not count against the failed add.
    const int rebuilds = Ctrl.Rebuilds;
    EXPECT_FALSE(Ctrl.PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(Ctrl.Labels(), Strings{"a"});
    EXPECT_EQ(Ctrl.Rebuilds, rebuilds);
    EXPECT_TRUE(Changes.empty());
    // A failed action still leaves a step record, under the error name, instead of vanishing from
    // the list.
    EXPECT_EQ(Undo.TopSteps, Strings{"ERROR - Add Element"});
    // The lock has to be released on the failure path too, or the controller would stay locked for
    // whatever is done next.
    EXPECT_FALSE(Ctrl.IsGUILocked());
}

TEST_F(ControllerOperations, RemovingThreeOfWhichOneStaysRemovesTheOthers)
{
    Fill({u"a", u"b", u"c", u"d", u"e"});
    // Indices 1 to 3 are b, c and d. With c kept, only b and d go, which leaves a, c, e. The
    // lowest removed index is 1, and c has moved there from 2, so c is both the element reported
    // and the one selected afterwards.
    Select({1, 2, 3});
    Ctrl.Undeletable = {"c"};
    // One element that refuses does not fail the action; it is enough that another one could go.
    EXPECT_TRUE(Ctrl.PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Ctrl.Labels(), (Strings{"a", "c", "e"}));
    // The element that now stands at the lower removed index, as a deletion.
    EXPECT_EQ(Changes, (std::vector<TOpsChange>{{"c", 2}}));
    EXPECT_EQ(Ctrl.SelectedLabels(), Strings{"c"});
    EXPECT_EQ(Undo.TopSteps, Strings{"Delete Element"});
    EXPECT_FALSE(Ctrl.IsGUILocked());
}

TEST_F(ControllerOperations, RemovingTheLastElementSelectsTheNewLastOne)
{
    Fill({u"a", u"b", u"c"});
    // Index 2 is c, the end of the list. Once it is gone the last valid index is 1, so the
    // selection has to fall back to b, while the notification finds no element to name and is
    // recorded as "-".
    Select({2});
    EXPECT_TRUE(Ctrl.PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Ctrl.Labels(), (Strings{"a", "b"}));
    EXPECT_EQ(Ctrl.SelectedLabels(), Strings{"b"});
    // Nothing stands at the removed index any more.
    EXPECT_EQ(Changes, (std::vector<TOpsChange>{{"-", 2}}));
}

TEST_F(ControllerOperations, RemovingNothingDeletableReportsNoChange)
{
    Fill({u"a", u"b"});
    Select({0});
    Ctrl.Undeletable = {"a"};
    // With the only selected element refusing, nothing goes and the action as a whole fails.
    // Compare the test with three selected elements, where one refusal still counts as success.
    EXPECT_FALSE(Ctrl.PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Ctrl.Labels(), (Strings{"a", "b"}));
    EXPECT_TRUE(Changes.empty());
    EXPECT_EQ(Undo.TopSteps, Strings{"ERROR - Delete Element"});
}

TEST_F(ControllerOperations, RemoveTakesTheListedElementsAndEmptiesTheList)
{
    Fill({u"a", u"b", u"c"});
    Select({0});
    // The list in the parameter object goes before the selection: a is selected, but c is listed,
    // and c is the one removed.
    TQXMEditCtrlDragObject* params = KeptParams(ecaDelete, {Ctrl.At(2)});
    std::vector<std::string> announced;
    // The handler reads the labels of the entries, so it has to be called while the listed
    // elements still exist. The first text it notes is the name of the list itself, the others are
    // its entries.
    Ctrl.FOnRemoveObjects = [&announced](TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
        announced.push_back(Platform::UStringToUtf8(objects.GetName()));
        for (const Bo_ns::TListObject& entry : objects)
            announced.push_back(Platform::UStringToUtf8(entry.GetEditObject()->GetLabel()));
    };
    EXPECT_TRUE(Ctrl.RemoveElement(u"Element", params));
    EXPECT_EQ(Ctrl.Labels(), (Strings{"a", "b"}));
    EXPECT_EQ(announced, (Strings{"RmvObjs", "c"}));
    // Emptying the list keeps the caller's parameter object from pointing at elements that are
    // gone.
    EXPECT_TRUE(params->GetSrcObjects().Empty());
    // The selection starts over at the removed element's neighbour.
    EXPECT_EQ(Ctrl.SelectedLabels(), Strings{"b"});
}

TEST_F(ControllerOperations, RemoveWorksOnTheReselectionListWhileLocked)
{
    Fill({u"a", u"b"});
    Select({1});
    // Locked only after the selection was made, so the reselection list holds b when it is handed
    // over. The removal works on the controller's own list here, and after unlocking b must not be
    // selected again: the selection goes to the remaining a.
    Ctrl.LockGUI();
    EXPECT_TRUE(Ctrl.RemoveObjects(Ctrl.ReselectList(), u"Element"));
    Ctrl.UnlockGUI();
    EXPECT_EQ(Ctrl.Labels(), Strings{"a"});
    EXPECT_EQ(Ctrl.SelectedLabels(), Strings{"a"});
}

TEST_F(ControllerOperations, RemoveWithoutTheDeleteActionRemovesNothing)
{
    Fill({u"a", u"b"});
    Select({0});
    // Taking the action out of the enabled set must block both ways in, the one that falls back on
    // the selection and the one that gets a list.
    Ctrl.EnabledActions().Exclude(ecaDelete);
    EXPECT_FALSE(Ctrl.RemoveElement(u"Element", nullptr));
    Bo_ns::TObjectsList listed;
    listed.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(Ctrl.At(0))));
    EXPECT_FALSE(Ctrl.RemoveObjects(listed, u"Element"));
    // A refused call leaves the caller's list as it was; only a removal that took place empties
    // it.
    EXPECT_EQ(listed.Count(), 1u);
    EXPECT_EQ(Ctrl.Labels(), (Strings{"a", "b"}));
}

TEST_F(ControllerOperations, RemoveWithoutRemoveEventClearsTheMultiSelectView)
{
    Fill({u"a", u"b"});
    Select({0});
    std::vector<std::uint32_t> shown;
    // Notes the size of the list at each call. The test asks only that one of the calls had an
    // empty list, not how many calls there were or in which order they came.
    Ctrl.FOnMultiSelect = [&shown](TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
        shown.push_back(objects.Count());
    };
    EXPECT_TRUE(Ctrl.PerformAction(ecaDelete, nullptr));
    // The view shows no selection while the elements go.
    EXPECT_THAT(shown, testing::Contains(0u));
    EXPECT_EQ(Ctrl.Labels(), Strings{"b"});
}

TEST_F(ControllerOperations, RenameNumbersSeveralElementsInListOrder)
{
    struct TCase
    {
        const char* Name;
        std::vector<const char16_t*> Labels;
        TECIndexSet Selected;
        const char16_t* Label;
        Strings Expected;
        // Whether at least one label changed. It also decides whether the step is expected under
        // its plain or its error name, since a rename without effect counts as failed.
        bool Result;
    };
    // Numbers start at 1 and follow the list, not the order in which the indices are written: {2,
    // 0, 1} still makes a "Input 1". They are added only when several elements are renamed, and an
    // empty label stays empty without one. An element that already has its label uses up its
    // number all the same, so in "unchanged" b becomes "Input 2".
    const TCase cases[] = {
        {"three", {u"a", u"b", u"c"}, {2, 0, 1}, u"Input", {"Input 1", "Input 2", "Input 3"}, true},
        {"one", {u"a", u"b"}, {1}, u"Input", {"a", "Input"}, true},
        // A label that is a format stays text.
        {"format", {u"a", u"b"}, {0, 1}, u"%s%n", {"%s%n 1", "%s%n 2"}, true},
        {"empty", {u"a", u"b"}, {0, 1}, u"", {"", ""}, true},
        // The one that already has its label does not stop the others.
        {"unchanged", {u"Input 1", u"b"}, {0, 1}, u"Input", {"Input 1", "Input 2"}, true},
        {"nothing changes", {u"Input"}, {0}, u"Input", {"Input"}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOpsController controller;
        controller.SetUndoManager(&Undo);
        Undo.TopSteps.clear();
        for (const char16_t* label : c.Labels)
            (void)controller.Elements.Add(label);
        controller.SetContext(&controller.Elements, true, nullptr);
        (void)controller.ClearSelection(false);
        (void)controller.SelectIndices(c.Selected, false, false);
        EXPECT_EQ(controller.RenameSelection(c.Label, nullptr), c.Result);
        EXPECT_EQ(controller.Labels(), c.Expected);
        EXPECT_EQ(Undo.TopSteps, Strings{c.Result ? "Rename Element" : "ERROR - Rename Element"});
    }
}

TEST_F(ControllerOperations, RenameTellsTheFirstRenamedElementAsARename)
{
    Fill({u"a", u"b", u"c"});
    Select({1, 2});
    // b and c both change, but a single notification goes out, naming the first of them under its
    // new label. The two stay selected.
    EXPECT_TRUE(Ctrl.RenameSelection(u"Out", nullptr));
    EXPECT_EQ(Changes, (std::vector<TOpsChange>{{"Out 1", 3}}));
    EXPECT_EQ(Ctrl.SelectedLabels(), (Strings{"Out 1", "Out 2"}));
}

TEST_F(ControllerOperations, RenameSelectionReplacesTheListOfAGivenParameterObject)
{
    Fill({u"a", u"b", u"c"});
    Select({0});
    // The object arrives with b and c listed, but RenameSelection puts the selection in their
    // place. Only a is renamed, and as it is a single element it gets no number.
    TQXMEditCtrlDragObject* params = KeptParams(ecaRename, {Ctrl.At(1), Ctrl.At(2)});
    EXPECT_TRUE(Ctrl.RenameSelection(u"Input", params));
    EXPECT_EQ(Ctrl.Labels(), (Strings{"Input", "b", "c"}));
    // The label given as an argument is handed on inside the parameter object and can be read
    // there after the call.
    EXPECT_EQ(params->GetParamStr(ParamLabelText), u"Input");
}

TEST_F(ControllerOperations, RenameIsRefusedWhileTheRowsAreRefreshed)
{
    Fill({u"a"});
    TQXMEditCtrlDragObject* params = KeptParams(ecaRename, {Ctrl.At(0)});
    (void)params->SetParam<UString>(ParamLabelText, u"b");
    // The parameters are complete, so the update flag alone causes the refusal. The same object
    // works once the flag is off, which shows that the refused call used nothing up.
    Ctrl.SetGUIUpdating(true);
    EXPECT_FALSE(Ctrl.RenameElements(params));
    Ctrl.SetGUIUpdating(false);
    EXPECT_EQ(Ctrl.Labels(), Strings{"a"});
    // Null parameters are answered with false, also when the controller is ready to rename.
    EXPECT_FALSE(Ctrl.RenameElements(nullptr));
    EXPECT_TRUE(Ctrl.RenameElements(params));
    EXPECT_EQ(Ctrl.Labels(), Strings{"b"});
}

TEST_F(ControllerOperations, RenameThroughANamedPropertyWritesTheProperty)
{
    Fill({u"a"});
    TPropertyBlock first;
    first.AddText(u"Caption", u"old");
    TPropertyBlock second;
    second.AddText(u"Caption", u"old");
    // The targets are free-standing blocks, not elements of the controller's list. With a property
    // name given, the label text is written to that property and numbered just as labels are:
    // "Name 1", "Name 2". The property value passed along must have no effect.
    TQXMEditCtrlDragObject* params = KeptParams(ecaRename, {&first, &second});
    (void)params->SetParam<UString>(ParamLabelText, u"Name");
    (void)params->SetParam<UString>(ParamPropertyName, u"Caption");
    (void)params->SetParam<UString>(ParamPropertyValue, u"ignored");
    EXPECT_TRUE(Ctrl.RenameElements(params));
    EXPECT_EQ(OpsPropertyText(first, u"Caption"), u"Name 1");
    EXPECT_EQ(OpsPropertyText(second, u"Caption"), u"Name 2");
    // The labels are not touched.
    EXPECT_EQ(first.Label, u"");
}

TEST_F(ControllerOperations, MultiRenameOffersTheOneNameOrTheMark)
{
    Fill({u"a", u"b"});
    struct TCase
    {
        const char* Name;
        TECIndexSet Selected;
        std::vector<Bo_ns::IQXMEditObject*> Listed;
        const char16_t* Expected;
    };
    // A single candidate offers its own label; none or several offer the fixed mark. A filled list
    // in the parameter object beats the selection: in the third case a and b are selected, but
    // only a is listed, so "a" is offered. The table holds a pointer to a, so it can only be built
    // after Fill.
    const TCase cases[] = {
        {"two selected", {0, 1}, {}, u"<Object MultiRename>"},
        {"one selected", {1}, {}, u"b"},
        {"the list before the selection", {0, 1}, {Ctrl.At(0)}, u"a"},
        {"nothing", {}, {}, u"<Object MultiRename>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Select(c.Selected);
        TQXMEditCtrlDragObject* params = KeptParams(ecaRename, c.Listed);
        Ctrl.MultiRename(params);
        EXPECT_EQ(params->GetParamStr(ParamLabelText), c.Expected);
        params->Reset();
    }
}

TEST_F(ControllerOperations, SetPropertyReportsWhetherAnElementTookTheValue)
{
    Fill({u"a"});
    struct TCase
    {
        const char* Name;
        std::vector<bool> HasGain;
        bool Taken;
    };
    const TCase cases[] = {
        {"two of three", {true, false, true}, true},
        {"none", {false, false}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The blocks are held by pointer because listed keeps their addresses, which must stay
        // valid while this vector grows.
        std::vector<std::unique_ptr<TPropertyBlock>> blocks;
        std::vector<Bo_ns::IQXMEditObject*> listed;
        for (const bool hasGain : c.HasGain) {
            blocks.push_back(std::make_unique<TPropertyBlock>());
            blocks.back()->AddText(hasGain ? u"Gain" : u"Other", u"1");
            listed.push_back(blocks.back().get());
        }
        TQXMEditCtrlDragObject* params = KeptParams(ecaSetProperty, listed);
        (void)params->SetParam<UString>(ParamPropertyName, u"Gain");
        (void)params->SetParam<UString>(ParamPropertyValue, u"2");
        Undo.TopSteps.clear();
        // The action succeeds in both cases. Whether an element took the value is told only by the
        // result parameter, which can be read as a bool or as 0 and 1.
        EXPECT_TRUE(Ctrl.PerformAction(ecaSetProperty, params));
        EXPECT_EQ(params->GetParam<bool>(ParamResProperty), c.Taken);
        EXPECT_EQ(params->GetParam<std::int32_t>(ParamResProperty), c.Taken ? 1 : 0);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // An element without the property must not gain it through the write, so reading it
            // there gives an empty text.
            const UString expected = c.HasGain[i] ? u"2" : u"";
            EXPECT_EQ(OpsPropertyText(*blocks[i], u"Gain"), expected);
        }
        EXPECT_EQ(Undo.TopSteps.size(), 1u);
        // The blocks go at the end of this round, so the parameter object that lists them is reset
        // while they still exist.
        params->Reset();
    }
}

TEST_F(ControllerOperations, AssignAddsAndRemovesTheProviderIDAndDropsFailedImages)
{
    Fill({u"a"});
    TOpsIDBits bits;
    TPropertyBlock holder;
    holder.AddObject(u"AuthGroup", &bits);
    TPropertyBlock without;
    TOpsProvider provider(4);
    // Only holder has the property. The flag ParamValue chooses between adding and removing the
    // provider's ID, which is 4 here.
    TQXMEditCtrlDragObject* params = KeptParams(ecaAssignItemID, {&holder, &without});
    (void)params->SetParam<UString>(ParamProperty, u"AuthGroup");
    (void)params->SetParam<bool>(ParamValue, true);
    (void)params->SetParam<Bo_ns::IQXMClass*>(ParamProvider, &provider);

    EXPECT_TRUE(Ctrl.PerformAction(ecaAssignItemID, params));
    EXPECT_EQ(bits.Ids, std::set<std::uint32_t>{4});
    // Both were saved, the element without the property was taken back again.
    EXPECT_EQ(Undo.Discarded, 1);
    EXPECT_EQ(Undo.LastClosedSaved, 1);
    EXPECT_EQ(Undo.TopSteps.size(), 1u);

    // Assigning again changes nothing, so nothing stays saved.
    Undo.BeginEditOperation();
    // This direct call runs inside the step the test has opened, so the saved count can be read
    // before the step closes: 0 after the repeated assignment, 1 after the removal that follows in
    // the same step.
    EXPECT_FALSE(Ctrl.AssignProperty(params, ecaAssignItemID, u"AuthGroup"));
    EXPECT_EQ(Undo.GetSavedCount(false), 0);
    (void)params->SetParam<bool>(ParamValue, false);
    // With the flag now false the same call takes the 4 out again and leaves the set empty.
    EXPECT_TRUE(Ctrl.AssignProperty(params, ecaAssignItemID, u"AuthGroup"));
    EXPECT_TRUE(bits.Ids.empty());
    EXPECT_EQ(Undo.GetSavedCount(false), 1);
    Undo.EndEditOperation(u"done");
}

TEST_F(ControllerOperations, AssignWithoutProviderOrWhileRefreshingDoesNothing)
{
    Fill({u"a"});
    TOpsIDBits bits;
    TPropertyBlock holder;
    holder.AddObject(u"AuthGroup", &bits);
    TQXMEditCtrlDragObject* params = KeptParams(ecaAssignItemID, {&holder});
    (void)params->SetParam<bool>(ParamValue, true);
    // Property and flag are there, but no provider, so there is no ID to assign.
    EXPECT_FALSE(Ctrl.AssignProperty(params, ecaAssignItemID, u"AuthGroup"));
    TOpsProvider provider(2);
    (void)params->SetParam<Bo_ns::IQXMClass*>(ParamProvider, &provider);
    // Now the provider is there as well, and the update flag alone has to stop the call.
    Ctrl.SetGUIUpdating(true);
    EXPECT_FALSE(Ctrl.AssignProperty(params, ecaAssignItemID, u"AuthGroup"));
    Ctrl.SetGUIUpdating(false);
    EXPECT_TRUE(bits.Ids.empty());
}

TEST_F(ControllerOperations, WithoutAContextEveryOperationAnswersFalse)
{
    // Added directly, without setting a context: the controller has an element but must still
    // refuse. The rename gets a target and a label, and RemoveObjects a filled list, so that empty
    // input is not what stops them.
    Ctrl.Elements.Add(u"a");
    TPropertyBlock block;
    TQXMEditCtrlDragObject* params = KeptParams(ecaRename, {&block});
    (void)params->SetParam<UString>(ParamLabelText, u"x");
    Bo_ns::TObjectsList listed;
    listed.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(Ctrl.At(0))));
    EXPECT_FALSE(Ctrl.AddElement(u"Element", nullptr, nullptr));
    EXPECT_FALSE(Ctrl.AddNamedElement(u"Element", nullptr, nullptr));
    EXPECT_FALSE(Ctrl.RemoveElement(u"Element", params));
    EXPECT_FALSE(Ctrl.RemoveObjects(listed, u"Element"));
    EXPECT_FALSE(Ctrl.RenameElements(params));
    EXPECT_FALSE(Ctrl.RenameSelection(u"x", nullptr));
    EXPECT_FALSE(Ctrl.SetElementsProperty(params));
    EXPECT_FALSE(Ctrl.AssignProperty(params, ecaAssignItemID, u"AuthGroup"));
    EXPECT_FALSE(Ctrl.CopyToClipboard());
    EXPECT_FALSE(Ctrl.CutToClipboard());
    EXPECT_FALSE(Ctrl.CutCopyPaste(params));
    // No add got as far as handing its source to the creation.
    EXPECT_TRUE(Ctrl.Sources.empty());
    EXPECT_EQ(Ctrl.Labels(), Strings{"a"});
    EXPECT_EQ(block.Label, u"");
    EXPECT_EQ(Ctrl.Rebuilds, 0);
}

TEST_F(ControllerOperations, TheBaseNeitherCreatesNorDeletes)
{
    // Mode, delete action, element and context are all in place, so the refusals below come from
    // the base's own answers to creating and deleting, not from an unmet condition.
    Testing::TTestController plain(nullptr, nullptr);
    plain.SetModeDirectly(TQXMControllerMode::cmEdit);
    plain.ListEditObjects = true;
    plain.EnabledActions().Include(ecaDelete);
    Testing::TTestElement* only = plain.Elements.Add(u"a");
    plain.SetContext(&plain.Elements, true, nullptr);
    EXPECT_FALSE(plain.AddElement(u"Element", nullptr, nullptr));
    Bo_ns::TObjectsList listed;
    listed.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(only)));
    EXPECT_FALSE(plain.RemoveObjects(listed, u"Element"));
    EXPECT_EQ(plain.Elements.Size(), 1u);
    // Both setters are also called with a null element and must answer instead of using it.
    EXPECT_FALSE(plain.SetElementLabel(nullptr, u"x", nullptr));
    EXPECT_EQ(plain.SetElementProperty(nullptr, nullptr, u"x", Bo_ns::TQXMPropertyData()),
              Bo_ns::prNoSuchProperty);
}

}  // namespace
