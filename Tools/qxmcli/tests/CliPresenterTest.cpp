/*
 * Runs messages through a presenter and checks the button number it returns, the line it hands to
 * its callback and the text kept for one later pick-up. No user takes part: an answer comes from
 * the map given at construction, or is chosen automatically from the offered letters.
 */
#include "CliPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TShown
{
    // Lines stands before Presenter so that it exists first. The callback fills it through the
    // captured this, so a copied TShown would still write into the old one.
    std::vector<std::string> Lines;
    Qxmcli_ns::TCliPresenter Presenter;

    explicit TShown(std::map<std::uint32_t, char16_t> answers)
        : Presenter(std::move(answers), [this](std::string_view line) { Lines.emplace_back(line); })
    {}
};

Platform::Ui::TMsgRequest Request(std::uint32_t id, const char16_t* letters)
{
    // The top three bits of the id become the first field: 0x61020014 >> 29 is 3, 0xA1020006 >> 29
    // is 5.
    return {static_cast<std::int32_t>(id >> 29), u"Update the database?", id, letters};
}

}  // namespace

TEST(CliPresenterTest, AScriptedAnswerWinsOverTheAutomaticOne)
{
    struct TCase
    {
        const char* What;
        std::map<std::uint32_t, char16_t> Answers;
        std::uint32_t Id;
        const char16_t* Letters;
        std::int32_t Result;
    };
    const TCase cases[] = {
        {"automatic: Yes first", {}, 0x61020014, u"YN", 6},
        {"scripted No", {{0x61020014, u'N'}}, 0x61020014, u"YN", 7},
        {"scripted for another id", {{0x61020015, u'N'}}, 0x61020014, u"YN", 6},
        {"automatic without letters: OK", {}, 0xA1020006, u"", 1},
        {"scripted Cancel", {{0xA1020006, u'C'}}, 0xA1020006, u"OC", 2},
    };
    for (const TCase& c : cases) {
        TShown shown(c.Answers);
        EXPECT_EQ(shown.Presenter.Execute(Request(c.Id, c.Letters)), c.Result) << c.What;
        ASSERT_EQ(shown.Lines.size(), 1u) << c.What;
    }
}

TEST(CliPresenterTest, EachMessageIsShownWithItsId)
{
    TShown shown({});
    (void)shown.Presenter.Execute(Request(0x61020014, u"YN"));
    ASSERT_EQ(shown.Lines.size(), 1u);
    EXPECT_NE(shown.Lines[0].find("0x61020014: Update the database?"), std::string::npos)
        << shown.Lines[0];
}

TEST(CliPresenterTest, TheLastMessageShownIsTakenOnceOnOneLine)
{
    TShown shown({});
    EXPECT_EQ(shown.Presenter.TakeLastMessage(), "");
    (void)shown.Presenter.Execute(Request(0x61020014, u"YN"));
    (void)shown.Presenter.Execute({5, u"Error in data format.\n\nError: CRC", 0xA1020006, u""});
    // The two line breaks turn into two blanks, and the later message has replaced the earlier
    // one.
    EXPECT_EQ(shown.Presenter.TakeLastMessage(), "0xA1020006 Error in data format.  Error: CRC");
    EXPECT_EQ(shown.Presenter.TakeLastMessage(), "");
}
