/*
 * Checks the pots and soft pots of an audio system: the four that a new device brings, appending
 * and deleting, the pot behind each soft pot, and reading back what was written. Most tests use
 * the ordinary device's Audio, and the last one reads into Target in the second project. A pot's
 * id is the low half of its range's pot id, which ties a soft pot to its pot. Counts therefore
 * start from four pots, not from an empty list.
 */
#include "AudioOperationsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/PotControl.h>
#include <QXMQVData/Keys/SoftPot.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TIDs = std::vector<std::uint32_t>;
using TLabels = std::vector<std::string>;

class AudioPotsTest : public Testing::AudioOperationsFixture
{
protected:
    Bo_ns::TBOBaseVector& Pots() { return *Audio.GetPots()->AsVector(); }
    Bo_ns::TBOBaseVector& SoftPots() { return *Audio.GetSoftPots()->AsVector(); }
};

TEST_F(AudioPotsTest, ANewFamilyDeviceHasItsFourBalancePots)
{
    // Two neighbouring ranges share one balance, so indexes 0 and 1 carry the first label and 2
    // and 3 the second.
    const Platform::UString labels[] = {u"Balance 1", u"Balance 1", u"Balance 2", u"Balance 2"};
    ASSERT_EQ(Pots().Size(), 4u);
    for (std::uint32_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        auto* pot = dynamic_cast<TQVObject*>(Pots().GetByIndex(index));
        ASSERT_NE(pot, nullptr);
        // The low 16 bits are the address: a value of 0x00120034, for example, would belong to a
        // pot with the id 0x34.
        const std::uint32_t potID = Audio.GetBalanceRange(index).GetPotID().GetValue();
        EXPECT_NE(potID & 0xFFFF, 0u) << "the range has an address";
        EXPECT_EQ(pot->GetID(), potID & 0xFFFF) << "the low half of the range's pot id";
        EXPECT_EQ(pot->GetLabel(), labels[index]);
        EXPECT_EQ(static_cast<void*>(Audio.GetPot(pot->GetID())),
                  static_cast<void*>(dynamic_cast<IEncoder*>(pot)));
    }
}

TEST_F(AudioPotsTest, APotIsAppendedWithUndoAndFoundByItsID)
{
    const std::uint32_t before = Pots().Size();
    IEncoder* pot = nullptr;
    EXPECT_EQ(Recorded([&] { pot = Audio.AddPot(); }), (TLabels{"Insert Pot 'Pot'"}));
    ASSERT_NE(pot, nullptr);
    ASSERT_EQ(Pots().Size(), before + 1);
    // The size before the append is the index of the new last element.
    auto* element = Pots().GetByIndex(before);
    EXPECT_EQ(dynamic_cast<IEncoder*>(element), pot);
    EXPECT_EQ(Audio.GetPot(element->GetID()), pot);
    EXPECT_EQ(Audio.GetPot(0xFFFE), nullptr);
}

TEST_F(AudioPotsTest, SoftPotsAreAppendedWithoutUndoAndDeletedByTheirID)
{
    IQVObject* soft = nullptr;
    // The append records nothing of its own; the soft pot's new pot records itself.
    const TLabels recorded = Recorded([&] { soft = Audio.AddSoftPot(); });
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0], "Insert Pot 'Pot'");
    // A search that may match only at position 0 tests for a prefix; the rest of the label depends
    // on the pot's number.
    EXPECT_EQ(recorded[1].rfind("Updt Encoder '(Pot ", 0), 0u) << recorded[1];
    EXPECT_EQ(recorded[2].rfind("Set '(Pot ", 0), 0u) << recorded[2];
    ASSERT_NE(soft, nullptr);
    ASSERT_EQ(SoftPots().Size(), 1u);
    EXPECT_NE(dynamic_cast<TSoftPot*>(SoftPots().GetByIndex(0)), nullptr);
    const std::uint32_t softID = SoftPots().GetByIndex(0)->GetID();

    const std::uint32_t potID = Pots().GetByIndex(0)->GetID();
    // Had both the same id, the next call would delete the soft pot and the check would mean
    // nothing.
    ASSERT_NE(potID, softID);
    EXPECT_FALSE(Audio.DeleteSoftPot(potID)) << "a pot is no soft pot";
    // The four balance pots and the one made for the soft pot remain; the refused deletion took
    // none.
    EXPECT_EQ(Pots().Size(), 5u);
    EXPECT_FALSE(Audio.DeleteSoftPot(softID + 1));
    EXPECT_TRUE(Audio.DeleteSoftPot(softID));
    EXPECT_EQ(SoftPots().Size(), 0u);
}

TEST_F(AudioPotsTest, ASoftPotOfTheDeviceHasItsPotAmongTheDevicesPots)
{
    const std::uint32_t before = Pots().Size();
    auto* soft = dynamic_cast<TSoftPot*>(Audio.AddSoftPot());
    ASSERT_NE(soft, nullptr);
    const std::uint32_t address = soft->GetPotProvider()->GetEncoderAddr();
    ASSERT_NE(address, 0u);
    // The soft pot takes its encoder address as its id, so one number finds both it and its pot.
    EXPECT_EQ(soft->GetID(), address);
    ASSERT_EQ(Pots().Size(), before + 1);
    IEncoder* pot = Audio.GetPot(address);
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(dynamic_cast<TQVObject*>(pot)->GetLabel(), u"Soft Pot.");
    EXPECT_EQ(soft->GetLabelOrDefault(), u"Soft Pot.");
    // The device's list deletes the pot by its address.
    EXPECT_EQ(Audio.GetDevice()->GetEncoderList()->DeleteByID(address), 1);
    // The audio system and the device's encoder list look at the same pots, so a deletion through
    // one shows in the other.
    EXPECT_EQ(Audio.GetPot(address), nullptr);
    EXPECT_EQ(Audio.GetDevice()->GetEncoderList()->DeleteByID(address), 0);
    // The default label came from the pot, so it is empty once the pot is gone, although the soft
    // pot itself still exists.
    EXPECT_EQ(soft->GetLabelOrDefault(), u"");
}

TEST_F(AudioPotsTest, PotsSoftPotsAndPotControlsReadBackAsWritten)
{
    // The soft pot is appended to the list directly, and its pot is added by hand below under the
    // same address.
    auto* soft = dynamic_cast<TSoftPot*>(&Append(*Audio.GetSoftPots()));
    ASSERT_NE(soft, nullptr);
    const std::uint16_t address = soft->GetPotProvider()->GetEncoderAddr();
    ASSERT_NE(address, 0u);
    // A real device has no encoder list yet for the soft pot to make its pot in.
    (void)Append(*Audio.GetPots()).SetID(address, 0);
    // Results from prUnchanged upwards count as accepted, so the check also holds if the property
    // already had the value.
    ASSERT_GE(soft->SetPropValue(u"Store", static_cast<unsigned char>(2)), Bo_ns::prUnchanged);

    const Testing::TBytes written = Write(Audio, Bo_ns::bffNoHeader);
    ASSERT_EQ(Read(written, Target, Bo_ns::bffNoHeader), Bo_ns::frOk);
    // Equal bytes from a second write show that whatever the format holds survived the reading;
    // the checks below then look at single values.
    EXPECT_EQ(Write(Target, Bo_ns::bffNoHeader), written);
    auto& targetSoftPots = *Target.GetSoftPots()->AsVector();
    ASSERT_EQ(targetSoftPots.Size(), 1u);
    auto* readSoft = dynamic_cast<TSoftPot*>(targetSoftPots.GetByIndex(0));
    ASSERT_NE(readSoft, nullptr);
    EXPECT_EQ(readSoft->GetID(), address);
    EXPECT_EQ(readSoft->GetPropValue<std::uint8_t>(u"Store", false), 2u);
    IEncoder* readPot = Target.GetPot(address);
    ASSERT_NE(readPot, nullptr);
    // The audio fixture's database gives the pots no classes: their labels are covered
    // where the pot classes are defined; here the bytes of the second write stand for them.

    // A pot control of a channel pot tells the device the channel in its "&EPI".
    TFaderCh& channel = NewFaderCh(Audio);
    IPotProviderID* channelRange = channel.GetPotProvider(0, 0);
    ASSERT_NE(channelRange, nullptr);
    // The control has the audio system as its parent but is in none of its lists, so it is written
    // and read by itself.
    TPotControl control(&Audio);
    auto* potID = dynamic_cast<TPotID*>(GetPotIDProperty(control, u"PotID"));
    ASSERT_NE(potID, nullptr);
    ASSERT_TRUE(potID->SetValue(channelRange->GetPotID().GetValue()));
    // This kind is the 3 that reappears as the type in the bytes below.
    ASSERT_EQ(channelRange->GetKind(), 3u);
    const Testing::TBytes controlBytes = Write(control, Bo_ns::bffNoHeader);
    const auto blocks = Testing::InnerBlocks(controlBytes);
    ASSERT_EQ(blocks.size(), 2u);
    ASSERT_EQ(blocks[1].ID, 2u);
    // The "&EPI" block holds "Values": Type 3 in four bytes, then the channel's id in two.
    const Testing::TBytes& epi = blocks[1].Content;
    // Twelve bytes come before the values, and the values take four plus two.
    ASSERT_EQ(epi.size(), 12u + 6u);
    const std::uint32_t channelID = channel.GetID();
    // The numbers are stored with the high byte first: a channel id of 0x0102 would end the block
    // with 01 02.
    EXPECT_EQ(Testing::TBytes(epi.begin() + 12, epi.end()),
              (Testing::TBytes{0x00, 0x00, 0x00, 0x03, static_cast<std::uint8_t>(channelID >> 8),
                               static_cast<std::uint8_t>(channelID & 0xFF)}));
    TPotControl readControl(&Target);
    ASSERT_EQ(Read(controlBytes, readControl, Bo_ns::bffNoHeader), Bo_ns::frOk);
    // The two controls are compared by their output, so both have to be written with the same
    // flags.
    EXPECT_EQ(Write(readControl, Bo_ns::bffNoHeader | 0x800),
              Write(control, Bo_ns::bffNoHeader | 0x800));
}

}  // namespace
