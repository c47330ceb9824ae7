/*
 * Checks a message table on three levels: the entries themselves, a message table object they are
 * registered in, and the process-wide formatter that turns an id into text or a dialog. The
 * fixture captures that formatter and scripts the dialogs, so tests going through the formatter
 * must first call RegisterQVLogicMessages and announce each dialog they expect. Tests about
 * duplicates, raw wording and order use a table of their own or read the array directly. The entry
 * count and the order of ids are written out here, so adding, removing or moving an entry means
 * changing them too.
 */
#include <Platform/Text/Format.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Messages/MessageTable.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace Qvlogic_ns {

namespace {

// The formatter of the process with the editor's table registered; the presenter fails the
// test on any dialog it was not told of, a duplicate report included.
class QVLogicMessagesTest : public testing::Test
{
protected:
    QVLogicMessagesTest()
        : FFormatter({})
    {}

    // The prefix has a fixed width: eight hex digits, a colon and a space make 10 characters.
    // "A002FFFF: Unknown error" becomes "Unknown error".
    Platform::UString TextOf(std::uint32_t id) const
    {
        // Without arguments a text comes back as its own formatting, after "<id>: ".
        return Qxminfo_ns::InfoFormatter->GetMessageText(id).substr(10);
    }

    TCapturedFormatter FFormatter;
    Testing::TScriptedPresenter FPresenter;
};

}  // namespace

TEST_F(QVLogicMessagesTest, AllEntriesAreRegistered)
{
    // The same 85 is passed as the length to Register in the tests below, so all of these change
    // together.
    ASSERT_EQ(std::size(QVLogicMessages), 85u);
    ASSERT_TRUE(RegisterQVLogicMessages());
    std::set<std::uint32_t> ids;
    for (const Qxminfo_ns::TQXMMessageEntry& entry : QVLogicMessages) {
        SCOPED_TRACE(Platform::UStringToUtf8(Platform::Format(u"%08X", entry.Id)));
        ids.insert(entry.Id);
        // Both sides are formatted without arguments, so an entry with a "%s" is treated alike on
        // each. Lookup goes by id, so the two entries that share an id pass only if their texts
        // agree.
        EXPECT_EQ(TextOf(entry.Id), Platform::FormatV(entry.Text, {}));
    }
    // One id stands twice.
    EXPECT_EQ(ids.size(), 84u);
    EXPECT_TRUE(FPresenter.Requests().empty());
}

TEST_F(QVLogicMessagesTest, ShowsTheTextOfItsId)
{
    ASSERT_TRUE(RegisterQVLogicMessages());
    // Dialogs are scripted before they are shown; the 1 given here is the answer ShowMessageByID
    // returns below.
    FPresenter.Expect(QV5_MSG_AUTO_SAVE_NEEDS_BACKUP, 1);
    FPresenter.Expect(QV5_MSG_FILE_NOT_FOUND, 1);
    EXPECT_EQ(Qxminfo_ns::InfoFormatter->ShowMessageByID(QV5_MSG_AUTO_SAVE_NEEDS_BACKUP, u"O"), 1);
    // The extra argument fills the placeholder in the text, which is why the path appears between
    // the quotes in the second request.
    EXPECT_EQ(Qxminfo_ns::InfoFormatter->ShowMessageByID(QV5_MSG_FILE_NOT_FOUND, u"O",
                                                         Platform::UString(u"/p/a.qp8")),
              1);
    ASSERT_EQ(FPresenter.Requests().size(), 2u);
    EXPECT_EQ(FPresenter.Requests()[0].Text,
              u"Enabled Auto Save requires a Backup Level of at least 1.");
    EXPECT_EQ(FPresenter.Requests()[0].Kind, 5);
    EXPECT_EQ(FPresenter.Requests()[1].Text, u"File \"/p/a.qp8\" does not exist.");
}

TEST_F(QVLogicMessagesTest, AnUnknownIdShowsUnknownError)
{
    ASSERT_TRUE(RegisterQVLogicMessages());
    // An id that no entry carries. The argument 42 passed with it leaves no trace in the fallback
    // text.
    constexpr std::uint32_t unknown = 0xA002FFFF;
    FPresenter.Expect(unknown, 1);
    EXPECT_EQ(Qxminfo_ns::InfoFormatter->ShowMessageByID(unknown, u"O", 42), 1);
    ASSERT_EQ(FPresenter.Requests().size(), 1u);
    EXPECT_EQ(FPresenter.Requests()[0].Text, u"Unknown error");
    EXPECT_EQ(Qxminfo_ns::InfoFormatter->GetMessageText(unknown), u"A002FFFF: Unknown error");
}

TEST_F(QVLogicMessagesTest, RegisteringAgainReportsNoDuplicate)
{
    // A table of its own gives direct access to the list of duplicates. The first call already
    // covers an id that stands twice with one text; the second repeats all 85 entries.
    Qxminfo_ns::TQXMMessageTable table;
    EXPECT_TRUE(table.Register(QVLogicMessages, 85).empty());
    EXPECT_TRUE(table.Register(QVLogicMessages, 85).empty());

    // The same rule through the process-wide formatter, where a reported duplicate would arrive as
    // a dialog at the presenter.
    ASSERT_TRUE(RegisterQVLogicMessages());
    ASSERT_TRUE(RegisterQVLogicMessages());
    EXPECT_TRUE(FPresenter.Requests().empty());
}

// The program registers this table at start and the project manager its own when it is made;
// the ids both carry must keep one text, or every start would report them.
TEST_F(QVLogicMessagesTest, TheProjectTableAddsNoDuplicate)
{
    Qxminfo_ns::TQXMMessageTable table;
    EXPECT_TRUE(table.Register(QVLogicMessages, 85).empty());
    const std::vector<Qxminfo_ns::TQXMMessageTable::TDuplicate> duplicates = table.Register(
        Qvd_ns::QVProjectMessages, static_cast<int>(std::size(Qvd_ns::QVProjectMessages)));
    // Each conflicting id becomes a failure of its own, printed in hex, so one run names them all.
    for (const auto& duplicate : duplicates)
        ADD_FAILURE() << std::hex << duplicate.Id;
}

TEST_F(QVLogicMessagesTest, TextsAsTheUserReadsThem)
{
    struct TCase
    {
        std::uint32_t Id;
        const char16_t* Text;
    };
    // Find returns the raw pattern, so placeholders stay as "%s". The comparison covers spelling
    // and line breaks, and any rewording in the table has to be repeated here.
    const TCase cases[] = {
        {0x60020000, u"%s"},
        {0x60020001, u"Project was modified.\n\nSave changes to disk?"},
        {0xA1020002, u"This file was saved by an OLDER version of the QXM Quorvel.\n\nIf you save "
                     u"the file, it will be converted to the new file format."},
        {0x6002002D, u"Some of the Super Output Functions in the selected device are in use.\nIf "
                     u"you cotinue, all Super Output Functions in the device will be deleted."},
        {0x80020040, u"Diese Meldung erscheint nicht in finalen Versionen.\n\nDiese "
                     u"Quorvelversion wird auf diesem Rechner erstmalig benutzt.\nM\u00f6chten Sie "
                     u"das Changelog jetzt lesen? (Empfohlen)"},
        {0x8002004E, u"The object\"%s\" does not longer exist."},
        {0x20020060, u"Warnung!\n\nMit benutzen dieser Funktion k\u00f6nnen Drittabieter-Produkte "
                     u"die \u00fcber Logikfunktionen abgebunden sind ausser Betrieb gesetzt "
                     u"werden!\n\nDiese Funktion ist experimental. Fortsetzen?"},
        {0x2102002E, u"%s%s"},
        {0x60020064, u"Changing the console order effects PFader relations of modules and "
                     u"keys!\n\nDo you want to continue?"},
        {0xA002006A, u"Maximum of Control Link Conditions reached."},
    };
    Qxminfo_ns::TQXMMessageTable table;
    ASSERT_TRUE(table.Register(QVLogicMessages, 85).empty());
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(Platform::Format(u"%08X", c.Id)));
        const char16_t* text = table.Find(c.Id);
        // Stops before the views are built, since a string view must not be made from a null
        // pointer.
        ASSERT_NE(text, nullptr);
        // The views compare characters; comparing the two pointers would compare addresses.
        EXPECT_EQ(Platform::UStringView(text), Platform::UStringView(c.Text));
    }
}

TEST_F(QVLogicMessagesTest, KeepsTheRegistrationOrder)
{
    // The order is not numeric: 0xA0020065 follows 0x60020067, and 0x60020064 stands twice in a
    // row.
    const std::uint32_t ids[] = {
        0x60020000, 0x8002002A, 0x2002002B, 0xA0020032, 0x60020001, 0xA1020007, 0xA1020005,
        0xA1020006, 0xA1020009, 0xA1020002, 0xA1020003, 0xA002000C, 0xA0020017, 0xA002000E,
        0xA002000F, 0xA0020010, 0xA0020011, 0xA0020012, 0xA0020013, 0xA0020014, 0xA0020015,
        0xA0020016, 0xA0020018, 0xA0020019, 0xA002001A, 0xA0020036, 0xA002001B, 0xA002001C,
        0xA002001D, 0xA0020022, 0xA0020023, 0xA0020024, 0xA0020025, 0x60020029, 0xA002002C,
        0x6002002D, 0x6002002E, 0xA0020031, 0xA0020034, 0xA102000C, 0xA0020037, 0xA0020038,
        0xA0020039, 0xA002003A, 0x8002003B, 0x2002003C, 0x6002003D, 0xA002003E, 0xA002003F,
        0x80020040, 0xA0020041, 0xA0020042, 0xA0020043, 0x60020045, 0xA002004A, 0xA002004B,
        0x8002004D, 0x8002004E, 0x2002004F, 0xA0020050, 0x20020053, 0xA0020054, 0xA0020055,
        0x60020056, 0xA0020057, 0x20020058, 0x6002005A, 0xA002005B, 0xA002005C, 0xA002005D,
        0x8002005E, 0xA002005F, 0x20020060, 0xA0020061, 0x2102002E, 0x60020062, 0xA0020063,
        0x60020064, 0x60020064, 0xA0020066, 0x60020067, 0xA0020065, 0x60020068, 0xA0020069,
        0xA002006A,
    };
    // The loop indexes both arrays with one count, so unequal lengths must end the test first.
    ASSERT_EQ(std::size(ids), std::size(QVLogicMessages));
    for (std::size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(QVLogicMessages[i].Id, ids[i]) << i;
}

}  // namespace Qvlogic_ns
