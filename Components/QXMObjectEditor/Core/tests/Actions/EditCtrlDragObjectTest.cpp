/*
 * Checks TQXMEditCtrlDragObject, which carries everything an action or a drag needs: the action
 * id, source and hit objects, options, the key state and named parameters of many types. Values go
 * in through the setters, SetParam and the Add calls, are read back, and vanish with Reset, which
 * leaves only the parent. Much of the file is about ownership, so TCountedObject counts its living
 * instances and shows when a copy is made and when it goes. Parameters rest on type descriptions
 * that DeinitParamTypeInfos drops, so the fixture resets its object first.
 */
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EcListObject.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Base/Exception.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/VarString2.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

using namespace Qxm_ctrls;
using Platform::UString;
using Platform::Ui::TControlHandle;

namespace {

/// An edit object that can be copied, counting the copies that exist.
class TCountedObject : public Bo_ns::IQXMClass, public Bo_ns::TQXMEditObject
{
public:
    // The base needs a class id, and an existing one is borrowed. Clone is overridden below and
    // copies directly, so the id never decides which class a copy gets.
    explicit TCountedObject(UString label)
        : Bo_ns::IQXMClass(&Qxm_ctrls::ClassID_TEcListObject)
        , FLabel(std::move(label))
    {
        ++Alive;
    }
    // Written out so that copies are counted as well. The generated one would leave Alive alone
    // while the destructor still lowered it, and the count would drift below the real number.
    TCountedObject(const TCountedObject& other)
        : Bo_ns::IQXMClass(other)
        , Bo_ns::TQXMEditObject(other)
        , FLabel(other.FLabel)
    {
        ++Alive;
    }
    ~TCountedObject() override { --Alive; }

    // Changes the label alone; no instance comes or goes, so Alive stays.
    bool Assign(const Bo_ns::IQXMClass& source) override
    {
        const auto* other = dynamic_cast<const TCountedObject*>(&source);
        if (other)
            FLabel = other->FLabel;
        return other != nullptr;
    }
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override
    {
        return std::make_unique<TCountedObject>(*this);
    }
    bool CanClone() const override { return true; }
    UString GetLabel() const override { return FLabel; }
    bool SetLabel(Platform::UStringView label) override
    {
        FLabel = UString(label);
        return true;
    }
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override
    {
        FLabel = source.GetLabel();
    }

    // Shared by all tests of the process. The tests compare it with absolute numbers such as 1 for
    // the original alone, so each test must let its instances go before the next one starts.
    static inline int Alive = 0;

private:
    UString FLabel;
};

/// A parameter object whose reset fails.
class TFailingReset : public TQXMEditCtrlDragObject
{
public:
    using TQXMEditCtrlDragObject::TQXMEditCtrlDragObject;
    // The real reset runs first, so the object is already empty when the exception leaves.
    void Reset() override
    {
        TQXMEditCtrlDragObject::Reset();
        if (Fail)
            throw std::runtime_error("reset failed");
    }
    bool Fail = false;
};

class EditCtrlDragObject : public Testing::TQXMDataTest
{
protected:
    EditCtrlDragObject() { RegisterEcListObjectClass(); }
    ~EditCtrlDragObject() override
    {
        // The parameters go before the descriptions they were made from.
        FObject.Reset();
        DeinitParamTypeInfos();
    }

    // Made without control and parent, which its text shows as <NO Control> and <NO Parent>.
    TQXMEditCtrlDragObject FObject{TControlHandle(), nullptr};
};

bool EndsWith(const UString& text, const UString& tail)
{
    // The size check comes first because the subtraction is unsigned: a text of 2 and a tail of 5
    // would wrap to a huge position. For abcd and cd the comparison starts at 4 - 2 = 2.
    return text.size() >= tail.size()
           && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(EditCtrlDragObject, AfterResetTheTextShowsNoActionAndNoElements)
{
    TCountedObject element(u"a");
    FObject.SetActionID(7);
    FObject.ActionInfo().Enabled = true;
    FObject.AddSrcObject(&element, false);
    FObject.AddHitObject(&element, false, 0);
    ASSERT_TRUE(FObject.SetParam<UString>(u"X", u"value"));
    // Only the tail is compared, since the text also holds the object's address, which changes
    // from run to run.
    EXPECT_TRUE(EndsWith(FObject.GetText(), u"Action(7) Enabled(YES) DOs(1) DOHs(1)"));

    FObject.Reset();
    const UString text = FObject.GetText();
    // Searching backwards from position 0 can match at 0 alone, so this is a test for the
    // beginning of the text.
    EXPECT_EQ(text.rfind(u"<NO Parent>/DCO(0x", 0), 0u);
    EXPECT_TRUE(EndsWith(text, u" Control(<NO Control>) Action(0) Enabled(NO) DOs(0) DOHs(0)"));
    // A parameter removed by the reset reads the same as one that was never set.
    EXPECT_EQ(FObject.GetParamStr(u"X"), u"");
    EXPECT_EQ(FObject.GetParamStr(u"Never"), u"");
}

TEST_F(EditCtrlDragObject, TheTextNamesTheParentAndTheControl)
{
    Testing::TTestController controller(nullptr, nullptr);
    int widget = 0;
    TQXMEditCtrlDragObject object(TControlHandle(&widget), &controller);
    const UString text = object.GetText();
    EXPECT_EQ(text.rfind(controller.GetLabel() + u"/DCO(0x", 0), 0u);
    EXPECT_NE(text.find(u" Control(TControlHandle) Action(0)"), UString::npos);
    EXPECT_EQ(object.GetParent(), &controller);
}

// Gives each field a value other than its default first, so a field that Reset forgets still shows
// the old one.
TEST_F(EditCtrlDragObject, ResetEmptiesEveryFieldButTheParent)
{
    Testing::TTestController controller(nullptr, nullptr);
    TQXMEditCtrlDragObject object(TControlHandle(), &controller);
    int widget = 0;
    object.SetAccept(true);
    object.SetHitIndex(3);
    object.SetHitColumn(2);
    object.SetActionID(58);
    object.SetDragState(Platform::Ui::dsDragEnter);
    object.SetSourceObject(TControlHandle(&widget));
    object.SetDragPos({4, 5});
    object.ElementInfo() = {1, 2, 3, 4};
    object.ActionInfo().RunningActionID = 58;
    object.ActionInfo().OriginController = &controller;
    (void)object.SetOptions(dcoPrepared | dcoRefreshView, true);
    (void)object.SetController(&controller);
    // The test reaches the key state through a mouse move message, the way it changes during a
    // drag.
    Platform::TMessage move{Platform::WM_MOUSEMOVE, Platform::Ui::MK_SHIFT, 0, 0};
    object.WndProc(move);

    object.Reset();
    EXPECT_FALSE(object.GetAccept());
    // No hit is -1, since 0 is a valid index and a valid column.
    EXPECT_EQ(object.GetHitIndex(), -1);
    EXPECT_EQ(object.GetHitColumn(), -1);
    EXPECT_EQ(object.GetActionID(), 0);
    EXPECT_EQ(object.GetDragState(), Platform::Ui::dsDragMove);
    EXPECT_TRUE(object.GetSourceObject().IsNone());
    EXPECT_EQ(object.GetDragPos(), (Platform::Ui::TPoint{0, 0}));
    EXPECT_EQ(object.ElementInfo().Column, -1);
    EXPECT_EQ(object.ElementInfo().Index, -1);
    EXPECT_EQ(object.ElementInfo().Position, -1);
    EXPECT_EQ(object.ElementInfo().Level, 0);
    EXPECT_EQ(object.ActionInfo().RunningActionID, 0);
    EXPECT_EQ(object.ActionInfo().OriginController, nullptr);
    EXPECT_EQ(object.GetOptions(), 0u);
    EXPECT_EQ(object.GetShiftState(), 0);
    EXPECT_EQ(object.GetController(), nullptr);
    // The same controller was set as parent and as current controller. Only the second is gone, so
    // the two are kept apart.
    EXPECT_EQ(object.GetParent(), &controller);
}

TEST_F(EditCtrlDragObject, TheListsHaveTheirNamesAndTheObjectAsOwner)
{
    EXPECT_EQ(FObject.GetSrcObjects().GetName(), u"DragSrcObjs");
    EXPECT_EQ(FObject.GetHitObjects().GetName(), u"DragHitObjs");
    // The cast picks the edit-object base, whose address can differ from that of the whole object.
    EXPECT_EQ(FObject.GetSrcObjects().GetOwner(), static_cast<Bo_ns::IQXMEditObject*>(&FObject));
    EXPECT_EQ(FObject.GetHitObjects().GetOwner(), static_cast<Bo_ns::IQXMEditObject*>(&FObject));
}

// Names are matched without regard to case, so three spellings reach one property and the group
// still counts 1.
TEST_F(EditCtrlDragObject, ASecondValueOfTheSameTypeReplacesTheFirst)
{
    EXPECT_TRUE(FObject.SetParam<std::int32_t>(u"Count", 1));
    EXPECT_TRUE(FObject.SetParam<std::int32_t>(u"count", 2));
    EXPECT_EQ(FObject.GetParam<std::int32_t>(u"COUNT"), 2);
    EXPECT_EQ(FObject.GetParams()->CountProperties(ActionParamsGroup), 1);
    ASSERT_NE(FObject.GetParams()->FindProperty(u"Count", false), nullptr);
    // The property carries the spelling used last through the parameter object, and a read counts
    // too: set as Count, then as count, read as COUNT, it is now named COUNT. Do not rely on a
    // stored name keeping the case it was first set with.
    EXPECT_EQ(FObject.GetParams()->FindProperty(u"Count", false)->GetInfo().GetName(), u"COUNT");
    EXPECT_EQ(FObject.GetParams()->FindProperty(u"Count", false)->GetGroup(), ActionParamsGroupID);
}

// A name keeps the type of its first value until Reset. Even true, which would convert to a
// number, is refused, and the 3 stays in place.
TEST_F(EditCtrlDragObject, AValueOfAnotherTypeIsRefused)
{
    ASSERT_TRUE(FObject.SetParam<std::int32_t>(u"Count", 3));
    EXPECT_FALSE(FObject.SetParam<bool>(u"Count", true));
    EXPECT_FALSE(FObject.SetParam<UString>(u"Count", u"three"));
    EXPECT_EQ(FObject.GetParam<std::int32_t>(u"Count"), 3);
    EXPECT_EQ(FObject.GetParams()->CountProperties(ActionParamsGroup), 1);
}

// A type without a description is refused up front and leaves no empty property behind. In C++
// signed char is a type of its own, so the registered char does not cover it.
TEST_F(EditCtrlDragObject, AnUnregisteredTypeSetsNothing)
{
    EXPECT_FALSE(FObject.SetParam<std::int64_t>(u"Wide", 5));
    EXPECT_FALSE(FObject.SetParam<signed char>(u"Small", 5));
    EXPECT_EQ(FObject.GetParams()->CountProperties(u""), 0);
}

// The numbers are picked to fail in a slot that is too narrow or has the wrong sign: 200 exceeds a
// signed byte, 60000 a signed 16-bit value and 4000000000 a signed 32-bit value, whose largest is
// 2147483647, while -300 needs more than 8 bits and -70000 more than 16. 1.5 and -2.25 are exact
// in binary, so comparing them for equality is sound.
TEST_F(EditCtrlDragObject, EveryRegisteredTypeReadsBackItsValue)
{
    Bo_ns::TBVarString2 text(u"referenced", 64, 0);
    ASSERT_TRUE(FObject.SetParam<bool>(u"Bool", true));
    ASSERT_TRUE(FObject.SetParam<char>(u"Char", 'x'));
    ASSERT_TRUE(FObject.SetParam<std::uint8_t>(u"Byte", 200));
    ASSERT_TRUE(FObject.SetParam<std::int16_t>(u"Short", -300));
    ASSERT_TRUE(FObject.SetParam<std::uint16_t>(u"Word", 60000));
    ASSERT_TRUE(FObject.SetParam<std::int32_t>(u"Int", -70000));
    ASSERT_TRUE(FObject.SetParam<std::uint32_t>(u"UInt", 4000000000u));
    ASSERT_TRUE(FObject.SetParam<float>(u"Float", 1.5f));
    ASSERT_TRUE(FObject.SetParam<double>(u"Double", -2.25));
    ASSERT_TRUE(FObject.SetParam<UString>(u"String", u"abc"));
    ASSERT_TRUE(FObject.SetParam<const char16_t*>(u"Chars", u"def"));
    ASSERT_TRUE(FObject.SetParam<Bo_ns::IQXMClass*>(u"Object", &text));

    EXPECT_TRUE(FObject.GetParam<bool>(u"Bool"));
    EXPECT_EQ(FObject.GetParam<char>(u"Char"), 'x');
    EXPECT_EQ(FObject.GetParam<std::uint8_t>(u"Byte"), 200);
    EXPECT_EQ(FObject.GetParam<std::int16_t>(u"Short"), -300);
    EXPECT_EQ(FObject.GetParam<std::uint16_t>(u"Word"), 60000);
    EXPECT_EQ(FObject.GetParam<std::int32_t>(u"Int"), -70000);
    EXPECT_EQ(FObject.GetParam<std::uint32_t>(u"UInt"), 4000000000u);
    EXPECT_EQ(FObject.GetParam<float>(u"Float"), 1.5f);
    EXPECT_EQ(FObject.GetParam<double>(u"Double"), -2.25);
    EXPECT_EQ(FObject.GetParam<UString>(u"String"), u"abc");
    EXPECT_EQ(FObject.GetParamStr(u"String"), u"abc");
    // Set as a character pointer, read back as text like a UString.
    EXPECT_EQ(FObject.GetParamStr(u"Chars"), u"def");
    EXPECT_EQ(FObject.GetParam<Bo_ns::IQXMClass*>(u"Object"), &text);
    EXPECT_EQ(FObject.GetParamStr(u"Object"), u"referenced");
    // Numbers have no text of their own.
    EXPECT_EQ(FObject.GetParamStr(u"Int"), u"");
}

TEST_F(EditCtrlDragObject, AClassObjectOfAnyClassIsReferredTo)
{
    TCountedObject provider(u"provider");
    EXPECT_TRUE(FObject.SetParam<Bo_ns::IQXMClass*>(u"Provider", &provider));
    EXPECT_EQ(FObject.GetParam<Bo_ns::IQXMClass*>(u"Provider"), &provider);
    const Bo_ns::IQXMClass* constant = &provider;
    EXPECT_TRUE(FObject.SetParam<const Bo_ns::IQXMClass*>(u"Constant", constant));
    EXPECT_EQ(FObject.GetParam<const Bo_ns::IQXMClass*>(u"Constant"), constant);
    EXPECT_TRUE(FObject.SetParam<Bo_ns::IQXMClass*>(u"None", nullptr));
    // A null object can be set, but GetParam then answers as it does for a name that was never
    // set.
    EXPECT_EQ(FObject.GetParam<Bo_ns::IQXMClass*>(u"None"), nullptr);
    // Only the original exists: a class object set as parameter is referred to, never cloned, so
    // the caller must keep it alive while the parameter is in use.
    EXPECT_EQ(TCountedObject::Alive, 1);
}

TEST_F(EditCtrlDragObject, EveryParameterObjectKeepsItsOwnClassObjects)
{
    // Two parameter objects use the same parameter name at once, so a value kept per name and
    // shared between objects would show up here.
    TQXMEditCtrlDragObject other(TControlHandle(), nullptr);
    Bo_ns::TBVarString2 first(u"first", 8, 0);
    Bo_ns::TBVarString2 second(u"second", 8, 0);
    ASSERT_TRUE(FObject.SetParam<Bo_ns::IQXMClass*>(u"Object", &first));
    ASSERT_TRUE(other.SetParam<Bo_ns::IQXMClass*>(u"Object", &second));
    EXPECT_EQ(FObject.GetParamStr(u"Object"), u"first");
    EXPECT_EQ(other.GetParamStr(u"Object"), u"second");

    // A second object replaces the first, which stays as it was.
    ASSERT_TRUE(FObject.SetParam<Bo_ns::IQXMClass*>(u"Object", &second));
    EXPECT_EQ(FObject.GetParam<Bo_ns::IQXMClass*>(u"Object"), &second);
    // Replacing swaps the reference. An assignment into the referred object would have turned this
    // text into second.
    EXPECT_EQ(first.GetText(), u"first");
    EXPECT_EQ(FObject.GetParams()->CountProperties(ActionParamsGroup), 1);
    // Declared before the two texts, this object outlives them; the reset drops its reference
    // while they still exist.
    other.Reset();
}

// The refusal works both ways, and the text check at the end makes sure that the refused UString
// was not written into the referred object.
TEST_F(EditCtrlDragObject, ClassObjectsAndOtherValuesDoNotReplaceEachOther)
{
    Bo_ns::TBVarString2 text(u"text", 8, 0);
    ASSERT_TRUE(FObject.SetParam<std::int32_t>(u"Number", 4));
    EXPECT_FALSE(FObject.SetParam<Bo_ns::IQXMClass*>(u"Number", &text));
    EXPECT_EQ(FObject.GetParam<std::int32_t>(u"Number"), 4);
    ASSERT_TRUE(FObject.SetParam<Bo_ns::IQXMClass*>(u"Object", &text));
    EXPECT_FALSE(FObject.SetParam<std::int32_t>(u"Object", 4));
    EXPECT_FALSE(FObject.SetParam<UString>(u"Object", u"other"));
    EXPECT_EQ(FObject.GetParam<Bo_ns::IQXMClass*>(u"Object"), &text);
    EXPECT_EQ(text.GetText(), u"text");
}

// GetParam gives the empty value of the asked type and does not raise, so a 0 does not tell
// whether the parameter exists. GetParamData shows the absence as VT_EMPTY.
TEST_F(EditCtrlDragObject, AMissingParameterReadsAsTheEmptyValue)
{
    EXPECT_EQ(FObject.GetParam<std::int32_t>(u"None"), 0);
    EXPECT_FALSE(FObject.GetParam<bool>(u"None"));
    EXPECT_EQ(FObject.GetParam<Bo_ns::IQXMClass*>(u"None"), nullptr);
    EXPECT_EQ(FObject.GetParam<UString>(u"None"), u"");
    EXPECT_EQ(FObject.GetParamData(u"None").GetVarType(), Platform::VT_EMPTY);
    EXPECT_EQ(FObject.GetParamStr(u"None"), u"");
}

TEST_F(EditCtrlDragObject, ResetRemovesTheParameters)
{
    ASSERT_TRUE(FObject.SetParam<std::int32_t>(u"Count", 3));
    FObject.Reset();
    EXPECT_EQ(FObject.GetParams()->CountProperties(u""), 0);
    // The group goes with its last parameters; an index of -1 means there is none.
    EXPECT_EQ(FObject.GetParams()->GetGroupIndex(ActionParamsGroup), -1);
    // The name is free for another type now.
    EXPECT_TRUE(FObject.SetParam<bool>(u"Count", true));
}

// The object list and the index set can differ in size: two hits with the indices -1 and 4 give
// two objects but only the index 4.
TEST_F(EditCtrlDragObject, AHitWithoutIndexIsListedButNotIndexed)
{
    TCountedObject first(u"first");
    TCountedObject second(u"second");
    FObject.AddHitObject(&first, -1);
    FObject.AddHitObject(&second, 4);
    ASSERT_EQ(FObject.GetHitObjects().Count(), 2u);
    EXPECT_EQ(FObject.GetHitObjects()[0].GetEditObject(), &first);
    EXPECT_EQ(FObject.GetHitIndices(), (TECIndexSet{4}));
    FObject.ClearHitObjects();
    EXPECT_TRUE(FObject.GetHitObjects().Empty());
    EXPECT_TRUE(FObject.GetHitIndices().empty());
}

// Ownership belongs to the single element, while the option only remembers the last call. The
// original plus two copies make 3 living instances; the two later calls add references, so the
// count stays 3 with four elements listed, and clearing destroys just the two copies, back to 1.
TEST_F(EditCtrlDragObject, OwnedThenNotOwnedClearsTheBitAndKeepsTheCopies)
{
    TCountedObject original(u"source");
    ASSERT_EQ(TCountedObject::Alive, 1);
    FObject.AddSrcObject(&original, true);
    FObject.AddSrcObject(&original, true);
    EXPECT_EQ(TCountedObject::Alive, 3);
    EXPECT_EQ(FObject.GetOptions() & dcoOwnedSrcObjects, dcoOwnedSrcObjects);
    EXPECT_NE(FObject.GetSrcObjects()[0].GetEditObject(), &original);
    EXPECT_EQ(FObject.GetSrcObjects()[0].GetEditObject()->GetLabel(), u"source");

    // The option follows the last call; the owned bit of the default follows the option.
    FObject.AddSrcObject(&original, false);
    EXPECT_EQ(FObject.GetOptions() & dcoOwnedSrcObjects, 0u);
    // Without an ownership argument the call follows the option, which the line before turned off,
    // so the fourth element is the original itself.
    FObject.AddSrcObject(&original);
    EXPECT_EQ(FObject.GetSrcObjects()[3].GetEditObject(), &original);
    EXPECT_EQ(TCountedObject::Alive, 3);

    // The copies go with their elements.
    FObject.ClearSrcObjects();
    EXPECT_EQ(TCountedObject::Alive, 1);
}

TEST_F(EditCtrlDragObject, OwnedHitCopiesGoWithReset)
{
    TCountedObject original(u"hit");
    FObject.AddHitObject(&original, true, 0);
    // No ownership is given here, yet a copy is made because the first call left the owned option
    // set: 1 original + 2 copies = 3.
    FObject.AddHitObject(&original, 1);
    EXPECT_EQ(TCountedObject::Alive, 3);
    EXPECT_EQ(FObject.GetOptions() & dcoOwnedHitObjects, dcoOwnedHitObjects);
    FObject.Reset();
    EXPECT_EQ(TCountedObject::Alive, 1);
}

// The template supplies id, data and caption, while the object comes from the first argument.
// Without a template the fields are 0, 0 and an empty text, so nothing is carried over from the
// element added before.
TEST_F(EditCtrlDragObject, ElementsTakeTheTemplatesFields)
{
    TCountedObject object(u"object");
    const Bo_ns::TListObject templ(12, u"caption", 34);
    FObject.AddSrcObject(&object, false, &templ);
    FObject.AddSrcObject(&object, false);
    ASSERT_EQ(FObject.GetSrcObjects().Count(), 2u);
    const Bo_ns::TListObject& first = FObject.GetSrcObjects()[0];
    EXPECT_EQ(first.GetID(), 12);
    EXPECT_EQ(first.GetData(), 34);
    EXPECT_EQ(first.GetCaption(), u"caption");
    const Bo_ns::TListObject& second = FObject.GetSrcObjects()[1];
    EXPECT_EQ(second.GetID(), 0);
    EXPECT_EQ(second.GetData(), 0);
    EXPECT_EQ(second.GetCaption(), u"");
}

// The entry remembers the block-object type it was added with, and a reader has to ask for that
// type. Not being owned, the element itself is listed.
TEST_F(EditCtrlDragObject, BlockObjectsAreHeldAsBlockObjects)
{
    Testing::TTestElements elements;
    Testing::TTestElement* element = elements.Add(u"one");
    const Bo_ns::TListObject templ(5, u"five", 6);
    FObject.AddSrcBlockObject(element, false, &templ);
    ASSERT_EQ(FObject.GetSrcObjects().Count(), 1u);
    const Bo_ns::TListObject& listed = FObject.GetSrcObjects()[0];
    EXPECT_TRUE(listed.IsType(Bo_ns::ListObjectTypeOf<Bo_ns::IBlockObject>()));
    EXPECT_EQ(listed.GetObject<Bo_ns::IBlockObject>(), element);
    EXPECT_EQ(listed.GetID(), 5);
    EXPECT_EQ(listed.GetCaption(), u"five");
    EXPECT_EQ(FObject.GetOptions() & dcoOwnedSrcObjects, 0u);
}

TEST_F(EditCtrlDragObject, MouseMovesFollowShiftAndControl)
{
    struct TRow
    {
        Platform::WPARAM Keys;
        Platform::Ui::TShiftState Expected;
    };
    // All rows run on one object, so each must replace the state of the one before: going from
    // both keys to Control alone has to drop Shift, and the last row has to clear everything.
    const TRow rows[] = {
        {Platform::Ui::MK_SHIFT, Platform::Ui::ssShift},
        {Platform::Ui::MK_SHIFT | Platform::Ui::MK_CONTROL,
         static_cast<Platform::Ui::TShiftState>(Platform::Ui::ssShift | Platform::Ui::ssCtrl)},
        {Platform::Ui::MK_CONTROL, Platform::Ui::ssCtrl},
        {0, 0},
    };
    for (const TRow& row : rows) {
        Platform::TMessage move{Platform::WM_MOUSEMOVE, row.Keys, 0, 0};
        FObject.WndProc(move);
        EXPECT_EQ(FObject.GetShiftState(), row.Expected) << row.Keys;
    }
    // Other messages leave the keys as they are.
    Platform::TMessage move{Platform::WM_MOUSEMOVE, Platform::Ui::MK_SHIFT, 0, 0};
    FObject.WndProc(move);
    Platform::TMessage other{Platform::WM_USER, 0, 0, 0};
    FObject.WndProc(other);
    EXPECT_EQ(FObject.GetShiftState(), Platform::Ui::ssShift);
}

TEST_F(EditCtrlDragObject, InActionIsReportedToTheApplicationOnlyOnAChange)
{
    Testing::TTestApplication app;
    // Counts this one message only, as the application may receive others as well.
    const auto reports = [&app] {
        int count = 0;
        for (const Platform::TMessage& message : app.Received) {
            if (message.Msg == QXM_WM_APP_DRAG_OBJECT_STATE)
                ++count;
        }
        return count;
    };
    FObject.SetInAction(true);
    // The state is already on, so this call must stay silent; two calls make one report.
    FObject.SetInAction(true);
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(FObject.GetOptions() & dcoInAction, dcoInAction);
    ASSERT_FALSE(app.Received.empty());
    // The message carries the object's own address, so a receiver can ask it for its state and
    // must do so while the object lives.
    EXPECT_EQ(app.Received.back().WParam, reinterpret_cast<Platform::WPARAM>(&FObject));
    EXPECT_EQ(app.Received.back().LParam, 0);
    FObject.SetInAction(false);
    FObject.SetInAction(false);
    EXPECT_EQ(reports(), 2);
    EXPECT_EQ(FObject.GetOptions() & dcoInAction, 0u);
}

// The answer is true when at least one of the given bits changed. Setting dcoNoUndo a second time
// and clearing dcoPrepared, which was never set, both answer false and leave the other bits alone.
TEST_F(EditCtrlDragObject, OptionsAnswerWhetherTheyChanged)
{
    EXPECT_TRUE(FObject.SetOptions(dcoNoUndo | dcoRefreshView, true));
    EXPECT_FALSE(FObject.SetOptions(dcoNoUndo, true));
    EXPECT_EQ(FObject.GetOptions(), dcoNoUndo | dcoRefreshView);
    EXPECT_TRUE(FObject.SetOptions(dcoNoUndo, false));
    EXPECT_FALSE(FObject.SetOptions(dcoPrepared, false));
    EXPECT_EQ(FObject.GetOptions(), dcoRefreshView);
}

// Null is a value like any other: going from a controller to null is a change, going from null to
// null is not.
TEST_F(EditCtrlDragObject, TheSameControllerIsNoChange)
{
    Testing::TTestController first(nullptr, nullptr, "first");
    Testing::TTestController second(nullptr, nullptr, "second");
    EXPECT_TRUE(FObject.SetController(&first));
    EXPECT_FALSE(FObject.SetController(&first));
    EXPECT_TRUE(FObject.SetController(&second));
    EXPECT_EQ(FObject.GetController(), &second);
    EXPECT_TRUE(FObject.SetController(nullptr));
    EXPECT_FALSE(FObject.SetController(nullptr));
}

TEST_F(EditCtrlDragObject, TheEditObjectViewIsTheDescription)
{
    Bo_ns::IQXMEditObject& view = FObject;
    TCountedObject other(u"other");
    EXPECT_EQ(view.GetLabel(), FObject.GetText());
    EXPECT_EQ(view.GetName(), FObject.GetText());
    // The label is put together from the object's state, so it can be neither set nor taken over
    // from another edit object.
    EXPECT_FALSE(view.SetLabel(u"new"));
    view.AssignEditObject(other);
    EXPECT_EQ(view.GetLabel(), FObject.GetText());
    EXPECT_EQ(view.GetLabelValue(), nullptr);
    EXPECT_TRUE(view.IsSame(&view));
    // Sameness is identity here; no contents are compared.
    EXPECT_FALSE(view.IsSame(&other));
    EXPECT_FALSE(view.IsSame(nullptr));
    EXPECT_EQ(view.GetEditFlags(), 0u);
    EXPECT_TRUE(view.AddReference(&other));
    EXPECT_TRUE(view.ReleaseReference(&other));
    // Adding and releasing are accepted, yet the count reads -1 after a matched pair, not 0, so
    // callers cannot use it to decide how long the object lives.
    EXPECT_EQ(view.GetReferenceCount(), -1);
    EXPECT_EQ(view.GetEditHookValue(), 0);
    EXPECT_FALSE(view.ClearObject());
}

// The end of a drag empties the object and frees its owned copies but does not destroy it, so the
// same instance can serve the next action.
TEST_F(EditCtrlDragObject, FinishedResetsTheObject)
{
    int widget = 0;
    TQXMEditCtrlDragObject object(TControlHandle(&widget), nullptr);
    TCountedObject element(u"a");
    object.SetActionID(4);
    object.AddSrcObject(&element, true);
    object.Finished(TControlHandle(), 1, 2, true);
    EXPECT_EQ(object.GetActionID(), 0);
    EXPECT_TRUE(object.GetSrcObjects().Empty());
    EXPECT_EQ(TCountedObject::Alive, 1);
    EXPECT_TRUE(Platform::Ui::TDragControlObject::IsLive(
        static_cast<Platform::Ui::TDragControlObject*>(&object)));
}

TEST_F(EditCtrlDragObject, AFailingResetAtTheEndOfADragIsRaisedAgain)
{
    TFailingReset object(TControlHandle(), nullptr);
    object.Fail = true;
    // Caught by hand, not with EXPECT_THROW, so that the message can be read. Reset throws a
    // std::runtime_error, but it must arrive as a Platform::Exception; the failure inside the try
    // covers the case that nothing is raised.
    try {
        object.Finished(TControlHandle(), 0, 0, false);
        ADD_FAILURE() << "no exception";
    } catch (const Platform::Exception& failure) {
        // The report names the statement that failed.
        EXPECT_NE(failure.Message().find(u"Reset()"), UString::npos);
    }
    // Turned off before the object goes out of scope, so no later reset raises.
    object.Fail = false;
}

}  // namespace
