/*
 * Tests a project's history: entries that take time and user name when inserted, the text their
 * properties show, their stored form, and the note a user types before it becomes an entry. The
 * user name comes from the display name, then the USERNAME variable, then a fixed text, so tests
 * set DisplayName or the environment before they insert an entry. Properties are checked both as
 * raw values and as display text, since the two differ for time stamps and versions.
 */
#include "../Project/ProjectFixture.h"

#include <Platform/Base/LastError.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/ProjectData/History.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::ProjectFixture;
using Testing::TBytes;

UString PropertyText(TQVObject& object, const char16_t* name)
{
    return object.GetPropertyText(name, nullptr, u"");
}

// USERNAME as the test sets it; the process's own value comes back afterwards.
class TUserNameVariable
{
public:
    explicit TUserNameVariable(const char* value)
    {
        // The old value is copied before setenv runs, since the pointer from getenv may no longer
        // be valid afterwards.
        if (const char* old = std::getenv("USERNAME"))
            FOld = old;
        if (value)
            ::setenv("USERNAME", value, 1);
        else
            ::unsetenv("USERNAME");
    }
    // An empty FOld means the variable didn't exist, so it is removed again and not set to an
    // empty string.
    ~TUserNameVariable()
    {
        if (FOld)
            ::setenv("USERNAME", FOld->c_str(), 1);
        else
            ::unsetenv("USERNAME");
    }
    // A copy would restore the variable a second time, perhaps after another object had set it.
    TUserNameVariable(const TUserNameVariable&) = delete;
    TUserNameVariable& operator=(const TUserNameVariable&) = delete;

private:
    std::optional<std::string> FOld;
};

class HistoryTest : public ProjectFixture
{
protected:
    THistoryItem& NewEntry()
    {
        return *dynamic_cast<THistoryItem*>(Project->GetHistory()->Insert(Bo_ns::END));
    }

    std::unique_ptr<TQVProject> Project = NewProject();
};

TEST_F(HistoryTest, EntryStampsTimeAndUser)
{
    THistoryItem& entry = NewEntry();
    // Now counts seconds, while LocalTimeFromUs takes microseconds.
    const Platform::TLocalTime now = Platform::LocalTimeFromUs(Now * 1'000'000);
    // Stored as 14 digits without separators; the display form below adds them.
    EXPECT_EQ(entry.GetPropValue<Bo_ns::TBVarString2>(u"TimeStamp")->GetText(),
              Platform::Format(u"%04d%02d%02d%02d%02d%02d", now.Year, now.Month, now.Day, now.Hour,
                               now.Minute, now.Second));
    EXPECT_EQ(PropertyText(entry, u"TimeStamp"),
              Platform::Format(u"%04d-%02d-%02d %02d:%02d:%02d", now.Year, now.Month, now.Day,
                               now.Hour, now.Minute, now.Second));
    EXPECT_EQ(PropertyText(entry, u"UserName"), u"Ann Editor");
    EXPECT_EQ(PropertyText(entry, u"Message"), u"TEST_TTYPE") << "a message never set";
    EXPECT_EQ(entry.GetTypeText(), u"ProjectDiary");
    EXPECT_EQ(entry.GetName(), u"(ProjectDiary 1)");
}

TEST_F(HistoryTest, VersionAndShortStampsAreShown)
{
    THistoryItem& entry = NewEntry();
    (void)entry.SetPropValue(u"QVVersion", 0x08020A01u);
    // One number per byte: 0x08, 0x02, 0x0A and 0x01 give 8, 2, 10 and 1.
    EXPECT_EQ(PropertyText(entry, u"QVVersion"), u"8.2.10.1");
    (void)entry.SetPropValue(u"TimeStamp", UString(u"2023"));
    // A stamp that ends after the year leaves the other fields empty, but their separators stay.
    EXPECT_EQ(PropertyText(entry, u"TimeStamp"), u"2023-- ::");
}

TEST_F(HistoryTest, LongNamesAreCutTo16)
{
    // Set before NewEntry, as the entry takes the name on insertion. Sixteen characters remain,
    // which cuts the surname after "Konsta".
    DisplayName = u"Alexandra Konstantinopoulou-Smiths";  // 34 characters
    ASSERT_EQ(DisplayName.size(), 34u);
    EXPECT_EQ(PropertyText(NewEntry(), u"UserName"), u"Alexandra Konsta");
}

TEST_F(HistoryTest, WithoutDisplayNameTheEnvironmentThenNoUser)
{
    DisplayName.clear();
    {
        // The inner block ends this object's life first, so USERNAME is restored before the next
        // object removes it.
        const TUserNameVariable variable("jdoe");
        // Emptied so that the counts of 1 refer to this one entry.
        Log.Clear();
        EXPECT_EQ(PropertyText(NewEntry(), u"UserName"), u"jdoe");
        EXPECT_EQ(Log.TailsFrom("History message -> Got no username from system. User Name not "
                                "availabl in requested format!")
                      .size(),
                  1u);
        EXPECT_EQ(Log.TailsFrom("Got username from environment: jdoe").size(), 1u);
    }
    const TUserNameVariable none(nullptr);
    EXPECT_EQ(PropertyText(NewEntry(), u"UserName"), u"NO User");
}

TEST_F(HistoryTest, AddedMessageIsRecordedForUndo)
{
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    undo.BeginEditOperation();
    Project->AddHistoryMessage(u"first", false);
    Project->AddHistoryMessage(u"first", false);
    undo.EndEditOperation(u"Notes");
    // The project starts with one entry, and the same text twice makes two more: 1 + 2 = 3.
    ASSERT_EQ(Project->GetHistory()->Size(), 3u);
    auto& second = *dynamic_cast<THistoryItem*>(Project->GetHistory()->GetByIndex(2));
    EXPECT_EQ(PropertyText(second, u"Message"), u"first");
    EXPECT_EQ(second.GetPropValue<unsigned char>(u"Hidden", false), 0);
    // Both messages belong to one edit operation, so a single undo removes them together.
    undo.Undo();
    EXPECT_EQ(Project->GetHistory()->Size(), 1u);
}

TEST_F(HistoryTest, EntryRoundTripKeepsItsBits)
{
    struct TCase
    {
        unsigned char Hidden;
        unsigned char Open;
    };
    // All four combinations are tried, because the two flags share a byte and one must not
    // overwrite the other.
    for (const TCase c : {TCase{1, 0}, TCase{0, 1}, TCase{1, 1}, TCase{0, 0}}) {
        THistoryItem& entry = NewEntry();
        (void)entry.SetPropValue(u"Message", UString(u"Saved"));
        (void)entry.SetPropValue(u"QVVersion", 0x08020000u);
        (void)entry.SetPropValue(u"Hidden", c.Hidden);
        (void)entry.SetPropValue(u"Open", c.Open);
        THistoryItem copy(nullptr);
        ASSERT_EQ(Read(Write(entry), copy), Bo_ns::frOk);
        EXPECT_EQ(copy.GetPropValue<unsigned char>(u"Hidden", false), c.Hidden);
        EXPECT_EQ(copy.GetPropValue<unsigned char>(u"Open", false), c.Open);
        EXPECT_EQ(copy.GetPropValue<unsigned int>(u"QVVersion", false), 0x08020000u);
        EXPECT_EQ(PropertyText(copy, u"Message"), u"Saved");
        EXPECT_EQ(PropertyText(copy, u"UserName"), u"Ann Editor");
    }
}

TEST_F(HistoryTest, StoredLayout)
{
    // A fixed name and stamp keep the expected bytes independent of the clock and the fixture's
    // default user.
    DisplayName = u"Al";
    THistoryItem& entry = NewEntry();
    (void)entry.SetPropValue(u"TimeStamp", UString(u"20231114"));
    (void)entry.SetPropValue(u"Message", UString(u"Hi"));
    (void)entry.SetPropValue(u"QVVersion", 0x08020001u);
    (void)entry.SetPropValue(u"Hidden", static_cast<unsigned char>(1));
    (void)entry.SetPropValue(u"Open", static_cast<unsigned char>(1));
    const TBytes expected = {
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x15,  // "Values"
        0x08, '2',  '0',  '2',  '3',  '1',  '1',  '1',  '4',                     // TimeStamp
        0x02, 'A',  'l',                                                         // UserName
        0x00, 0x02, 'H',  'i',   // Message, two-byte count
        0x08, 0x02, 0x00, 0x01,  // QVVersion
        0x03,  // the flags byte: "Hidden" (bit 0) and "Open" (bit 1) stream it once
    };
    const TBytes bytes = Write(entry, Bo_ns::bffNoHeader);
    // begin() + 12 needs at least 12 bytes to be valid. Those first 12 aren't compared.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(TBytes(bytes.begin() + 12, bytes.end()), expected);
}

TEST_F(HistoryTest, CommittingTheUserNote)
{
    auto& history = *dynamic_cast<TQVHistory*>(Project->GetHistory());
    const std::uint32_t before = history.Size();
    EXPECT_EQ(history.GetUserNote(), u"");
    EXPECT_FALSE(history.CommitUserNote()) << "an empty note makes no entry";
    EXPECT_EQ(history.Size(), before);

    EXPECT_TRUE(history.SetUserNote(u"Checked the cabling"));
    EXPECT_FALSE(history.SetUserNote(u"Checked the cabling")) << "unchanged";
    EXPECT_EQ(PropertyText(*Project, u"UserNote"), u"Checked the cabling");
    EXPECT_TRUE(history.CommitUserNote());
    ASSERT_EQ(history.Size(), before + 1);
    // New entries go to the end, so the old size is the index of this one.
    auto& entry = *dynamic_cast<THistoryItem*>(history.GetByIndex(before));
    EXPECT_EQ(PropertyText(entry, u"Message"), u"Checked the cabling");
    EXPECT_EQ(entry.GetPropValue<unsigned char>(u"Hidden", false), 0);
    EXPECT_EQ(PropertyText(entry, u"UserName"), u"Ann Editor");
    // Committing empties the note, so a second commit would find nothing to add.
    EXPECT_EQ(history.GetUserNote(), u"");
    EXPECT_EQ(PropertyText(*Project, u"UserNote"), u"");
}

TEST_F(HistoryTest, OnlyVisibleEntriesAreSearched)
{
    THistoryItem& visible = NewEntry();
    Bo_ns::TObjectsList list;
    EXPECT_TRUE(visible.GetSearchProperties(list));
    std::vector<UString> names;
    for (const Bo_ns::TListObject& entry : list)
        names.push_back(entry.GetCaption());
    EXPECT_EQ(names, (std::vector<UString>{u"Message", u"UserName", u"QVVersion"}));

    THistoryItem& hidden = NewEntry();
    (void)hidden.SetPropValue(u"Hidden", static_cast<unsigned char>(1));
    Bo_ns::TObjectsList untouched;
    // Filled beforehand, so that the checks can tell an untouched list from an emptied or extended
    // one.
    untouched.SetCommaText(u"Kept");
    EXPECT_FALSE(hidden.GetSearchProperties(untouched));
    ASSERT_EQ(untouched.Count(), 1u);
    EXPECT_EQ(untouched.begin()->GetCaption(), u"Kept");
}

// What the history view's add command does, through what it calls.
TEST_F(HistoryTest, TheAddCommandsSteps)
{
    auto& history = *dynamic_cast<TQVHistory*>(Project->GetHistory());
    (void)history.SetUserNote(u"pending");
    auto& entry = *dynamic_cast<THistoryItem*>(history.Insert(Bo_ns::END));
    (void)entry.SetPropValue(u"Open", static_cast<unsigned char>(1));
    (void)entry.AsQVO()->AsPropertyManager()->SetPropValue(u"QVVersion", 0x08020001u);
    (void)entry.AsQVO()->AsPropertyManager()->SetPropValue(u"Open", static_cast<unsigned char>(0));
    (void)entry.AsQVO()->AsPropertyManager()->SetPropValue(u"Message", UString(u""));
    // "ClearUserNode", then "MessageTxt" trimmed.
    (void)history.SetUserNote(u"");
    const UString typed = u"  Swapped the fader unit \t ";
    const std::size_t first = typed.find_first_not_of(u" \t");
    // The text has a non-blank character, so both searches find a position: 2 and 23, which gives
    // 23 - 2 + 1 = 22 characters.
    const std::size_t last = typed.find_last_not_of(u" \t");
    (void)entry.SetPropValue(u"Message", typed.substr(first, last - first + 1));

    EXPECT_EQ(PropertyText(entry, u"Message"), u"Swapped the fader unit");
    EXPECT_EQ(PropertyText(entry, u"QVVersion"), u"8.2.0.1");
    // Open was 1 right after the insertion and has been set back since.
    EXPECT_EQ(entry.GetPropValue<unsigned char>(u"Open", false), 0);
    EXPECT_EQ(PropertyText(entry, u"UserName"), u"Ann Editor");
    EXPECT_EQ(history.GetUserNote(), u"");
}

}  // namespace
