#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TTestUnit;

constexpr const char16_t* PortNames[] = {u"Port1", u"Port2", u"Port3", u"Port4"};

// The mount port every stored unit of these tests has its mountings on.
Testing::TTestPortInterface* MountPort = nullptr;

// A test unit that keeps what the validation looks at in its stored form: its class, mixer,
// "ChildId" and the units connected at its mount ports 1 to 4.
class TStoredUnit : public TTestUnit
{
public:
    using TTestUnit::TTestUnit;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** /*info*/)
    {
        auto unit = std::make_unique<TStoredUnit>(parent);
        unit->SetClassID(&ClassID_TIOUnit, Bo_ns::TQXMVarParam());
        return unit;
    }

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        std::uint32_t connected[4] = {};
        for (std::uint32_t port = 1; port <= 4; ++port)
            connected[port - 1] = GetConnectedItem(port);
        {
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"PartType", PartType);
            (void)filter->DoIO(u"UnitClass", UnitClass);
            (void)filter->DoIO(u"MixerID", MixerID);
            (void)filter->DoIO(u"ChildID", ChildID);
            for (std::uint32_t port = 1; port <= 4; ++port)
                (void)filter->DoIO(PortNames[port - 1], connected[port - 1]);
        }
        for (std::uint32_t port = 1; port <= 4; ++port)
            if (connected[port - 1] != 0)
                Mount(port, connected[port - 1]);
    }

    void Mount(std::uint32_t port, std::uint32_t connected)
    {
        Ports[port] = {MountPort, u"Mount", 1, connected};
    }
};

constexpr std::uint32_t ConsoleType = 20;
constexpr std::uint32_t FaderType = 21;
constexpr std::uint32_t IOType = 11;
constexpr std::uint32_t PlainType = 30;

class QVProjectAfterLoadTest : public Testing::ProjectFixture
{
protected:
    QVProjectAfterLoadTest()
    {
        (void)Bo_ns::InitQXMDataObjects();
        Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
        (void)broker.UnregisterClass(&ClassID_TIOUnit);
        broker.RegisterClass(&ClassID_TIOUnit, &TStoredUnit::Create, "TStoredUnit");
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet})
            Testing::AddRelation(
                *dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version)), "IO_UNITS",
                "11");
        Mount.Resources = {Database->GetStringHash(u"RESOURCE.MOUNT")};
        MountPort = &Mount;
        Manager->SetFileVersion(0x08020200);
        (void)Manager->NewProject(0);
    }
    ~QVProjectAfterLoadTest() override
    {
        Manager.reset();
        MountPort = nullptr;
        Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
        (void)broker.UnregisterClass(&ClassID_TIOUnit);
        broker.RegisterClass(&ClassID_TIOUnit, &TTestUnit::Create, "Testing::TTestUnit");
        (void)Bo_ns::DeinitQXMDataObjects();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    }

    static TNetDevice& DeviceOf(IQVProject& project)
    {
        auto* device = dynamic_cast<TNetDevice*>(project.GetNetDevices()->GetByIndex(0));
        EXPECT_NE(device, nullptr);
        return *device;
    }

    TStoredUnit& AddUnit(TNetDevice& device,
                         std::uint32_t id,
                         std::uint32_t partType,
                         std::int32_t unitClass,
                         std::uint8_t mixer)
    {
        auto* unit = dynamic_cast<TStoredUnit*>(device.InsertIOUnit(partType, id, 0, 0));
        EXPECT_NE(unit, nullptr);
        unit->UnitClass = unitClass;
        unit->MixerID = mixer;
        return *unit;
    }

    Testing::TTestDeviceClasses Classes;
    Testing::TTestPortInterface Mount{u"Mount", {u"Mount"}};
    std::unique_ptr<TQVProjectManager> Manager = std::make_unique<TQVProjectManager>(false);
};

TEST_F(QVProjectAfterLoadTest, AReopenedProjectReportsEachCorrectionOfItsUnits)
{
    IQVProject& project = *Manager->GetActiveProject();
    auto* device = dynamic_cast<TNetDevice*>(project.GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->AddVirtualMixer(), nullptr);
    TStoredUnit& console = AddUnit(*device, 1, ConsoleType, IIOUnit::ConsoleClass, 255);
    TStoredUnit& mounted = AddUnit(*device, 2, FaderType, 2, 0);
    mounted.Mount(1, 1u << 16 | 2);
    console.Mount(2, 2u << 16 | 1);
    (void)AddUnit(*device, 3, FaderType, 2, 0);
    (void)AddUnit(*device, 4, PlainType, 3, 255);
    (void)AddUnit(*device, 5, IOType, 3, 255);
    const UString path = Platform::Utf8ToUString(Testing::TestFolder() + "a.qp8");
    ASSERT_TRUE(Manager->SaveProject(path, false, false));

    ASSERT_TRUE(Manager->BeginOpenProject(path, {}));
    (void)Manager->FinishOpenProject(0);

    IQVProject& opened = *Manager->GetActiveProject();
    EXPECT_EQ(opened.GetAfterLoadMessage(),
              u"Found unassigned console unit(1) parttype(20). Reassigned to virtualmixer(0).\r\n"
              u"Found none mounted UI-unit unit(3) parttype(21) virtualmixer(0), Autodelete "
              u"unit.\r\n\n"
              u"Found unassigned unit(4) parttype(30) virtualmixer(255), Autodelete unit.\r\n");
    TQVObjectVec& units = DeviceOf(opened).GetIOUnits();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> left;
    for (std::uint32_t index = 0; index < units.Size(); ++index)
        left.emplace_back(units.GetByIndex(index)->GetID(),
                          dynamic_cast<IIOUnit*>(units.GetByIndex(index))->GetMixerID());
    EXPECT_EQ(left,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 0}, {2, 0}, {5, 255}}));
    EXPECT_NE(DeviceOf(opened).GetConsoles().FindByUnit(DeviceOf(opened).GetIOUnit(1)), nullptr);
}

}  // namespace
