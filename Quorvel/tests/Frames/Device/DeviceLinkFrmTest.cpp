// The device links: the list of the project's links, the two port choices of an add in the
// ports window, the questions of the link check, and the clean-up after each add.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMQVControls/PortsFrm/QXMPortsFrame.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/UnitPorts.h>
#include <QXMQVLogic/Devices/Ctrldevicelinkportstree.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/Device/DeviceLinkFrm.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Quorvel/Viewers/SourceToolWindows.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Quorvel_ns::TDeviceLinkFrm;
using Qxmportsframe::TQXMPortsFrm;

// The Interlink card of the fixture database: one input and one output port.
constexpr std::uint32_t InterlinkPart = 42;

// Runs the frame without a user. Its OnShowPorts hook replaces the modal display of the ports
// window: each time the frame wants a port chosen, the hook performs the next step of Script on
// the window's frame and returns that step's modal result. The units, the ports window and the
// frame are rebuilt for each test.
class DeviceLinkFrmTest : public TControllerFixture
{
protected:
    using TStep = std::function<int(TQXMPortsFrm& ports)>;

    void SetUp() override
    {
        TControllerFixture::SetUp();
        Qvlogic_ns::RegisterProductControlClasses();
        Qxm_ctrls::InstallVisualizerFactory();
        Other = &AddDevice();
        (void)Other->AsQVO()->AsEditObject()->SetLabel(u"Remote");
        NearLink = &AddUnit(InterlinkPart);
        FarLink = &AddUnit(InterlinkPart, Other);
        Ports = std::make_unique<Quorvel_ns::TQXMPorts>();
        Frame.reset(
            dynamic_cast<TDeviceLinkFrm*>(Quorvel_ns::FrameClass_TDeviceLinkFrm.Create(nullptr)));
        // Records the window's title and then runs the step with the same index: the first call
        // makes the size 1 and runs step 0. A call beyond the end of the script returns 0, the
        // same result as a step that could not find its port.
        Frame->OnShowPorts = [this](TQXMPortsFrm& ports) {
            Captions.push_back(
                Platform::UStringToUtf8(PlatformQt::FromQString(ports.window()->windowTitle())));
            const std::size_t step = Captions.size() - 1;
            return step < Script.size() ? Script[step](ports) : 0;
        };
        Frame->resize(600, 300);
        Frame->show();
        QApplication::processEvents();
    }
    // Undoes SetUp in reverse. The frame goes before the ports window it uses, and both go before
    // the base fixture, since an enabled frame holds a pointer to the project.
    void TearDown() override
    {
        Frame.reset();
        Ports.reset();
        Qxm_ctrls::UninstallVisualizerFactory();
        TControllerFixture::TearDown();
    }

    // The cast is to a reference, so a wrong type throws instead of giving a null pointer.
    Qvd_ns::TDeviceLinks& Links()
    {
        return dynamic_cast<Qvd_ns::TDeviceLinks&>(*Project->GlobalData().GetDeviceLinks());
    }
    // Counts the links in the project's data, independently of what the frame's list shows.
    std::uint32_t LinkCount() { return Links().AsBaseObjectVector()->GetBaseVector()->Size(); }
    /// A link as the file holds it, without checks.
    void Store(Qvd_ns::TIOUnit& source, Qvd_ns::TIOUnit& target)
    {
        auto* link = dynamic_cast<Qvd_ns::TDeviceLink*>(
            Links().AsBaseObjectVector()->GetBaseVector()->Insert(Bo_ns::END));
        ASSERT_NE(link, nullptr);
        // The link is inserted empty and gets its two ends here, by the names of the properties.
        link->TakeEnd(Qvd_ns::TDeviceLink::SourceName, Testing::FirstPortID(source, true));
        link->TakeEnd(Qvd_ns::TDeviceLink::TargetName, Testing::FirstPortID(target, false));
    }
    /// Selects the port of the unit in the direction, as a click on it would.
    static bool Pick(TQXMPortsFrm& ports, Qvd_ns::TIOUnit& unit, bool output)
    {
        Qvlogic_ns::TEditControllerDeviceLinkPortsTree& tree = *ports.Controller();
        const std::int32_t count = tree.GetElementCount(nullptr, true, false);
        for (std::int32_t i = 0; i < count; ++i) {
            auto* node =
                dynamic_cast<Qvlogic_ns::TCtrlPortNodeData*>(tree.GetElementObject(nullptr, i));
            // Both the unit and the direction must match, as the card has a port of each kind. The
            // casts to a void pointer give the address of the complete object, so the comparison
            // holds even when the two pointers refer to different bases of it.
            if (node && node->IsPort() && node->GetPortData().PortID.IsOutput() == output
                && dynamic_cast<const void*>(node->GetObject())
                       == dynamic_cast<const void*>(&unit)) {
                (void)tree.ClearSelection(true);
                return tree.SelectIndex(i);
            }
        }
        // Reached when no listed node fits; the tree's selection has not been touched then.
        return false;
    }
    /// A step that picks the unit's port and ends the window as Select does.
    TStep Choose(Qvd_ns::TIOUnit& unit, bool output, std::function<void(TQXMPortsFrm&)> also = {})
    {
        // Holds the unit by reference, so the unit must outlive the step; the extra action is
        // copied.
        return [&unit, output, also](TQXMPortsFrm& ports) {
            if (!Pick(ports, unit, output))
                return 0;
            // Runs with the port picked and the window not yet ended, so it can still read or
            // change the options that Select takes over.
            if (also)
                also(ports);
            ports.SelectClick();
            return ports.ModalResult();
        };
    }
    static int CancelStep(TQXMPortsFrm& ports)
    {
        ports.CancelClick();
        return ports.ModalResult();
    }
    // Starts the add as the frame's command does and returns the action's result, which is false
    // when a choice is cancelled.
    bool Add() { return Frame->GetController().PerformAction(Qxm_ctrls::ecaAdd, nullptr); }
    /// The near output to the far input, in the direction; "Bi-directional" is preselected.
    void AddThroughThePortsWindow(bool both)
    {
        // The frame has to be enabled first, as it has no project before that.
        Frame->EnableFrame();
        bool preselected = false;
        // The second step writes to a local variable of this method, so the script must not be run
        // again after the method has returned.
        Script = {Choose(*NearLink, true), Choose(*FarLink, false, [&](TQXMPortsFrm& ports) {
                      preselected = ports.Bidirectional();
                      ports.SetBidirectional(both);
                  })};
        EXPECT_TRUE(Add());
        EXPECT_TRUE(preselected);
        // The ports window names each step; its frame adds the side it lists.
        EXPECT_EQ(Captions, (std::vector<std::string>{"Select link source \"output\"",
                                                      "Select link source \"input\""}));
        // The list must have followed the data: two rows for a bidirectional link, one for a
        // single link.
        EXPECT_EQ(Frame->GetController().GetElementCount(nullptr, false, true),
                  static_cast<std::int32_t>(LinkCount()));
        // The frame's own link is gone and the ports window is switched off again.
        EXPECT_EQ(Frame->GetNewLink(), nullptr);
        EXPECT_EQ(Ports->QXMPortsFrm->Data().Direction, 0u);
    }

    // Owned by the fixture's project, like the two units below; these are plain pointers set in
    // SetUp.
    Qvd_ns::IBaseDevice* Other = nullptr;
    Qvd_ns::TIOUnit* NearLink = nullptr;
    Qvd_ns::TIOUnit* FarLink = nullptr;
    // Tests may reset this themselves to see how the frame behaves without a ports window.
    std::unique_ptr<Quorvel_ns::TQXMPorts> Ports;
    std::unique_ptr<TDeviceLinkFrm> Frame;
    std::vector<TStep> Script;
    // Its size also selects the next step of Script, so a test that adds more than once has to
    // clear it before each add.
    std::vector<std::string> Captions;
};

TEST_F(DeviceLinkFrmTest, TheFormItsControllerAndItsCaption)
{
    EXPECT_EQ(Frame->GroupBox1->title(), QStringLiteral("Device Links"));
    EXPECT_EQ(Frame->DLAddBtn->text(), QStringLiteral("Add ..."));
    EXPECT_EQ(Frame->DLRemoveBtn->text(), QStringLiteral("Remove"));
    ASSERT_EQ(Frame->PopupMenu1->actions().size(), 2);
    EXPECT_EQ(Frame->Add1->text(), QStringLiteral("Add ..."));
    EXPECT_EQ(Frame->Remove1->text(), QStringLiteral("Remove"));
    EXPECT_EQ(Frame->DLList->font(), Frame->font());
    EXPECT_EQ(Frame->GetController().GetControllerTypeID(), 0x0112006Fu);
    // The frame gets its project when it is enabled and drops it again on exit, as the last check
    // shows.
    EXPECT_EQ(Frame->GetProject(), nullptr);
    Frame->EnableFrame();
    EXPECT_EQ(Frame->GetCaption(), u"Linked Devices");
    EXPECT_EQ(Frame->GetProject(), Project.get());
    EXPECT_EQ(Frame->GetDeviceLinks(), static_cast<Qvd_ns::IDeviceLinks*>(&Links()));
    Frame->ExitFrame();
    EXPECT_EQ(Frame->GetProject(), nullptr);
}

TEST_F(DeviceLinkFrmTest, ThreeLinksShowThreeRootNodes)
{
    Store(*NearLink, *FarLink);
    Store(*FarLink, *NearLink);
    // A link from a unit to itself is stored as well; Store() makes no checks, and the list must
    // still show it.
    Store(*NearLink, *NearLink);
    Frame->EnableFrame();
    QApplication::processEvents();
    EXPECT_EQ(Frame->DLList->RootNodeCount(), 3u);
    EXPECT_EQ(Frame->GetController().GetElementCount(nullptr, false, true), 3);
}

TEST_F(DeviceLinkFrmTest, ABidirectionalLinkAddsTheReverseLinkToo)
{
    // The window's option decides the count: set, it gives two links, the chosen one and its
    // reverse; cleared, one.
    AddThroughThePortsWindow(true);
    EXPECT_EQ(LinkCount(), 2u);
}

TEST_F(DeviceLinkFrmTest, AUnidirectionalLinkIsAddedAlone)
{
    AddThroughThePortsWindow(false);
    EXPECT_EQ(LinkCount(), 1u);
}

TEST_F(DeviceLinkFrmTest, CancellingEitherPortChoiceAddsNothing)
{
    Frame->EnableFrame();
    for (std::size_t cancelled = 0; cancelled < 2; ++cancelled) {
        SCOPED_TRACE(cancelled);
        // Starts the script from its first step again.
        Captions.clear();
        // In round 0 the first window is cancelled and one caption is recorded. In round 1 the
        // output is chosen and the second window cancelled, which gives two. The second entry is
        // not reached in round 0.
        Script = {cancelled == 0 ? TStep(&CancelStep) : Choose(*NearLink, true), &CancelStep};
        EXPECT_FALSE(Add());
        EXPECT_EQ(Captions.size(), cancelled + 1);
        EXPECT_EQ(LinkCount(), 0u);
        EXPECT_EQ(Frame->GetNewLink(), nullptr);
        EXPECT_EQ(Ports->QXMPortsFrm->Data().Direction, 0u);
    }
    // Without the ports window there is nothing to choose from.
    Ports.reset();
    // Emptied so that the check below proves that the hook was not called at all.
    Captions.clear();
    EXPECT_FALSE(Add());
    EXPECT_TRUE(Captions.empty());
}

TEST_F(DeviceLinkFrmTest, TheProgramsPortsWindowIsShownModallyAndEndsWithTheFramesButton)
{
    // A frame as the program makes it, showing the ports window itself.
    std::unique_ptr<TDeviceLinkFrm> frame(
        dynamic_cast<TDeviceLinkFrm*>(Quorvel_ns::FrameClass_TDeviceLinkFrm.Create(nullptr)));
    // OnShowPorts is left unset on this frame, so the add runs the real modal display.
    frame->EnableFrame();
    bool modal = false;
    // Has to be queued before the action, which does not return until the window ends. The timer
    // fires inside the window's event loop and cancels it there; the modality is noted at that
    // moment because it is reset afterwards.
    QTimer::singleShot(0, Ports.get(), [this, &modal] {
        modal = Ports->isVisible() && Ports->windowModality() == Qt::ApplicationModal;
        Ports->QXMPortsFrm->CancelClick();
    });
    // Only a guard: the window would otherwise wait for a user.
    QTimer::singleShot(10000, Ports.get(), [this] { Ports->hide(); });
    EXPECT_FALSE(frame->GetController().PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_TRUE(modal);
    // The window itself survives the add: it is hidden and non-modal again, ready for its next
    // use.
    EXPECT_FALSE(Ports->isVisible());
    EXPECT_EQ(Ports->windowModality(), Qt::NonModal);
    EXPECT_EQ(Ports->QXMPortsFrm->ModalResult(), TQXMPortsFrm::ResultCancel);
    EXPECT_EQ(LinkCount(), 0u);
}

TEST_F(DeviceLinkFrmTest, EachFormatMismatchAsksAndOnlyOKGoesOn)
{
    const TCapturedFormatter formatter{};
    struct TCase
    {
        std::int32_t Code;
        std::uint32_t Message;
    };
    const TCase asked[] = {
        {Qvd_ns::TDeviceLinks::CheckMADI64To56, 0x6102001C},
        {Qvd_ns::TDeviceLinks::CheckMADI56To64, 0x6102001D},
        {Qvd_ns::TDeviceLinks::CheckStereoToMono, 0x6102001A},
        {Qvd_ns::TDeviceLinks::CheckMonoToStereo, 0x6102001B},
    };
    for (const TCase& c : asked) {
        SCOPED_TRACE(c.Code);
        for (const std::int32_t answer :
             {Platform::Ui::MessageAnswerOK, Platform::Ui::MessageAnswerCancel}) {
            // The answer must be arranged before the call, as the question is asked and answered
            // within it.
            Presenter.Expect(c.Message, answer);
            const std::size_t before = Presenter.Requests().size();
            EXPECT_EQ(TDeviceLinkFrm::ConfirmCheck(c.Code),
                      answer == Platform::Ui::MessageAnswerOK);
            // Stops the test if nothing was asked, since the next lines read the last request.
            ASSERT_EQ(Presenter.Requests().size(), before + 1);
            EXPECT_EQ(Presenter.Requests().back().Id, c.Message);
            EXPECT_EQ(Presenter.Requests().back().Letters, u"OC");
        }
    }
    const std::size_t before = Presenter.Requests().size();
    // These codes let the add go on without a question, so the number of requests must stay the
    // same.
    for (const std::int32_t code :
         {Qvd_ns::TDeviceLinks::CheckSound, Qvd_ns::TDeviceLinks::CheckCountsDiffer,
          Qvd_ns::TDeviceLinks::CheckNoTarget}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(TDeviceLinkFrm::ConfirmCheck(code));
    }
    EXPECT_EQ(Presenter.Requests().size(), before);
}

TEST_F(DeviceLinkFrmTest, GoldenLinkList)
{
    Store(*NearLink, *FarLink);
    Store(*FarLink, *NearLink);
    Frame->EnableFrame();
    // Lets pending layout and paint events finish before the picture is compared.
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(*Frame, "device_link_frm");
}

}  // namespace
}  // namespace Testing
