/*
 * Checks that the recording provider used by other tests returns what a test has set up, and that
 * it logs each call. Every call goes through the IQXMEditorContainerProvider interface, as it
 * would from code under test, and the log is then compared as a whole and once more reduced to its
 * actions.
 */
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingEditorContainerProvider.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>

#include <gtest/gtest.h>

namespace {

using Qxm_ctrls::IQXMEditorContainerProvider;

TEST(EditorContainerProviderTest, RecordingProviderAnswersWhatTheTestSetUp)
{
    Testing::TCallLog log;
    Testing::TRecordingEditorContainerProvider fake(log);
    // Just this condition gets a result. The condition "1" has none entered and is still answered
    // with 1.
    fake.ConditionResults[u"Hidden"] = 0;
    Testing::TTestController application(nullptr, nullptr);
    Qxm_ctrls::IQXMEditController* controller = &application;
    fake.ApplicationControllers[0x01120072] = controller;
    IQXMEditorContainerProvider& provider = fake;

    EXPECT_EQ(provider.GetControllerFactory(), nullptr);
    EXPECT_EQ(provider.CreateInfoObject(u"TEditorContainerInfo"), nullptr);
    provider.DestroyInfoObject(nullptr);
    EXPECT_EQ(provider.GetXMLDefinitionProvider(), nullptr);
    EXPECT_EQ(provider.GetItemRegister(), nullptr);
    EXPECT_EQ(provider.GetLanguageProvider(), nullptr);
    EXPECT_EQ(provider.EvaluateCondition(u"Hidden", nullptr), 0);
    EXPECT_EQ(provider.EvaluateCondition(u"1", nullptr), 1);
    EXPECT_EQ(provider.GetApplicationController(0x01120072), controller);
    EXPECT_EQ(provider.FindApplicationController(0x01120079), nullptr);

    // The order is that of the calls above. Entries ending in a question mark are queries, and
    // Actions leaves them out, so three of the ten remain. GetApplicationController counts as an
    // action, FindApplicationController does not.
    const std::vector<std::string> expected = {
        "provider.GetControllerFactory?",
        "provider.CreateInfoObject(TEditorContainerInfo)",
        "provider.DestroyInfoObject",
        "provider.GetXMLDefinitionProvider?",
        "provider.GetItemRegister?",
        "provider.GetLanguageProvider?",
        "provider.EvaluateCondition(Hidden)?",
        "provider.EvaluateCondition(1)?",
        "provider.GetApplicationController(0x01120072)",
        "provider.FindApplicationController(0x01120079)?",
    };
    EXPECT_EQ(log.Calls, expected);
    EXPECT_EQ(log.Actions(),
              (std::vector<std::string>{"provider.CreateInfoObject(TEditorContainerInfo)",
                                        "provider.DestroyInfoObject",
                                        "provider.GetApplicationController(0x01120072)"}));
}

}  // namespace
