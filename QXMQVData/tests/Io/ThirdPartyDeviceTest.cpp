/*
 * Checks the devices of other makers that a project lists beside its own: default name, project
 * id, place in the tree and stored bytes. The fixture gives the project its "ProjectID" before a
 * device is added, since a new device is expected to carry it. The storage test goes both ways,
 * first listing what a new device writes and then reading a hand-made block and writing it back
 * unchanged.
 */
#include "../Project/ProjectFixture.h"

#include <Platform/Text/UString.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Io/ThirdPartyDevice.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TBytes;

class ThirdPartyDeviceTest : public Testing::ProjectFixture
{
protected:
    // The body runs after the member initializers, so Project already exists here.
    ThirdPartyDeviceTest()
    {
        (void)Project->AsPropertyManager()->SetPropValue(u"ProjectID", UString(u"WXYZ"));
    }

    // Throws on a missing or wrong element, so the tests can work with a reference.
    static TThirdPartyDevice& Add(TQVProject& project)
    {
        auto* device =
            dynamic_cast<TThirdPartyDevice*>(project.GetThirdPartyDevices()->Insert(Bo_ns::END));
        if (!device)
            throw std::runtime_error("no device of another maker");
        return *device;
    }

    std::unique_ptr<TQVProject> Project = NewProject();
};

TEST_F(ThirdPartyDeviceTest, ANewDeviceIsNamedAfterItsNumberAndTakesTheProjectID)
{
    struct TCase
    {
        std::uint32_t ID;
        const char16_t* Name;
    };
    // The number in the name is the id less 63: 64 gives "Dummy_1" and 70 gives "Dummy_7".
    for (const TCase& c : {TCase{64, u"Dummy_1"}, TCase{70, u"Dummy_7"}}) {
        SCOPED_TRACE(c.ID);
        TThirdPartyDevice& device = Add(*Project);
        // A false result from SetID is accepted if the device already has the wanted id. The name
        // is made only afterwards, because it depends on the id.
        ASSERT_TRUE(device.SetID(c.ID, 0) || device.GetID() == c.ID);
        device.SetDefaultName();
        EXPECT_EQ(device.GetLabel(), c.Name);
        EXPECT_EQ(device.GetPropertyText(u"ProjectID", nullptr, u"?"), u"WXYZ");
        EXPECT_EQ(device.DeviceKind(), IBaseDevice::KindThirdParty);
        EXPECT_EQ(device.DeviceTypeName(), u"Third Party Device");
    }
}

TEST_F(ThirdPartyDeviceTest, TheTreeShowsTheDeviceAloneUnderItsName)
{
    TThirdPartyDevice& device = Add(*Project);
    (void)device.GetLabelValue()->SetText(u"Router");
    EXPECT_EQ(device.GetTreeFlag(), 1u);
    EXPECT_EQ(device.GetTreeChildCount(), 0);
    // Covers an index below zero, the first one and some past the end; with no children, each must
    // give null.
    for (const std::int32_t index : {-1, 0, 1, 5})
        EXPECT_EQ(device.GetTreeChild(index), nullptr) << index;
    EXPECT_EQ(device.GetInfoText(), u"Router");
}

TEST_F(ThirdPartyDeviceTest, TheStoredFormIsOneValuesBlockWithDummyAsRead)
{
    TThirdPartyDevice& device = Add(*Project);
    device.SetDefaultName();
    Testing::TTapeFilter tape(Bo_ns::ioWrite);
    Bo_ns::TBlockFilter* filter = &tape;
    device.DoIOObject(filter);
    std::vector<std::u16string> names;
    for (const Testing::TTapeEntry& entry : tape.Tape)
        names.push_back(entry.Name);
    // The property values go by their upper-cased names, the reserved byte by its own.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"NAME", u"PROJECTID", u"LASTCHANGE", u"dummy"}));
    ASSERT_EQ(tape.Tape.back().Kind, 'C');
    EXPECT_EQ(tape.Tape.back().Number, 0) << "a new device writes 0";
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(device, Bo_ns::bffNoHeader)),
              (std::vector<std::uint32_t>{1}));

    // The device's block (id 64, option 0, 37 bytes) holds only "Values" (id 1, option 0, 25
    // bytes): "Name" in 16 characters NUL-padded, "ProjectID" in 4, "NO_TIME" in place of
    // "LastChange", then "dummy", here as another program left it.
    const TBytes stored = {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x25, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x19, 'D',  'u',  'm',  'm',  'y',  '_',
                           '1',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           'W',  'X',  'Y',  'Z',  0xDE, 0xAD, 0xBE, 0xEF, 0x5A};
    // The same flags serve reading and writing, otherwise the bytes could not be compared. The
    // lengths add up as 16 + 4 + 4 + 1 = 25 for the values, 12 + 25 = 37 with their block header,
    // and 12 + 37 = 49 bytes in all.
    const std::uint16_t flags = Bo_ns::bffNoHeader | 0x0010;
    std::unique_ptr<TQVProject> other = NewProject(2);
    TThirdPartyDevice& copy = Add(*other);
    ASSERT_EQ(Read(stored, copy, flags), Bo_ns::frOk);
    EXPECT_EQ(copy.GetLabel(), u"Dummy_1");
    // The last byte, 0x5A, must come back as it was read, although a new device writes 0 there; so
    // the device has to keep the value it read.
    EXPECT_EQ(Write(copy, flags), stored);
}

}  // namespace
