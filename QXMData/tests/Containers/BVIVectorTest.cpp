/*
 * Exercises TBVIVector with ids that carry an owner and a register, and TBVVector with 16-bit
 * THexWord values. The fixture supplies one register and one id vector built on it; many tests
 * change the vector and then compare both its values and the register, because an id left behind
 * or lost shows in the register's size. Reading is driven in two ways: by byte images behind a
 * 12-byte block header, and by a scripted filter whose answers test the vector's read loop on its
 * own.
 */
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BVIVectorImpl.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/InitFilter.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Bo_ns;
using Testing::TBytes;

// A named namespace, not an anonymous one: the explicit instantiations below need a type with
// external linkage.
namespace Testing {

// Stands in for the pot id: a registered 32-bit number that copies with its owner and
// register and shows the editors an edit object of its own.
class TTestPotID : public THexNumRegistered<unsigned int>, public TQXMEditObject
{
public:
    // The ClassNames test finds this text, not the C++ type name, inside the vector's class name.
    QXM_CLASS_NAME("Qvd_ns::TPotID")

    TTestPotID(IBlockObject* owner, TValueRegister* valueRegister)
        : THexNumRegistered<unsigned int>(0, owner, valueRegister)
    {}
    TTestPotID(unsigned int value, IBlockObject* owner, TValueRegister* valueRegister)
        : THexNumRegistered<unsigned int>(value, owner, valueRegister)
    {}
    // A copy joins the source's owner and register as an entry of its own, so a temporary and the
    // element stored from it count as two until the temporary dies.
    TTestPotID(const TTestPotID& other)
        : THexNumRegistered<unsigned int>(other.GetValue(), other.GetOwner(), other.GetRegister())
        , TQXMEditObject(other)
    {}
    // Takes over the owner and register along with the number, so an id assigned over another one
    // brings its registration with it. The edit object base is left as it is.
    TTestPotID& operator=(const TTestPotID& other)
    {
        AssignRegistration(other);
        SetValue(other.GetValue());
        return *this;
    }

    Platform::UString GetLabel() const override { return u"Pot"; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const IQXMEditObject& /*source*/) override {}
};

}  // namespace Testing

// Every member, built for an id type as the pot, audio and logic ids will build it.
template class Bo_ns::TBVBaseVector<Testing::TTestPotID>;
template class Bo_ns::TBVIVector<Testing::TTestPotID>;

namespace {

using Testing::TTestPotID;
using TTestPotIDs = TBVIVector<TTestPotID>;

// The register is asked for this very object's address, so an equal number elsewhere is no match.
// Its keys are non-const pointers, hence the cast; the id itself is not changed.
bool InRegister(const TValueRegister& valueRegister, const TTestPotID& id)
{
    return valueRegister.count(const_cast<TTestPotID*>(&id)) == 1;
}

// Goes through the base interface, so it serves the id vector and the THexWord vector alike;
// 16-bit values come back widened to 32 bits.
std::vector<std::uint32_t> Values(const IBVBaseVector& vector)
{
    std::vector<std::uint32_t> values;
    for (std::uint32_t i = 0; i < vector.Size(); ++i)
        values.push_back(vector.GetUInt(i));
    return values;
}

TBytes Written(IBlockObject& vector)
{
    const TBytes bytes = Testing::WriteBytes(vector);
    return TBytes(bytes.begin() + 12, bytes.end());  // after the vector's block header
}

TFilterResult ReadInto(IBlockObject& vector, const TBytes& body)
{
    // Eleven zero bytes and then the body's length in the twelfth, so a body may have at most 255
    // bytes. The body {0, 0, 0, 7, 0, 0} gets length 6: one whole four-byte number and half of the
    // next.
    TBytes bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(body.size())};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return Testing::ReadBytes(bytes, vector);
}

// Whether every element belongs to the vector and its register, and the register holds
// nothing else.
void ExpectOwnedAndRegistered(TTestPotIDs& vector, const TValueRegister& valueRegister)
{
    // Equal sizes plus a successful lookup for each element rule out strays: a temporary that is
    // still alive would make the register one larger.
    EXPECT_EQ(valueRegister.size(), vector.Size());
    for (TTestPotID& id : vector) {
        EXPECT_EQ(id.GetOwner(), static_cast<IBlockObject*>(&vector));
        EXPECT_EQ(id.GetRegister(), &valueRegister);
        EXPECT_TRUE(InRegister(valueRegister, id));
    }
}

// A filter that answers the value operations from a script: each step a value and a
// result, in the IO state given.
class TScriptedFilter : public Testing::TTestFilter
{
public:
    struct TStep
    {
        std::uint32_t Value;
        TFilterResult Result;
    };

    TScriptedFilter(Platform::TStream& stream, int ioState, std::vector<TStep> steps)
        : TTestFilter(stream, bffNoHeader)
        , FState(ioState)
        , FSteps(std::move(steps))
    {}

    int GetIOState() const override { return FState; }
    // Uses one step per call. Seen records the number as it arrives, before a read overwrites it,
    // so after a write it lists what the vector passed. Once the script is used up, at() throws,
    // so a loop that runs on too long fails the test.
    TFilterResult DoIO(const char16_t* /*name*/, IBlockValue& value, const void*) override
    {
        auto& number = dynamic_cast<THexUint&>(value);
        Seen.push_back(number.GetValue());
        const TStep step = FSteps.at(Calls++);
        // When writing, the number is the vector's own element and must stay as it is; the step
        // then supplies just the result.
        if (FState != ioWrite)
            number.SetValue(step.Value);
        return step.Result;
    }

    std::size_t Calls = 0;
    std::vector<std::uint32_t> Seen;

private:
    int FState;
    std::vector<TStep> FSteps;
};

class BVIVectorTest : public Testing::TQXMDataTest
{
protected:
    // Declared before FIDs so that it is destroyed after it: the ids still need their register
    // when the vector goes.
    TValueRegister FRegister;
    TTestPotIDs FIDs{nullptr, &FRegister, 4, u"PotID", 0};

    // Appends without clearing first. Each temporary is registered only until its statement ends,
    // so Fill({1, 2}) on an empty vector leaves two entries in the register.
    void Fill(std::initializer_list<std::uint32_t> values)
    {
        for (std::uint32_t value : values)
            FIDs.Insert(END, TTestPotID(value, &FIDs, &FRegister));
    }
};

}  // namespace

TEST_F(BVIVectorTest, AnEmptyVectorWritesNoValueAndReadsBackEmpty)
{
    // Not even a count is stored, so a block of length 0 is the whole image of an empty vector.
    EXPECT_TRUE(Written(FIDs).empty());
    EXPECT_EQ(ReadInto(FIDs, {}), frOk);
    EXPECT_EQ(FIDs.Size(), 0u);
    EXPECT_TRUE(FRegister.empty());
}

TEST_F(BVIVectorTest, WritingPassesEveryValueAndLeavesTheResultsUnread)
{
    Fill({1, 0x01020304});
    // Numbers are stored with the highest byte first: 0x01020304 becomes 1, 2, 3, 4.
    EXPECT_EQ(Written(FIDs), (TBytes{0, 0, 0, 1, 1, 2, 3, 4}));

    Platform::TMemoryStream stream;
    // frValuePastBlock would end a read at once. Here the second value must still be passed and
    // both elements must remain.
    TScriptedFilter writer(stream, ioWrite, {{0, frValuePastBlock}, {0, frValuePastBlock}});
    TBlockFilter* filter = &writer;
    FIDs.DoIOObject(filter);
    EXPECT_EQ(writer.Seen, (std::vector<std::uint32_t>{1, 0x01020304}));
    EXPECT_EQ(FIDs.Size(), 2u);
}

TEST_F(BVIVectorTest, ReadingReplacesTheValuesWithThoseOfTheStreamInOrder)
{
    struct TCase
    {
        const char* Name;
        TBytes Body;
        TFilterResult Result;
        std::vector<std::uint32_t> Expected;
    };
    const TCase cases[] = {
        {"three values", {0, 0, 0, 7, 0, 0, 0, 5, 0, 0, 0, 9}, frOk, {7, 5, 9}},
        {"an empty list", {}, frOk, {}},
        // A block that ends inside a value keeps the values before it and the filter's code.
        {"a damaged block", {0, 0, 0, 7, 0, 0}, frValuePastBlock, {7}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Gives the read old values to replace; if they survived, they would show up in the values
        // and in the register.
        Fill({1, 2});
        EXPECT_EQ(ReadInto(FIDs, c.Body), c.Result);
        EXPECT_EQ(Values(FIDs), c.Expected);
        ExpectOwnedAndRegistered(FIDs, FRegister);
        FIDs.Clear();
        EXPECT_TRUE(FRegister.empty());
    }
}

TEST_F(BVIVectorTest, ReadResultsDecideWhetherToAppendAndGoOn)
{
    struct TCase
    {
        const char* Name;
        std::vector<TScriptedFilter::TStep> Steps;
        std::size_t Calls;
        std::vector<std::uint32_t> Expected;
    };
    // In the first row 1 and 2 are appended and reading goes on, then 3 is appended and ends it,
    // which makes three calls. The unused last step in each row is there so that one call too many
    // changes the count.
    const TCase cases[] = {
        {"0 and 1 go on, 2 appends and ends",
         {{1, frOk}, {2, frOtherBlockID}, {3, frEndOfBlock}, {4, frOk}},
         3,
         {1, 2, 3}},
        {"3 ends without appending", {{1, frOk}, {2, frEndOfList}, {4, frOk}}, 2, {1}},
        {"a warning ends without appending", {{1, frOk}, {2, frBlockTooShort}, {4, frOk}}, 2, {1}},
        {"an error ends without appending", {{2, frValuePastBlock}, {4, frOk}}, 1, {}},
    };
    // The vector is not cleared between the cases, so each read must drop what the last one left:
    // the final case starts with {1} and has to end empty.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Platform::TMemoryStream stream;
        TScriptedFilter reader(stream, ioRead, c.Steps);
        TBlockFilter* filter = &reader;
        FIDs.DoIOObject(filter);
        EXPECT_EQ(Values(FIDs), c.Expected);
        EXPECT_EQ(reader.Calls, c.Calls);
        ExpectOwnedAndRegistered(FIDs, FRegister);
    }
    EXPECT_EQ(FRegister.size(), 0u + FIDs.Size());  // the reading temporary is gone
}

TEST_F(BVIVectorTest, InsertAndResizeStoreCopies)
{
    Fill({1, 2});
    const TTestPotID v(9, &FIDs, &FRegister);
    // Returns the address of the stored copy, not of v. It is checked before the next insert
    // shifts the elements.
    TTestPotID* third = FIDs.Insert(END, v);
    EXPECT_EQ(third, &FIDs[2]);
    EXPECT_EQ(third->GetValue(), 9u);
    EXPECT_EQ(FIDs.Insert(0, TTestPotID(8, &FIDs, &FRegister))->GetValue(), 8u);
    EXPECT_EQ(Values(FIDs), (std::vector<std::uint32_t>{8, 1, 2, 9}));
    // The overload taking an iterator also inserts before the given position: begin() + 1 puts the
    // 9 between 8 and 1.
    EXPECT_EQ(FIDs.Insert(FIDs.begin() + 1, v)->GetValue(), 9u);
    EXPECT_EQ(Values(FIDs), (std::vector<std::uint32_t>{8, 9, 1, 2, 9}));

    struct TCase
    {
        std::uint32_t Count;
        std::vector<std::uint32_t> Expected;
    };
    // Growing from two to five adds three copies of the filler 6; shrinking to one drops the tail
    // and leaves the filler unused.
    const TCase cases[] = {
        {5, {1, 2, 6, 6, 6}},
        {1, {1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Count);
        FIDs.Clear();
        Fill({1, 2});
        FIDs.Resize(c.Count, TTestPotID(6, &FIDs, &FRegister));
        EXPECT_EQ(Values(FIDs), c.Expected);
        EXPECT_EQ(FRegister.size(), c.Expected.size() + 1);  // v is registered too
    }
    FIDs.Resize(3, FIDs[0]);  // a fill from the vector itself survives the growth
    EXPECT_EQ(Values(FIDs), (std::vector<std::uint32_t>{1, 1, 1}));
}

TEST_F(BVIVectorTest, ElementsMadeByTheVectorBelongToItAndCopiesKeepTheirOwner)
{
    // NewElement returns an id by value without storing it. The vector stays empty, while made
    // holds an entry in the register until the test ends.
    const TTestPotID made = FIDs.NewElement();
    EXPECT_EQ(made.GetValue(), 0u);
    EXPECT_EQ(made.GetOwner(), static_cast<IBlockObject*>(&FIDs));
    EXPECT_TRUE(InRegister(FRegister, made));

    TValueRegister otherRegister;
    TTestPotIDs other(nullptr, &otherRegister, 4, u"PotID", 0);
    // The vector does not adopt what it is given: the stored copy stays with the owner and
    // register of its source.
    TTestPotID* foreign = FIDs.Insert(END, TTestPotID(3, &other, &otherRegister));
    EXPECT_EQ(foreign->GetOwner(), static_cast<IBlockObject*>(&other));
    EXPECT_TRUE(InRegister(otherRegister, *foreign));
    FIDs.Insert(0, FIDs.NewElement());  // shifting the foreign value keeps its register
    EXPECT_EQ(otherRegister.size(), 1u);
    EXPECT_TRUE(InRegister(otherRegister, FIDs[1]));
    EXPECT_TRUE(InRegister(FRegister, FIDs[0]));
    FIDs.Delete(0u);
    EXPECT_TRUE(InRegister(otherRegister, FIDs[0]));
    // The foreign id is the only element left, so removing the last one must also empty its
    // register.
    FIDs.Delete(END);
    EXPECT_TRUE(otherRegister.empty());
    EXPECT_EQ(FRegister.size(), 1u);  // made
}

TEST_F(BVIVectorTest, IdsAreNotFoundByValueAndListTheirEditObjects)
{
    Fill({5, 6, 7});
    // 5 is the first element's number, yet the lookup by id gives null, in the const overload as
    // well.
    EXPECT_EQ(FIDs.GetByID(5), nullptr);
    EXPECT_EQ(std::as_const(FIDs).GetByID(5), nullptr);

    TObjectsList list;
    FIDs.FillObjectsList(&list);
    ASSERT_EQ(list.Count(), 3u);
    // The list refers to the stored elements themselves, not to copies, so the addresses must
    // match.
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(list[i].GetEditObject(), static_cast<IQXMEditObject*>(&FIDs[i]));
    FIDs.FillObjectsList(nullptr);

    TBVVector<THexWord> channels(nullptr, 11, u"DSPChannel", 0);
    channels.Insert(END, THexWord(1));
    // THexWord values contribute no entry, so the list still holds just the three ids.
    channels.FillObjectsList(&list);
    EXPECT_EQ(list.Count(), 3u);
}

TEST_F(BVIVectorTest, SixteenBitNumbers)
{
    TBVVector<THexWord> channels(nullptr, 11, u"DSPChannel", 0);
    EXPECT_EQ(channels.NewElement().GetValue(), 0u);
    channels.Insert(END, THexWord(0xFFFF));
    channels.Insert(END, THexWord(0x000B));
    EXPECT_EQ(channels.GetUInt(0), 65535u);
    EXPECT_EQ(channels.GetByID(0xFFFF), nullptr);
    // 11 is 0x000B, a value the vector does hold; it is not found either.
    EXPECT_EQ(channels.GetByID(11), nullptr);
    EXPECT_EQ(Written(channels), (TBytes{0xFF, 0xFF, 0x00, 0x0B}));
    // Appends an element made by the vector itself, with the value 0 that NewElement gives.
    ASSERT_NE(channels.InsertNew(END), nullptr);
    EXPECT_EQ(Values(channels), (std::vector<std::uint32_t>{0xFFFF, 0x000B, 0}));
}

TEST_F(BVIVectorTest, ClassNames)
{
    EXPECT_EQ(TBVVector<THexWord>(nullptr, 11, u"DSPChannel", 0).GetClassName(),
              u"TBVVector<Bo_ns::THexNum<unsigned short>/DSPChannel>");
    // The id vector reports the name TBVVector too, followed by the element's class name and the
    // name passed to the constructor.
    EXPECT_EQ(FIDs.GetClassName(), u"TBVVector<Qvd_ns::TPotID/PotID>");
}

TEST_F(BVIVectorTest, ClearingAndResettingWalksOnlyEmptyTheVector)
{
    for (int state : {ioClearValues, ioResetChildren}) {
        SCOPED_TRACE(state);
        Fill({1, 2});
        TInitFilter filter(state);
        EXPECT_EQ(filter.Read(u"", &FIDs), frOk);
        EXPECT_EQ(FIDs.Size(), 0u);
        EXPECT_TRUE(FRegister.empty());
    }
}

TEST_F(BVIVectorTest, MovingAssigningAndDestroyingKeepTheRegisterRight)
{
    Fill({1, 2, 3, 4, 5});
    // When moving towards the end, the block's last element lands on the target index: 1 and 2 end
    // up at indexes 1 and 2, behind the 3.
    EXPECT_TRUE(FIDs.Move(0, 2, 2));
    EXPECT_EQ(Values(FIDs), (std::vector<std::uint32_t>{3, 1, 2, 4, 5}));
    ExpectOwnedAndRegistered(FIDs, FRegister);

    TValueRegister otherRegister;
    {
        TTestPotIDs other(nullptr, &otherRegister, 4, u"PotID", 0);
        EXPECT_TRUE(other.Assign(FIDs));  // the copies stay this vector's
        EXPECT_EQ(Values(other), Values(FIDs));
        // Five originals and five copies share this register, because copying keeps the source's
        // registration.
        EXPECT_EQ(FRegister.size(), 10u);
        EXPECT_TRUE(otherRegister.empty());
        for (TTestPotID& id : other)
            EXPECT_EQ(id.GetOwner(), static_cast<IBlockObject*>(&FIDs));
        // An element the vector makes itself goes into its own register, unlike the copies.
        ASSERT_NE(other.InsertNew(0), nullptr);
        EXPECT_EQ(otherRegister.size(), 1u);
    }
    EXPECT_EQ(FRegister.size(), 5u);  // the copies left with the other vector
    EXPECT_TRUE(otherRegister.empty());
}
