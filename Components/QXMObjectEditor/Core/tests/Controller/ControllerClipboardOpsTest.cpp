/*
 * Drives copy, cut and paste of a controller against a test clipboard and a test undo manager, and
 * compares labels, selection and closed undo steps afterwards. A paste puts its first object into
 * the selected element when ecaReplace is enabled and adds the rest as new elements; a finished
 * cut is told which originals to spare. Tests with one setup use the fixture's Ctrl, while the
 * table tests build a new controller for each case but share Clipboard and Undo, so they must
 * empty those records between cases.
 */
#include "ControllerOperationsFixture.h"

namespace {

using ClipStrings = std::vector<std::string>;

// Extends the operations fixture with elements that belong to no controller, so a paste can be
// tested without a copy or cut before it.
class ControllerClipboardOps : public ControllerOperations
{
protected:
    /// Puts outside elements into the clipboard as a copy (3) or a cut (5).
    void Offer(std::int32_t mode, const std::vector<const char16_t*>& labels)
    {
        // An offer replaces the clipboard's content; objects of an earlier offer would otherwise
        // be pasted along.
        Clipboard.Clear();
        for (const char16_t* label : labels) {
            Outside.push_back(std::make_unique<Testing::TTestElement>());
            Outside.back()->Label = label;
            Clipboard.AddObject(nullptr, mode, Outside.back().get());
        }
    }

    // Owns the offered elements until the end of the test, since the clipboard is handed plain
    // pointers. Each element sits in its own allocation, so its address stays valid when the
    // vector grows. Offer only appends, so an index here counts over all offers of a test.
    std::vector<std::unique_ptr<Testing::TTestElement>> Outside;
};

// Both actions replace what the clipboard held: after copying two elements and cutting one, the
// count is 1 and not 3. A cut only marks its elements; they stay in place until a paste finishes
// it.
TEST_F(ControllerClipboardOps, CopyAndCutPutTheSelectionIntoTheClipboard)
{
    Fill({u"a", u"b", u"c"});
    Select({0, 2});
    EXPECT_TRUE(Ctrl.PerformAction(ecaCopy, nullptr));
    EXPECT_EQ(Clipboard.GetCount(), 2u);
    EXPECT_EQ(Clipboard.GetMode(), ecaCopy);
    EXPECT_EQ(Clipboard.GetSourceContext(), &Ctrl.Elements);
    Select({1});
    EXPECT_TRUE(Ctrl.PerformAction(ecaCut, nullptr));
    EXPECT_EQ(Clipboard.GetCount(), 1u);
    EXPECT_EQ(Clipboard.GetMode(), ecaCut);
    EXPECT_EQ(Clipboard.GetText(), u"\"b\"");
    // Neither changes the elements, so neither is an undo step.
    EXPECT_EQ(Ctrl.Labels(), (ClipStrings{"a", "b", "c"}));
    EXPECT_TRUE(Undo.TopSteps.empty());
}

// These methods are called directly, past the action protocol, to show that each one copes with a
// missing clipboard by itself.
TEST_F(ControllerClipboardOps, CopyWithoutClipboardDoesNothing)
{
    Fill({u"a"});
    Select({0});
    Ctrl.SetClipboard(nullptr);
    EXPECT_FALSE(Ctrl.CopyToClipboard());
    EXPECT_FALSE(Ctrl.CutToClipboard());
    EXPECT_FALSE(Ctrl.HasClipboardContent(&Ctrl.Elements));
    EXPECT_FALSE(Ctrl.CanPasteClipboard(&Ctrl.Elements));
    EXPECT_FALSE(Ctrl.UpdateClipboardState());
}

TEST_F(ControllerClipboardOps, PasteWithReplaceCopiesTheFirstObjectIntoTheSelectedElement)
{
    struct TCase
    {
        std::int32_t Mode;
        // Name of the step the paste opens inside the action's own step. The outer one is called
        // "Copy/Paste Element" for a cut as well, so a pasted cut closes "Cut/Paste Element" first
        // and "Copy/Paste Element" second.
        const char* InnerStep;
        // One inner list for each cut that was finished, with the labels of the elements to spare.
        // An empty outer list means that no cut was finished, {{"x"}} that one was and spared x,
        // and {{}} that one was and spared nothing.
        std::vector<ClipStrings> FinishedCuts;
    };
    const TCase cases[] = {
        {ecaCopy, "Copy/Paste Element", {}},
        // The element that took the content is not removed by the cut.
        {ecaCut, "Cut/Paste Element", {{"x"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        TOpsController controller;
        controller.SetUndoManager(&Undo);
        controller.SetClipboard(&Clipboard);
        controller.EnabledActions().Include(ecaReplace);
        for (const char16_t* label : {u"a", u"b", u"c"})
            (void)controller.Elements.Add(label);
        controller.SetContext(&controller.Elements, true, nullptr);
        (void)controller.ClearSelection(false);
        (void)controller.SelectIndices({1}, false, false);
        Offer(c.Mode, {u"x"});
        // The controller is new in each pass, but the undo manager and the clipboard are not, so
        // their records have to be emptied here.
        Undo.Steps.clear();
        Undo.TopSteps.clear();
        Clipboard.FinishedCuts.clear();

        EXPECT_TRUE(controller.PerformAction(ecaPaste, nullptr));
        // Index 1 was selected, so "b" takes the content and becomes "x" in place. The empty
        // Sources in the next check confirm that no element was added.
        EXPECT_EQ(controller.Labels(), (ClipStrings{"a", "x", "c"}));
        EXPECT_TRUE(controller.Sources.empty());
        EXPECT_EQ(controller.Pasted, ClipStrings{"x"});
        EXPECT_EQ(Clipboard.FinishedCuts, c.FinishedCuts);
        EXPECT_EQ(Undo.Steps, (ClipStrings{c.InnerStep, "Copy/Paste Element"}));
        EXPECT_EQ(Undo.TopSteps, ClipStrings{"Copy/Paste Element"});
        EXPECT_EQ(Undo.Depth, 0);
        EXPECT_FALSE(controller.IsGUILocked());
    }
}

// The selected "a" takes x, and y is added at the end. Sources therefore holds one entry, the
// second offered element.
TEST_F(ControllerClipboardOps, OnlyTheFirstObjectReplacesTheOthersAreAdded)
{
    Fill({u"a", u"b"});
    Ctrl.EnabledActions().Include(ecaReplace);
    Select({0});
    Offer(ecaCopy, {u"x", u"y"});
    EXPECT_TRUE(Ctrl.PerformAction(ecaPaste, nullptr));
    EXPECT_EQ(Ctrl.Labels(), (ClipStrings{"x", "b", "y"}));
    EXPECT_EQ(Ctrl.Pasted, (ClipStrings{"x", "y"}));
    ASSERT_EQ(Ctrl.Sources.size(), 1u);
    EXPECT_EQ(Ctrl.Sources[0], Outside[1].get());
}

// With the option the pasted elements are the whole selection afterwards. Without it nothing is
// selected, not even "a", which was selected before the paste.
TEST_F(ControllerClipboardOps, PastedElementsAreSelectedExactlyUnderTheOption)
{
    struct TCase
    {
        bool SelectPasted;
        ClipStrings Selected;
    };
    const TCase cases[] = {{true, {"x", "y"}}, {false, {}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.SelectPasted);
        TOpsController controller;
        controller.SetClipboard(&Clipboard);
        controller.SetOption(ecoSelectPasted, c.SelectPasted);
        for (const char16_t* label : {u"a", u"b"})
            (void)controller.Elements.Add(label);
        controller.SetContext(&controller.Elements, true, nullptr);
        (void)controller.SelectIndices({0}, false, false);
        Offer(ecaCopy, {u"x", u"y"});

        EXPECT_TRUE(controller.PerformAction(ecaPaste, nullptr));
        EXPECT_EQ(controller.Labels(), (ClipStrings{"a", "b", "x", "y"}));
        EXPECT_EQ(controller.SelectedLabels(), c.Selected);
    }
}

// One failed object does not make the paste fail: the action answers true. The object lands in the
// list of originals to spare, because removing it as cut would lose its content altogether.
TEST_F(ControllerClipboardOps, AFailedAddSkipsItsObjectAndTheCutKeepsIt)
{
    Fill({u"a"});
    Ctrl.FailCreate = true;
    Offer(ecaCut, {u"x"});
    EXPECT_TRUE(Ctrl.PerformAction(ecaPaste, nullptr));
    EXPECT_EQ(Ctrl.Labels(), ClipStrings{"a"});
    EXPECT_EQ(Clipboard.FinishedCuts, std::vector<ClipStrings>{{"x"}});
    EXPECT_TRUE(Ctrl.Pasted.empty());
}

TEST_F(ControllerClipboardOps, APasteFillsTheNewElementAlsoWhenNothingSelectsIt)
{
    Fill({u"a"});
    // With this option off nothing selects the added element, so the paste has to find its target
    // without the help of the selection.
    Ctrl.SetOption(ecoAutoSelectFirst, false);
    Offer(ecaCut, {u"x"});
    EXPECT_TRUE(Ctrl.PerformAction(ecaPaste, nullptr));
    // The copy holds the content, so the cut may take the original.
    EXPECT_EQ(Ctrl.Labels(), (ClipStrings{"a", "x"}));
    EXPECT_EQ(Ctrl.Pasted, ClipStrings{"x"});
    EXPECT_EQ(Clipboard.FinishedCuts, std::vector<ClipStrings>{{}});
}

// A failure in the middle of a paste must leave undo depth, GUI lock and element list in order.
// Through the action two steps close as errors, that of the paste and that of the action around
// it; called directly, there is only the paste's own step, and the exception reaches the caller.
TEST_F(ControllerClipboardOps, AThrowingTargetStillClosesTheUndoStepAndRebuilds)
{
    struct TCase
    {
        const char* Name;
        bool Platform;
    };
    const TCase cases[] = {{"through the action", true}, {"called directly", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOpsController controller;
        controller.SetUndoManager(&Undo);
        controller.SetClipboard(&Clipboard);
        controller.SetOption(ecoSelectPasted, true);
        controller.EnabledActions().Include(ecaReplace);
        (void)controller.Elements.Add(u"a");
        controller.SetContext(&controller.Elements, true, nullptr);
        (void)controller.SelectIndices({0}, false, false);
        Offer(ecaCopy, {u"x"});
        Undo.Steps.clear();
        const int rebuilds = controller.Rebuilds;
        if (c.Platform) {
            controller.ThrowPlatform = true;
            // The action protocol reports the failure and answers false.
            EXPECT_FALSE(controller.PerformAction(ecaPaste, nullptr));
            EXPECT_EQ(Undo.Steps,
                      (ClipStrings{"ERROR - Copy/Paste Element", "ERROR - Copy/Paste Element"}));
        } else {
            controller.ThrowStd = true;
            EXPECT_THROW((void)controller.CutCopyPaste(nullptr), std::runtime_error);
            EXPECT_EQ(Undo.Steps, ClipStrings{"ERROR - Copy/Paste Element"});
        }
        EXPECT_EQ(Undo.Depth, 0);
        // Replacing adds nothing, so the one rebuild is the paste's own last step.
        EXPECT_EQ(controller.Rebuilds, rebuilds + 1);
        EXPECT_FALSE(controller.IsGUILocked());
        // The element had already taken the content when the failure came. The paste does not take
        // this back; the list and the selection show the new label.
        EXPECT_EQ(controller.Labels(), ClipStrings{"x"});
        EXPECT_EQ(controller.GetElementCount(nullptr, false, false), 1);
        EXPECT_EQ(controller.SelectedLabels(), ClipStrings{"x"});
    }
}

// Having no clipboard is no failure here: CutCopyPaste answers true and still does its rebuild,
// whereas copy and cut answer false in the same situation.
TEST_F(ControllerClipboardOps, PasteWithoutClipboardRebuildsOnly)
{
    Fill({u"a"});
    Ctrl.SetClipboard(nullptr);
    const int rebuilds = Ctrl.Rebuilds;
    TQXMEditCtrlDragObject* params = KeptParams(ecaPaste, {Ctrl.At(0)});
    EXPECT_TRUE(Ctrl.CutCopyPaste(params));
    EXPECT_EQ(Ctrl.Rebuilds, rebuilds + 1);
    EXPECT_EQ(Ctrl.Labels(), ClipStrings{"a"});
    // Only a paste from the clipboard gives up the listed elements.
    EXPECT_EQ(params->GetSrcObjects().Count(), 1u);
}

// The answer is kept together with the clipboard's stamp. At stamp 7 the stale "no" stands even
// after an offer; at stamp 8 the controller asks once more, and the second call in a row is
// answered without a question.
TEST_F(ControllerClipboardOps, TheClipboardStateIsAskedOncePerStamp)
{
    Fill({u"a"});
    Clipboard.FixedStamp = 7;
    EXPECT_FALSE(Ctrl.UpdateClipboardState());
    EXPECT_EQ(Ctrl.PasteQuestions, 1);
    Offer(ecaCopy, {u"x"});
    // The stamp stayed, so the controller does not ask again.
    EXPECT_FALSE(Ctrl.UpdateClipboardState());
    EXPECT_EQ(Ctrl.PasteQuestions, 1);
    Clipboard.FixedStamp = 8;
    EXPECT_TRUE(Ctrl.UpdateClipboardState());
    EXPECT_TRUE(Ctrl.UpdateClipboardState());
    EXPECT_EQ(Ctrl.PasteQuestions, 2);
    EXPECT_TRUE(Ctrl.HasClipboardContent(nullptr));
}

// Each step works on what the one before it left selected, so the order of the calls matters: the
// delete hits the element just added, and the rename hits "c", which the delete left selected.
TEST_F(ControllerClipboardOps, AddDeleteRenameCopyCutPasteRunAsOneUndoStepEach)
{
    Fill({u"a", u"b", u"c"});
    Ctrl.SetOption(ecoSelectPasted, true);
    // Checks after each action that no undo step and no GUI lock is left over, so a leak shows at
    // the action that caused it.
    const auto step = [this](TQXMEditControllerAction actionID) {
        SCOPED_TRACE(actionID);
        EXPECT_TRUE(Ctrl.PerformAction(actionID, nullptr));
        EXPECT_EQ(Undo.Depth, 0);
        EXPECT_FALSE(Ctrl.IsGUILocked());
    };

    step(ecaAdd);
    EXPECT_EQ(Ctrl.Labels(), (ClipStrings{"a", "b", "c", "new"}));
    EXPECT_EQ(Ctrl.SelectedLabels(), ClipStrings{"new"});

    step(ecaDelete);
    EXPECT_EQ(Ctrl.Labels(), (ClipStrings{"a", "b", "c"}));
    // After the last element is deleted, the selection moves to the one that is now last.
    EXPECT_EQ(Ctrl.SelectedLabels(), ClipStrings{"c"});

    EXPECT_TRUE(Ctrl.RenameSelection(u"Input", nullptr));
    EXPECT_EQ(Ctrl.Labels(), (ClipStrings{"a", "b", "Input"}));
    EXPECT_EQ(Ctrl.SelectedLabels(), ClipStrings{"Input"});

    step(ecaCopy);
    step(ecaPaste);
    EXPECT_EQ(Ctrl.Labels(), (ClipStrings{"a", "b", "Input", "Input"}));
    EXPECT_EQ(Ctrl.SelectedLabels(), ClipStrings{"Input"});
    EXPECT_EQ(Ctrl.GetSelectedIndex(), 3);

    Select({0});
    step(ecaCut);
    EXPECT_EQ(Clipboard.GetMode(), ecaCut);
    step(ecaPaste);
    // Without a factory the clipboard cannot remove the cut element; it was told with an
    // empty skip list, since nothing took the content in place.
    EXPECT_EQ(Ctrl.Labels(), (ClipStrings{"a", "b", "Input", "Input", "a"}));
    EXPECT_EQ(Clipboard.FinishedCuts, std::vector<ClipStrings>{{}});
    EXPECT_EQ(Ctrl.GetSelectedIndex(), 4);

    // Copy and cut are missing here, since they change no elements. Seven actions ran in all, and
    // five of them left a top step.
    EXPECT_EQ(Undo.TopSteps, (ClipStrings{"Add Element", "Delete Element", "Rename Element",
                                          "Copy/Paste Element", "Copy/Paste Element"}));
    // Each of the two pastes closes an inner and an outer step, so three single steps and two
    // pairs make seven entries.
    EXPECT_EQ(Undo.Steps,
              (ClipStrings{"Add Element", "Delete Element", "Rename Element", "Copy/Paste Element",
                           "Copy/Paste Element", "Cut/Paste Element", "Copy/Paste Element"}));
    // A pasted element is told when it is added, before it takes the content.
    EXPECT_EQ(Changes, (std::vector<TOpsChange>{
                           {"new", 1}, {"-", 2}, {"Input", 3}, {"new", 1}, {"new", 1}}));
}

}  // namespace
