// The device-link ports tree: what the source and the destination step list, the rule of the
// Select button, a deleted link source, and the tree's nodes.

#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/UnitPorts.h>
#include <QXMQVLogic/Devices/Ctrldevicelinkportstree.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>
#include <QXMQVLogic/tests/Devices/PortsTreeFixture.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvd_ns::TAudioID;
using Qvd_ns::TDeviceLink;
using Qvlogic_ns::TCtrlPortNodeData;
using Qvlogic_ns::TEditControllerDeviceLinkPortsTree;
using Strings = std::vector<std::string>;

// Adds the common starting point of the tests, a tree listing possible sources, and a way to hand
// the tree an object message directly, with no message loop involved.
class PortsTreeTest : public PortsTreeFixture
{
protected:
    /// The tree in the source step of a pick.
    std::unique_ptr<TFillCounting<TEditControllerDeviceLinkPortsTree>> SourceStep()
    {
        // The wrapper counts how often the tree is filled. Setup is forced here, so it reports a
        // rebuild whatever values the tree starts with.
        auto tree = Make<TEditControllerDeviceLinkPortsTree>(nullptr);
        EXPECT_TRUE(tree->Setup(2, 0, TDeviceLink::TypeOther, nullptr, true));
        return tree;
    }
    // The destination step is given this number as the device to leave out.
    std::uint32_t NearNumber() { return Device->AsQVO()->AsBO()->GetID(); }
    static void Notify(TEditControllerDeviceLinkPortsTree& tree,
                       Platform::WPARAM code,
                       Bo_ns::IQXMClass* object)
    {
        // The change code travels in the first message parameter and the object's address in the
        // second. The handler is called directly, so its effect can be checked on the next line.
        Platform::TMessage message{Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, code,
                                   reinterpret_cast<Platform::LPARAM>(object), 0};
        tree.DoHandleECMsg(message);
    }
};

TEST_F(PortsTreeTest, TheSourceStepListsEveryDevicesOutputsThatFeedNoLink)
{
    auto tree = SourceStep();
    EXPECT_EQ(tree->GetControllerTypeID(), 0x01120070u);
    // The MADI cards have no inputs: their input port carries no link and is not listed.
    const std::vector<TCtrlPortNodeData*> nodes = Nodes(*tree);
    // Each device gives six nodes: 100 for itself, 101 for the Interlink card with two ports of
    // kind 3, and 101 for the MADI card with one port of kind 2. The twelve nodes include the
    // hidden inputs, while Shown returns only ten lines.
    std::vector<std::int32_t> kinds;
    for (const TCtrlPortNodeData* node : nodes)
        kinds.push_back(node->GetKind());
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{100, 101, 3, 3, 101, 2, 100, 101, 3, 3, 101, 2}));
    EXPECT_EQ(Shown(*tree),
              (Strings{"TestCore", "TestCore/TestInterlink", "TestCore/TestInterlink/Interlink out",
                       "TestCore/TestMadi", "TestCore/TestMadi/MADIsub out", "Remote",
                       "Remote/TestInterlink", "Remote/TestInterlink/Interlink out",
                       "Remote/TestMadi", "Remote/TestMadi/MADIsub out"}));

    (void)Store(Testing::FirstPortID(*NearLink, true), Testing::FirstPortID(*FarLink, false));
    // The arguments equal those of the first Setup, so without the force flag the tree would keep
    // its old list and miss the new link.
    ASSERT_TRUE(tree->Setup(2, 0, TDeviceLink::TypeOther, nullptr, true));
    const Strings shown = Shown(*tree);
    // Both devices have a port with this caption, and only the one that feeds the link disappears:
    // the rule goes by port, not by text.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "TestCore/TestInterlink/Interlink out"), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Remote/TestInterlink/Interlink out"), 1);
}

TEST_F(PortsTreeTest, TheDestinationStepListsOnlyInputsOfAnotherDeviceThatTakeTheSource)
{
    auto tree = SourceStep();
    TCtrlPortNodeData* source = PortNode(*tree, *NearLink, true);
    ASSERT_NE(source, nullptr);
    const TAudioID& sourceID = source->GetPortData().PortID;
    // Filter 4 lists inputs where 2 listed outputs. The near device's number removes "TestCore"
    // altogether, and the source's kind and ID decide which of the remaining inputs fit.
    EXPECT_TRUE(
        tree->Setup(4, NearNumber(), source->GetKind(), const_cast<TAudioID*>(&sourceID), false));
    EXPECT_EQ(Shown(*tree), (Strings{"Remote", "Remote/TestInterlink",
                                     "Remote/TestInterlink/Interlink in", "Remote/TestMadi"}));
    // Another kind than the source's takes no link from it.
    TCtrlPortNodeData* madi = PortNode(*tree, *NearMadi, true);
    // The near MADI port is not shown in this step, yet it is found, because PortNode also
    // searches hidden nodes.
    ASSERT_NE(madi, nullptr);
    EXPECT_TRUE(tree->Setup(4, NearNumber(), madi->GetKind(), &madi->GetPortData().PortID, false));
    EXPECT_EQ(Shown(*tree), (Strings{"Remote", "Remote/TestInterlink", "Remote/TestMadi"}));
    // An input that is already a link's target takes no second one.
    TAudioID farInput = Testing::FirstPortID(*FarLink, false);
    (void)Store(Testing::FirstPortID(*FarMadi, true), farInput);
    // The source is the Interlink output again, whose kind fitted in the first step. So it is the
    // stored link into the far input, and not the kind, that keeps "Interlink in" off the list.
    EXPECT_TRUE(tree->Setup(4, NearNumber(), 3, &Testing::FirstPortID(*NearLink, true), false));
    EXPECT_EQ(Shown(*tree), (Strings{"Remote", "Remote/TestInterlink", "Remote/TestMadi"}));
}

TEST_F(PortsTreeTest, SetupRunsOnlyWhileEditingAndRebuildsOnlyForAChangeOrWhenForced)
{
    auto tree = Make<TEditControllerDeviceLinkPortsTree>(nullptr);
    // These are the values before any Setup; the first case below differs from them in the filter
    // alone.
    EXPECT_EQ(tree->GetData().FilterBits, 0u);
    EXPECT_EQ(tree->GetData().ExcludedDevice, 0u);
    EXPECT_EQ(tree->GetData().PortKind, 98);
    EXPECT_EQ(tree->GetData().LinkSource, Qvd_ns::GetDefaultAudioID());
    struct TCase
    {
        std::uint32_t Filter;
        std::uint32_t Excluded;
        std::int32_t Kind;
        bool Force;
        bool Rebuilds;
    };
    // The cases run in order on one tree, so each is measured against the values left by the one
    // before. The filter goes from 0 to 2, is repeated, is repeated with force, then goes to 4;
    // the excluded device goes from 0 to 1, the kind from 98 to 3, and the last row repeats that.
    // Only the two repeats without force leave the tree as it is.
    const TCase cases[] = {
        {2, 0, 98, false, true}, {2, 0, 98, false, false}, {2, 0, 98, true, true},
        {4, 0, 98, false, true}, {4, 1, 98, false, true},  {4, 1, 3, false, true},
        {4, 1, 3, false, false},
    };
    for (const TCase& c : cases) {
        const std::int32_t fills = tree->Fills;
        EXPECT_EQ(tree->Setup(c.Filter, c.Excluded, c.Kind, nullptr, c.Force), c.Rebuilds)
            << c.Filter << " " << c.Excluded << " " << c.Kind;
        // Ties the return value to real work: the fill count grows exactly when Setup answers
        // true. A rebuild may fill more than once.
        EXPECT_EQ(tree->Fills > fills, c.Rebuilds);
    }
    tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    // Not even the force flag works outside edit mode. The filter still reads 4 from the last
    // case, so a refused call does not store its arguments either.
    EXPECT_FALSE(tree->Setup(2, 0, 98, nullptr, true));
    EXPECT_EQ(tree->GetData().FilterBits, 4u);
}

TEST_F(PortsTreeTest, APortUsedBothWaysCannotBeChosen)
{
    auto tree = SourceStep();
    TCtrlPortNodeData* output = PortNode(*tree, *FarLink, true);
    TCtrlPortNodeData* input = PortNode(*tree, *FarLink, false);
    ASSERT_NE(output, nullptr);
    ASSERT_NE(input, nullptr);
    // The answer stays false with no link and with one outgoing link; it turns true only when a
    // second link enters the same card.
    EXPECT_FALSE(tree->IsPortUsedBothWays(*output));
    (void)Store(Testing::FirstPortID(*FarLink, true), Testing::FirstPortID(*NearLink, false));
    EXPECT_FALSE(tree->IsPortUsedBothWays(*output));
    (void)Store(Testing::FirstPortID(*NearLink, true), Testing::FirstPortID(*FarLink, false));
    EXPECT_TRUE(tree->IsPortUsedBothWays(*output));
    // The question gets the same answer from either port node of the card.
    EXPECT_TRUE(tree->IsPortUsedBothWays(*input));
    // A unit is no port.
    const std::vector<TCtrlPortNodeData*> nodes = Nodes(*tree);
    // Index 0 is the device, so index 1 is its first unit.
    EXPECT_FALSE(tree->IsPortUsedBothWays(*nodes[1]));
}

TEST_F(PortsTreeTest, ADeletedLinkSourceLeavesTheNoIDValue)
{
    auto tree = SourceStep();
    TAudioID& source = Testing::FirstPortID(*NearLink, true);
    ASSERT_TRUE(tree->Setup(4, NearNumber(), 3, &source, false));
    // The tree keeps the address of the source rather than a copy, which is why it has to listen
    // for the deletion of that object.
    EXPECT_EQ(tree->GetData().LinkSource, &source);
    // Neither message may touch the source: the first has the right code for another port, the
    // second the right port with another code. Only code 5 together with the stored address resets
    // it.
    Notify(*tree, 5, &Testing::FirstPortID(*FarLink, true));
    Notify(*tree, 4, &source);
    EXPECT_EQ(tree->GetData().LinkSource, &source);
    Notify(*tree, 5, &source);
    EXPECT_EQ(tree->GetData().LinkSource, Qvd_ns::GetDefaultAudioID());
    // The value kept beside the pointer has to be reset too, or it would still name the old port.
    EXPECT_EQ(*tree->GetData().LinkSourceValue, *Qvd_ns::GetDefaultAudioID());
}

TEST_F(PortsTreeTest, WithoutAProjectTheTreeIsEmptyAndANodeWithoutDataSaysSo)
{
    // The project is taken away before the tree is built, so it never sees one. The forced Setup
    // still answers true, though it finds nothing to list.
    App.FakeQVBase.ActiveProject = nullptr;
    auto tree = Make<TEditControllerDeviceLinkPortsTree>(Device->AsQVO()->AsBO());
    EXPECT_TRUE(tree->Setup(2, 0, 98, nullptr, true));
    EXPECT_TRUE(Nodes(*tree).empty());
    std::int32_t index = 0;
    // A null element gets the placeholder text, while a node without an object still shows its own
    // caption.
    EXPECT_EQ(tree->GetElementText(nullptr, 0, index), u"<NO Link Data>");
    TCtrlPortNodeData node(TCtrlPortNodeData::KindDevice, nullptr, 1, u"Desk");
    EXPECT_FALSE(tree->IsElementVisible(&node));
    EXPECT_EQ(tree->GetElementText(&node, 0, index), u"Desk");
}

// ---- The nodes ------------------------------------------------------------------------------

TEST_F(PortsTreeTest, NodesAreTheSameByKindObjectIDsAndPortData)
{
    auto tree = SourceStep();
    TCtrlPortNodeData* port = PortNode(*tree, *NearLink, true);
    ASSERT_NE(port, nullptr);
    TCtrlPortNodeData copy;
    ASSERT_TRUE(copy.Assign(*port));
    // Checked in both directions, since each node does its own comparison.
    EXPECT_TRUE(copy.IsSame(port));
    EXPECT_TRUE(port->IsSame(&copy));
    EXPECT_EQ(copy.GetLabel(), u"Interlink out");
    EXPECT_EQ(copy.GetNumber(), port->GetNumber());
    // A node's caption cannot be edited; the refusal comes as false.
    EXPECT_FALSE(copy.SetLabel(u"Other"));

    struct TCase
    {
        const char* Change;
        // Lambdas without captures convert to plain function pointers, so the table needs no
        // wrapper type.
        void (*Apply)(TCtrlPortNodeData&);
    };
    const TCase cases[] = {
        {"kind", [](TCtrlPortNodeData& n) { n.GetPortData().Kind = 2; }},
        {"caption", [](TCtrlPortNodeData& n) { n.GetPortData().Caption = u"Interlink in"; }},
        {"audio id", [](TCtrlPortNodeData& n) { (void)n.GetPortData().PortID.SetValue(0x1234); }},
    };
    for (const TCase& c : cases) {
        // Every case starts from a fresh copy, so exactly one field differs. In the first, for
        // example, the kind changes from 3 to 2 and all else stays equal.
        TCtrlPortNodeData changed;
        ASSERT_TRUE(changed.Assign(*port));
        c.Apply(changed);
        EXPECT_FALSE(changed.IsSame(port)) << c.Change;
    }
    // Kind, number, label and port data all match the original here; only the object differs, and
    // that is enough.
    TCtrlPortNodeData otherObject(port->GetKind(), Device->AsQVO()->AsEditObject(),
                                  port->GetNumber(), port->GetLabel());
    otherObject.GetPortData() = port->GetPortData();
    EXPECT_FALSE(otherObject.IsSame(port));
    EXPECT_FALSE(port->IsSame(nullptr));
}

TEST_F(PortsTreeTest, ANodeTakesOnlyANodeAndItsCloneIsTheSame)
{
    auto tree = SourceStep();
    TCtrlPortNodeData* port = PortNode(*tree, *FarMadi, true);
    ASSERT_NE(port, nullptr);
    TCtrlPortNodeData node;
    // An audio ID is not a node, so the assignment is refused. The checks that follow show the
    // node still without an object.
    EXPECT_FALSE(node.Assign(static_cast<Bo_ns::IQXMClass&>(Testing::FirstPortID(*FarMadi, true))));
    EXPECT_EQ(node.GetKind(), TDeviceLink::TypeOther);
    EXPECT_EQ(node.GetObject(), nullptr);
    EXPECT_TRUE(node.CanClone());
    // The clone comes back as an owned object of the base type, so it is cast before its node data
    // can be read.
    std::unique_ptr<Bo_ns::IQXMClass> clone = port->Clone();
    auto* cloned = dynamic_cast<TCtrlPortNodeData*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(cloned->IsSame(port));
    EXPECT_EQ(cloned->GetLabel(), u"MADIsub out");
    EXPECT_EQ(cloned->GetKind(), 2);
}

}  // namespace Testing
