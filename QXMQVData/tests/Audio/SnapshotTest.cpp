/*
 * Checks snapshot types, which belong to the project, and snapshot positions, which belong to a
 * device and are found by the type's number. A position keeps one bit per setup in eight 32-bit
 * words, and a change of a bit is recorded for undo. Tests create types in the project's list,
 * fetch positions from a device by number and then look at bits, undo records, texts or stored
 * data. Deleting a type reaches across the devices of the project.
 */
#include "AudioFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Audio/SnapshotPosition.h>
#include <QXMQVData/Audio/SnapshotType.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

class SnapshotTest : public AudioFixture
{
protected:
    IBaseDevice& Device() { return *Audio.GetDevice(); }

    // There is one list per project, so a type created here counts for the devices of that project
    // alike.
    Bo_ns::IBOBaseVector& Types() { return *Project->GetGlobalData()->GetSnapshotTypes(); }

    TSnapshotType& NewType()
    {
        auto* type = dynamic_cast<TSnapshotType*>(Types().Insert(Bo_ns::END));
        if (!type)
            throw std::runtime_error("no snapshot type");
        return *type;
    }

    // A number does not need a type of its own in the list: tests ask for position 5 while the
    // project holds only the default type.
    static TSnapshotPosition& PositionOf(IBaseDevice& device, std::uint32_t id)
    {
        auto* position = dynamic_cast<TSnapshotPosition*>(device.GetSnapshotChannelPos(id));
        if (!position)
            throw std::runtime_error("no snapshot position");
        return *position;
    }

    /// The labels of the records of the last edit operation, which the action fills.
    template <class TAction>
    std::vector<std::string> Recorded(TAction action, std::int32_t* saved = nullptr)
    {
        // The action runs inside one edit operation, so what it saves ends up together in a single
        // undo step, whose record labels are returned in order.
        Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
        undo.BeginEditOperation();
        action();
        // The count is read while the operation is still open, so it speaks for this action alone.
        // It is the way to see that an action saved nothing.
        if (saved)
            *saved = undo.GetSavedCount(false);
        undo.EndEditOperation(u"step");
        std::vector<std::string> labels;
        // Without a last step the result is simply empty.
        if (auto* step = static_cast<Bo_ns::TUndoStep*>(undo.GetLastStep()))
            for (const auto& record : step->Records)
                labels.push_back(Platform::UStringToUtf8(record->Label));
        return labels;
    }
};

TEST_F(SnapshotTest, ANewProjectHoldsTheDefaultType)
{
    ASSERT_EQ(Types().Size(), 1u);
    auto* first = dynamic_cast<TSnapshotType*>(Types().GetByIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetID(), 1u);
    EXPECT_EQ(first->GetLabel(), u"(default)");
    EXPECT_EQ(first->GetTypeText(), u"Ch Snap Type");
    EXPECT_TRUE(first->HasProperty(u"AuthGroup", false));
    // A repeated initialisation must not add a second default type.
    Project->GetGlobalData()->InitSnapshotTypes();
    EXPECT_EQ(Types().Size(), 1u);
}

TEST_F(SnapshotTest, TwentyTypesAtMost)
{
    // Number 1 is taken by the default type, so nineteen new types fill 2 to 20. A further type is
    // still created, but its number lies outside that range.
    for (std::uint32_t id = 2; id <= 20; ++id)
        EXPECT_EQ(NewType().GetID(), id);
    TSnapshotType& extra = NewType();
    EXPECT_TRUE(extra.GetID() < 1 || extra.GetID() > 20) << extra.GetID();
}

TEST_F(SnapshotTest, AllowingASetupSetsItsBitOnce)
{
    TSnapshotPosition& position = PositionOf(Device(), 5);
    EXPECT_FALSE(position.HasAnyAllowed());
    // Eight words of 32 bits cover the setups 0 to 255.
    ASSERT_EQ(position.GetSetupNumbers().Size(), 8u);
    const std::vector<std::string> labels =
        Recorded([&position] { EXPECT_TRUE(position.SetAllowed(37, true)); });
    // Setup 37 is 1 * 32 + 5, hence word 1, bit 5. Setup 36 is the bit beside it and must stay
    // off.
    EXPECT_EQ(position.GetSetupNumbers()[1], 1u << 5);
    EXPECT_TRUE(position.IsAllowed(37));
    EXPECT_FALSE(position.IsAllowed(36));
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_THAT(labels[0], testing::StartsWith("Set"));
    EXPECT_THAT(labels[0], testing::EndsWith(".'AllowSnapshotPos37'='Yes'"));

    // The start value -1 differs from the expected 0, so the check fails if the count is never
    // filled in. Setting a bit that is already set returns false and saves no undo record.
    std::int32_t saved = -1;
    (void)Recorded([&position] { EXPECT_FALSE(position.SetAllowed(37, true)); }, &saved);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(position.HasAnyAllowed());

    // Before this call word 1 has a single bit and the others are zero, so none is full, and the
    // result is 8.
    EXPECT_EQ(position.AllowAll(), 8u);
    for (std::uint32_t word = 0; word < 8; ++word)
        EXPECT_EQ(position.GetSetupNumbers()[word], 0xFFFFFFFFu) << word;
    // Setup 255 is 7 * 32 + 31, the very last bit. Exactly one record is expected for clearing it.
    EXPECT_THAT(Recorded([&position] { EXPECT_TRUE(position.SetAllowed(255, false)); }),
                testing::ElementsAre(testing::EndsWith(".'AllowSnapshotPos255'='No'")));
}

TEST_F(SnapshotTest, TheFirstTypesPositionAllowsEverySetup)
{
    TSnapshotPosition& first = PositionOf(Device(), 1);
    TSnapshotPosition& renumbered = PositionOf(Device(), 9);
    EXPECT_FALSE(renumbered.HasAnyAllowed());
    // Number 1 is freed first, so that the other position can take it. That position allowed
    // nothing before, so its full set of bits must come from the renumbering.
    Device().GetSnapshotChannelPositions().DeleteElem(&first);
    ASSERT_TRUE(renumbered.SetID(1, 0));
    for (TSnapshotPosition* position : {&PositionOf(Device(), 1), &renumbered}) {
        // The counter is wider than the setup number on purpose: an 8-bit one would wrap from 255
        // to 0 and never end the loop.
        for (std::uint32_t setup = 0; setup < 256; ++setup)
            EXPECT_TRUE(position->IsAllowed(static_cast<std::uint8_t>(setup))) << setup;
    }
}

TEST_F(SnapshotTest, DeletingATypeRemovesItsPositions)
{
    // This type only uses up number 2, so that the next one gets 3.
    NewType();
    TSnapshotType& third = NewType();
    ASSERT_EQ(third.GetID(), 3u);
    (void)third.SetLabel(u"Third");
    // A second device in the same project shows that the deletion is not limited to one device.
    TAudio& other = AddAudio(*Project, DeviceNumber + 1);
    for (IBaseDevice* device : {&Device(), other.GetDevice()}) {
        device->InitSnapshotChannelPositions();
        // Setup 4 is allowed for the new type, so its label becomes part of the setup's text on
        // that device.
        ASSERT_TRUE(PositionOf(*device, 3).SetAllowed(4, true));
        EXPECT_THAT(Platform::UStringToUtf8(device->GetChannelSetupText(4)),
                    testing::HasSubstr("Third"));
    }
    Types().DeleteElem(&third);
    for (IBaseDevice* device : {&Device(), other.GetDevice()}) {
        // The lookup goes directly to the list, because PositionOf throws when there is no
        // position and could not express the expected null.
        EXPECT_EQ(device->GetSnapshotChannelPositions().GetByID(3), nullptr);
        EXPECT_NE(device->GetSnapshotChannelPositions().GetByID(1), nullptr);
        EXPECT_EQ(device->GetChannelSetupText(4), u"(default)");
    }
}

TEST_F(SnapshotTest, APositionStoresItsWords)
{
    TSnapshotPosition& position = PositionOf(Device(), 4);
    ASSERT_TRUE(position.SetAllowed(70, true));
    // A new tape per pass keeps the results apart. The words are written in the normal case and
    // left out when only values are asked for.
    for (std::uint16_t flags : {std::uint16_t{0}, Bo_ns::bffValuesOnly}) {
        Testing::TTapeFilter tape(Bo_ns::ioWrite);
        tape.SetFlags(flags);
        Bo_ns::TBlockFilter* filter = &tape;
        position.DoIOObject(filter);
        EXPECT_EQ(tape.Tape.empty(), flags != 0) << flags;
    }

    TSnapshotPosition& copy = PositionOf(*Target.GetDevice(), 4);
    ASSERT_EQ(Read(Write(position), copy), Bo_ns::frOk);
    EXPECT_TRUE(copy.IsAllowed(70));
    EXPECT_EQ(copy.GetSetupNumbers().Size(), 8u);
}

TEST_F(SnapshotTest, APositionReadWithThreeWordsHasAllEight)
{
    TSnapshotPosition& position = PositionOf(Device(), 4);
    // Three words cover setups 0 to 95 only. The value 1 in word 2 is bit 0 there, so setup 2 * 32
    // + 0 = 64 is allowed.
    position.GetSetupNumbers().Resize(3, 0u);
    position.GetSetupNumbers()[2] = 1u;
    TSnapshotPosition& copy = PositionOf(*Target.GetDevice(), 4);
    // Setup 200 lies in word 6, beyond the three stored words. It is set beforehand to show that
    // reading clears the rest and does not keep old bits.
    ASSERT_TRUE(copy.SetAllowed(200, true));
    ASSERT_EQ(Read(Write(position), copy), Bo_ns::frOk);
    ASSERT_EQ(copy.GetSetupNumbers().Size(), 8u);
    EXPECT_TRUE(copy.IsAllowed(64));
    EXPECT_FALSE(copy.IsAllowed(200));
    EXPECT_FALSE(copy.IsAllowed(255));
}

TEST_F(SnapshotTest, ATypeStoresItsLabelAndGroups)
{
    TSnapshotType& type = NewType();
    (void)type.SetLabel(u"Talk");
    Testing::TTapeFilter tape(Bo_ns::ioWrite);
    Bo_ns::TBlockFilter* filter = &tape;
    type.DoIOObject(filter);
    std::vector<std::u16string> names;
    for (const Testing::TTapeEntry& entry : tape.Tape)
        names.push_back(entry.Name);
    // Properties are stored under their upper-cased names.
    EXPECT_THAT(names, testing::UnorderedElementsAre(u"LABEL", u"AUTHGROUP"));

    TSnapshotType& copy = NewType();
    EXPECT_TRUE(copy.Assign(type));
    EXPECT_EQ(copy.GetLabel(), u"Talk");
    EXPECT_NE(copy.GetID(), type.GetID());
    // An audio object is not a snapshot type, so the assignment is refused.
    EXPECT_FALSE(copy.Assign(Audio));
}

TEST_F(SnapshotTest, ANewFaderChannelTakesTheFirstType)
{
    auto* channel = dynamic_cast<TFaderCh*>(&Append(*Audio.GetFaderChs()));
    ASSERT_NE(channel, nullptr);
    // The property holds the number of the type, while its text is the label of that type.
    EXPECT_EQ(channel->GetPropValue<std::uint32_t>(u"SnapshotType", false), 1u);
    EXPECT_EQ(channel->GetPropertyText(u"SnapshotType", nullptr, u""), u"(default)");
}

}  // namespace
