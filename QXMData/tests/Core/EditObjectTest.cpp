/*
 * Checks what edit objects answer by default, how the dummy edit object compares, assigns and
 * clones, and how a list is searched for an edit object. The two helper classes mark the edges:
 * one is an edit object but no dummy, the other is a class object but no edit object. Equality by
 * caption and two values is checked directly first, then used to judge a clone and to find an
 * equal object in a list.
 */
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Bo_ns;

namespace {

class EditObjectTest : public Testing::TQXMDataTest
{};

// An edit object that answers only its label.
class TLabelOnly : public TQXMEditObject
{
public:
    Platform::UString GetLabel() const override { return u"Fader 1"; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const IQXMEditObject& /*source*/) override {}
};

// A class object that is no edit object.
class TPlainClass : public IQXMClass
{
public:
    TPlainClass()
        : IQXMClass(&EmptyClassID)
    {}
};

}  // namespace

TEST_F(EditObjectTest, TheBaseAnswersNeutrally)
{
    TLabelOnly edit;
    // The helper supplies only a label, so this name can come from nowhere but GetLabel.
    EXPECT_EQ(edit.GetName(), u"Fader 1");
    EXPECT_FALSE(edit.IsSame(nullptr));
    EXPECT_TRUE(edit.IsSame(&edit));
    // Both objects carry the same label, yet they are not the same: the base compares identity,
    // not content.
    const TLabelOnly other;
    EXPECT_FALSE(edit.IsSame(&other));
    EXPECT_EQ(edit.GetLabelValue(), nullptr);
    EXPECT_EQ(edit.GetEditFlags(), 0u);
    EXPECT_FALSE(edit.AddReference(&other));
    EXPECT_FALSE(edit.ReleaseReference(&other));
    EXPECT_EQ(edit.GetReferenceCount(), 0);
    EXPECT_EQ(edit.GetEditHookValue(), 0);
    EXPECT_FALSE(edit.ClearObject());
}

TEST_F(EditObjectTest, DummiesAreTheSameByCaptionAndValues)
{
    TQXMEditObjectDummy a(u"Source\\Dest", 0, 0);
    TQXMEditObjectDummy b(u"Source\\Dest", 0, 0);
    EXPECT_TRUE(a.IsSame(&b));
    EXPECT_EQ(a.GetName(), u"Source\\Dest");
    b.SetFirstValue(1);
    EXPECT_FALSE(a.IsSame(&b));
    // The first value goes back to 0 so that the next mismatch can come from the second value
    // alone.
    b.SetFirstValue(0);
    b.SetSecondValue(2);
    EXPECT_FALSE(a.IsSame(&b));
    // Anything but another dummy is only the same as itself.
    TLabelOnly label;
    EXPECT_FALSE(a.IsSame(&label));
    EXPECT_FALSE(a.IsSame(nullptr));
    EXPECT_EQ(a.GetLabelValue(), nullptr);

    // Setting the label the dummy already has answers false; only a differing text answers true.
    EXPECT_FALSE(a.SetLabel(u"Source\\Dest"));
    EXPECT_TRUE(a.SetLabel(u"Drop here"));
    EXPECT_EQ(a.GetLabel(), u"Drop here");
}

TEST_F(EditObjectTest, AssignFromTakesOnlyEditObjects)
{
    TQXMEditObjectDummy target(u"Target", 1, 1);
    const TPlainClass plain;
    EXPECT_FALSE(target.AssignFrom(&plain));
    EXPECT_FALSE(target.AssignFrom(nullptr));
    // A refused source, whether of the wrong kind or null, leaves the target as it was.
    EXPECT_EQ(target.GetLabel(), u"Target");

    // Label and both values differ from the target's (1, 1), so a field left out of the copy would
    // show.
    const TQXMEditObjectDummy source(u"Source", 5, 6);
    EXPECT_TRUE(target.AssignFrom(&source));
    EXPECT_EQ(target.GetLabel(), u"Source");
    EXPECT_EQ(target.GetFirstValue(), 5);
    EXPECT_EQ(target.GetSecondValue(), 6);

    // An edit object of another kind is taken as such, and a dummy copies nothing from it.
    TLabelOnly label;
    target.AssignEditObject(label);
    EXPECT_EQ(target.GetLabel(), u"Source");
}

TEST_F(EditObjectTest, ClonesMadeThroughTheBrokerShareTheClassInfo)
{
    const TQXMEditObjectDummy dummy(u"Drop here to add", 3, 4);
    EXPECT_TRUE(dummy.CanClone());
    const std::unique_ptr<IQXMClass> clone = dummy.Clone();
    ASSERT_NE(clone, nullptr);
    // The clone arrives as the general class interface, so the cast first proves its real type
    // before its values are compared.
    const auto* copy = dynamic_cast<const TQXMEditObjectDummy*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsSame(&dummy));
    EXPECT_EQ(copy->GetSecondValue(), 4);
    // The pointers are compared, not the contents: source, clone and the static accessor hand out
    // one and the same info object, which is flagged as shared.
    EXPECT_EQ(clone->GetClassInfo(), dummy.GetClassInfo());
    EXPECT_EQ(dummy.GetClassInfo(), TQXMEditObjectDummy::SharedClassInfo());
    EXPECT_TRUE(dummy.GetClassInfo()->HasFlag(TQXMClassInfo::cfShared));

    // The broker's own create makes an empty dummy with the shared class info.
    TQXMClassInfo info(&ClassID_TQXMEditObjectDummy, TQXMVarParam(), 0);
    TQXMClassInfo* infoPointer = &info;
    const auto made = TQXMClassBroker::GetInstance().CreateObject(&ClassID_TQXMEditObjectDummy,
                                                                  nullptr, &infoPointer);
    const auto* empty = dynamic_cast<const TQXMEditObjectDummy*>(made.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetLabel(), u"");
    EXPECT_EQ(made->GetClassInfo(), TQXMEditObjectDummy::SharedClassInfo());
    EXPECT_EQ(info.GetFlags(), 0);
}

TEST_F(EditObjectTest, IsEditObjectInList)
{
    TQXMEditObjectDummy held(u"Source\\Dest", 0, 0);
    // A separate instance with equal caption and values, so a hit proves comparison by content and
    // not by address.
    const TQXMEditObjectDummy equal(u"Source\\Dest", 0, 0);
    const TQXMEditObjectDummy other(u"Other", 0, 0);
    TObjectsList list;
    // The caption-only element comes first, so the search has to pass an element without an object
    // before it reaches the held one.
    list.Add(TListObject(u"caption only"));
    list.Add(TListObject(&held));
    EXPECT_TRUE(IsEditObjectInList(&list, &equal));
    EXPECT_FALSE(IsEditObjectInList(&list, &other));
    EXPECT_FALSE(IsEditObjectInList(nullptr, &equal));
    EXPECT_FALSE(IsEditObjectInList(&list, nullptr));

    // Stored as another interface, the object does not count as an edit object.
    TObjectsList asClass;
    asClass.Add(TListObject(static_cast<IQXMClass*>(&held), 1, u"", 0));
    EXPECT_FALSE(IsEditObjectInList(&asClass, &equal));
}
