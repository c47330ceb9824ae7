#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

using namespace Qvd_ns;

// The fixture database's MADI cards: one in a 64- and a 56-channel format, one with the
// 64-channel format only.
constexpr std::uint32_t MadiPart = 40;
constexpr std::uint32_t Madi64Part = 41;
constexpr std::uint32_t Madi64Bits = 0x6;
constexpr std::uint32_t Madi56Bits = 0x2;

// A mode change of a unit whose part type switches its device link, over links between real
// units of the fixture's MADI cards.
class IOUnitLinkModeTest : public Testing::ProjectFixture
{
protected:
    IOUnitLinkModeTest()
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        if (!Database)
            throw std::runtime_error("no database");
        // Every data set lists the MADI card beside the Interlink card.
        Hwinfo_ns::THWDBObjectVector& dataSets = Database->GetDataSets();
        for (std::uint32_t index = 0; index < dataSets.Size(); ++index) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(dataSets.GetByIndex(index));
            if (dataSet)
                Testing::AddRelation(*dataSet, "DEVICELINK_PARTTYPES_MODESWITCH", "40, 42");
        }
        Project = NewProject();
        First = NewDevice();
        Second = NewDevice();
    }
    ~IOUnitLinkModeTest() override { Project.reset(); }

    TNetDevice* NewDevice()
    {
        auto* device = dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!device)
            throw std::runtime_error("no device");
        return device;
    }

    TDeviceLinks& Links()
    {
        auto* links = dynamic_cast<TDeviceLinks*>(Project->GetGlobalData()->GetDeviceLinks());
        if (!links)
            throw std::runtime_error("no links");
        return *links;
    }

    static TIOUnit& RealUnit(TNetDevice& device, std::uint32_t type)
    {
        IIOUnit* unit = device.InsertIOUnit(type, 0, 0, 0);
        if (!unit || !unit->AsIOUnitObject())
            throw std::runtime_error("no unit");
        return *unit->AsIOUnitObject();
    }

    static TAudioID& FirstID(TIOUnit& unit)
    {
        auto* channel = dynamic_cast<TIOChannel*>(unit.GetChannels()->AsVector()->GetByIndex(0));
        if (!channel || !channel->GetFirstAudioID())
            throw std::runtime_error("no channel");
        return *channel->GetFirstAudioID();
    }

    /// A link between the units' first channels as a file brings it back: each end names its
    /// device before it takes the channel's id.
    void Link(TIOUnit& source, TIOUnit& target, std::int32_t type)
    {
        auto* link = dynamic_cast<TDeviceLink*>(Links().Insert(Bo_ns::END));
        if (!link)
            throw std::runtime_error("no link");
        for (const auto& [end, unit] : {std::pair{TDeviceLink::SourceName, &source},
                                        std::pair{TDeviceLink::TargetName, &target}}) {
            TAudioID* id = link->GetEnd(end);
            (void)id->SetDeviceID(FirstID(*unit).GetDeviceID());
            if (!id->Assign(FirstID(*unit)))
                throw std::runtime_error("end refused");
        }
        (void)link->SetPropValue(TDeviceLink::LinkTypeName, type);
    }

    std::unique_ptr<TQVProject> Project;
    TNetDevice* First = nullptr;
    TNetDevice* Second = nullptr;
};

TEST_F(IOUnitLinkModeTest, TheFarUnitFollowsByTheLinksType)
{
    const struct
    {
        const char* What;
        std::uint32_t Type;
        std::int32_t LinkType;
        bool Linked;
        std::uint32_t Wanted;
        std::uint32_t FarBits;
    } cases[] = {
        // An interlink hands the whole mode word over.
        {"interlink", MadiPart, TDeviceLink::TypeInterlink, true, Madi56Bits, Madi56Bits},
        // A MADI link hands the channel format over, which the far card reaches by its mode.
        {"MADI", MadiPart, TDeviceLink::TypeMADI, true, Madi56Bits, Madi56Bits},
        {"other link", MadiPart, TDeviceLink::TypeOther, true, Madi56Bits, Madi64Bits},
        {"no link", MadiPart, TDeviceLink::TypeInterlink, false, Madi56Bits, Madi64Bits},
        // The 64-channel card is not listed: its links never switch.
        {"unlisted part", Madi64Part, TDeviceLink::TypeInterlink, true, Madi64Bits, 0x2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TIOUnit& own = RealUnit(*First, c.Type);
        TIOUnit& far = RealUnit(*Second, c.Type);
        if (c.Linked)
            Link(own, far, c.LinkType);
        ASSERT_TRUE(own.SetModeBits(c.Wanted, 0x7));
        EXPECT_EQ(own.GetModeBits(), c.Wanted);
        EXPECT_EQ(far.GetModeBits(), c.FarBits);
        Links().Clear();
        ASSERT_TRUE(First->DeleteIOUnit(own.GetID()));
        ASSERT_TRUE(Second->DeleteIOUnit(far.GetID()));
    }
}

TEST_F(IOUnitLinkModeTest, ALinkBetweenRealUnitsTakesBothEnds)
{
    TIOUnit& source = RealUnit(*First, MadiPart);
    TIOUnit& target = RealUnit(*Second, MadiPart);
    const TDeviceLink given(FirstID(source), FirstID(target), TDeviceLink::TypeInterlink, &Links());
    auto* link = dynamic_cast<TDeviceLink*>(Links().Insert(Bo_ns::END));
    ASSERT_NE(link, nullptr);
    link->AssignFrom(given);
    EXPECT_EQ(link->GetEnd(TDeviceLink::SourceName)->GetValue(), FirstID(source).GetValue());
    EXPECT_EQ(link->GetEnd(TDeviceLink::TargetName)->GetValue(), FirstID(target).GetValue());
    EXPECT_EQ(link->GetPropValue<int>(TDeviceLink::LinkTypeName, false),
              TDeviceLink::TypeInterlink);
}

}  // namespace
