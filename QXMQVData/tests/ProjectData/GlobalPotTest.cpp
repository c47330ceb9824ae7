/*
 * Checks how global pots are created, addressed, stored and deleted through a project's
 * GlobalData. Every test starts from a fresh project and adds its pots by id; the id fixes a pot's
 * offset in the shared address range, so moving the range moves the pots. Blocks are written and
 * read without header to see that ids and labels survive. A pot that still has a source pot
 * assigned can't be deleted until that reference is cleared.
 */
#include "../Project/ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/PotControl.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalPot.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;
using Testing::ProjectFixture;

class GlobalPotTest : public ProjectFixture
{
protected:
    // The caller chooses the id, and the pot stays in the project's global data, so a test mustn't
    // free the reference it gets.
    TGlobalPot& Add(std::uint32_t id)
    {
        auto* pot = dynamic_cast<TGlobalPot*>(Project->GlobalData().AddGlobalPot(id));
        EXPECT_NE(pot, nullptr) << id;
        return *pot;
    }

    std::unique_ptr<TQVProject> Project = NewProject();
};

TEST_F(GlobalPotTest, AGlobalPotTakesItsAddressFromTheGlobalRange)
{
    IPotProviderID* range = Project->GlobalData().GetPotProviderID();
    ASSERT_NE(range, nullptr);
    TGlobalPot& first = Add(1);
    TGlobalPot& last = Add(20);
    // Copied by value, because GetAddrRef gives a reference and the range is overwritten further
    // down.
    const std::uint16_t start = range->GetAddrRef();
    EXPECT_EQ(first.GetPotProvider()->GetEncoderAddr(), start);
    // Ids count from 1 and offsets from 0, so id 20 sits at start + 19.
    EXPECT_EQ(last.GetPotProvider()->GetEncoderAddr(), start + 19);
    // Moving the range moves every pot without touching them.
    range->GetAddrRef() = 0x0120;
    EXPECT_EQ(first.GetPotProvider()->GetEncoderAddr(), 0x0120);
    EXPECT_EQ(last.GetPotProvider()->GetEncoderAddr(), 0x0120 + 19);
}

TEST_F(GlobalPotTest, TheEncoderAnswersOfAGlobalPot)
{
    TGlobalPot& pot = Add(3);
    EXPECT_EQ(pot.GetEncoderType(), IPotProviderID::KindGlobal);
    EXPECT_EQ(pot.GetProviderOffset(), 0u);
    EXPECT_EQ(pot.GetLocalNumber(5), 0u);
    EXPECT_EQ(pot.GetOwnerUnit(true), nullptr);
    EXPECT_EQ(pot.GetPotProviderCount(0), 1u);
    EXPECT_EQ(pot.GetPotProvider(0, 0), pot.GetPotProvider());
    // The pot has one provider, at index 0, so the next index yields null.
    EXPECT_EQ(pot.GetPotProvider(1, 0), nullptr);
    EXPECT_EQ(pot.GetTypeText(), u"GP");
    EXPECT_TRUE(pot.SetLabel(u"Master"));
    EXPECT_EQ(pot.GetEncoderLabel(true), u"Master");
    const TGlobalPotBase base(&Project->GlobalData());
    EXPECT_FALSE(base.IsTaggable());
}

TEST_F(GlobalPotTest, AWrittenGlobalPotReadsBackWithItsIDsAddress)
{
    TGlobalPot& pot = Add(4);
    EXPECT_TRUE(pot.SetLabel(u"Ambience"));
    const Testing::TBytes bytes = Write(pot, Bo_ns::bffNoHeader);
    // The extra bit 0x400 must leave the stored bytes unchanged.
    EXPECT_EQ(Write(pot, Bo_ns::bffNoHeader | 0x400), bytes);
    // Starts with id 7, so that the 4 found below must have come from the block.
    TGlobalPot& copy = Add(7);
    ASSERT_EQ(Read(bytes, copy, Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(copy.GetLabel(), u"Ambience");
    // The stored id comes with the block and places the pot.
    EXPECT_EQ(copy.GetID(), 4u);
    EXPECT_EQ(copy.GetPotProvider()->GetOffset(), 3u);
}

TEST_F(GlobalPotTest, AnUnnamedGlobalPotWithoutSourceCanBeDeleted)
{
    (void)Add(2);
    EXPECT_TRUE(Project->GlobalData().CanDeleteGlobalPot(2));
    EXPECT_TRUE(Project->GlobalData().DeleteGlobalPot(2));
    EXPECT_EQ(Project->GlobalData().GetGlobalPots()->GetByID(2), nullptr);
}

TEST_F(GlobalPotTest, ASourcePotBlocksTheDeletion)
{
    TGlobalPot& source = Add(1);
    TGlobalPot& pot = Add(2);
    auto* sourcePot = dynamic_cast<TPotID*>(GetPotIDProperty(pot, TGlobalPotBase::SourcePotName));
    ASSERT_NE(sourcePot, nullptr);
    // The reference holds the source's pot id value, taken from its provider, not the number 1
    // given to Add.
    ASSERT_TRUE(sourcePot->SetValue(source.GetPotProvider()->GetPotID().GetValue()));
    ASSERT_TRUE(sourcePot->IsAssigned());
    EXPECT_FALSE(Project->GlobalData().CanDeleteGlobalPot(2));
    // DeleteGlobalPot refuses by itself too, so a caller that skips the query still can't remove
    // the pot.
    EXPECT_FALSE(Project->GlobalData().DeleteGlobalPot(2));
    EXPECT_NE(Project->GlobalData().GetGlobalPots()->GetByID(2), nullptr);
    // Zero clears the reference, which shows that the source was what blocked the deletion.
    ASSERT_TRUE(sourcePot->SetValue(0));
    EXPECT_TRUE(Project->GlobalData().CanDeleteGlobalPot(2));
}

TEST_F(GlobalPotTest, TheProjectsGlobalPotsReadBackAsWritten)
{
    TGlobalPot& first = Add(1);
    // The gap between 1 and 20 shows that ids are stored: numbering by position would make this
    // pot 2.
    TGlobalPot& last = Add(20);
    ASSERT_TRUE(first.SetLabel(u"Ambience"));
    ASSERT_TRUE(last.SetLabel(u"Crowd"));
    auto* pots = dynamic_cast<Bo_ns::IBlockObject*>(Project->GlobalData().GetGlobalPots());
    ASSERT_NE(pots, nullptr);
    const Testing::TBytes written = Write(*pots, Bo_ns::bffNoHeader);
    std::unique_ptr<TQVProject> other = NewProject();
    auto* readPots = dynamic_cast<Bo_ns::IBlockObject*>(other->GlobalData().GetGlobalPots());
    ASSERT_NE(readPots, nullptr);
    ASSERT_EQ(Read(written, *readPots, Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(Write(*readPots, Bo_ns::bffNoHeader), written);
    const IPotProviderID* range = other->GlobalData().GetPotProviderID();
    ASSERT_NE(range, nullptr);
    struct TCase
    {
        std::uint32_t ID;
        const char16_t* Label;
    };
    for (const TCase& c : {TCase{1, u"Ambience"}, TCase{20, u"Crowd"}}) {
        SCOPED_TRACE(c.ID);
        auto* pot = dynamic_cast<TGlobalPot*>(other->GlobalData().GetGlobalPots()->GetByID(c.ID));
        ASSERT_NE(pot, nullptr);
        EXPECT_EQ(pot->GetLabel(), c.Label);
        EXPECT_EQ(pot->GetPotProvider()->GetEncoderAddr(), range->GetAddrRef() + c.ID - 1);
    }
}

}  // namespace
