/*
 * Drives the visualizer through IVSTTreeView, which lets a caller adjust the tree without knowing
 * the widget. Each change goes in through that interface and is read back from the widget, its
 * header or its model, so both sides have to agree. Options are switched one at a time, while
 * columns can be grouped between a begin and an end call, and the view is then reset once at the
 * end.
 */
#include "VSTFixture.h"

#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QSignalSpy>

#include <functional>

namespace VSTTests {

class VSTTreeView : public VSTFixture
{
protected:
    // The controller hands out its visualizer under another interface, so this one is found at run
    // time with dynamic_cast.
    Qxm_ctrls::IVSTTreeView& Face()
    {
        auto* face = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(Controller->GetVisualizer());
        EXPECT_NE(face, nullptr);
        return *face;
    }
};

TEST_F(VSTTreeView, TheTreeVisualizerOffersTheFaceForItsFilterableTree)
{
    EXPECT_TRUE(Face().IsFilterableTree());
    EXPECT_EQ(Face().GetColumnCount(), 0);
}

TEST_F(VSTTreeView, EachOptionSwitchesItsBitOnlyAndBackAgain)
{
    using TSetter = std::function<void(Qxm_ctrls::IVSTTreeView&, bool)>;
    using TReader = std::function<bool(const Virtualtrees::TVirtualStringTree&)>;
    // Each row pairs a setter with a way to read its effect from the tree. A new option needs only
    // a new row.
    const struct
    {
        const char* Name;
        TSetter Set;
        TReader Read;
    } rows[] = {
        {"check support", [](auto& face, bool on) { face.SetCheckSupport(on); },
         [](const auto& tree) { return (tree.MiscOptions & Virtualtrees::toCheckSupport) != 0; }},
        {"tree lines", [](auto& face, bool on) { face.SetTreeLines(on); },
         [](const auto& tree) { return (tree.PaintOptions & Virtualtrees::toShowTreeLines) != 0; }},
        {"root lines", [](auto& face, bool on) { face.SetRootLines(on); },
         [](const auto& tree) {
             // The option bit and Qt's own property are both read, because the bit alone would not
             // draw anything.
             return (tree.PaintOptions & Virtualtrees::toShowRoot) != 0 && tree.rootIsDecorated();
         }},
        {"header", [](auto& face, bool on) { face.SetHeaderVisible(on); },
         [](const auto& tree) {
             // isHidden tells whether the header itself was hidden, so the check works although
             // the tree is not on screen.
             return (tree.HeaderOptions() & Virtualtrees::hoVisible) != 0
                    && !tree.header()->isHidden();
         }},
        {"full row", [](auto& face, bool on) { face.SetFullRowSelect(on); },
         [](const auto& tree) {
             return (tree.SelectionOptions & Virtualtrees::toFullRowSelect) != 0;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // The masks are kept whole, so a setter that touches a neighbouring bit is noticed as
        // well.
        const std::uint32_t paint = Tree.PaintOptions;
        const std::uint32_t selection = Tree.SelectionOptions;
        const std::uint32_t misc = Tree.MiscOptions;
        const bool initial = row.Read(Tree);
        // Starts with the opposite of the present state, so the first call makes a real change
        // whatever the default is.
        for (const bool on : {!initial, initial}) {
            row.Set(Face(), on);
            EXPECT_EQ(row.Read(Tree), on);
        }
        // Back where it started: no other bit moved.
        EXPECT_EQ(Tree.PaintOptions, paint);
        EXPECT_EQ(Tree.SelectionOptions, selection);
        EXPECT_EQ(Tree.MiscOptions, misc);
    }
}

TEST_F(VSTTreeView, AColumnBeyondTheLastCreatesTheMissingOnesAndKeepsTheHeaderHidden)
{
    // Set while there are no columns yet; creating them later must not reset the height.
    Face().SetHeaderHeight(17);
    // With no columns present, index 1 creates columns 0 and 1. Only column 1 gets the values, and
    // column 0 stays without text.
    Face().SetColumn(1, u"Info", 350, 4);
    EXPECT_EQ(Face().GetColumnCount(), 2);
    EXPECT_EQ(Tree.ColumnText(1), u"Info");
    EXPECT_EQ(Tree.ColumnWidth(1), 350);
    EXPECT_EQ(Tree.ColumnOptions(1), 4u);
    EXPECT_EQ(Tree.ColumnText(0), u"");
    EXPECT_EQ(Tree.HeaderHeight(), 17);
    // Only SetHeaderVisible shows the header.
    EXPECT_EQ(Tree.HeaderOptions() & Virtualtrees::hoVisible, 0u);

    // Column 0 exists by now, so it is filled in place and the count stays at 2.
    Face().SetColumn(0, u"To Archive", 95, 0);
    EXPECT_EQ(Face().GetColumnCount(), 2);
    EXPECT_EQ(Tree.ColumnText(0), u"To Archive");
    // A negative index is ignored and creates nothing.
    Face().SetColumn(-1, u"none", 10, 0);
    EXPECT_EQ(Face().GetColumnCount(), 2);
}

TEST_F(VSTTreeView, UpdatesAreCountedAndColumnsResetTheViewOnceAtTheirEnd)
{
    // Counts how often the model tells its views to start over.
    QSignalSpy resets(Tree.model(), &QAbstractItemModel::modelReset);
    Face().BeginTreeUpdate();
    Face().BeginColumnsUpdate();
    EXPECT_EQ(Tree.UpdateCount(), 1);
    EXPECT_EQ(Tree.ColumnsUpdateCount(), 1);
    Face().SetColumn(0, u"To Archive", 95, 0);
    Face().SetColumn(1, u"Info", 350, 0);
    // Two columns were set, but the reset waits for the end of the columns update.
    EXPECT_EQ(resets.count(), 0);
    Face().EndColumnsUpdate();
    // The reset comes with the end of the columns update, although the tree update around it is
    // still open.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(Tree.model()->headerData(0, Qt::Horizontal).toString(), QString("To Archive"));
    EXPECT_EQ(Tree.columnWidth(1), 350);
    Face().EndTreeUpdate();
    EXPECT_EQ(Tree.UpdateCount(), 0);
    EXPECT_EQ(Tree.ColumnsUpdateCount(), 0);
}

}  // namespace VSTTests
