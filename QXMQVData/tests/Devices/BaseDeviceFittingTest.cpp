/*
 * Runs the hardware fitting of a net device against a scripted fitter and checks when a run
 * happens, what it is given and who hears of it. A test sets the wanted outcome in Script, calls
 * the device and reads back what Script recorded, such as runs, parts, connections and the number
 * of living fitters. The progress callback and the units write into one log, Heard, so a single
 * comparison also proves their order. Other tests connect units port by port, and a derived
 * fixture links three units in a ring for the resource cloud. A result stays with the device until
 * something resets it.
 */
#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitNetwork.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/TestSupport/TestHWFitter.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestPort;
using Testing::TTestPortInterface;
using Testing::TTestUnit;

// A family device "Desk" of test units whose every fitter is a test fitter.
class BaseDeviceFittingTest : public Testing::ProjectFixture
{
protected:
    // Project is declared before Device, so it already exists when the initializer of Device goes
    // through it. The resource hash is set on Link itself; ports store the address of Link and
    // therefore see it too.
    BaseDeviceFittingTest()
        : Project(NewProject())
        , Device(dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END)))
    {
        (void)Device->GetLabelValue()->SetText(u"Desk");
        Link.Resources = {Database->GetStringHash(u"RESOURCE.CONTROLLER_CONNECT")};
    }

    // The unit belongs to the device; the reference is valid until the unit is deleted there. Its
    // name and the shared log make its progress entries readable, as in "Core 3 2".
    TTestUnit& AddUnit(std::uint32_t id, const char16_t* name)
    {
        auto* unit = dynamic_cast<TTestUnit*>(Device->InsertIOUnit(13, id, 0, 0));
        EXPECT_NE(unit, nullptr);
        unit->Name = name;
        unit->Log = &Heard;
        return *unit;
    }

    // Links port 1 of the one unit with the other's port.
    void Connect(TTestUnit& unit, std::uint32_t port, TTestUnit& other, std::uint32_t otherPort)
    {
        // The far end is packed as the unit id in the upper 16 bits and the port in the lower
        // ones: port 1 of unit 2 is 0x00020001. Both ends are written, so the link can be followed
        // from either side.
        unit.Ports[port] = TTestPort{&Link, u"Link", 1, other.GetID() << 16 | otherPort};
        other.Ports[otherPort] = TTestPort{&Link, u"Link", 1, unit.GetID() << 16 | port};
    }

public:
    // Has to be public: the tests are classes derived from this one, and C++ does not let them
    // form a pointer to a protected member through the name of the base class.
    void OnProgress(const void* /*sender*/, std::int32_t code, std::int32_t value)
    {
        Heard.push_back("callback " + std::to_string(code) + " " + std::to_string(value));
    }

protected:
    // These three come before Project, so they are built before the project and outlive it when
    // the fixture is destroyed. FitterClass is built on Script and has to follow it.
    Testing::TTestDeviceClasses Classes;
    Testing::TTestFitting Script;
    Testing::TTestFitterClass FitterClass{Script};
    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device;
    TTestPortInterface Link{u"LINK", {u"LINK"}};
    std::vector<std::string> Heard;
};

TEST_F(BaseDeviceFittingTest, RequestsWhileSuspendedRunOnceAtTheLastResume)
{
    // The return value is the nesting depth after the call: suspending gives 1, then 2, and
    // resuming counts back down to 0.
    EXPECT_EQ(Device->SuspendHWFitting(), 1);
    EXPECT_EQ(Device->SuspendHWFitting(), 2);
    for (int request = 0; request < 3; ++request)
        EXPECT_EQ(Device->UpdateHWFitting(1), IBaseDevice::FittingDeferred);
    EXPECT_EQ(Device->GetDeferredHWFittingCount(), 3);

    // The inner resume leaves a depth of 1, so the three requests stay pending and no run is
    // recorded yet.
    EXPECT_EQ(Device->ResumeHWFitting(), 1);
    EXPECT_TRUE(Script.Runs.empty());
    EXPECT_EQ(Device->ResumeHWFitting(), 0);
    // Three deferred requests shrink to one run. It uses option 0 even though the requests passed
    // 1, so the option of a deferred request is not carried over.
    EXPECT_EQ(Script.Runs, (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(Device->GetDeferredHWFittingCount(), 0);
    EXPECT_EQ(Device->GetHWFittingState(), IBaseDevice::FittingDone);

    // Nothing was deferred: the last resume runs nothing.
    Device->ResetHWFittingState();
    (void)Device->SuspendHWFitting();
    // The state was reset beforehand, so a kept result cannot be the reason that no run follows;
    // it is the deferred count of 0.
    EXPECT_EQ(Device->ResumeHWFitting(), 0);
    EXPECT_EQ(Script.Runs.size(), 1u);
}

TEST_F(BaseDeviceFittingTest, AKeptResultIsAnsweredUntilAReset)
{
    // A scripted failure is answered as 3 and a success as 4. Failures are kept like successes, so
    // the second request still gives 3 although the script would now succeed.
    Script.Result = Hwinfo_ns::IHWFitter::Failed;
    EXPECT_EQ(Device->UpdateHWFitting(1), 3);
    Script.Result = Hwinfo_ns::IHWFitter::Fitted;
    EXPECT_EQ(Device->UpdateHWFitting(1), 3);
    Device->ResetHWFittingState();
    // After the reset this request runs with option 0 and gives 4, and the next one is answered
    // from that result. Four requests thus make two runs, recorded as 1 and 0.
    EXPECT_EQ(Device->UpdateHWFitting(0), 4);
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    // An option of 0 fits without scenarios, any other with them.
    EXPECT_EQ(Script.Runs, (std::vector<std::uint8_t>{1, 0}));

    // A changed unit item resets the result and is handed to every unit.
    TTestUnit& unit = AddUnit(1, u"Core");
    Device->NotifyUnitItemChanged(7, TUnitItemIdent{}, TUnitItemIdent{});
    EXPECT_EQ(unit.ItemChanges, 1);
    EXPECT_EQ(Device->GetHWFittingState(), 0);
}

TEST_F(BaseDeviceFittingTest, TheFitterGetsTheRealUnitsWithTheirConnections)
{
    // Core, Stage and Far form a chain that ends at the pseudo unit. The chain gives different
    // path lengths, and its end shows how a unit that is not fitted is treated.
    TTestUnit& core = AddUnit(1, u"Core");
    TTestUnit& stage = AddUnit(2, u"Stage");
    TTestUnit& far = AddUnit(3, u"Far");
    TTestUnit& pseudo = AddUnit(0xFF10, u"Pseudo");
    Connect(core, 1, stage, 1);
    Connect(stage, 2, far, 1);
    Connect(far, 2, pseudo, 1);
    // A connection to a unit the device does not have is not followed.
    core.Ports[5] = TTestPort{&Link, u"Link", 1, 9u << 16 | 1};
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(OlderDataSet));
    ASSERT_NE(dataSet, nullptr);
    // The relation holds one comma-separated text; the fitter is expected to receive it as two
    // names without the blank after the comma.
    Testing::AddRelation(*dataSet, "IGNORE_RESOURCES", "RESOURCE.POWER, RESOURCE.OLDBUS");

    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    // Four units were added, but the one with id 0xFF10 is not handed over as a part.
    EXPECT_EQ(Script.Parts.size(), 3u);
    EXPECT_EQ(Script.Ignored,
              (std::vector<Platform::UString>{u"RESOURCE.POWER", u"RESOURCE.OLDBUS"}));
    // Distances count the units of the shortest path; the controller unit itself has none.
    EXPECT_EQ(core.Distance, TIOUnitNwCalc::NoPath);
    // Both ends of the path are counted: Core and Stage make 2, and Core, Stage and Far make 3.
    EXPECT_EQ(stage.Distance, 2u);
    EXPECT_EQ(far.Distance, 3u);
    // No distance was handed to the pseudo unit at all, which differs from Core, whose distance
    // was set to the NoPath value.
    EXPECT_FALSE(pseudo.Distance.has_value());
    // Interface 0 is the port on the unit being listed and interface 1 the port at the far end. A
    // link between two fitted units therefore appears twice, once from each side, while the link
    // to the pseudo unit appears once.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ports;
    for (const Hwinfo_ns::THWConfigConnect& connect : Script.Connections)
        ports.emplace_back(connect.GetInterface(0), connect.GetInterface(1));
    // Core 1 - Stage 1, Stage 1 - Core 1, Stage 2 - Far 1, Far 1 - Stage 2, Far 2 - Pseudo 1:
    // the pseudo unit is a connection's end, never a fitted unit.
    EXPECT_EQ(ports, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                         {1, 1}, {1, 1}, {2, 1}, {1, 2}, {2, 1}}));
    // A connection hands out its parts as IHWConfigPart pointers, so the units are cast to that
    // type before the addresses are compared. Part 0 is the near unit and part 1 the far one.
    EXPECT_EQ(Script.Connections[0].GetConfigPart(0), dynamic_cast<Bo_ns::IHWConfigPart*>(&core));
    EXPECT_EQ(Script.Connections[0].GetConfigPart(1), dynamic_cast<Bo_ns::IHWConfigPart*>(&stage));
}

TEST_F(BaseDeviceFittingTest, TheCallbackAndTheUnitsHearTheStartAndTheEnd)
{
    using TProgress = THWFittingProgress;
    const TProgress callback =
        TProgress::Bind<BaseDeviceFittingTest, &BaseDeviceFittingTest::OnProgress>(this);
    EXPECT_TRUE(Device->SetHWFittingCallback(callback));
    // Setting the callback that is already in place reports false, as nothing changes.
    EXPECT_FALSE(Device->SetHWFittingCallback(callback));
    (void)AddUnit(1, u"Core");
    (void)AddUnit(2, u"Stage");

    Script.Result = Hwinfo_ns::IHWFitter::Failed;
    EXPECT_EQ(Device->UpdateHWFitting(1), 3);
    // The start is code 3 with value 2 and the end is code 4 with the result as its value, here 3
    // for the failure. At both moments the callback comes before the units, and the units follow
    // in the order in which they were added.
    EXPECT_EQ(Heard, (std::vector<std::string>{"callback 3 2", "Core 3 2", "Stage 3 2",
                                               "callback 4 3", "Core 4 3", "Stage 4 3"}));
}

TEST_F(BaseDeviceFittingTest, EachRunReplacesThePreviousFitter)
{
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    const std::optional<std::uint32_t> first = Device->GetFitterReference();
    Device->ResetHWFittingState();
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    // The second run also removes the first fitter from the database; otherwise two would be
    // listed here. The assertion stops the test before the access to index 0.
    ASSERT_EQ(Database->GetFitters().Size(), 1u);
    EXPECT_NE(Device->GetFitterReference(), first);
    EXPECT_EQ(Database->GetFitters().GetByIndex(0)->GetID(), Device->GetFitterReference());
    // Alive shows that the replaced fitter was really destroyed and not merely taken out of the
    // list.
    EXPECT_EQ(Script.Alive, 1);
}

TEST_F(BaseDeviceFittingTest, AFitterIdIsNeverGivenTwice)
{
    auto* other = dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    const std::optional<std::uint32_t> first = Device->GetFitterReference();
    ASSERT_TRUE(first.has_value());
    // The database drops fitters by itself, with a data set, say.
    EXPECT_TRUE(Database->DeleteFitter(*first));
    EXPECT_EQ(other->UpdateHWFitting(1), 4);
    // If the freed id were handed out again, the stale reference in Device would lead to the
    // fitter of the other device.
    EXPECT_NE(other->GetFitterReference(), first);

    // The device whose fitter went reads nobody else's and lets its result go with it.
    EXPECT_EQ(Device->FindFitter(), nullptr);
    // The stale reference itself stays as it was. The lookup finds nothing for it, and the state
    // reads 0, so the next request fits again instead of answering 4 from the lost result.
    EXPECT_EQ(Device->GetFitterReference(), first);
    EXPECT_EQ(Device->GetHWFittingState(), 0);
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    // Each of the two devices now has its own fitter, and the new run of Device left the other
    // one's in place.
    EXPECT_EQ(Database->GetFitters().Size(), 2u);
    EXPECT_NE(other->FindFitter(), nullptr);
    EXPECT_EQ(Script.Alive, 2);
}

TEST_F(BaseDeviceFittingTest, DeletingAUnitDropsTheFitterThatFittedIt)
{
    (void)AddUnit(1, u"Core");
    (void)AddUnit(2, u"Stage");
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    ASSERT_EQ(Script.Alive, 1);

    // The fitter was given the units as parts, so removing a unit has to end the fitter and its
    // result as well.
    EXPECT_TRUE(Device->DeleteIOUnit(2));
    EXPECT_EQ(Script.Alive, 0);
    EXPECT_EQ(Device->FindFitter(), nullptr);
    EXPECT_EQ(Device->GetHWFittingState(), 0);
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    // The new run sees Core alone, which shows that the parts are gathered afresh for a run.
    EXPECT_EQ(Script.Parts.size(), 1u);

    // A unit the device does not have changes nothing.
    EXPECT_FALSE(Device->DeleteIOUnit(9));
    EXPECT_EQ(Script.Alive, 1);
    EXPECT_EQ(Device->GetHWFittingState(), 4);
}

TEST_F(BaseDeviceFittingTest, AUnitTakenOutsideTheDevicesOperationsDropsTheFitterToo)
{
    (void)AddUnit(1, u"Core");
    // The unit goes straight into the vector and out of it again, without InsertIOUnit or
    // DeleteIOUnit. The reaction to the removal therefore cannot depend on those two methods.
    TQVObjectVec& units = Device->GetIOUnits();
    auto owned = std::make_unique<TIOUnit>(&units);
    // The plain pointer is taken before release() empties the unique_ptr, because DeleteElem needs
    // it later. After the insertion the vector owns the unit.
    TIOUnit* unit = owned.get();
    (void)unit->SetID(2, 0);
    ASSERT_NE(units.InsertElem(Bo_ns::END, owned.release(), true), nullptr);
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    ASSERT_EQ(Script.Alive, 1);

    // As an undo step takes a unit that an insertion made.
    units.DeleteElem(unit);
    EXPECT_EQ(units.Size(), 1u);
    EXPECT_EQ(Script.Alive, 0);
    EXPECT_EQ(Device->FindFitter(), nullptr);
    EXPECT_EQ(Device->GetHWFittingState(), 0);
}

TEST_F(BaseDeviceFittingTest, WithoutADatabaseTheDeferredRequestsEndInAFailure)
{
    (void)Device->SuspendHWFitting();
    EXPECT_EQ(Device->UpdateHWFitting(1), IBaseDevice::FittingDeferred);
    // The database pointer is global and would stay null for whatever runs next, so it is put back
    // directly after the resume and before the results are checked.
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    EXPECT_EQ(Device->ResumeHWFitting(), 0);
    Hwinfo_ns::SetGlobalHWInfoDB(database);
    // The pending request is answered with state 3 and the count goes to 0. Without that clearing,
    // the next suspension would end in a run that nobody requested.
    EXPECT_EQ(Device->GetHWFittingState(), 3);
    EXPECT_EQ(Device->GetDeferredHWFittingCount(), 0);

    // The failure answered the deferred requests: a suspension without requests runs nothing.
    Device->ResetHWFittingState();
    (void)Device->SuspendHWFitting();
    EXPECT_EQ(Device->ResumeHWFitting(), 0);
    EXPECT_TRUE(Script.Runs.empty());
    EXPECT_EQ(Device->GetHWFittingState(), 0);
}

TEST_F(BaseDeviceFittingTest, AThrowingFitterLeavesNoResultAndNoStrayFitter)
{
    (void)AddUnit(1, u"Core");
    // A first, successful run leaves a fitter whose reference has to survive the broken run below.
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    const std::optional<std::uint32_t> kept = Device->GetFitterReference();
    // Without the reset the kept 4 would answer the next request and the throwing step would not
    // be reached.
    Device->ResetHWFittingState();
    Script.OnRun = [] { throw std::runtime_error("fitter broke"); };
    // The exception reaches the caller, yet the device is left consistent: no result, the earlier
    // reference, and one living fitter, so the one made for the broken run is gone.
    EXPECT_THROW((void)Device->UpdateHWFitting(1), std::runtime_error);
    EXPECT_EQ(Device->GetHWFittingState(), 0);
    EXPECT_EQ(Device->GetFitterReference(), kept);
    EXPECT_EQ(Script.Alive, 1);

    Script.OnRun = nullptr;
    // State 0 allows another attempt without a reset.
    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
}

TEST_F(BaseDeviceFittingTest, WhoHeardTheStartOfABrokenRunHearsItsEnd)
{
    const THWFittingProgress callback =
        THWFittingProgress::Bind<BaseDeviceFittingTest, &BaseDeviceFittingTest::OnProgress>(this);
    (void)Device->SetHWFittingCallback(callback);
    (void)AddUnit(1, u"Core");
    Script.OnRun = [] { throw std::runtime_error("fitter broke"); };

    EXPECT_THROW((void)Device->UpdateHWFitting(1), std::runtime_error);
    // The start was already announced when the run throws, so the same listeners also get the end.
    // Its value 0 means that there is no result, where a failure would give 3.
    EXPECT_EQ(Heard,
              (std::vector<std::string>{"callback 3 2", "Core 3 2", "callback 4 0", "Core 4 0"}));
    EXPECT_EQ(Device->GetHWFittingState(), 0);
}

TEST_F(BaseDeviceFittingTest, MessagesComeFromTheCurrentFitterOnly)
{
    Script.Messages = {u"Port 2 of Stage is not connected", u"Too many units"};
    Device->DelFitter();
    Bo_ns::TObjectsList messages(u"Messages", nullptr);
    messages.Add(Bo_ns::TListObject(u"old"));
    // Without a fitter the list is still emptied, so the entry "old" does not pass for a current
    // message. Asking for messages creates no fitter either, as Alive stays 0.
    Device->GetHWFittingMessageText(&messages);
    EXPECT_TRUE(messages.Empty());
    EXPECT_EQ(Script.Alive, 0);

    EXPECT_EQ(Device->UpdateHWFitting(1), 4);
    Device->GetHWFittingMessageText(&messages);
    ASSERT_EQ(messages.Count(), 2u);
    EXPECT_EQ(messages[1].GetCaption(), u"Too many units");
    // A null list is accepted and ignored.
    Device->GetHWFittingMessageText(nullptr);
}

// ---- Unit connections --------------------------------------------------------------------

TEST_F(BaseDeviceFittingTest, CarriersDecideWhetherTwoUnitsConnect)
{
    // The carriers are the HostUnitID values of the two units. ByName and ToInterface are the
    // expected answers of ConnectPartsInterfaces and ConnectTwoPartsInterfaces, which differ in
    // the last case alone.
    struct TCase
    {
        std::uint32_t CarrierA;
        std::uint32_t CarrierB;
        std::int32_t ByName;
        std::int32_t ToInterface;
    };
    // Unit A is 1 and B is 2; 3, 5 and 6 are other units.
    const TCase cases[] = {
        {0, 0, 1, 1},  // neither carried
        {5, 6, 0, 0},  // carried by two different units
        {5, 5, 1, 1},  // carried by the same unit
        {2, 0, 1, 1},  // A carried by B
        {3, 0, 0, 1},  // A carried by another unit, B by none: only by name refused
    };
    TTestUnit& a = AddUnit(1, u"A");
    TTestUnit& b = AddUnit(2, u"B");
    for (const TCase& c : cases) {
        // Connecting changes the ports, so both units start each case with one free port.
        a.Ports = {{1, TTestPort{&Link, u"Link"}}};
        b.Ports = {{1, TTestPort{&Link, u"Link"}}};
        a.HostUnitID = c.CarrierA;
        b.HostUnitID = c.CarrierB;
        a.ConnectableTo = {1};
        a.ConnectCalls.clear();
        EXPECT_EQ(Device->ConnectPartsInterfaces(&a, &b, u"", 2), c.ByName) << c.CarrierA;
        // The call by name may have taken port 1; it is freed so that the second call is judged by
        // the carriers and not by a used port.
        a.Ports[1].Connected = 0;
        EXPECT_EQ(Device->ConnectTwoPartsInterfaces(&a, &b, 1, 2), c.ToInterface) << c.CarrierA;
        // A refused attempt must not reach the unit at all. In the last case 0 + 1 means one
        // recorded call, and in the second case none.
        const std::size_t made = static_cast<std::size_t>(c.ByName + c.ToInterface);
        ASSERT_EQ(a.ConnectCalls.size(), made) << c.CarrierA;
        if (made != 0) {
            // The fields are the own port, the partner's id, the partner's port and the last
            // argument passed through: port 1 to port 1 of unit 2, with 2.
            EXPECT_EQ(a.ConnectCalls.back(), (TTestUnit::TConnectCall{1, 2, 1, 2}));
        }
    }
}

TEST_F(BaseDeviceFittingTest, OnlyAFreeInterfaceOfTheNameConnects)
{
    TTestPortInterface sync{u"SYNC", {}};
    TTestUnit& a = AddUnit(1, u"A");
    TTestUnit& b = AddUnit(2, u"B");
    // Port 1 has the right name but is already linked to port 1 of unit 3, port 2 goes by another
    // name, and port 3 is free. The link to port 4 of b therefore starts at port 3.
    a.Ports[1] = TTestPort{&Link, u"Link", 1, 3u << 16 | 1};
    a.Ports[2] = TTestPort{&sync, u"Clock"};
    a.Ports[3] = TTestPort{&Link, u"Link"};
    b.Ports[4] = TTestPort{&Link, u"Link"};
    EXPECT_EQ(Device->ConnectPartsInterfaces(&a, &b, u"Clock", 0), 0);
    EXPECT_EQ(Device->ConnectPartsInterfaces(&a, &b, u"Link", 0), 1);
    EXPECT_EQ(a.ConnectCalls, (std::vector<TTestUnit::TConnectCall>{{3, 2, 4, 0}}));
    // A missing unit on either side gives 0 instead of a connection.
    EXPECT_EQ(Device->ConnectPartsInterfaces(&a, nullptr, u"", 0), 0);
    EXPECT_EQ(Device->ConnectTwoPartsInterfaces(nullptr, &b, 4, 0), 0);
}

TEST_F(BaseDeviceFittingTest, AHardwareNameNamesThePartOfTheUnit)
{
    struct TCase
    {
        const char16_t* HardwareName;
        std::uint32_t PartType;
    };
    const TCase cases[] = {
        {u"K7_Core", 21},         // no second "_": the whole name
        {u"K7_Stage_B", 22},      // the variant after the last "_" is dropped
        {u"K7_Stage_Box_B", 23},  // only the last "_" ends the part name
    };
    // The defines go into both data sets, so the lookup works whichever of the two the device
    // reads. Their names are in capitals while the hardware names are not.
    for (const std::uint32_t version : {OlderDataSet, NewestDataSet}) {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
        ASSERT_NE(dataSet, nullptr);
        Testing::AddDefine(*dataSet, u"PARTTYPE.K7_CORE", 21);
        Testing::AddDefine(*dataSet, u"PARTTYPE.K7_STAGE", 22);
        Testing::AddDefine(*dataSet, u"PARTTYPE.K7_STAGE_BOX", 23);
    }
    for (const TCase& c : cases) {
        auto* unit = dynamic_cast<TTestUnit*>(Device->InsertIOUnitByName(c.HardwareName, u"", u""));
        ASSERT_NE(unit, nullptr);
        // For example, "K7_Stage_Box_B" loses "_B", is looked up as PARTTYPE.K7_STAGE_BOX and
        // gives 23.
        EXPECT_EQ(unit->PartType, c.PartType) << Platform::UStringToUtf8(c.HardwareName);
    }
    auto* labelled = dynamic_cast<TTestUnit*>(Device->InsertIOUnitByName(u"K7_Core", u"", u"Rack"));
    ASSERT_NE(labelled, nullptr);
    EXPECT_EQ(labelled->GetLabel(), u"Rack");
}

TEST_F(BaseDeviceFittingTest, AUnitInsertedConnectedIsConnectedToTheGivenUnit)
{
    for (const std::uint32_t version : {OlderDataSet, NewestDataSet}) {
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
        ASSERT_NE(dataSet, nullptr);
        Testing::AddDefine(*dataSet, u"PARTTYPE.K7_STAGE", 22);
        // The interface of the given unit that the new unit connects to.
        Testing::AddDefine(*dataSet, u"K7_STAGE_B.MAIN_PORT", 4);
    }
    TTestUnit& core = AddUnit(1, u"Core");
    core.Ports[4] = TTestPort{&Link, u"Link"};
    // PortsOfPartType is static and would carry its entry into later tests. The destructor clears
    // it even when an assertion leaves the test early.
    struct TForgetPorts
    {
        ~TForgetPorts() { TTestUnit::PortsOfPartType.clear(); }
    } forget;
    // Port 1 is in use already; port 2 is the first free one that accepts the link.
    TTestUnit::PortsOfPartType[22] = {
        {{1, TTestPort{&Link, u"Link", 1, 9u << 16 | 1}}, {2, TTestPort{&Link, u"Link"}}}, {1, 2}};

    auto* stage =
        dynamic_cast<TTestUnit*>(Device->InsertConnectedIOUnit(&core, u"K7_Stage_B", u"Main"));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->PartType, 22u);
    EXPECT_EQ(Device->GetIOUnit(stage->GetID()), stage);
    // The call is made on the new unit: its port 2 goes to port 4 of unit 1. The 4 comes from the
    // define, whose name is the full hardware name with its variant, joined with the "Main" that
    // was passed in.
    EXPECT_EQ(stage->ConnectCalls, (std::vector<TTestUnit::TConnectCall>{{2, 1, 4, 0}}));
    EXPECT_EQ(stage->GetConnectedItem(2), 1u << 16 | 4);
}

// ---- Resource cloud and unit queries -----------------------------------------------------

class BaseDeviceCloudTest : public BaseDeviceFittingTest
{
protected:
    // Units 1, 2 and 3 in a ring, each offering the resource.
    BaseDeviceCloudTest()
        : A(AddUnit(1, u"A"))
        , B(AddUnit(2, u"B"))
        , C(AddUnit(3, u"C"))
    {
        // The amounts below follow these links, and each is scripted from one side only: 1 to 2, 2
        // to 3 and 3 back to 1.
        Connect(A, 1, B, 1);
        Connect(B, 2, C, 1);
        Connect(C, 2, A, 2);
        Script.SetLinkAmount(1, 1, 2, 1, u"RESOURCE.MADI", 64);
        Script.SetLinkAmount(2, 2, 3, 1, u"RESOURCE.MADI", 64);
        Script.SetLinkAmount(3, 2, 1, 2, u"RESOURCE.MADI", 64);
        // Unit 4 gets its information in advance; a test that adds a unit with this id can then
        // have it join the cloud.
        for (const std::uint32_t unit : {1u, 2u, 3u, 4u})
            Script.Infos[{unit, u"RESOURCE.MADI"}] =
                Bo_ns::TResourceValue{1, Bo_ns::TResourceKind::rkDefine};
    }

    static std::vector<std::int32_t> Ids(const Bo_ns::TObjectsList& list)
    {
        std::vector<std::int32_t> ids;
        for (const Bo_ns::TListObject& entry : list)
            ids.push_back(entry.GetID());
        return ids;
    }

    TTestUnit& A;
    TTestUnit& B;
    TTestUnit& C;
};

TEST_F(BaseDeviceCloudTest, ARingIsVisitedOnceAndLoggedForTheOutermostCall)
{
    Bo_ns::TObjectsList cloud(u"Cloud", nullptr);
    // The answer is the number of units added. The walk ends when unit 3 leads back to unit 1,
    // which is already listed. The resource name is given in lower case and still matches.
    EXPECT_EQ(Device->BuildResourceCloud(1, cloud, u"resource.madi", false), 3);
    EXPECT_EQ(Ids(cloud), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(cloud[1].GetCaption(), u"Dev.B");
    EXPECT_EQ(Log.LinesWith(u"Resource Cloud:").size(), 1u);
    EXPECT_EQ(
        Log.LinesWith(u"Resource Cloud: Center= 1, Cloud =1:Dev.A, 2:Dev.B, 3:Dev.C, ").size(), 1u);

    // The centre already in the list: nothing added, nothing logged.
    EXPECT_EQ(Device->BuildResourceCloud(2, cloud, u"RESOURCE.MADI", true), 0);
    EXPECT_EQ(cloud.Count(), 3u);
    EXPECT_EQ(Log.LinesWith(u"Resource Cloud:").size(), 1u);
}

TEST_F(BaseDeviceCloudTest, LinksThatCannotCarryStopTheCloudButSubUnitsJoin)
{
    // Both ways out of unit 1 are closed: the amount towards unit 2 is not applicable, and the
    // link shared with unit 3 loses its amount.
    Script.SetLinkAmount(1, 1, 2, 1, u"RESOURCE.MADI", Bo_ns::VALUE_NOT_APPLICABLE,
                         Bo_ns::TResourceKind::rkCapacity);
    Script.Amounts.erase({3, 2, u"RESOURCE.MADI"});
    TTestUnit& card = AddUnit(4, u"Card");
    // The card has no connected port; it joins solely as a sub-unit of A.
    A.SubUnits = {4};
    (void)card;
    Bo_ns::TObjectsList cloud(u"Cloud", nullptr);
    EXPECT_EQ(Device->BuildResourceCloud(1, cloud, u"RESOURCE.MADI", false), 2);
    EXPECT_EQ(Ids(cloud), (std::vector<std::int32_t>{1, 4}));

    // A unit whose resource information is of another kind is not part of a cloud.
    Script.Infos[{1, u"RESOURCE.MADI"}] = Bo_ns::TResourceValue{1, Bo_ns::TResourceKind::rkRule};
    // A listed centre would give 0 by itself, so the list has to be empty for this 0 to come from
    // the resource kind.
    cloud.Clear();
    EXPECT_EQ(Device->BuildResourceCloud(1, cloud, u"RESOURCE.MADI", true), 0);
}

TEST_F(BaseDeviceCloudTest, AFailingFittingGivesNoCloud)
{
    Script.Result = Hwinfo_ns::IHWFitter::Failed;
    Bo_ns::TObjectsList cloud(u"Cloud", nullptr);
    cloud.Add(Bo_ns::TListObject(7, u"kept", 0));
    // Building a cloud starts a fitting when there is no result, here with option 0. After the
    // failure the entries of the caller remain untouched.
    EXPECT_EQ(Device->BuildResourceCloud(1, cloud, u"RESOURCE.MADI", false), 0);
    EXPECT_EQ(Ids(cloud), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(Script.Runs, (std::vector<std::uint8_t>{0}));
}

TEST_F(BaseDeviceCloudTest, UnitQueriesWalkTheUnitsInOrder)
{
    A.ItemCount = 2;
    C.ItemCount = 3;
    // The sum is 2 + 0 + 3 over the three units; the 5 passed as an argument is unrelated to it.
    EXPECT_EQ(Device->SumUnitItems(5, 0), 5);

    (void)A.SetLabel(u"Core");
    A.PartType = 10;
    Bo_ns::TObjectsList list(u"Units", nullptr);
    ListDeviceIOUnits(Device, list);
    ASSERT_EQ(Ids(list), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(list[0].GetCaption(), u"Core");
    EXPECT_EQ(list[0].GetData(), 10);
    // A null device leaves the list as it was, without clearing it.
    ListDeviceIOUnits(nullptr, list);
    EXPECT_EQ(list.Count(), 3u);
}

TEST_F(BaseDeviceFittingTest, WideScreenIsFoundOnce)
{
    EXPECT_FALSE(Device->IsWidescreen());
    // The answer is kept: a unit added later is not looked at.
    (void)AddUnit(1, u"A");
    EXPECT_FALSE(Device->IsWidescreen());
}

TEST_F(BaseDeviceFittingTest, FileItemsCountOnlyWhenTheDeviceRefersToAFileOfItsOwn)
{
    const Bo_ns::TObjectIDSchema* fileItem = GetIDScheme(109);
    ASSERT_NE(fileItem, nullptr);
    Bo_ns::TItemIDProvider file(5, Project->AsIR(), fileItem);
    Bo_ns::IItemIDProvider* projectFiles = Project->GetIDProviders()->GetProviderForScheme(109);
    const Bo_ns::TQXMItemIDDef definition(fileItem, nullptr, 0);
    TTestUnit& unit = AddUnit(1, u"A");
    TQVObject outside(nullptr, 7, false, 0);
    struct TCase
    {
        const char* Name;
        Bo_ns::IBlockObject* Holder;
        Bo_ns::IItemIDProvider* Provider;
        bool Uses;
    };
    const TCase cases[] = {
        {"no reference", nullptr, nullptr, false},
        {"a file referred to from a unit", &unit, &file, true},
        {"only the project's own provider", &unit, projectFiles, false},
        {"a file referred to from outside the device", &outside, &file, false},
    };
    for (const TCase& c : cases) {
        // The reference lives for one pass of the loop, so an earlier case cannot influence the
        // next answer.
        std::optional<Bo_ns::TItemID> reference;
        if (c.Holder) {
            reference.emplace(c.Holder, Project->AsIR(), nullptr, &definition);
            (void)reference->SetValue(c.Provider->GetIDValue());
            // Confirms that the value led to the intended provider before the device is asked;
            // otherwise an expected false could come from an unresolved reference.
            ASSERT_EQ(reference->GetProvider(nullptr), c.Provider) << c.Name;
        }
        EXPECT_EQ(Device->UsesFileItems(), c.Uses) << c.Name;
    }
}

}  // namespace
