// The keys controller on fader modules: context through a remote controller and the key
// carrier query, the key-edit events, key functions by drop, colours and labels, independent
// and default keys, the clean-up of unused keys, the texts and the sleep rule.

#include "PanelControllerFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/NullConfigControlAction.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/KeyFunctions.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/KeyFunctionsScope.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMQVLogic/QVControls/KeyFunctions/CtrlKeyFunctionTree.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TCtrlKeyFunctionTree;
using Qvlogic_ns::TEditControllerKeys;

namespace {

// IDs looked up in the loaded catalogue by Function. Recall keys can take colours and labels;
// UserDefined serves as the function that a key limited to Recall refuses.
constexpr std::uint16_t UserDefined = 0x0401;
constexpr std::uint16_t Recall = 0x0501;

// A cross-cast from the key interface to the edit object of the same key. Null stays null.
Bo_ns::IQXMEditObject* EditObjectOf(Qvd_ns::IKey* key)
{
    return dynamic_cast<Bo_ns::IQXMEditObject*>(key);
}

}  // namespace

// Most tests go through Follow, which lets the remote show keys and hands its selection to the
// controller, and then call Run or PerformAction. Edit events are read back from the messages the
// application has received.
class KeysTest : public PanelControllerFixture
{
protected:
    KeysTest()
        : Module(FaderModule())
        , Catalogue(*Project)
    {
        Keys = std::make_unique<TEditControllerKeys>(nullptr, nullptr);
    }
    // The controller goes first, while the catalogue, the module and the project it works on still
    // exist.
    ~KeysTest() override { Keys.reset(); }

    Qvd_ns::IKeyCarrier& Carrier() { return *Module.AsKeyCarrier(); }
    /// The module's key of that number, made in the default unit when it has none.
    Qvd_ns::TKey& Key(std::uint32_t number, Qvd_ns::TIOUnit* unit = nullptr)
    {
        Qvd_ns::TIOUnit& owner = unit ? *unit : Module;
        auto* key = dynamic_cast<Qvd_ns::TKey*>(owner.AsKeyCarrier()->InsertKey(number, false));
        if (!key)
            throw std::runtime_error("no key");
        return *key;
    }
    /// A key of the recall function, which has colours and labels.
    Qvd_ns::TKey& RecallKey(std::uint32_t number)
    {
        // Function also loads the catalogue, so it has to come first in the condition: the
        // function ID is only set once the catalogue is known to contain it.
        Qvd_ns::TKey& key = Key(number);
        if (!Function(Recall) || !key.SetFunctionID(Recall))
            throw std::runtime_error("no recall key");
        return key;
    }
    /// The remote shows the keys on the unit; the keys controller follows it, in edit mode.
    void Follow(std::vector<Qvd_ns::IKey*> keys, Qvd_ns::TIOUnit* unit = nullptr)
    {
        std::vector<Bo_ns::IQXMEditObject*> objects;
        for (Qvd_ns::IKey* key : keys)
            objects.push_back(EditObjectOf(key));
        Remote.Show(BlockOf(unit ? *unit : Module), std::move(objects));
        // Only a controller that is off is switched to edit mode. A test that has put it to sleep
        // keeps that mode, which the clean-up test relies on for its second case.
        if (Keys->GetControllerMode() == TQXMControllerMode::cmOff)
            Keys->SetEditMode(TQXMControllerMode::cmEdit);
        // The result is ignored because it only tells whether the context is new. For an unchanged
        // selection the call returns false but still fills in the context, so setting it below
        // works in both cases.
        Bo_ns::IBlockObject* context = nullptr;
        (void)Keys->GetContextFromECSelect(&Remote, context);
        Keys->SetContext(context, true, &Remote);
    }
    /// A parameter object with the keys as sources.
    std::unique_ptr<TQXMEditCtrlDragObject> Params(std::vector<Qvd_ns::IKey*> keys)
    {
        auto params =
            std::make_unique<TQXMEditCtrlDragObject>(Platform::Ui::TControlHandle(), nullptr);
        // The list order is the order of the arguments, so sources can be addressed by index to
        // set their number.
        for (Qvd_ns::IKey* key : keys)
            params->AddSrcObject(EditObjectOf(key), false);
        return params;
    }
    bool Run(std::int32_t action,
             std::vector<Qvd_ns::IKey*> keys,
             std::int32_t index = -1,
             std::int32_t offset = -1)
    {
        auto params = Params(std::move(keys));
        // A negative argument means that the parameter is left out, not that it is sent as -1. An
        // action can thus be run without an index.
        if (index >= 0)
            (void)params->SetParam<std::uint8_t>(u"Index", static_cast<std::uint8_t>(index));
        // The offset travels as one char. A test passes 0xFF to get all eight bits set, which is
        // -1 where char is signed.
        if (offset >= 0)
            (void)params->SetParam<char>(u"NewPrioOffset", static_cast<char>(offset));
        return Keys->PerformAction(action, params.get());
    }
    /// The catalogue's provider of the function.
    static Bo_ns::IItemIDProvider* Function(std::uint16_t id)
    {
        if (!Keyfunctions_ns::LoadKeyFunctionsConfig(false))
            return nullptr;
        // Searches the flattened tree of the catalogue in order. The kind is tested before
        // InfoIndex is used, because only a function node is taken to have an entry in the
        // function table. The result is null when the catalogue does not load or lacks the ID.
        for (std::int32_t index = 0; index < Keyfunctions_ns::GetKeyFunctionStructInfoCount();
             ++index) {
            const Keyfunctions_ns::TKFStructInfo& node =
                Keyfunctions_ns::GetKeyFunctionStructInfo(index);
            if (node.Kind == Keyfunctions_ns::kfkFunction
                && Keyfunctions_ns::GetKeyFunctionInfo(node.InfoIndex, true).ID == id)
                return node.Provider;
        }
        return nullptr;
    }
    /// A drag of the function onto the hit objects.
    std::unique_ptr<TQXMEditCtrlDragObject> Drag(std::uint16_t function,
                                                 std::vector<Bo_ns::IQXMEditObject*> hits)
    {
        auto drag =
            std::make_unique<TQXMEditCtrlDragObject>(Platform::Ui::TControlHandle(), nullptr);
        // An empty entry is added first and then given the provider as its object, since the
        // provider is not passed as an edit object the way keys are.
        drag->GetSrcObjects().Add(Bo_ns::TListObject());
        drag->GetSrcObjects()[0].SetObject<Bo_ns::IItemIDProvider>(Function(function), false);
        // Hits are added in the given order, and that order matters: the last one decides whether
        // the drop is accepted.
        for (Bo_ns::IQXMEditObject* hit : hits)
            drag->AddHitObject(hit, false, -1);
        return drag;
    }
    std::vector<Platform::WPARAM> EditEvents() const
    {
        std::vector<Platform::WPARAM> events;
        for (const Platform::TMessage& message :
             App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT)) {
            // Keeps only the events of this controller. The sender is compared as its
            // TQXMEditControllerBase address, because the address of a base part may differ from
            // that of the whole object.
            if (message.LParam
                == reinterpret_cast<Platform::LPARAM>(
                    static_cast<TQXMEditControllerBase*>(Keys.get())))
                events.push_back(message.WParam);
        }
        return events;
    }
    static std::vector<std::int32_t> ListedIDs(TEditControllerKeys& keys)
    {
        std::vector<std::int32_t> ids;
        for (const Bo_ns::TListObject& entry : keys.GetKeyList())
            ids.push_back(entry.GetID());
        // In the order of the remote's selection, which is none a test relies on.
        std::sort(ids.begin(), ids.end());
        // Sorted by ID so that the tests compare which keys are listed, not their order.
        return ids;
    }

    // The declaration order matters: the module is found first, the catalogue scope is built after
    // it, and the controller is created last, in the constructor body.
    Qvd_ns::TIOUnit& Module;
    TKeyFunctionsScope Catalogue;
    std::unique_ptr<TEditControllerKeys> Keys;
};

// ---- Context ------------------------------------------------------------------------------

TEST_F(KeysTest, ARemoteContextThatIsNoCarrierLeavesTheKeysDisabledAndStopsTheKeyEdit)
{
    Remote.Show(DeviceBlock(), {});
    Keys->SetEditMode(TQXMControllerMode::cmEdit);
    Keys->SetContext(nullptr, true, &Remote);
    EXPECT_EQ(Keys->GetKeyCarrier(), nullptr);
    EXPECT_TRUE(Keys->GetKeyList().Empty());
    for (TQXMEditControllerAction action : {54, 100, 101, 104, 107, 108, 109}) {
        // Copied into a variable of its own, as the call takes the action by reference; the
        // message of a failure then still shows the action that was asked for.
        TQXMEditControllerAction id = action;
        EXPECT_FALSE(Keys->IsActionEnabled(id, nullptr)) << action;
    }
    // Exactly one event is expected. A stop without a preceding start is right here, as it tells
    // listeners that no keys are being edited.
    EXPECT_EQ(EditEvents(), std::vector<Platform::WPARAM>{TCtrlKeyFunctionTree::eke_KeyEdit_Stop});
}

TEST_F(KeysTest, TheRemoteSelectionGivesTheCarrierItsKeysAndAStartEvent)
{
    Qvd_ns::TKey& first = Key(1);
    Qvd_ns::TKey& second = Key(2);
    Follow({&first, &second});
    EXPECT_EQ(Keys->GetKeyCarrier(), &Carrier());
    EXPECT_EQ(ListedIDs(*Keys), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Keys->GetElementCount(nullptr, false, true), 2);
    EXPECT_EQ(Keys->GetSelectedCount(), 2u) << "every listed key is selected";
    EXPECT_EQ(EditEvents(), std::vector<Platform::WPARAM>{TCtrlKeyFunctionTree::eke_KeyEdit_Start});
    TQXMEditControllerAction assign = 100;
    EXPECT_TRUE(Keys->IsActionEnabled(assign, nullptr));
    // The same selection again is no new context.
    Bo_ns::IBlockObject* context = nullptr;
    // False means that nothing has changed, yet the context is still filled in with the module. A
    // caller must not take false to mean that there is no context.
    EXPECT_FALSE(Keys->GetContextFromECSelect(&Remote, context));
    EXPECT_EQ(context, BlockOf(Module));
    // Shrinks the selection from two keys to one on the same module. The object list and the
    // selection have to be refreshed by hand after that, and the call must then report a change
    // although the block is the same.
    Remote.Objects.pop_back();
    Remote.UpdateObjectsList();
    Remote.SelectAll();
    EXPECT_TRUE(Keys->GetContextFromECSelect(&Remote, context));
}

TEST_F(KeysTest, KeyIdentsAndOtherObjectsOfTheRemoteSelection)
{
    Qvd_ns::TKey& key = Key(3);
    // The first ident and the key both stand for key 3, and both give an entry, so the filter does
    // not merge duplicates. The ident of kind 8 in between is skipped without leaving a gap.
    Remote.Show(BlockOf(Module), {ItemIdent(Module, TEditControllerKeys::KeyIdentKind, 3),
                                  ItemIdent(Module, 8, 2), EditObjectOf(&key)});
    Bo_ns::TObjectsList keys;
    Qvlogic_ns::ECKeys_FilterKeys(&Remote, keys);
    ASSERT_EQ(keys.Count(), 2u) << "an encoder ident adds nothing";
    EXPECT_EQ(keys[0].GetID(), 3);
    EXPECT_EQ(keys[1].GetID(), static_cast<std::int32_t>(key.GetID()));
    EXPECT_EQ(keys[0].GetCaption(), u"");
    EXPECT_EQ(keys[0].GetData(), 0);
}

TEST_F(KeysTest, ACarrierWithoutKeyEditingMakesTheControllerAskTheRemote)
{
    // Setting PFader to 254 gives the carrier key logic mode 0, meaning its keys are not edited
    // there. The assertion checks this precondition, as the remote would otherwise never be asked.
    Qvd_ns::TIOUnit& other = FaderModule();
    (void)other.SetPropValue(u"PFader", std::uint8_t(254));
    ASSERT_EQ(other.AsKeyCarrier()->GetKeyLogicMode(), 0);
    Remote.Show(BlockOf(other), {});
    struct TCase
    {
        const char* Name;
        Qvd_ns::IKeyCarrier* Answer;
    };
    for (const TCase& c : {TCase{"no answer", nullptr}, TCase{"the module", &Carrier()}}) {
        SCOPED_TRACE(c.Name);
        Remote.Answer = c.Answer;
        // The count is taken anew for each case, so exactly one query per call is checked, whether
        // the remote answers or not.
        const std::int32_t asked = Remote.Queries;
        EXPECT_EQ(Qvlogic_ns::GetKeyCarrierContextFromEC(&Remote, Keys.get()), c.Answer);
        EXPECT_EQ(Remote.Queries, asked + 1);
    }
    // A carrier whose keys are edited is taken without asking.
    Remote.Show(BlockOf(Module), {});
    const std::int32_t asked = Remote.Queries;
    EXPECT_EQ(Qvlogic_ns::GetKeyCarrierContextFromEC(&Remote, Keys.get()), &Carrier());
    EXPECT_EQ(Remote.Queries, asked);
    // A null remote gives null and does not fall back to the carrier the remote showed before.
    EXPECT_EQ(Qvlogic_ns::GetKeyCarrierContextFromEC(nullptr, Keys.get()), nullptr);
}

TEST_F(KeysTest, KeyEditStartsOnMessage1330)
{
    // Handed straight to the message handler without any context, so the start event must not
    // depend on listed keys.
    Platform::TMessage message{QXM_WM_EC_KEY_EDIT_START, 0, 0, 0};
    Keys->DoHandleECMsg(message);
    EXPECT_EQ(EditEvents(), std::vector<Platform::WPARAM>{TCtrlKeyFunctionTree::eke_KeyEdit_Start});
}

TEST_F(KeysTest, TheKeyFunctionTreeKeepsOnlyAKeyTheNextKeyEditStillLists)
{
    Qvd_ns::TKey& first = Key(1);
    // Answering false for a delete stops it. Without this, following another key would remove the
    // unused first key and the next case would work with a dangling pointer.
    Qvd_ns::TKey& second = Key(2);
    // The keys stay, so each case starts from the same one.
    Keys->SetOnBeginElementAction([](TQXMEditControllerBase*, TQXMEditControllerAction action,
                                     TQXMEditCtrlDragObject*) { return action != ecaDelete; });
    TCtrlKeyFunctionTree tree(nullptr, nullptr);
    std::vector<Qvd_ns::IKey*> seen;
    tree.SetOnKeyEditStarted(
        [&seen](TCtrlKeyFunctionTree* sender) { seen.push_back(sender->GetCurrentKey()); });
    // The application hands the event on while the keys controller is still taking its keys.
    App.OnReceived = [&tree](const Platform::TMessage& message) {
        if (message.Msg != Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT)
            return;
        // The handler takes a message it may change, while the received one is const, hence the
        // copy.
        Platform::TMessage copy = message;
        tree.DoHandleECMsg(copy);
    };
    const struct
    {
        const char* Name;
        std::vector<Qvd_ns::IKey*> Next;
        Qvd_ns::IKey* Current;
    } cases[] = {
        {"the same key", {&first}, &first},
        {"another key", {&second}, nullptr},
        {"the module without a key", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Follow({&first});
        // Puts the tree back on the first key before each case. The previous case may have left it
        // without one.
        tree.SetContext(dynamic_cast<Bo_ns::IBlockObject*>(&first), true, nullptr);
        ASSERT_EQ(tree.GetCurrentKey(), &first);
        // Drops the notifications of the preparation, so that the first remaining entry belongs to
        // the change under test.
        seen.clear();
        Follow(c.Next);
        ASSERT_FALSE(seen.empty());
        // The first notification counts, because it is sent while the keys are being taken over.
        // If the next keys are just the second one, the tree must already have given up the first
        // and report null, not a key that is no longer listed.
        EXPECT_EQ(seen.front(), c.Current);
    }
    // The hook refers to the tree and, through it, to the list of seen keys, which are locals. The
    // application outlives them, so a later event would otherwise reach destroyed objects.
    App.OnReceived = nullptr;
    tree.SetContext(nullptr, true, nullptr);
    Keys->SetOnBeginElementAction(nullptr);
}

TEST_F(KeysTest, WithoutRemoteTheOwnCarrierListsAllItsKeys)
{
    // Numbers 2 and 5 are not adjacent, so the list has to come from the keys that exist and not
    // from a count upwards from 1.
    ASSERT_TRUE(Module.InsertIndependentUnitKey(2));
    ASSERT_TRUE(Module.InsertIndependentUnitKey(5));
    Keys->SetEditMode(TQXMControllerMode::cmEdit);
    Keys->SetContext(BlockOf(Module), true, nullptr);
    EXPECT_EQ(Keys->GetKeyCarrier(), &Carrier());
    EXPECT_EQ(ListedIDs(*Keys), (std::vector<std::int32_t>{2, 5}));
}

// ---- Colours and labels ----------------------------------------------------------------------

TEST_F(KeysTest, ColoursAndLabelsStopAtTheirLimits)
{
    Qvd_ns::TKey& key = RecallKey(1);
    Follow({&key});
    // Fills both lists to their limits through the actions. The runs after the assertions try one
    // more of each; their result is left open, and only the unchanged counts matter.
    for (std::int32_t n = 0; n < Qvd_ns::TKey::MaxColors; ++n)
        EXPECT_TRUE(Run(101, {&key}));
    for (std::int32_t n = 0; n < Qvd_ns::TKey::MaxLabels; ++n)
        EXPECT_TRUE(Run(103, {&key}));
    ASSERT_EQ(key.GetColorCount(), Qvd_ns::TKey::MaxColors);
    ASSERT_EQ(key.GetLabelCount(), Qvd_ns::TKey::MaxLabels);
    (void)Run(101, {&key});
    (void)Run(103, {&key});
    EXPECT_EQ(key.GetColorCount(), Qvd_ns::TKey::MaxColors);
    EXPECT_EQ(key.GetLabelCount(), Qvd_ns::TKey::MaxLabels);
    // The deletes use positions inside the full lists, 4 for the colours and 9 for the labels, and
    // each takes away exactly one.
    EXPECT_TRUE(Run(102, {&key}, 4));
    EXPECT_TRUE(Run(104, {&key}, 9));
    EXPECT_EQ(key.GetColorCount(), Qvd_ns::TKey::MaxColors - 1);
    EXPECT_EQ(key.GetLabelCount(), Qvd_ns::TKey::MaxLabels - 1);
    // Position 200 fits into the eight-bit index but lies past the end of the colours. The action
    // must report failure and leave the count as it was.
    EXPECT_FALSE(Run(102, {&key}, 200)) << "no colour at that position";
    EXPECT_EQ(key.GetColorCount(), Qvd_ns::TKey::MaxColors - 1);
}

TEST_F(KeysTest, PrioritiesMoveByEightBitOffsets)
{
    Qvd_ns::TKey& key = RecallKey(1);
    Follow({&key});
    // Three colours and three labels give the positions 0 to 2, with a first, a middle and a last
    // one to move.
    for (std::int32_t n = 0; n < 3; ++n) {
        ASSERT_TRUE(Run(101, {&key}));
        ASSERT_TRUE(Run(103, {&key}));
    }
    struct TCase
    {
        std::int32_t Action;
        std::int32_t Index;
        std::int32_t Offset;
        bool Done;
    };
    // The target is index plus offset and must lie within 0 to 2. With 0xFF read as -1, index 1
    // moves to 0 and is done, while index 0 would move to -1 and is refused. Index 2 with offset 1
    // gives 3, and with offset 5 gives 7; both are refused. Read as 255, the offset 0xFF could
    // never succeed.
    for (const TCase& c :
         {TCase{105, 0, 0xFF, false}, TCase{105, 1, 0xFF, true}, TCase{105, 0, 1, true},
          TCase{105, 2, 1, false}, TCase{106, 0, 0xFF, false}, TCase{106, 2, 0xFF, true},
          TCase{106, 2, 5, false}}) {
        SCOPED_TRACE(std::to_string(c.Action) + " " + std::to_string(c.Index) + " "
                     + std::to_string(c.Offset));
        EXPECT_EQ(Run(c.Action, {&key}, c.Index, c.Offset), c.Done);
    }
    // Moving only reorders: neither the accepted nor the refused moves may add or lose an entry.
    EXPECT_EQ(key.GetColorCount(), 3);
    EXPECT_EQ(key.GetLabelCount(), 3);
}

TEST_F(KeysTest, AColourLogicNeedsALogicReference)
{
    Qvd_ns::TKey& key = RecallKey(1);
    Follow({&key});
    ASSERT_TRUE(Run(101, {&key}));
    // The index is valid in both attempts, so that each failure is due to the logic reference
    // alone: first it is missing, then it is present but is a key.
    auto params = Params({&key});
    (void)params->SetParam<std::uint8_t>(u"Index", 0);
    EXPECT_FALSE(Keys->PerformAction(107, params.get())) << "no reference";
    (void)params->SetParam<Bo_ns::IQXMClass*>(u"NewLogicIDRef", &key);
    EXPECT_FALSE(Keys->PerformAction(107, params.get())) << "a reference of another class";
}

// ---- Key functions -------------------------------------------------------------------------

TEST_F(KeysTest, ADroppedFunctionIsTakenAsTheLastHitAnswers)
{
    Qvd_ns::TKey& first = Key(1);
    Qvd_ns::TKey& second = Key(2);
    Qvd_ns::TKey& third = Key(3);
    Follow({&first, &second, &third});
    ASSERT_NE(Function(UserDefined), nullptr);
    TNullConfigControlAction owner;
    Bo_ns::TObjectsList allowed;
    // The third key accepts only Recall, while the other two have no such list. Dropping
    // UserDefined therefore gives a different answer depending on which key comes last.
    allowed.Add(Bo_ns::TListObject(Recall, u"", 0));
    third.SetControlOwner(&owner);
    third.SetListItems(allowed);

    // The key that refuses is the first hit and the second key the last, so the accepted result
    // shows that earlier refusals are overruled.
    auto drag =
        Drag(UserDefined, {EditObjectOf(&third), EditObjectOf(&first), EditObjectOf(&second)});
    EXPECT_TRUE(Keys->DoDragOver(drag.get())) << "the last key takes it";
    EXPECT_EQ(drag->GetActionID(), 100);
    EXPECT_TRUE(drag->GetAccept());

    drag = Drag(UserDefined, {EditObjectOf(&first), EditObjectOf(&second), EditObjectOf(&third)});
    EXPECT_FALSE(Keys->DoDragOver(drag.get())) << "only the last key refuses";
    EXPECT_FALSE(drag->GetAccept());
    // Dropped although the drag was refused. The first key would take the function by itself, but
    // it too must stay unchanged, since one refusal by the last hit stops the whole drop.
    Keys->DoDragDrop(drag.get());
    EXPECT_NE(first.GetFunctionID(), UserDefined) << "the drop tests again";
    EXPECT_NE(third.GetFunctionID(), UserDefined);

    // Mixes a key object with an ident that only carries the number 2. The ident has to be
    // resolved through the carrier of the current context, so this works only after Follow.
    drag = Drag(UserDefined,
                {EditObjectOf(&first), ItemIdent(Module, TEditControllerKeys::KeyIdentKind, 2)});
    Keys->DoDragDrop(drag.get());
    EXPECT_EQ(first.GetFunctionID(), UserDefined);
    EXPECT_EQ(second.GetFunctionID(), UserDefined) << "the ident's key of the context carrier";
    // The owner is a local of this test, while the key stays in the module. It has to be released
    // before the owner is destroyed.
    third.ReleaseControlOwner();
}

TEST_F(KeysTest, AFunctionNeedsOneKeyFunctionSource)
{
    Qvd_ns::TKey& key = Key(1);
    Follow({&key});
    auto drag = Drag(UserDefined, {EditObjectOf(&key)});
    // With a second source the function is ambiguous, so the request is refused even though the
    // first source alone would be valid.
    drag->AddSrcObject(EditObjectOf(&key), false);
    EXPECT_FALSE(Keys->DoSetKeyFunction(drag.get(), true)) << "two sources";
    auto plain = Params({&key});
    // The hit is a valid key, so the refusal can only come from the source, which is a key and not
    // a function from the catalogue.
    plain->AddHitObject(EditObjectOf(&key), false, -1);
    EXPECT_FALSE(Keys->DoSetKeyFunction(plain.get(), true)) << "a key is no function";
    EXPECT_FALSE(Keys->DoSetKeyFunction(nullptr, false));
}

// ---- Texts ---------------------------------------------------------------------------------

TEST_F(KeysTest, TheFunctionPropertyShowsTheCatalogueText)
{
    Qvd_ns::TKey& first = Key(1);
    Qvd_ns::TKey& second = Key(2);
    ASSERT_NE(Function(Recall), nullptr);
    ASSERT_TRUE(first.SetFunctionID(Recall));
    ASSERT_TRUE(second.SetFunctionID(UserDefined));
    Follow({&first});
    // The property name is in lower case here and in mixed case below; both spellings must find
    // the function. The text holds the path in the catalogue, group first.
    EXPECT_EQ(Keys->GetElementPropertyText(0, u"functionid"), u"Screen Keys->Recall");
    EXPECT_EQ(Keys->GetSelectionText(u"FunctionID", true), u"Screen Keys->Recall");
    Follow({&first, &second});
    // When the selected keys differ, the text of the first one is shown with a suffix. An editor
    // showing it must not treat it as the value of all keys.
    EXPECT_EQ(Keys->GetSelectionText(u"FunctionID", true), u"Screen Keys->Recall(Not unique!)");
}

TEST_F(KeysTest, ActionTextsAndCaptions)
{
    const std::vector<std::pair<TQXMEditControllerAction, Platform::UString>> texts{
        {100, u"Set Key FunctionID"},
        {101, u"Add new color"},
        {102, u"Delete selected color"},
        {103, u"Add new conditional label"},
        {104, u"Delete selected conditional label"},
        {105, u"Change color priority"},
        {106, u"Change label priority"},
        {107, u"Change key color logic"},
        {108, u"Make selected key independent"},
        {109, u"Make selected key as default"}};
    // The loop shows the action number on failure, since the texts alone would not tell which
    // action returned the wrong one.
    for (const auto& [action, text] : texts)
        EXPECT_EQ(Keys->GetActionTypeText(action), text) << action;
    EXPECT_EQ(Keys->GetCaption(), u"KeyFunctions");
    EXPECT_EQ(Keys->GetElementTypeName(), u"KeyFunctions");
    EXPECT_EQ(Keys->GetControllerTypeID(), 0x0112006Au);
    (void)Keys->GetActionList();
    // Asked after the action list has been fetched, so that the list has been built when the tag
    // is looked up.
    EXPECT_TRUE(Keys->HasActionTag(100));
    Keys->SetEditMode(TQXMControllerMode::cmEdit);
    Keys->SetContext(BlockOf(Module), true, nullptr);
    // None of the actions 100 to 109 may be in the controller's own set of undo actions once it
    // has a context.
    const TQXMECActionSet& undo = *Keys->GetUndoActions();
    for (std::uint32_t action = 100; action <= 109; ++action)
        EXPECT_FALSE(undo.Contains(action)) << action;
    EXPECT_TRUE(Keys->GetOptions()->Contains(ecoDragOverFromMaster));
    EXPECT_FALSE(Keys->GetOptions()->Contains(ecoAutoSelectFirst));
}

// ---- Independent and default keys, deletion ------------------------------------------------

TEST_F(KeysTest, KeysBecomeIndependentAndDefaultAgain)
{
    Qvd_ns::TKey& shared = Key(2);
    Follow({&shared});
    auto params = Params({&shared});
    // The actions on independent and default keys are given the key number as the ID of the source
    // entry, so it is set here explicitly.
    params->GetSrcObjects()[0].SetID(2);
    EXPECT_TRUE(Keys->PerformAction(108, params.get()));
    // Looked up again by number, because the action puts an independent key in the place of the
    // shared one and the old reference no longer stands for number 2.
    Qvd_ns::IKey* own = Carrier().GetKeyByNumber(2);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(Carrier().IsIndependentKey(own));

    params = Params({own});
    params->GetSrcObjects()[0].SetID(2);
    EXPECT_TRUE(Keys->PerformAction(109, params.get()));
    EXPECT_FALSE(Carrier().IsIndependentKey(Carrier().GetKeyByNumber(2)));
    // The independent key is really gone from the module and not merely marked as shared.
    EXPECT_EQ(Module.GetKeyCount(), 0);
}

// A shared key is already the default, so the action must fail before it touches anything: the
// same key object stays, no undo step is added and the list still holds number 2.
TEST_F(KeysTest, MakingDefaultKeysThatAreNotIndependentDeletesNothing)
{
    Qvd_ns::TKey& shared = Key(2);
    Follow({&shared});
    const std::uint32_t steps = UndoStepCount();
    auto params = Params({&shared});
    params->GetSrcObjects()[0].SetID(2);
    EXPECT_FALSE(Keys->PerformAction(109, params.get()));
    EXPECT_EQ(Carrier().GetKeyByNumber(2), &shared);
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_EQ(ListedIDs(*Keys), std::vector<std::int32_t>{2}) << "the context stays";
}

TEST_F(KeysTest, LeavingUnusedKeysInEditModeDeletesThem)
{
    struct TCase
    {
        const char* Name;
        TQXMControllerMode Mode;
        bool Deleted;
    };
    for (const TCase& c : {TCase{"edit", TQXMControllerMode::cmEdit, true},
                           TCase{"sleep", TQXMControllerMode::cmSleep, false}}) {
        SCOPED_TRACE(c.Name);
        // New modules for each case, so the keys deleted in the first one cannot influence the
        // second.
        Qvd_ns::TIOUnit& module = FaderModule();
        Qvd_ns::TKey& first = Key(1, &module);
        Qvd_ns::TKey& second = Key(2, &module);
        Qvd_ns::TIOUnit& other = FaderModule();
        (void)other.SetPropValue(u"PFader", std::uint8_t(Strip + 1));
        // The other module is bound to another fader, so its key 3 belongs to a different carrier.
        // Moving there is what makes the controller leave the first two keys.
        Qvd_ns::TKey& kept = Key(3, &other);
        ASSERT_NE(&kept, &first);
        Keys->SetEditMode(TQXMControllerMode::cmEdit);
        Follow({&first, &second}, &module);
        std::int32_t deletes = 0;
        // Counts the deletes and lets each action proceed. In edit mode there must be one per
        // unused key, two in all; asleep there must be none.
        Keys->SetOnBeginElementAction(
            [&](TQXMEditControllerBase*, TQXMEditControllerAction action, TQXMEditCtrlDragObject*) {
                deletes += action == ecaDelete ? 1 : 0;
                return true;
            });
        // Set after the keys are listed and before the context changes, because the mode at the
        // moment of leaving decides about the clean-up. Follow does not override it, as it only
        // changes the mode when that is off.
        Keys->SetEditMode(c.Mode);
        Follow({&kept}, &other);
        EXPECT_EQ(deletes, c.Deleted ? 2 : 0);
        EXPECT_EQ(module.AsKeyCarrier()->GetKeyByNumber(1) == nullptr, c.Deleted);
        EXPECT_EQ(module.AsKeyCarrier()->GetKeyByNumber(2) == nullptr, c.Deleted);
        // The hook refers to the counter of this round, so it is removed before the counter goes
        // out of scope and before the mode is switched off.
        Keys->SetOnBeginElementAction(nullptr);
        Keys->SetEditMode(TQXMControllerMode::cmOff);
    }
}

// ---- Sleep ---------------------------------------------------------------------------------

TEST_F(KeysTest, TheConsoleUnitsModeChangesPutTheControllerToSleep)
{
    Qvlogic_ns::TEditControllerConsoleUnit console(nullptr, nullptr);
    TRemoteController other;
    auto params = Params({});
    // The rule looks at which controller started the action, so the console unit's controller is
    // entered as the origin in the parameters.
    params->ActionInfo().OriginController = &console;
    Keys->SetEditMode(TQXMControllerMode::cmEdit);
    EXPECT_TRUE(Keys->DoCheckHibernate(113, eatActionEnter, params.get()));
    EXPECT_TRUE(Keys->DoCheckHibernate(109, eatActionEnter, params.get()));
    // The answer means "change the sleep state now". An awake controller reacts only to the enter
    // state of actions 113 and 109 and ignores the done state, having nothing to wake from.
    EXPECT_FALSE(Keys->DoCheckHibernate(113, eatActionDone, params.get())) << "awake";
    EXPECT_FALSE(Keys->DoCheckHibernate(110, eatActionEnter, params.get()));
    Keys->SetEditMode(TQXMControllerMode::cmSleep);
    // Asleep, it is the other way round: the done state wakes the controller, while another enter
    // must not be answered again.
    EXPECT_TRUE(Keys->DoCheckHibernate(113, eatActionDone, params.get()));
    EXPECT_FALSE(Keys->DoCheckHibernate(113, eatActionEnter, params.get())) << "asleep";
    params->ActionInfo().OriginController = &other;
    // The same action number from a controller of another type is ignored, even in the state that
    // would otherwise wake this one. Action numbers alone do not identify an action.
    EXPECT_FALSE(Keys->DoCheckHibernate(113, eatActionDone, params.get()));
}

TEST_F(KeysTest, TheConsoleUnitControllerAnswersWithItsSelectedModulesCarrier)
{
    constexpr std::uint32_t PartFrameM = 71;
    constexpr std::uint32_t PartModule = 73;
    Qvd_ns::TIOUnit& frame = AddUnit(PartFrameM);
    Qvd_ns::TIOUnit& module = AddUnit(PartModule);
    // The module has to be part of the frame to appear among the elements of the console
    // controller, whose context is the frame.
    ASSERT_TRUE(frame.ConnectPart(1, module, 1, 0));
    // A frame bound to no fader: its keys are not edited here.
    (void)frame.SetPropValue(u"PFader", std::uint8_t(254));
    ASSERT_EQ(frame.AsKeyCarrier()->GetKeyLogicMode(), 0);
    // The two modes must differ: the frame's carrier is passed over because its keys are not
    // edited, and the module's is the one to be found.
    ASSERT_NE(module.AsKeyCarrier()->GetKeyLogicMode(), 0);
    Qvlogic_ns::TQXMEditCtrlInitConsUnit plain(Platform::Ui::TControlHandle(), nullptr, 1);
    auto console = Make<Qvlogic_ns::TEditControllerConsoleUnit>(BlockOf(frame), nullptr, &plain);
    (void)console->ClearSelection(false);
    const std::vector<Bo_ns::IQXMEditObject*> elements = Elements(*console);
    for (std::size_t index = 0; index < elements.size(); ++index) {
        auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(elements[index]);
        // Picks the element that stands for the module as a whole: an ident of the unit kind with
        // the module's number and port 0. Idents of other kinds or ports may carry the same unit
        // number.
        if (ident && ident->GetKind() == Qvd_ns::TBUnitItemIdent::KindUnit
            && ident->GetUnit() == NumberOf(module) && ident->GetPort() == 0)
            (void)console->SelectIndex(static_cast<std::int32_t>(index));
    }
    // A match of no element or of several would make the answer below meaningless, so exactly one
    // selection is required.
    ASSERT_EQ(console->GetSelectedCount(), 1u);
    EXPECT_EQ(Qvlogic_ns::GetKeyCarrierContextFromEC(console.get(), Keys.get()),
              module.AsKeyCarrier());
}

}  // namespace Testing
