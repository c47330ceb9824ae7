/*
 * Checks how TQXMEditClipboard collects objects, when adding starts it over, how its stamp moves
 * and how a cut is finished. The fixture gives the clipboard a controller factory, a recording
 * container and a manual clock, and three test controllers serve as sources. Objects enter through
 * AddObject with a mode and a source. FinishCut then has the factory make a controller of the
 * source's type, which gets the objects that are not skipped as its selection and is told to
 * remove them. That controller is gone before FinishCut returns, so it leaves what it saw in
 * static members and in the shared call log.
 */
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestControllerFactory.h>
#include <Platform/Base/TimeSource.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qxm_ctrls;
using Bo_ns::TQXMEditObjectDummy;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::TCallLog;
using Testing::TRecordingECContainer;
using Testing::TTestController;
using Testing::TTestControllerFactory;

namespace {

// Source and Sibling keep the type id a TTestController starts with, which the tests expect to be
// this one. OtherType is set by hand on Other, so that it counts as a different kind of source.
constexpr std::uint32_t SourceType = 0x7E570001;
constexpr std::uint32_t OtherType = 0x7E570002;
// The modes are the action ids that filled the clipboard.
constexpr std::int32_t Copy = static_cast<std::int32_t>(ecaCopy);
constexpr std::int32_t Cut = static_cast<std::int32_t>(ecaCut);

/// An edit object without class identity.
class TPlainEditObject : public Bo_ns::TQXMEditObject
{
public:
    Platform::UString GetLabel() const override { return u"plain"; }
    bool SetLabel(Platform::UStringView) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject&) override {}
};

/// The temporary controller of a cut: records what it sees when it is told to remove, and
/// can fail there.
class TCutController : public TTestController
{
public:
    TCutController(IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init, TCallLog* log)
        : TTestController(owner, init, "temp", log)
        , FLog(log)
    {
        // Set before FinishCut can use the controller, so that the elements of its context count
        // as listed when PerformAction asks for them.
        ListEditObjects = true;
    }
    // Logged from the destructor so that a test can check the whole end of life in order: the
    // factory is asked first, then the owner is released, then this entry follows.
    ~TCutController() override { FLog->Add("temp.destroyed"); }

    // Stands in for the removal: it takes a snapshot of the controller's state and leaves the
    // elements alone. The snapshot has to be taken here because selection and context must already
    // be in place at the moment of the call.
    bool PerformAction(TQXMEditControllerAction actionID, TQXMEditCtrlDragObject* params) override
    {
        FLog->Add("temp.PerformAction(" + std::to_string(actionID) + ")");
        SeenContext = GetContext();
        SeenMode = GetControllerMode();
        SeenSelected = GetSelectedCount();
        SeenFirstSelected = GetFirstSelected();
        SeenListed = GetElementCount(nullptr, false, false);
        SeenParams = params;
        // Throws after the recording, so the log and the static members are filled even when the
        // removal fails.
        if (Throw)
            throw std::runtime_error("remove failed");
        return true;
    }

    // Static because the controller no longer exists when the test looks at the results. They
    // outlive each test too, so the fixture's constructor puts them back to these start values. 99
    // and -1 are counts that no test expects, so a PerformAction that never ran cannot pass for a
    // right answer.
    static inline Bo_ns::IBlockObject* SeenContext = nullptr;
    static inline TQXMControllerMode SeenMode = TQXMControllerMode::cmOff;
    static inline std::uint32_t SeenSelected = 99;
    static inline Bo_ns::IQXMEditObject* SeenFirstSelected = nullptr;
    static inline std::int32_t SeenListed = -1;
    static inline TQXMEditCtrlDragObject* SeenParams = nullptr;
    static inline bool Throw = false;

private:
    // Not owned. The log belongs to the fixture and must outlive the controller, whose destructor
    // still writes to it.
    TCallLog* FLog;
};

// Declaration order matters here: the factory takes the address of the log, and the clipboard
// takes the addresses of the factory and the container, so each has to be declared after what it
// points to.
class EditClipboard : public Testing::TQXMDataTest
{
protected:
    EditClipboard()
    {
        Container.Clipboard = &Clipboard;
        // Source and Sibling share one context and one type and differ only as controllers. Other
        // has both a context and a type of its own.
        Source.SetContextDirectly(&Source.Elements);
        Sibling.SetContextDirectly(&Source.Elements);
        Other.TypeID = OtherType;
        Other.SetContextDirectly(&Other.Elements);
        // OtherType is left out on purpose: the factory can make a controller for a cut from
        // Source, but has none to offer for Other.
        Factory.KnownTypes = {SourceType};
        Factory.Maker = [this](IQXMEC_Container* container,
                               const Bo_ns::TQXMEditCtrlBaseInit* init) {
            return std::make_unique<TCutController>(container, init, &Log);
        };
        TCutController::SeenContext = nullptr;
        TCutController::SeenMode = TQXMControllerMode::cmOff;
        TCutController::SeenSelected = 99;
        TCutController::SeenFirstSelected = nullptr;
        TCutController::SeenListed = -1;
        TCutController::SeenParams = nullptr;
        TCutController::Throw = false;
    }

    // Gives the held pointers in list order, so that a test compares identity as well as sequence.
    // An equal but separate object would not match.
    std::vector<Bo_ns::IQXMEditObject*> Held()
    {
        std::vector<Bo_ns::IQXMEditObject*> held;
        for (const Bo_ns::TListObject& element : Clipboard.GetObjects())
            held.push_back(element.GetEditObject());
        return held;
    }

    // The tick count starts just before its wrap, so the stamps cross it.
    Platform::TManualTimeSource Time{(0x100000000LL - 5) * 1000000LL, 0};
    // Declared after Time because it refers to it. Members go in reverse order, so the scope ends
    // while the time source still exists.
    Platform::TTimeSourceScope TimeScope{Time};
    TCallLog Log;
    TRecordingECContainer Container{"ECC", nullptr};
    TTestControllerFactory Factory{&Log};
    TQXMEditClipboard Clipboard{&Factory, &Container};
    TTestController Source{nullptr, nullptr, "source"};
    TTestController Sibling{nullptr, nullptr, "sibling"};
    TTestController Other{nullptr, nullptr, "other"};
    TQXMEditObjectDummy X{u"x", 1, 0};
    TQXMEditObjectDummy Y{u"y", 2, 0};
    TQXMEditObjectDummy Z{u"z", 3, 0};
};

// The clock already stands at 0xFFFFFFFB here, yet the stamp is 0: creating a clipboard does not
// count as a change. 0x01120000 is the type reported whenever no source is known, as after Clear
// or after adding with a null controller.
TEST_F(EditClipboard, StartsEmptyWithoutSource)
{
    EXPECT_EQ(Clipboard.GetCount(), 0u);
    EXPECT_EQ(Clipboard.GetMode(), 0);
    EXPECT_EQ(Clipboard.GetSourceType(), 0x01120000u);
    EXPECT_EQ(Clipboard.GetSourceContext(), nullptr);
    EXPECT_EQ(Clipboard.GetStamp(), 0u);
    EXPECT_FALSE(Clipboard.IsPasteRunning());
    EXPECT_EQ(Clipboard.GetText(), u"");
    EXPECT_EQ(Clipboard.GetObjects().GetName(), u"ClipObjs");
}

// The controller is the same in both calls, so the change of mode alone drops X.
TEST_F(EditClipboard, AnotherModeFromTheSameControllerStartsOver)
{
    Clipboard.AddObject(&Source, Copy, &X);
    Clipboard.AddObject(&Source, Cut, &Y);
    EXPECT_THAT(Held(), ElementsAre(&Y));
    EXPECT_EQ(Clipboard.GetMode(), Cut);
    EXPECT_EQ(Clipboard.GetSourceType(), SourceType);
    EXPECT_EQ(Clipboard.GetSourceContext(), &Source.Elements);
}

// A different controller does not start the clipboard over as long as mode and type agree, so X
// and Y from Source and Sibling stay together. With Other the type differs, and Z replaces both.
TEST_F(EditClipboard, TheSameModeKeepsControllersOfOneTypeAndStartsOverForAnother)
{
    Clipboard.AddObject(&Source, Copy, &X);
    Clipboard.AddObject(&Sibling, Copy, &Y);
    EXPECT_THAT(Held(), ElementsAre(&X, &Y));

    Clipboard.AddObject(&Other, Copy, &Z);
    EXPECT_THAT(Held(), ElementsAre(&Z));
    EXPECT_EQ(Clipboard.GetSourceType(), OtherType);
    EXPECT_EQ(Clipboard.GetSourceContext(), &Other.Elements);
}

// Four calls leave one element: the repeated pointer, the equal dummy and the null pointer are
// each ignored. The first pointer stays, so the list holds &X and not &same.
TEST_F(EditClipboard, AddsWithoutSourceAndKeepsAnObjectOnce)
{
    Clipboard.AddObject(nullptr, Copy, &X);
    Clipboard.AddObject(nullptr, Copy, &X);
    // A dummy equal in every value is the same object to the clipboard.
    TQXMEditObjectDummy same{u"x", 1, 0};
    Clipboard.AddObject(nullptr, Copy, &same);
    Clipboard.AddObject(nullptr, Copy, nullptr);
    EXPECT_THAT(Held(), ElementsAre(&X));
    EXPECT_EQ(Clipboard.GetSourceType(), 0x01120000u);
    EXPECT_EQ(Clipboard.GetSourceContext(), nullptr);
}

TEST_F(EditClipboard, ASourceOwningItsListObjectsLeavesACopyOfItsOwn)
{
    // With this option the list objects belong to the source, which may delete them after the cut.
    // A plain reference could then dangle, so the clipboard has to hold a copy that it owns.
    Source.GetOptions()->Include(ecoOwnListObjects);
    {
        TQXMEditObjectDummy original{u"gone", 7, 0};
        Clipboard.AddObject(&Source, Cut, &original);
        ASSERT_EQ(Clipboard.GetCount(), 1u);
        // A reference into the clipboard's own list, good only while the list is left alone, which
        // is why it stays inside this block.
        const Bo_ns::TListObject& element = Clipboard.GetObjects().Front();
        EXPECT_NE(element.GetEditObject(), &original);
        EXPECT_NE(element.GetFlags() & Bo_ns::TListObject::lofOwned, 0);
    }
    // The original is gone; the copy still answers.
    EXPECT_EQ(Clipboard.GetText(), u"\"gone\"");
    EXPECT_EQ(*Clipboard.GetClassID(), Bo_ns::ClassID_TQXMEditObjectDummy);

    // An object the clipboard cannot copy is not kept as a reference to what goes away.
    TPlainEditObject plain;
    // Mode and source are unchanged, so this call does not start the clipboard over. The count of
    // 1 is the earlier copy, still held, and not the plain object.
    Clipboard.AddObject(&Source, Cut, &plain);
    EXPECT_EQ(Clipboard.GetCount(), 1u);
}

// No element gives an empty text, one gives its label in quotes, and several give their number
// instead of labels.
TEST_F(EditClipboard, TextOfOneAndOfSeveralElements)
{
    EXPECT_EQ(Clipboard.GetText(), u"");
    Clipboard.AddObject(&Source, Copy, &X);
    EXPECT_EQ(Clipboard.GetText(), u"\"x\"");
    Clipboard.AddObject(&Source, Copy, &Y);
    Clipboard.AddObject(&Source, Copy, &Z);
    EXPECT_EQ(Clipboard.GetText(), u"(3 Elements)");
}

TEST_F(EditClipboard, ClassIdOfTheFirstElementOrAllZero)
{
    // Checks the pointer first, because the clipboard must answer with an id of zeros and not with
    // null. The size check keeps memcmp within the id.
    const auto allZero = [](const Platform::TGUID* id) {
        const std::uint8_t zero[16] = {};
        return id && sizeof(*id) == 16 && std::memcmp(id, zero, 16) == 0;
    };
    EXPECT_TRUE(allZero(Clipboard.GetClassID()));

    TPlainEditObject plain;
    Clipboard.AddObject(nullptr, Copy, &plain);
    EXPECT_TRUE(allZero(Clipboard.GetClassID()));

    // The switch from Copy to Cut drops the plain object. In the same mode it would stay the first
    // element, and the id would still be all zero.
    Clipboard.AddObject(nullptr, Cut, &X);
    ASSERT_NE(Clipboard.GetClassID(), nullptr);
    EXPECT_EQ(*Clipboard.GetClassID(), Bo_ns::ClassID_TQXMEditObjectDummy);
}

// Type and context go back to the answers of an empty clipboard, while the mode still tells which
// action filled it last.
TEST_F(EditClipboard, ClearKeepsTheModeAndForgetsTheSource)
{
    Clipboard.AddObject(&Source, Cut, &X);
    Clipboard.Clear();
    EXPECT_EQ(Clipboard.GetCount(), 0u);
    EXPECT_EQ(Clipboard.GetMode(), Cut);
    EXPECT_EQ(Clipboard.GetSourceType(), 0x01120000u);
    EXPECT_EQ(Clipboard.GetSourceContext(), nullptr);
}

TEST_F(EditClipboard, CopyObjectsCopiesTheElements)
{
    Clipboard.AddObject(&Source, Copy, &X);
    Clipboard.AddObject(&Source, Copy, &Y);
    Bo_ns::TObjectsList copy;
    // Z is in the target beforehand to show that CopyObjects replaces the content. Appending would
    // give three elements instead of two.
    copy.Add(Bo_ns::TListObject(&Z));
    Clipboard.CopyObjects(copy);
    ASSERT_EQ(copy.Count(), 2u);
    EXPECT_EQ(copy[0].GetEditObject(), &X);
    EXPECT_EQ(copy[1].GetEditObject(), &Y);
    EXPECT_EQ(Clipboard.GetCount(), 2u);
}

// Each kind of change takes the current tick count: adding, clearing, finishing a cut and
// touching. Advance(1000) moves the count by one. From 0xFFFFFFFB, Advance(10000) adds 10 and
// passes 2^32, which leaves 5. Stamps therefore tell that something changed, but a later one can
// be the smaller number.
TEST_F(EditClipboard, TheStampFollowsTheTickCountAcrossItsWrap)
{
    Clipboard.AddObject(&Source, Copy, &X);
    EXPECT_EQ(Clipboard.GetStamp(), 0xFFFFFFFBu);

    Time.Advance(10000);
    Clipboard.AddObject(&Source, Copy, &Y);
    EXPECT_EQ(Clipboard.GetStamp(), 5u);

    Time.Advance(1000);
    Clipboard.Clear();
    EXPECT_EQ(Clipboard.GetStamp(), 6u);

    Time.Advance(1000);
    Bo_ns::TObjectsList none;
    // Clear has already taken away objects and source, so there is nothing to remove, yet the call
    // still renews the stamp.
    Clipboard.FinishCut(none);
    EXPECT_EQ(Clipboard.GetStamp(), 7u);

    Time.Advance(1000);
    Clipboard.Touch();
    EXPECT_EQ(Clipboard.GetStamp(), 8u);
}

// Answers are stored by context pointer, and a later answer for the same context replaces the
// earlier one. A null context is not stored, so it reads as false even after true was set. A
// context without an answer reads as false as well.
TEST_F(EditClipboard, PasteAnswersAreKeptPerContextUntilTheNextTouch)
{
    Bo_ns::IBlockObject* first = Source.Elements.Add(u"a");
    Bo_ns::IBlockObject* second = Source.Elements.Add(u"b");
    Clipboard.SetCanPaste(first, true);
    Clipboard.SetCanPaste(second, false);
    Clipboard.SetCanPaste(nullptr, true);
    EXPECT_TRUE(Clipboard.GetCanPaste(first));
    EXPECT_FALSE(Clipboard.GetCanPaste(second));
    EXPECT_FALSE(Clipboard.GetCanPaste(nullptr));

    Clipboard.SetCanPaste(second, true);
    EXPECT_TRUE(Clipboard.GetCanPaste(second));

    Clipboard.Touch();
    EXPECT_FALSE(Clipboard.GetCanPaste(first));
    EXPECT_FALSE(Clipboard.GetCanPaste(second));

    // The answer is given again because Touch has just dropped it. This way the false below can be
    // put down to AddObject.
    Clipboard.SetCanPaste(first, true);
    Clipboard.AddObject(&Source, Copy, &X);
    EXPECT_FALSE(Clipboard.GetCanPaste(first));
}

TEST_F(EditClipboard, ThePasteRunningFlagIsWhatWasSet)
{
    Clipboard.SetPasteRunning(true);
    EXPECT_TRUE(Clipboard.IsPasteRunning());
    Clipboard.SetPasteRunning(false);
    EXPECT_FALSE(Clipboard.IsPasteRunning());
}

TEST_F(EditClipboard, FinishCutWithEverythingSkippedRemovesNothingThroughATemporaryController)
{
    Testing::TTestElement* a = Source.Elements.Add(u"a");
    Testing::TTestElement* b = Source.Elements.Add(u"b");
    Clipboard.AddObject(&Source, Cut, a);
    Clipboard.AddObject(&Source, Cut, b);
    Bo_ns::TObjectsList skip;
    // The cast picks the edit object side of the element, which also serves as an IBlockObject.
    // The skip list is in the opposite order to the clipboard, so a match must not depend on
    // position.
    skip.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(b)));
    skip.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(a)));
    Time.Advance(2000);

    Clipboard.FinishCut(skip);

    // The exact sequence matters: the controller is made, told to remove, and then given back to
    // the factory. The removal is requested even though nothing is selected, since the empty
    // selection is what protects the skipped elements.
    EXPECT_THAT(Log.Calls, ElementsAre("factory.CreateController(0x7E570001)",
                                       "temp.PerformAction(7)", "factory.DestroyController",
                                       "temp.DoOnReleaseOwner", "temp.destroyed"));
    EXPECT_TRUE(Factory.LastInitWithoutControl);
    EXPECT_EQ(TCutController::SeenContext, &Source.Elements);
    EXPECT_EQ(TCutController::SeenMode, TQXMControllerMode::cmEdit);
    EXPECT_EQ(TCutController::SeenListed, 2);
    EXPECT_EQ(TCutController::SeenSelected, 0u);
    EXPECT_EQ(TCutController::SeenParams, nullptr);
    EXPECT_EQ(Factory.Alive(), 0u);
    // The temporary controller must not stay registered with the container after it is destroyed.
    EXPECT_EQ(Container.GetCount(), 0u);
    // A completed cut leaves the clipboard empty; the elements are where they were.
    EXPECT_EQ(Clipboard.GetCount(), 0u);
    EXPECT_EQ(Clipboard.GetMode(), Cut);
    EXPECT_EQ(Source.Elements.Size(), 2u);
    // Advance(2000) moved the tick count by two after the objects were added, so the stamp must be
    // that of FinishCut and not that of AddObject.
    EXPECT_EQ(Clipboard.GetStamp(), 0xFFFFFFFBu + 2u);
}

// The selection is what limits the removal. Were it left as the controller sets it up itself, the
// skipped element a would be removed.
TEST_F(EditClipboard, FinishCutSelectsWhatIsNotSkippedBeforeItRemoves)
{
    Testing::TTestElement* a = Source.Elements.Add(u"a");
    Testing::TTestElement* b = Source.Elements.Add(u"b");
    Clipboard.AddObject(&Source, Cut, a);
    Clipboard.AddObject(&Source, Cut, b);
    Bo_ns::TObjectsList skip;
    skip.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(a)));

    Clipboard.FinishCut(skip);

    // The first element, which the temporary controller would select by itself, is skipped;
    // only the second is removed.
    EXPECT_EQ(TCutController::SeenSelected, 1u);
    EXPECT_EQ(TCutController::SeenFirstSelected, static_cast<Bo_ns::IQXMEditObject*>(b));
    EXPECT_EQ(Factory.Alive(), 0u);
    EXPECT_EQ(Clipboard.GetCount(), 0u);
}

TEST_F(EditClipboard, ATemporaryControllerThatFailsIsStillDestroyed)
{
    TCutController::Throw = true;
    Testing::TTestElement* a = Source.Elements.Add(u"a");
    Clipboard.AddObject(&Source, Cut, a);
    Bo_ns::TObjectsList skip;
    // The exception has to reach the caller, and the controller must still go back to the factory
    // on the way out, so clean-up cannot depend on a normal return from PerformAction.
    EXPECT_THROW(Clipboard.FinishCut(skip), std::runtime_error);
    EXPECT_EQ(Factory.Alive(), 0u);
    EXPECT_EQ(Factory.Destroyed, 1u);
    EXPECT_EQ(Container.GetCount(), 0u);
}

// Elements whose removal cannot be carried out must not be forgotten: the clipboard keeps them
// with their mode, renews the stamp and writes one trace line with the type it found no controller
// for.
TEST_F(EditClipboard, WithoutAControllerOfTheSourceTypeTheCutElementsStay)
{
    struct TCase
    {
        const char* Name;
        bool WithFactory;
    };
    for (const TCase& c : {TCase{"no factory", false}, TCase{"unknown type", true}}) {
        SCOPED_TRACE(c.Name);
        Log.Calls.clear();
        // Made anew for each case, with no known types entered, so the counts checked below start
        // at zero.
        TTestControllerFactory factory{&Log};
        TQXMEditClipboard clipboard{c.WithFactory ? &factory : nullptr, &Container};
        clipboard.AddObject(&Other, Cut, &X);
        TCapturedFormatter trace{u"-debug:0x2003"};
        // Time has to move between adding and finishing. In the same tick both stamps would be
        // equal, and the check for a new stamp could not succeed.
        Time.Advance(1000);
        const std::uint32_t before = clipboard.GetStamp();
        Bo_ns::TObjectsList skip;

        clipboard.FinishCut(skip);

        EXPECT_EQ(clipboard.GetCount(), 1u);
        EXPECT_EQ(clipboard.GetMode(), Cut);
        EXPECT_NE(clipboard.GetStamp(), before);
        EXPECT_EQ(factory.Created, 0u);
        EXPECT_EQ(factory.Destroyed, 0u);
        EXPECT_EQ(Log.Count("factory.DestroyController"), 0);
        const std::vector<Platform::UString> lines = trace.LinesWith(u"0x7E570002");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(Platform::UStringToCp1252(lines[0]), HasSubstr("TQXMEditClipboard::FinishCut"));
    }
}

}  // namespace
