/*
 * Drives TQtActionBinder with live Qt widgets and checks both directions of a binding. The fixture
 * holds an image list, an action list, the binder and a window with one widget for each binding
 * operation. A typical test binds an action through BindTo, changes the action and reads the
 * widget back with ShownState, or fires the widget with Trigger and reads the captions gathered in
 * Executed. Other tests call the binder directly, for what a binding reports, for update requests
 * from menus and idle turns, and for what remains when a widget, an action or the binder is
 * destroyed first.
 */
#include <Platform/Ui/VirtualKeys.h>
#include <PlatformQt/ActionBinder.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Platform::Ui;
using PlatformQt::FromControlHandle;
using PlatformQt::ToControlHandle;
using PlatformQt::TQtActionBinder;

// Makes a picture of one flat colour, so a single pixel tells which picture a widget shows; the
// tests read the middle one at (8, 8).
std::shared_ptr<PlatformQt::TQtBitmap> SquareBitmap(QColor colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return std::make_shared<PlatformQt::TQtBitmap>(image);
}

// A picture that is no Qt bitmap, as another factory would make it.
class TForeignBitmap : public IBitmap
{
public:
    // The size equals that of the SquareBitmap pictures, so the missing icon in the tests comes
    // from the bitmap's type and not from its measures.
    std::int32_t GetWidth() const override { return 16; }
    std::int32_t GetHeight() const override { return 16; }
    std::uint32_t GetBitsPerPixel() const override { return 32; }
};

// A window with every kind of bindable widget, an action list with four coloured pictures and
// a foreign one, and the binder.
class ActionBinderTest : public testing::Test
{
public:
    ActionBinderTest()
    {
        // The order fixes the indices the tests use: 0 red, 1 green, 2 blue, 3 dark yellow, and
        // the foreign bitmap below lands at 4.
        for (const QColor colour : {Qt::red, Qt::green, Qt::blue, Qt::darkYellow})
            Images.Add(SquareBitmap(colour));
        Images.Add(std::make_shared<TForeignBitmap>());
        List.SetImages(&Images);

        auto* layout = new QVBoxLayout(&Window);
        ToolBar = new QToolBar(&Window);
        // Made without a parent, as addWidget() makes the tool bar its parent and owner.
        // ShownState relies on that parent to find the tool bar.
        ToolButton = new QToolButton;
        ToolBar->addWidget(ToolButton);
        PushButton = new QPushButton(&Window);
        SpeedButton = new QToolButton(&Window);
        // Auto raise is what lets BindSpeedButton accept a QToolButton that stands outside a tool
        // bar; OtherKindsOfControlAreRefused shows the refusal without it.
        SpeedButton->setAutoRaise(true);
        layout->addWidget(ToolBar);
        layout->addWidget(PushButton);
        layout->addWidget(SpeedButton);
        Menu = new QMenu(&Window);
        MenuItem = Menu->addAction(QString());
    }

    // The list owns the action, so the returned pointer stays good until the fixture goes. Each
    // run appends the caption and a semicolon to Executed: two runs of "Run" would leave
    // "Run;Run;", which is how a double execution shows.
    TAction* NewAction(const char16_t* caption)
    {
        TAction* action = List.Add(std::make_unique<TAction>());
        action->SetCaption(caption);
        action->OnExecute = [this](TAction* sender) { Executed += sender->GetCaption() + u";"; };
        return action;
    }

    // Binds the action to the widget by the kind's own operation.
    bool BindTo(TAction& action, QObject* target)
    {
        // The binder's out parameters are dropped here; tests that care about them call the binder
        // themselves.
        if (qobject_cast<QAction*>(target) != nullptr) {
            TMenuItemState state;
            return Binder.BindMenuItem(action, ToControlHandle(target), state);
        }
        // Compared by address, because SpeedButton and ToolButton are both QToolButton and a cast
        // could not tell them apart.
        if (target == SpeedButton) {
            bool hasGlyph = false;
            return Binder.BindSpeedButton(action, ToControlHandle(target), hasGlyph);
        }
        TControlImage image;
        return Binder.BindControl(action, ToControlHandle(target), image);
    }

    // Members are destroyed from the last to the first: the window takes its widgets along while
    // the binder still lives, then the binder goes, then the actions, then the images that List
    // points to. Changing the order changes which side of a binding dies first.
    TImageList Images;
    TActionList List;
    TQtActionBinder Binder;
    QWidget Window;
    // Plain pointers without ownership: the widgets, the menu and its item belong to Window
    // through Qt's parent chain. A test may delete one, since Qt then takes it out of its parent.
    QToolBar* ToolBar;
    QToolButton* ToolButton;
    QPushButton* PushButton;
    QToolButton* SpeedButton;
    QMenu* Menu;
    QAction* MenuItem;
    // Keeps growing over the loops of a test, so a loop that compares it has to clear it between
    // targets.
    Platform::UString Executed;
};

// What a bound widget shows, read the same way for a QAction and a button.
struct TShownState
{
    QString Text;
    QString ToolTip;
    bool Enabled;
    bool Checked;
    // The reverse of isVisible() for a menu item. For a button it means hidden on purpose, not
    // merely unseen because its window is not shown.
    bool Hidden;
    bool HasIcon;
};

// Expects a QAction or a QAbstractButton, the two kinds found in BinderTargets.
TShownState ShownState(QObject* target)
{
    if (auto* item = qobject_cast<QAction*>(target))
        return {item->text(),      item->toolTip(),    item->isEnabled(),
                item->isChecked(), !item->isVisible(), !item->icon().isNull()};
    auto* button = qobject_cast<QAbstractButton*>(target);
    // A child of a window that was not shown is never isVisible(), whatever the action says, so
    // the explicit hide is asked for instead.
    bool hidden = button->isHidden();
    // The tool bar hides its widgets after the actions that hold them, when it lays them out.
    if (const auto* toolBar = qobject_cast<QToolBar*>(button->parentWidget())) {
        // The holder is the QAction that addWidget() made around the button. Its visibility
        // replaces the button's own flag, which would lag until the next layout.
        for (QAction* holder : toolBar->actions()) {
            if (toolBar->widgetForAction(holder) == button)
                hidden = !holder->isVisible();
        }
    }
    return {button->text(), button->toolTip(),       button->isEnabled(), button->isChecked(),
            hidden,         !button->icon().isNull()};
}

// Acts like a user's click. Qt ignores both calls on a disabled target, and toggles a checkable
// one before it signals, which the auto check tests depend on.
void Trigger(QObject* target)
{
    if (auto* item = qobject_cast<QAction*>(target))
        item->trigger();
    else
        qobject_cast<QAbstractButton*>(target)->click();
}

// The table is built before any fixture exists, so a case stores a function that picks the widget
// from the running test rather than a widget pointer.
struct TTargetCase
{
    const char* Name;
    std::function<QObject*(ActionBinderTest&)> Target;
};

const TTargetCase BinderTargets[] = {
    {"menu item", [](ActionBinderTest& t) -> QObject* { return t.MenuItem; }},
    {"push button", [](ActionBinderTest& t) -> QObject* { return t.PushButton; }},
    {"tool button", [](ActionBinderTest& t) -> QObject* { return t.ToolButton; }},
    {"speed button", [](ActionBinderTest& t) -> QObject* { return t.SpeedButton; }},
};

// Checks the state copied at binding first, then the state pushed by later changes. A new action
// is bound for each target, so nothing carries over from the target before.
TEST_F(ActionBinderTest, StateFlowsToEveryKindOfWidget)
{
    for (const TTargetCase& c : BinderTargets) {
        SCOPED_TRACE(c.Name);
        QObject* target = c.Target(*this);
        TAction* action = NewAction(u"&Save");
        // The hint holds two texts: the part before the bar becomes the tool tip "Save", the part
        // after it the status tip that the end of this test reads from the menu item.
        action->SetHint(u"Save|Saves the project");
        action->SetImageIndex(1);
        ASSERT_TRUE(BindTo(*action, target));
        TShownState shown = ShownState(target);
        EXPECT_EQ(shown.Text, QStringLiteral("&Save"));
        EXPECT_EQ(shown.ToolTip, QStringLiteral("Save"));
        EXPECT_TRUE(shown.Enabled);
        EXPECT_FALSE(shown.Checked);
        EXPECT_FALSE(shown.Hidden);
        EXPECT_TRUE(shown.HasIcon);

        // No call to the binder follows these setters; each change has to reach the widget by
        // itself. Index -1 stands for no picture and must take the icon away again.
        action->SetCaption(u"Save &as");
        action->SetEnabled(false);
        action->SetChecked(true);
        action->SetVisible(false);
        action->SetImageIndex(-1);
        shown = ShownState(target);
        EXPECT_EQ(shown.Text, QStringLiteral("Save &as"));
        EXPECT_FALSE(shown.Enabled);
        EXPECT_TRUE(shown.Checked);
        EXPECT_TRUE(shown.Hidden);
        EXPECT_FALSE(shown.HasIcon);

        // Takes the check and the hiding back, to show that these changes work in both directions.
        action->SetChecked(false);
        action->SetVisible(true);
        EXPECT_FALSE(ShownState(target).Checked);
        EXPECT_FALSE(ShownState(target).Hidden);
    }
    // Read after the loop, when three more actions have been bound to other widgets: the menu item
    // still shows its own action.
    EXPECT_EQ(MenuItem->statusTip(), QStringLiteral("Saves the project"));
}

TEST_F(ActionBinderTest, IconIsTheListsQtPictureAtTheActionsIndex)
{
    TAction* action = NewAction(u"Open");
    ASSERT_TRUE(BindTo(*action, MenuItem));
    // Indices 0 and 2 hold Qt bitmaps. Index 4 is the foreign one, which cannot become an icon, 5
    // is one past the end, and -1 is no picture; these three leave the icon null.
    const struct
    {
        std::int32_t Index;
        bool HasIcon;
    } cases[] = {{0, true}, {2, true}, {4, false}, {5, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        action->SetImageIndex(c.Index);
        EXPECT_EQ(!MenuItem->icon().isNull(), c.HasIcon);
    }
    // The last case left the index at -1, so a picture is chosen again before its colour is read.
    action->SetImageIndex(2);
    EXPECT_EQ(MenuItem->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));

    // This action belongs to no list, so there are no images for its index 0 and the button stays
    // without an icon although the binding succeeds. It is also destroyed before the fixture's
    // binder.
    TAction loose;
    loose.SetImageIndex(0);
    ASSERT_TRUE(BindTo(loose, PushButton));
    EXPECT_TRUE(PushButton->icon().isNull());
}

// Executed must read "Run;" after the first trigger; "Run;Run;" would mean that the second BindTo
// had connected the widget again. The trigger after SetEnabled(false) must add nothing.
TEST_F(ActionBinderTest, TriggerRunsTheActionOnceAndNotWhenDisabled)
{
    for (const TTargetCase& c : BinderTargets) {
        SCOPED_TRACE(c.Name);
        QObject* target = c.Target(*this);
        TAction* action = NewAction(u"Run");
        ASSERT_TRUE(BindTo(*action, target));
        // Bound twice to one widget is still one binding.
        ASSERT_TRUE(BindTo(*action, target));
        Executed.clear();
        Trigger(target);
        EXPECT_EQ(Executed, u"Run;");
        action->SetEnabled(false);
        Trigger(target);
        EXPECT_EQ(Executed, u"Run;");
    }
}

// The widget still looks enabled, but the action's update on running disables it.
TEST_F(ActionBinderTest, StaleEnabledWidgetDoesNotRunAnActionItsUpdateDisables)
{
    for (const TTargetCase& c : BinderTargets) {
        SCOPED_TRACE(c.Name);
        QObject* target = c.Target(*this);
        TAction* action = NewAction(u"Stale");
        action->SetAutoCheck(true);
        ASSERT_TRUE(BindTo(*action, target));
        // Set only after binding, so the widget is still enabled when it is triggered. The update
        // asked for at that moment disables the action, which must then neither run nor flip its
        // check.
        action->OnUpdate = [](TAction* sender) { sender->SetEnabled(false); };
        Executed.clear();
        Trigger(target);
        EXPECT_EQ(Executed, u"");
        EXPECT_FALSE(action->GetChecked());
        // Auto check made the widget checkable, so Qt had already flipped it. The binder has to
        // set it back to the action's unchecked state.
        EXPECT_FALSE(ShownState(target).Checked);
        EXPECT_FALSE(ShownState(target).Enabled);

        // Nothing changes the action here, yet Qt toggled the widget before the click.
        TAction* idle = NewAction(u"Idle");
        idle->SetAutoCheck(true);
        // With no handler the action's check stays false. No change notice can therefore correct
        // the widget, and the binder must do it after the click.
        idle->OnExecute = nullptr;
        ASSERT_TRUE(BindTo(*idle, target));
        Trigger(target);
        EXPECT_FALSE(idle->GetChecked());
        EXPECT_FALSE(ShownState(target).Checked);
    }
}

// Both sides could flip on one click: Qt toggles the widget and the action toggles its own check.
// The widget has to end with the action's value, true after the first trigger and false after the
// second; one toggle too many would show the opposite.
TEST_F(ActionBinderTest, AutoCheckedWidgetShowsTheActionsCheckAfterATrigger)
{
    for (const TTargetCase& c : BinderTargets) {
        SCOPED_TRACE(c.Name);
        QObject* target = c.Target(*this);
        TAction* action = NewAction(u"Toggle");
        action->SetAutoCheck(true);
        ASSERT_TRUE(BindTo(*action, target));
        Trigger(target);
        EXPECT_TRUE(action->GetChecked());
        EXPECT_TRUE(ShownState(target).Checked);
        Trigger(target);
        EXPECT_FALSE(action->GetChecked());
        EXPECT_FALSE(ShownState(target).Checked);
    }
}

// A widget has one action at a time. After the second binding neither direction may reach the
// first: its new caption must not appear, and a click must log "Second;" without "First;".
TEST_F(ActionBinderTest, AnotherActionReplacesTheWidgetsBinding)
{
    TAction* first = NewAction(u"First");
    TAction* second = NewAction(u"Second");
    ASSERT_TRUE(BindTo(*first, PushButton));
    ASSERT_TRUE(BindTo(*second, PushButton));
    EXPECT_EQ(Binder.BoundAction(PushButton), second);
    first->SetCaption(u"Changed");
    EXPECT_EQ(PushButton->text(), QStringLiteral("Second"));
    PushButton->click();
    EXPECT_EQ(Executed, u"Second;");
}

// The reverse does not hold for actions: a second binding adds a widget and keeps the first, so
// one caption change reaches both.
TEST_F(ActionBinderTest, OneActionShowsInSeveralWidgets)
{
    TAction* action = NewAction(u"Both");
    ASSERT_TRUE(BindTo(*action, MenuItem));
    ASSERT_TRUE(BindTo(*action, ToolButton));
    action->SetCaption(u"Changed");
    EXPECT_EQ(MenuItem->text(), QStringLiteral("Changed"));
    EXPECT_EQ(ToolButton->text(), QStringLiteral("Changed"));
}

TEST_F(ActionBinderTest, MenuShowingUpdatesTheListsOfItsItemsOnce)
{
    // Serves as the control group: its action sits on a button outside the menu, so showing the
    // menu must not ask it.
    TActionList other;
    TAction* elsewhere = other.Add(std::make_unique<TAction>());
    ASSERT_TRUE(BindTo(*elsewhere, PushButton));
    QAction* secondItem = Menu->addAction(QString());
    ASSERT_TRUE(BindTo(*NewAction(u"One"), MenuItem));
    ASSERT_TRUE(BindTo(*NewAction(u"Two"), secondItem));
    std::string asked;
    // Records each request by caption. Two items share this list, so an update per item instead of
    // per list would give "One;Two;One;Two;".
    List.OnUpdate = [&](TAction* action, bool&) {
        asked += Platform::UStringToUtf8(action->GetCaption()) + ";";
    };
    int otherAsked = 0;
    other.OnUpdate = [&](TAction*, bool&) { ++otherAsked; };

    // popup() returns at once, unlike exec(), so the menu can be hidden straight away. Showing it
    // is what must trigger the update.
    Menu->popup(QPoint(0, 0));
    Menu->hide();
    EXPECT_EQ(asked, "One;Two;");
    EXPECT_EQ(otherAsked, 0);
}

TEST_F(ActionBinderTest, MenuOfAnItemAddedAfterBindingIsWatchedFromTheNextIdleTurn)
{
    // Bound while it is in no menu, so at this point the binder has no menu to watch for it.
    QAction* later = new QAction(&Window);
    ASSERT_TRUE(BindTo(*NewAction(u"Later"), later));
    QMenu menu(&Window);
    menu.addAction(later);
    int asked = 0;
    List.OnUpdate = [&](TAction*, bool&) { ++asked; };
    // Stands for the idle turn, in which the binder finds the menu the item has joined since. The
    // turn asks the list as well, so the counter is reset afterwards and the final 1 comes from
    // the menu alone.
    Binder.UpdateActionLists();
    asked = 0;
    menu.popup(QPoint(0, 0));
    menu.hide();
    EXPECT_EQ(asked, 1);
}

TEST_F(ActionBinderTest, IdleTurnUpdatesEveryBoundListOnceAndNeverReentrantly)
{
    TActionList other;
    ASSERT_TRUE(BindTo(*other.Add(std::make_unique<TAction>()), PushButton));
    ASSERT_TRUE(BindTo(*NewAction(u"One"), MenuItem));
    ASSERT_TRUE(BindTo(*NewAction(u"Two"), ToolButton));
    // Not bound to anything, but still asked, because the binder updates whole lists and not
    // single actions.
    NewAction(u"Unbound");
    int asked = 0;
    // Calls the binder again from inside its own update. The inner call must do nothing, or the
    // two would call each other without end.
    List.OnUpdate = [&](TAction*, bool&) {
        ++asked;
        Binder.UpdateActionLists();
    };
    int otherAsked = 0;
    other.OnUpdate = [&](TAction*, bool&) { ++otherAsked; };

    Binder.UpdateActionLists();
    // Three actions in the list, One, Two and Unbound, are asked once each, even though two of
    // them are bound and each request calls back into the binder.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(otherAsked, 1);

    // The main thread's loop says it goes idle.
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
    // The signal is emitted by hand, so no event loop has to run. It adds one more full round: 3 +
    // 3 = 6 for this list, 1 + 1 = 2 for the other.
    EXPECT_EQ(asked, 6);
    EXPECT_EQ(otherAsked, 2);
}

TEST_F(ActionBinderTest, DestroyedWidgetIsLeftAloneByItsAction)
{
    for (const TTargetCase& c : BinderTargets) {
        SCOPED_TRACE(c.Name);
        // A list of its own for each target, so that the deleted widget's action is the only one
        // that could keep the list known to the binder.
        TActionList list;
        TAction* action = list.Add(std::make_unique<TAction>());
        int asked = 0;
        list.OnUpdate = [&](TAction*, bool&) { ++asked; };
        QObject* target = c.Target(*this);
        ASSERT_TRUE(BindTo(*action, target));
        delete target;
        // The binding must be gone as soon as the widget is deleted; its former address finds no
        // action. The setters below would otherwise write to a dead widget.
        EXPECT_EQ(Binder.BoundAction(target), nullptr);
        action->SetCaption(u"After");
        action->SetEnabled(false);
        // Without a bound action the list is no longer the binder's.
        Binder.UpdateActionLists();
        EXPECT_EQ(asked, 0);
    }
}

TEST_F(ActionBinderTest, DestroyedActionLeavesItsWidgetUsable)
{
    for (const TTargetCase& c : BinderTargets) {
        SCOPED_TRACE(c.Name);
        QObject* target = c.Target(*this);
        {
            // The inner block destroys the list and its action while the widget lives on.
            TActionList list;
            TAction* action = list.Add(std::make_unique<TAction>());
            action->SetCaption(u"Gone");
            action->OnExecute = [this](TAction*) { Executed += u"Gone;"; };
            ASSERT_TRUE(BindTo(*action, target));
        }
        EXPECT_EQ(Binder.BoundAction(target), nullptr);
        // The widget keeps the last text it was given, but a click on it now runs nothing.
        EXPECT_EQ(ShownState(target).Text, QStringLiteral("Gone"));
        Trigger(target);
        EXPECT_EQ(Executed, u"");
        // The widget must also be free for a new action, and only the new handler may answer.
        TAction* next = NewAction(u"Next");
        ASSERT_TRUE(BindTo(*next, target));
        Trigger(target);
        EXPECT_EQ(Executed, u"Next;");
        Executed.clear();
    }
}

TEST_F(ActionBinderTest, BindingEndsWithTheBinder)
{
    TAction* action = NewAction(u"Kept");
    {
        // A second binder, separate from the fixture's, so its end can be watched while the action
        // and the button both stay alive.
        TQtActionBinder binder;
        TControlImage image;
        ASSERT_TRUE(binder.BindControl(*action, ToControlHandle(PushButton), image));
    }
    // Both directions must be cut: the new caption does not arrive, and the click does not run the
    // action.
    action->SetCaption(u"Changed");
    EXPECT_EQ(PushButton->text(), QStringLiteral("Kept"));
    PushButton->click();
    EXPECT_EQ(Executed, u"");
}

TEST_F(ActionBinderTest, ControlsReportThePictureTheyShowedBefore)
{
    PlatformQt::SetControlImages(PushButton, &Images, 2);
    PlatformQt::SetToolBarImages(ToolBar, &Images);
    // Gives the tool button an index but no list, so its picture comes from the list set on its
    // tool bar. The binder later has to report that list together with index 3.
    PlatformQt::SetControlImages(ToolButton, nullptr, 3);
    EXPECT_FALSE(PushButton->icon().isNull());
    EXPECT_FALSE(ToolButton->icon().isNull());

    TAction* action = NewAction(u"Pictured");
    // Filled with the list and index the control had before the action took over, so the caller
    // can still learn them. A control without a picture reports a null list and -1, as the plain
    // button does.
    TControlImage pushImage;
    ASSERT_TRUE(Binder.BindControl(*action, ToControlHandle(PushButton), pushImage));
    EXPECT_EQ(pushImage.Images, &Images);
    EXPECT_EQ(pushImage.Index, 2);
    TControlImage toolImage;
    ASSERT_TRUE(Binder.BindControl(*action, ToControlHandle(ToolButton), toolImage));
    EXPECT_EQ(toolImage.Images, &Images);
    EXPECT_EQ(toolImage.Index, 3);

    QPushButton plain(&Window);
    TControlImage plainImage;
    ASSERT_TRUE(Binder.BindControl(*action, ToControlHandle(&plain), plainImage));
    EXPECT_EQ(plainImage.Images, nullptr);
    EXPECT_EQ(plainImage.Index, -1);
}

TEST_F(ActionBinderTest, OtherKindsOfControlAreRefused)
{
    TAction* action = NewAction(u"Refused");
    QLabel label(&Window);
    // A tool button in no tool bar and without auto raise fits neither BindControl nor
    // BindSpeedButton.
    QToolButton looseTool(&Window);
    QToolButton raisedLoose(&Window);
    raisedLoose.setAutoRaise(true);
    QAction looseItem(nullptr);
    TControlImage image;
    bool hasGlyph = false;
    TMenuItemState state;
    for (QObject* control :
         std::initializer_list<QObject*>{nullptr, &label, &looseTool, &looseItem}) {
        SCOPED_TRACE(control != nullptr ? control->metaObject()->className() : "none");
        EXPECT_FALSE(Binder.BindControl(*action, ToControlHandle(control), image));
    }
    // PushButton joins the list here, since BindControl takes it but BindSpeedButton does not.
    for (QObject* control :
         std::initializer_list<QObject*>{nullptr, &label, &looseTool, PushButton, &looseItem}) {
        SCOPED_TRACE(control != nullptr ? control->metaObject()->className() : "none");
        EXPECT_FALSE(Binder.BindSpeedButton(*action, ToControlHandle(control), hasGlyph));
    }
    // The loose QAction is left out, because BindMenuItem accepts an action that is in no menu;
    // MenuItemsReportTheirStateBeforeBinding binds two such items.
    for (QObject* control : std::initializer_list<QObject*>{nullptr, &label, PushButton}) {
        SCOPED_TRACE(control != nullptr ? control->metaObject()->className() : "none");
        EXPECT_FALSE(Binder.BindMenuItem(*action, ToControlHandle(control), state));
    }
    // Differs from looseTool only in auto raise, and that is enough to be accepted.
    EXPECT_TRUE(Binder.BindSpeedButton(*action, ToControlHandle(&raisedLoose), hasGlyph));
    EXPECT_EQ(Binder.BoundAction(&label), nullptr);
}

TEST_F(ActionBinderTest, MenuItemsReportTheirStateBeforeBinding)
{
    QAction plain(nullptr);
    QAction grouped(nullptr);
    // The group index travels as a dynamic property of the QAction; an item without the property
    // reports 0.
    grouped.setProperty("qxmGroupIndex", 3);
    grouped.setCheckable(true);
    grouped.setChecked(true);
    TAction* action = NewAction(u"Item");
    TMenuItemState state;
    // A value no item here has, to prove that binding overwrites the field instead of leaving it.
    state.GroupIndex = 9;
    ASSERT_TRUE(Binder.BindMenuItem(*action, ToControlHandle(&plain), state));
    EXPECT_EQ(state.GroupIndex, 0);
    EXPECT_FALSE(state.AutoCheck);
    EXPECT_FALSE(state.Checked);
    ASSERT_TRUE(Binder.BindMenuItem(*action, ToControlHandle(&grouped), state));
    EXPECT_EQ(state.GroupIndex, 3);
    // The state is read before the action is applied: checkable is reported as AutoCheck, and the
    // check as it stood then.
    EXPECT_TRUE(state.AutoCheck);
    EXPECT_TRUE(state.Checked);
    // The item then shows the action, which is not checked.
    EXPECT_FALSE(grouped.isChecked());
}

TEST_F(ActionBinderTest, ShortCutsBecomeKeySequences)
{
    // VK_F1 + 4 is F5, and a letter's virtual key is its capital's character code. Virtual key
    // 0x7C has no Qt key, so the whole shortcut becomes empty instead of a bare Ctrl.
    const struct
    {
        TShortCut ShortCut;
        QKeySequence Expected;
    } cases[] = {
        {TShortCut(scCtrl | VK_DELETE), QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {TShortCut(scShift | (VK_F1 + 4)), QKeySequence(Qt::SHIFT | Qt::Key_F5)},
        {TShortCut(scAlt | scCtrl | 'S'), QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_S)},
        {TShortCut(VK_RETURN), QKeySequence(Qt::Key_Return)},
        {TShortCut(scCtrl | 0x7C), QKeySequence()},
        {0, QKeySequence()},
    };
    TAction* action = NewAction(u"Keyed");
    ASSERT_TRUE(BindTo(*action, MenuItem));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ShortCut);
        // One item takes the cases in turn, so an empty result right after Return also proves that
        // the old shortcut is removed.
        action->SetShortCut(c.ShortCut);
        EXPECT_EQ(MenuItem->shortcut(), c.Expected);
    }
}

TEST_F(ActionBinderTest, SpeedButtonKeepsItsGlyphAndAClearedCaption)
{
    TAction* action = NewAction(u"Glyph");
    action->SetImageIndex(0);
    // Starts as true so that the binder has to write false for a button without a picture; this
    // button then takes the action's red one.
    bool hasGlyph = true;
    ASSERT_TRUE(Binder.BindSpeedButton(*action, ToControlHandle(SpeedButton), hasGlyph));
    EXPECT_FALSE(hasGlyph);
    EXPECT_EQ(SpeedButton->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));

    QToolButton glyphed(&Window);
    glyphed.setAutoRaise(true);
    // Magenta is not in the image list, so the pixel read later can only come from the button's
    // own glyph.
    glyphed.setIcon(QIcon(QPixmap::fromImage(SquareBitmap(Qt::magenta)->Image())));
    ASSERT_TRUE(Binder.BindSpeedButton(*action, ToControlHandle(&glyphed), hasGlyph));
    EXPECT_TRUE(hasGlyph);
    // Lasts beyond this moment: the rename below must not bring the text back here, while the
    // other button of the same action does show "Renamed".
    Binder.ClearCaption(ToControlHandle(&glyphed));
    EXPECT_EQ(glyphed.text(), QString());
    action->SetCaption(u"Renamed");
    action->SetImageIndex(1);
    EXPECT_EQ(glyphed.text(), QString());
    EXPECT_EQ(glyphed.icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::magenta));
    EXPECT_EQ(SpeedButton->text(), QStringLiteral("Renamed"));
}

TEST_F(ActionBinderTest, HandlesRoundTripThroughQObject)
{
    // The null entry matters too: it becomes a handle that says IsNone() and comes back as null.
    QObject* objects[] = {MenuItem, PushButton, ToolBar, nullptr};
    for (QObject* object : objects)
        EXPECT_EQ(FromControlHandle(ToControlHandle(object)), object);
    EXPECT_TRUE(ToControlHandle(nullptr).IsNone());
}

// A tool bar, a button and a menu with bound actions, one of each disabled.
TEST_F(ActionBinderTest, BoundWidgetsDraw)
{
    // One action for three widgets: the tool button, the push button and the first menu item. The
    // picture thus shows how each kind draws the same state.
    TAction* cut = NewAction(u"Cu&t");
    cut->SetImageIndex(0);
    cut->SetShortCut(scCtrl | 'X');
    TAction* paste = NewAction(u"&Paste");
    paste->SetImageIndex(2);
    paste->SetEnabled(false);
    paste->SetShortCut(scCtrl | 'V');
    TAction* grid = NewAction(u"&Grid");
    grid->SetAutoCheck(true);
    grid->SetChecked(true);
    QToolButton* pasteTool = new QToolButton;
    ToolBar->addWidget(pasteTool);
    ASSERT_TRUE(BindTo(*cut, ToolButton));
    ASSERT_TRUE(BindTo(*paste, pasteTool));
    ASSERT_TRUE(BindTo(*cut, PushButton));
    ASSERT_TRUE(BindTo(*grid, SpeedButton));
    ASSERT_TRUE(BindTo(*cut, MenuItem));
    ASSERT_TRUE(BindTo(*paste, Menu->addAction(QString())));
    ASSERT_TRUE(BindTo(*grid, Menu->addAction(QString())));

    // A fixed size keeps the picture's measures steady from run to run. The menu is never popped
    // up, so it has to be sized by hand.
    Window.resize(120, 110);
    Menu->adjustSize();
    Testing::WaitForFrame(Window);
    const QImage window = Testing::GrabImage(Window);
    const QImage menu = Menu->grab().toImage();
    // Window and menu stand side by side: widths add up, and the taller one sets the height. White
    // fills the strip left under the shorter one, which a new QImage leaves undefined.
    QImage picture(window.width() + menu.width(), std::max(window.height(), menu.height()),
                   QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, window);
    painter.drawImage(window.width(), 0, menu);
    // Ends the drawing before the picture is read for the comparison.
    painter.end();
    Testing::ExpectMatchesGolden(picture, "action-binder");
}

}  // namespace
