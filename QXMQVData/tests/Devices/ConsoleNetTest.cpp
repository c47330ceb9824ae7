#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestPort;
using Testing::TTestPortInterface;
using Testing::TTestUnit;
using TIDs = std::vector<std::uint32_t>;

// Part types and the unit classes the test units of them get.
constexpr std::uint32_t ConsolePart = 20;   // console unit, class 5
constexpr std::uint32_t FaderPart = 21;     // fader unit, class 2
constexpr std::uint32_t ModulePart = 22;    // module, class 7, a configurable sub-part
constexpr std::uint32_t PanelPart = 23;     // user-interface unit, class 1
constexpr std::uint32_t SubPanelPart = 24;  // class 1, a configurable sub-part
constexpr std::uint32_t PlainPart = 13;     // no class of its own

// A unit held while another unit of its device lists it, as a sub-unit or as a component,
// as a real unit is; it records its destruction.
class TListedUnit : public TTestUnit
{
public:
    TListedUnit(Bo_ns::IBlockObject* parent, TIDs& destroyed)
        : TTestUnit(parent)
        , Destroyed(destroyed)
    {}
    ~TListedUnit() override { Destroyed.push_back(GetID()); }

    std::uint32_t GetHostUnitID() const override { return HolderListing(&TListedUnit::SubUnits); }
    std::uint32_t GetComponentOwnerID() const override
    {
        return HolderListing(&TListedUnit::Components);
    }

    TIDs Components;
    TIDs& Destroyed;

private:
    std::uint32_t HolderListing(TIDs TListedUnit::*list) const
    {
        const auto* units = dynamic_cast<const Bo_ns::TBOBaseVector*>(GetParent());
        for (std::uint32_t index = 0; units && index < units->Size(); ++index) {
            const auto* other = dynamic_cast<const TListedUnit*>(units->GetByIndex(index));
            if (other && std::ranges::count(other->*list, GetID()) > 0)
                return other->GetID();
        }
        return 0;
    }
};

// A family device "Desk" in a project whose database names the console part, the
// configurable console sub-parts and the mount resource; its units are test units.
class ConsoleNetTest : public Testing::ProjectFixture
{
protected:
    ConsoleNetTest()
        : Project(NewProject())
        , Device(NewDevice())
    {
        for (const std::uint32_t version : {OlderDataSet, NewestDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            EXPECT_NE(dataSet, nullptr);
            if (!dataSet)
                continue;
            Testing::AddDefine(*dataSet, u"PartType.PT_CONSOLE_DUMMY", ConsolePart);
            Testing::AddDefine(*dataSet, u"PartType.TestModule", ModulePart);
            Testing::AddDefine(*dataSet, u"PartType.TestSubPanel", SubPanelPart);
            Testing::AddRelation(*dataSet, "CONSOLESUBPART_CONFIGURABLE",
                                 "$PartType.TestModule, $PartType.TestSubPanel");
        }
        Mount.Resources = {Database->GetStringHash(u"RESOURCE.MOUNT")};
        TTestUnit::ClassOfPartType = {
            {ConsolePart, 5}, {FaderPart, 2}, {ModulePart, 7}, {PanelPart, 1}, {SubPanelPart, 1}};
    }
    ~ConsoleNetTest() override { TTestUnit::ClassOfPartType.clear(); }

    TNetDevice* NewDevice()
    {
        return dynamic_cast<TNetDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
    }

    TTestUnit& AddUnit(std::uint32_t id, std::uint32_t partType, TNetDevice* device = nullptr)
    {
        auto* unit =
            dynamic_cast<TTestUnit*>((device ? device : Device)->InsertIOUnit(partType, id, 0, 0));
        EXPECT_NE(unit, nullptr) << id;
        return *unit;
    }

    // Links a port of the one unit with a port of the other, both of the interface type.
    static void Link(TTestUnit& unit,
                     std::uint32_t port,
                     TTestUnit& other,
                     std::uint32_t otherPort,
                     TTestPortInterface& type)
    {
        unit.Ports[port] = TTestPort{&type, type.Type, 1, other.GetID() << 16 | otherPort};
        other.Ports[otherPort] = TTestPort{&type, type.Type, 1, unit.GetID() << 16 | port};
    }

    TConsoleNets& Consoles() { return Device->GetConsoles(); }

    TConsoleNet* ConsoleOf(TTestUnit& unit)
    {
        return dynamic_cast<TConsoleNet*>(unit.GetDevice()->GetConsoles().FindByUnit(&unit));
    }

    // The ids of the consoles an iteration yields, in order.
    static TIDs IterateIDs(TConsoleNets& consoles)
    {
        TIDs ids;
        for (auto it = consoles.Begin(); it != consoles.End(); ++it)
            ids.push_back((*it)->GetID());
        return ids;
    }

    static TIDs ListedIDs(const Bo_ns::TObjectsList& list)
    {
        TIDs ids;
        for (const Bo_ns::TListObject& entry : list)
            ids.push_back(static_cast<std::uint32_t>(entry.GetID()));
        return ids;
    }

    Testing::TTestDeviceClasses Classes;
    std::unique_ptr<TQVProject> Project;
    TNetDevice* Device;
    TTestPortInterface Mount{u"MOUNT", {u"MOUNT"}};
    TTestPortInterface Cable{u"CABLE", {u"CABLE"}};
};

TEST_F(ConsoleNetTest, TheFirstIterationMakesOneConsolePerConsoleUnit)
{
    // Units whose class is set as a read gives it, without a type setting.
    TTestUnit& left = AddUnit(3, PlainPart);
    TTestUnit& fader = AddUnit(5, PlainPart);
    TTestUnit& right = AddUnit(7, PlainPart);
    left.UnitClass = 5;
    left.MixerID = 2;
    fader.UnitClass = 2;
    right.UnitClass = 5;
    EXPECT_EQ(Consoles().Size(), 0u);
    EXPECT_FALSE(Consoles().IsCreated());

    EXPECT_EQ(IterateIDs(Consoles()), (TIDs{3, 7}));
    EXPECT_TRUE(Consoles().IsCreated());
    ASSERT_NE(ConsoleOf(left), nullptr);
    ASSERT_NE(ConsoleOf(right), nullptr);
    EXPECT_EQ(ConsoleOf(left)->GetIOUnit(), &left);
    EXPECT_EQ(ConsoleOf(left)->GetMixerID(), 2);
    EXPECT_EQ(ConsoleOf(right)->GetMixerID(), IVirtualMixerVirtualChild::NoMixer);
    EXPECT_EQ(ConsoleOf(fader), nullptr);

    Consoles().CreateDeviceConsoles(nullptr);
    EXPECT_EQ(IterateIDs(Consoles()), (TIDs{3, 7}));
    // A unit named again gets no second console either; one that became a console unit
    // unnoticed, as a read one does, gets its console when it is named.
    Consoles().CreateDeviceConsoles(&left);
    EXPECT_EQ(Consoles().Size(), 2u);
    TTestUnit& late = AddUnit(9, PlainPart);
    late.UnitClass = 5;
    late.MixerID = 1;
    Consoles().CreateDeviceConsoles(&fader);
    Consoles().CreateDeviceConsoles(&late);
    EXPECT_EQ(IterateIDs(Consoles()), (TIDs{3, 7, 9}));
    EXPECT_EQ(ConsoleOf(late)->GetMixerID(), 1);
}

TEST_F(ConsoleNetTest, AConsoleTakesItsUnitsMixerThroughItsProperty)
{
    TTestUnit& unit = AddUnit(4, ConsolePart);
    TConsoleNet* console = ConsoleOf(unit);
    ASSERT_NE(console, nullptr);

    EXPECT_TRUE(unit.SetMixerID(3));
    EXPECT_EQ(console->GetMixerID(), 3);
    Bo_ns::TQXMPropertyData value;
    EXPECT_TRUE(console->GetPropertyValue(u"MixerID", value));
    // The same mixer once more is no change.
    EXPECT_FALSE(console->SetMixerID(3));
    EXPECT_TRUE(console->SetMixerID(1));
    EXPECT_EQ(console->GetMixerID(), 1);
    // Only console units hand their mixer on.
    TTestUnit& fader = AddUnit(5, FaderPart);
    Consoles().SetConsoleMixer(&fader, 0);
    Consoles().SetConsoleMixer(nullptr, 0);
    EXPECT_EQ(console->GetMixerID(), 1);
}

TEST_F(ConsoleNetTest, ElementsReadFromAStreamGiveWayToTheUnitsConsoles)
{
    (void)AddUnit(3, ConsolePart);
    (void)AddUnit(5, ConsolePart);
    ASSERT_EQ(IterateIDs(Consoles()), (TIDs{3, 5}));
    const Testing::TBytes bytes = Write(Consoles());
    TNetDevice* other = NewDevice();
    ASSERT_NE(other, nullptr);
    TTestUnit& kept = AddUnit(5, ConsolePart, other);
    TTestUnit& added = AddUnit(9, ConsolePart, other);
    TConsoleNets& consoles = other->GetConsoles();
    ASSERT_EQ(IterateIDs(consoles), (TIDs{5, 9}));

    ASSERT_EQ(Read(bytes, consoles), Bo_ns::frOk);
    EXPECT_FALSE(consoles.IsCreated());
    ASSERT_EQ(consoles.Size(), 2u);
    for (std::uint32_t index = 0; index < consoles.Size(); ++index) {
        auto* read = dynamic_cast<TConsoleNet*>(consoles.GetByIndex(index));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetIOUnit(), nullptr);
    }

    // No two consoles share an id, and each has its unit.
    EXPECT_EQ(IterateIDs(consoles), (TIDs{5, 9}));
    EXPECT_EQ(ConsoleOf(kept)->GetID(), 5u);
    EXPECT_EQ(ConsoleOf(added)->GetID(), 9u);

    // Emptied otherwise, the vector makes them anew too.
    consoles.Clear();
    EXPECT_FALSE(consoles.IsCreated());
    EXPECT_EQ(IterateIDs(consoles), (TIDs{5, 9}));
}

TEST_F(ConsoleNetTest, TheUnitsTextNamesTheConsoleElseItsID)
{
    TTestUnit& unit = AddUnit(3, ConsolePart);
    TConsoleNet* console = ConsoleOf(unit);
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->GetTypeText(), u"Console");
    const struct
    {
        const char16_t* UnitText;
        const char16_t* Expected;
    } cases[] = {
        {u"", u"Console 3"},
        {u"Desk Left", u"Desk Left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.UnitText));
        unit.Name = c.UnitText;
        EXPECT_EQ(console->GetInfoText(), c.Expected);
        EXPECT_EQ(console->GetLabel(), c.Expected);
    }
}

TEST_F(ConsoleNetTest, TheConsolesLabelIsItsUnits)
{
    TTestUnit& unit = AddUnit(3, ConsolePart);
    TConsoleNet* console = ConsoleOf(unit);
    ASSERT_NE(console, nullptr);
    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    ASSERT_NE(undo, nullptr);

    undo->BeginEditOperation();
    EXPECT_TRUE(console->SetLabel(u"Left"));
    undo->EndEditOperation(u"label");
    EXPECT_EQ(unit.GetLabelValue()->GetText(), u"Left");
    EXPECT_EQ(console->GetLabelValue(), unit.GetLabelValue());
    // The unit records the change as its own.
    const std::vector<std::string> labels = Testing::LastUndoLabels(*undo);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].rfind("Set", 0), 0u) << labels[0];
    EXPECT_NE(labels[0].find("Left"), std::string::npos) << labels[0];

    // A console without unit keeps an empty label of its own and takes none.
    TConsoleNet loose(nullptr);
    EXPECT_FALSE(loose.SetLabel(u"Right"));
    ASSERT_NE(loose.GetLabelValue(), nullptr);
    EXPECT_TRUE(loose.GetLabelValue()->GetText().empty());
    EXPECT_EQ(loose.GetInfoText(), u"Console 0");
}

TEST_F(ConsoleNetTest, AClassChangeDeletesAndRemakesTheConsole)
{
    TTestUnit& unit = AddUnit(4, ConsolePart);
    ASSERT_EQ(IterateIDs(Consoles()), (TIDs{4}));

    ASSERT_TRUE(unit.SetTypeID(FaderPart, 0, 0, 0));
    EXPECT_EQ(unit.GetUnitClass(), 2);
    EXPECT_EQ(ConsoleOf(unit), nullptr);
    EXPECT_EQ(Consoles().Size(), 0u);

    ASSERT_TRUE(unit.SetTypeID(ConsolePart, 0, 0, 0));
    EXPECT_EQ(IterateIDs(Consoles()), (TIDs{4}));
    ASSERT_NE(ConsoleOf(unit), nullptr);
    EXPECT_EQ(ConsoleOf(unit)->GetIOUnit(), &unit);

    // A change between two other classes touches nothing.
    EXPECT_EQ(Consoles().OnUnitClassChanged(&unit, 5, 5), 0);
    EXPECT_EQ(Consoles().OnUnitClassChanged(&unit, 1, 2), 0);
    EXPECT_EQ(Consoles().Size(), 1u);
}

// A console unit 1 with units mounted in it through its mount ports; all is whether every
// sub-part is asked for.
class ConsoleSubPartsTest : public ConsoleNetTest
{
protected:
    ConsoleSubPartsTest()
        : Console(AddUnit(1, ConsolePart))
        , Fader(AddUnit(2, FaderPart))
        , Module(AddUnit(3, ModulePart))
        , Twice(AddUnit(4, FaderPart))
        , Cabled(AddUnit(5, FaderPart))
        , CarriedSub(AddUnit(6, SubPanelPart))
        , CarriedPanel(AddUnit(7, PanelPart))
        , Nested(AddUnit(8, PanelPart))
    {
        Link(Console, 1, Fader, 11, Mount);
        Link(Console, 2, Module, 12, Mount);
        // One unit on two mount ports.
        Link(Console, 3, Twice, 13, Mount);
        Link(Console, 4, Twice, 14, Mount);
        // A cable is no mount.
        Link(Console, 5, Cabled, 15, Cable);
        Link(Console, 6, CarriedSub, 16, Mount);
        Link(Console, 7, CarriedPanel, 17, Mount);
        CarriedSub.HostUnitID = 1;
        CarriedPanel.HostUnitID = 1;
        // Mounted in the fader, and back into it and into the console: a cycle.
        Link(Fader, 21, Nested, 31, Mount);
        Link(Nested, 32, Fader, 22, Mount);
        Link(Nested, 33, Console, 8, Mount);
        // A mount port with nothing connected.
        Console.Ports[9] = TTestPort{&Mount, u"MOUNT", 0, 0};
    }

    TTestUnit& Console;
    TTestUnit& Fader;
    TTestUnit& Module;
    TTestUnit& Twice;
    TTestUnit& Cabled;
    TTestUnit& CarriedSub;
    TTestUnit& CarriedPanel;
    TTestUnit& Nested;
};

TEST_F(ConsoleSubPartsTest, TheMountedUnitsEachOnceAndTheirMountedOnesAfterThem)
{
    TConsoleNet* console = ConsoleOf(Console);
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->GetSubPartTypes().Count(), 2u);
    const struct
    {
        bool All;
        TIDs Expected;
    } cases[] = {
        {false, {2, 8, 4}},
        // Modules and the carried units of a configurable sub-part type too.
        {true, {2, 8, 3, 4, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.All);
        Bo_ns::TObjectsList list(u"mounted", nullptr);
        EXPECT_EQ(console->CollectSubParts(&Console, list, c.All),
                  static_cast<std::int32_t>(c.Expected.size()));
        EXPECT_EQ(ListedIDs(list), c.Expected);
        // Each entry holds its unit and the port it is mounted by.
        ASSERT_FALSE(list.Empty());
        EXPECT_EQ(list[0].GetObject<Bo_ns::IBlockObject>(),
                  static_cast<Bo_ns::IBlockObject*>(&Fader));
        EXPECT_EQ(list[0].GetData(), 11);
    }

    // A unit already listed is neither listed again nor walked into: the unit mounted in it
    // is found on the console's own port.
    Bo_ns::TObjectsList list(u"mounted", nullptr);
    list.Add(Bo_ns::TListObject(2, u"", 0));
    EXPECT_EQ(console->CollectSubParts(&Console, list, false), 2);
    EXPECT_EQ(ListedIDs(list), (TIDs{2, 4, 8}));
    EXPECT_EQ(console->CollectSubParts(nullptr, list, false), 0);
}

TEST_F(ConsoleSubPartsTest, TheMountPathLeadsFromAUnitToItsNearestConsole)
{
    // Mounted in the module, which is mounted in the console.
    TTestUnit& deep = AddUnit(9, PanelPart);
    Link(Module, 41, deep, 51, Mount);
    const auto pathOf = [this](TTestUnit& unit) {
        TMountPath path{{99, 99}};
        const std::uint32_t count = Device->FindMountPath(unit, u"RESOURCE.MOUNT", path);
        EXPECT_EQ(count + 1, path.size());
        std::vector<std::pair<std::uint32_t, std::uint32_t>> steps;
        for (std::size_t index = 1; index < path.size(); ++index)
            steps.emplace_back(path[index].Port, path[index].Unit);
        return steps;
    };
    using TSteps = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    EXPECT_EQ(pathOf(Fader), (TSteps{{1, 1}}));
    EXPECT_EQ(pathOf(deep), (TSteps{{41, 3}, {2, 1}}));
    // Reached through the fader too, but the console holds it directly.
    EXPECT_EQ(pathOf(Nested), (TSteps{{8, 1}}));
    EXPECT_EQ(pathOf(Console), TSteps{});
    EXPECT_EQ(pathOf(Cabled), TSteps{});
}

TEST_F(ConsoleSubPartsTest, TheUnitsMountedBelowAUnitNeverIncludeTheWayUp)
{
    TTestUnit& deep = AddUnit(9, PanelPart);
    Link(Module, 41, deep, 51, Mount);
    const struct
    {
        std::uint32_t Unit;
        bool Recursive;
        TIDs Expected;
        TIDs Ports;
    } cases[] = {
        {1, false, {2, 3, 4, 6, 7, 8}, {1, 2, 3, 6, 7, 8}},
        {1, true, {2, 8, 3, 9, 4, 6, 7}, {1, 21, 2, 41, 3, 6, 7}},
        {2, true, {8}, {21}},
        {3, true, {9}, {41}},
        {9, true, {}, {}},
        {77, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Unit);
        Bo_ns::TObjectsList list(u"mounted", nullptr);
        EXPECT_EQ(Device->ListMountedUnits(c.Unit, list, u"RESOURCE.MOUNT", c.Recursive),
                  c.Expected.size());
        EXPECT_EQ(ListedIDs(list), c.Expected);
        TIDs ports;
        for (const Bo_ns::TListObject& entry : list)
            ports.push_back(static_cast<std::uint32_t>(entry.GetData()));
        EXPECT_EQ(ports, c.Ports);
    }
    Bo_ns::TObjectsList list(u"mounted", nullptr);
    (void)Device->ListMountedUnits(1, list, u"RESOURCE.MOUNT", false);
    EXPECT_EQ(list[0].GetObject<Bo_ns::IBlockObject>(), static_cast<Bo_ns::IBlockObject*>(&Fader));
}

TEST_F(ConsoleSubPartsTest, DeletingTheConsoleOfAUnitDeletesTheUnitsMountedInIt)
{
    Consoles().DeleteConsoleOfUnit(&Console);

    EXPECT_EQ(Consoles().Size(), 0u);
    EXPECT_NE(Device->GetIOUnit(1), nullptr);
    for (const std::uint32_t gone : {2u, 4u, 8u})
        EXPECT_EQ(Device->GetIOUnit(gone), nullptr) << gone;
    for (const std::uint32_t kept : {3u, 5u, 6u, 7u})
        EXPECT_NE(Device->GetIOUnit(kept), nullptr) << kept;

    // A unit without console, or no console unit at all, deletes nothing.
    Consoles().DeleteConsoleOfUnit(&Console);
    Consoles().DeleteConsoleOfUnit(&Module);
    Consoles().DeleteConsoleOfUnit(nullptr);
    EXPECT_EQ(Device->GetIOUnits().Size(), 5u);
}

TEST_F(ConsoleSubPartsTest, DeletingTheConsoleDeletesItsUnitAndTheMountedOnes)
{
    TConsoleNet* console = ConsoleOf(Console);
    ASSERT_NE(console, nullptr);
    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    undo->BeginEditOperation();
    EXPECT_TRUE(Device->DeleteConsoleNet(console));
    undo->EndEditOperation(u"delete");

    EXPECT_EQ(Consoles().Size(), 0u);
    for (const std::uint32_t gone : {1u, 2u, 4u, 8u})
        EXPECT_EQ(Device->GetIOUnit(gone), nullptr) << gone;
    const std::vector<std::string> labels = Testing::LastUndoLabels(*undo);
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                            [](const std::string& label) {
                                return label.rfind("Delete ConsoleNet", 0) == 0;
                            }),
              1);
    // The console went with its unit.
    EXPECT_FALSE(Device->DeleteConsoleNet(console));
}

TEST_F(ConsoleNetTest, TheSkipFlagLeavesTheConsolesAsTheyAre)
{
    (void)AddUnit(3, ConsolePart);
    (void)AddUnit(5, ConsolePart);
    ASSERT_EQ(IterateIDs(Consoles()), (TIDs{3, 5}));
    TNetDevice* other = NewDevice();
    ASSERT_NE(other, nullptr);

    // Written with the flag, the consoles are an empty vector.
    EXPECT_EQ(Write(Consoles(), Bo_ns::bffValuesOnly), Write(other->GetConsoles()));
    // Read with it, the elements in the stream are passed over.
    const Testing::TBytes full = Write(Consoles());
    EXPECT_EQ(Read(full, Consoles(), Bo_ns::bffValuesOnly), Bo_ns::frBlockTooLong);
    EXPECT_TRUE(Consoles().IsCreated());
    ASSERT_EQ(Consoles().Size(), 2u);
    for (std::uint32_t index = 0; index < 2; ++index) {
        auto* console = dynamic_cast<TConsoleNet*>(Consoles().GetByIndex(index));
        ASSERT_NE(console, nullptr);
        EXPECT_NE(console->GetIOUnit(), nullptr);
    }
}

TEST_F(ConsoleNetTest, AddingAConsoleAddsAConsoleUnit)
{
    (void)AddUnit(1, PanelPart);
    Bo_ns::IUndoManager* undo = Project->GetUndoManager();
    undo->BeginEditOperation();
    Bo_ns::IBlockObject* added = Consoles().Insert(Bo_ns::END);
    undo->EndEditOperation(u"insert");

    auto* console = dynamic_cast<TConsoleNet*>(added);
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->GetIOUnit(), nullptr);
    EXPECT_EQ(console->GetIOUnit(), Device->GetIOUnit(2));
    EXPECT_EQ(console->GetIOUnit()->GetTypeID(), ConsolePart);
    EXPECT_EQ(console->GetID(), 2u);
    EXPECT_EQ(IterateIDs(Consoles()), (TIDs{2}));
    const std::vector<std::string> labels = Testing::LastUndoLabels(*undo);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].rfind("Insert IOUnit", 0), 0u) << labels[0];

    // A unit of the console part that is no console unit gets no console.
    TTestUnit::ClassOfPartType[ConsolePart] = 1;
    EXPECT_EQ(Consoles().Insert(Bo_ns::END), nullptr);
    EXPECT_EQ(Device->GetIOUnits().Size(), 3u);
    EXPECT_EQ(Consoles().Size(), 1u);
}

TEST_F(ConsoleNetTest, UnitsThatOutliveTheirDeviceOrGoWithItLeaveNothingBehind)
{
    TTestUnit& held = AddUnit(3, ConsolePart);
    TTestUnit& console = AddUnit(5, ConsolePart);
    TTestUnit& fader = AddUnit(6, FaderPart);
    Link(console, 1, fader, 1, Mount);
    (void)AddUnit(7, ConsolePart);
    ASSERT_EQ(IterateIDs(Consoles()), (TIDs{3, 5, 7}));
    // Taken out as an undo step takes a unit: it still names the device's vector.
    TQVObjectVec& units = Device->GetIOUnits();
    (void)units.Remove(held);
    std::unique_ptr<Bo_ns::IBlockObject> kept(&held);

    // Deleting the units one by one takes each console and its mounted units along.
    Device->DelUnits();
    EXPECT_EQ(units.Size(), 0u);
    EXPECT_EQ(IterateIDs(Consoles()), (TIDs{3}));
    (void)AddUnit(8, ConsolePart);
    Project->GetNetDevices()->DeleteElem(Device);
    Device = nullptr;
    kept.reset();
}

TEST_F(ConsoleNetTest, DeletingTheUnitsTakesEachHeldUnitAfterItsHolder)
{
    TIDs destroyed;
    TQVObjectVec& units = Device->GetIOUnits();
    // The held units come first; 2 is a sub-unit of 1, 4 a component of 3.
    for (const std::uint32_t id : {2u, 4u, 1u, 3u, 5u}) {
        auto unit = std::make_unique<TListedUnit>(&units, destroyed);
        (void)unit->SetID(id, 0);
        if (id == 1)
            unit->SubUnits = {2};
        if (id == 3)
            unit->Components = {4};
        ASSERT_NE(units.InsertElem(Bo_ns::END, unit.release(), true), nullptr);
    }

    Device->DelUnits();
    EXPECT_EQ(units.Size(), 0u);
    EXPECT_EQ(destroyed, (TIDs{1, 2, 3, 4, 5}));
}

}  // namespace
