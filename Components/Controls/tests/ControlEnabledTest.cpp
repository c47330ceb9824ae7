/*
 * Checks that SetControlEnabled switches a widget together with everything nested below it, while
 * the widgets above and beside it keep their state. The tests build small widget trees, call it on
 * one node and read the outcome back through Qt's own flags.
 */
#include <Components/Controls/Graphics/ControlEnabled.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

namespace {

using Controls::SetControlEnabled;

TEST(ControlEnabledTest, ReachesEveryNestedChild)
{
    QWidget panel;
    auto* inner = new QWidget(&panel);
    auto* edit = new QLineEdit(inner);
    auto* check = new QCheckBox(&panel);
    const QWidget* children[] = {inner, edit, check};

    SetControlEnabled(&panel, false);
    EXPECT_FALSE(panel.isEnabled());
    // Each child is disabled on its own, not only through its parent.
    for (const QWidget* child : children)
        EXPECT_TRUE(child->testAttribute(Qt::WA_ForceDisabled)) << child->metaObject()->className();

    SetControlEnabled(&panel, true);
    EXPECT_TRUE(panel.isEnabled());
    for (const QWidget* child : children)
        EXPECT_TRUE(child->isEnabled()) << child->metaObject()->className();
}

TEST(ControlEnabledTest, EnablesAChildThatWasDisabledBefore)
{
    QWidget panel;
    auto* check = new QCheckBox(&panel);
    check->setEnabled(false);
    // The panel is already enabled here, so the call still has to go down to the children. Qt
    // would leave a child disabled by its own setEnabled(false) as it is.
    SetControlEnabled(&panel, true);
    EXPECT_TRUE(check->isEnabled());
}

TEST(ControlEnabledTest, LeavesTheParentAloneAndIgnoresNull)
{
    QWidget parent;
    auto* control = new QWidget(&parent);
    auto* sibling = new QWidget(&parent);
    SetControlEnabled(control, false);
    EXPECT_TRUE(parent.isEnabled());
    EXPECT_TRUE(sibling->isEnabled());
    EXPECT_FALSE(control->isEnabled());
    // Null has to be accepted quietly; returning without a crash is the whole check.
    SetControlEnabled(nullptr, false);
}

}  // namespace
