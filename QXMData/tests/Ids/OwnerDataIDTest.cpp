/*
 * Checks that a value holding nothing but a pointer to its owner answers with that owner's path
 * and id, and with false and 0 when the pointer is null.
 */
#include <QXMData/Ids/OwnerDataID.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>

#include <gtest/gtest.h>

namespace {

using Bo_ns::IBlockObject;
using Bo_ns::IUID;
using Bo_ns::TUID;
using Testing::TWordNode;

class TOwnedValue : public Bo_ns::TOwnerDataID<TOwnedValue>
{
public:
    explicit TOwnedValue(IBlockObject* owner)
        : FOwner(owner)
    {}

    IBlockObject* GetOwner() const { return FOwner; }

private:
    // Not owned: it is never deleted here, so the owner must outlive the value.
    IBlockObject* FOwner;
};

using OwnerDataIDTest = Testing::TQXMDataTest;

TEST_F(OwnerDataIDTest, AnswersWithTheOwnersPathAndID)
{
    TWordNode root(nullptr, 10);
    TWordNode owner(&root, 4);
    const TOwnedValue value(&owner);
    TUID expected;
    ASSERT_TRUE(owner.GetUID(expected));

    TUID path;
    EXPECT_TRUE(value.GetUID(path));
    EXPECT_EQ(path, expected);
    TUID viewed;
    // The cast picks the overload that takes the interface, which must fill the same path as the
    // one for TUID.
    EXPECT_TRUE(value.GetUID(static_cast<IUID&>(viewed)));
    EXPECT_EQ(viewed, expected);
    EXPECT_EQ(value.GetID(), 4u);
}

TEST_F(OwnerDataIDTest, WithoutOwnerThereIsNoPathAndTheIDIsZero)
{
    const TOwnedValue value(nullptr);
    TUID path;

    EXPECT_FALSE(value.GetUID(path));
    EXPECT_FALSE(value.GetUID(static_cast<IUID&>(path)));
    EXPECT_EQ(value.GetID(), 0u);
}

}  // namespace
