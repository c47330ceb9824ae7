/*
 * Drives a block-value controller over a small vector of unsigned numbers and checks what adding
 * and deleting do to the vector and to the change event. The fixture fills the vector with 5, 6
 * and 7, hooks a recorder into the controller and then sets the vector as its context. Tests act
 * through the controller, then compare the vector's values, the recorded changes or both. One test
 * swaps in a context of another kind to show that create and delete are then refused.
 */
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controllers/EditControllerBlockValue.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BVBaseVectorImpl.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Containers/BVVectorImpl.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/Values/HexNum.h>

#include <gtest/gtest.h>

#include <vector>

// A named namespace: the explicit instantiations below need a type with external linkage.
namespace Testing {

/// A number that shows the editors an edit object of its own, as the id values do.
class TListedNumber : public Bo_ns::THexUint, public Bo_ns::TQXMEditObject
{
public:
    QXM_CLASS_NAME("Test_ns::TListedNumber")

    TListedNumber() = default;
    explicit TListedNumber(unsigned int value)
        : Bo_ns::THexUint(value)
    {}
    TListedNumber(const TListedNumber& other)
        : Bo_ns::THexUint(other.GetValue())
        , Bo_ns::TQXMEditObject(other)
    {}
    // Takes over the number alone and leaves the target's edit-object base as it is, while the
    // copy constructor hands the source to both bases.
    TListedNumber& operator=(const TListedNumber& other)
    {
        (void)SetValue(other.GetValue());
        return *this;
    }

    Platform::UString GetLabel() const override { return u"Number"; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}
};

}  // namespace Testing

// Instantiates the members for the local element type from the definitions in the Impl headers,
// the base vector ahead of the vector.
template class Bo_ns::TBVBaseVector<Testing::TListedNumber>;
template class Bo_ns::TBVVector<Testing::TListedNumber>;

namespace {

using namespace Qxm_ctrls;

class TBlockValueTestController : public TQXMEditControllerBlockValue
{
public:
    TBlockValueTestController()
        : TQXMEditControllerBlockValue(nullptr, nullptr)
    {
        // Mode and permissions are set directly, since the controller has no parent or init data
        // to take them from. Without ecaAdd, DoCreateElement returns false.
        ControllerMode = TQXMControllerMode::cmEdit;
        FEnabledActions.Include(ecaAdd);
        FEnabledActions.Include(ecaDelete);
    }
    ~TBlockValueTestController() override { FreeActionParams(); }
    using TQXMEditControllerBlockValue::DoCreateElement;
    using TQXMEditControllerBlockValue::DoDeleteElement;
    using TQXMEditControllerBlockValue::FOnElementsChanged;
    using TQXMEditControllerBlockValue::GetContextObject;
    using TQXMEditControllerBlockValue::NotifyElementsChanged;
    using TQXMEditControllerBlockValue::SelectIndices;
    TQXMECActionSet& Options() { return FOptions; }
    TQXMECActionSet& Enabled() { return FEnabledActions; }
};

struct TBlockValueChange
{
    // Compared by address and not dereferenced. For both an add and a delete it is the vector
    // itself, not the value that came or went.
    Bo_ns::IBlockObject* Container;
    std::int32_t Kind;
};

class BlockValueController : public Testing::TQXMDataTest
{
protected:
    BlockValueController()
    {
        InitParamTypeInfos();
        // Inserting at END keeps the order, so index 0 holds 5, index 1 holds 6 and index 2 holds
        // 7.
        for (unsigned int value : {5u, 6u, 7u})
            (void)Numbers.Insert(Bo_ns::END, Testing::TListedNumber(value));
        // The recorder is in place before SetContext, so the exact count of two changes in a later
        // test also shows that setting the context reports none.
        Ctrl.FOnElementsChanged = [this](TQXMEditControllerBase*, Bo_ns::IBlockObject* element,
                                         std::int32_t kind) {
            Changes.push_back({element, kind});
        };
        Ctrl.SetContext(&Numbers, true, nullptr);
    }
    ~BlockValueController() override { DeinitParamTypeInfos(); }

    std::vector<std::uint32_t> Values() const
    {
        std::vector<std::uint32_t> values;
        for (std::uint32_t i = 0; i < Numbers.Size(); ++i)
            values.push_back(Numbers.GetUInt(i));
        return values;
    }

    // Starts empty despite the 3 passed here: after the three inserts its size is 3. Declared
    // ahead of Ctrl, so it outlives the controller that has it as context.
    Bo_ns::TBVVector<Testing::TListedNumber> Numbers{nullptr, 3, u"Number", 0};
    std::vector<TBlockValueChange> Changes;
    TBlockValueTestController Ctrl;
};

TEST_F(BlockValueController, RenumbersFromOneAndAnswersTheFrameworkType)
{
    EXPECT_TRUE(Ctrl.Options().Contains(ecoRenumberFromOne));
    EXPECT_EQ(Ctrl.GetControllerTypeID(), 0x01120000u);
    EXPECT_EQ(Ctrl.GetContextObject(), static_cast<Bo_ns::IBlockObject*>(&Numbers));
    EXPECT_EQ(Ctrl.GetElementCount(nullptr, false, true), 3);
}

TEST_F(BlockValueController, TheEventHearsOfAddsAndDeletesOnlyWithTheVector)
{
    ASSERT_TRUE(Ctrl.PerformAction(ecaAdd, nullptr));
    // The added element is appended and holds the default number 0.
    EXPECT_EQ(Values(), (std::vector<std::uint32_t>{5, 6, 7, 0}));
    (void)Ctrl.ClearSelection(false);
    (void)Ctrl.SelectIndices({1}, false, false);
    // Index 1 is the value 6. The selection was cleared beforehand, so whatever the add left
    // selected is not deleted along with it.
    ASSERT_TRUE(Ctrl.PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Values(), (std::vector<std::uint32_t>{5, 7, 0}));
    // A rename is passed to the same notification but must leave no entry, so the count below
    // stays at two: one add (kind 1) and one delete (kind 2).
    Ctrl.NotifyElementsChanged(ecaRename, {0});
    ASSERT_EQ(Changes.size(), 2u);
    EXPECT_EQ(Changes[0].Container, static_cast<Bo_ns::IBlockObject*>(&Numbers));
    EXPECT_EQ(Changes[0].Kind, 1);
    EXPECT_EQ(Changes[1].Container, static_cast<Bo_ns::IBlockObject*>(&Numbers));
    EXPECT_EQ(Changes[1].Kind, 2);
}

TEST_F(BlockValueController, WithoutTheAddActionNothingIsCreated)
{
    Ctrl.Enabled().Exclude(ecaAdd);
    Bo_ns::IQXMEditObject* created = nullptr;
    EXPECT_FALSE(Ctrl.DoCreateElement(created, nullptr, nullptr));
    EXPECT_EQ(Numbers.Size(), 3u);
}

TEST_F(BlockValueController, AContextThatIsNoValueVectorDeletesNothing)
{
    Testing::TObjectVector objects(nullptr, u"Object");
    // A vector of objects is not taken as a value vector: the context object becomes null, and
    // both element operations have to cope with that.
    Ctrl.SetContext(&objects, true, nullptr);
    EXPECT_EQ(Ctrl.GetContextObject(), nullptr);
    // The entry names a genuine element of Numbers, so the refusal comes from the context and not
    // from a bad entry.
    Bo_ns::TListObject entry(static_cast<Bo_ns::IQXMEditObject*>(&Numbers[0]));
    EXPECT_FALSE(Ctrl.DoDeleteElement(&entry));
    Bo_ns::IQXMEditObject* created = nullptr;
    EXPECT_FALSE(Ctrl.DoCreateElement(created, nullptr, nullptr));
    EXPECT_EQ(Values(), (std::vector<std::uint32_t>{5, 6, 7}));
    // The refused delete also leaves the entry still pointing to its object.
    EXPECT_EQ(entry.GetEditObject(), static_cast<Bo_ns::IQXMEditObject*>(&Numbers[0]));
}

TEST_F(BlockValueController, DeletingSeveralValuesDeletesExactlyThose)
{
    (void)Numbers.Insert(Bo_ns::END, Testing::TListedNumber(8));
    Ctrl.Enabled().Include(ecaMultiSelect);
    // The value 8 went straight into the vector and multi-select was just enabled, so the context
    // is set again before selecting. The count of 3 below proves that the three indices were
    // accepted.
    Ctrl.SetContext(&Numbers, true, nullptr);
    (void)Ctrl.ClearSelection(false);
    // The values are held in place: deleting the first moves the others down by one.
    (void)Ctrl.SelectIndices({0, 1, 3}, false, false);
    ASSERT_EQ(Ctrl.GetSelectedCount(), 3u);
    // From 5, 6, 7, 8 the indices 0, 1 and 3 must go, leaving 7. Deleting by the old indices in
    // rising order would remove 5, then 7, then miss index 3 and leave 6 and 8.
    ASSERT_TRUE(Ctrl.PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Values(), (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(Ctrl.GetElementCount(nullptr, false, true), 1);
}

}  // namespace
