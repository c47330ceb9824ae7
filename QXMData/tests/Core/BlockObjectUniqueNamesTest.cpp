#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Bo_ns;
using Platform::UString;

namespace {

class TNamed : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TNamed")

    TNamed(IBlockObject* parent, std::uint32_t id, const char16_t* prefix, std::uint8_t options = 0)
        : TBlockObject(parent, id, false, options)
    {
        if (prefix)
            SetElemName(prefix);
    }

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
};

// A container that is no object vector, with an element name.
class TValueContainer : public TBVVector<std::uint32_t>
{
public:
    TValueContainer(IBlockObject* parent, const char16_t* elemName)
        : TBVVector<std::uint32_t>(parent, 0, elemName, 0)
    {}
};

class UniqueNamesTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(UniqueNamesTest, BaseIsThePrefixOrTheContainersElementName)
{
    TNamed root(nullptr, 0, nullptr);
    TNamed plain(&root, 3, u"Fader", booUniqueName);
    EXPECT_EQ(plain.GetUniqueName(), u"FADER3");

    TValueContainer strips(&root, u"Strip");
    TNamed inStrip(&strips, 3, u"Fader", booUniqueName);
    EXPECT_EQ(inStrip.GetUniqueName(), u"STRIP3");

    TValueContainer generic(&root, u"Elem");
    TNamed inGeneric(&generic, 3, u"Fader", booUniqueName);
    EXPECT_EQ(inGeneric.GetUniqueName(), u"FADER3");

    TNamed unassigned(&root, 0, nullptr);
    unassigned.SetElemName(u"Fader");
    unassigned.InvalidateID();
    EXPECT_EQ(unassigned.GetUniqueName(),
              Platform::Format(u"%p", static_cast<const void*>(&unassigned)));
    EXPECT_EQ(unassigned.GetUniqueName().size(), 16u);
    EXPECT_EQ(GetBlockObjectByUniqueName(unassigned.GetUniqueName()), nullptr);
}

TEST_F(UniqueNamesTest, FullNamesAndLookUp)
{
    TNamed desk(nullptr, 2, u"Desk", booUniqueName);
    TNamed fader(&desk, 3, u"Fader", booUniqueName);
    EXPECT_EQ(desk.GetFullUniqueName(), u"DESK2");  // no leading "."
    EXPECT_EQ(fader.GetFullUniqueName(), u"DESK2.FADER3");
    EXPECT_EQ(GetBlockObjectByUniqueName(u"$$desk2.fader3"), &fader);
    EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK2"), &desk);
    EXPECT_EQ(GetBlockObjectByUniqueName(u"FADER3"), nullptr);
    EXPECT_EQ(GetBlockObjectByUniqueName(u"$$"), nullptr);
}

TEST_F(UniqueNamesTest, RenumberingRenamesTheSubtree)
{
    TNamed desk(nullptr, 2, u"Desk", booUniqueName);
    TNamed fader(&desk, 3, u"Fader", booUniqueName);
    TNamed knob(&fader, 1, u"Knob");
    knob.SetUniqueName();
    ASSERT_EQ(GetBlockObjectByUniqueName(u"DESK2.FADER3.KNOB1"), &knob);
    desk.SetID(5, 0);
    EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK2.FADER3"), nullptr);
    EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK2.FADER3.KNOB1"), nullptr);
    EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK5.FADER3"), &fader);
    EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK5.FADER3.KNOB1"), &knob);
}

TEST_F(UniqueNamesTest, DestroyedObjectsAreNeverFound)
{
    auto fader = std::make_unique<TNamed>(nullptr, 3, u"Fader");
    fader->SetUniqueName();  // named without the option bit
    ASSERT_EQ(GetBlockObjectByUniqueName(u"FADER3"), fader.get());
    fader.reset();
    EXPECT_EQ(GetBlockObjectByUniqueName(u"FADER3"), nullptr);

    // A child outliving its parent still leaves the registry.
    auto desk = std::make_unique<TNamed>(nullptr, 2, u"Desk", booUniqueName);
    auto knob = std::make_unique<TNamed>(desk.get(), 1, u"Knob", booUniqueName);
    ASSERT_EQ(GetBlockObjectByUniqueName(u"DESK2.KNOB1"), knob.get());
    desk.reset();
    knob.reset();
    EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK2.KNOB1"), nullptr);
}

TEST_F(UniqueNamesTest, SameNameTwiceKeepsTheLaterAndUnregistersOnlyItsOwn)
{
    TNamed first(nullptr, 3, u"Fader", booUniqueName);
    auto second = std::make_unique<TNamed>(nullptr, 3, u"Fader", booUniqueName);
    EXPECT_EQ(GetBlockObjectByUniqueName(u"FADER3"), second.get());
    EXPECT_FALSE(first.UnRegisterObject());
    EXPECT_EQ(GetBlockObjectByUniqueName(u"FADER3"), second.get());
    second.reset();
    EXPECT_EQ(GetBlockObjectByUniqueName(u"FADER3"), nullptr);
}

TEST_F(UniqueNamesTest, ElementsOfObjectVectorsTakeTheirClassName)
{
    Testing::TObjectVector vector(nullptr, u"Elem");
    TNamed element(&vector, 4, u"Ignored");
    element.SetUniqueName();
    EXPECT_EQ(element.GetUniqueName(), u"TNAMED4");
}

// The name operations as the next layers reach them: through IBlockObject alone.
TEST_F(UniqueNamesTest, NameOperationsThroughTheInterface)
{
    struct TCase
    {
        const char* name;
        std::function<void(IBlockObject& desk, IBlockObject& fader)> check;
    };
    const TCase cases[] = {
        {"own and full names",
         [](IBlockObject& desk, IBlockObject& fader) {
             EXPECT_EQ(desk.GetUniqueName(), u"DESK2");
             EXPECT_EQ(fader.GetUniqueName(), u"FADER3");
             EXPECT_EQ(fader.GetFullUniqueName(), u"DESK2.FADER3");
         }},
        {"the hook answers true",
         [](IBlockObject& desk, IBlockObject&) { EXPECT_TRUE(desk.UniqueNameHook()); }},
        {"unregistering the subtree and updating it again",
         [](IBlockObject& desk, IBlockObject& fader) {
             EXPECT_TRUE(desk.UnRegisterAllUniqueNames());
             EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK2.FADER3"), nullptr);
             EXPECT_TRUE(desk.UpdateAllUniqueNames());
             EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK2.FADER3"), &fader);
         }},
        {"unregistering and registering one object",
         [](IBlockObject&, IBlockObject& fader) {
             EXPECT_TRUE(fader.UnRegisterObject());
             EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK2.FADER3"), nullptr);
             EXPECT_TRUE(fader.RegisterObject());
             EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK2.FADER3"), &fader);
         }},
        {"forming the name anew after an id change",
         [](IBlockObject&, IBlockObject& fader) {
             fader.SetID(4, sidQuiet);
             EXPECT_TRUE(fader.SetUniqueName());
             EXPECT_EQ(GetBlockObjectByUniqueName(u"DESK2.FADER4"), &fader);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TNamed desk(nullptr, 2, u"Desk", booUniqueName);
        TNamed fader(&desk, 3, u"Fader", booUniqueName);
        c.check(desk, fader);
    }
}
