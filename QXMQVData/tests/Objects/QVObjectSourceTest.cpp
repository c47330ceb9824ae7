/*
 * Checks the two questions a TQVObject answers about a possible source: whether the candidate fits
 * the device of an id, and whether the devices of both are linked. Each question is run through a
 * table of cases against small fakes that return what their fields hold. The devices are told
 * apart by number in the first table and by identity and link flags in the second.
 */
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;

class TLinkDevice : public Testing::TTestDevice
{
public:
    // The link flags belong to the base class, so they are set in the body and cannot stand in the
    // initializer list.
    TLinkDevice(std::uint32_t number, bool link0, bool link1)
        : TTestDevice(number)
    {
        Link0 = link0;
        Link1 = link1;
    }
};

class TIDValue : public ISourceIDValue
{
public:
    // The device may be null. That is an id without a device, which the tables treat differently
    // from having no id at all.
    explicit TIDValue(IBaseDevice* device)
        : Device(device)
    {}
    IBaseDevice* GetIDDevice() const override { return Device; }

    IBaseDevice* Device;
};

class TCandidate : public ISourceCandidate
{
public:
    bool PassesEveryDevice() const override { return Everywhere; }
    bool NeedsLinkCheck() const override { return LinkCheck; }
    std::uint32_t GetDeviceNumber() const override { return Number; }
    IBaseDevice* GetCandidateDevice() const override { return Device; }

    // By default a candidate has no free pass, asks for the link check and names no device. A test
    // sets just the fields its row is about.
    bool Everywhere = false;
    bool LinkCheck = true;
    std::uint32_t Number = 0;
    IBaseDevice* Device = nullptr;
};

class QVObjectSourceTest : public Testing::TQXMDataTest
{};

TEST_F(QVObjectSourceTest, CheckSourceDeviceTruthTable)
{
    TLinkDevice device(5, false, false);
    struct TCase
    {
        bool withID;
        bool idDevice;
        bool withCandidate;
        bool everywhere;
        std::uint32_t number;
        bool expected;
    };
    // Without an id or without a candidate there is nothing to compare and the source passes. An
    // id without a device passes only a candidate that fits everywhere: number 5 alone is refused.
    // With device 5, number 5 passes and 6 does not.
    const TCase cases[] = {
        {false, false, true, false, 9, true}, {true, true, false, false, 9, true},
        {true, false, true, true, 9, true},   {true, false, true, false, 5, false},
        {true, true, true, false, 5, true},   {true, true, true, false, 6, false},
    };
    TQVObject object(nullptr, 1, false, 0);
    for (const TCase& test : cases) {
        TIDValue id(test.idDevice ? &device : nullptr);
        TCandidate candidate;
        candidate.Everywhere = test.everywhere;
        candidate.Number = test.number;
        EXPECT_EQ(object.CheckSourceDevice(test.withID ? &id : nullptr,
                                           test.withCandidate ? &candidate : nullptr, nullptr),
                  test.expected)
            << test.withID << test.idDevice << test.withCandidate << test.everywhere << test.number;
    }
}

TEST_F(QVObjectSourceTest, CheckSourceLinkTruthTable)
{
    struct TCase
    {
        const char* what;
        bool linkCheck;
        bool sameDevice;
        bool candidateDevice;
        bool objectInDevice;
        bool idLink0;
        bool candidateLink1;
        bool expected;
    };
    // The first three rows pass before any link is looked at. Outside a device the candidate's
    // Link1 alone decides, so a set Link0 on the id's device does not help. Inside a device both
    // flags are needed: the id's Link0 and the candidate's Link1.
    const TCase cases[] = {
        {"no link check", false, false, true, true, false, false, true},
        {"same device", true, true, true, true, false, false, true},
        {"candidate names no device", true, false, false, true, false, false, true},
        {"outside a device, candidate links", true, false, true, false, false, true, true},
        {"outside a device, no link", true, false, true, false, true, false, false},
        {"both link", true, false, true, true, true, true, true},
        {"only the id's device links", true, false, true, true, true, false, false},
        {"only the candidate's device links", true, false, true, true, false, true, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Each device can set just the flag that counts for its side, the other stays false.
        // Reading the wrong flag would make the row "both link" fail.
        TLinkDevice own(1, test.idLink0, false);
        TLinkDevice other(2, false, test.candidateLink1);
        // When the object lies in a device, it is the same device that the id names.
        TQVObject object(test.objectInDevice ? &own : nullptr, 3, false, 0);
        TIDValue id(&own);
        TCandidate candidate;
        candidate.LinkCheck = test.linkCheck;
        // The sameDevice column has a meaning only if the candidate names a device; otherwise the
        // pointer is null.
        candidate.Device = test.candidateDevice ? (test.sameDevice ? &own : &other) : nullptr;
        EXPECT_EQ(object.CheckSourceLink(&id, &candidate, nullptr), test.expected);
    }
    TQVObject object(nullptr, 1, false, 0);
    // With neither id nor candidate the link check refuses, whereas the device check lets a
    // missing id or a missing candidate pass.
    EXPECT_FALSE(object.CheckSourceLink(nullptr, nullptr, nullptr));
    EXPECT_TRUE(object.IsSourceAccepted());
}

}  // namespace
