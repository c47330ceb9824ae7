/*
 * Checks a mixer's PGM routing rules: the deny mask is set as two 32-bit halves and read as one
 * 64-bit value, and each new rule gets a number of its own. The rules live in the fixture's Rules
 * vector; the tests write one rule or the whole vector with Write and load the image into another
 * object with Read. That shows which parts of a rule travel with a full image, with a values-only
 * image and with Assign.
 */
#include "MixerMembersFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Logic/SnapshotLogic.h>
#include <QXMQVData/Mixers/PGMRoutingRule.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Qvd_ns;
using TBlockIDs = std::vector<std::uint32_t>;

class PGMRoutingRuleTest : public Testing::MixerMembersFixture
{
protected:
    // Appends a rule and returns a reference to it; the vector keeps the rule. If the vector made
    // another class, the cast to a reference throws std::bad_cast and the test fails at this
    // point.
    TPGMRoutingRule& NewRule()
    {
        return dynamic_cast<TPGMRoutingRule&>(*Rules->Insert(Bo_ns::END));
    }
};

TEST_F(PGMRoutingRuleTest, ANewRuleDeniesNothingAndHasARuleID)
{
    TPGMRoutingRule& rule = NewRule();
    EXPECT_EQ(rule.GetPGMDeny(), 0u);
    const std::uint32_t id = rule.GetItemIDProvider()->GetIDValue();
    EXPECT_GE(id, 1u);
    EXPECT_LE(id, 20u);
    // The first rule still holds its number here, so the second one has to get a different one.
    EXPECT_NE(NewRule().GetItemIDProvider()->GetIDValue(), id);
    EXPECT_EQ(rule.GetTypeText(), u"PGM Rule");
    EXPECT_EQ(rule.AsQVO(), &rule);
}

TEST_F(PGMRoutingRuleTest, SetPGMDenyRecordsTheChangeOnce)
{
    TPGMRoutingRule& rule = NewRule();
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    undo.BeginEditOperation();
    EXPECT_TRUE(rule.SetPGMDeny(5, 0));
    // The mask already has this value, so the call reports no change and adds no record; that is
    // why exactly one label is expected below.
    EXPECT_FALSE(rule.SetPGMDeny(5, 0));
    undo.EndEditOperation(u"Test");
    EXPECT_EQ(rule.GetPGMDeny(), 5u);
    const std::vector<std::string> labels = Testing::LastUndoLabels(undo);
    ASSERT_EQ(labels.size(), 1u);
    // With start position 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(labels.front().rfind("Set '", 0), 0u) << labels.front();
    EXPECT_NE(labels.front().find("'.'Talk attenuation'='5'"), std::string::npos) << labels.front();

    // Outside an edit operation the mask changes all the same.
    EXPECT_TRUE(rule.SetPGMDeny(0, 0x80000000));
    // The second argument is the upper half: its bit 31 becomes bit 31 + 32 = 63 of the mask.
    EXPECT_EQ(rule.GetPGMDeny(), std::uint64_t{1} << 63);
}

TEST_F(PGMRoutingRuleTest, TheMaskSurvivesTheFilterAndIsLeftOutWithValuesOnly)
{
    TPGMRoutingRule& rule = NewRule();
    (void)rule.SetLabel(u"No PGM 2");
    ASSERT_TRUE(rule.SetPGMDeny(0x00000002, 0x00000100));
    TPGMRoutingRule& copy = NewRule();
    ASSERT_EQ(Read(Write(rule), copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetPGMDeny(), rule.GetPGMDeny());
    EXPECT_EQ(copy.GetLabel(), u"No PGM 2");

    // Block 2 disappears with bffValuesOnly, and the read further down finds the label but a zero
    // mask.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(rule, Bo_ns::bffNoHeader)), (TBlockIDs{1, 2}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(rule, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (TBlockIDs{1}));
    TPGMRoutingRule& withoutMask = NewRule();
    ASSERT_EQ(Read(Write(rule, Bo_ns::bffValuesOnly), withoutMask), Bo_ns::frOk);
    EXPECT_EQ(withoutMask.GetPGMDeny(), 0u);
    EXPECT_EQ(withoutMask.GetLabel(), u"No PGM 2");
}

TEST_F(PGMRoutingRuleTest, AssignTakesLabelAndMaskButNotTheRuleID)
{
    TPGMRoutingRule& from = NewRule();
    (void)from.SetLabel(u"Rule");
    ASSERT_TRUE(from.SetPGMDeny(7, 9));
    TPGMRoutingRule& to = NewRule();
    const std::uint32_t id = to.GetItemIDProvider()->GetIDValue();
    EXPECT_TRUE(to.Assign(from));
    EXPECT_EQ(to.GetPGMDeny(), from.GetPGMDeny());
    EXPECT_EQ(to.GetLabel(), u"Rule");
    EXPECT_EQ(to.GetItemIDProvider()->GetIDValue(), id);
    // A source of another class is refused.
    EXPECT_FALSE(to.Assign(dynamic_cast<TSnapshotLogic&>(*SnapshotLogics->Insert(Bo_ns::END))));
}

TEST_F(PGMRoutingRuleTest, RulesAndSnapshotLogicsOfAMixerReadBackEqual)
{
    TPGMRoutingRule& first = NewRule();
    ASSERT_TRUE(first.SetPGMDeny(1, 0));
    TPGMRoutingRule& second = NewRule();
    (void)second.SetLabel(u"Second");
    ASSERT_TRUE(second.SetPGMDeny(0, 0x80000000));
    auto& logic = dynamic_cast<TSnapshotLogic&>(*SnapshotLogics->Insert(Bo_ns::END));
    (void)logic.SetLabel(u"Snap");

    Qvd_ns::TQVObjectVec rules(&ClassID_TPGMRoutingRule, Second->AsBO(), 15, u"PGMRules", 0);
    Qvd_ns::TQVObjectVec logics(&ClassID_TSnapshotLogic, Second->AsBO(), 16, u"SnapshotLogic", 128);
    ASSERT_EQ(Read(Write(*Rules), rules), Bo_ns::frOk);
    ASSERT_EQ(Read(Write(*SnapshotLogics), logics), Bo_ns::frOk);
    ASSERT_EQ(rules.Size(), 2u);
    EXPECT_TRUE(Rules->IsEqual(&rules, nullptr));
    EXPECT_TRUE(SnapshotLogics->IsEqual(&logics, nullptr));
    // Index 1 is the second rule, so the order is kept as well as the values.
    EXPECT_EQ(dynamic_cast<TPGMRoutingRule*>(rules.GetByIndex(1))->GetPGMDeny(),
              std::uint64_t{1} << 63);
}

}  // namespace
