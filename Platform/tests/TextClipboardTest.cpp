/*
 * Checks that clipboard text is kept internally while no hook is installed and goes through the
 * hook while one is. The hook setting outlives a single call, so each test starts by clearing it.
 */
#include <Platform/Ui/TextClipboard.h>

#include <gtest/gtest.h>

namespace {

using namespace Platform::Ui;

class TRecordingClipboardHook : public ITextClipboardHook
{
public:
    void SetText(Platform::UStringView text) override { Text.assign(text); }
    Platform::UString GetText() const override { return Text; }

    Platform::UString Text;
};

TEST(TextClipboardTest, WithoutHookTheTextIsKeptAsItIs)
{
    SetTextClipboardHook(nullptr);
    SetClipboardText(u"first\r\nsecond %s");
    EXPECT_EQ(GetClipboardText(), u"first\r\nsecond %s");
    SetClipboardText(u"");
    EXPECT_EQ(GetClipboardText(), u"");
}

TEST(TextClipboardTest, AnInstalledHookTakesTheTextUntilItIsRemoved)
{
    SetTextClipboardHook(nullptr);
    SetClipboardText(u"kept");
    TRecordingClipboardHook hook;
    SetTextClipboardHook(&hook);
    SetClipboardText(u"to the system");
    EXPECT_EQ(hook.Text, u"to the system");
    EXPECT_EQ(GetClipboardText(), u"to the system");
    // The hook is a local object installed by address, so it must be removed before the test
    // returns and destroys it.
    SetTextClipboardHook(nullptr);
    EXPECT_EQ(GetClipboardText(), u"kept") << "the hook's text never reached the kept one";
}

}  // namespace
