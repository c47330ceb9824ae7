/*
 * Checks how a slot keeps track of the signals it is connected to. The recording signal counts
 * attach and detach calls, which shows both that a repeated connect is filtered out by the slot
 * and that Destroy detaches it from every signal it was on.
 */
#include "RecordingTFTRenderer.h"

#include <Components/QXMQVControls/QXMTFTGui/SignalSlot.h>

#include <gtest/gtest.h>

namespace {

using Qxm::Signalslot::TSlot;

struct TReceiver
{
    std::int32_t OnSignal(std::int32_t a, std::int32_t b)
    {
        ++Calls;
        return a + b;
    }
    int Calls = 0;
};

}  // namespace

TEST(TBaseSlotTest, ConnectingTwiceAttachesOnceAndAnswersZeroTheSecondTime)
{
    TReceiver receiver;
    Testing::TRecordingSignal signal;
    // Made with new and ended by Destroy, without a delete.
    auto* slot = new TSlot<TReceiver>(&receiver, &TReceiver::OnSignal, "OnSignal");
    EXPECT_EQ(slot->Connect(&signal), 1);
    EXPECT_EQ(slot->Connect(&signal), 0);
    // A null signal is answered with 0, like a repeated one.
    EXPECT_EQ(slot->Connect(nullptr), 0);
    EXPECT_EQ(signal.Attaches, 1);
    // Invoke hands both arguments to the receiver's method and returns its result, 2 + 3 = 5.
    EXPECT_EQ(slot->Invoke(2, 3), 5);
    EXPECT_EQ(receiver.Calls, 1);
    slot->Destroy();
}

TEST(TBaseSlotTest, ASlotOnTwoSignalsDetachesFromEachOnceWhenDestroyed)
{
    TReceiver receiver;
    Testing::TRecordingSignal first;
    Testing::TRecordingSignal second;
    auto* slot = new TSlot<TReceiver>(&receiver, &TReceiver::OnSignal, "OnSignal");
    slot->Connect(&first);
    slot->Connect(&second);
    slot->Destroy();
    EXPECT_EQ(first.Detaches, 1);
    EXPECT_EQ(second.Detaches, 1);
    EXPECT_TRUE(first.Slots.empty());
    EXPECT_TRUE(second.Slots.empty());
}

TEST(TBaseSlotTest, DisconnectingAnUnknownSignalDoesNothing)
{
    TReceiver receiver;
    Testing::TRecordingSignal connected;
    Testing::TRecordingSignal other;
    // Declared last, so the slot goes out of scope while the receiver and both signals still
    // exist.
    TSlot<TReceiver> slot(&receiver, &TReceiver::OnSignal, "OnSignal");
    slot.Connect(&connected);
    slot.Disconnect(&other);
    slot.Disconnect(nullptr);
    EXPECT_EQ(other.Detaches, 0);
    EXPECT_EQ(connected.Detaches, 0);
    EXPECT_TRUE(slot.IsConnected(&connected));
    EXPECT_STREQ(slot.GetName(), "OnSignal");
}
