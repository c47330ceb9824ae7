/*
 * Checks what a new controller holds and answers before it has a context, a view or a master, and
 * how its name, state bits and option sets change after that. The tests call the controller
 * directly and read its record through TestData(). Two of them write entries into that record by
 * hand, pointing at local objects, and clear them before the body ends, since the fixture's
 * controller lives longer than those locals.
 */
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Qxm_ctrls;
using Testing::TTestController;

namespace {

// Turns a set into its numbers in ascending order, so that a failed comparison prints the members.
// An empty set gives an empty vector.
std::vector<std::uint32_t> Members(const TQXMECActionSet& set)
{
    std::vector<std::uint32_t> members;
    for (std::uint32_t n = 0; n < TQXMECActionSet::Size; ++n) {
        if (set.Contains(n))
            members.push_back(n);
    }
    return members;
}

class ControllerState : public Testing::TQXMDataTest
{
protected:
    // Built with neither owner nor init, which is why GetOwner() and GetVisualizer() are expected
    // to be null.
    TTestController Controller{nullptr, nullptr};
};

TEST_F(ControllerState, StartsAsANewControllerDoes)
{
    // Written as numbers, so that renumbering an option or action also shows up here.
    EXPECT_EQ(Members(*Controller.GetOptions()), (std::vector<std::uint32_t>{3, 10}));
    EXPECT_EQ(Members(*Controller.GetUndoActions()),
              (std::vector<std::uint32_t>{1, 2, 4, 6, 7, 8, 53, 58, 59}));
    EXPECT_EQ(Members(Controller.GetEnabledActions()), (std::vector<std::uint32_t>{8, 51, 58, 59}));
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmOff);
    EXPECT_EQ(Controller.GetState(), 0u);
    EXPECT_EQ(Controller.GetMaxLevel(), 0);
    EXPECT_EQ(Controller.GetContext(), nullptr);
    EXPECT_EQ(Controller.GetOwner(), nullptr);
    EXPECT_EQ(Controller.GetVisualizer(), nullptr);
    EXPECT_EQ(Controller.GetClipboard(), nullptr);
    EXPECT_EQ(Controller.GetElementTypeName(), u"Element");
    EXPECT_EQ(Controller.GetCaption(), u"");
    EXPECT_EQ(Controller.GetName(), u"");
    EXPECT_EQ(Controller.GetStatusID(), 0u);
    // -1 marks "none" here and for the mode before hibernation, because 0 could be a real value.
    EXPECT_EQ(Controller.GetFillLevel(), -1);
    EXPECT_EQ(Controller.GetModeBeforeHibernate(), -1);
    EXPECT_FALSE(Controller.IsViewInitialised());
    EXPECT_FALSE(Controller.GetNotifyAppOnFocus());
    // What a master without link record is answered: context, selection and GUI.
    EXPECT_EQ(Controller.GetDefaultUpdateReasons(), 7u);
}

TEST_F(ControllerState, DataRecordStartsEmptyWithItsNamedLists)
{
    const EC_ns::TQXMECBaseData& data = Controller.TestData();
    // There is a list even without a context, an empty one with a name of its own, so callers need
    // not test for null.
    Bo_ns::TObjectsList* contextList = Controller.GetContextList();
    ASSERT_NE(contextList, nullptr);
    EXPECT_EQ(contextList->GetName(), u"ECBaseDummy");
    EXPECT_TRUE(contextList->Empty());
    EXPECT_EQ(data.FSelectedList.GetName(), u"SelObjs");
    // The owner is compared as a bare address.
    EXPECT_EQ(data.FSelectedList.GetOwner(), static_cast<void*>(&Controller));
    EXPECT_EQ(data.FReselectOL.GetName(), u"ReSelObjs");
    EXPECT_EQ(data.FReselectOL.GetOwner(), static_cast<void*>(&Controller));
    EXPECT_EQ(data.ContextReference.GetCaption(), u"EC Context Reference");
    EXPECT_EQ(data.ContextReference.GetEditObject(), nullptr);
    // The root list object holds the controller itself, not owned.
    EXPECT_EQ(data.RootListObject.GetEditObject(),
              static_cast<Bo_ns::IQXMEditObject*>(&Controller));
    EXPECT_EQ(data.RootListObject.GetFlags() & Bo_ns::TListObject::lofOwned, 0);
    // The info points at the root list object inside the same record, so a plain copy of the
    // record would still point at the old root.
    EXPECT_EQ(data.FRootLOInfo.ListObject, &data.RootListObject);
    EXPECT_EQ(data.FRootLOInfo.Parent, nullptr);
    // The saved UID object exists from the start; a size of 0, not a null pointer, says that
    // nothing is saved.
    ASSERT_NE(Controller.GetSavedContextUID(), nullptr);
    EXPECT_EQ(Controller.GetSavedContextUID()->Size(), 0u);
    EXPECT_TRUE(data.Infos.empty());
    EXPECT_TRUE(data.Masters.empty());
    EXPECT_TRUE(data.Slaves.empty());
}

// Calls made too early, or with null, must give a harmless default: false, -1, null or a fixed
// text.
TEST_F(ControllerState, NeutralAnswersWithoutContextOrView)
{
    Bo_ns::TUID uid;
    EXPECT_FALSE(Controller.GetElementUID(0, uid));
    std::int32_t index = 0;
    EXPECT_EQ(Controller.GetElementText(nullptr, 0, index), u"(not implemented)");
    std::int32_t flags = 0;
    EXPECT_EQ(Controller.GetElementImageIndex(nullptr, 0, flags), -1);
    EXPECT_EQ(Controller.IndexOfElement(nullptr), -1);
    EXPECT_EQ(Controller.GetSelectedIndex(), -1);
    // The default is yes for enabled and visible, unlike the refusals around it.
    EXPECT_TRUE(Controller.IsElementEnabled(nullptr));
    EXPECT_TRUE(Controller.IsElementVisible(nullptr));
    EXPECT_EQ(Controller.GetCheckState(nullptr), 0);
    EXPECT_EQ(Controller.GetColumnStyle(0), 0);
    EXPECT_EQ(Controller.GetInterface(Platform::TGUID{}), nullptr);
    EXPECT_EQ(Controller.GetImageList(), nullptr);
    EXPECT_EQ(Controller.GetDefaultSelectObject(), nullptr);
    EXPECT_FALSE(Controller.SelectElementByUID(uid));
    EXPECT_EQ(Controller.AsEditControllerBase(), &Controller);
    // A controller's label is its trace name and cannot be set.
    EXPECT_FALSE(Controller.SetLabel(u"other"));
    EXPECT_EQ(Controller.GetLabel(), Controller.GetTraceName());
}

TEST_F(ControllerState, GetElementUIDAddressesTheListedElement)
{
    Testing::TTestElement* element = Controller.Elements.Add(u"first");
    Bo_ns::TListObject listObject(static_cast<Bo_ns::IBlockObject*>(element), 1, u"first", 0);
    EC_ns::TQXMECBaseData& data = Controller.TestData();
    // Entered by hand in place of a list update, so the test controls exactly what is listed.
    data.Infos.push_back(EC_ns::TListObjectInfo{});
    data.Infos.back().ListObject = &listObject;
    Bo_ns::TUID uid;
    // Without a context nothing is listed.
    EXPECT_FALSE(Controller.GetElementUID(0, uid));
    // The entry made above must outlast this call, as the next line reads it.
    Controller.SetContextDirectly(&Controller.Elements);
    ASSERT_TRUE(Controller.GetElementUID(0, uid));
    Bo_ns::TUID expected;
    (void)element->GetUID(expected);
    // Compared as text, which also makes a failure readable.
    EXPECT_EQ(uid.ToText(), expected.ToText());
    // Beyond the listed elements.
    EXPECT_FALSE(Controller.GetElementUID(1, uid));
    // The entry points at the local listObject and must not outlive it.
    data.Infos.clear();
}

TEST_F(ControllerState, UpdateNameTakesTheCaptionOnlyWithAContext)
{
    Controller.SetName(u"kept");
    EXPECT_EQ(Controller.GetName(), u"kept");
    // Without a context there is no caption to take, and the name is emptied instead of being
    // kept.
    Controller.UpdateName();
    EXPECT_EQ(Controller.GetName(), u"");
    // The edit-object name is the trace name, a text of its own.
    const Bo_ns::IQXMEditObject& asEditObject = Controller;
    EXPECT_EQ(asEditObject.GetName(), Controller.GetTraceName());
}

// SetStateBits works on all bits or none: it refuses when one of them already has the wanted
// value. ChangeStateBits sets what is still missing and answers whether anything changed.
TEST_F(ControllerState, StateBitsAnswerWhetherTheyChanged)
{
    EXPECT_TRUE(Controller.SetStateBits(ecsClearSelection, true));
    // Already set: a guard against re-entry refuses.
    EXPECT_FALSE(Controller.SetStateBits(ecsClearSelection, true));
    // One of the two bits is already set, so the call refuses and leaves the other unset too.
    EXPECT_FALSE(Controller.SetStateBits(ecsClearSelection | ecsSetEditMode, true));
    EXPECT_EQ(Controller.GetState(), ecsClearSelection);
    // The change itself has no precondition.
    EXPECT_TRUE(Controller.ChangeStateBits(ecsClearSelection | ecsSetEditMode, true));
    EXPECT_FALSE(Controller.ChangeStateBits(ecsSetEditMode, true));
    EXPECT_TRUE(Controller.SetStateBits(ecsClearSelection | ecsSetEditMode, false));
    EXPECT_FALSE(Controller.SetStateBits(ecsSetEditMode, false));
    EXPECT_EQ(Controller.GetState(), 0u);
}

TEST_F(ControllerState, SetOptionsKeepsTheAppNotifyBitInStep)
{
    // The set holds neither the app-notify bit nor the option that stops it from being added.
    TQXMECActionSet options{4};
    Controller.SetOptions(options);
    // Without a master delivering contexts the bit comes back.
    EXPECT_TRUE(Controller.GetOptions()->Contains(ecoAppNotify));
    EXPECT_TRUE(Controller.GetOptions()->Contains(ecoTreeMode));
    options.Include(ecoNoAutoAppNotify);
    // Even when the caller asks for the bit, ecoNoAutoAppNotify takes it out again.
    options.Include(ecoAppNotify);
    Controller.SetOptions(options);
    EXPECT_FALSE(Controller.GetOptions()->Contains(ecoAppNotify));
    // A master that feeds the context keeps it off.
    TTestController master{nullptr, nullptr};
    // The index operator creates the link record, so no real link to the master is needed.
    Controller.TestData().Masters[&master].Reasons = surContextFMS;
    // A fresh set is used because options still holds ecoNoAutoAppNotify, which would keep the bit
    // off by itself and prove nothing about the master.
    Controller.SetOptions(TQXMECActionSet{4});
    EXPECT_FALSE(Controller.GetOptions()->Contains(ecoAppNotify));
    // The record is keyed by the address of the local master and has to go before it does.
    Controller.TestData().Masters.clear();
}

TEST_F(ControllerState, SetUndoActionsCopiesTheSet)
{
    // The set passed in is a temporary, so the controller must keep its own copy. The defaults,
    // such as 2 and 4, are replaced and not merged.
    Controller.SetUndoActions(TQXMECActionSet{1, 100});
    EXPECT_EQ(Members(*Controller.GetUndoActions()), (std::vector<std::uint32_t>{1, 100}));
}

}  // namespace
