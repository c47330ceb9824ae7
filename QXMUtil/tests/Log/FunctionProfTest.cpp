/*
 * Times scopes with TFunctionProf against a clock the tests move by hand, and compares the summary
 * line written when the profile is destroyed. Each test makes the formatter first and keeps the
 * profile in an inner block, so the summary exists before ProfileTexts reads the captured lines.
 * ProfileTexts cuts off everything up to the level word, leaving the profile's own text to
 * compare.
 */
#include <Platform/Diag/HeapUsage.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

using Platform::UString;
using Qxminfo_ns::TFunctionProf;

namespace {

// Expects lines of level INFO: the 7 skips the six characters of the padded word and the blank
// after it.
std::vector<std::string> ProfileTexts(const TTraceTestFormatter& formatter)
{
    std::vector<std::string> texts;
    for (const UString& line : formatter.Lines())
        texts.push_back(Platform::UStringToUtf8(line.substr(line.find(u"INFO  ") + 7)));
    return texts;
}

}  // namespace

TEST(FunctionProfTest, SummaryLineListsCheckpointsSinceThePreviousOne)
{
    TTraceTestFormatter formatter({u"-debug:0x400004"});
    {
        TFunctionProf profile(u"TLoader::Load");
        // The steps are 15, 1234567 and 1 microseconds. The last one follows the final checkpoint,
        // so it belongs to no entry and shows only in the total of 1234583.
        formatter.Clock().Advance(15);
        profile.Checkpoint(u"Read");
        formatter.Clock().Advance(1234567);
        profile.Checkpoint(u"Parse");
        formatter.Clock().Advance(1);
    }
    EXPECT_EQ(
        ProfileTexts(formatter),
        (std::vector<std::string>{"Begin: TLoader::Load",
                                  "TLoader::Load:1234583us| Read:    15us, Parse:1234567us,"}));
}

TEST(FunctionProfTest, ThirtySecondCheckpointIsDropped)
{
    static const char16_t* const Names[] = {
        u"c01", u"c02", u"c03", u"c04", u"c05", u"c06", u"c07", u"c08", u"c09", u"c10", u"c11",
        u"c12", u"c13", u"c14", u"c15", u"c16", u"c17", u"c18", u"c19", u"c20", u"c21", u"c22",
        u"c23", u"c24", u"c25", u"c26", u"c27", u"c28", u"c29", u"c30", u"c31", u"c32"};
    TTraceTestFormatter formatter({u"-debug:0x400004"});
    {
        // 32 steps of 2 microseconds give a total of 64, though only 31 entries are listed: the
        // dropped checkpoint loses its entry, not its time.
        TFunctionProf profile(u"TMany::Run");
        for (const char16_t* name : Names) {
            formatter.Clock().Advance(2);
            profile.Checkpoint(name);
        }
    }
    std::string expected = "TMany::Run:    64us|";
    for (int i = 1; i <= 31; ++i)
        expected += " c" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":     2us,";
    EXPECT_EQ(ProfileTexts(formatter).back(), expected);
}

// The allocator's statistics decide the figure; below 1 KiB (or under an allocator that
// keeps none, as with the address sanitizer) the entry takes the short form.
TEST(FunctionProfTest, HeapCheckpointsAddKilobytes)
{
    TTraceTestFormatter formatter({u"-debug:0x400004"});
    {
        TFunctionProf profile(u"THeap::Run");
        formatter.Clock().Advance(5);
        profile.Checkpoint(u"Alloc", true);
        formatter.Clock().Advance(5);
        profile.Checkpoint(u"Plain");
    }
    // The bar is escaped because it would otherwise split the pattern into alternatives. The
    // kilobyte figure varies from run to run, so just its form is checked.
    const std::regex form(
        Platform::AllocatedHeapBytes() >= 1024
            ? R"(THeap::Run:    10us\| Alloc:     5us [1-9][0-9]*K Heap, Plain:     5us,)"
            : R"(THeap::Run:    10us\| Alloc:     5us, Plain:     5us,)");
    EXPECT_TRUE(std::regex_match(ProfileTexts(formatter).back(), form))
        << ProfileTexts(formatter).back();
}

TEST(FunctionProfTest, NothingIsWrittenWithoutElapsedTimeOrItsCategory)
{
    {
        // No time passes here, so the begin line stands without a summary. The block ends this
        // formatter before the next one is made.
        TTraceTestFormatter formatter({u"-debug:0x400004"});
        {
            TFunctionProf profile(u"TInstant::Run");
            profile.Checkpoint(u"Now");
        }
        EXPECT_EQ(ProfileTexts(formatter), std::vector<std::string>{"Begin: TInstant::Run"});
    }
    // Time does pass here, but the mask lacks 0x400000, so even the begin line is missing.
    TTraceTestFormatter formatter({u"-debug:0x100004"});
    {
        TFunctionProf profile(u"TOff::Run");
        formatter.Clock().Advance(10);
    }
    EXPECT_TRUE(formatter.Lines().empty());
}
