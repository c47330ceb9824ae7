/*
 * Drives the undo manager through saving, undoing, rolling back, failing and clearing, on a small
 * tree of objects. The working order is to begin an operation, save an object, change it and end
 * the operation; saving stores an image of the object in the open step, and undo reads the images
 * back, newest first. Nested operations share one step. The manager finds saved objects again
 * below the root, so they must hang in that tree with fixed ids. A receiver collects the notices
 * and a captured formatter the log, so the tests can check what was reported as well as what was
 * restored.
 */
#include <Platform/Base/TimeSource.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Testing::TValueNode;

namespace {

// An object with one number whose reads can be made to throw.
class TFragile : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TFragile")

    explicit TFragile(IBlockObject* parent)
        : TBlockObject(parent, 2, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // Throws before anything is read, so the number keeps its value. Writing is not affected:
        // the object can still be saved while the flag is set, and only the restore fails.
        if (FThrowOnRead && filter->GetIOState() == ioRead)
            throw std::runtime_error("read refused");
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FNumber", FNumber);
    }

    unsigned int FNumber = 0;
    bool FThrowOnRead = false;
};

// A tree for the manager to find its objects in again: a list of items and a fragile object
// below the root.
class TRoot : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TRoot")

    TRoot()
        : TBlockObject(nullptr, 10, false, 0)
        , Items(this, 1, u"Items", 0)
        , Fragile(this)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // The numbers 1 and 2 passed with the names repeat the ids the two children were
        // constructed with.
        IBlockObject* items = &Items;
        (void)filter->DoIONamedBO(u"Items", items, 1);
        IBlockObject* fragile = &Fragile;
        (void)filter->DoIONamedBO(u"Fragile", fragile, 2);
    }

    // The id goes into the path by which a record finds the item again, so it has to be set before
    // the item is saved.
    TValueNode* AddItem(std::uint32_t id, unsigned int number)
    {
        auto* item = dynamic_cast<TValueNode*>(Items.Insert(END));
        item->SetID(id, 0);
        item->FNumber = number;
        return item;
    }

    TBOVector<TValueNode> Items;
    TFragile Fragile;
};

// An edit object with a label of its own, below the root.
class TFader : public TBlockObject, public TQXMEditObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TFader")

    explicit TFader(IBlockObject* parent)
        : TBlockObject(parent, 5, false, booUniqueName)
    {
        // Name and id 5 together give the object name FADER5, which the label test expects in the
        // record and in the log.
        SetElemName(u"Fader");
    }

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
    // A fixed text, so that the labels built from it can be compared word for word.
    Platform::UString GetLabel() const override { return u"Fader 1"; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const IQXMEditObject& /*source*/) override {}
};

// A number of its own and a child that its image leaves out, as an object whose children are
// rebuilt from its values.
class TRebuilding : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TRebuilding")

    explicit TRebuilding(IBlockObject* parent)
        : TBlockObject(parent, 6, false, 0)
        , Child(this)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // Only the number is streamed. Child is neither written nor read, so restoring this object
        // alone leaves the child as it is.
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FNumber", FNumber);
    }

    unsigned int FNumber = 0;
    TFragile Child;
};

// One notice as it was received. The defaulted comparison lets a test check a whole sequence of
// notices, order included, in one go.
struct TNotice
{
    std::string Text;
    std::uint16_t Kind;
    bool operator==(const TNotice&) const = default;
};

// Both callbacks of the manager write into the same list, so the order between them can be checked
// too.
class TReceiver
{
public:
    void Notified(IUndoManager* /*manager*/, Platform::UStringView text, std::uint16_t kind)
    {
        Notices.push_back({Platform::UStringToUtf8(text), kind});
    }
    void Undone(IUndoManager* /*manager*/, Platform::UStringView text, std::uint16_t kind)
    {
        // The prefix tells the two callbacks apart. An undone call with an empty text is recorded
        // as just "undone".
        Notices.push_back({"undone" + Platform::UStringToUtf8(text), kind});
    }
    std::vector<TNotice> Notices;
};

class UndoManagerTest : public Testing::TQXMDataTest
{
protected:
    // The log is cleared last, so that a test counts only lines of its own making.
    UndoManagerTest()
    {
        SetBlockFilterFactory(Testing::TestFilterFactory());
        FUndo.SetCallback(TUndoNotify::Bind<TReceiver, &TReceiver::Notified>(&FReceiver));
        FUndo.SetUndoneCallback(TUndoNotify::Bind<TReceiver, &TReceiver::Undone>(&FReceiver));
        FLog.Clear();
    }
    ~UndoManagerTest() override { SetBlockFilterFactory(nullptr); }

    // The cast keeps a null pointer null, so a test checks the result first where the history may
    // be empty. While an operation is open, this is the open step.
    TUndoStep* LastStep() { return static_cast<TUndoStep*>(FUndo.GetLastStep()); }

    TCapturedFormatter FLog{u"-debug:0x10000006"};
    // The receiver outlives the manager, whose end clears the history and tells it.
    TReceiver FReceiver;
    // Built before the manager that points to it, and therefore destroyed after it.
    TRoot FRoot;
    TUndoManager FUndo{&FRoot};
};

// Writes the object now and measures the result, to compare with the byte count of a step. The
// check is an EXPECT because a fatal assertion cannot stand in a function that returns a value.
std::int32_t ImageSize(IBlockObject& object)
{
    Platform::TMemoryStream image;
    EXPECT_TRUE(WriteBlockImage(&object, image, nullptr, true));
    return static_cast<std::int32_t>(image.GetSize());
}

}  // namespace

TEST_F(UndoManagerTest, NestedOperationsMakeOneStep)
{
    TValueNode* a = FRoot.AddItem(1, 5);
    FUndo.BeginEditOperation();
    FUndo.BeginEditOperation();
    FUndo.SaveObject(a, u"Set", u"", u"");
    // Ending the inner operation only lowers the level. Its text is lost; the step takes the text
    // of the outermost end.
    FUndo.EndEditOperation(u"inner");
    EXPECT_FALSE(FUndo.IsIdle());
    FUndo.EndEditOperation(u"outer");
    EXPECT_TRUE(FUndo.IsIdle());
    ASSERT_NE(LastStep(), nullptr);
    EXPECT_EQ(LastStep()->Text, u"outer");
    ASSERT_EQ(LastStep()->Records.size(), 1u);
    // The level is the nesting depth at the moment of saving, here two open operations.
    EXPECT_EQ(LastStep()->Records[0]->Level, 2);
    EXPECT_EQ(LastStep()->Records[0]->UID->GetID(), 0xBEEFu);
    // The item has not changed since it was saved, so a fresh image has the same size as the
    // stored one.
    EXPECT_EQ(LastStep()->ByteCount, ImageSize(*a));
    EXPECT_EQ(FReceiver.Notices, (std::vector<TNotice>{{"Undo Step completed", unStepCompleted}}));
}

TEST_F(UndoManagerTest, AnOperationWithoutRecordsIsDiscarded)
{
    FUndo.BeginEditOperation();
    FUndo.EndEditOperation(u"nothing");
    EXPECT_EQ(FUndo.GetLastStep(), nullptr);
    EXPECT_EQ(FLog.TailsFrom("Undo did nothing").size(), 1u);
    // The text is the same as for a completed step; only the kind tells that the step was
    // discarded.
    EXPECT_EQ(FReceiver.Notices, (std::vector<TNotice>{{"Undo Step completed", unStepDiscarded}}));

    // Out of order: nothing happens.
    TValueNode* a = FRoot.AddItem(1, 5);
    // No operation is open any more, so the calls below leave no record and send no notice, and
    // the count of notices stays at 1.
    FUndo.SaveObject(a, u"Set", u"", u"");
    FUndo.EndEditOperation(u"late");
    FUndo.DiscardLastSavedObject();
    FUndo.SaveObject(nullptr, u"Set", u"", u"");
    EXPECT_EQ(FUndo.GetSavedCount(true), 0);
    EXPECT_EQ(FUndo.IsObjectSaved(a), 0);
    EXPECT_EQ(FReceiver.Notices.size(), 1u);
}

TEST_F(UndoManagerTest, DiscardingTakesOnlyARecordOfTheCurrentLevel)
{
    TValueNode* a = FRoot.AddItem(1, 5);
    TValueNode* b = FRoot.AddItem(2, 6);
    FUndo.BeginEditOperation();
    FUndo.SaveObject(a, u"Set", u"", u"");
    FUndo.BeginEditOperation();
    FUndo.SaveObject(b, u"Set", u"", u"");
    // B was saved at level 2, which is the current level, so its record goes.
    FUndo.DiscardLastSavedObject();
    EXPECT_EQ(FUndo.GetSavedCount(false), 1);
    EXPECT_EQ(FUndo.IsObjectSaved(b), 0);
    FUndo.DiscardLastSavedObject();  // A was saved at level 1, the level is 2
    EXPECT_EQ(FUndo.GetSavedCount(false), 1);
    EXPECT_EQ(FUndo.IsObjectSaved(a), 1);
    FUndo.SaveObject(a, u"Set", u"", u"");
    EXPECT_EQ(FUndo.IsObjectSaved(a), 2);  // saving again is the caller's choice
    // Both are records of A, one from level 1 and one from level 2; each lies below the root and
    // counts.
    EXPECT_EQ(LastStep()->CountSavedBelow(&FRoot), 2);
    EXPECT_EQ(LastStep()->CountSaved(nullptr), 0);
    FUndo.EndEditOperation(u"inner");
    FUndo.EndEditOperation(u"outer");
    FUndo.BeginEditOperation();
    FUndo.SaveObject(b, u"Set", u"", u"");
    // Without history only the newest step counts, here with one record. With history the two
    // records of the closed step are added, giving 3.
    EXPECT_EQ(FUndo.GetSavedCount(false), 1);
    EXPECT_EQ(FUndo.GetSavedCount(true), 3);
    FUndo.EndEditOperation(u"second");
}

TEST_F(UndoManagerTest, TheLabelNamesObjectPropertyAndValue)
{
    TFader fader(&FRoot);
    FUndo.BeginEditOperation();
    FUndo.SaveObject(&fader, u"Set", u"Label", u"Mic 1");
    FUndo.SaveObject(&fader, u"Set", u"Label", u"");  // no value: no property part
    // The operation is still open, so the last step is the one being filled.
    ASSERT_EQ(LastStep()->Records.size(), 2u);
    // The parts are the action, the object's label, the property and the new value.
    EXPECT_EQ(LastStep()->Records[0]->Label, u"Set 'Fader 1'.'Label'='Mic 1'");
    EXPECT_EQ(LastStep()->Records[1]->Label, u"Set 'Fader 1'");
    EXPECT_EQ(LastStep()->Records[0]->ObjectName, u"FADER5");
    const auto lines = FLog.TailsFrom("Saving object");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Saving object FADER5 (Set 'Fader 1'.'Label'='Mic 1')");
    FUndo.EndEditOperation(u"Set");
}

TEST_F(UndoManagerTest, UndoRestoresTheSavedState)
{
    TValueNode* a = FRoot.AddItem(1, 5);
    FUndo.BeginEditOperation();
    // Saved before the change, so the image holds 5. The "7" goes into the label only and plays no
    // part in the restore.
    FUndo.SaveObject(a, u"Set", u"FNumber", u"7");
    a->FNumber = 7;
    FUndo.EndEditOperation(u"Set Number");
    // Drops the notice about the completed step, so that only those of the undo are compared.
    FReceiver.Notices.clear();
    FUndo.Undo();
    EXPECT_EQ(a->FNumber, 5u);
    EXPECT_EQ(FUndo.GetLastStep(), nullptr);
    EXPECT_EQ(FUndo.GetTotalBytes(), 0);
    // The undone callback comes between begin and finish, with an empty text and kind 0.
    EXPECT_EQ(FReceiver.Notices,
              (std::vector<TNotice>{
                  {"Set Number", unUndoBegins}, {"undone", 0}, {"Set Number", unUndoFinished}}));
    EXPECT_EQ(FUndo.GetLastError(), u"no undo error");

    // An element inserted after the vector was saved is gone after the undo.
    FUndo.BeginEditOperation();
    // The vector is saved, not the element, because the new element has no earlier state. Its
    // image holds one item, and reading it back drops the second.
    FUndo.SaveObject(&FRoot.Items, u"Add", u"", u"");
    FRoot.AddItem(2, 9);
    FUndo.EndEditOperation(u"Add");
    ASSERT_EQ(FRoot.Items.Size(), 2u);
    FUndo.Undo();
    ASSERT_EQ(FRoot.Items.Size(), 1u);
    EXPECT_EQ(FRoot.Items[0]->FNumber, 5u);
}

// A member changed while its list is taken apart comes back with the list, as the list was
// saved; a record of an object gone with no older record above it still fails.
TEST_F(UndoManagerTest, AMemberDeletedWithItsSavedListComesBackWithTheList)
{
    TValueNode* a = FRoot.AddItem(1, 5);
    FRoot.AddItem(2, 6);
    FUndo.BeginEditOperation();
    FUndo.SaveObject(&FRoot.Items, u"Delete", u"", u"");
    // Undo meets this newer record first, when its object is already gone. That is no failure,
    // because the older record of the list covers the item.
    FUndo.SaveObject(a, u"Set", u"", u"");
    a->FNumber = 8;
    FRoot.Items.Resize(0);
    FUndo.EndEditOperation(u"Delete all");
    FUndo.Undo();
    EXPECT_EQ(FUndo.GetLastError(), u"no undo error");
    ASSERT_EQ(FRoot.Items.Size(), 2u);
    // The list was saved before A was set to 8, so its image brings back 5.
    EXPECT_EQ(FRoot.Items[0]->FNumber, 5u);
    EXPECT_EQ(FRoot.Items[1]->FNumber, 6u);

    // Fetched anew, because the former elements went with the Resize above.
    TValueNode* b = FRoot.Items[1];
    FUndo.BeginEditOperation();
    // This record is older than B's but not above it: the fragile object is a neighbour of the
    // list. So nothing can bring B back and the undo fails.
    FUndo.SaveObject(&FRoot.Fragile, u"Set", u"", u"");
    FUndo.SaveObject(b, u"Set", u"", u"");
    FUndo.EndEditOperation(u"Set");
    FRoot.Items.DeleteElem(b);
    FUndo.Undo();
    EXPECT_EQ(FUndo.GetLastError(), u"UNDO: Restore FAILED!");
}

// The parent's image does not hold the child: the child's newer record is read back all the
// same, and a child that cannot be read back is left to the parent's record.
TEST_F(UndoManagerTest, AMemberBelowAnOlderRecordIsRestoredByItsOwnRecord)
{
    TRebuilding parent(&FRoot);
    parent.FNumber = 1;
    parent.Child.FNumber = 2;
    FUndo.BeginEditOperation();
    FUndo.SaveObject(&parent, u"Set", u"", u"");
    FUndo.SaveObject(&parent.Child, u"Set", u"", u"");
    parent.FNumber = 10;
    parent.Child.FNumber = 20;
    FUndo.EndEditOperation(u"Set both");
    // The child's record is newer and is read first, taking it from 20 to 2. The parent's image
    // follows and touches only the parent's number.
    FUndo.Undo();
    EXPECT_EQ(FUndo.GetLastError(), u"no undo error");
    EXPECT_EQ(parent.FNumber, 1u);
    EXPECT_EQ(parent.Child.FNumber, 2u);

    FUndo.BeginEditOperation();
    FUndo.SaveObject(&parent, u"Set", u"", u"");
    FUndo.SaveObject(&parent.Child, u"Set", u"", u"");
    parent.FNumber = 10;
    FUndo.EndEditOperation(u"Set parent");
    // Set after saving, so the images are complete and only the reading fails. The parent's older
    // record makes this failure harmless for the undo as a whole.
    parent.Child.FThrowOnRead = true;
    FUndo.Undo();
    EXPECT_EQ(FUndo.GetLastError(), u"no undo error");
    EXPECT_EQ(parent.FNumber, 1u);
}

TEST_F(UndoManagerTest, ARollbackRestoresTheOpenStep)
{
    TValueNode* a = FRoot.AddItem(1, 5);
    FUndo.BeginEditOperation();
    FUndo.SaveObject(a, u"Set", u"", u"");
    FUndo.EndEditOperation(u"Kept");
    const std::int32_t total = FUndo.GetTotalBytes();
    ASSERT_GT(total, 0);
    FUndo.BeginEditOperation();
    FUndo.BeginEditOperation();
    FUndo.SaveObject(a, u"Set", u"", u"");
    a->FNumber = 8;
    // Two levels are open, and one rollback closes them both: the manager is idle afterwards.
    EXPECT_TRUE(FUndo.RollbackEditOperation(u"Cancel"));
    EXPECT_EQ(a->FNumber, 5u);
    EXPECT_TRUE(FUndo.IsIdle());
    // The rolled-back step has left the history, and the one before it is the newest again.
    ASSERT_NE(FUndo.GetLastStep(), nullptr);
    EXPECT_EQ(static_cast<TUndoStep*>(FUndo.GetLastStep())->Text, u"Kept");
    EXPECT_EQ(FUndo.GetTotalBytes(), total) << "the open step's bytes were never counted";
    EXPECT_EQ(FReceiver.Notices.back(), (TNotice{"Cancel", unUndoFinished}));

    // Undo of an open step, the newest of the history, leaves the total alone as well.
    FUndo.BeginEditOperation();
    FUndo.SaveObject(a, u"Set", u"", u"");
    // Takes the open step, whose bytes had not been added to the total yet. The next undo takes
    // "Kept" and brings the total to 0.
    FUndo.Undo();
    EXPECT_EQ(FUndo.GetTotalBytes(), total);
    FUndo.Undo();
    EXPECT_EQ(FUndo.GetTotalBytes(), 0);

    FReceiver.Notices.clear();
    // Nothing is open, so the rollback is refused, but the receiver still hears of a begin and a
    // failure.
    EXPECT_FALSE(FUndo.RollbackEditOperation(u"Again"));
    EXPECT_EQ(FReceiver.Notices, (std::vector<TNotice>{{"Again", unRollbackBegins},
                                                       {"Invalid UndoStep/Again", unUndoFailed}}));
}

TEST_F(UndoManagerTest, AFailedRestoreIsAFailedUndo)
{
    FUndo.Undo();
    EXPECT_EQ(FReceiver.Notices,
              (std::vector<TNotice>{{"No UndoStep found", unUndoBegins},
                                    {"Invalid UndoStep/No UndoStep found", unUndoFailed}}));

    // The object of the record was deleted meanwhile.
    TValueNode* a = FRoot.AddItem(1, 5);
    FUndo.BeginEditOperation();
    FUndo.SaveObject(a, u"Set", u"", u"");
    FUndo.EndEditOperation(u"Set");
    // Removed outside any operation, so no record can bring the item back.
    FRoot.Items.DeleteElem(a);
    FReceiver.Notices.clear();
    FUndo.Undo();
    // The text of a failure is the error, a slash and the text of the step.
    EXPECT_EQ(FReceiver.Notices.back(), (TNotice{"UNDO: Restore FAILED!/Set", unUndoFailed}));
    EXPECT_EQ(FUndo.GetLastError(), u"UNDO: Restore FAILED!");
    EXPECT_EQ(FUndo.GetLastStep(), nullptr);  // the step goes all the same
    EXPECT_EQ(FLog.TailsFrom("UNDO: Restore FAILED!").size(), 1u);

    // Without a factory the built-in 32-bit filter makes the image, and the undo restores it.
    TValueNode* b = FRoot.AddItem(2, 6);
    const std::uint32_t before = b->FNumber;
    // Taken away only for this last part; the steps above were written with the test factory.
    SetBlockFilterFactory(nullptr);
    FUndo.BeginEditOperation();
    FUndo.SaveObject(b, u"Set", u"", u"");
    FUndo.EndEditOperation(u"Set B");
    EXPECT_NE(LastStep()->Records[0]->Image, nullptr);
    b->FNumber = before + 1;
    FUndo.Undo();
    EXPECT_EQ(b->FNumber, before);
}

TEST_F(UndoManagerTest, AnExceptionInARestoreEndsTheRollbackAndFailsTheUndo)
{
    TValueNode* a = FRoot.AddItem(1, 5);
    TValueNode* b = FRoot.AddItem(2, 6);
    FUndo.BeginEditOperation();
    FUndo.SaveObject(a, u"Set", u"", u"");
    FUndo.EndEditOperation(u"Earlier");
    // Measured with only the earlier step in the history, to show below that the failed step takes
    // its bytes along.
    const std::int32_t earlierBytes = FUndo.GetTotalBytes();

    FUndo.BeginEditOperation();
    FUndo.SaveObject(a, u"Set", u"", u"");
    FUndo.SaveObject(&FRoot.Fragile, u"Set", u"", u"");
    // The order of saving decides the outcome: undo reads B first, then the fragile object, which
    // throws, and does not get to A.
    FUndo.SaveObject(b, u"Set", u"", u"");
    a->FNumber = 15;
    FRoot.Fragile.FNumber = 17;
    b->FNumber = 16;
    FUndo.EndEditOperation(u"Set All");
    ASSERT_EQ(LastStep()->Records.size(), 3u);

    FRoot.Fragile.FThrowOnRead = true;
    FReceiver.Notices.clear();
    FLog.Clear();
    FUndo.Undo();
    EXPECT_EQ(b->FNumber, 6u);  // the newest record was restored before the throw
    EXPECT_EQ(FRoot.Fragile.FNumber, 17u);
    EXPECT_EQ(a->FNumber, 15u);  // the rollback ended there
    // There is no "undone" notice between the two, unlike in a successful undo.
    EXPECT_EQ(FReceiver.Notices,
              (std::vector<TNotice>{{"Set All", unUndoBegins},
                                    {"UNDO: Restore FAILED!/Set All", unUndoFailed}}));
    EXPECT_EQ(FUndo.GetLastError(), u"UNDO: Restore FAILED!");
    const auto failed = FLog.LinesWith(u"UNDO: Restore FAILED!");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find(u"CRIT"), UString::npos);
    // Only B counts as restored, being the one record read back before the exception.
    EXPECT_EQ(FLog.TailsFrom("Finished UNDO operation \"Set All\", (restored 1 Objects").size(),
              1u);

    // The step is gone with the records left in it; the earlier step stays.
    ASSERT_NE(LastStep(), nullptr);
    EXPECT_EQ(LastStep()->Text, u"Earlier");
    EXPECT_EQ(FUndo.GetTotalBytes(), earlierBytes);
    EXPECT_EQ(FUndo.GetSavedCount(true), 1);

    // The same in a rollback of the open operation.
    FUndo.BeginEditOperation();
    // The flag is still set from above: saving works, and the read during the rollback throws.
    FUndo.SaveObject(&FRoot.Fragile, u"Set", u"", u"");
    FReceiver.Notices.clear();
    EXPECT_FALSE(FUndo.RollbackEditOperation(u"Cancel"));
    EXPECT_TRUE(FUndo.IsIdle());
    EXPECT_EQ(LastStep()->Text, u"Earlier");
    EXPECT_EQ(FReceiver.Notices,
              (std::vector<TNotice>{{"Cancel", unRollbackBegins},
                                    {"UNDO: Restore FAILED!/Cancel", unUndoFailed}}));

    FRoot.Fragile.FThrowOnRead = false;
    // The failures have not harmed the older step: its image still takes A from 15 back to 5.
    FUndo.Undo();
    EXPECT_EQ(a->FNumber, 5u);
    EXPECT_EQ(FUndo.GetLastStep(), nullptr);
}

TEST_F(UndoManagerTest, StatisticsHistoryAndClearing)
{
    // A fixed clock gives the steps a known time. It counts in microseconds, while the history
    // calls below take seconds: 1'700'000'000 is the same moment.
    Platform::TManualTimeSource clock(0, 1'700'000'000'000'000);
    const Platform::TTimeSourceScope scope(clock);
    std::int32_t bytes = 0;
    for (const std::uint32_t id : {1u, 2u, 3u}) {
        TValueNode* item = FRoot.AddItem(id, id);
        // Measured before saving, with the item in the same state, so the sum must match the
        // manager's total exactly.
        bytes += ImageSize(*item);
        FUndo.BeginEditOperation();
        FUndo.SaveObject(item, u"Set", u"", u"");
        FUndo.EndEditOperation(Platform::Format(u"Step %u", id));
    }
    EXPECT_EQ(FUndo.GetTotalBytes(), bytes);
    // The shift divides by 1024 and rounds down, so a total below 1024 bytes reads as 0K.
    EXPECT_EQ(FUndo.GetStatisticsText(),
              Platform::Format(u"Undo: 3 Steps, %dK memory used", bytes >> 10));

    const UString when = Platform::CTimeText(Platform::LocalTimeFromUs(1'700'000'000'000'000));
    UString text;
    // The second argument is the earliest time to list. A step made at exactly that second is
    // included.
    FUndo.GetHistoryText(text, 1'700'000'000);
    // The 8 is the length of " Step 1:", which follows the time.
    EXPECT_EQ(text.substr(0, when.size() + 8), when + u" Step 1:");
    EXPECT_NE(text.find(u" Step 3: (1 Objects, "), UString::npos);
    EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");

    Platform::TStringList list;
    int changes = 0;
    list.SetOnChange([&] { ++changes; });
    FUndo.FillHistoryList(list, 1'700'000'000);
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(changes, 1);  // one change for the whole bracket
    // Entries run from the oldest step to the newest, and each carries its step as the object.
    EXPECT_EQ(list.Objects(2), FUndo.GetLastStep());
    EXPECT_EQ(list.Strings(0).substr(when.size()),
              u" Step 1 (1 Objects, " + Platform::Format(u"%d", ImageSize(*FRoot.Items[0]))
                  + u" bytes)");
    // Filling replaces the former entries, so the list ends up empty and does not keep the three
    // from before.
    FUndo.FillHistoryList(list, 1'700'000'001);  // later than every step
    EXPECT_EQ(list.Count(), 0u);

    FReceiver.Notices.clear();
    FUndo.ClearHistory();
    EXPECT_EQ(FUndo.GetLastStep(), nullptr);
    EXPECT_EQ(FUndo.GetTotalBytes(), 0);
    // Clearing is announced before and after, both times with the same text.
    EXPECT_EQ(FReceiver.Notices, (std::vector<TNotice>{{"Delete Undo History", unClearing},
                                                       {"Delete Undo History", unCleared}}));
    FReceiver.Notices.clear();
    FUndo.ClearHistory();  // empty: nothing
    EXPECT_TRUE(FReceiver.Notices.empty());
}

TEST_F(UndoManagerTest, NotificationsAreComparableAndOptional)
{
    TReceiver other;
    const TUndoNotify bound = TUndoNotify::Bind<TReceiver, &TReceiver::Notified>(&FReceiver);
    EXPECT_EQ(FUndo.GetCallback(), bound);
    // Two bindings are equal only if object and method both match: here the object differs, in the
    // next check the method.
    EXPECT_FALSE(FUndo.GetCallback()
                 == (TUndoNotify::Bind<TReceiver, &TReceiver::Notified>(&other)));
    EXPECT_FALSE(FUndo.GetCallback()
                 == (TUndoNotify::Bind<TReceiver, &TReceiver::Undone>(&FReceiver)));
    // An empty binding switches the notices off. The operation below would otherwise report a
    // discarded step.
    FUndo.SetCallback({});
    FUndo.BeginEditOperation();
    FUndo.EndEditOperation(u"quiet");
    EXPECT_TRUE(FReceiver.Notices.empty());
}
