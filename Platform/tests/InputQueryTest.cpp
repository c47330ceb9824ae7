/*
 * Checks how a text query reaches the registered presenter and how its answer or cancellation
 * comes back through the caller's text, which serves as both the initial value and the result.
 */
#include <Platform/Ui/InputQuery.h>

#include <gtest/gtest.h>

namespace {

/// Answers with its text, or cancels, and records what it was asked.
class TAnsweringQuery : public Platform::Ui::IInputQueryPresenter
{
public:
    bool Execute(const Platform::UString& caption,
                 const Platform::UString& prompt,
                 Platform::UString& text) override
    {
        Caption = caption;
        Prompt = prompt;
        // Taken before the answer overwrites text, since both use the same reference.
        Started = text;
        if (Cancel)
            return false;
        text = Answer;
        return true;
    }

    Platform::UString Caption, Prompt, Started, Answer = u"42";
    bool Cancel = false;
};

TEST(InputQueryTest, WithoutPresenterAQueryIsCancelledAndKeepsTheText)
{
    // The presenter is shared by the whole process, so this relies on none being left registered.
    ASSERT_EQ(Platform::Ui::GetInputQueryPresenter(), nullptr);
    Platform::UString text = u"20";
    EXPECT_FALSE(Platform::Ui::ExecuteInputQuery(u"Caption", u"Prompt", text));
    EXPECT_EQ(text, u"20");

    TAnsweringQuery presenter;
    Platform::Ui::SetInputQueryPresenter(&presenter);
    EXPECT_TRUE(Platform::Ui::ExecuteInputQuery(u"Caption", u"Prompt", text));
    EXPECT_EQ(text, u"42");
    EXPECT_EQ(presenter.Started, u"20");
    EXPECT_EQ(presenter.Caption, u"Caption");
    presenter.Cancel = true;
    text = u"7";
    EXPECT_FALSE(Platform::Ui::ExecuteInputQuery(u"Caption", u"Prompt", text));
    EXPECT_EQ(text, u"7");
    // The presenter lives on this stack frame and must be unregistered before it goes.
    Platform::Ui::SetInputQueryPresenter(nullptr);
}

}  // namespace
