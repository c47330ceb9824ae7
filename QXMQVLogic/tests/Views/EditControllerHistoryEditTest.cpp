/*
 * Checks the history view: how entries are listed, measured, drawn and copied, and how a user's
 * note becomes an entry. Entries are put into the project's Diary, MakeHistory builds the view
 * over it, and the tests read rows, recorded canvas calls or the text clipboard. The note takes
 * another path: SetUserNote stores it as a recorded step, then SaveUserNote turns it into an entry
 * or RevertText takes it back. The count of undo steps shows what was recorded as one change.
 */
#include "HistoryFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingCellCanvas.h>
#include <Platform/Ui/TextClipboard.h>
#include <QXMData/Filters/BlockFilterVersion.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerHistoryEdit;

// The line that closes each copied entry on the clipboard.
const std::string Stars(43, '*');

class HistoryEditTest : public HistoryFixture
{
protected:
    // Removes a text clipboard hook that may still be set, so that copied texts are read back
    // without it.
    HistoryEditTest() { Platform::Ui::SetTextClipboardHook(nullptr); }

    static std::string Clipboard()
    {
        return Platform::UStringToUtf8(Platform::Ui::GetClipboardText());
    }
    // Reads the stored message by its property name, without the header line that the view puts in
    // front.
    static std::string MessageOf(Qvd_ns::THistoryItem& entry)
    {
        return Platform::UStringToUtf8(entry.GetPropertyText(u"Message", nullptr, u""));
    }
};

TEST_F(HistoryEditTest, TheControllersNamesAndOptions)
{
    auto history = MakeHistory();
    EXPECT_EQ(history->GetControllerTypeID(), 0x01120055u);
    EXPECT_EQ(history->GetElementTypeName(), u"History");
    EXPECT_TRUE(history->GetOptions()->Contains(2));
    EXPECT_FALSE(history->GetOptions()->Contains(Qxm_ctrls::ecoAutoSelectFirst + 1));
    for (const Qxm_ctrls::TQXMEditControllerAction action : {1, 7, 100, 0x34})
        EXPECT_TRUE(history->GetEnabledActions().Contains(action)) << action;
    // The cast turns the diary's address into that of its interface part, which is the pointer the
    // view gives back.
    EXPECT_EQ(history->GetHistory(), static_cast<Qvd_ns::IQVHistory*>(&Project.Diary));
}

TEST_F(HistoryEditTest, TheEntriesAreListedNewestFirstWithTheirHeaderLine)
{
    (void)AddEntry(u"20261229090531", u"Ann", u"second");
    (void)AddEntry(u"20250101120000", u"Bob", u"first");
    (void)AddEntry(u"20261230080000", u"Cy", u"third");
    auto history = MakeHistory();
    // The entries were added out of order, and the rows follow the time stamps. A stamp such as
    // 20261229090531 is split into 2026-12-29 and 09:05:31 for the header.
    EXPECT_EQ(Rows(*history), (std::vector<std::string>{"2026-12-30 08:00:00 Cy\nthird",
                                                        "2026-12-29 09:05:31 Ann\nsecond",
                                                        "2025-01-01 12:00:00 Bob\nfirst"}));
}

TEST_F(HistoryEditTest, ATwoLineMessageIsFourLinesHighWithTheHeaderBold)
{
    // Blanks, a tab and a line end surround the message. They are trimmed from the shown text,
    // while the line feed inside stays.
    Qvd_ns::THistoryItem& entry =
        AddEntry(u"20261229090531", u"Ann", u" \t first line\nsecond line  \r\n");
    auto history = MakeHistory();
    std::int32_t column = 0;
    const Platform::UString text = history->GetElementText(&entry, 3, column);
    EXPECT_EQ(text, u"2026-12-29 09:05:31 Ann\nfirst line\nsecond line")
        << "the same in any column";

    TRecordingCellCanvas canvas;
    std::int32_t height = 17;
    history->MeasureElement(&entry, &canvas, height);
    // Two line feeds: the one inside and the one the trim removes from the end.
    EXPECT_EQ(height, (3 + 2) * TRecordingCellCanvas::TextHeightOf);

    bool defaultDraw = true;
    history->DrawElementText(&entry, &canvas, 0, text, {10, 20, 300, 80}, defaultDraw);
    // The view has drawn the text itself and tells the caller not to draw it again.
    EXPECT_FALSE(defaultDraw);
    // Two changes of the font and three lines of text. The check is fatal because the calls are
    // read by index below.
    ASSERT_EQ(canvas.Calls.size(), 5u);
    EXPECT_EQ(canvas.Calls[0], "FontStyle(bold)");
    // Lines follow each other in steps of 13 from the top of the rectangle: 20 to 33, 33 to 46 and
    // 46 to 59, which leaves the last one above the bottom at 80.
    EXPECT_NE(canvas.Calls[1].find("10,20,300,33) 10,20 \"2026-12-29 09:05:31 Ann\""),
              std::string::npos)
        << canvas.Calls[1];
    EXPECT_EQ(canvas.Calls[2], "FontStyle(plain)");
    EXPECT_NE(canvas.Calls[3].find("10,33,300,46) 10,33 \"first line\""), std::string::npos)
        << canvas.Calls[3];
    EXPECT_NE(canvas.Calls[4].find("10,46,300,59) 10,46 \"second line\""), std::string::npos)
        << canvas.Calls[4];
}

TEST_F(HistoryEditTest, OneLineFeedMeasuresFourLines)
{
    Qvd_ns::THistoryItem& entry = AddEntry(u"20261229090531", u"Ann", u"  one\ntwo  ");
    auto history = MakeHistory();
    TRecordingCellCanvas canvas;
    std::int32_t height = 0;
    history->MeasureElement(&entry, &canvas, height);
    // One line feed in the message gives 3 + 1 = 4 text heights.
    EXPECT_EQ(height, 4 * TRecordingCellCanvas::TextHeightOf);
    std::int32_t column = 0;
    EXPECT_EQ(history->GetElementText(&entry, 0, column), u"2026-12-29 09:05:31 Ann\none\ntwo");
    // An element that is no entry keeps the view's height and shows nothing.
    height = 17;
    // The view itself serves as an object that is no history entry. The height is set to 17
    // beforehand, so it can be seen to stay as it was.
    history->MeasureElement(history.get(), &canvas, height);
    EXPECT_EQ(height, 17);
    EXPECT_EQ(history->GetElementText(history.get(), 0, column), u"");
    EXPECT_FALSE(history->IsElementVisible(history.get()));
}

TEST_F(HistoryEditTest, AHiddenEntryIsShownAndCopiedOnlyFromLevelOne)
{
    (void)AddEntry(u"20261229090531", u"Ann", u"visible");
    (void)AddEntry(u"20261229100000", u"Saver", u"saved", true);
    auto history = MakeHistory();
    EXPECT_EQ(Rows(*history), (std::vector<std::string>{"2026-12-29 09:05:31 Ann\nvisible"}));
    // Both entries are selected, the hidden one included. The copy still leaves it out, so its
    // text does not reach the clipboard by way of the selection.
    SelectRows(*history, {0, 1});
    EXPECT_TRUE(history->CopyToClipboard());
    EXPECT_EQ(Clipboard(), "2026-12-29 09:05:31 Ann\nvisible\r\n" + Stars + "\r\n");

    // From level 1 the hidden entry is listed and marked in its header. It comes first because it
    // is the later one, and the rows follow without a new view.
    history->SetShowHidden(1);
    EXPECT_EQ(Rows(*history),
              (std::vector<std::string>{"2026-12-29 10:00:00 Saver (hidden entry)\nsaved",
                                        "2026-12-29 09:05:31 Ann\nvisible"}));
}

TEST_F(HistoryEditTest, TheLastFiveVisibleEntriesNewestFirst)
{
    // Twelve entries, of which days 11 and 12 are hidden. The five newest visible ones are
    // therefore days 10 to 6, so hidden entries do not use up any of the five places.
    for (int day = 1; day <= 12; ++day) {
        const Platform::UString stamp = Platform::Format(u"202612%02d120000", day);
        (void)AddEntry(stamp.c_str(), u"Ann", Platform::Format(u"day %d", day).c_str(), day > 10);
    }
    auto history = MakeHistory(true);
    std::vector<std::string> days;
    // A row is the header, a line feed and the message, so the part behind the first line feed is
    // the day.
    for (const std::string& row : Rows(*history))
        days.push_back(row.substr(row.find('\n') + 1));
    EXPECT_EQ(days, (std::vector<std::string>{"day 10", "day 9", "day 8", "day 7", "day 6"}));
    EXPECT_EQ(history->GetElementCount(nullptr, false, true), 5);
}

TEST_F(HistoryEditTest, SavingANoteMakesOneStepThatClearsTheNote)
{
    auto history = MakeHistory();
    // As the history window's "Save to History" does: store the memo, check, save.
    EXPECT_TRUE(history->SetUserNote(u"  hello  "));
    EXPECT_TRUE(history->HasUserNote());
    EXPECT_TRUE(history->IsUserNoteModified());
    // Counted after the note was set, because setting it has recorded a step of its own.
    const std::uint32_t steps = StepCount();
    EXPECT_EQ(history->SaveUserNote(), 0);
    EXPECT_EQ(StepCount(), steps + 1) << "the entry and the cleared note in one step";
    ASSERT_EQ(Project.Diary.Size(), 1u);
    auto& entry = *dynamic_cast<Qvd_ns::THistoryItem*>(Project.Diary.GetByIndex(0));
    // The blanks around the note are trimmed in the entry, while the note itself was stored with
    // them, as the undo below shows.
    EXPECT_EQ(MessageOf(entry), "hello");
    EXPECT_EQ(entry.GetPropValue<unsigned int>(u"QVVersion", false),
              Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion]);
    EXPECT_EQ(entry.GetPropValue<unsigned char>(u"Open", false), 0);
    EXPECT_EQ(Note(), "");
    EXPECT_EQ(history->GetKeptUserNote(), u"");
    EXPECT_FALSE(history->HasUserNote());
    EXPECT_FALSE(history->IsUserNoteModified());
    EXPECT_EQ(Rows(*history).size(), 1u) << "the new entry is listed";

    // Undoing the step takes the entry away and brings the note back.
    Project.Undo.Undo();
    EXPECT_EQ(Project.Diary.Size(), 0u);
    EXPECT_EQ(Note(), "  hello  ");
}

TEST_F(HistoryEditTest, RevertingSetsTheNoteBackToTheKeptOne)
{
    auto history = MakeHistory();
    ASSERT_TRUE(history->SetUserNote(u"draft"));
    EXPECT_EQ(LastStepText(), "Set Show  'Set User Note Text'");
    // Nothing has been saved yet, so the kept note is empty and that is what comes back. Reverting
    // is a recorded step too, with a text of its own.
    history->RevertText();
    EXPECT_EQ(Note(), "");
    EXPECT_EQ(LastStepText(), "Set Show  'Revert History Text'");
    EXPECT_FALSE(history->IsUserNoteModified());
}

TEST_F(HistoryEditTest, TheSameNoteAgainRecordsNothing)
{
    auto history = MakeHistory();
    ASSERT_TRUE(history->SetUserNote(u"draft"));
    const std::uint32_t steps = StepCount();
    // False means that nothing changed. No step is recorded, so repeated storing of the same memo
    // does not fill the undo list.
    EXPECT_FALSE(history->SetUserNote(u"draft"));
    EXPECT_EQ(StepCount(), steps);
}

TEST_F(HistoryEditTest, AMegabyteNoteIsOneChangeKeptAsLongAsTheNoteMayBe)
{
    auto history = MakeHistory();
    const Platform::UString note(1 << 20, u'x');
    const std::uint32_t steps = StepCount();
    EXPECT_TRUE(history->SetUserNote(note));
    EXPECT_EQ(StepCount(), steps + 1);
    // The note of 1048576 characters is cut to the allowed length without an error, and the call
    // still reports a change.
    EXPECT_EQ(history->GetUserNote(), note.substr(0, NoteMaxLength));
    EXPECT_TRUE(history->IsUserNoteModified());
}

TEST_F(HistoryEditTest, AddIsOnlyEnabledInEditMode)
{
    auto history = MakeHistory();
    Qxm_ctrls::TQXMEditControllerAction add = Qxm_ctrls::ecaAdd;
    EXPECT_TRUE(history->IsActionEnabled(add, nullptr));
    history->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmSleep);
    // Sleep mode is checked apart from off, as add is refused in both.
    EXPECT_FALSE(history->IsActionEnabled(add, nullptr));
    history->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    EXPECT_FALSE(history->IsActionEnabled(add, nullptr));
}

TEST_F(HistoryEditTest, TwoSelectedEntriesGiveTwoBlocks)
{
    (void)AddEntry(u"20261229090531", u"Ann", u"  first  ");
    (void)AddEntry(u"20261230090531", u"Bob", u"second\nline");
    auto history = MakeHistory();
    SelectRows(*history, {0, 1});
    EXPECT_TRUE(history->CopyToClipboard());
    // The newest entry comes first, each message is trimmed, and each block ends with the line of
    // stars. The line feed inside a message stays a single one, while the blocks use a carriage
    // return as well.
    EXPECT_EQ(Clipboard(), "2026-12-30 09:05:31 Bob\nsecond\nline\r\n" + Stars + "\r\n"
                               + "2026-12-29 09:05:31 Ann\nfirst\r\n" + Stars + "\r\n");
    // Something is put on the clipboard first, so it can be seen that copying without a selection
    // succeeds and replaces it with an empty text.
    Platform::Ui::SetClipboardText(u"before");
    (void)history->ClearSelection(false);
    EXPECT_TRUE(history->CopyToClipboard());
    EXPECT_EQ(Clipboard(), "");
}

TEST_F(HistoryEditTest, AMessageIsNeverAPattern)
{
    // Percent signs stand in both the user's name and the message. Used as a format string, either
    // would be read as a request for arguments, so both must come out unchanged.
    Qvd_ns::THistoryItem& entry = AddEntry(u"20261229090531", u"%s%d", u"100% %s done");
    auto history = MakeHistory();
    std::int32_t column = 0;
    EXPECT_EQ(history->GetElementText(&entry, 0, column),
              u"2026-12-29 09:05:31 %s%d\n100% %s done");
}

TEST_F(HistoryEditTest, WithoutHistoryTheNoteOperationsDoNothing)
{
    // Made without an owner. The project is given as context afterwards, but the view still has no
    // history.
    auto history = std::make_unique<TEditControllerHistoryEdit>(nullptr, nullptr);
    history->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    history->SetContext(&Project, true, nullptr);
    EXPECT_EQ(history->GetHistory(), nullptr);
    EXPECT_FALSE(history->SetUserNote(u"x"));
    EXPECT_FALSE(history->HasUserNote());
    EXPECT_FALSE(history->IsUserNoteModified());
    EXPECT_FALSE(history->AddHistoryEntry());
    // The same 0 comes back after a real save, so the result alone does not tell that an entry was
    // written.
    EXPECT_EQ(history->SaveUserNote(), 0);
    history->RevertText();
    EXPECT_EQ(history->GetUserNote(), u"");
    EXPECT_EQ(Note(), "");
}

}  // namespace
}  // namespace Testing
