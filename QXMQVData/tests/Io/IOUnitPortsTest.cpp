/*
 * Checks how units are cabled port to port: which connections are refused, what both ends store,
 * and how disconnecting, mode changes, unit deletion and undo clear them. A cable is a pair of
 * entries, one in each unit's connection list, each naming the other unit and port, so the cabling
 * tests look at both sides. Ports of a desk that are mapped to a sub-unit are stored at the
 * sub-unit but answered as the desk's own. Tests that need a one-sided or raw entry put it
 * straight into a list and skip the checks of ConnectPart.
 */
#include "PortsFixture.h"

#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Io/IOUnitPortConnect.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

class IOUnitPortsTest : public Testing::PortsFixture
{
protected:
    // Appends a bare entry to the unit's own list: no compatibility check, no entry at a far unit.
    // Tests use it to set up states that ConnectPart would not leave behind, such as a peer that
    // does not exist.
    TIOUnitPortConnect& NewConnection(TIOUnit& unit)
    {
        auto* connection = dynamic_cast<TIOUnitPortConnect*>(
            unit.GetConnections()->AsVector()->Insert(Bo_ns::END));
        if (!connection)
            throw std::runtime_error("no connection");
        return *connection;
    }

    /// A device whose last fitting ran to an end (fitted or failed).
    void FitDevice()
    {
        (void)Device->UpdateHWFitting(0);
        // A fatal assertion returns from this helper only, so the calling test runs on after a
        // failure here.
        ASSERT_TRUE(Device->GetHWFittingState() == 3 || Device->GetHWFittingState() == 4)
            << Device->GetHWFittingState();
    }
};

TEST_F(IOUnitPortsTest, AConnectionStoresItsPeerAsOneWordAndKeepsItsUnnamedBits)
{
    TIOUnit& box = Unit(BoxType);
    TIOUnitPortConnect& connection = NewConnection(box);
    // The stored word has room for unit and port only. A device number set beforehand shows that
    // loading resets it to 0 instead of leaving the old 9 in place.
    connection.GetPeer().Device = 9;
    Testing::TTapeFilter reader(Bo_ns::ioRead);
    // Port 3 of unit 7; mapped port 5, bits 16 to 28 all set, automatic and redundant.
    reader.Tape = {Testing::TapeNumber(u"Ident.Ident", 'I', 0x00070003),
                   Testing::TapeNumber(u"Options", 'I', 0xBFFF0005)};
    Bo_ns::TBlockFilter* filter = &reader;
    connection.DoIOObject(filter);
    // The peer word splits in halves: 0x00070003 has unit 7 in the upper 16 bits and port 3 in the
    // lower 16.
    EXPECT_EQ(connection.GetPeerUnit(), 7);
    EXPECT_EQ(connection.GetPeer().Item, 3);
    EXPECT_EQ(connection.GetPeer().Device, 0);
    EXPECT_EQ(connection.GetPropValue<std::uint32_t>(u"MappedPort", false), 5u);
    EXPECT_EQ(connection.GetPropValue<std::uint32_t>(u"AutoConnected", false), 1u);
    // Extended reads 0 because 0xBFFF0005 has bit 30 clear, between the set bits 29 and 31.
    EXPECT_EQ(connection.GetPropValue<std::uint32_t>(u"Extended", false), 0u);
    EXPECT_EQ(connection.GetPropValue<std::uint32_t>(u"Redundant", false), 1u);

    (void)connection.SetPropValue(u"Extended", static_cast<unsigned char>(1));
    Testing::TTapeFilter writer(Bo_ns::ioWrite);
    filter = &writer;
    connection.DoIOObject(filter);
    // Setting Extended adds bit 30 alone, so 0xBFFF0005 becomes 0xFFFF0005. Bits 16 to 28 must
    // come through loading and saving unchanged, although none of the properties read above stands
    // for them.
    EXPECT_EQ(writer.Tape, (Testing::TTape{Testing::TapeNumber(u"Ident.Ident", 'I', 0x00070003),
                                           Testing::TapeNumber(u"Options", 'I', 0xFFFF0005)}));
    Bo_ns::TObjectsList search;
    EXPECT_FALSE(connection.GetSearchProperties(search));
    EXPECT_EQ(search.Count(), 0u);
}

TEST_F(IOUnitPortsTest, EveryConnectionChangePutsAFittedDeviceBack)
{
    TIOUnit& box = Unit(BoxType);
    TIOUnitPortConnect& connection = NewConnection(box);
    // Both numbers are wider than their 16-bit places and lose the upper part: 0x12345 is kept as
    // unit 0x2345, 0x10003 as port 3.
    connection.SetConnection(2, 0x12345, 0x10003);
    EXPECT_EQ(connection.GetID(), 2u);
    EXPECT_EQ(connection.GetPeer(), TUnitItemIdent(0, 0x2345, 3));

    FitDevice();
    // These are the values already stored, yet the fitting state still drops to 0: the call itself
    // counts as a change, with no comparison first.
    connection.SetConnection(2, 0x2345, 3);
    EXPECT_EQ(Device->GetHWFittingState(), 0);

    // The change above left the state at 0, so the device has to be fitted again before the
    // deletion can show an effect of its own.
    FitDevice();
    box.GetConnections()->AsVector()->DeleteElem(&connection);
    EXPECT_EQ(Device->GetHWFittingState(), 0);

    // A connection outside a unit's list has no device to tell.
    TIOUnitPortConnect loose(nullptr);
    loose.SetConnection(4, 1, 1);
    EXPECT_EQ(loose.GetID(), 4u);
}

TEST_F(IOUnitPortsTest, ConnectingChecksBothEndsAndLeavesNothingHalfMade)
{
    TIOUnit& box = Unit(BoxType);
    TIOUnit& peer = Unit(PeerType);
    TIOUnit& third = Unit(PeerType);
    // Occupies port 2 of the peer, which the last refused case below needs as its taken far port.
    ASSERT_TRUE(third.ConnectPart(2, peer, 2, 0));
    const std::uint32_t before = Connections(box);

    // Each row must fail and leave the box's connection count as it was. The last row matters
    // most: the near end is free, so the refusal comes from the far side and the near entry must
    // not remain.
    const struct
    {
        const char* Name;
        std::uint32_t Port;
        IIOUnit* Far;
        std::uint32_t FarPort;
        bool Result;
    } cases[] = {
        {"itself", 1, &box, 2, false},
        {"no definition at the port", 9, &peer, 1, false},
        {"incompatible types", 5, &peer, 1, false},
        {"far port taken: the reciprocal call fails", 2, &peer, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(box.ConnectPart(c.Port, *c.Far, c.FarPort, 0), c.Result);
        EXPECT_EQ(Connections(box), before);
    }
    // The refused attempt on the peer's port 2 must not have disturbed the cable that was there
    // first.
    EXPECT_EQ(Far(peer, 2), Packed(third, 2));

    // Made on both sides, by hand, the starting side's mapped port the caller's port.
    ASSERT_TRUE(box.ConnectPart(2, peer, 1, 0));
    EXPECT_EQ(Far(box, 2), Packed(peer, 1));
    EXPECT_EQ(Far(peer, 1), Packed(box, 2));
    EXPECT_EQ(AutoFlag(box, 2), 0u);
    EXPECT_EQ(MappedPort(box, 2), 2u);
    EXPECT_EQ(box.GetConnectedUnit(2), &peer);
    EXPECT_EQ(box.GetPortOf(peer), 2u);
    EXPECT_EQ(peer.GetPortOf(box), 1u);
    // State 1 is a cabled port, 0 a free one.
    EXPECT_EQ(box.GetPortConnectionState(2), 1);
    EXPECT_EQ(box.GetPortConnectionState(1), 0);
    // The same cable again changes nothing; another far port for a cabled port fails.
    const std::uint32_t cabled = Connections(box);
    EXPECT_TRUE(box.ConnectPart(2, peer, 1, 0));
    EXPECT_FALSE(box.ConnectPart(2, peer, 3, 0));
    EXPECT_EQ(Connections(box), cabled);

    Bo_ns::TObjectsList connected;
    EXPECT_EQ(box.ListConnectedUnits(connected), 1u);
    EXPECT_EQ(connected.begin()->GetID(), 2);
    // The list entry carries the far unit's type number as its data.
    EXPECT_EQ(connected.begin()->GetData(), static_cast<std::int32_t>(PeerType));

    EXPECT_TRUE(box.DisconnectFrom(peer));
    EXPECT_EQ(Far(box, 2), 0u);
    EXPECT_EQ(Far(peer, 1), 0u);
    // The call on the peer has already cleared both ends, so there is nothing left to remove and
    // both ways of disconnecting answer false.
    EXPECT_FALSE(box.DisconnectPort(2));
    EXPECT_FALSE(box.DisconnectFrom(peer));
}

TEST_F(IOUnitPortsTest, RelatedPortsFollowInAChainAndGoWithTheirPort)
{
    TIOUnit& box = Unit(BoxType);
    TIOUnit& peer = Unit(PeerType);
    EXPECT_EQ(box.GetAutoConnectPorts(1), 3u);
    // 0 stands for a port that brings no other along.
    EXPECT_EQ(box.GetAutoConnectPorts(2), 0u);
    // Port 1 brings port 3 along; port 3 relates back to port 1, which is cabled already.
    ASSERT_TRUE(box.ConnectPart(1, peer, 1, 0));
    EXPECT_EQ(Far(box, 1), Packed(peer, 1));
    EXPECT_EQ(Far(box, 3), Packed(peer, 3));
    EXPECT_EQ(Far(peer, 3), Packed(box, 3));
    EXPECT_EQ(AutoFlag(box, 1), 0u);
    // The flag separates follow-ups from cables made by hand: port 1 was asked for and has 0, port
    // 3 came along and has 1 at both ends. Disconnecting port 1 later relies on it.
    EXPECT_EQ(AutoFlag(box, 3), 1u);
    EXPECT_EQ(AutoFlag(peer, 3), 1u);
    EXPECT_EQ(Connections(box), 2u);
    EXPECT_EQ(Connections(peer), 2u);

    // The follow-up goes with its port, on both sides.
    ASSERT_TRUE(box.DisconnectPort(1));
    EXPECT_EQ(Connections(box), 0u);
    EXPECT_EQ(Connections(peer), 0u);

    // One made by hand at the related port stays.
    ASSERT_TRUE(box.ConnectPart(3, peer, 3, 0));
    ASSERT_TRUE(box.ConnectPart(1, peer, 1, 0));
    // Port 3 was cabled first, so connecting port 1 finds it in place and leaves its flag at 0.
    // That is why it survives when port 1 is disconnected.
    EXPECT_EQ(AutoFlag(box, 3), 0u);
    ASSERT_TRUE(box.DisconnectPort(1));
    EXPECT_EQ(Far(box, 3), Packed(peer, 3));
    EXPECT_EQ(Far(peer, 3), Packed(box, 3));
}

TEST_F(IOUnitPortsTest, AMappedPortIsCabledAtTheSubUnit)
{
    TIOUnit& desk = Unit(DeskType);
    TIOUnit& peer = Unit(PeerType);
    TIOUnit* strip = desk.FindChildUnit(2);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip, &desk);
    std::uint32_t port = 5;
    // The port is passed by reference and rewritten: the desk's 5 goes in, the strip's 2 comes
    // out, and the returned unit is the one that 2 belongs to. GetMappedPort goes the opposite
    // way, from the strip's 2 back to the desk's 5.
    EXPECT_EQ(desk.ResolveMappedPort(port), strip);
    EXPECT_EQ(port, 2u);
    port = 2;
    EXPECT_EQ(strip->GetMappedPort(port), &desk);
    EXPECT_EQ(port, 5u);

    ASSERT_TRUE(desk.ConnectPart(5, peer, 1, 0));
    // The desk keeps no entry of its own for port 5. The entry sits at port 2 of the strip and
    // remembers 5 as its mapped port, and the peer names the strip as its far end.
    EXPECT_EQ(desk.GetPortConnect(5), nullptr);
    EXPECT_EQ(Far(*strip, 2), Packed(peer, 1));
    EXPECT_EQ(MappedPort(*strip, 2), 5u);
    EXPECT_EQ(Far(peer, 1), Packed(*strip, 2));
    EXPECT_EQ(desk.GetConnectedUnit(5), &peer);
    std::uint32_t farPort = 0;
    // Asked from the peer, the stored strip port 2 is translated back, so callers see the desk and
    // its port 5.
    EXPECT_EQ(peer.GetConnectedPort(1, farPort), &desk);
    EXPECT_EQ(farPort, 5u);
    EXPECT_EQ(desk.GetPortOf(peer), 5u);
    // The far end is the sub-unit: its port's name answers.
    EXPECT_EQ(peer.GetConnectedPortLabel(1), u"P2");
}

TEST_F(IOUnitPortsTest, AConsoleMakesAMissingSubUnitToResolveItsPort)
{
    TIOUnit& desk = Unit(DeskType);
    TIOUnit* strip = desk.FindChildUnit(2);
    ASSERT_NE(strip, nullptr);
    const std::uint32_t stripID = strip->GetID();
    ASSERT_TRUE(Device->DeleteIOUnit(stripID));
    EXPECT_EQ(desk.FindChildUnit(2), nullptr);

    std::uint32_t port = 5;
    // Resolving is more than a lookup: with no child 2 present it creates the sub-unit, then
    // rewrites 5 to 2 as usual. Callers must expect the device's units to change.
    TIOUnit* made = desk.ResolveMappedPort(port);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, &desk);
    EXPECT_EQ(made->GetChildID(), 2);
    EXPECT_EQ(port, 2u);
}

TEST_F(IOUnitPortsTest, ASubUnitThatNoLongerFitsIsDeletedOnceWhileTheConsoleRebuilds)
{
    TIOUnit& desk = Unit(DeskType);
    TIOUnit& peer = Unit(PeerType);
    TIOUnit* strip = desk.FindChildUnit(2);
    ASSERT_NE(strip, nullptr);
    // The cable is stored at the strip, which gives the strip's later deletion something to
    // disconnect.
    ASSERT_TRUE(desk.ConnectPart(5, peer, 1, 0));
    // A sub-unit that no combination names any more, still cabled to the mapped port.
    ASSERT_GE(strip->SetPropValue(u"ChildId", std::uint16_t{0}), 0);
    ASSERT_EQ(desk.FindChildUnit(2), nullptr);

    // Its deletion disconnects the mapped port, which must not rebuild the sub-units again.
    std::uint32_t port = 5;
    TIOUnit* made = desk.ResolveMappedPort(port);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetChildID(), 2);
    // The unit returned must still be the one registered as child 2; a second rebuild during the
    // deletion could have replaced it.
    EXPECT_EQ(desk.FindChildUnit(2), made);
    EXPECT_EQ(port, 2u);
}

TEST_F(IOUnitPortsTest, InterfaceLabelsReplaceTheDefaultName)
{
    TIOUnit& box = Unit(BoxType);
    // Missing names differ by query: interface 0 has an empty text, the undefined 9 a placeholder,
    // and GetPortLabel answers empty for 9.
    EXPECT_EQ(box.GetInterfaceText(0), u"");
    EXPECT_EQ(box.GetInterfaceText(1), u"A");
    EXPECT_EQ(box.GetInterfaceText(9), u"(unknown ifc)");
    EXPECT_EQ(box.GetPortLabel(9), u"");

    EXPECT_TRUE(box.SetInterfaceLabel(1, u"Stage"));
    // The result tells whether anything changed, so the same label a second time gives false.
    EXPECT_FALSE(box.SetInterfaceLabel(1, u"Stage"));
    EXPECT_EQ(box.GetInterfaceText(1), u"Stage");
    EXPECT_TRUE(box.SetInterfaceLabel(1, u"A"));
    EXPECT_EQ(box.GetInterfaceText(1), u"A");
    // Setting the default name \"A\" left no label stored, so clearing it now changes nothing.
    EXPECT_FALSE(box.SetInterfaceLabel(1, u""));
    EXPECT_TRUE(box.SetInterfaceLabel(9, u"Gone"));
    EXPECT_EQ(box.GetInterfaceText(9), u"Gone");
    EXPECT_TRUE(box.SetInterfaceLabel(9, u""));
    EXPECT_EQ(box.GetInterfaceText(9), u"(unknown ifc)");
}

TEST_F(IOUnitPortsTest, CompatibilityQueries)
{
    TIOUnit& box = Unit(BoxType);
    TIOUnit& peer = Unit(PeerType);
    EXPECT_TRUE(box.IsInterfaceCompatible(1, peer, 2));
    EXPECT_FALSE(box.IsInterfaceCompatible(1, peer, 3));
    EXPECT_FALSE(box.IsInterfaceCompatible(5, peer, 1));
    EXPECT_FALSE(box.IsInterfaceCompatible(9, peer, 1));
    // Counts the box's ports that fit the given definition, whereas GetCompatibleInterfaces below
    // answers with a port number: 1 at first, 2 once port 1 is cabled, and 0 for a unit that does
    // not exist.
    EXPECT_EQ(box.CountCompatibleInterfaces(peer.GetPortInfo(1)), 3u);
    EXPECT_EQ(box.CountCompatibleInterfaces(peer.GetPortInfo(3)), 1u);
    const TUnitItemIdent peerBus(0, static_cast<std::uint16_t>(peer.GetID()), 2);
    EXPECT_EQ(box.GetCompatibleInterfaces(peerBus), 1u);
    // A cabled port is no longer offered.
    ASSERT_TRUE(box.ConnectPart(1, peer, 1, 0));
    EXPECT_EQ(box.GetCompatibleInterfaces(peerBus), 2u);
    EXPECT_EQ(box.GetCompatibleInterfaces(TUnitItemIdent(0, 999, 1)), 0u);
    EXPECT_TRUE(box.GetInterfaceComponent(1, PeerType, u""));
    // An empty name accepts a fitting port of the part whatever it is called; a given name must
    // belong to a port that fits, so \"PSync\" passes for port 3 and \"P1\" does not.
    EXPECT_TRUE(box.GetInterfaceComponent(3, PeerType, u"PSync"));
    EXPECT_FALSE(box.GetInterfaceComponent(3, PeerType, u"P1"));
    EXPECT_FALSE(box.GetInterfaceComponent(5, PeerType, u""));
    TIOUnit* far = nullptr;
    std::uint32_t farPort = 0;
    EXPECT_FALSE(box.GetMXNetSlotConnection(far, farPort));
}

TEST_F(IOUnitPortsTest, AModeChangeDropsTheConnectionsOfPortsItRemoves)
{
    TIOUnit& box = Unit(BoxType);
    TIOUnit& peer = Unit(PeerType);
    ASSERT_EQ(box.GetModeBits(), BoxFull);
    ASSERT_TRUE(box.ConnectPart(4, peer, 2, 0));
    ASSERT_TRUE(box.SetInterfaceLabel(4, u"Spare one"));
    std::vector<std::u16string> states;
    // The property name is built from one digit character, so this loop works for ports up to 9
    // only.
    for (std::uint32_t port = 1; port <= 6; ++port) {
        if (box.HasProperty(u"IF_STATE_" + std::u16string(1, u'0' + port), false))
            states.push_back(u"IF_STATE_" + std::u16string(1, u'0' + port));
    }
    EXPECT_EQ(states, (std::vector<std::u16string>{u"IF_STATE_1", u"IF_STATE_2", u"IF_STATE_3",
                                                   u"IF_STATE_4", u"IF_STATE_5"}));
    // The state text of a cabled port is the far port's name; a free port has an empty text.
    EXPECT_EQ(box.GetPropertyText(u"IF_STATE_4", nullptr, u"-"), u"P2");
    EXPECT_EQ(box.GetPropertyText(u"IF_STATE_1", nullptr, u"-"), u"");
    EXPECT_EQ(box.GetGroupIndex(u"IF_STATES"), 1000);

    ASSERT_TRUE(box.SetModeBits(BoxSmall, 0xFFFFFFFF));
    EXPECT_EQ(box.GetPortConnect(4), nullptr);
    EXPECT_EQ(Far(peer, 2), 0u);
    // A label kept for port 4 would show here even without a definition, so the placeholder proves
    // that \"Spare one\" went with the port.
    EXPECT_EQ(box.GetInterfaceText(4), u"(unknown ifc)");
    EXPECT_FALSE(box.HasProperty(u"IF_STATE_4", false));
    EXPECT_TRUE(box.HasProperty(u"IF_STATE_5", false));
    // The small mode relates no ports.
    EXPECT_EQ(box.GetAutoConnectPorts(1), 0u);
}

TEST_F(IOUnitPortsTest, RemovingConnectsClearsBothEnds)
{
    TIOUnit& box = Unit(BoxType);
    TIOUnit& peer = Unit(PeerType);
    TIOUnit& other = Unit(PeerType);
    const std::uint32_t peerBefore = Connections(peer);
    box.RemoveConnects();
    EXPECT_EQ(Connections(box), 0u);
    EXPECT_EQ(Connections(peer), peerBefore);

    ASSERT_TRUE(box.ConnectPart(1, peer, 1, 0));
    // Two different far units, so that clearing has to reach each of them and not just the first.
    ASSERT_TRUE(box.ConnectPart(2, other, 2, 0));
    box.RemoveConnects();
    EXPECT_EQ(Connections(box), 0u);
    EXPECT_EQ(Connections(peer), 0u);
    EXPECT_EQ(Connections(other), 0u);
}

TEST_F(IOUnitPortsTest, AConnectionToAUnitThatWentIsDroppedOnThisSideOnly)
{
    TIOUnit& box = Unit(BoxType);
    TIOUnit& peer = Unit(PeerType);
    TIOUnitPortConnect& dangling = NewConnection(peer);
    // No unit 500 exists; SetConnection stores the numbers without looking the unit up.
    // Disconnecting must then succeed with no far end to clear.
    dangling.SetConnection(2, 500, 1);
    EXPECT_EQ(peer.GetConnectedUnit(2), nullptr);
    ASSERT_TRUE(peer.DisconnectPort(2));
    EXPECT_EQ(Connections(peer), 0u);
    EXPECT_EQ(Connections(box), 0u);
}

TEST_F(IOUnitPortsTest, AMappedPortTakesItsOwnersInterface)
{
    TIOUnit& desk = Unit(DeskType);
    TIOUnit* strip = desk.FindChildUnit(2);
    ASSERT_NE(strip, nullptr);
    // Read from the part itself, so that the strip's own definition goes in and the desk's port 5
    // has to come out.
    Hwinfo_ns::IHWInterface* own = strip->GetPartInfo()->GetInterface(2, strip->GetModeBits());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(strip->SubstituteInterface(own), desk.GetPortInfo(5));
    // A port the owner maps nowhere keeps its own interface, and so does the owner.
    Hwinfo_ns::IHWInterface* other = strip->GetPortInfo(1);
    EXPECT_EQ(strip->SubstituteInterface(other), other);
    EXPECT_EQ(desk.SubstituteInterface(desk.GetPortInfo(5)), desk.GetPortInfo(5));
}

}  // namespace

namespace {

TEST_F(IOUnitPortsTest, CablingIsOneUndoStepOnBothSides)
{
    TIOUnit& box = Unit(BoxType);
    TIOUnit& peer = Unit(PeerType);
    Bo_ns::IUndoManager* undo = box.GetUndoManager();
    ASSERT_NE(undo, nullptr);
    const auto* boxList = dynamic_cast<const Bo_ns::IDataID*>(box.GetConnections()->AsVector());
    ASSERT_NE(boxList, nullptr);

    // Removing no connections still records the list.
    undo->BeginEditOperation();
    box.RemoveConnects();
    undo->EndEditOperation(u"Remove");
    ASSERT_NE(undo->GetLastStep(), nullptr);
    EXPECT_EQ(undo->GetLastStep()->CountSaved(boxList), 1);
    EXPECT_EQ(Connections(box), 0u);

    undo->BeginEditOperation();
    ASSERT_TRUE(box.ConnectPart(2, peer, 1, 0));
    undo->EndEditOperation(u"Connect Part");
    // Confirms the far entry before undoing; otherwise the zero counts below could come from a
    // cable that was never made.
    ASSERT_EQ(Far(peer, 1), Packed(box, 2));
    undo->Undo();
    EXPECT_EQ(Connections(box), 0u);
    EXPECT_EQ(Connections(peer), 0u);
}

TEST_F(IOUnitPortsTest, TheIdentityFilterAsksThePortsInterfaceType)
{
    TIOUnit& box = Unit(BoxType);
    const auto port = [](std::int16_t item) { return TUnitItemIdent(0, 1, item); };
    struct TCase
    {
        std::int16_t Item;
        const char16_t* Filter;
        bool Accepted;
    };
    // An empty filter accepts even port 9, which has no definition, while a named type needs a
    // port of that type. Upper and lower case make no difference.
    const TCase cases[] = {
        {1, u"", true},     {9, u"", true},     {1, u"BUS", true},  {1, u"bus", true},
        {3, u"BUS", false}, {3, u"SYNC", true}, {9, u"BUS", false}, {5, u"XLR", false},
    };
    for (const TCase& entry : cases) {
        SCOPED_TRACE(testing::Message()
                     << entry.Item << " " << testing::PrintToString(std::u16string(entry.Filter)));
        EXPECT_EQ(box.CheckIdentFilter(port(entry.Item), entry.Filter), entry.Accepted);
    }
}

}  // namespace
