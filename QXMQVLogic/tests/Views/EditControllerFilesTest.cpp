#include "FilesFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Io/Stream.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/DragDataObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/TestSupport/Fifo.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvlogic_ns::QV5_MSG_OPERATION_FAILED;
using Qvlogic_ns::TEditControllerFiles;
using Testing::TCountingFiles;

// Opens the text of each refusal expected below. What follows names the file, or says "One of the
// files" when several were offered.
constexpr char16_t RefusalStart[] = u"Operation failed for the following reason:\n\n";

class FilesViewTest : public Testing::FilesFixture
{
protected:
    // Announces the refusal message to the presenter for all tests of this class. Whether one
    // really came is read from Refusals afterwards.
    FilesViewTest() { Presenter.Expect(QV5_MSG_OPERATION_FAILED, 1); }

    /// The texts of the refusals shown, in order.
    std::vector<UString> Refusals() const
    {
        // Checks the id and the buttons of each request on the way. These are non-fatal checks, as
        // a fatal one cannot be used in a function that returns a value.
        std::vector<UString> texts;
        for (const Platform::Ui::TMsgRequest& request : Presenter.Requests()) {
            EXPECT_EQ(request.Id, QV5_MSG_OPERATION_FAILED);
            EXPECT_EQ(request.Letters, u"O");
            texts.push_back(request.Text);
        }
        return texts;
    }
    // Adds files by the action with the names already in its parameters. False means the group was
    // refused, and the reason is then found in Refusals.
    static bool Add(TCountingFiles& view, const std::vector<UString>& names)
    {
        return view.PerformAction(TEditControllerFiles::SelectAddAction,
                                  NamesParams(view, TEditControllerFiles::SelectAddAction, names));
    }
    // Returns the view's answer: 0 when the files may be dropped, 1 when not. The effect is
    // dropped here and has a test of its own.
    static std::int32_t DragOver(TCountingFiles& view, const std::vector<UString>& files)
    {
        const Platform::Ui::TDragDataObject data(files);
        std::uint32_t effect = 1;
        return view.DragOverData(&data, 0, 0, 0, effect);
    }
    // Expects 0 even when the files are refused. A refusal is told by a message, not by the result
    // of the drop.
    static void Drop(TCountingFiles& view, const std::vector<UString>& files)
    {
        const Platform::Ui::TDragDataObject data(files);
        std::uint32_t effect = 1;
        EXPECT_EQ(view.DropData(&data, 0, 0, 0, effect), 0);
    }
};

TEST_F(FilesViewTest, FortyNineStoredTakeOneMoreButNotTwo)
{
    // Raises the manager's count without creating rows, which is why the labels are still empty
    // after the refusal.
    Manager->ExtraFiles = 49;
    auto view = MakeFiles();
    const UString a = WriteFile("a.png", 32);
    const UString b = WriteFile("b.png", 32);
    // 49 + 2 = 51 is over the limit of 50. The group is refused as a whole, although either file
    // alone would still fit.
    EXPECT_FALSE(Add(*view, {a, b}));
    EXPECT_EQ(Refusals(),
              (std::vector<UString>{UString(RefusalStart) + u"One of the files Too many files."}));
    EXPECT_TRUE(Labels(*view).empty());

    // 49 + 1 = 50 meets the limit and is allowed. The number of refusals stays at the one from
    // before.
    EXPECT_TRUE(Add(*view, {a}));
    EXPECT_EQ(Labels(*view), (std::vector<std::string>{"a.png"}));
    EXPECT_EQ(Refusals().size(), 1u);
    // Fifty now: no further add is offered.
    TQXMEditControllerAction add = ecaAdd;
    EXPECT_FALSE(view->IsActionEnabled(add, nullptr));
}

TEST_F(FilesViewTest, ExactlyTheContainersBytesPassAndOneMoreDoesNot)
{
    auto view = MakeFiles();
    // Fatal checks, since the sums below are built on exactly these limits.
    ASSERT_EQ(view->GetMaxSize(), 52428800u);
    ASSERT_EQ(view->GetMaxFiles(), 50u);
    // Leaves room for exactly 100 bytes. The manager reports this number itself, so the 16 bytes
    // of the file added next do not change it.
    Manager->ContentBytes = 52428800u - 100;
    // The stored size is taken once an add has finished.
    EXPECT_TRUE(Add(*view, {WriteFile("first.png", 16)}));
    ASSERT_EQ(view->GetStoredSize(), 52428800u - 100);

    // 100 bytes bring the total to 52428800, which still passes, and 101 bytes exceed it by one.
    const UString fits = WriteFile("fits.png", 100);
    const UString over = WriteFile("over.png", 101);
    EXPECT_TRUE(view->CheckFiles({fits}, true));
    EXPECT_FALSE(view->CheckFiles({over}, true));
    // A single file is named by its path, and the one that fits has left no message.
    EXPECT_EQ(Refusals(),
              (std::vector<UString>{UString(RefusalStart) + over + u" Too many bytes."}));
}

TEST_F(FilesViewTest, TheWorstCodeOfSeveralFilesIsReportedAndNothingIsStored)
{
    auto view = MakeFiles();
    const UString good = WriteFile("good.png", 32);
    const UString big = WriteFile("big.png", 32);
    const UString text = WriteFile("text.png", 32);
    // The codes belong to paths, so three files of the same size get different answers: accepted,
    // too big and unsupported.
    Manager->Codes[big] = Qvd_ns::rfsFileTooBig;
    Manager->Codes[text] = Qvd_ns::rfsUnsupportedFile;
    EXPECT_FALSE(Add(*view, {good, big, text}));
    // Just one message comes for the two refused files, and it gives the reason of the unsupported
    // one. The good file is held back too, as the group is stored whole or not at all.
    EXPECT_EQ(Refusals(),
              (std::vector<UString>{UString(RefusalStart) + u"One of the files Not a picture."}));
    EXPECT_EQ(Manager->GetFileCount(), 0u);
    // The log is more exact than the message: both refused files appear there, each with its own
    // code.
    EXPECT_EQ(Formatter.LinesWith(u"not accepted as resource. Reason: -998").size(), 1u);
    EXPECT_EQ(Formatter.LinesWith(u"not accepted as resource. Reason: -1000").size(), 1u);
}

TEST_F(FilesViewTest, DroppedFilesAreAddedUntilADropWouldPassTheLimit)
{
    // The first pair brings the count to 47 + 2 = 49, and the second pair would bring it to 51.
    Manager->ExtraFiles = 47;
    auto view = MakeFiles();
    const UString first = WriteFile("first.png", 64);
    const UString second = WriteFile("second.png", 64);
    EXPECT_EQ(DragOver(*view, {first, second}), 0);
    Drop(*view, {first, second});
    EXPECT_EQ(Labels(*view), (std::vector<std::string>{"first.png", "second.png"}));
    EXPECT_TRUE(Refusals().empty());

    const UString third = WriteFile("third.png", 64);
    const UString fourth = WriteFile("fourth.png", 64);
    // Hovering answers 1 but shows no message. The user is told only when the files are really
    // dropped.
    EXPECT_EQ(DragOver(*view, {third, fourth}), 1);
    EXPECT_TRUE(Refusals().empty());
    Drop(*view, {third, fourth});
    EXPECT_EQ(Refusals(),
              (std::vector<UString>{UString(RefusalStart) + u"One of the files Too many files."}));
    EXPECT_EQ(Labels(*view).size(), 2u);
}

TEST_F(FilesViewTest, ADragWithoutFilesIsRefused)
{
    auto view = MakeFiles();
    const Platform::Ui::TDragDataObject empty;
    // Starts at a value other than 0, so that the view's reset of the effect can be seen.
    std::uint32_t effect = 5;
    EXPECT_EQ(view->DragOverData(&empty, 0, 0, 0, effect), 1);
    EXPECT_EQ(effect, 0u);
    effect = 5;
    EXPECT_EQ(view->DragOverData(nullptr, 0, 0, 0, effect), 1);
}

TEST_F(FilesViewTest, AFifoInADropIsNeitherWaitedOnNorStored)
{
    auto view = MakeFiles();
    const std::string fifo = Testing::TestFolder() + "pipe.png";
    // Opening a fifo for reading normally waits until someone writes to it, and nobody does here.
    // A view that opened it like a plain file would hang the test instead of failing it.
    ASSERT_TRUE(Testing::MakeFifo(fifo));
    Drop(*view, {Platform::Utf8ToUString(fifo)});
    EXPECT_EQ(Manager->GetFileCount(), 0u);
    EXPECT_TRUE(Labels(*view).empty());
}

TEST_F(FilesViewTest, LongNamesArriveCut)
{
    const UString longName(300, u'n');
    const Platform::Ui::TDragDataObject data({longName, u"/short.png"});
    Bo_ns::TObjectsList names(u"Names", nullptr);
    ASSERT_TRUE(TEditControllerFiles::ExtractFileNames(&data, names));
    // Names come out in the order of the drag data, with ids counted from 0. A name of 300
    // characters is cut to 259, and the short one is untouched.
    ASSERT_EQ(names.Count(), 2u);
    EXPECT_EQ(names[0].GetCaption(), UString(259, u'n'));
    EXPECT_EQ(names[0].GetID(), 0);
    EXPECT_EQ(names[1].GetCaption(), u"/short.png");
    EXPECT_EQ(names[1].GetID(), 1);
    // A cut name that names no file is measured as none and added as none.
    auto view = MakeFiles();
    // The answer is 0, as a name without a file adds nothing to the measured size. The drop then
    // finds nothing that it could store.
    EXPECT_EQ(DragOver(*view, {longName}), 0);
    Drop(*view, {longName});
    EXPECT_EQ(Manager->GetFileCount(), 0u);
}

TEST_F(FilesViewTest, RowsAreNumberedFromOneAndRemovalFollowsTheSelection)
{
    auto view = MakeFiles();
    EXPECT_TRUE(Add(*view, {WriteFile("one.png", 20), WriteFile("two.png", 20)}));
    std::int32_t index = 0;
    Bo_ns::IQXMEditObject* second = (*view->GetContextList())[1].GetEditObject();
    // The number shown is the row's index plus one, so index 1 reads "2".
    EXPECT_EQ(view->GetElementText(second, 0, index), u"2");
    EXPECT_EQ(view->GetElementText(second, 1, index), u"two.png");
    EXPECT_EQ(view->GetElementText(second, 2, index), u"");

    (void)view->ClearSelection(true);
    // The selection was cleared just before, so these answers do not depend on what the add left
    // selected.
    TQXMEditControllerAction remove = ecaDelete;
    TQXMEditControllerAction change = TEditControllerFiles::ChangeFileAction;
    EXPECT_FALSE(view->IsActionEnabled(remove, nullptr));
    EXPECT_FALSE(view->IsActionEnabled(change, nullptr));
    ASSERT_TRUE(view->SelectIndex(1));
    EXPECT_TRUE(view->IsActionEnabled(remove, nullptr));
    EXPECT_TRUE(view->IsActionEnabled(change, nullptr));
    // Works without parameters: the selected row says which file goes, here the second one.
    EXPECT_TRUE(view->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Labels(*view), (std::vector<std::string>{"one.png"}));
}

TEST_F(FilesViewTest, SelectPathAndTheFilesMessageOnlyRebuild)
{
    auto view = MakeFiles();
    const int fills = view->Fills;
    // Both the action and the message rebuild the rows once, and neither adds a file to the
    // manager.
    EXPECT_TRUE(view->PerformAction(TEditControllerFiles::SelectPathAction, nullptr));
    EXPECT_EQ(view->Fills, fills + 1);
    Platform::TMessage message{};
    message.Msg = Qvd_ns::QXM_WM_QV5APP_FILES_CHANGED;
    view->DoHandleECMsg(message);
    EXPECT_EQ(view->Fills, fills + 2);
    EXPECT_EQ(Manager->GetFileCount(), 0u);
}

TEST_F(FilesViewTest, ChangingTheContentTakesOneReadableFileAndKeepsTheOldOneOtherwise)
{
    auto view = MakeFiles();
    EXPECT_TRUE(Add(*view, {WriteFile("logo.png", 20)}));
    (void)view->ClearSelection(true);
    ASSERT_TRUE(view->SelectIndex(0));
    auto* item =
        dynamic_cast<Qvd_ns::TQVFileRessourceInfo*>((*view->GetContextList())[0].GetEditObject());
    ASSERT_NE(item, nullptr);
    // Asks the item for its stream anew on each call, so replaced content is noticed. An item
    // without a stream gives -1, which differs from an empty file's 0.
    const auto contentSize = [item] {
        const std::shared_ptr<Platform::TStream> content = item->GetStreamAdapter();
        return content ? content->GetSize() : -1;
    };
    ASSERT_EQ(contentSize(), 20);

    const UString missing = Platform::Utf8ToUString(Testing::TestFolder() + "gone.png");
    // A missing file makes the action return false and leaves the old 20 bytes in place. It shows
    // no message, as the check for refusals at the end proves.
    EXPECT_FALSE(
        view->PerformAction(TEditControllerFiles::ChangeFileAction,
                            NamesParams(*view, TEditControllerFiles::ChangeFileAction, {missing})));
    EXPECT_EQ(contentSize(), 20);

    const UString newer = WriteFile("newer.png", 40);
    EXPECT_TRUE(
        view->PerformAction(TEditControllerFiles::ChangeFileAction,
                            NamesParams(*view, TEditControllerFiles::ChangeFileAction, {newer})));
    // The item fetched at the start is asked again, so the change reaches the same object instead
    // of putting a new one in its place.
    EXPECT_EQ(contentSize(), 40);
    EXPECT_TRUE(Refusals().empty());
}

TEST_F(FilesViewTest, ActionsAndWhenTheyAreEnabled)
{
    // Built without an owner and without a context, so there is nothing that files could be added
    // to and the adding actions are off.
    auto none = std::make_unique<TCountingFiles>(nullptr, nullptr);
    for (const TQXMEditControllerAction id :
         {ecaAdd, TEditControllerFiles::SelectAddAction, TEditControllerFiles::SelectPathAction}) {
        TQXMEditControllerAction action = id;
        EXPECT_FALSE(none->IsActionEnabled(action, nullptr)) << id;
    }
    auto view = MakeFiles();
    // No row is selected here. Remove and changing a file are left out of this list because they
    // depend on the selection.
    for (const TQXMEditControllerAction id :
         {ecaAdd, ecaDeleteKey, ecaMultiSelect, ecaReorder, ecaSetProperty,
          TEditControllerFiles::SelectAddAction, TEditControllerFiles::SelectPathAction}) {
        TQXMEditControllerAction action = id;
        EXPECT_TRUE(view->IsActionEnabled(action, nullptr)) << id;
    }
    struct TRow
    {
        const char16_t* Name;
        const char16_t* Caption;
    };
    // The last two actions share the caption "Select ...", so it is the name that tells them
    // apart.
    const TRow rows[] = {{u"ECA_ADD", u"Add"},
                         {u"ECA_DEL", u"Remove"},
                         {u"ECA_SELECT_ADD", u"Add..."},
                         {u"ECA_SELECT_PATH", u"Select ..."},
                         {u"ECA_SELECT_CHANGE_FILE", u"Select ..."}};
    Platform::Ui::TActionList* actions = view->GetActionList();
    // Fatal, as the number equals the rows of the table that the loop reads by the same index.
    ASSERT_EQ(actions->Count(), 5);
    for (std::int32_t index = 0; index < actions->Count(); ++index) {
        EXPECT_EQ(actions->GetAction(index)->GetName(), rows[index].Name);
        EXPECT_EQ(actions->GetAction(index)->GetCaption(), rows[index].Caption);
    }
    EXPECT_EQ(view->GetElementTypeName(), u"Files");
    EXPECT_EQ(view->GetControllerTypeID(), 0x0112007Du);
}

}  // namespace
