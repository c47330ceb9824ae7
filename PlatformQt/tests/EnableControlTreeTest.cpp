/*
 * Checks that disabling covers a control and what lies below it but spares its parent and sibling,
 * while enabling also reaches up through the parents.
 */
#include <PlatformQt/EnableControlTree.h>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

namespace {

TEST(EnableControlTreeTest, OffReachesEveryChildAndOnReachesTheParentsToo)
{
    QWidget top;
    auto* panel = new QWidget(&top);
    auto* inner = new QWidget(panel);
    auto* button = new QPushButton(inner);
    auto* sibling = new QPushButton(&top);

    PlatformQt::EnableControlTree(panel, false);
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(top.isEnabled());
    EXPECT_TRUE(sibling->isEnabled());

    // Qt keeps a child disabled as long as a parent is, so inner can only come on if panel and top
    // do too.
    top.setEnabled(false);
    PlatformQt::EnableControlTree(inner, true);
    EXPECT_TRUE(top.isEnabled());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    // A null control is accepted and does nothing.
    PlatformQt::EnableControlTree(nullptr, true);
}

}  // namespace
