// The key-function tree on the catalogue fixture: context from a recording key controller,
// the information rows, the list-kind override, the apply step through the master, the
// catalogue's reload and the sleep rule.

#include "KeyFunctionTreeFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/TestSupport/KeyFunctionsFixture.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/QVControls/KeyFunctions/CtrlKeyFunctionTree.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace Testing {

namespace {

using namespace Keyfunctions_ns;
using Platform::UString;
using Qvlogic_ns::TCtrlKeyFunctionTree;
using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

// Function IDs of the imported catalogue. Under the panel root Mute is placed twice, at the top
// and below "Channel", so code that looks it up by label or ID has to decide which placement it
// means.
constexpr std::uint16_t Mute = 0x0101;
constexpr std::uint16_t Solo = 0x0102;
constexpr std::uint16_t Layer = 0x0301;
// The module most tests run on. Mute and Solo at the top level admit 11, while the filter test
// uses module 10 to fall outside their set.
constexpr std::uint32_t IOModule = 11;

// Drives a real tree against the recording key controller. The tree is built without a master and
// learns of Keys through the edit-start message, so a test that needs a carrier calls StartEdit
// first and then, if it needs a key, sets that key on the tree itself.
class KeyFunctionTreeTest : public KeyFunctionsFixture
{
protected:
    void SetUp() override
    {
        // The catalogue has to be loaded before the tree is built on it. If loading fails, the
        // fatal assertion ends SetUp and gtest skips the test body, so no test dereferences the
        // null Tree; TearDown still runs and copes with it.
        ImportFixture();
        ASSERT_TRUE(LoadKeyFunctionsConfig(false));
        Tree = std::make_unique<TCtrlKeyFunctionTree>(nullptr, nullptr);
    }
    void TearDown() override
    {
        // Explicit order instead of member destruction, which would delete FKeys and FCarriers
        // before the tree that points at them. The tree goes first, then the controller is
        // switched off and drops its raw key pointers, then the keys and last their carriers.
        Tree.reset();
        Keys.SetEditMode(TQXMControllerMode::cmOff);
        Keys.Keys.clear();
        FKeys.clear();
        FCarriers.clear();
    }
    /// Carriers and keys outlive the tree, which holds them as its context.
    TFakeCarrier& Carrier(std::int32_t listKind, std::uint32_t moduleCode)
    {
        // Held by unique_ptr so that the returned reference stays valid when a later call makes
        // the vector grow; several tests keep two carriers or two keys at once.
        FCarriers.push_back(std::make_unique<TFakeCarrier>(listKind, moduleCode));
        return *FCarriers.back();
    }
    TFakeKey& Key(TFakeCarrier& carrier, std::set<std::uint16_t> accepted)
    {
        // The key stores a bare pointer to its carrier, so the carrier must come from Carrier() or
        // otherwise outlive the key. An empty accepted set means the key takes every function.
        FKeys.push_back(std::make_unique<TFakeKey>(&carrier, std::move(accepted)));
        return *FKeys.back();
    }

    /// Tells the tree that the key controller starts editing, with its carrier as context.
    void StartEdit(TFakeCarrier& carrier, std::vector<Qvd_ns::IKey*> keys)
    {
        // The message goes last: by then the controller already has its keys, its edit mode and
        // its carrier, which the tree takes over as its own context. An empty key list is fine and
        // leaves the tree with a carrier but no current key.
        Keys.Keys = std::move(keys);
        Keys.SetEditMode(TQXMControllerMode::cmEdit);
        Keys.SetContext(&carrier, true, nullptr);
        Send(Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT, TCtrlKeyFunctionTree::eke_KeyEdit_Start,
             &Keys);
    }
    void Send(Platform::UINT msg, Platform::WPARAM wParam, void* lParam)
    {
        // Calls the handler directly instead of posting to a queue, so the tree has reacted by the
        // time this returns and the expectations can follow at once. The sender's pointer travels
        // as an integer in lParam.
        Platform::TMessage message{msg, wParam, reinterpret_cast<Platform::LPARAM>(lParam), 0};
        Tree->DoHandleECMsg(message);
    }
    /// The texts of every row, depth-first.
    std::vector<UString> Rows()
    {
        std::vector<UString> rows;
        // Counts and walks the rows below the tree's root without asking IsElementVisible, so rows
        // hidden by the module or key filter are in the result too.
        const std::int32_t count = Tree->GetElementCount(nullptr, true, false);
        for (std::int32_t index = 0; index < count; ++index) {
            Bo_ns::IQXMEditObject* object = Tree->GetElementObject(nullptr, index);
            std::int32_t image = 0;
            rows.push_back(Tree->GetElementText(object, 0, image));
        }
        return rows;
    }
    /// The texts of the visible function rows.
    std::vector<UString> VisibleFunctions()
    {
        std::vector<UString> rows;
        const std::int32_t count = Tree->GetElementCount(nullptr, true, false);
        for (std::int32_t index = 0; index < count; ++index) {
            Bo_ns::IQXMEditObject* object = Tree->GetElementObject(nullptr, index);
            // A null object or one of another type gives a null node and is skipped. Groups such
            // as "Channel" drop out through their Kind, but the functions below them are still
            // reached because the index runs over all depths.
            const auto* node = dynamic_cast<const TKFStructInfo*>(object);
            if (node && node->Kind == kfkFunction && Tree->IsElementVisible(object))
                rows.push_back(node->GetLabel());
        }
        return rows;
    }
    // Finds the first row, depth-first, that places the function, hidden or not, and gives -1 if
    // there is none. For Mute that is row 0, never the second placement below "Channel".
    std::int32_t IndexOfFunction(std::uint16_t id)
    {
        const std::int32_t count = Tree->GetElementCount(nullptr, true, false);
        for (std::int32_t index = 0; index < count; ++index) {
            const auto* node =
                dynamic_cast<const TKFStructInfo*>(Tree->GetElementObject(nullptr, index));
            // The Kind test comes first because InfoIndex is used here as the index of a function
            // record. With true as second argument GetKeyFunctionInfo looks up by that index; with
            // false, as in the select test, it looks up by function ID.
            if (node && node->Kind == kfkFunction
                && GetKeyFunctionInfo(static_cast<std::uint32_t>(node->InfoIndex), true).ID == id)
                return index;
        }
        return -1;
    }

    // Declared first, so it is constructed before the controllers and destroyed after them.
    TFakeQV5App App;
    TRecordingKeys Keys;
    std::unique_ptr<TCtrlKeyFunctionTree> Tree;

private:
    // Carriers stand before keys so that implicit destruction, which runs backwards, also removes
    // the keys before the carriers they point to.
    std::vector<std::unique_ptr<TFakeCarrier>> FCarriers;
    std::vector<std::unique_ptr<TFakeKey>> FKeys;
};

TEST_F(KeyFunctionTreeTest, FieldsAtCreation)
{
    EXPECT_EQ(Tree->GetControllerTypeID(), 0x0112006Bu);
    // -1 stands for no root; 0 is a valid root index, the panel root's.
    EXPECT_EQ(Tree->GetRootIndex(), -1);
    EXPECT_EQ(Tree->GetListKindOverride(), 0);
    EXPECT_EQ(Tree->GetCurrentKey(), nullptr);
    EXPECT_EQ(Tree->GetCurrentCarrier(), nullptr);
    // 54 is the drag action and 100 the assignment of a function, both exercised further down.
    for (const std::uint32_t action : {54u, 100u, 110u})
        EXPECT_TRUE(Tree->GetEnabledActions().Contains(action)) << action;
    TFakeCarrier& carrier = Carrier(1, IOModule);
    StartEdit(carrier, {});
    EXPECT_TRUE(Tree->GetOptions()->Contains(4)) << "a tree";
}

TEST_F(KeyFunctionTreeTest, WithoutContextOnlyTheTwoInformationRows)
{
    // Sets the mode on the tree directly instead of through StartEdit, so it is editing with
    // neither a master nor a carrier.
    Tree->SetEditMode(TQXMControllerMode::cmEdit);
    Tree->UpdateContext(nullptr);
    EXPECT_EQ(Rows(),
              (std::vector<UString>{u"No keyfunctions available here.", u"Select key or module."}));
    Tree->SetEditMode(TQXMControllerMode::cmOff);
    EXPECT_TRUE(Rows().empty()) << "nothing while off";
}

TEST_F(KeyFunctionTreeTest, ACarrierWithoutMatchingRootShowsTheInformationRows)
{
    // List kind 0 matches no root. The carrier is still taken as context while the root stays at
    // -1, so a current carrier does not imply a valid root.
    TFakeCarrier& carrier = Carrier(0, IOModule);
    StartEdit(carrier, {});
    EXPECT_EQ(Tree->GetCurrentCarrier(), &carrier);
    EXPECT_EQ(Tree->GetRootIndex(), -1);
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(KeyFunctionTreeTest, ACentralListCarrierShowsThePanelRootFilteredByModule)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    StartEdit(carrier, {});
    EXPECT_EQ(Tree->GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(Tree->GetRootIndex(), 0);
    EXPECT_EQ(Tree->GetData().ListKind, 1);
    EXPECT_EQ(Tree->GetData().ModuleCode, IOModule);
    const std::vector<UString> rows = Rows();
    // Fatal, because the next three lines index into the vector.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], u"Mute");
    EXPECT_EQ(rows[1], u"Solo");
    EXPECT_EQ(rows[2], u"Channel");
    // Without key, the nodes' own module sets decide; the functions under "Channel" carry
    // none of their own.
    EXPECT_EQ(VisibleFunctions(),
              (std::vector<UString>{u"Mute", u"Solo", u"Layer", u"Mute", u"User Defined"}));
    // A second start without a stop replaces the carrier. The filter works per placement, not per
    // function: module 10 hides the Mute at the top, but the Mute below "Channel" has no module
    // set of its own and stays.
    TFakeCarrier& other = Carrier(1, 10);
    StartEdit(other, {});
    EXPECT_EQ(VisibleFunctions(), (std::vector<UString>{u"Layer", u"Mute", u"User Defined"}))
        << "Mute and Solo at the top allow modules 11 and 21 only";
}

TEST_F(KeyFunctionTreeTest, WithAKeyTheKeyDecidesWhichFunctionsShow)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    // Both placements of Mute and "User Defined" must vanish, since the key's CanAssignFunction
    // refuses their IDs.
    TFakeKey& key = Key(carrier, {Solo, Layer});
    StartEdit(carrier, {&key});
    // StartEdit gave the tree a carrier only. The key is set on the tree itself, which then finds
    // the carrier through the key.
    Tree->SetContext(&key, true, nullptr);
    EXPECT_EQ(Tree->GetCurrentKey(), &key);
    EXPECT_EQ(Tree->GetCurrentCarrier(), &carrier) << "the key's carrier";
    EXPECT_EQ(VisibleFunctions(), (std::vector<UString>{u"Solo", u"Layer"}));
}

TEST_F(KeyFunctionTreeTest, OnAConfigurationModeOneDeviceTheKeysFunctionListIsCounted)
{
    // Device and key live on the stack here, the device first so that it outlasts the key pointing
    // to it.
    Testing::TTestDevice device;
    TFakeCarrier& carrier = Carrier(1, IOModule);
    TDeviceKey key(&carrier, &device);
    TFakeKey& plain = Key(carrier, {});
    StartEdit(carrier, {&key});
    Tree->SetContext(&key, true, nullptr);
    EXPECT_EQ(Tree->GetConfigModeFunctionCount(), std::nullopt) << "mode 0";
    // In mode 0 the answer comes without linking the key's list at all.
    EXPECT_EQ(key.Links, 0u);
    ASSERT_TRUE(device.SetWizType(1));
    key.ListLength = 1;
    // The fake reports its length only while linked, so getting 1 shows that the count is taken
    // between link and unlink; Links then stands at 1 and Linked is false again.
    EXPECT_EQ(Tree->GetConfigModeFunctionCount(), 1u);
    EXPECT_EQ(key.Links, 1u);
    EXPECT_FALSE(key.Linked) << "released again";
    key.ListLength = 0xFFFF;
    // Two different answers for "nothing to count": nullopt when the mode or the missing device
    // rules the question out, 0xFFFF when the mode applies but the key has no list.
    EXPECT_EQ(Tree->GetConfigModeFunctionCount(), 0xFFFFu) << "no list";
    // A key that lives in no device.
    Tree->SetContext(&plain, true, nullptr);
    EXPECT_EQ(Tree->GetConfigModeFunctionCount(), std::nullopt);
    // The key goes before the controllers that list it.
    Tree.reset();
    // The local key dies at the end of this body, before TearDown runs, so the same release order
    // is carried out here. TearDown then repeats it harmlessly on empty members.
    Keys.SetEditMode(TQXMControllerMode::cmOff);
    Keys.Keys.clear();
}

TEST_F(KeyFunctionTreeTest, TheAutoSelectionLandsOnTheKeysCurrentFunction)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    TFakeKey& key = Key(carrier, {});
    StartEdit(carrier, {});
    struct TCase
    {
        std::uint16_t Function;
        bool Found;
        // Compared only when Found is true; the 0 in the other cases has no meaning. The rows run
        // Mute 0, Solo 1, Channel 2, Layer 3, which gives Layer its 3.
        std::uint32_t Row;
    };
    // Mute sits first at the top and again below "Channel"; the first placement counts.
    const TCase cases[] = {
        {Mute, true, 0}, {Layer, true, 3}, {0x0201, false, 0}, {0xFFFF, false, 0}};
    for (const TCase& c : cases) {
        // Changed before SetContext, so each pass sets the context with the new function already
        // in place.
        key.FunctionID = c.Function;
        Tree->SetContext(&key, true, nullptr);
        Qxm_ctrls::TECIndexSet indices;
        EXPECT_EQ(Tree->RestoreAutoSelection(indices), c.Found) << c.Function;
        if (c.Found) {
            ASSERT_EQ(indices.size(), 1u);
            EXPECT_EQ(*indices.begin(), c.Row);
            Bo_ns::IQXMEditObject* row =
                Tree->GetElementObject(nullptr, static_cast<std::int32_t>(c.Row));
            const auto* node = dynamic_cast<const TKFStructInfo*>(row);
            ASSERT_NE(node, nullptr);
            // Checks the row by ID, because the label "Mute" would fit two rows.
            EXPECT_EQ(GetKeyFunctionInfo(static_cast<std::uint32_t>(node->InfoIndex), true).ID,
                      c.Function);
        }
    }
}

TEST_F(KeyFunctionTreeTest, TheListKindOfTheKeysFunction)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    TFakeKey& key = Key(carrier, {});
    StartEdit(carrier, {});
    Tree->SetContext(&key, true, nullptr);
    // The function changes after SetContext and the tree is not told, so the list kind has to be
    // read from the key at each call.
    key.FunctionID = 0x0201;
    EXPECT_EQ(Tree->GetKeyFunctionListKind(), GetKeyFunctionCarrierType(0x0201));
    key.FunctionID = 0xFFFF;
    EXPECT_EQ(Tree->GetKeyFunctionListKind(), 0);
}

TEST_F(KeyFunctionTreeTest, AChannelListCarrierClearsTheOverride)
{
    TFakeCarrier& channel = Carrier(2, IOModule);
    // The setter returns whether the value changed: 0 to 1 gives true, 1 to 1 gives false.
    ASSERT_TRUE(Tree->SetListKindOverride(1));
    EXPECT_FALSE(Tree->SetListKindOverride(1));
    StartEdit(channel, {});
    EXPECT_EQ(Tree->GetListKindOverride(), 0);
    EXPECT_EQ(Tree->GetData().ListKind, 2);
    EXPECT_EQ(Tree->GetRootIndex(), 11) << "the screen root";

    TFakeCarrier& central = Carrier(1, IOModule);
    // The channel carrier had reset the override to 0, so setting 2 counts as a change. The
    // carrier's own kind is 1, yet the tree ends up with kind 2 and the same root 11 as for a real
    // channel list.
    ASSERT_TRUE(Tree->SetListKindOverride(2));
    StartEdit(central, {});
    EXPECT_EQ(Tree->GetData().ListKind, 2) << "the override replaces a central list";
    EXPECT_EQ(Tree->GetRootIndex(), 11);
}

TEST_F(KeyFunctionTreeTest, AMemberWithoutProviderIsNoVisibleRow)
{
    // The screen root lists "Orphan", which the database names but gives no provider.
    TFakeCarrier& channel = Carrier(2, IOModule);
    // The set includes 0x0000, so this key would not refuse a row whose function ID is 0; hiding
    // the member must not depend on the key's refusal.
    TFakeKey& key = Key(channel, {0x0000, 0x0201, Layer, 0x0501});
    StartEdit(channel, {});
    ASSERT_EQ(Tree->GetRootIndex(), 11);
    const UString invalid = u"!!! Invalid KeyFunction Info Type !!!";
    for (Qvd_ns::IKey* context :
         {static_cast<Qvd_ns::IKey*>(nullptr), static_cast<Qvd_ns::IKey*>(&key)}) {
        // The first pass runs with the carrier alone. The order matters, because the key stays the
        // tree's context once it is set.
        if (context)
            Tree->SetContext(&key, true, nullptr);
        std::vector<UString> listed;
        std::vector<UString> visible;
        const std::int32_t count = Tree->GetElementCount(nullptr, true, false);
        for (std::int32_t index = 0; index < count; ++index) {
            Bo_ns::IQXMEditObject* object = Tree->GetElementObject(nullptr, index);
            std::int32_t image = 0;
            const UString text = Tree->GetElementText(object, 0, image);
            listed.push_back(text);
            if (Tree->IsElementVisible(object))
                visible.push_back(text);
        }
        // Without this check the next one would also pass if the node were missing from the list
        // altogether.
        EXPECT_NE(std::find(listed.begin(), listed.end(), invalid), listed.end())
            << "the node stays in the catalogue's child list";
        EXPECT_EQ(std::find(visible.begin(), visible.end(), invalid), visible.end())
            << (context ? "with a key" : "with a carrier only");
    }
}

TEST_F(KeyFunctionTreeTest, TheEffectiveListKindTakesTheCarriersWithAKey)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    TFakeKey& key = Key(carrier, {});
    StartEdit(carrier, {});
    EXPECT_EQ(Tree->GetEffectiveListKind(), 0) << "no key yet";
    Tree->SetContext(&key, true, nullptr);
    EXPECT_EQ(Tree->GetEffectiveListKind(), 1);
    // The carrier's kind 1 now stands in the override as well, although the test never called
    // SetListKindOverride.
    EXPECT_EQ(Tree->GetListKindOverride(), 1);
}

TEST_F(KeyFunctionTreeTest, SelectAssignsTheFunctionThroughTheMaster)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    TFakeKey& first = Key(carrier, {});
    TFakeKey& second = Key(carrier, {});
    StartEdit(carrier, {&first, &second});
    // The destinations are the keys selected in the master, not the tree's current key, which is
    // not set here.
    Keys.SelectAll();
    ASSERT_EQ(Keys.GetSelectedCount(), 2u);
    const std::int32_t solo = IndexOfFunction(Solo);
    ASSERT_GE(solo, 0);
    ASSERT_TRUE(Tree->SelectIndex(solo));
    // A variable rather than the constant itself, since IsActionEnabled takes the action by
    // non-const reference.
    TQXMEditControllerAction select = TCtrlKeyFunctionTree::ActionSetKeyFunction;
    EXPECT_TRUE(Tree->IsActionEnabled(select, nullptr));
    ASSERT_TRUE(Tree->PerformAction(select, nullptr));
    ASSERT_EQ(Keys.Runs.size(), 1u);
    // Looked up by ID this time. The function's first placement leads to its node in the
    // catalogue, and that node's provider is what the master must receive.
    const TKFInfo& info = GetKeyFunctionInfo(Solo, false);
    ASSERT_EQ(Keys.Runs[0].Providers.size(), 1u);
    EXPECT_NE(Keys.Runs[0].Providers[0], nullptr);
    EXPECT_EQ(Keys.Runs[0].Providers[0],
              GetKeyFunctionStructInfo(*info.Placements.begin()).Provider);
    EXPECT_EQ(Keys.Runs[0].Keys, 2u) << "every selected key is a destination";

    Tree->DoDblClick(solo, 0);
    EXPECT_EQ(Keys.Runs.size(), 2u) << "a double click applies the same way";
}

TEST_F(KeyFunctionTreeTest, AGroupAmongTheSelectionChangesNoKey)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    TFakeKey& key = Key(carrier, {});
    StartEdit(carrier, {&key});
    // With the key selected and the master willing, an empty run list can only be due to the group
    // in row 2.
    Keys.SelectAll();
    ASSERT_TRUE(Tree->SelectIndex(2)) << "the group Channel";
    TQXMEditControllerAction select = TCtrlKeyFunctionTree::ActionSetKeyFunction;
    (void)Tree->PerformAction(select, nullptr);
    Tree->DoDblClick(2, 0);
    EXPECT_TRUE(Keys.Runs.empty());
}

TEST_F(KeyFunctionTreeTest, SelectNeedsTheMastersActionAndSelection)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    TFakeKey& key = Key(carrier, {});
    StartEdit(carrier, {&key});
    ASSERT_TRUE(Tree->SelectIndex(IndexOfFunction(Solo)));
    (void)Keys.ClearSelection(true);
    // Calls the apply step directly, without asking IsActionEnabled first, so the step has to
    // check the master's selection itself.
    Tree->ApplySelection();
    EXPECT_TRUE(Keys.Runs.empty()) << "no key selected";
    Keys.SelectAll();
    // Makes the master answer no to action 100 while a key is selected, which separates this
    // refusal from the one above.
    Keys.SetEnabled = false;
    TQXMEditControllerAction select = TCtrlKeyFunctionTree::ActionSetKeyFunction;
    EXPECT_FALSE(Tree->IsActionEnabled(select, nullptr));
    Tree->ApplySelection();
    EXPECT_TRUE(Keys.Runs.empty()) << "the master refuses";
}

TEST_F(KeyFunctionTreeTest, DragIsEnabledForFunctionsOnly)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    StartEdit(carrier, {});
    TQXMEditControllerAction drag = 54;
    EXPECT_TRUE(Tree->IsActionEnabled(drag, nullptr));
    TQXMEditCtrlDragObject params({}, Tree.get());
    EXPECT_TRUE(Tree->IsActionEnabled(drag, &params)) << "an empty source list";
    // Catalogue index 1 is row 0 and index 3 is row 2, because the panel root itself takes index 0
    // and is not a row. The cast is needed because the catalogue hands out const nodes.
    auto* mute = const_cast<TKFStructInfo*>(&GetKeyFunctionStructInfo(1));
    params.AddSrcObject(mute, false);
    EXPECT_TRUE(Tree->IsActionEnabled(drag, &params));
    auto* group = const_cast<TKFStructInfo*>(&GetKeyFunctionStructInfo(3));
    // Mute is still in the source list, so one group among the sources is enough to disable the
    // drag.
    params.AddSrcObject(group, false);
    EXPECT_FALSE(Tree->IsActionEnabled(drag, &params));
}

TEST_F(KeyFunctionTreeTest, ReloadFollowsTheUserLevel)
{
    TQXMEditControllerAction reload = TCtrlKeyFunctionTree::ActionLoadConfig;
    EXPECT_TRUE(Tree->IsActionEnabled(reload, nullptr)) << "level 0 by default";
}

TEST_F(KeyFunctionTreeTest, CatalogueCodesHibernateAndWake)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    StartEdit(carrier, {});
    struct TCase
    {
        std::int32_t Code;
        bool Asleep;
    };
    // The cases share one tree and depend on their order: each code that wakes follows one that
    // puts the tree to sleep, otherwise it would prove nothing. Code 3 wakes the tree just like
    // the two finished codes.
    const TCase cases[] = {{kfcLoadBegins, true},  {kfcLoadFinished, false},
                           {kfcClearBegins, true}, {3, false},
                           {kfcClearBegins, true}, {kfcClearFinished, false}};
    for (const TCase& c : cases) {
        Send(Qvd_ns::QXM_WM_QV5APP_KEYFUNCTIONS_CHANGED, static_cast<Platform::WPARAM>(c.Code),
             nullptr);
        EXPECT_EQ(Tree->GetControllerMode() == TQXMControllerMode::cmSleep, c.Asleep) << c.Code;
    }
    // The tree is awake at this point; removal of the catalogue switches it off instead of putting
    // it to sleep.
    Send(Qvd_ns::QXM_WM_QV5APP_KEYFUNCTIONS_CHANGED, kfcRemoved, nullptr);
    EXPECT_EQ(Tree->GetControllerMode(), TQXMControllerMode::cmOff);
}

TEST_F(KeyFunctionTreeTest, AStopFromAnotherControllerChangesNothing)
{
    TFakeCarrier& carrier = Carrier(1, IOModule);
    StartEdit(carrier, {});
    // Never started an edit, so the tree must compare the sender in the message with its own
    // master before it lets go.
    TRecordingKeys other;
    Send(Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT, TCtrlKeyFunctionTree::eke_KeyEdit_Stop, &other);
    EXPECT_EQ(Tree->GetECSelect(), &Keys);
    EXPECT_EQ(Tree->GetCurrentCarrier(), &carrier);
    Send(Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT, TCtrlKeyFunctionTree::eke_KeyEdit_Stop, &Keys);
    EXPECT_EQ(Tree->GetECSelect(), nullptr);
}

TEST_F(KeyFunctionTreeTest, KeyEditStartFiresTheEvent)
{
    std::vector<TCtrlKeyFunctionTree*> fired;
    // Registered before StartEdit, as the event fires while the start message is handled.
    // Comparing the whole vector also checks that it fires exactly once.
    Tree->SetOnKeyEditStarted([&fired](TCtrlKeyFunctionTree* sender) { fired.push_back(sender); });
    TFakeCarrier& carrier = Carrier(1, IOModule);
    StartEdit(carrier, {});
    EXPECT_EQ(fired, (std::vector<TCtrlKeyFunctionTree*>{Tree.get()}));
}

TEST_F(KeyFunctionTreeTest, SleepRule)
{
    using Qxm_ctrls::eatActionStopped;
    using Qxm_ctrls::eatActionSucceded;
    struct TCase
    {
        std::uint32_t Controller;
        TQXMEditControllerAction Action;
        Qxm_ctrls::TQXMECActionState State;
        bool Asleep;
        bool Toggles;
    };
    // The answer depends on the tree's present state: success toggles an awake tree, a stop
    // toggles a sleeping one. The last three cases each change one field of a toggling case:
    // action 110 for 109, controller 0x0112004E for 0x0112004F, and begin for success.
    const TCase cases[] = {
        {0x0112004F, 113, eatActionSucceded, false, true},
        {0x0112004F, 113, eatActionStopped, true, true},
        {0x0112004F, 113, eatActionStopped, false, false},
        {0x0112004F, 113, eatActionSucceded, true, false},
        {0x01120058, 109, eatActionSucceded, false, true},
        {0x01120058, 110, eatActionSucceded, false, false},
        {0x0112004E, 113, eatActionSucceded, false, false},
        {0x01120058, 109, Qxm_ctrls::eatActionBegin, false, false},
    };
    TFakeCarrier& carrier = Carrier(1, IOModule);
    StartEdit(carrier, {});
    for (const TCase& c : cases) {
        // Sets the state afresh for each case, so unlike the catalogue codes these cases do not
        // depend on their order.
        if (c.Asleep)
            Tree->Hibernate();
        else
            Tree->WakeUp(nullptr);
        EXPECT_EQ(Tree->IsSleepToggleAction(c.Controller, c.Action, c.State), c.Toggles)
            << c.Controller << " " << c.Action << " " << c.State;
    }
}

}  // namespace

}  // namespace Testing
