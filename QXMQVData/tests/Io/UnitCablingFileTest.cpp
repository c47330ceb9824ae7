/*
 * Saves a device with two cabled units, a routing entry and an output routing to bytes, reads them
 * into a device of a second project and compares the two. The static helpers turn the generic
 * containers and properties into typed references or pointers, and serve the original and the copy
 * alike. The test first asks for equality of the whole objects, then looks up the units and
 * routings in the copy by their IDs and checks single values, which does not depend on what the
 * equality covers.
 */
#include "PortsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnitRouting.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

using namespace Qvd_ns;

// A device of two cabled units with a routing entry and an output routing, as a file keeps
// it.
class UnitCablingFileTest : public Testing::PortsFixture
{
protected:
    static constexpr std::uint32_t SourceValue = 0x01002345;
    static constexpr std::uint32_t RoutingID = 0x8006;

    // Appends an element and returns it as a project object. A null insert and an element of
    // another class end in the same exception, because dynamic_cast of null is null.
    static TQVObject& NewElement(Bo_ns::IBOBaseVector& vector)
    {
        auto* element = dynamic_cast<TQVObject*>(vector.Insert(Bo_ns::END));
        if (!element)
            throw std::runtime_error("no element");
        return *element;
    }
    static Bo_ns::IBOBaseVector& Routings(TIOUnit& unit)
    {
        return dynamic_cast<Bo_ns::IBOBaseVector&>(*unit.GetChildByID(TIOUnit::RoutingsID));
    }
    // Null means that the property could not be read or that it holds something other than an
    // audio ID.
    static TAudioID* Source(TQVObject& routing)
    {
        Bo_ns::TQXMPropertyData value;
        return routing.GetPropertyValue(u"Source", value)
                   ? dynamic_cast<TAudioID*>(value.AsObject())
                   : nullptr;
    }
    static std::uint32_t Value(TQVObject& object, const char16_t* name)
    {
        return object.GetPropValue<std::uint32_t>(name, false);
    }
    static Bo_ns::IBOBaseVector& OutputRoutings(IBaseDevice& device)
    {
        return *device.GetAudio()->GetOutputRoutings()->AsVector();
    }
};

TEST_F(UnitCablingFileTest, CabledUnitsWithTheirRoutingsReadBackEqual)
{
    // The snapshot positions a device added to a project has, and a mixer for the units: a
    // read device lets go of units that belong to no mixer.
    Device->InitSnapshotChannelPositions();
    ASSERT_NE(Device->AddVirtualMixer(), nullptr);
    TIOUnit& box = Unit(BoxType);
    TIOUnit& peer = Unit(PeerType);
    for (TIOUnit* unit : {&box, &peer})
        ASSERT_TRUE(unit->SetMixerID(0));
    // Joins port 2 of the box with port 1 of the peer. One call sets both ends, which is why each
    // end is checked after reading.
    ASSERT_TRUE(box.ConnectPart(2, peer, 1, 0));
    // A device byte in memory is no part of the file.
    box.GetPortConnect(2)->GetPeer().Device = 9;
    TQVObject& routing = NewElement(Routings(box));
    (void)routing.SetPropValue(u"Count", static_cast<unsigned short>(8));
    (void)routing.SetPropValue(u"AddrIn", static_cast<unsigned short>(16));
    (void)routing.SetPropValue(u"AddrOut", static_cast<unsigned short>(24));
    (void)routing.SetPropValue(u"PortIn", static_cast<unsigned char>(1));
    (void)routing.SetPropValue(u"PortOut", static_cast<unsigned char>(2));
    TQVObject& output = NewElement(OutputRoutings(*Device));
    (void)output.SetID(RoutingID, 0);
    (void)output.SetPropValue(u"MuteLogics", 0x05u);
    // The pointer reaches the object inside the output routing, so setting its value changes what
    // is written next.
    TAudioID* source = Source(output);
    ASSERT_NE(source, nullptr);
    (void)source->SetValue(SourceValue);
    Bo_ns::IBlockObject& original = *Device->AsQVO()->AsBO();
    const Testing::TBytes bytes = Write(original, Bo_ns::bffNoHeader);

    const std::unique_ptr<TQVProject> fresh = NewProject(2);
    auto* copy = dynamic_cast<IBaseDevice*>(fresh->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(copy, nullptr);
    // The copy takes the original's ID before the read, so the two devices do not differ in it
    // when they are compared.
    Bo_ns::IBlockObject& read = *copy->AsQVO()->AsBO();
    (void)read.SetID(original.GetID(), 0);
    ASSERT_EQ(Read(bytes, read, Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_TRUE(read.IsEqual(&original, nullptr));

    IIOUnit* readBox = copy->GetIOUnit(box.GetID());
    IIOUnit* readPeer = copy->GetIOUnit(peer.GetID());
    // Both the unit and its object form may be null, so the two are checked before the port
    // lookups dereference them.
    ASSERT_TRUE(readBox && readBox->AsIOUnitObject() && readPeer && readPeer->AsIOUnitObject());
    TIOUnitPortConnect* end = readBox->AsIOUnitObject()->GetPortConnect(2);
    TIOUnitPortConnect* otherEnd = readPeer->AsIOUnitObject()->GetPortConnect(1);
    ASSERT_TRUE(end && otherEnd);
    // The 9 put into the original's end must not come back: the end that was read names device 0,
    // the peer's ID and port 1.
    EXPECT_EQ(end->GetPeer(), TUnitItemIdent(0, static_cast<std::uint16_t>(peer.GetID()), 1));
    EXPECT_EQ(otherEnd->GetPeer(), TUnitItemIdent(0, static_cast<std::uint16_t>(box.GetID()), 2));
    ASSERT_EQ(Routings(*readBox->AsIOUnitObject()).Size(), 1u);
    auto& readRouting =
        dynamic_cast<TIOUnitRouting&>(*Routings(*readBox->AsIOUnitObject()).GetByIndex(0));
    EXPECT_EQ(Value(readRouting, u"AddrOut"), 24u);
    auto* readOutput = dynamic_cast<TOutputRouting*>(OutputRoutings(*copy).GetByID(RoutingID));
    ASSERT_NE(readOutput, nullptr);
    EXPECT_EQ(Value(*readOutput, u"MuteLogics"), 0x05u);
    ASSERT_NE(Source(*readOutput), nullptr);
    EXPECT_EQ(Source(*readOutput)->GetValue(), SourceValue);
}

}  // namespace
