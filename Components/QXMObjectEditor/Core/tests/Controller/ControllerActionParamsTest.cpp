// What the protocol asks and keeps around an action: whether it may run, the objects it saves
// and names, the property changes, and the pool of parameter objects.

#include "ControllerActionsFixture.h"

TEST_F(ControllerActions, IsActionEnabledAsksTheListedElementsForRenameAndPropertyChanges)
{
    // The third argument decides whether the selection is copied into the object, the fourth
    // whether it is released after the action. With false for the third it starts without source
    // objects.
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaRename, {}, false, false);
    for (TQXMEditControllerAction listed : {ecaRename, ecaSetProperty, ecaAssignItemID}) {
        TQXMEditControllerAction id = listed;
        EXPECT_FALSE(Master.IsActionEnabled(id, params)) << listed;
        EXPECT_FALSE(Master.IsActionEnabled(id, nullptr)) << listed;
    }
    // From here one element is selected, which is what the null case looks at.
    SelectFirst(Master);
    TQXMEditControllerAction id = ecaRename;
    EXPECT_TRUE(Master.IsActionEnabled(id, nullptr));
    // A parameter object takes precedence over the selection: its own source list is still empty,
    // so the answer is no although an element is selected.
    EXPECT_FALSE(Master.IsActionEnabled(id, params));
    params->AddSrcObject(static_cast<Bo_ns::IQXMEditObject*>(First));
    EXPECT_TRUE(Master.IsActionEnabled(id, params));
    // Other ids follow the enabled set.
    id = ecaEscapeKey;
    EXPECT_TRUE(Master.IsActionEnabled(id, nullptr));
    // Delete is not in the enabled set by default, which is why tests that perform it include it
    // in EnabledActions() first.
    id = ecaDelete;
    EXPECT_FALSE(Master.IsActionEnabled(id, nullptr));
    // Reset hands the object back to the controller's pool of free ones.
    params->Reset();
}

TEST_F(ControllerActions, TheUndoObjectIsTheContextVectorForAddDeleteAndMultipleRenames)
{
    EXPECT_EQ(Master.GetUndoObject(ecaDelete), nullptr);
    SelectFirst(Master);
    Bo_ns::IBlockObject* vector = static_cast<Bo_ns::IBlockObject*>(&Master.Elements);
    EXPECT_EQ(Master.GetUndoObject(ecaAdd), vector);
    EXPECT_EQ(Master.GetUndoObject(ecaDelete), vector);
    // A rename of one element needs no vector. Once the second element below joins the selection,
    // the count is 2 and the vector is returned.
    EXPECT_EQ(Master.GetUndoObject(ecaRename), nullptr);
    Testing::TTestElement* second = Master.Elements.Add(u"b");
    Master.TestData().FSelectedList.Add(
        Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(second)));
    EXPECT_EQ(Master.GetUndoObject(ecaRename), vector);
    EXPECT_EQ(Master.GetUndoObject(ecaSetProperty), nullptr);

    auto* element = static_cast<Bo_ns::IQXMEditObject*>(First);
    // The qualified call goes past the override in TActionController, so the base's own rule is
    // tested: a rename gives the element itself, a property change gives null.
    EXPECT_EQ(Master.TQXMEditControllerBase::GetActionObject(element, ecaRename),
              static_cast<Bo_ns::IBlockObject*>(First));
    EXPECT_EQ(Master.TQXMEditControllerBase::GetActionObject(element, ecaSetProperty), nullptr);
}

TEST_F(ControllerActions, TheUndoTextsOfPropertyChangesNameTheValue)
{
    TPropertyBlock element;
    element.AddText(u"Name", u"abc");
    // While ActionObject is set, the controller's GetActionObject returns this block for any
    // element and id, so the undo texts can read its properties.
    Master.ActionObject = &element;
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaSetProperty, {}, false, false);
    // Without a source object and a property name the text falls back to the type text followed by
    // "Element".
    EXPECT_EQ(Master.GetActionUndoText(ecaSetProperty, params), u"Change Property Element");
    params->AddSrcObject(static_cast<Bo_ns::IQXMEditObject*>(&element));
    ASSERT_TRUE(params->SetParam<UString>(ParamPropertyName, u"Name"));
    // The quoted value is read from the element's property of that name, not from the parameters:
    // Name holds "abc".
    EXPECT_EQ(Master.GetActionUndoText(ecaSetProperty, params), u"Set Element 'abc'");
    ASSERT_TRUE(params->SetParam<bool>(ParamValue, true));
    // For ecaAssignItemID the boolean ParamValue picks the verb, true for "Assign" and false for
    // "Unassign". The delete text further down ignores it.
    EXPECT_EQ(Master.GetActionUndoText(ecaAssignItemID, params), u"Assign Element 'abc'");
    ASSERT_TRUE(params->SetParam<bool>(ParamValue, false));
    EXPECT_EQ(Master.GetActionUndoText(ecaAssignItemID, params), u"Unassign Element 'abc'");
    EXPECT_EQ(Master.GetActionUndoText(ecaDelete, params), u"Delete Element");
    // A missing property gives an empty value text.
    ASSERT_TRUE(params->SetParam<UString>(ParamPropertyName, u"Other"));
    EXPECT_EQ(Master.GetActionUndoText(ecaSetProperty, params), u"Set Element ''");
    params->Reset();
}

TEST_F(ControllerActions, AChangeOfTheLabelPropertyRunsTheRenamePath)
{
    TPropertyBlock element;
    // The option on the value decides, not the name of the property. Label and Plain are of the
    // same type and differ in vsoIsObjectLabel, and Name is a plain text property; only Label
    // takes the rename path.
    Bo_ns::TBVarString2 label(u"abc", 64, Bo_ns::vsoIsObjectLabel);
    Bo_ns::TBVarString2 plain(u"xyz", 64, 0);
    element.AddObject(u"Label", &label);
    element.AddObject(u"Plain", &plain);
    element.AddText(u"Name", u"abc");
    Master.ActionObject = &element;
    Master.SetUndoManager(&Undo);
    Master.SetContext(&Master.Elements, true, nullptr);
    struct TCase
    {
        const char16_t* property;
        bool renames;
    };
    for (const TCase& change :
         {TCase{u"Label", true}, TCase{u"Plain", false}, TCase{u"Name", false}}) {
        TQXMEditCtrlDragObject* params =
            Master.CreateActionParams(ecaSetProperty, {}, false, false);
        params->AddSrcObject(static_cast<Bo_ns::IQXMEditObject*>(&element));
        ASSERT_TRUE(params->SetParam<UString>(ParamPropertyName, change.property));
        ASSERT_TRUE(params->SetParam<UString>(ParamPropertyValue, u"new"));
        // Cleared in each round, so that the counts below belong to this property alone.
        Log.Calls.clear();
        EXPECT_TRUE(Master.PerformAction(ecaSetProperty, params));
        // RenameElements logs ParamLabelText while the test filled ParamPropertyValue, so "(new)"
        // shows that the new value was handed over as the label text.
        EXPECT_EQ(Log.Count("master.RenameElements(new)"), change.renames ? 1 : 0);
        EXPECT_EQ(Log.Count("master.SetElementsProperty"), change.renames ? 0 : 1);
        // The fake SetElementsProperty writes this result itself, but the fake RenameElements does
        // not, so on the rename path the 1 comes from the action's own code.
        EXPECT_EQ(params->GetParam<std::int32_t>(ParamResProperty), 1);
        params->Reset();
    }
    // The rename now reports failure, which must reach the caller as false.
    Master.RenameResult = false;
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaSetProperty, {}, false, false);
    params->AddSrcObject(static_cast<Bo_ns::IQXMEditObject*>(&element));
    ASSERT_TRUE(params->SetParam<UString>(ParamPropertyName, u"Label"));
    EXPECT_FALSE(Master.PerformAction(ecaSetProperty, params));
    // The failed step reset the parameter object.
    EXPECT_EQ(params->GetParamStr(ParamPropertyName), u"");
    // The bracket is closed even after a failure, and its text carries the prefix "ERROR - ".
    EXPECT_EQ(Undo.Steps.back(), "ERROR - Set Element 'abc'");
}

TEST_F(ControllerActions, ECChangePropertyRunsTheActionOnTheSelection)
{
    SelectFirst(Master);
    Log.Calls.clear();
    // The call builds its own parameter object, performs the action and gives the object back, so
    // no used object may remain afterwards.
    EXPECT_TRUE(ECChangeProperty<std::int32_t>(&Master, 5, u"Level"));
    EXPECT_EQ(Log.Count("master.SetElementsProperty"), 1);
    EXPECT_EQ(Log.Count("master.UpdateObjectsList"), 1);
    EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());

    // SetElementsProperty still returns true here but writes 0 to ParamResProperty. The false
    // result therefore comes from that parameter, and the list is not refreshed.
    Master.PropertyTaken = false;
    Log.Calls.clear();
    EXPECT_FALSE(ECChangeProperty<std::int32_t>(&Master, 5, u"Level"));
    EXPECT_EQ(Log.Count("master.SetElementsProperty"), 1);
    EXPECT_EQ(Log.Count("master.UpdateObjectsList"), 0);

    // Without a selection the action is not enabled.
    Master.TestData().FSelectedList.Clear();
    Master.PropertyTaken = true;
    Log.Calls.clear();
    EXPECT_FALSE(ECChangeProperty<std::int32_t>(&Master, 5, u"Level"));
    EXPECT_EQ(Log.Count("master.SetElementsProperty"), 0);
    // One object served all the calls above, because each gives it back before the next one needs
    // it.
    EXPECT_EQ(Master.MadeParams, 1);
}

TEST_F(ControllerActions, ThePoolReusesAReleasedObjectAndTheControllerFreesEveryOneItMade)
{
    // Declared outside the block because the parameter objects count down into it while the
    // controller is being destroyed.
    int live = 0;
    {
        TActionController owner{"owner", Log};
        // Has to be set before the first object is made, since each object binds to its counter
        // when it is constructed.
        owner.LiveCounter = &live;
        TQXMEditCtrlDragObject* first = owner.CreateActionParams(ecaAdd, {}, false, true);
        EXPECT_EQ(first->GetController(), &owner);
        EXPECT_EQ(first->GetActionID(), ecaAdd);
        EXPECT_TRUE(first->ActionInfo().ReleaseAfterAction);
        EXPECT_EQ(first->ActionInfo().OriginController, &owner);
        EXPECT_EQ(owner.TestData().UsedParamObjects.count(first), 1u);
        // Reset moves the object from the used set to the free set; it is not deleted, so the next
        // request gets the same pointer.
        first->Reset();
        EXPECT_EQ(owner.TestData().FreeParamObjects.count(first), 1u);
        EXPECT_TRUE(owner.TestData().UsedParamObjects.empty());
        TQXMEditCtrlDragObject* again = owner.CreateActionParams(ecaDelete, {}, false, false);
        EXPECT_EQ(again, first);
        EXPECT_EQ(again->GetActionID(), ecaDelete);
        EXPECT_FALSE(again->ActionInfo().ReleaseAfterAction);
        // One is in use, so a second is made; one stays in use, one goes back.
        TQXMEditCtrlDragObject* second = owner.CreateActionParams(ecaDelete, {}, false, false);
        EXPECT_NE(second, first);
        second->Reset();
        // Three requests made two objects: the second request reused the first object, and the
        // third found no free one.
        EXPECT_EQ(owner.MadeParams, 2);
        EXPECT_EQ(live, 2);
        // An object the pools do not hold is neither taken nor given back.
        TQXMEditCtrlDragObject stranger{TControlHandle(), nullptr};
        EXPECT_FALSE(owner.AcquireActionParams(&stranger));
        EXPECT_FALSE(owner.ReleaseActionParams(&stranger));
        // Taken already, given back already.
        EXPECT_FALSE(owner.AcquireActionParams(first));
        // Both calls change nothing: first is already in use and second is already free.
        EXPECT_FALSE(owner.ReleaseActionParams(second));
        // Leaves the freeing to the base's destructor. This works only because LiveCounter points
        // to an integer that outlives the controller.
        owner.KeepParams = true;
    }
    // The base's destructor freed both, the one in use and the spare one.
    EXPECT_EQ(live, 0);
}

TEST_F(ControllerActions, MovingAParameterObjectToAnotherControllerReleasesItFromTheOldPool)
{
    TActionController other{"other", Log};
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaAdd, {}, false, false);
    ASSERT_EQ(Master.TestData().UsedParamObjects.count(params), 1u);
    // The change of controller takes the object out of use at Master, but Master's free set keeps
    // holding it. Naming the same controller again is no change and returns false.
    EXPECT_TRUE(params->SetController(&other));
    EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());
    EXPECT_EQ(Master.TestData().FreeParamObjects.count(params), 1u);
    EXPECT_FALSE(params->SetController(&other));
    params->Reset();
    EXPECT_EQ(params->GetController(), nullptr);
}

TEST_F(ControllerActions, InitActionParamsCopiesTheSelectionOnceUntilTheNextReset)
{
    SelectFirst(Master);
    // With this option the prepared object is marked as owner of its source and hit objects, which
    // the mask below checks together with dcoPrepared.
    Master.GetOptions()->Include(ecoOwnListObjects);
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaRename, {}, true, false);
    EXPECT_EQ(params->GetSrcObjects().Count(), 1u);
    EXPECT_EQ(params->GetOptions() & (dcoPrepared | dcoOwnedSrcObjects | dcoOwnedHitObjects),
              dcoPrepared | dcoOwnedSrcObjects | dcoOwnedHitObjects);
    // An id is taken only while the object has none. After this 0, ecaDelete is accepted by the
    // next call, and ecaAdd is then ignored by the one after it.
    params->SetActionID(0);
    Master.InitActionParams(params, TControlHandle(), ecaDelete, true, true);
    // Prepared already: neither reset nor filled again, but the id is taken.
    EXPECT_EQ(params->GetSrcObjects().Count(), 1u);
    EXPECT_EQ(params->GetActionID(), ecaDelete);
    Master.InitActionParams(params, TControlHandle(), ecaAdd, true, true);
    EXPECT_EQ(params->GetActionID(), ecaDelete);
    params->Reset();
    Master.GetOptions()->Exclude(ecoOwnListObjects);
}

TEST_F(ControllerActions, WithOption17TheApplicationHearsEveryStateAndTheRunningMark)
{
    Testing::TTestApplication app;
    Master.EnabledActions().Include(ecaDelete);
    TQXMEditCtrlDragObject* params = Master.CreateActionParams(ecaDelete, {}, false, false);
    // The state message carries the address of the parameter object as WParam and the state as
    // LParam.
    const auto parameter = reinterpret_cast<Platform::WPARAM>(params);
    // Picks the LParam values of one message in the order they arrived. It reads the application
    // by reference, so after a clear it sees new messages only.
    const auto received = [&app](Platform::UINT message) {
        std::vector<Platform::LPARAM> values;
        for (const Platform::TMessage& sent : app.Received) {
            if (sent.Msg == message)
                values.push_back(sent.LParam);
        }
        return values;
    };
    EXPECT_TRUE(Master.PerformAction(ecaDelete, params));
    EXPECT_TRUE(received(QXM_WM_EC_ACTION_STATE).empty());
    // The running mark goes on and off once.
    EXPECT_EQ(received(QXM_WM_APP_DRAG_OBJECT_STATE).size(), 2u);

    app.Received.clear();
    Master.GetOptions()->Include(ecoActionStateNotify);
    EXPECT_TRUE(Master.PerformAction(ecaDelete, params));
    // The match is exact in number and order: begin, enter, one result, done.
    EXPECT_THAT(received(QXM_WM_EC_ACTION_STATE),
                ElementsAre(eatActionBegin, eatActionEnter, eatActionSucceded, eatActionDone));
    for (const Platform::TMessage& sent : app.Received) {
        if (sent.Msg == QXM_WM_EC_ACTION_STATE) {
            EXPECT_EQ(sent.WParam, parameter);
        }
    }
    params->Reset();
}

TEST_F(ControllerActions, ADeleteARenameAndAPropertyChangeEachMakeOneUndoStep)
{
    TPropertyBlock element;
    element.AddText(u"Name", u"abc");
    Master.EnabledActions().Include(ecaDelete);
    SelectFirst(Master);
    Master.SetUndoManager(&Undo);

    // Without a parameter object the action makes one itself, and the checks at the end show that
    // it was given back.
    EXPECT_TRUE(Master.PerformAction(ecaDelete, nullptr));
    EXPECT_TRUE(Master.PerformAction(ecaRename, nullptr));
    // Set only for the property change, whose text quotes the value of Name.
    Master.ActionObject = &element;
    EXPECT_TRUE(ECChangeProperty<UString>(&Master, u"abc", u"Name"));
    EXPECT_THAT(Undo.Steps, ElementsAre("Delete Element", "Rename Element", "Set Element 'abc'"));
    // Each Begin had its End, so the history is idle again.
    EXPECT_EQ(Undo.Depth, 0);
    // No label text was passed to the rename, hence the empty brackets in the entry.
    EXPECT_EQ(Log.Count("master.RenameElements()"), 1);
    EXPECT_EQ(Log.Count("master.SetElementsProperty"), 1);
    EXPECT_TRUE(Master.TestData().RunningActions.empty());
    EXPECT_TRUE(Master.TestData().UsedParamObjects.empty());
}
