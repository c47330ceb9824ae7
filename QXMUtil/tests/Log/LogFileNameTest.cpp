/*
 * Checks that the file name filter turns each character outside its alphabet into one underscore,
 * so the length stays the same.
 */
#include <QXMUtil/Log/LogFileName.h>

#include <gtest/gtest.h>

TEST(LogFileNameTest, ReplacesEverythingOutsideTheAlphabet)
{
    struct TCase
    {
        const char16_t* Name;
        const char16_t* Filtered;
    };
    const TCase cases[] = {
        {u"", u""},
        {u"trace", u"trace"},
        {u"my log.txt", u"my_log_txt"},
        {u"../../etc/cron.d/x", u"______etc_cron_d_x"},
        {u"C:\\logs\\run", u"C__logs_run"},
        {u"a#~$!-Z9", u"a#~$!-Z9"},
        {u"caf\u00E9", u"caf_"},
        {u"%TEMP%", u"_TEMP_"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Qxminfo_ns::FilterLogFileName(c.Name), Platform::UString(c.Filtered));
}

TEST(LogFileNameTest, AlphabetHasItsSixtySevenCharacters)
{
    // Catches a character added to or lost from the alphabet that the sample names above do not
    // use.
    EXPECT_EQ(Qxminfo_ns::LogFileNameAlphabet.size(), 67u);
}
