/*
 * Checks the lifetime and the wording of the shared TFT texts: none after the types are
 * unregistered, one object while they are registered, and none again afterwards.
 */
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Tft/TFTTexts.h>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace Qvd_ns;

class TFTTextsTest : public Testing::TQXMDataTest
{
protected:
    // Runs even when an ASSERT ends the test early, so the registered types do not stay behind for
    // the next test.
    ~TFTTextsTest() override { UnregisterQVTypes(); }
};

TEST_F(TFTTextsTest, TheTextsLiveWhileTheProjectDataRun)
{
    UnregisterQVTypes();
    EXPECT_EQ(TFTTexts(), nullptr);
    RegisterQVTypes();
    const TTFTTexts* texts = TFTTexts();
    ASSERT_NE(texts, nullptr);
    const std::array<Platform::UString, 7> days = {u"Sun", u"Mon", u"Tue", u"Wed",
                                                   u"Thu", u"Fri", u"Sat"};
    EXPECT_EQ(texts->DayAbbreviations, days);
    EXPECT_EQ(texts->NoViewHint, u"No TFT View selected. Please add or select one using the list "
                                 u"control on the left side.");
    EXPECT_EQ(texts->EmptyViewHint, u"This TFT View is empty. Drag elements from the List on the "
                                    u"right side and place them here.");
    // Asking for the texts a second time must keep the existing object, so pointers taken earlier
    // stay good.
    InitTFTTexts();
    EXPECT_EQ(TFTTexts(), texts);
    UnregisterQVTypes();
    EXPECT_EQ(TFTTexts(), nullptr);
}

}  // namespace
