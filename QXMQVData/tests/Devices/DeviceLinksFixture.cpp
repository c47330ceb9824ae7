/*
 * Sets up the hardware database, a project and two devices, and gives the tests short ways to make
 * units, reach their channels and build candidate links. Database, project and devices are created
 * in that order, so units are inserted with the fixture's parts in place. The helpers cast to the
 * test classes, which lets tests set mode bits and labels directly.
 */
#include "DeviceLinksFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <gtest/gtest.h>

namespace Testing {

using namespace Qvd_ns;

DeviceLinksFixture::DeviceLinksFixture()
{
    (void)Hwinfo_ns::ReleaseHWDB();
    Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
        Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
    // A constructor cannot use the asserting macros, which return from the function; a failure is
    // recorded and the set-up goes on.
    EXPECT_NE(Database, nullptr);
    Project = NewProject();
    First = NewDevice();
    Second = NewDevice();
}

DeviceLinksFixture::~DeviceLinksFixture()
{
    // Devices, units and links go with the project; references handed out by the helpers end here.
    Project.reset();
}

TNetDevice* DeviceLinksFixture::NewDevice()
{
    auto* device = dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
    EXPECT_NE(device, nullptr);
    return device;
}

TTestUnit& DeviceLinksFixture::AddUnit(TNetDevice& device,
                                       std::uint32_t id,
                                       std::uint32_t partType,
                                       std::int32_t ioType,
                                       std::uint32_t inputs,
                                       std::uint32_t outputs,
                                       std::uint32_t modeBits,
                                       bool stereo)
{
    auto* unit = dynamic_cast<TTestUnit*>(device.InsertIOUnit(partType, id, 0, 0));
    EXPECT_NE(unit, nullptr) << id;
    unit->ModeBits = modeBits;
    // Unit 1 starts at 0x40 and unit 2 at 0x80, so up to 64 channels per direction stay clear of
    // the next id. Inputs and outputs share addresses.
    const std::uint32_t base = id * 0x40;
    for (std::uint32_t i = 0; i < inputs; ++i)
        unit->AddChannel(base + i, false, ioType, stereo);
    for (std::uint32_t i = 0; i < outputs; ++i)
        unit->AddChannel(base + i, true, ioType, stereo);
    return *unit;
}

TDeviceLinks& DeviceLinksFixture::Links()
{
    return dynamic_cast<TDeviceLinks&>(*Project->GlobalData().GetDeviceLinks());
}

TTestChannel& DeviceLinksFixture::Channel(TTestUnit& unit, bool output, std::uint32_t index)
{
    // The index counts within one direction: output 0 is the first output, even if inputs were
    // added before it.
    auto* channel = dynamic_cast<TTestChannel*>(
        unit.GetFilteredChannel(index, {output ? IIOUnit::FilterOutputs : IIOUnit::FilterInputs}));
    EXPECT_NE(channel, nullptr) << index;
    return *channel;
}

TAudioID& DeviceLinksFixture::ID(TTestUnit& unit, bool output, std::uint32_t index)
{
    return *Channel(unit, output, index).GetFirstAudioID();
}

std::unique_ptr<TDeviceLink> DeviceLinksFixture::Candidate(TTestUnit& source,
                                                           TTestUnit& target,
                                                           std::int32_t type,
                                                           bool bidirectional)
{
    // The collection is the parent, but the candidate is not an element of it; the caller owns it.
    auto link =
        std::make_unique<TDeviceLink>(ID(source, true, 0), ID(target, false, 0), type, &Links());
    link->SetBidirectional(bidirectional ? 1 : 0);
    return link;
}

TDeviceLink* DeviceLinksFixture::LinkAt(std::uint32_t index)
{
    return dynamic_cast<TDeviceLink*>(Links().GetByIndex(index));
}

}  // namespace Testing
