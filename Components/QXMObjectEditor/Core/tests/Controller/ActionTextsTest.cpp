/*
 * Pins what a controller answers for action ids, namely the type text and the kind number, and how
 * some component names are spelled. Both controller tests walk a table of ids with expected
 * answers, and a failure prints the id.
 */
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

using namespace Qxm_ctrls;
using Testing::TTestController;

namespace {

class ActionTexts : public Testing::TQXMDataTest
{};

TEST_F(ActionTexts, TheFrameworkActionsHaveTheirTypeTexts)
{
    TTestController controller(nullptr, nullptr);
    // The fallback text ends in the controller's name, so the name has to be set before the
    // lookups.
    controller.SetName(u"Channels");
    const struct
    {
        TQXMEditControllerAction ID;
        const char16_t* Text;
    } cases[] = {
        {ecaAdd, u"Add"},
        {ecaInsert, u"Insert"},
        {ecaPaste, u"Copy/Paste"},
        {ecaReplace, u"Replace"},
        {ecaDelete, u"Delete"},
        {ecaRename, u"Rename"},
        {ecaSetProperty, u"Change Property"},
        {ecaAssignItemID, u"Change Property"},
        // Copy and cut have no type text of their own.
        {ecaCopy, u"Unkown ActionType(3) from Channels"},
        {ecaCut, u"Unkown ActionType(5) from Channels"},
        {ecaNone, u"Unkown ActionType(0) from Channels"},
        {123, u"Unkown ActionType(123) from Channels"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controller.GetActionTypeText(c.ID), c.Text) << c.ID;
}

TEST_F(ActionTexts, AddDeleteAndRenameHaveTheirKinds)
{
    TTestController controller(nullptr, nullptr);
    // Ids other than add, delete and rename answer 0, as insert and the id 0 itself show.
    const struct
    {
        TQXMEditControllerAction ID;
        std::int32_t Kind;
    } cases[] = {
        {ecaAdd, 1}, {ecaDelete, 2}, {ecaRename, 3}, {ecaSetProperty, 0}, {ecaInsert, 0}, {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controller.GetActionKind(c.ID), c.Kind) << c.ID;
}

TEST_F(ActionTexts, TheComponentNamesKeepTheirSpelling)
{
    // A view compares the characters, whatever kind of string constant stands on the left, so each
    // misspelled or shortened name must match exactly.
    EXPECT_EQ(std::u16string_view(ECActionNameDummy), u"ECA_DUMMMY");
    EXPECT_EQ(std::u16string_view(ECActionNameRenameShort), u"ECA_RNM");
    EXPECT_EQ(std::u16string_view(ECActionNameSortAscending), u"ECA_SortASC");
    EXPECT_EQ(std::u16string_view(ECActionNameDelete), u"ECA_DEL");
}

}  // namespace
