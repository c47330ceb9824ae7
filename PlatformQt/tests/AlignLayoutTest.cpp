/*
 * Checks how TAlignLayout shares out the parent's area: sides cut strips off it in turn, and the
 * client gets what remains. SetAlign, a resize of the shown parent and hiding or showing a child
 * each lead to new geometry at once, unless DisableAlign holds it back. A child resized by hand is
 * followed up with Realign.
 */
#include <PlatformQt/AlignLayout.h>

#include <gtest/gtest.h>

#include <QWidget>

namespace {

using PlatformQt::TAlign;
using PlatformQt::TAlignLayout;

QWidget* Child(QWidget& parent, int width, int height)
{
    auto* child = new QWidget(&parent);
    child->resize(width, height);
    return child;
}

TEST(AlignLayoutTest, SidesFirstInCreationOrderThenClient)
{
    QWidget parent;
    parent.resize(200, 100);
    TAlignLayout layout(&parent);
    QWidget* top = Child(parent, 10, 20);
    QWidget* bottom = Child(parent, 10, 15);
    QWidget* bottom2 = Child(parent, 10, 5);
    QWidget* left = Child(parent, 30, 10);
    QWidget* right = Child(parent, 25, 10);
    QWidget* client = Child(parent, 1, 1);
    QWidget* loose = Child(parent, 7, 8);
    loose->move(3, 4);
    // The client is aligned first on purpose; it must still get only what the sides leave.
    layout.SetAlign(client, TAlign::alClient);
    layout.SetAlign(top, TAlign::alTop);
    layout.SetAlign(bottom, TAlign::alBottom);
    layout.SetAlign(bottom2, TAlign::alBottom);
    layout.SetAlign(left, TAlign::alLeft);
    layout.SetAlign(right, TAlign::alRight, QMargins(1, 2, 3, 4));
    layout.SetAlign(loose, TAlign::alNone);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 200, 20));
    EXPECT_EQ(bottom->geometry(), QRect(0, 85, 200, 15));
    // The earlier bottom child lies at the edge, 100 - 15 = 85, and the later one stacks inside
    // it, 85 - 5 = 80.
    EXPECT_EQ(bottom2->geometry(), QRect(0, 80, 200, 5));
    EXPECT_EQ(left->geometry(), QRect(0, 20, 30, 60));
    // Margins lie outside the child but inside its strip: the height is 60 - 2 - 4 = 54, and the
    // strip takes 1 + 25 + 3 = 29 from the client's width.
    EXPECT_EQ(right->geometry(), QRect(200 - 3 - 25, 22, 25, 54));
    EXPECT_EQ(client->geometry(), QRect(30, 20, 200 - 30 - 29, 60));
    EXPECT_EQ(loose->geometry(), QRect(3, 4, 7, 8));
    EXPECT_EQ(layout.AlignOf(right), TAlign::alRight);
    EXPECT_EQ(TAlignLayout::Of(&parent), &layout);
}

TEST(AlignLayoutTest, ResizeRealignsAndKeepsTheAlignedSide)
{
    QWidget parent;
    parent.resize(100, 100);
    TAlignLayout layout(&parent);
    QWidget* bottom = Child(parent, 10, 40);
    QWidget* client = Child(parent, 1, 1);
    layout.SetAlign(bottom, TAlign::alBottom);
    layout.SetAlign(client, TAlign::alClient);
    parent.show();  // a hidden widget hears of its resize only when it is shown
    parent.resize(150, 300);
    EXPECT_EQ(bottom->geometry(), QRect(0, 260, 150, 40));
    EXPECT_EQ(client->geometry(), QRect(0, 0, 150, 260));
    // The new height is kept as the strip's size, so the client gets 300 - 70 = 230.
    bottom->resize(150, 70);
    layout.Realign();
    EXPECT_EQ(client->geometry(), QRect(0, 0, 150, 230));
    // A deleted child must drop out of the layout, and its strip goes to the client.
    delete bottom;
    layout.Realign();
    EXPECT_EQ(client->geometry(), QRect(0, 0, 150, 300));
}

TEST(AlignLayoutTest, DisabledAlignWaitsForEnable)
{
    QWidget parent;
    parent.resize(100, 100);
    TAlignLayout layout(&parent);
    QWidget* top = Child(parent, 10, 40);
    layout.DisableAlign();
    layout.SetAlign(top, TAlign::alTop);
    // Still the child's own width: the alignment is stored but not yet applied.
    EXPECT_EQ(top->width(), 10);
    layout.EnableAlign();
    EXPECT_EQ(top->geometry(), QRect(0, 0, 100, 40));
}

TEST(AlignLayoutTest, AHiddenChildGivesItsRoomToTheClient)
{
    QWidget parent;
    parent.resize(100, 300);
    TAlignLayout layout(&parent);
    QWidget* bottom = Child(parent, 10, 80);
    QWidget* bar = Child(parent, 10, 15);
    QWidget* client = Child(parent, 1, 1);
    layout.SetAlign(bottom, TAlign::alBottom);
    layout.SetAlign(bar, TAlign::alBottom);
    layout.SetAlign(client, TAlign::alClient);
    // Not shown yet, the children count: they wait for their parent.
    EXPECT_EQ(client->geometry(), QRect(0, 0, 100, 205));
    parent.show();
    bottom->hide();
    bar->setVisible(false);
    // Both strips are given back without a call to Realign. When only bottom returns, the client
    // ends at 300 - 80 = 220, as bar stays hidden.
    EXPECT_EQ(client->geometry(), QRect(0, 0, 100, 300));
    bottom->show();
    EXPECT_EQ(bottom->geometry(), QRect(0, 220, 100, 80));
    EXPECT_EQ(client->geometry(), QRect(0, 0, 100, 220));
}

}  // namespace
