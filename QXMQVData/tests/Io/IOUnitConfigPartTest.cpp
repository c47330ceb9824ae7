#include "PortsFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <stdexcept>

// A unit as the hardware fitter reads it through its configuration-part face.

namespace {

using namespace Qvd_ns;

class IOUnitConfigPartTest : public Testing::PortsFixture
{
protected:
    static Bo_ns::IHWConfigPart& PartOf(TIOUnit& unit) { return unit; }

    // A part of the type in the active data set, so that units of it can be placed.
    void AddPartType(std::uint32_t typeID)
    {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
        auto* part =
            dataSet ? dynamic_cast<Hwinfo_ns::THWPartInfo*>(dataSet->GetParts().Insert(Bo_ns::END))
                    : nullptr;
        if (!part)
            throw std::runtime_error("no part");
        (void)part->SetID(typeID, 0);
        part->SetTypeID(typeID);
        part->SetName(u"Module");
        (void)part->GetDefaultFctBlock(0);
    }
    void SetRanges(TIOUnit& unit, std::span<const TAudioIDCreationInfo> ranges)
    {
        unit.GetProviderList().Update(ranges, Device);
    }
};

TEST_F(IOUnitConfigPartTest, AMountedUnitNamesItsHostAComponentDoesNot)
{
    TIOUnit& desk = Unit(DeskType);
    TIOUnit* second = desk.FindChildUnit(2);
    TIOUnit* component = desk.FindComponent(4);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(component, nullptr);
    ASSERT_NE(second, &desk);
    EXPECT_EQ(PartOf(*second).GetHostUnitID(), desk.GetID());
    EXPECT_EQ(PartOf(desk).GetHostUnitID(), 0u);
    // A component belongs to its package, which does not carry it as a sub-unit.
    EXPECT_EQ(PartOf(*component).GetHostUnitID(), 0u);
    EXPECT_EQ(PartOf(*second).GetID(), second->GetID());
    EXPECT_EQ(PartOf(*second).GetUnitName(true), second->GetUnitName(true));
    // A unit outside a device is mounted nowhere.
    TIOUnit loose(nullptr);
    EXPECT_EQ(PartOf(loose).GetHostUnitID(), 0u);
}

TEST_F(IOUnitConfigPartTest, TheCoreDistanceIsTheOneTheDeviceStored)
{
    TIOUnit& box = Unit(BoxType);
    EXPECT_EQ(PartOf(box).GetCoreDistance(), 0u);
    static_cast<IIOUnit&>(box).SetControllerDistance(3);
    EXPECT_EQ(PartOf(box).GetCoreDistance(), 3u);
}

TEST_F(IOUnitConfigPartTest, AudioChannelsAreTheRangesOfEachDirection)
{
    TIOUnit& box = Unit(BoxType);
    EXPECT_EQ(PartOf(box).GetAudioChannelCount(false), 0);
    EXPECT_EQ(PartOf(box).GetAudioChannelCount(true), 0);
    const TAudioIDCreationInfo ranges[] = {TAudioIDCreationInfo(1, 0, 8, false),
                                           TAudioIDCreationInfo(1, 0, 4, true),
                                           TAudioIDCreationInfo(1, 8, 2, false)};
    SetRanges(box, ranges);
    EXPECT_EQ(PartOf(box).GetAudioChannelCount(false), 10);
    EXPECT_EQ(PartOf(box).GetAudioChannelCount(true), 4);

    // The two input modules count as 32 inputs, whatever their ranges.
    for (const std::uint32_t type : {6402u, 6403u}) {
        AddPartType(type);
        TIOUnit& module = Unit(type);
        SetRanges(module, ranges);
        EXPECT_EQ(PartOf(module).GetAudioChannelCount(false), 32) << type;
        EXPECT_EQ(PartOf(module).GetAudioChannelCount(true), 0) << type;
    }
}

}  // namespace
