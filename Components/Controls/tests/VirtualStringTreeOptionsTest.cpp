#include "VirtualTreeTestSupport.h"

#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>

namespace {

using namespace Virtualtrees;
using Node = PVirtualNode;

// A shown tree with an open branch of two children and a second top-level node.
struct TOptionsHost : TVirtualTreeHost
{
    TOptionsHost()
    {
        Tree->DefaultText.clear();
        Branch = Tree->AddChild(nullptr);
        First = Tree->AddChild(Branch);
        Second = Tree->AddChild(Branch);
        Last = Tree->AddChild(nullptr);
        Tree->SetExpanded(Branch, true);
        Show();
    }

    QImage Viewport()
    {
        Testing::WaitForFrame(*Window);
        return Testing::GrabImage(*Tree->viewport());
    }

    /// Pixels of the branch area left of the node's cell that differ from the background.
    int InkLeftOf(Node node)
    {
        const QImage image = Viewport();
        const QRect row = RowRect(node);
        const QColor base = image.pixelColor(image.width() - 2, row.center().y());
        int ink = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 0; x < row.left(); ++x)
                ink += image.pixelColor(x, y) != base ? 1 : 0;
        return ink;
    }

    Node Branch = nullptr;
    Node First = nullptr;
    Node Second = nullptr;
    Node Last = nullptr;
};

TEST(VirtualStringTreeOptionsTest, CheckBoxesShowOnlyWithCheckSupport)
{
    TOptionsHost host;
    host.Tree->SetCheckType(host.Last, ctCheckBox);
    host.Tree->SetCheckState(host.Last, csCheckedNormal);
    const QModelIndex index = host.Tree->IndexOf(host.Last);
    QAbstractItemModel* model = host.Tree->model();
    // On from the start, so owners that give nodes a check type keep their boxes.
    ASSERT_NE(host.Tree->MiscOptions & toCheckSupport, 0u);
    EXPECT_EQ(model->data(index, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(model->flags(index).testFlag(Qt::ItemIsUserCheckable));

    host.Tree->SetMiscOptions(0);
    EXPECT_FALSE(model->data(index, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(model->flags(index).testFlag(Qt::ItemIsUserCheckable));
    // A click cannot change a box that is not shown.
    EXPECT_FALSE(model->setData(index, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(host.Tree->CheckState(host.Last), csCheckedNormal);
}

TEST(VirtualStringTreeOptionsTest, WithoutRootTheTopLevelStartsAtTheLeftEdge)
{
    TOptionsHost host;
    ASSERT_NE(host.Tree->PaintOptions & toShowRoot, 0u);
    const int decorated = host.RowRect(host.Last).left();
    host.Tree->SetPaintOptions(host.Tree->PaintOptions & ~toShowRoot);
    EXPECT_FALSE(host.Tree->rootIsDecorated());
    EXPECT_EQ(host.RowRect(host.Last).left(), decorated - host.Tree->indentation());
    host.Tree->SetPaintOptions(host.Tree->PaintOptions | toShowRoot);
    EXPECT_TRUE(host.Tree->rootIsDecorated());
}

TEST(VirtualStringTreeOptionsTest, TreeLinesJoinChildrenToTheirParent)
{
    TOptionsHost host;
    // Without lines a child's branch area is empty: it has no button.
    EXPECT_EQ(host.InkLeftOf(host.First), 0);
    EXPECT_EQ(host.InkLeftOf(host.Second), 0);

    host.Tree->SetPaintOptions(host.Tree->PaintOptions | toShowTreeLines);
    EXPECT_GT(host.InkLeftOf(host.First), 0);
    // The first child's line goes on down to its sibling, the last one's ends at its middle.
    EXPECT_GT(host.InkLeftOf(host.First), host.InkLeftOf(host.Second));
}

TEST(VirtualStringTreeOptionsTest, ColumnsAddedInAnUpdateResetTheModelOnceAtTheEnd)
{
    TOptionsHost host;
    QSignalSpy resets(host.Tree->model(), &QAbstractItemModel::modelReset);
    host.Tree->BeginColumnsUpdate();
    host.Tree->BeginColumnsUpdate();
    host.Tree->AddColumn(u"A", 40);
    host.Tree->AddColumn(u"B", 60);
    host.Tree->SetColumn(1, u"Info", 90, 0);
    host.Tree->EndColumnsUpdate();
    EXPECT_EQ(resets.count(), 0);
    host.Tree->EndColumnsUpdate();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(host.Tree->ColumnsUpdateCount(), 0);
    EXPECT_EQ(host.Tree->model()->columnCount({}), 2);
    EXPECT_EQ(host.Tree->model()->headerData(1, Qt::Horizontal).toString(), QString("Info"));
    EXPECT_EQ(host.Tree->columnWidth(0), 40);
    // An end without a begin changes nothing.
    host.Tree->EndColumnsUpdate();
    EXPECT_EQ(host.Tree->ColumnsUpdateCount(), 0);
    EXPECT_EQ(resets.count(), 1);

    // Outside an update every added column resets at once.
    host.Tree->AddColumn(u"C", 30);
    EXPECT_EQ(resets.count(), 2);
}

}  // namespace
