// The unit list window over the controller tests' project: its caption and buttons, and
// "Select" following the focused row of its units tree.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitsTree.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Quorvel/Panes/UnitListFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

namespace Quorvel_ns {

namespace {

using Qxmunitpainter::TQXMUnitsTree;
using Virtualtrees::PVirtualNode;

// Points the form's units tree at the base fixture's project, device and host unit. It sets no
// view mode, so a test that needs rows calls SetViewMode itself.
class UnitListFrmTest : public Testing::TControllerFixture
{
protected:
    UnitListFrmTest()
    {
        TQXMUnitsTree& tree = *Form.GetUnitsTree();
        tree.SetProject(Project.get());
        tree.SetDevice(Device);
        tree.SetUnit(Host);
        tree.SetIdent(Qvd_ns::TUnitItemIdent(1, static_cast<std::uint16_t>(Host->GetID()), 0));
    }
    Virtualtrees::TVirtualStringTree& VST() { return *Form.GetUnitsTree()->GetTree(); }
    // Makes the node the one selected and focused row, as a click would: other selections are
    // dropped first, then the node is selected and focused.
    void Focus(PVirtualNode node)
    {
        for (PVirtualNode selected : VST().SelectedNodes())
            VST().SetSelected(selected, false);
        VST().SetSelected(node, true);
        VST().SetFocusedNode(node);
        // The change event is raised by hand, so the form updates its Select button without
        // relying on the tree to report a change made in code.
        VST().OnChange(&VST(), node);
    }

    TUnitListFrm Form;
};

TEST_F(UnitListFrmTest, TheWindowHoldsTheTreeAboveSelectAndCancel)
{
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("I/O Units in project"));
    EXPECT_EQ(Form.GetSelectButton()->text(), QStringLiteral("Select"));
    EXPECT_EQ(Form.GetCancelButton()->text(), QStringLiteral("Cancel"));
    // No row has the focus yet, so there is nothing to select.
    EXPECT_FALSE(Form.GetSelectButton()->isEnabled());
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    const QRect tree = Form.GetUnitsTree()->geometry();
    // QRect::bottom() is the last row inside the rectangle: a panel with top 0 and height 160 has
    // bottom 159. Adding 1 gives the row where the button panel must start.
    EXPECT_EQ(Form.GetUnitsTree()->parentWidget()->geometry().bottom() + 1,
              Form.GetSelectButton()->parentWidget()->geometry().top());
    EXPECT_EQ(tree.width(), Form.width());
}

// Mode 7 lists the host unit, and focusing it enables the button. Moving the tree to a port of the
// host in mode 4 must disable it without any further focus change.
TEST_F(UnitListFrmTest, SelectIsEnabledWhileTheFocusedRowIsAUnit)
{
    Form.GetUnitsTree()->SetViewMode(7, 0, false);
    const PVirtualNode host = VST().GetFirst();
    ASSERT_NE(host, nullptr);
    Focus(host);
    EXPECT_TRUE(Form.GetSelectButton()->isEnabled());
    Form.GetUnitsTree()->SetIdent(
        Qvd_ns::TUnitItemIdent(1, static_cast<std::uint16_t>(Host->GetID()), MountPort));
    Form.GetUnitsTree()->SetViewMode(4, 0, false);
    EXPECT_FALSE(Form.GetSelectButton()->isEnabled());
}

TEST_F(UnitListFrmTest, SelectAcceptsAndCancelRejects)
{
    Form.GetUnitsTree()->SetViewMode(7, 0, false);
    Focus(VST().GetFirst());
    Form.show();
    QTest::mouseClick(Form.GetSelectButton(), Qt::LeftButton);
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    // The click on Select closed the dialog, so it is shown again before Cancel can be clicked.
    Form.show();
    QTest::mouseClick(Form.GetCancelButton(), Qt::LeftButton);
    EXPECT_EQ(Form.result(), QDialog::Rejected);
}

TEST_F(UnitListFrmTest, GoldenTheWindowWithTheHostsPorts)
{
    Form.GetUnitsTree()->SetViewMode(6, 0x400, false);
    // The view mode and the window size are set before showing, so the picture is taken of the
    // final layout.
    Form.resize(360, 200);
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    Testing::ExpectMatchesGolden(Form, "unit_list_ports");
}

}  // namespace

}  // namespace Quorvel_ns
