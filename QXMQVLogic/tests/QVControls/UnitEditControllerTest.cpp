// The unit edit controller on the fixture device: its edit requests, direct edits, selection
// across views and the parts filter, against a recording unit view and parts browser.

#include "RecordingPartsView.h"

#include <Components/Threads/AsynchServiceBase.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <QXMQVLogic/QVControls/UECFilterCompat.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/RecordingImageFactory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Qvlogic_ns {

namespace {

using Qvd_ns::TBUnitItemIdent;
using Qvd_ns::TUnitItemIdent;

// Puts a controller between the fixture's device and a recording view, and counts what it reports
// to its host. A request is filled into Drag by Prepare and sent by Run; the direct edits go
// straight to Ctrl after SelectUnit. The counters and recorded calls add up over a test, so a test
// clears them just before the step it wants to measure.
class UnitEditControllerTest : public Testing::TControllerFixture
{
protected:
    UnitEditControllerTest()
    {
        Ctrl.SetDevice(Device);
        Ctrl.SetOnEditBegin([this](TQXMUnitDragCtrlObj*) { ++Begins; });
        Ctrl.SetOnEditStop([this](const TUECEditStopSource&) { ++Stops; });
        Ctrl.SetOnSelect([this](TQXMUnitEditController*, const TBUnitItemIdent& ident, bool) {
            Selections.push_back(ident.GetIdent());
        });
        (void)View.SetEditController(&Ctrl);
        // Emptied last, so calls recorded while the view was being attached do not show up in
        // tests that compare the whole list.
        View.Calls.clear();
    }
    // The host shuts the controller down before it frees it.
    ~UnitEditControllerTest() override { Ctrl.Shutdown(); }

    static std::uint16_t NumberOf(Qvd_ns::IIOUnit& unit)
    {
        return static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID());
    }
    std::uint8_t DeviceNumber() const
    {
        return static_cast<std::uint8_t>(Device->AsQVO()->AsBO()->GetID());
    }
    Hwinfo_ns::IHWPartInfo* Part(std::uint32_t type) { return Database->GetPart(type); }
    // The part found is used at once, so the type has to be in the database; the test with
    // MissingPart passes mode 0 itself instead of asking here.
    std::uint32_t DefaultMode(std::uint32_t type) { return Part(type)->GetDefaultMode(); }

    /// A request of the type with the part (none for 0) and the two identities.
    void Prepare(std::int32_t type,
                 std::uint32_t part,
                 const TUnitItemIdent& source,
                 const TUnitItemIdent& target)
    {
        Drag.SetEditType(type);
        // Drag is reused for several requests in one test; resetting the result keeps the answer
        // of the previous request from passing for the new one.
        Drag.SetEditResult(uer_UnknownResult);
        Drag.SetPart(part ? Part(part) : nullptr, part ? DefaultMode(part) : 0);
        Drag.SetSourceIdent(source);
        Drag.SetTargetIdent(target);
    }
    // The flag tells whether the controller knows the request type, not whether the edit worked:
    // an add without a part returns true here and leaves uer_NoImpl in Drag.
    bool Run()
    {
        bool handled = false;
        Ctrl.OnEditCB(&Drag, &handled);
        return handled;
    }
    // Hands over numbers and a null pointer; the controller finds the unit itself, as the deletion
    // test shows by reading an object back from GetSelectedIdent. Port 0 selects the unit as a
    // whole.
    void SelectUnit(Qvd_ns::IIOUnit& unit, std::uint16_t port)
    {
        Ctrl.SetSelectedUnit(TBUnitItemIdent(NumberOf(unit), port, TBUnitItemIdent::KindUnit,
                                             nullptr, DeviceNumber()));
    }
    // Runs the event loop on the test's thread until the condition holds, because a worker's
    // result arrives through that loop and sleeping alone would not deliver it. The condition is
    // checked first, so one that already holds pumps nothing. After 60 seconds it returns false,
    // which turns a lost result into a failed test instead of a hang.
    static bool PumpUntil(const std::function<bool()>& condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::yield();
            Platform::ProcessMessages();
        }
        return true;
    }

    /// The fixture's MADI card: modes 0 (blocks 1 and 2, two signals), 1 (block 1, one
    /// signal of 28 channels) and 2 (blocks 1 to 3).
    static constexpr std::uint32_t MadiPart = 40;
    Hwinfo_ns::THWPartMode& Mode(std::uint32_t type, std::uint32_t mode)
    {
        // The tests write properties of the concrete class, hence the cast. A missing mode throws
        // because the fatal gtest assertions need a function that returns void.
        auto* found =
            dynamic_cast<Hwinfo_ns::THWPartMode*>(Database->GetPartMode(Part(type), mode));
        if (!found)
            throw std::runtime_error("no such mode");
        return *found;
    }
    // Returns the mode IDs in list order and, if asked, appends their marks to data. It does not
    // clear data, so a caller that reuses the vector has to empty it first.
    std::vector<std::int32_t> SwitchModes(std::vector<std::int32_t>* data = nullptr)
    {
        Bo_ns::TObjectsList modes(u"UECTestModes", nullptr);
        // The 3 is not a count: it comes back as well for an empty list without a selected unit
        // and for a part with four modes.
        EXPECT_EQ(Ctrl.ListModeSwitchModes(&modes), 3);
        std::vector<std::int32_t> ids;
        for (const Bo_ns::TListObject& entry : modes) {
            ids.push_back(entry.GetID());
            // A mark of 1 stands for a mode that cannot carry the channels in use, 0 for one
            // without that objection.
            if (data)
                data->push_back(entry.GetData());
        }
        return ids;
    }
    /// The part types switch their device link with the unit's mode.
    void ListModeSwitchParts(std::string_view terms)
    {
        Hwinfo_ns::THWDBObjectVector& dataSets = Database->GetDataSets();
        // The relation goes into each data set that is a THWInfoRoot; the cast skips other entries
        // and null ones.
        for (std::uint32_t index = 0; index < dataSets.Size(); ++index)
            if (auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(dataSets.GetByIndex(index)))
                Testing::AddRelation(*dataSet, "DEVICELINK_PARTTYPES_MODESWITCH", terms);
    }
    /// An output routing of the device's audio system for the channel's signal.
    void Route(Qvd_ns::IQVChannel& channel)
    {
        // Appended at the end because the mode check goes by the last routing; a later call
        // therefore overrides an earlier one without removing it.
        Bo_ns::IBlockObject* routing =
            Device->GetAudio()->GetOutputRoutings()->AsVector()->Insert(Bo_ns::END);
        // A fatal failure leaves this helper but not the calling test, which then goes on without
        // the routing.
        ASSERT_NE(routing, nullptr);
        (void)routing->SetID(channel.GetFirstAudioID()->GetValue() & Qvd_ns::TAudioID::AddressMask,
                             0);
    }

    TCapturedFormatter Log{u"-debug:0x2C05"};
    // Declared before the controller and so destroyed after it; a controller that was given this
    // service can still reach it while it shuts down.
    Qxmthreads_ns::TQXMAsynchServiceBase Service;
    // The views outlive the controller, which lets them go when it ends.
    TRecordingUnitsView View;
    TRecordingPartsView Browser;
    TQXMUnitEditController Ctrl;
    TQXMUnitDragCtrlObj Drag{Platform::Ui::TControlHandle(), nullptr};
    int Begins = 0;
    int Stops = 0;
    std::vector<std::uint64_t> Selections;
};

}  // namespace

TEST_F(UnitEditControllerTest, TheActionPicturesComeFromTheProgramsBitmap)
{
    // The fixture's own controller was built before this factory existed, so the single call
    // counted below belongs to the local controller and happens in its constructor.
    Testing::TRecordingImageFactory factory;
    {
        TQXMUnitEditController controller;
        ASSERT_EQ(factory.Calls.size(), 1u);
        const Testing::TRecordingImageFactory::TCall& call = factory.Calls[0];
        EXPECT_EQ(call.Kind, Platform::Ui::TImageKind::ikBitmap);
        EXPECT_EQ(call.Width, 20);
        EXPECT_EQ(call.Height, 20);
        ASSERT_GE(call.Bytes.size(), 8u);
        // These four bytes open the PNG signature. The size check before it keeps the read of four
        // bytes inside the buffer.
        EXPECT_EQ(std::vector<std::uint8_t>(call.Bytes.begin(), call.Bytes.begin() + 4),
                  (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
        EXPECT_EQ(controller.GetImages().Count(), 1);
        EXPECT_EQ(controller.GetImages().Get(0)->GetWidth(), 20);
    }
    // A picture that cannot be decoded leaves the list empty.
    factory.Fail = true;
    // Construction has to succeed even when decoding fails; the loss shows only in the empty list.
    TQXMUnitEditController controller;
    EXPECT_EQ(controller.GetImages().Count(), 0);
}

TEST_F(UnitEditControllerTest, AcceptingAnAddLooksAtNothingAndUnknownTypesAreNotHandled)
{
    // Even a request without part or identities is accepted, so this answer does not promise that
    // the add itself will work: uet_AddPart without a part ends with uer_NoImpl.
    Prepare(uet_AddPartAccept, 0, {}, {});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Drag.GetEditResult(), uer_Accepted);
    for (const std::int32_t type : {0, 15, 19, 21}) {
        Begins = Stops = 0;
        Prepare(type, PanelSlotPart, {}, {});
        EXPECT_FALSE(Run()) << type;
        EXPECT_EQ(Drag.GetEditResult(), uer_NoImpl) << type;
        // An unhandled type still fires begin and stop once each, so a host that locks something
        // at the begin gets its matching end.
        EXPECT_EQ(Begins, 1) << type;
        EXPECT_EQ(Stops, 1) << type;
    }
}

TEST_F(UnitEditControllerTest, AnAddWithAPartInsertsOneUnitAndNamesIt)
{
    // The type is known, so the request counts as handled, but without a part nothing is inserted
    // and the device keeps its two units, host and display.
    Prepare(uet_AddPart, 0, {}, {});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Drag.GetEditResult(), uer_NoImpl);
    EXPECT_EQ(UnitCount(), 2u);

    Prepare(uet_AddPart, PanelSlotPart, {}, {});
    View.Calls.clear();
    EXPECT_TRUE(Run());
    EXPECT_EQ(Drag.GetEditResult(), uer_Success);
    EXPECT_EQ(UnitCount(), 3u);
    // The target identity went in empty; the request writes the new unit's number into it, which
    // is how the caller learns what was added.
    Qvd_ns::IIOUnit* added = Device->GetIOUnit(Drag.GetTargetIdent().Unit);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetTypeID(), PanelSlotPart);
    EXPECT_EQ(View.Calls, std::vector<std::string>{"update"}) << "a success updates the views";
}

TEST_F(UnitEditControllerTest, AddAndConnectAtAPortConnectsAndSelectsTheNewUnit)
{
    // The source names the existing unit and the port to attach to. The target is left empty and
    // comes back naming the new unit.
    Prepare(uet_AddConnectPart, PanelSlotPart,
            TUnitItemIdent(DeviceNumber(), NumberOf(*Host), ExtensionPort), {});
    EXPECT_TRUE(Run());
    ASSERT_EQ(Drag.GetEditResult(), uer_Success);
    const TUnitItemIdent target = Drag.GetTargetIdent();
    Qvd_ns::TIOUnit* added = Device->GetIOUnit(target.Unit)->AsIOUnitObject();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Host->GetConnectedUnit(ExtensionPort), added);
    // The item written back is the port on the new unit's own side, not the host's port that was
    // asked for.
    EXPECT_EQ(target.Item, static_cast<std::int16_t>(added->GetPortOf(*Host)));
    EXPECT_EQ(Drag.GetWorkValue(1), 1);
    // The selection moves to the new unit as part of the request; nothing was selected before.
    EXPECT_EQ(Ctrl.GetSelectedUnit(), added);
    EXPECT_EQ(Ctrl.GetSelectedIdent().GetUnit(), target.Unit);
}

TEST_F(UnitEditControllerTest, AFailedConnectOfANewUnitRemovesItAndSaysWhy)
{
    // The display does not fit the extension slot.
    Prepare(uet_AddConnectPart, DisplayPart,
            TUnitItemIdent(DeviceNumber(), NumberOf(*Host), ExtensionPort), {});
    Log.Clear();
    EXPECT_TRUE(Run());
    EXPECT_EQ(Drag.GetEditResult(), uer_Failed);
    // The new unit is inserted before the connection is tried, so a failure has to take it out
    // again: the count goes from 2 to 3 and back to 2.
    EXPECT_EQ(UnitCount(), 2u);
    // 911 is the display's part type, 910 the host's and 3 the extension port. They are spelled
    // out here, so changing these fixture constants means changing this text too.
    const std::string line = "UEC::OnEditCB - Failed to connect new unit-type(911) to unit("
                             + std::to_string(NumberOf(*Host)) + ")-type(910) on unit-port(3), "
                             + "new unit was removed!";
    EXPECT_EQ(Log.TailsFrom("UEC::OnEditCB"), std::vector<std::string>{line});
}

TEST_F(UnitEditControllerTest, ConnectWritesThePortsOfTheSidesThatWereNotGiven)
{
    Qvd_ns::TIOUnit& slot = AddUnit(PanelSlotPart);
    // Only the source item: the target's item becomes its port to the source.
    Prepare(uet_ConnectUnit, 0, TUnitItemIdent(DeviceNumber(), NumberOf(*Host), ExtensionPort),
            TUnitItemIdent(DeviceNumber(), NumberOf(slot), 0));
    EXPECT_TRUE(Run());
    ASSERT_EQ(Drag.GetEditResult(), uer_Success);
    EXPECT_EQ(Drag.GetSourceIdent().Item, ExtensionPort);
    EXPECT_EQ(Drag.GetTargetIdent().Item, static_cast<std::int16_t>(slot.GetPortOf(*Host)));
    // Both items could agree at 0, the value the target went in with, so the equality above needs
    // this check to prove that a port was written.
    EXPECT_NE(Drag.GetTargetIdent().Item, 0);

    // Neither: both are written.
    ASSERT_TRUE(Host->DisconnectPort(ExtensionPort));
    // The host's port was freed first, as the slot is still connected to it from the first
    // request. With item 0 on both sides the controller picks the ports and reports both.
    Prepare(uet_ConnectUnit, 0, TUnitItemIdent(DeviceNumber(), NumberOf(*Host), 0),
            TUnitItemIdent(DeviceNumber(), NumberOf(slot), 0));
    EXPECT_TRUE(Run());
    ASSERT_EQ(Drag.GetEditResult(), uer_Success);
    EXPECT_EQ(Drag.GetSourceIdent().Item, static_cast<std::int16_t>(Host->GetPortOf(slot)));
    EXPECT_EQ(Drag.GetTargetIdent().Item, static_cast<std::int16_t>(slot.GetPortOf(*Host)));
}

TEST_F(UnitEditControllerTest, PortQueriesReconnectAndTheExternalEditAnswerAsTheTableSays)
{
    const TUnitItemIdent source(DeviceNumber(), 77, 5);
    Prepare(uet_IsPortConnected, 0, source, TUnitItemIdent(DeviceNumber(), NumberOf(*Host), 0));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Drag.GetEditResult(), uer_PortNotConnected);
    // Without a connection the source is left as it was given, here unit 77 with item 5, and not
    // cleared.
    EXPECT_EQ(Drag.GetSourceIdent(), source);

    Prepare(uet_IsPortConnected, 0, {}, TUnitItemIdent(DeviceNumber(), NumberOf(*Host), MountPort));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Drag.GetEditResult(), uer_PortConnected);
    // For a connected port the source serves as an output: it went in empty and comes back naming
    // the peer, the display mounted on the host.
    EXPECT_EQ(Drag.GetSourceIdent().Unit, NumberOf(*Display));

    // The target's port is not connected: the disconnect fails and nothing is connected.
    Qvd_ns::TIOUnit& slot = AddUnit(PanelSlotPart);
    Prepare(uet_ReConnectUnit, 0, TUnitItemIdent(DeviceNumber(), NumberOf(slot), 1),
            TUnitItemIdent(DeviceNumber(), NumberOf(*Host), ExtensionPort));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Drag.GetEditResult(), uer_Failed);
    // The slot does fit this port, as the connect test shows, so the empty port proves that the
    // request stopped at the failed disconnect and did not go on to connect.
    EXPECT_EQ(Host->GetConnectedUnit(ExtensionPort), nullptr);

    Prepare(uet_ExternalEdit, 0, {}, {});
    EXPECT_TRUE(Run());
    // An external edit counts as handled even when nobody has registered for it; the missing
    // handler shows in the result alone.
    EXPECT_EQ(Drag.GetEditResult(), uer_NoHandler);
}

TEST_F(UnitEditControllerTest, ASwapConnectsSourceToTargetAndTheFormerPeersToEachOther)
{
    // Before the swap the host holds slot1 and host2 holds slot2. The request names the host's
    // port and slot2's port, and afterwards the host holds slot2 and host2 holds slot1, so no unit
    // is left unconnected.
    Qvd_ns::TIOUnit& host2 = AddUnit(HostPart);
    Qvd_ns::TIOUnit& slot1 = AddUnit(PanelSlotPart);
    Qvd_ns::TIOUnit& slot2 = AddUnit(PanelSlotPart);
    ASSERT_TRUE(Device->ConnectPartsInterfaces(&slot1, Host, u"", 0) != 0);
    ASSERT_TRUE(Device->ConnectPartsInterfaces(&slot2, &host2, u"", 0) != 0);
    // Read after the connection is made, because GetPortOf looks up the port through which slot2
    // is joined to host2.
    const auto slotPort = static_cast<std::int16_t>(slot2.GetPortOf(host2));
    ASSERT_EQ(Host->GetConnectedUnit(ExtensionPort), &slot1);
    Prepare(uet_SwapUnits, 0, TUnitItemIdent(DeviceNumber(), NumberOf(*Host), ExtensionPort),
            TUnitItemIdent(DeviceNumber(), NumberOf(slot2), slotPort));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Drag.GetEditResult(), uer_Success);
    EXPECT_EQ(Host->GetConnectedUnit(ExtensionPort), &slot2);
    EXPECT_EQ(host2.GetConnectedUnit(ExtensionPort), &slot1);

    // An identity naming nothing: not for this request.
    Prepare(uet_SwapUnits, 0, {}, TUnitItemIdent(DeviceNumber(), NumberOf(slot2), slotPort));
    EXPECT_TRUE(Run());
    // An empty source ends in uer_NoImpl, not uer_Failed, although the request still counts as
    // handled.
    EXPECT_EQ(Drag.GetEditResult(), uer_NoImpl);
}

TEST_F(UnitEditControllerTest, DirectEditsFailWithoutAConnectedOrGivenPort)
{
    // The extension port is free, so there is no connection that a reconnect could move.
    SelectUnit(*Host, ExtensionPort);
    EXPECT_EQ(Ctrl.ReconnectSelectedPort(TUnitItemIdent(0, NumberOf(*Display), 1)), uer_Failed);
    // The last edit type is recorded for failed edits too, so it tells what was tried, not what
    // succeeded.
    EXPECT_EQ(Ctrl.GetLastEditType(), uet_ReConnectUnit);
    EXPECT_EQ(Ctrl.ConnectSelectedPort(TUnitItemIdent(0, NumberOf(*Display), 0)), uer_Failed);
    EXPECT_EQ(Ctrl.GetLastEditType(), uet_ConnectUnit);
    EXPECT_EQ(Ctrl.GetLastEditResult(), uer_Failed);

    SelectUnit(*Host, MountPort);
    EXPECT_TRUE(Ctrl.IsSelectedPortConnected());
    EXPECT_EQ(Ctrl.GetSelectedPortPeer(false).Unit, NumberOf(*Display));
    // Zeroed here so that the count below covers the disconnect alone and not the failed edits
    // before it.
    Stops = 0;
    EXPECT_EQ(Ctrl.DisconnectSelectedPort(), uer_Success);
    EXPECT_EQ(Stops, 1);
    // The selection still names the same port; only its connection is gone, so the question is
    // answered from the device's present state.
    EXPECT_FALSE(Ctrl.IsSelectedPortConnected());
}

TEST_F(UnitEditControllerTest, DeletingTheSelectedUnitDropsTheReferenceAndLocksTheViews)
{
    Qvd_ns::TIOUnit& slot = AddUnit(PanelSlotPart);
    SelectUnit(slot, 0);
    // Makes sure that the selection holds an object before the deletion; otherwise the null
    // pointer checked afterwards would prove nothing.
    ASSERT_NE(Ctrl.GetSelectedIdent().GetObject(), nullptr);
    View.Calls.clear();
    Stops = 0;
    EXPECT_EQ(Ctrl.DeleteUnit(&slot), uer_Success);
    EXPECT_EQ(Ctrl.GetLastEditType(), uet_DeleteUnit);
    // The deletion is bracketed for the views, and the whole list is compared, so an additional
    // "update" call would fail here. Do not use slot from here on, as its unit has left the
    // device.
    EXPECT_EQ(View.Calls, (std::vector<std::string>{"begin-delete", "end-delete"}));
    EXPECT_EQ(Ctrl.GetSelectedIdent().GetObject(), nullptr);
    EXPECT_EQ(Ctrl.GetSelectedUnit(), nullptr);
    EXPECT_EQ(UnitCount(), 2u);
    EXPECT_EQ(Stops, 1);
    // No unit: no deletion, the edit still ends.
    EXPECT_EQ(Ctrl.DeleteUnit(nullptr), uer_Failed);
    // Even an edit that had nothing to delete reports its end, which takes the count from 1 to 2.
    EXPECT_EQ(Stops, 2);
}

TEST_F(UnitEditControllerTest, AWizardDeviceLosesTheFaderChannelsOfADeletedUnit)
{
    Qvd_ns::IAudio& audio = *Device->GetAudio();
    // A fader channel fed by each card's first channel, and one fed by nothing.
    auto feed = [&audio](Qvd_ns::TIOUnit& unit) {
        Bo_ns::TObjectsList signals(u"UECTestSigs", nullptr);
        (void)unit.ListPortSignals(TUnitItemIdent(), 0xC0000001u, signals);
        // The loop keeps the first entry that is a channel and passes over the rest, so the order
        // of the listed signals decides which channel feeds the fader.
        Qvd_ns::IQVChannel* channel = nullptr;
        for (const Bo_ns::TListObject& entry : signals)
            if (!channel)
                channel = dynamic_cast<Qvd_ns::IQVChannel*>(entry.GetObject<Bo_ns::IQXMClass>());
        auto* faderCh = dynamic_cast<Qvd_ns::TFaderCh*>(audio.AddFaderCh(-1));
        // Thrown rather than asserted, since this lambda returns a value and a fatal gtest
        // assertion would not compile in it.
        if (!channel || !faderCh)
            throw std::runtime_error("no channel to feed");
        (void)faderCh->SetPropValue(u"Source", channel->GetFirstAudioID()->GetValue());
        // Looking the fader channel up by its source proves that the property took effect; without
        // that, the deletion below would have nothing to find.
        if (audio.FindFaderChBySource(channel) != faderCh)
            throw std::runtime_error("the fader channel is not fed");
        // The ID is returned and not the pointer, because the fader channel may be gone by the
        // time the lists are compared.
        return faderCh->GetID();
    };
    auto faderChs = [&audio] {
        std::vector<std::uint32_t> ids;
        const Bo_ns::TBOBaseVector& vector = *audio.GetFaderChs()->AsVector();
        for (std::uint32_t index = 0; index < vector.Size(); ++index)
            ids.push_back(vector.GetByIndex(index)->GetID());
        return ids;
    };
    auto setWizType = [this](unsigned char type) {
        return Device->AsQVO()->AsPropertyManager()->SetPropValue(u"WizType", type);
    };
    // The device may already have fader channels, so each expectation is this list plus the new
    // IDs at its end, in the order in which they were added.
    const std::vector<std::uint32_t> before = faderChs();
    auto plus = [&before](std::vector<std::uint32_t> added) {
        std::vector<std::uint32_t> ids = before;
        ids.insert(ids.end(), added.begin(), added.end());
        return ids;
    };
    ASSERT_GE(setWizType(1), 0);
    ASSERT_TRUE(Device->IsWizTypeOneProperty());
    Qvd_ns::TIOUnit& card = AddUnit(LevelsPart);
    Qvd_ns::TIOUnit& other = AddUnit(LevelsPart);
    const std::uint32_t cardFed = feed(card);
    const std::uint32_t otherFed = feed(other);
    ASSERT_EQ(faderChs(), plus({cardFed, otherFed}));
    EXPECT_EQ(Ctrl.DeleteUnit(&card), uer_Success);
    // Only the channel fed by the deleted card goes: before, cardFed, otherFed becomes before,
    // otherFed.
    EXPECT_EQ(faderChs(), plus({otherFed}));

    // With the property back at 0 the same kind of deletion leaves the fader channel in place,
    // although the unit that fed it is gone.
    ASSERT_GE(setWizType(0), 0);
    EXPECT_EQ(Ctrl.DeleteUnit(&other), uer_Success);
    EXPECT_EQ(faderChs(), plus({otherFed})) << "no wizard device";
}

TEST_F(UnitEditControllerTest, OnlyANewSelectionTellsTheViewsAndTheHost)
{
    Log.Clear();
    SelectUnit(*Host, MountPort);
    const std::string number = std::to_string(NumberOf(*Host));
    // The view is told the unit and the port; MountPort is 1, so a host numbered 5 would give
    // "select 5.1".
    EXPECT_EQ(View.Calls, std::vector<std::string>{"select " + number + ".1"});
    EXPECT_EQ(Selections.size(), 1u);
    EXPECT_EQ(Log.TailsFrom("Selected Unit Ident").size(), 1u);
    // The same identity again reaches neither the view nor the host, so both counts stay at 1.
    // This also stops a view from being answered endlessly when it reports a selection it was just
    // given.
    SelectUnit(*Host, MountPort);
    EXPECT_EQ(View.Calls.size(), 1u);
    EXPECT_EQ(Selections.size(), 1u);

    // The painter's own selection comes back through the controller.
    View.Selected = TUnitItemIdent(DeviceNumber(), NumberOf(*Display), 0);
    Ctrl.OnViewSelectionChanged(&View);
    EXPECT_EQ(Ctrl.GetSelectedUnit(), Display);
}

TEST_F(UnitEditControllerTest, ShutdownTellsTheViewsAndDetachesTheBrowser)
{
    Ctrl.SetPartsBrowseView(&Browser);
    EXPECT_EQ(Browser.Callback, &Ctrl);
    // The fixture's destructor calls Shutdown once more, so a second call on a controller that has
    // already let go of everything has to be harmless.
    Ctrl.Shutdown();
    EXPECT_EQ(View.Calls, std::vector<std::string>{"shutdown"});
    // The browser outlives the controller, so a callback left in place would point to a destroyed
    // object.
    EXPECT_EQ(Browser.Callback, nullptr);
    EXPECT_EQ(Ctrl.GetDevice(), nullptr);
    EXPECT_TRUE(Ctrl.GetViews().empty());
}

TEST_F(UnitEditControllerTest, TheFilterKeepsConnectablePartsOnceInTheBrowsersOrder)
{
    // This mask lets the parts through whatever their status, so what is missing from the result
    // was dropped for another reason.
    Ctrl.SetItemStatusMask(0x7FFFFFFF);
    SelectUnit(*Host, 0);
    Ctrl.SetPartsBrowseView(&Browser);
    const TPartIDModeID slot{PanelSlotPart, DefaultMode(PanelSlotPart), Part(PanelSlotPart)};
    const TPartIDModeID card{IOPart, DefaultMode(IOPart), Part(IOPart)};
    // The slot is offered twice on purpose, and the count of 1 below shows that the repeat is
    // dropped.
    Browser.Candidates = {slot, card, slot};
    TPartIDModeIDList found;
    Ctrl.DoListCompatibleParts({}, found);
    EXPECT_EQ(std::ranges::count(found, slot), 1);
    // Whether the card passes is left open here; the limit of 2 says that nothing beyond the two
    // distinct candidates comes out.
    EXPECT_LE(found.size(), 2u);
    // The result is complete when the call returns, without pumping the event loop, and the task
    // keeps the same list as its output.
    EXPECT_EQ(found, Ctrl.GetFilterTask()->GetOutput());
    ASSERT_FALSE(Browser.Received.empty());
    EXPECT_EQ(Browser.Received.back(), found) << "the end step hands the result to the browser";
}

TEST_F(UnitEditControllerTest, AStatusPassesOnlyWithItsBitAndAnUndefinedOneAlways)
{
    // The large frame takes both modules; the module's status is 0, the wide one has none.
    constexpr std::uint32_t FrameL = 72;
    constexpr std::uint32_t Module = 73;
    constexpr std::uint32_t WideModule = 74;
    Qvd_ns::TIOUnit& frame = AddUnit(FrameL);
    SelectUnit(frame, 0);
    Ctrl.SetPartsBrowseView(&Browser);
    Browser.Candidates = {{Module, 0, Part(Module)}, {WideModule, 0, Part(WideModule)}};
    struct TCase
    {
        std::uint32_t Mask;
        std::vector<std::uint32_t> Types;
    };
    // Bit n of the mask admits status n. The module has status 0, so 0x1 passes it and 0x2, which
    // is bit 1, drops it; the wide module has no status and stays in all three cases.
    const TCase cases[] = {
        {0x1, {Module, WideModule}},
        {0x2, {WideModule}},
        {0x7FFFFFFF, {Module, WideModule}},
    };
    for (const TCase& test : cases) {
        Ctrl.SetItemStatusMask(test.Mask);
        TPartIDModeIDList found;
        Ctrl.DoListCompatibleParts({}, found);
        std::vector<std::uint32_t> types;
        for (const TPartIDModeID& pm : found)
            types.push_back(pm.TypeID);
        EXPECT_EQ(types, test.Types) << test.Mask;
    }
}

TEST_F(UnitEditControllerTest, ANewMaskEmptiesTheBrowserFirstAndTheWorkerFillsItLater)
{
    // The service has to be set before the mask changes, since it runs the filter on a worker.
    Ctrl.SetAsyncManager(&Service);
    SelectUnit(*Host, 0);
    Ctrl.SetPartsBrowseView(&Browser);
    const TPartIDModeID slot{PanelSlotPart, DefaultMode(PanelSlotPart), Part(PanelSlotPart)};
    Browser.Candidates = {slot};
    TPartIDModeIDList expected;
    Ctrl.DoListCompatibleParts({}, expected);
    // The direct run above has already handed its result to the browser; clearing it makes the
    // entries below count from the mask change.
    Browser.Received.clear();
    Ctrl.SetItemStatusMask(Ctrl.GetItemStatusMask());
    EXPECT_TRUE(Browser.Received.empty()) << "the same mask does nothing";
    Ctrl.SetItemStatusMask(0x7FFFFFFF);
    // The emptying takes place inside the setter, before any message is pumped, so the browser
    // does not go on showing parts of the old mask while the worker runs.
    ASSERT_FALSE(Browser.Received.empty());
    EXPECT_TRUE(Browser.Received.front().empty());
    // Waits for three entries because the worker's result is read at index 2 below.
    ASSERT_TRUE(PumpUntil([&] { return Browser.Received.size() >= 3; }));
    TPartIDModeIDList widened;
    Ctrl.DoListCompatibleParts({}, widened);
    // Index 2 and not the last entry is compared, as the direct call just above hands its own
    // result to the browser as well.
    EXPECT_EQ(Browser.Received[2], widened) << "the worker's result reaches the browser";
    Ctrl.Shutdown();
}

TEST_F(UnitEditControllerTest, ACancelBeforeTheStartGivesNothingAndBothLines)
{
    Ctrl.SetAsyncManager(&Service);
    SelectUnit(*Host, 0);
    Ctrl.SetPartsBrowseView(&Browser);
    Browser.Candidates = {{PanelSlotPart, DefaultMode(PanelSlotPart), Part(PanelSlotPart)}};
    TUECFilterCompat& task = *Ctrl.GetFilterTask();
    // The steps are called by hand on this thread, so the cancel falls between begin and loop each
    // time and does not depend on how fast a worker starts.
    task.DoBeginTask();
    task.Cancel();
    Log.Clear();
    task.TaskRunLoop();
    EXPECT_TRUE(task.GetOutput().empty());
    // The whole list is compared, so the order counts: first the cancel line, then the summary,
    // which is written even for a cancelled run and reports 0 parts.
    EXPECT_EQ(Log.TailsFrom("UECFltrCmpt::Loop"),
              (std::vector<std::string>{"UECFltrCmpt::Loop canceled before start.",
                                        "UECFltrCmpt::Loop device(" + std::to_string(DeviceNumber())
                                            + ") unit(" + std::to_string(NumberOf(*Host))
                                            + ") part/mode-filter count(0)"}));
    Ctrl.Shutdown();
}

TEST_F(UnitEditControllerTest, AddingFromTheBrowserExplainsWhatCouldNotBeDone)
{
    Ctrl.SetPartsBrowseView(&Browser);
    // The display connects nowhere on the host's extension slot.
    SelectUnit(*Host, ExtensionPort);
    const std::uint32_t mode = DefaultMode(DisplayPart);
    Stops = 0;
    EXPECT_FALSE(Ctrl.AddPart(&Browser, DisplayPart, mode));
    EXPECT_EQ(UnitCount(), 2u);
    // The refusal comes before any edit starts, so no stop is reported. The add-and-connect
    // request in OnEditCB differs: it inserts the unit first and removes it again on failure.
    EXPECT_EQ(Stops, 0);
    ASSERT_EQ(Browser.Messages.size(), 1u);

    // Without a selected unit a pair the filter does not give is not compatible.
    Ctrl.SetSelectedUnit(TBUnitItemIdent());
    Browser.Messages.clear();
    EXPECT_FALSE(Ctrl.AddPart(&Browser, MissingPart, 0));
    ASSERT_EQ(Browser.Messages.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this compares the
    // beginning of the message and leaves the device details after it open. The text has to match
    // the program's letter by letter.
    EXPECT_EQ(Browser.Messages[0].rfind("The given hw-part type,mode(9999,0) is not compatibel to "
                                        "the current device(",
                                        0),
              0u);

    // The slot fits: added, connected, selected.
    SelectUnit(*Host, ExtensionPort);
    EXPECT_TRUE(Ctrl.AddPart(&Browser, PanelSlotPart, DefaultMode(PanelSlotPart)));
    EXPECT_EQ(UnitCount(), 3u);
    ASSERT_NE(Host->GetConnectedUnit(ExtensionPort), nullptr);
    // The selection moves from the host's port to the unit just added, so a following add would
    // start from the new unit.
    EXPECT_EQ(Ctrl.GetSelectedUnit(), Host->GetConnectedUnit(ExtensionPort));
}

TEST_F(UnitEditControllerTest, APartFitsWhenItStandsAloneOrAUsableUnitTakesIt)
{
    // The I/O card is one of the data set's I/O units; no unit of the device takes it.
    for (Qvd_ns::IIOUnit* unit :
         {static_cast<Qvd_ns::IIOUnit*>(Host), static_cast<Qvd_ns::IIOUnit*>(Display)})
        ASSERT_FALSE(Device->IsConnectable(unit, nullptr, IOPart, u"", nullptr));
    // The loop above showed that neither unit takes the card, which leaves standing alone as the
    // reason for the answer below.
    ASSERT_TRUE(Part(IOPart)->IsStandAlone());
    EXPECT_TRUE(Ctrl.IsPartConnectableToAnyUnit(Part(IOPart)));
    // The slot fits the host's free extension slot, the display fits nowhere.
    ASSERT_FALSE(Part(PanelSlotPart)->IsStandAlone());
    // The opposite case: the slot cannot stand alone, so this answer rests on the host's extension
    // slot being free.
    EXPECT_TRUE(Ctrl.IsPartConnectableToAnyUnit(Part(PanelSlotPart)));
    ASSERT_FALSE(Part(DisplayPart)->IsStandAlone());
    EXPECT_FALSE(Ctrl.IsPartConnectableToAnyUnit(Part(DisplayPart)));
    EXPECT_FALSE(Ctrl.IsPartConnectableToAnyUnit(nullptr));
}

TEST_F(UnitEditControllerTest, ModesWithTheUnitsMaskedBitsStayWhateverTheirCondition)
{
    Qvd_ns::TIOUnit& madi = AddUnit(MadiPart);
    // 0x6 has bits 1 and 2 set, which are blocks 1 and 2, the ones mode 0 switches on.
    ASSERT_EQ(madi.GetModeBits(), 0x6u);
    Bo_ns::TObjectsList modes(u"UECTestModes", nullptr);
    EXPECT_EQ(Ctrl.ListModeSwitchModes(&modes), 3);
    EXPECT_TRUE(modes.Empty()) << "no selected unit";
    SelectUnit(madi, 0);
    // A null list is accepted and gives the same return value.
    EXPECT_EQ(Ctrl.ListModeSwitchModes(nullptr), 3);

    // The spare mode compares only the blocks the unit has on.
    (void)Mode(MadiPart, 2).SetPropValue(u"BitFilter", 0x6u);
    struct TCase
    {
        const char16_t* Condition;
        std::vector<std::int32_t> Modes;
    };
    // Mode 2 has blocks 1 to 3, which is 0xE; masked with its filter 0x6 that gives 0x6, the same
    // as the unit's bits, so it stays even under condition "0". Mode 1 has block 1 alone, 0x2,
    // which differs from 0x6, so its condition decides and "0" removes it.
    const TCase cases[] = {
        {u"", {0, 1, 2}},
        {u"0", {0, 2}},
        {u"1", {0, 1, 2}},
    };
    for (const TCase& test : cases) {
        (void)Mode(MadiPart, 1).SetPropValue(u"Condition", test.Condition);
        (void)Mode(MadiPart, 2).SetPropValue(u"Condition", test.Condition);
        std::vector<std::int32_t> data;
        EXPECT_EQ(SwitchModes(&data), test.Modes) << Platform::UStringToUtf8(test.Condition);
        // Counting the zeros against the size covers lists of two and of three modes with one
        // check.
        EXPECT_EQ(std::ranges::count(data, 0), static_cast<std::ptrdiff_t>(data.size()))
            << "a part that switches no link marks nothing";
    }
}

TEST_F(UnitEditControllerTest, AModeWhoseOneSignalCannotCarryTheChannelsInUseIsMarked)
{
    // Mode 3 switches on the spare block alone, which carries one signal of one channel.
    auto* madiPart = dynamic_cast<Hwinfo_ns::THWPartInfo*>(Part(MadiPart));
    ASSERT_NE(madiPart, nullptr);
    // Block 3 is also used by mode 2, which therefore gains the new signal as well, next to those
    // of blocks 1 and 2.
    Hwinfo_ns::THWFctBlock* spare = madiPart->GetFctBlock(3);
    ASSERT_NE(spare, nullptr);
    auto* signal = dynamic_cast<Hwinfo_ns::THWSignal*>(spare->GetSignals().Insert(Bo_ns::END));
    ASSERT_NE(signal, nullptr);
    (void)signal->SetID(9, 0);
    // This is the signal's one channel, and the limit that the marks below are measured against.
    ASSERT_NE(signal->GetChannels().Insert(Bo_ns::END), nullptr);
    // The new mode gets ID 3 and the block bits 0x8, which is bit 3 and so block 3 alone.
    auto* single =
        dynamic_cast<Hwinfo_ns::THWPartMode*>(madiPart->GetPartModes().Insert(Bo_ns::END));
    ASSERT_NE(single, nullptr);
    (void)single->SetID(3, 0);
    (void)single->SetPropValue(u"ActiveFctBlockBits", 0x8u);

    // Added after the part has been extended, so the unit is built from a description that already
    // has the new signal and mode.
    Qvd_ns::TIOUnit& madi = AddUnit(MadiPart);
    // 40 is MadiPart. Without this relation the marks stay 0 whatever is routed, as in the
    // previous test.
    ListModeSwitchParts("40");
    SelectUnit(madi, 0);
    std::vector<std::int32_t> data;
    EXPECT_EQ(SwitchModes(&data), (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(data, (std::vector<std::int32_t>{0, 0, 0, 0})) << "no channel in use";

    // The last routing names the channel in use; one channel carries the places up to 1.
    const Qvd_ns::TChannelFilter outputs{Qvd_ns::IIOUnit::FilterStereoTwice,
                                         Qvd_ns::IIOUnit::FilterOutputs};
    // With one channel available, place 1 still fits and the mark stays 0, while place 2 exceeds
    // it and mode 3 is marked 1. Mode 1 also has one signal, but its 28 channels cover both
    // places.
    for (const auto& [place, marked] : {std::pair{1u, 0}, std::pair{2u, 1}}) {
        Qvd_ns::IQVChannel* channel = madi.GetFilteredChannel(place, outputs);
        ASSERT_NE(channel, nullptr);
        ASSERT_EQ(madi.GetFilteredChannelIndex(channel, outputs), static_cast<std::int32_t>(place));
        // The routing of the first pass stays in the list; the second pass adds its own after it
        // and so takes over.
        Route(*channel);
        // SwitchModes appends, so without this the marks of the earlier run would stand in front
        // of the new ones.
        data.clear();
        EXPECT_EQ(SwitchModes(&data), (std::vector<std::int32_t>{0, 1, 2, 3}));
        EXPECT_EQ(data, (std::vector<std::int32_t>{0, 0, 0, marked})) << "L = " << place;
    }
}

}  // namespace Qvlogic_ns
