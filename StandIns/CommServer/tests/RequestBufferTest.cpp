#include <Platform/Io/SocketStream.h>
#include <QXMCSLib/CommWire.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <StandIns/CommServer/CommServerCore.h>
#include <StandIns/CommServer/RequestBuffer.h>
#include <StandIns/CommServer/StandInServer.h>

#include <gtest/gtest.h>

#include <thread>

namespace Csstandin_ns {

namespace {

using Qxmcslib_ns::CommWire::TDecodeResult;
using Qxmcslib_ns::CommWire::TRequest;

std::vector<std::uint8_t> Frame(std::uint16_t slot, std::vector<Platform::Com::TVariant> arguments)
{
    TRequest request;
    request.Sequence = slot;
    request.Slot = slot;
    request.Handle = 1;
    request.Arguments = std::move(arguments);
    std::vector<std::uint8_t> frame;
    EXPECT_TRUE(Qxmcslib_ns::CommWire::EncodeRequest(request, frame));
    return frame;
}

// The largest request a peer may send: a SendBlock of the most bytes a variant carries.
std::vector<std::uint8_t> LargestFrame()
{
    return Frame(14, {Platform::Com::TVariant(
                         std::vector<std::uint8_t>(Qxmcslib_ns::CommWire::MaxVariantBytes, 0x5A))});
}

}  // namespace

TEST(RequestBufferTest, HoldsNoMoreThanTheRequestBeingReadAndLetsGoOfItOnceTaken)
{
    std::unique_ptr<Platform::TSocketStream> near;
    std::unique_ptr<Platform::TSocketStream> far;
    ASSERT_TRUE(Platform::TSocketStream::CreatePair(near, far));
    const std::vector<std::uint8_t> frame = LargestFrame();
    std::thread sender(
        [&far, &frame] { EXPECT_TRUE(far->SendAll(std::span(frame).first(frame.size() - 1))); });
    TRequestBuffer buffer;
    TRequest request;
    std::size_t received = 0;
    std::size_t room = 0;  // the capacity once the request's length had come
    bool grew = false;
    while (received < frame.size() - 1) {
        if (buffer.Take(request) != TDecodeResult::Incomplete)
            break;
        const bool lengthKnown = received >= 4;
        const int count = buffer.Receive(*near, 10000);
        if (count <= 0)
            break;
        received += static_cast<std::size_t>(count);
        if (lengthKnown && room == 0)
            room = buffer.Capacity();
        else if (lengthKnown)
            grew = grew || buffer.Capacity() != room;
    }
    if (received < frame.size() - 1)
        near.reset();  // ends the sender's wait
    sender.join();
    ASSERT_EQ(received, frame.size() - 1);
    // The room is taken once: no copy of what came is ever made on the way, and a buffer
    // that doubled past the request would hold twice its size.
    EXPECT_FALSE(grew);
    EXPECT_GE(room, frame.size());
    EXPECT_LE(room, frame.size() + TRequestBuffer::ReadBytes);
    ASSERT_EQ(buffer.Take(request), TDecodeResult::Incomplete);

    ASSERT_TRUE(far->SendAll(std::span(frame).last(1)));
    ASSERT_GT(buffer.Receive(*near, 10000), 0);
    ASSERT_EQ(buffer.Take(request), TDecodeResult::Complete);
    EXPECT_EQ(request.Slot, 14);
    ASSERT_NE(request.Arguments[0].AsBytes(), nullptr);
    EXPECT_EQ(request.Arguments[0].AsBytes()->size(), Qxmcslib_ns::CommWire::MaxVariantBytes);
    EXPECT_LE(buffer.Capacity(), TRequestBuffer::ReadBytes);
}

TEST(RequestBufferTest, RequestsThatCameTogetherAreTakenOneByOne)
{
    std::unique_ptr<Platform::TSocketStream> near;
    std::unique_ptr<Platform::TSocketStream> far;
    ASSERT_TRUE(Platform::TSocketStream::CreatePair(near, far));
    std::vector<std::uint8_t> bytes = Frame(9, {});
    const std::vector<std::uint8_t> second = Frame(25, {});
    bytes.insert(bytes.end(), second.begin(), second.end());
    ASSERT_TRUE(far->SendAll(bytes));
    TRequestBuffer buffer;
    TRequest request;
    for (std::size_t received = 0; received < bytes.size();)
        received += static_cast<std::size_t>(std::max(buffer.Receive(*near, 10000), 0));
    ASSERT_EQ(buffer.Take(request), TDecodeResult::Complete);
    EXPECT_EQ(request.Slot, 9);
    ASSERT_EQ(buffer.Take(request), TDecodeResult::Complete);
    EXPECT_EQ(request.Slot, 25);
    EXPECT_EQ(buffer.Take(request), TDecodeResult::Incomplete);
}

TEST(RequestBufferTest, TheLargestSendBlockIsAnsweredWithItsError)
{
    Devsim_ns::TSimDeviceIdentity identity;
    identity.PID = 3;
    identity.DID = 4;
    auto device = std::make_shared<Devsim_ns::TSimDevice>(identity);
    TCommServerCore core;
    core.AddDevice(device);
    std::unique_ptr<Platform::TSocketStream> near;
    std::unique_ptr<Platform::TSocketStream> far;
    ASSERT_TRUE(Platform::TSocketStream::CreatePair(near, far));
    std::thread server([&core, &near] { ServeConnection(core, std::move(near)); });

    Qxmcslib_ns::TDeviceAddr address(nullptr);
    address.SetPID(3);
    address.SetDID(4);
    Platform::Com::TVariant image;
    ASSERT_TRUE(Bo_ns::BlockObjectToVariant(&address, image, nullptr));
    const auto answer = [&far](std::uint32_t sequence) {
        std::vector<std::uint8_t> bytes;
        Qxmcslib_ns::CommWire::TAnswer read;
        std::size_t used = 0;
        while (Qxmcslib_ns::CommWire::DecodeAnswer(bytes, sequence, read, used)
               == TDecodeResult::Incomplete)
            if (far->Receive(bytes, 10000) <= 0)
                return -1;
        return read.State;
    };
    ASSERT_TRUE(far->SendAll(Frame(19, {image})));
    EXPECT_EQ(answer(19), 0);
    ASSERT_TRUE(far->SendAll(LargestFrame()));
    EXPECT_EQ(answer(14), 19);
    EXPECT_EQ(core.Handles(), std::vector<std::uint32_t>{1});
    far.reset();
    server.join();
    EXPECT_TRUE(device->Received().empty());
    // A connection that ended, however it ended, leaves no entry behind.
    EXPECT_TRUE(core.Handles().empty());
}

}  // namespace Csstandin_ns
