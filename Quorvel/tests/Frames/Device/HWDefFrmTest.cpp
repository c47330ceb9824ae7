// The hardware definition: its caption, its unit list, "Remove Unit" and the refitting.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Qt/LabelEditField.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/TestSupport/NullQV5App.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Device/HWDefFrm.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/Frames/Units/UnitOptionsFrm.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Quorvel_ns::THWDefFrm;
using Qvlogic_ns::TQXMEditCtrlIOUnitBrowse;

// Holds a THWDefFrm that is created and enabled anew for each test on the fixture's device. The
// frame finds that device through the fake navigator, so no test hands it over.
class HWDefFrmTest : public TControllerFixture
{
protected:
    void SetUp() override
    {
        TControllerFixture::SetUp();
        // The factories are installed before the frame is created and removed only after it is
        // gone, as TearDown mirrors this order.
        Qxm_ctrls::InstallLabelEditFieldFactory();
        Qxm_ctrls::InstallVisualizerFactory();
        Qvlogic_ns::RegisterProductControlClasses();
        // App gets a bare pointer to a member of this test object, which is why TearDown sets it
        // back to null.
        App.Config = &Config;
        // The navigator must point at the device before EnableFrame runs, since the frame takes
        // its device from the tree selection.
        App.FakeNavigator.Selected = Device->AsQVO()->AsBO();
        App.FakeNavigator.Node = Device->AsQVO()->AsBO();
        Frame.reset(dynamic_cast<THWDefFrm*>(Quorvel_ns::FrameClass_THWDefFrm.Create(nullptr)));
        Frame->resize(900, 600);
        // Enabling does the first refit, so each test starts with a refit count of 1.
        Frame->EnableFrame();
    }
    void TearDown() override
    {
        // The frame goes first, while the configuration and the factories it was made with are
        // still there.
        Frame.reset();
        App.Config = nullptr;
        Qxm_ctrls::UninstallVisualizerFactory();
        Qxm_ctrls::SetLabelEditFieldFactory({});
        TControllerFixture::TearDown();
    }
    /// The list index of the unit; -1 when it is not listed.
    std::int32_t IndexOfUnit(std::uint32_t number)
    {
        TQXMEditCtrlIOUnitBrowse& browser = Frame->GetBrowser();
        const std::int32_t count = browser.GetElementCount(nullptr, true, true);
        for (std::int32_t index = 0; index < count; ++index) {
            // A row that holds no unit data casts to null and is passed over, but it still counts
            // in the index.
            auto* row = dynamic_cast<Qvlogic_ns::TCtrlIOUnitBrowseData*>(
                browser.GetElementObject(nullptr, index));
            if (row && row->GetUnit() == number)
                return index;
        }
        return -1;
    }
    // Replaces the selection by the units with these numbers. When one of them is not listed it
    // returns false with nothing selected, because the old selection is cleared first and the new
    // one is made only at the end.
    bool SelectUnits(std::initializer_list<std::uint32_t> numbers)
    {
        TQXMEditCtrlIOUnitBrowse& browser = Frame->GetBrowser();
        (void)browser.ClearSelection(false);
        // The controller selects by list index, not by unit number, so the numbers are translated
        // first. Being a set, it takes a number given twice only once.
        Qxm_ctrls::TECIndexSet indices;
        for (std::uint32_t number : numbers) {
            const std::int32_t index = IndexOfUnit(number);
            if (index < 0)
                return false;
            indices.insert(static_cast<std::uint32_t>(index));
        }
        return browser.SelectIndices(indices, true, false);
    }

    TNullQVConfig Config;
    std::unique_ptr<THWDefFrm> Frame;
};

TEST_F(HWDefFrmTest, TheTreeSelectedDevicesUnitsAreListedAndRefitted)
{
    EXPECT_EQ(Frame->GetCaption(),
              Quorvel_ns::DeviceFrameCaption(*Device) + u", Hardware definition");
    EXPECT_EQ(Frame->GetDevice(), Device);
    // One refit from the EnableFrame in SetUp, and none from building the frame.
    EXPECT_EQ(Frame->GetRefitCount(), 1);
    EXPECT_GE(IndexOfUnit(Host->GetID()), 0);
    EXPECT_GE(IndexOfUnit(Display->GetID()), 0);
    EXPECT_EQ(Frame->GetIOConfig().GetFrameName(), u"THWDefIOCfg");
    EXPECT_EQ(Frame->GetIOConfig().GetFrameMode(), Quorvel_ns::TIOConfigFrm::ModeUnitPorts);
    EXPECT_EQ(Frame->GetUnitOptions().GetBound(), &Frame->GetBrowser());
    EXPECT_EQ(Frame->GetBrowser().GetOption(0), 0x170001u);
}

TEST_F(HWDefFrmTest, TheSelectedUnitsPortsAreListedBelowItsOptions)
{
    ASSERT_TRUE(SelectUnits({Host->GetID()}));
    Qvlogic_ns::TQXMEditCtrlIOUnitBrowse& ports = Frame->GetIOConfig().GetBrowser();
    // The port list is run by the same controller class as the unit list; the browse mode and the
    // context unit tell the two apart.
    EXPECT_EQ(ports.GetBrowseMode(), TQXMEditCtrlIOUnitBrowse::ModeConnections);
    // The cast turns Host into the interface pointer that GetContextUnit returns, so both sides
    // have one type.
    EXPECT_EQ(ports.GetContextUnit(), static_cast<Qvd_ns::IIOUnit*>(Host));
    EXPECT_GT(ports.GetElementCount(nullptr, true, true), 0);
    // Saves a picture of the frame to the path in this environment variable when it is set; the
    // result is dropped and the test does not depend on it.
    if (const char* shot = std::getenv("QXM_HWDEF_SHOT"))
        (void)Frame->grab().save(QString::fromLocal8Bit(shot));
}

TEST_F(HWDefFrmTest, RemoveUnitNeedsASelectedRemovableUnitOfAPartThatMayGo)
{
    // The mount host's part is listed as not removable.
    ASSERT_TRUE(SelectUnits({Host->GetID()}));
    EXPECT_FALSE(Frame->Button1->isEnabled());
    EXPECT_FALSE(Frame->RemoveUnit1->isEnabled());
    ASSERT_TRUE(SelectUnits({Display->GetID()}));
    // Compared with the unit's own answer instead of a fixed value, so the check holds for a
    // display of either kind. The button and the menu entry must agree.
    EXPECT_EQ(Frame->Button1->isEnabled(), Display->IsRemovable());
    EXPECT_EQ(Frame->RemoveUnit1->isEnabled(), Display->IsRemovable());
    (void)Frame->GetBrowser().ClearSelection(true);
    // With nothing selected there is nothing to remove, whatever was allowed a moment ago.
    EXPECT_FALSE(Frame->Button1->isEnabled());
}

TEST_F(HWDefFrmTest, TheAddMenuOffersTheInsertableParts)
{
    // The popup handler is called directly, before the entries are read, so no menu has to open on
    // the screen.
    Frame->PopupMenu3Popup();
    ASSERT_EQ(Frame->PopupMenu3->actions().size(), 1);
    QAction* entry = Frame->PopupMenu3->actions().front();
    ASSERT_TRUE(entry->isEnabled());
    const std::uint32_t before = UnitCount();
    // Triggering the action stands for the user's choice; the unit count of the device shows that
    // a part was really inserted.
    entry->trigger();
    EXPECT_EQ(UnitCount(), before + 1);
}

TEST_F(HWDefFrmTest, TheMoreModulesLinkShowsWhileAProductFilterIsClear)
{
    EXPECT_FALSE(Frame->LblOptionDialog->isHidden());
    Config.ItemFilter = 0xF;
    // The changed filter takes effect when the frame is enabled, so it is switched off and on
    // again. That second enabling also brings the refit count from 1 to 2.
    Frame->DisableFrame();
    Frame->EnableFrame();
    EXPECT_TRUE(Frame->LblOptionDialog->isHidden());
    EXPECT_EQ(Frame->GetRefitCount(), 2);
}

}  // namespace Testing
namespace Testing {

TEST_F(HWDefFrmTest, AModeSwitchInTheUnitOptionsRefitsTheDeviceOnce)
{
    Qvd_ns::TIOUnit& unit = AddUnit(IOPart);
    // The unit was added after SetUp had enabled the frame; enabling it again brings the new unit
    // into the list, where SelectUnits can find it.
    Frame->DisableFrame();
    Frame->EnableFrame();
    ASSERT_TRUE(SelectUnits({unit.GetID()}));
    Quorvel_ns::TUnitOptionsFrm& options = Frame->GetUnitOptions();
    options.ShowSubPanel(options.UOP_Mode);
    ASSERT_EQ(options.cbModes->count(), 2);
    // Read after the second enabling and the selection, so that only the refits of the mode switch
    // are counted.
    const int before = Frame->GetRefitCount();
    options.cbModes->setCurrentIndex(1);
    // Changing the index in code is not a user's choice, so the select handler is called by hand;
    // it is the step that has to set the mode and refit once.
    options.cbModesSelect();
    EXPECT_EQ(unit.GetModeID(), 1u);
    EXPECT_EQ(Frame->GetRefitCount(), before + 1);
}

TEST_F(HWDefFrmTest, OnlyTheUnitsOfTheVisibleCorePartsAreDrawn)
{
    // A wizard core part is one of the fixture's "CORE_UNITS_VISIBLE"; the host and its
    // display are not, so their rows stay hidden even while one is selected.
    Qvd_ns::TIOUnit& core = AddUnit(2486);
    // Lists the core unit added after SetUp, as the frame was already enabled by then.
    Frame->DisableFrame();
    Frame->EnableFrame();
    Frame->show();
    // Lets the pending show and layout events run before the tree's rows are looked at.
    QApplication::processEvents();
    Vtfilterablestringtree::TVTFilterableStringTree& tree = *Frame->VST_CTRL_UNITS;
    std::vector<std::string> drawn;
    // Counts along with the nodes, because isRowHidden asks for a row number while the walk yields
    // nodes. It has to advance for hidden nodes too, or the two would drift apart.
    int row = 0;
    for (Virtualtrees::PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node), ++row)
        if (tree.IsVisible(node) && !tree.isRowHidden(row, QModelIndex()))
            drawn.push_back(Platform::UStringToUtf8(tree.Text(node, 0)));
    ASSERT_EQ(drawn.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix; the rest of
    // the row's text is left open.
    EXPECT_EQ(drawn[0].rfind("WizCore", 0), 0u) << drawn[0];
    ASSERT_TRUE(SelectUnits({Host->GetID()}));
    QApplication::processEvents();
    // The controller's list index serves as the tree's row number below, which holds as long as
    // both list the units in the same order.
    const std::int32_t host = IndexOfUnit(Host->GetID());
    ASSERT_GE(host, 0);
    EXPECT_TRUE(tree.isRowHidden(host, QModelIndex()));
    EXPECT_FALSE(tree.isRowHidden(IndexOfUnit(core.GetID()), QModelIndex()));
}

}  // namespace Testing
