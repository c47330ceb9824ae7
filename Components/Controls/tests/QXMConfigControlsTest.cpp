/*
 * Tests the controls that an action can be bound to: combo box, edit, check box and an integer
 * holder. A control reads and writes a named property of its action's context object and reports
 * to the action with event 1 for a click and 2 for a change. TContext and TRecordingAction stand
 * in for the data side and record what reaches them. Further tests cover how a bound pair comes
 * apart and how SetControlsEnabled treats a button whose state belongs to its action.
 */
#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/TestSupport/NullConfigControlAction.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

namespace {

using namespace Qxmconfigctrls;

// The bound object of an action: integer properties in a map.
class TContext : public Bo_ns::IQXMClass, public Bo_ns::TQXMPropertyManager
{
public:
    TContext()
        : Bo_ns::IQXMClass(&Bo_ns::EmptyClassID)
        , Bo_ns::TQXMPropertyManager(nullptr)
    {}
    using Bo_ns::TQXMPropertyManager::SetPropValue;
    // An unknown name returns false and leaves value as it was.
    bool GetPropertyValue(Platform::UStringView name, Bo_ns::TQXMPropertyData& value) override
    {
        const auto found = Values.find(Platform::UString(name));
        if (found == Values.end())
            return false;
        value = Bo_ns::TQXMPropertyData(found->second);
        return true;
    }
    // Writes records calls of this method, while tests fill Values directly to preset a property.
    // A preset is therefore never mistaken for a write by the control.
    std::int32_t SetPropValue(Platform::UStringView name, int value) override
    {
        Writes.emplace_back(Platform::UString(name), value);
        Values[Platform::UString(name)] = value;
        return 0;
    }
    std::map<Platform::UString, int> Values;
    std::vector<std::pair<Platform::UString, int>> Writes;
};

// An action that links and unlinks as the database's actions do and records events.
class TRecordingAction : public Testing::TNullConfigControlAction
{
public:
    bool FireEvent(std::uint32_t event) override
    {
        Events.push_back(event);
        return true;
    }
    Bo_ns::IQXMClass* GetContext() const override { return Context; }
    // Links both directions: the action remembers the control and the control is told its owner. A
    // null control only clears the action's side.
    void BindControl(Hwinfo_ns::IQXMConfigurableControl* control) override
    {
        FControl = control;
        if (control)
            control->SetControlOwner(this);
    }
    void UnbindControl() override
    {
        // Counted before the check for a bound control, so rounds that find nothing to do are
        // included.
        ++Unbinds;
        Hwinfo_ns::IQXMConfigurableControl* control = FControl;
        if (!control)
            return;
        // Must happen before the release below. ReleaseControlOwner calls UnbindControl again, and
        // with the pointer already cleared that inner call returns at once instead of recursing
        // without end.
        FControl = nullptr;
        control->ReleaseControlOwner();
    }
    Hwinfo_ns::IQXMConfigurableControl* GetControl() const override { return FControl; }

    std::vector<std::uint32_t> Events;
    int Unbinds = 0;
    Bo_ns::IQXMClass* Context = nullptr;

private:
    Hwinfo_ns::IQXMConfigurableControl* FControl = nullptr;
};

// Two items whose values, 10 and 20, differ from their positions 0 and 1, so a test can tell a
// value from an index.
Bo_ns::TObjectsList AB()
{
    Bo_ns::TObjectsList list;
    list.Add(Bo_ns::TListObject(10, u"A", 0));
    list.Add(Bo_ns::TListObject(20, u"B", 0));
    return list;
}

TEST(QXMComboBoxTest, ItemsShowTheBoundPropertySelected)
{
    TCapturedFormatter log{u"-debug:0x20006"};
    TContext context;
    // The action and its context are declared before the control in these tests, so they outlive
    // it. A control that is still bound calls UnbindControl on its action when it is destroyed.
    TRecordingAction action;
    action.Context = &context;
    TQXMComboBox combo;
    combo.SetActionProperty(u"Mode");
    action.BindControl(&combo);

    context.Values[u"Mode"] = 20;
    // Drops whatever was logged while binding, so that only the lines of SetListItems are
    // compared.
    log.Clear();
    combo.SetListItems(AB());
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), "B");
    EXPECT_EQ(combo.GetValue(), 20);
    EXPECT_EQ(log.TailsFrom("Item "), (std::vector<std::string>{"Item A = 10", "Item B = 20"}));

    // No item has the value 30: nothing is selected then, and GetValue answers 0 rather than the
    // property's value.
    context.Values[u"Mode"] = 30;
    combo.SetListItems(AB());
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.GetValue(), 0);
    combo.SetValue(10);
    EXPECT_EQ(combo.currentText(), "A");
}

TEST(QXMComboBoxTest, ChangeWritesThePropertyThenFiresEventTwo)
{
    TContext context;
    TRecordingAction action;
    action.Context = &context;
    TQXMComboBox combo;
    action.BindControl(&combo);
    combo.SetListItems(AB());
    combo.SetValue(20);

    // Without a property name the change still fires event 2 but writes nothing to the context.
    // Filling the list and SetValue before it fired no event of their own.
    combo.Change();
    EXPECT_TRUE(context.Writes.empty());
    EXPECT_EQ(action.Events, std::vector<std::uint32_t>{2});

    combo.SetActionProperty(u"Mode");
    combo.Change();
    ASSERT_EQ(context.Writes.size(), 1u);
    EXPECT_EQ(context.Writes[0], std::make_pair(Platform::UString(u"Mode"), 20));
    combo.Click();
    EXPECT_EQ(action.Events, (std::vector<std::uint32_t>{2, 2, 1}));
}

TEST(QXMComboBoxTest, UserChoiceIsAClickAndAChange)
{
    TContext context;
    TRecordingAction action;
    action.Context = &context;
    TQXMComboBox combo;
    combo.SetActionProperty(u"Mode");
    action.BindControl(&combo);
    combo.SetListItems(AB());
    combo.SetValue(10);
    // One key press moves the choice from A to B. For the action this is a click followed by a
    // change, and the property is written as well.
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.GetValue(), 20);
    EXPECT_EQ(action.Events, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(context.Values[u"Mode"], 20);
}

TEST(QXMEditTest, ValueIsTheLeadingInteger)
{
    TQXMEdit edit;
    edit.SetValue(-5);
    EXPECT_EQ(edit.text(), "-5");
    struct TCase
    {
        const char* Text;
        std::int32_t Value;
    };
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit. A number outside the 32-bit range gives 0, not the nearest limit: 2147483647 is kept,
    // 2147483648 becomes 0. The smallest value is written as a subtraction because 2147483648 does
    // not fit an int.
    const TCase cases[] = {{"12abc", 12},
                           {"abc", 0},
                           {"-", 0},
                           {"", 0},
                           {"  42", 42},
                           {"+7x", 7},
                           {"2147483647", 2147483647},
                           {"-2147483648", -2147483647 - 1},
                           {"2147483648", 0},
                           {"99999999999999", 0}};
    for (const TCase& c : cases) {
        edit.setText(c.Text);
        EXPECT_EQ(edit.GetValue(), c.Value) << c.Text;
    }
}

TEST(QXMEditTest, TypingFiresChangeAndClickFiresOne)
{
    TRecordingAction action;
    TQXMEdit edit;
    action.BindControl(&edit);
    QTest::keyClicks(&edit, "4");
    // Typing one character is one change and no click; the mouse click afterwards adds event 1
    // alone.
    EXPECT_EQ(action.Events, std::vector<std::uint32_t>{2});
    QTest::mouseClick(&edit, Qt::LeftButton);
    EXPECT_EQ(action.Events, (std::vector<std::uint32_t>{2, 1}));
}

TEST(QXMCheckBoxTest, ValueAndClick)
{
    TRecordingAction action;
    TQXMCheckBox box;
    box.resize(80, 20);
    action.BindControl(&box);
    // A value other than 0 checks the box, but it is read back as 1, so the 7 is not kept. Setting
    // it fires nothing; the one event below comes from click().
    box.SetValue(7);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(box.GetValue(), 1);
    box.click();
    EXPECT_EQ(box.GetValue(), 0);
    EXPECT_EQ(action.Events, std::vector<std::uint32_t>{1});
}

TEST(QXMIntCtrlTest, HoldsItsValueAndPublishesIt)
{
    TQXMIntCtrl holder;
    EXPECT_EQ(holder.GetValue(), 0);
    holder.SetValue(33);
    EXPECT_EQ(holder.GetValue(), 33);
    holder.setObjectName("WizCount_INT");
    const Hwinfo_ns::TControlComponent component = holder.GetControlComponent();
    ASSERT_NE(component.Props, nullptr);
    EXPECT_EQ(component.Name, u"WizCount_INT");
    // Property names are found regardless of case, as "value" here and "Value" in the next line
    // show.
    EXPECT_EQ(component.Props->Find(u"value"), Platform::Ui::TPropKind::Integer);
    EXPECT_EQ(component.Props->GetOrd(u"Value"), 33);
    EXPECT_EQ(component.Props->Find(u"Enabled"), Platform::Ui::TPropKind::Enumeration);
    EXPECT_EQ(component.Props->GetEnumName(u"enabled"), u"True");
    // The text is turned into the enumeration value and reaches the widget itself, as isEnabled()
    // then tells.
    EXPECT_TRUE(component.Props->SetEnumName(u"Enabled", u"false"));
    EXPECT_FALSE(holder.isEnabled());
    EXPECT_FALSE(holder.isVisible());
}

TEST(QXMConfigurableLinkTest, DeletingALinkedControlUnlinksOnce)
{
    TRecordingAction action;
    auto box = std::make_unique<TQXMCheckBox>();
    action.BindControl(box.get());
    EXPECT_EQ(box->GetControlOwner(), &action);
    // The destructor of the control ends the link from its side, so the action is not left with a
    // pointer to a deleted control.
    box.reset();
    EXPECT_EQ(action.Unbinds, 1);
    EXPECT_EQ(action.GetControl(), nullptr);

    // The action's unlink ends the pair too, after one round: the control's release calls
    // the unlink once more, which finds nothing bound.
    TQXMEdit edit;
    action.BindControl(&edit);
    action.UnbindControl();
    EXPECT_EQ(edit.GetControlOwner(), nullptr);
    // One round came from the deleted check box and two from the edit: the call above and the one
    // made back by the control's release.
    EXPECT_EQ(action.Unbinds, 3);
}

TEST(SetControlsEnabledTest, ActionBoundButtonKeepsItsState)
{
    QWidget panel;
    auto* inner = new QWidget(&panel);
    auto* plain = new QPushButton(inner);
    auto* bound = new QPushButton(&panel);
    // The tree is panel with inner and bound, plain inside inner and boundChild inside bound. The
    // parents own these widgets, so panel deletes them all.
    auto* boundChild = new QPushButton(bound);
    bound->setEnabled(true);
    SetActionDecidesEnabled(*bound, true);

    SetControlsEnabled(&panel, false);
    EXPECT_FALSE(panel.isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    // A child of a disabled widget reports isEnabled() as false in any case. Qt sets
    // WA_ForceDisabled when a widget is disabled itself, so the attribute proves that the walk
    // went past bound and reached its child.
    EXPECT_TRUE(boundChild->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(plain->isEnabled());
    SetControlsEnabled(&panel, true);
    EXPECT_TRUE(plain->isEnabled());
    // bound comes back enabled because it was never disabled itself, only through panel.
    EXPECT_TRUE(bound->isEnabled());
    // Now the action's side disables the button. Enabling the whole panel must not override that,
    // though it still clears the child's own disabled mark.
    bound->setEnabled(false);
    SetControlsEnabled(&panel, true);
    EXPECT_FALSE(bound->isEnabled());
    EXPECT_FALSE(boundChild->isEnabled());  // disabled with its parent, yet visited
    EXPECT_FALSE(boundChild->testAttribute(Qt::WA_ForceDisabled));
}

}  // namespace
