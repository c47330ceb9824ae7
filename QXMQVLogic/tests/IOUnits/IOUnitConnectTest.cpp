// The unit connection controller: the candidates of the context port, with its connected peer
// and the candidates' locations, and what a double click proposes and runs.

#include "IOUnitFixture.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/LocationName.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/IOUnits/Ctrliounitconnect.h>
#include <QXMQVLogic/IOUnits/UnitTexts.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Testing {

using Qvd_ns::TBUnitItemIdent;
using Qvlogic_ns::TQXMEditCtrlOUnitBase;
using Qvlogic_ns::TQXMEditCtrlOUnitConnect;
using Qvlogic_ns::TQXMUnitDragCtrlObj;

namespace {

/// Records the unit edits the controller runs; a test result may be forced.
class TRecordingConnect : public TQXMEditCtrlOUnitConnect
{
public:
    TRecordingConnect()
        : TQXMEditCtrlOUnitConnect(nullptr, nullptr)
    {}
    // Notes the action and edit type of every unit drag before anything else happens. A forced
    // result stands in for the trial alone; the edit that follows goes on to the base class and
    // takes its real course.
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override
    {
        auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(params);
        if (drag)
            Edits.emplace_back(actionID, drag->GetEditType());
        if (drag && actionID == TestEditAction && ForcedTest) {
            drag->SetEditResult(*ForcedTest);
            handled = true;
            return true;
        }
        return TQXMEditCtrlOUnitConnect::DoOnAction(actionID, params, handled, updateView);
    }

    // The action is kept with the edit type because connecting, disconnecting and reconnecting
    // each run under an action of their own, unlike the trial.
    std::vector<std::pair<Qxm_ctrls::TQXMEditControllerAction, std::int32_t>> Edits;
    std::optional<std::int32_t> ForcedTest;
};

}  // namespace

// The controller under test follows the selection of a second one, Master, whose single row is the
// port in question.
class IOUnitConnectTest : public IOUnitFixture
{
protected:
    /// A connection controller on the port of the unit, its candidates shown.
    std::unique_ptr<TRecordingConnect>
    MakeOnPort(Qvd_ns::TIOUnit& unit, std::uint16_t port, bool show = true)
    {
        Master = Make<TTestUnitController>(DeviceBlock());
        // The port is handed over before the context is updated, so that the row is there to be
        // selected.
        Master->Ports = {{&unit, port}};
        Master->UpdateContext(nullptr);
        auto controller = std::make_unique<TRecordingConnect>();
        // Edit mode is set before the candidates are turned on, since in cmOff the list stays
        // empty.
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetShowCandidates(show);
        controller->SetECSelect(Master.get());
        (void)Master->ClearSelection(false);
        // Selecting comes last: the linked controller takes its context port from this selection,
        // and its candidates with it.
        EXPECT_TRUE(Master->SelectIndex(0));
        return controller;
    }
    static std::vector<Platform::UString> Texts(Qxm_ctrls::TQXMEditControllerBase& c)
    {
        std::vector<Platform::UString> texts;
        std::int32_t index = 0;
        for (Bo_ns::IQXMEditObject* element : Elements(c))
            texts.push_back(c.GetElementText(element, 0, index));
        return texts;
    }
    // The text expected for the peer: the unit's part text, a dot and the name of port 1, the
    // display port that Host is connected to.
    Platform::UString PeerCaption()
    {
        return Display->GetConfigPartText(0) + u"." + Qvlogic_ns::UnitPortName(*Display, 1);
    }
    // Adds a location with this label to the project and points the unit's location reference at
    // its ID. The return type is void because the ASSERT macros need it; a failed one leaves this
    // helper, not the calling test.
    void Locate(Qvd_ns::IIOUnit& unit, const char16_t* label)
    {
        auto* location =
            dynamic_cast<Qvd_ns::TLocationName*>(Project->GetLocationNames()->Insert(Bo_ns::END));
        ASSERT_NE(location, nullptr);
        (void)location->SetLabel(label);
        Bo_ns::IItemIDRefBase* reference = Qvlogic_ns::UnitLocationOf(unit);
        ASSERT_NE(reference, nullptr);
        ASSERT_TRUE(reference->SetID(location->GetID(), true));
    }

    // A member, so that it outlives the controller local to a test, which refers to it. MakeOnPort
    // replaces it, so an earlier controller has to be gone by then.
    std::unique_ptr<TTestUnitController> Master;
};

TEST_F(IOUnitConnectTest, WithoutShowingCandidatesTheListIsEmptyAndCmOffOnlyRefreshes)
{
    // The context port is followed even when no candidates are shown; just the list stays empty.
    auto controller = MakeOnPort(*Host, MountPort, false);
    EXPECT_EQ(controller->GetContextPort(), MountPort);
    EXPECT_EQ(controller->GetElementCount(nullptr, false, true), 0);

    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    // In cmOff the flag is stored, but the list is not filled from it.
    controller->SetShowCandidates(true);
    EXPECT_TRUE(controller->GetShowCandidates());
    EXPECT_EQ(controller->GetElementCount(nullptr, false, true), 0);
    EXPECT_EQ(controller->GetControllerTypeID(), 0x0112005Cu);
}

TEST_F(IOUnitConnectTest, TheConnectedPeerIsListedOnceThoughNoCandidateAndHidden)
{
    // Display's port is taken and so is no candidate, yet it is listed, which lets a double click
    // on it propose the disconnect.
    auto controller = MakeOnPort(*Host, MountPort);
    ASSERT_EQ(Texts(*controller), (std::vector<Platform::UString>{PeerCaption()}));
    auto* peer = dynamic_cast<TBUnitItemIdent*>(Elements(*controller)[0]);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->GetUnit(), NumberOf(*Display));
    EXPECT_EQ(peer->GetPort(), 1);
    EXPECT_EQ(peer->GetDevice(), 1);
    EXPECT_EQ(peer->GetIdent(), controller->GetRemoteIdent().GetIdent());
    // Skipping the connected port keeps it from being selected automatically.
    EXPECT_FALSE(controller->IsElementVisible(peer));
    // The element stays in the list either way; the flag changes its visibility and nothing else,
    // so the pointer from above is still used.
    controller->SetSkipConnected(false);
    EXPECT_TRUE(controller->IsElementVisible(peer));
}

TEST_F(IOUnitConnectTest, ACandidateOnALocatedUnitCarriesItsLocation)
{
    Locate(*Display, u"Studio A");
    auto controller = MakeOnPort(*Host, MountPort);
    EXPECT_EQ(Texts(*controller), (std::vector<Platform::UString>{PeerCaption() + u" (Studio A)"}));
}

TEST_F(IOUnitConnectTest, AFreeDisplayPortIsACandidateOfTheMountPort)
{
    Qvd_ns::TIOUnit& second = AddUnit(DisplayPart);
    auto controller = MakeOnPort(*Host, MountPort);
    const std::vector<Bo_ns::IQXMEditObject*> elements = Elements(*controller);
    // The connected peer and the one free display port; Host's own ports are not offered.
    ASSERT_EQ(elements.size(), 2u);
    // Sorted by address: the older display first.
    EXPECT_EQ(dynamic_cast<TBUnitItemIdent*>(elements[0])->GetUnit(), NumberOf(*Display));
    EXPECT_EQ(dynamic_cast<TBUnitItemIdent*>(elements[1])->GetUnit(), NumberOf(second));
}

TEST_F(IOUnitConnectTest, ADoubleClickProposesTheEditByWhatIsClicked)
{
    // Two facts choose the edit: whether the context port has a peer, and whether the clicked
    // element is that peer. Connected with a click on another element, for example, makes a
    // reconnect.
    struct TCase
    {
        const char* Name;
        bool Connected;
        bool OnPeer;
        Qxm_ctrls::TQXMEditControllerAction Action;
        std::int32_t Test;
        std::int32_t Do;
    };
    const TCase cases[] = {
        {"free port", false, false, TQXMEditCtrlOUnitBase::ConnectAction,
         Qvlogic_ns::uet_ConnectUnitAccept, Qvlogic_ns::uet_ConnectUnit},
        {"connected element", true, true, TQXMEditCtrlOUnitBase::DisconnectAction,
         Qvlogic_ns::uet_DisconnectUnitAccept, Qvlogic_ns::uet_DisconnectUnit},
        {"other element", true, false, TQXMEditCtrlOUnitBase::ReconnectAction,
         Qvlogic_ns::uet_ReConnectUnitAccept, Qvlogic_ns::uet_ReConnectUnit},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each pass adds a further display and those of earlier passes stay, so the row to click
        // is looked up by its address and not by a fixed index.
        Qvd_ns::TIOUnit& second = AddUnit(DisplayPart);
        if (!c.Connected) {
            ASSERT_TRUE(Host->DisconnectPort(MountPort));
        }
        auto controller = MakeOnPort(*Host, MountPort);
        controller->ForcedTest = Qvlogic_ns::uer_Accepted;
        // Stays -1 when no element matches, which the assertion after the loop catches.
        std::int32_t index = -1;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(Elements(*controller).size()); ++i) {
            auto* ident = dynamic_cast<TBUnitItemIdent*>(Elements(*controller)[i]);
            if (ident
                && (c.OnPeer ? ident->GetIdent() == controller->GetRemoteIdent().GetIdent()
                             : ident->GetUnit() == NumberOf(second)))
                index = i;
        }
        ASSERT_GE(index, 0);
        controller->DoDblClick(index, 0);
        // The edit itself is not forced and may lead to further recorded ones, so only the first
        // two entries are fixed: the trial, then the edit.
        ASSERT_GE(controller->Edits.size(), 2u);
        EXPECT_EQ(controller->Edits[0],
                  std::make_pair(TQXMEditCtrlOUnitBase::TestEditAction, c.Test));
        EXPECT_EQ(controller->Edits[1], std::make_pair(c.Action, c.Do));
        // The controller refers to Master and therefore goes first.
        controller.reset();
        Master.reset();
        // The next case needs a connected port. If the port was left free it gets Display back;
        // another peer may stay, as the loop finds the peer by the remote ident.
        if (Host->GetConnectedItem(MountPort) == 0) {
            ASSERT_TRUE(Host->ConnectPart(MountPort, *Display, 1, 0));
        }
    }
}

TEST_F(IOUnitConnectTest, ARefusedTestRunsNoEdit)
{
    auto controller = MakeOnPort(*Host, MountPort);
    controller->ForcedTest = Qvlogic_ns::uer_NotAccepted;
    // Row 0 is the connected peer, the single element here, so the refused trial is that of a
    // disconnect.
    controller->DoDblClick(0, 0);
    ASSERT_EQ(controller->Edits.size(), 1u);
    EXPECT_EQ(controller->Edits[0].first, TQXMEditCtrlOUnitBase::TestEditAction);
    EXPECT_EQ(Host->GetConnectedItem(MountPort) >> 16, NumberOf(*Display));
}

TEST_F(IOUnitConnectTest, DisconnectingTheConnectedPortThroughTheUnitEditController)
{
    auto controller = MakeOnPort(*Host, MountPort);
    // No result is forced here, so the trial and the edit both run through the base class and
    // really change Host.
    controller->DoDblClick(0, 0);
    EXPECT_EQ(Host->GetConnectedItem(MountPort), 0u);
    // The controller's own remote ident drops to 0 with the connection, without a refresh from the
    // test.
    EXPECT_EQ(controller->GetRemoteIdent().GetIdent(), 0u);
}

}  // namespace Testing
