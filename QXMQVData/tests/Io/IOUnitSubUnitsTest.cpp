/*
 * Exercises a desk unit that builds further units when it is created: sub-units joined by a cable,
 * a component, and a power supply at port 6. The tests create units in one device, cable them with
 * ConnectPart, then change the mode, rebuild or delete the desk, and compare the cable ends with
 * Far and Packed. A second fixture puts the id of a foreign unit into the desk's list, to show
 * that rebuilding, mixer changes and deletion leave that unit alone.
 */
#include "PortsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;

class IOUnitSubUnitsTest : public Testing::PortsFixture
{
protected:
    // The desk's modes: both function blocks, or block 0 alone.
    static constexpr std::uint32_t DeskTwo = 3;
    static constexpr std::uint32_t DeskOne = 1;

    // FindChildUnit answers with the owner itself for number 0, so both null and the owner count
    // as no child. The helper throws because a gtest ASSERT needs a function that returns void,
    // and this one returns a reference.
    static TIOUnit& Child(TIOUnit& owner, std::uint32_t number)
    {
        TIOUnit* unit = owner.FindChildUnit(number);
        if (!unit || unit == &owner)
            throw std::runtime_error("no child unit");
        return *unit;
    }
};

TEST_F(IOUnitSubUnitsTest, ADeskBuildsItsSubUnitsComponentAndRelatedPart)
{
    TIOUnit& desk = Unit(DeskType);
    // Entry 1 names a type without part: it is skipped, the others are built.
    EXPECT_EQ(Log.LinesWith(u"Init Sub-Units: entry 1 of type 299 skipped, no unit").size(), 1u);
    EXPECT_EQ(desk.FindChildUnit(1), nullptr);
    TIOUnit& second = Child(desk, 2);
    TIOUnit& third = Child(desk, 3);
    EXPECT_EQ(second.GetTypeID(), PeerType);
    EXPECT_EQ(second.GetMetaUnitId(), desk.GetID());
    EXPECT_EQ(second.GetMixerID(), desk.GetMixerID());
    EXPECT_EQ(desk.GetSubunits()->Size(), 2u);
    // The entry's own cable between the sub-units, made automatically.
    EXPECT_EQ(Far(third, 1), Packed(second, 1));
    EXPECT_EQ(AutoFlag(third, 1), 1u);

    TIOUnit* component = desk.FindComponent(4);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetComponentID(), 4);
    EXPECT_EQ(component->GetPropValue<std::uint32_t>(u"PackageID", false), desk.GetID());
    EXPECT_EQ(desk.FindChildUnit(4), component);
    // The number is compared whole.
    EXPECT_EQ(desk.FindComponent(0x10004), nullptr);
    EXPECT_EQ(desk.FindComponent(0), &desk);
    EXPECT_EQ(desk.FindChildUnit(0), &desk);
    // As the painter asks: the unit itself is no sub-unit of its own.
    EXPECT_EQ(desk.FindSubUnit(2), &second);
    EXPECT_EQ(desk.FindSubUnit(4), component);
    EXPECT_EQ(desk.FindSubUnit(1), nullptr);
    EXPECT_EQ(desk.FindSubUnit(0), nullptr);

    // The related power supply at port 6, at its port 1.
    TIOUnit* psu = desk.GetConnectedUnit(6);
    ASSERT_NE(psu, nullptr);
    EXPECT_EQ(psu->GetTypeID(), OtherPsuType);
    EXPECT_EQ(Far(*psu, 1), Packed(desk, 6));
    EXPECT_EQ(AutoFlag(*psu, 1), 1u);
}

TEST_F(IOUnitSubUnitsTest, AFreeUnitOfTheRelatedTypeIsTakenBeforeANewOne)
{
    TIOUnit& psu = Unit(OtherPsuType);
    // Counted with the free power supply already in the device, so a second one made by the desk
    // would show as before + 5 instead of before + 4.
    const std::uint32_t before = UnitCount();
    TIOUnit& desk = Unit(DeskType);
    EXPECT_EQ(desk.GetConnectedUnit(6), &psu);
    // The desk, its sub-units 2 and 3 and its component.
    EXPECT_EQ(UnitCount(), before + 4);
}

TEST_F(IOUnitSubUnitsTest, ADefaultUnitHasNoSubUnitsComponentsOrRelatedParts)
{
    const std::uint32_t before = UnitCount();
    TIOUnit& desk = Unit(DeskType, 0xFF00);
    EXPECT_TRUE(desk.IsDefaultUnit());
    EXPECT_EQ(desk.GetSubunits()->Size(), 0u);
    EXPECT_EQ(desk.FindComponent(4), nullptr);
    EXPECT_EQ(desk.GetConnectedUnit(6), nullptr);
    EXPECT_EQ(UnitCount(), before + 1);
}

TEST_F(IOUnitSubUnitsTest, AModeSwitchKeepsTheListedSubUnitsWithTheUsersCables)
{
    TIOUnit& desk = Unit(DeskType);
    TIOUnit& peer = Unit(PeerType);
    TIOUnit& clock = Unit(PeerType);
    TIOUnit& second = Child(desk, 2);
    // The mode switch deletes sub-unit 3, so its id is kept as a number instead of a reference
    // that would dangle.
    const std::uint32_t thirdID = Child(desk, 3).GetID();
    // One cable through the desk's mapped port, one straight to the sub-unit.
    ASSERT_TRUE(peer.ConnectPart(1, desk, 5, 0));
    ASSERT_TRUE(clock.ConnectPart(3, second, 3, 0));

    Bo_ns::IUndoManager* undo = desk.GetUndoManager();
    ASSERT_NE(undo, nullptr);
    undo->BeginEditOperation();
    ASSERT_TRUE(desk.SetModeBits(DeskOne, 0xFFFFFFFF));
    undo->EndEditOperation(u"Mode");
    // The deletion recorded the device's unit list, the rebuild the list of sub-units.
    ASSERT_NE(undo->GetLastStep(), nullptr);
    EXPECT_GE(
        undo->GetLastStep()->CountSaved(dynamic_cast<const Bo_ns::IDataID*>(&Device->GetIOUnits())),
        1);
    EXPECT_GE(
        undo->GetLastStep()->CountSaved(dynamic_cast<const Bo_ns::IDataID*>(desk.GetSubunits())),
        1);
    EXPECT_EQ(desk.FindChildUnit(3), nullptr);
    EXPECT_EQ(Device->GetIOUnit(thirdID), nullptr);
    // Comparing addresses shows that the unit object itself is kept; had it been deleted and built
    // anew, the reference second would dangle in the lines below.
    EXPECT_EQ(&Child(desk, 2), &second);
    EXPECT_EQ(desk.GetSubunits()->Size(), 1u);
    EXPECT_NE(desk.FindComponent(4), nullptr);
    // The user plugged into port 5 of the desk, but the cable is held at port 2 of the sub-unit:
    // MappedPort gives 5 for that port, and the peer's far end is (second, 2), not (desk, 5).
    EXPECT_EQ(Far(second, 2), Packed(peer, 1));
    EXPECT_EQ(Far(peer, 1), Packed(second, 2));
    EXPECT_EQ(MappedPort(second, 2), 5u);
    EXPECT_EQ(Far(second, 3), Packed(clock, 3));
    EXPECT_EQ(Far(clock, 3), Packed(second, 3));
    // The automatic cable to the deleted sub-unit went with it.
    EXPECT_EQ(Far(second, 1), 0u);
    // The rebuild's bracket is closed.
    EXPECT_FALSE(desk.IsUpdating());
    EXPECT_FALSE(Device->IsUnitUpdating());
}

TEST_F(IOUnitSubUnitsTest, APowerSupplyAtTheRelatedPortIsNeverDetached)
{
    TIOUnit& desk = Unit(DeskType);
    ASSERT_TRUE(desk.DisconnectPort(6));
    TIOUnit& psu = Unit(PsuType);
    ASSERT_TRUE(psu.ConnectPart(1, desk, 6, 0));
    // Counted after the cabling, so the InitRelatedParts call must add nothing: a replacement unit
    // would raise the number by one.
    const std::uint32_t before = UnitCount();
    desk.InitRelatedParts(desk.GetPartInfo(), nullptr);
    EXPECT_EQ(desk.GetConnectedUnit(6), &psu);
    EXPECT_EQ(UnitCount(), before);
}

TEST_F(IOUnitSubUnitsTest, DeletingADeskTakesItsSubUnitsAndEveryCable)
{
    TIOUnit& desk = Unit(DeskType);
    TIOUnit& peer = Unit(PeerType);
    const std::uint32_t secondID = Child(desk, 2).GetID();
    ASSERT_TRUE(peer.ConnectPart(1, desk, 5, 0));
    // The power supply is a related part and not a sub-unit, so it outlives the desk. The pointer
    // is still read after the deletion, when its cable is gone.
    TIOUnit* psu = desk.GetConnectedUnit(6);
    ASSERT_NE(psu, nullptr);
    ASSERT_TRUE(Device->DeleteIOUnit(desk.GetID()));
    EXPECT_EQ(Device->GetIOUnit(secondID), nullptr);
    EXPECT_EQ(Connections(peer), 0u);
    EXPECT_EQ(Connections(*psu), 0u);
}

/// A desk whose list of sub-units still holds the id of one that went, and a unit added later
/// that took the free id, cabled to another unit.
class IOUnitStaleSubUnitTest : public IOUnitSubUnitsTest
{
protected:
    // Members are initialised in the order of their declaration, Desk before StrayID, so the
    // lowest unique id is looked up after the desk's own units have taken theirs. The id enters
    // the desk's list before a unit with it exists.
    IOUnitStaleSubUnitTest()
        : Desk(Unit(DeskType))
        , StrayID(Device->GetIOUnits().GetLowestUniqueID(1))
    {
        (void)Desk.GetSubunits()->Insert(Bo_ns::END, StrayID);
        Stray = &Unit(PeerType, StrayID);
        Other = &Unit(PeerType);
        EXPECT_TRUE(Other->ConnectPart(1, *Stray, 2, 0));
    }

    // The added unit is still there with its cable and its own mixer.
    void ExpectStrayKept(std::uint8_t mixer)
    {
        // ASSERT comes first because the following lines dereference Stray, which would dangle if
        // the unit had gone. It leaves this helper, not the calling test.
        ASSERT_EQ(Device->GetIOUnit(StrayID), Stray);
        EXPECT_EQ(Far(*Stray, 2), Packed(*Other, 1));
        EXPECT_EQ(Far(*Other, 1), Packed(*Stray, 2));
        EXPECT_EQ(Stray->GetMixerID(), mixer);
    }

    TIOUnit& Desk;
    const std::uint32_t StrayID;
    TIOUnit* Stray = nullptr;
    TIOUnit* Other = nullptr;
};

TEST_F(IOUnitStaleSubUnitTest, RebuildingTheSubUnitsDropsTheIdAndLeavesTheUnitThatTookIt)
{
    const std::uint8_t mixer = Stray->GetMixerID();
    Desk.InitSubUnits(Desk.GetPartInfo());
    ExpectStrayKept(mixer);
    EXPECT_EQ(Desk.GetSubunits()->Size(), 2u);
    EXPECT_NE(Desk.FindChildUnit(2), nullptr);
    EXPECT_NE(Desk.FindChildUnit(2), Stray);
}

TEST_F(IOUnitStaleSubUnitTest, TheDesksMixerIsNotHandedToTheUnitThatTookTheId)
{
    const std::uint8_t mixer = Stray->GetMixerID();
    // Picks a number that differs from the present one, 1 for mixer 0 and otherwise 0, so the call
    // makes a real change that sub-unit 2 must follow.
    const std::uint8_t deskMixer = Desk.GetMixerID() == 0 ? 1 : 0;
    ASSERT_TRUE(Desk.SetMixerID(deskMixer));
    EXPECT_EQ(Child(Desk, 2).GetMixerID(), deskMixer);
    ExpectStrayKept(mixer);
}

TEST_F(IOUnitStaleSubUnitTest, DeletingTheDeskLeavesTheUnitThatTookTheId)
{
    const std::uint8_t mixer = Stray->GetMixerID();
    const std::uint32_t secondID = Child(Desk, 2).GetID();
    ASSERT_TRUE(Device->DeleteIOUnit(Desk.GetID()));
    EXPECT_EQ(Device->GetIOUnit(secondID), nullptr);
    ExpectStrayKept(mixer);
}

TEST_F(IOUnitStaleSubUnitTest, TheUnitThatTookTheIdHasNoParent)
{
    // An id in a desk's list is not enough to make a unit its sub-unit: StrayID is listed, yet
    // host and parent answer 0 and the unit is its own master.
    EXPECT_EQ(Stray->GetHostUnitID(), 0u);
    EXPECT_EQ(Stray->GetParentUnitID(), 0u);
    EXPECT_EQ(Stray->GetParentUnit(), nullptr);
    EXPECT_EQ(&Stray->GetMasterUnit(), Stray);
    // The desk's own sub-unit still names it.
    EXPECT_EQ(Child(Desk, 2).GetHostUnitID(), Desk.GetID());
}

TEST_F(IOUnitSubUnitsTest, UserConnectionsAreCollectedByHowTheyWereMade)
{
    TIOUnit& desk = Unit(DeskType);
    TIOUnit& peer = Unit(PeerType);
    TIOUnit& clock = Unit(PeerType);
    TIOUnit& second = Child(desk, 2);
    ASSERT_TRUE(peer.ConnectPart(1, desk, 5, 0));
    ASSERT_TRUE(clock.ConnectPart(3, second, 3, 0));
    TIOUnit::TConnectionsByPort byPort;
    TIOUnit::TConnectionsByIdent byIdent;
    // Three cables end at second: the automatic one at port 1, the one through the desk at port 2
    // and the direct one at port 3. True counts the cable through the desk, false the direct one,
    // and the automatic cable is in neither result. The count is returned even when both maps are
    // null.
    EXPECT_EQ(TIOUnit::CollectUserConnections(second, &byPort, nullptr, true), 1u);
    EXPECT_EQ(TIOUnit::CollectUserConnections(second, nullptr, &byIdent, false), 1u);
    EXPECT_EQ(TIOUnit::CollectUserConnections(second, nullptr, nullptr, false), 1u);
    // The key is the desk's port 5, not the sub-unit's port 2. The ASSERT stops before operator[],
    // which would insert an empty entry for a missing key.
    ASSERT_EQ(byPort.count(5), 1u);
    EXPECT_EQ(byPort[5].Word(), Packed(peer, 1));
    const TUnitItemIdent held(0, static_cast<std::uint16_t>(second.GetID()), 3);
    ASSERT_EQ(byIdent.count(held.Word()), 1u);
    EXPECT_EQ(byIdent[held.Word()].Word(), Packed(clock, 3));
}

}  // namespace
