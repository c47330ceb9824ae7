/*
 * Checks class infos as values, with their equality, copying and flags, and then how IQXMClass
 * objects hold them. The flags steer ownership: a shared info is used in place and outlives its
 * objects, one without flags is adopted and marked owned, and one that already has an owner is
 * copied. An object built from a bare class id has an info of its own, which stays the same
 * however often and from however many threads it is asked for.
 */
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QXMClass.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Bo_ns;

namespace {

// The copy has equal bytes at another address, and the third id differs from the first in its last
// byte alone, 9 instead of 8. Together they tell comparison by content from comparison by address
// or by leading words.
const TQXMClassID InfoIdA{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
const TQXMClassID InfoIdACopy{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
const TQXMClassID InfoIdASameData1{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 9}};

class TValue : public IQXMClass
{
public:
    using IQXMClass::IQXMClass;
};

}  // namespace

TEST(ClassInfoTest, EqualityComparesWholeIdsCountsAndFirstFourParameters)
{
    const TQXMVarParam four(TQXMPropertyData(1), TQXMPropertyData(2), TQXMPropertyData(3),
                            TQXMPropertyData(u"four"));
    const TQXMClassInfo a(&InfoIdA, four, 0);
    // Another id address and another flag do not matter; id bytes and parameters do.
    EXPECT_TRUE(a.IsEqual(TQXMClassInfo(&InfoIdACopy, four, TQXMClassInfo::cfShared)));
    EXPECT_FALSE(a.IsEqual(TQXMClassInfo(&InfoIdASameData1, four, 0)));
    EXPECT_FALSE(a.IsEqual(TQXMClassInfo(&InfoIdA, TQXMVarParam(TQXMPropertyData(1)), 0)));
    // Differs from the first list in the case of one letter, so text parameters compare
    // case-sensitively.
    const TQXMVarParam otherText(TQXMPropertyData(1), TQXMPropertyData(2), TQXMPropertyData(3),
                                 TQXMPropertyData(u"Four"));
    EXPECT_FALSE(a.IsEqual(TQXMClassInfo(&InfoIdA, otherText, 0)));

    TQXMVarParam fiveA = four;
    TQXMVarParam fiveB = four;
    ASSERT_TRUE(fiveA.Add(TQXMPropertyData(5)));
    ASSERT_TRUE(fiveB.Add(TQXMPropertyData(6)));
    // The lists differ in the fifth parameter, 5 against 6, which is not compared, so the infos
    // count as equal. Against the info with four parameters the count decides, 5 against 4.
    EXPECT_TRUE(TQXMClassInfo(&InfoIdA, fiveA, 0).IsEqual(TQXMClassInfo(&InfoIdA, fiveB, 0)));
    EXPECT_FALSE(TQXMClassInfo(&InfoIdA, fiveA, 0).IsEqual(a));
}

TEST(ClassInfoTest, CopyStartsWithoutFlagsAssignmentKeepsThem)
{
    const TQXMClassInfo source(&InfoIdA, TQXMVarParam(TQXMPropertyData(5)), TQXMClassInfo::cfOwned);
    const TQXMClassInfo copy(source);
    // The owner flag describes the source's relation to its object. A copy has no owner yet, and
    // with flags 0 an object can adopt it.
    EXPECT_EQ(copy.GetFlags(), 0);
    EXPECT_EQ(copy.GetClassID(), &InfoIdA);
    EXPECT_EQ(copy.GetParams()[0].AsInt(), 5);

    TQXMClassInfo target(nullptr, TQXMVarParam(), TQXMClassInfo::cfShared);
    target = source;
    // The flags belong to the target's own lifetime, so assignment brings over id and parameters
    // but leaves the shared mark standing.
    EXPECT_EQ(target.GetFlags(), TQXMClassInfo::cfShared);
    EXPECT_EQ(target.GetClassID(), &InfoIdA);
    EXPECT_EQ(target.GetParamCount(), 1);
}

TEST(ClassInfoTest, FlagsSetAndClearByMask)
{
    TQXMClassInfo info(&InfoIdA, TQXMVarParam(), 0);
    info.SetFlag(TQXMClassInfo::cfShared | TQXMClassInfo::cfOwned, true);
    EXPECT_TRUE(info.HasFlag(TQXMClassInfo::cfOwned));
    info.SetFlag(TQXMClassInfo::cfOwned, false);
    EXPECT_FALSE(info.HasFlag(TQXMClassInfo::cfOwned));
    // Only the shared flag is left, yet the combined mask still answers true: HasFlag asks whether
    // at least one of the given bits is set.
    EXPECT_TRUE(info.HasFlag(TQXMClassInfo::cfShared | TQXMClassInfo::cfOwned));
}

TEST(QXMClassTest, TakesSharesOrCopiesTheClassInfo)
{
    // Lives on the stack, so the shared flag is what keeps the objects below from freeing it.
    TQXMClassInfo shared(&InfoIdA, TQXMVarParam(), TQXMClassInfo::cfShared);
    {
        const TValue object(&shared);
        EXPECT_EQ(object.GetClassInfo(), &shared);
        const TValue copy(object);
        EXPECT_EQ(copy.GetClassInfo(), &shared);
    }
    EXPECT_EQ(shared.GetFlags(), TQXMClassInfo::cfShared);  // survives its objects

    auto* fresh = new TQXMClassInfo(&InfoIdA, TQXMVarParam(TQXMPropertyData(1)), 0);
    // Ownership passes to the object here, which is why the test itself does not delete the info.
    const TValue adopter(fresh);
    EXPECT_EQ(adopter.GetClassInfo(), fresh);
    EXPECT_TRUE(fresh->HasFlag(TQXMClassInfo::cfOwned));

    // Owned by another object: the new one copies it.
    const TValue second(fresh);
    EXPECT_NE(second.GetClassInfo(), fresh);
    EXPECT_TRUE(second.GetClassInfo()->HasFlag(TQXMClassInfo::cfOwned));
}

TEST(QXMClassTest, CopyOfAnOwnedIdentityIsIndependent)
{
    TValue source(&InfoIdA);
    source.SetClassID(&InfoIdA, TQXMVarParam(TQXMPropertyData(1)));
    TValue copy(source);
    // Had the copy kept a pointer to the source's info, this change would show in the source as
    // well; its parameter must still be 1.
    copy.SetClassID(&InfoIdASameData1, TQXMVarParam(TQXMPropertyData(2)));
    EXPECT_EQ(source.GetClassInfo()->GetClassID(), &InfoIdA);
    EXPECT_EQ(source.GetClassInfo()->GetParams()[0].AsInt(), 1);
    EXPECT_EQ(copy.GetClassInfo()->GetParams()[0].AsInt(), 2);

    copy.AssignClassInfo(source);
    EXPECT_EQ(copy.GetClassInfo()->GetClassID(), &InfoIdA);
    EXPECT_EQ(copy.GetClassInfo()->GetParams()[0].AsInt(), 1);
    EXPECT_NE(copy.GetClassInfo(), source.GetClassInfo());
}

TEST(QXMClassTest, AnIdentityFromAClassIdIsOwnedAndItsOwnWhenAskedFor)
{
    const TValue a(&InfoIdA);
    const TValue b(&InfoIdA);
    TQXMClassInfo* info = a.GetClassInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetClassID(), &InfoIdA);
    EXPECT_EQ(info->GetParamCount(), 0);
    EXPECT_EQ(info->GetFlags(), TQXMClassInfo::cfOwned);
    EXPECT_EQ(a.GetClassInfo(), info);  // made once
    EXPECT_NE(b.GetClassInfo(), info);

    // Copies and assignments before and after either was asked: each keeps its own.
    const TValue neverAsked(&InfoIdA);
    const TValue copyOfNeverAsked(neverAsked);
    const TValue copyOfAsked(a);
    for (const TValue* copy : {&copyOfNeverAsked, &copyOfAsked}) {
        EXPECT_EQ(copy->GetClassInfo()->GetClassID(), &InfoIdA);
        EXPECT_EQ(copy->GetClassInfo()->GetFlags(), TQXMClassInfo::cfOwned);
        EXPECT_NE(copy->GetClassInfo(), info);
    }
    // This is the first time neverAsked is asked for its info, after it was copied.
    EXPECT_NE(copyOfNeverAsked.GetClassInfo(), neverAsked.GetClassInfo());

    // A change reaches only the object changed, asked before or not.
    TValue changed(&InfoIdA);
    changed.SetClassID(&InfoIdASameData1, TQXMVarParam(TQXMPropertyData(7)));
    // Made from the same class id after the change above, so a default identity shared between
    // objects would show the changed id and the parameter 7 here.
    const TValue untouched(&InfoIdA);
    EXPECT_EQ(changed.GetClassInfo()->GetClassID(), &InfoIdASameData1);
    EXPECT_EQ(changed.GetClassInfo()->GetParams()[0].AsInt(), 7);
    EXPECT_EQ(untouched.GetClassInfo()->GetClassID(), &InfoIdA);
    EXPECT_EQ(untouched.GetClassInfo()->GetParamCount(), 0);

    // Assigned from an identity made from a class id, a changed one becomes such again.
    const TValue plainOther(&InfoIdACopy);
    changed.AssignClassInfo(plainOther);
    EXPECT_EQ(changed.GetClassInfo()->GetClassID(), &InfoIdACopy);
    EXPECT_EQ(changed.GetClassInfo()->GetParamCount(), 0);
    EXPECT_EQ(changed.GetClassInfo()->GetFlags(), TQXMClassInfo::cfOwned);
    TValue target(&InfoIdA);
    target.AssignClassInfo(changed);
    EXPECT_EQ(target.GetClassInfo()->GetClassID(), &InfoIdACopy);
    EXPECT_NE(target.GetClassInfo(), changed.GetClassInfo());
}

TEST(QXMClassTest, ThreadsAskingAtOnceGetOneIdentity)
{
    for (int round = 0; round < 20; ++round) {
        // A new object for each round, so that the threads compete for the first request, the one
        // that could create two infos. Repeating it gives a rare interleaving more chances.
        const TValue object(&InfoIdA);
        std::vector<TQXMClassInfo*> seen(4, nullptr);
        std::vector<std::thread> threads;
        // Each thread writes to its own element of a vector that no longer grows, so no lock is
        // needed. The index is captured by value because the loop goes on changing it.
        for (std::size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&object, &seen, i] { seen[i] = object.GetClassInfo(); });
        for (std::thread& thread : threads)
            thread.join();
        for (TQXMClassInfo* info : seen)
            EXPECT_EQ(info, object.GetClassInfo());
    }
}

TEST(QXMClassTest, BaseHasNoValuesToAssignOrClone)
{
    TValue object(&InfoIdA);
    const TValue other(&InfoIdA);
    EXPECT_FALSE(object.Assign(other));
    EXPECT_FALSE(object.CanClone());
    // Agrees with CanClone: the base hands back null rather than an incomplete object.
    EXPECT_EQ(object.Clone(), nullptr);
}
