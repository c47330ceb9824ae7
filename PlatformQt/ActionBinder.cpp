/*
 * Ties actions to Qt buttons and menu items in both directions. Binding stores an entry in
 * FBindings, connects the widget's click to Run and registers a watcher on the action; each change
 * of the action then passes through Show, which writes its state to the widget. Before the event
 * loop goes idle and before a known menu opens, the action lists in use are updated, so that
 * handlers can refresh their actions. Release undoes a binding when the widget, the action or the
 * binder goes away. Calls into action handlers from Qt signals are wrapped so that no exception
 * reaches Qt.
 */
#include "ActionBinder.h"

#include <Platform/Loop/EventLoop.h>
#include <PlatformQt/Keys.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

#include <algorithm>
#include <exception>

namespace PlatformQt {

using namespace Platform::Ui;

namespace {

// Pictures are remembered as dynamic properties on the widgets. The list is stored as a bare
// address and is not owned, so it has to live as long as the property may be read.
constexpr const char* ImageListProperty = "qxmImageList";
constexpr const char* ImageIndexProperty = "qxmImageIndex";

// Looks at the direct parent only: a button inside another widget on the bar does not count. The
// widget must not be null.
QToolBar* OwningToolBar(const QWidget* widget)
{
    return qobject_cast<QToolBar*>(widget->parentWidget());
}

TImageList* StoredImageList(const QObject* object)
{
    // An object without the property gives an invalid variant, which converts to 0 and so to a
    // null list.
    return reinterpret_cast<TImageList*>(object->property(ImageListProperty).value<quintptr>());
}

int StoredImageIndex(const QObject* object)
{
    const QVariant index = object->property(ImageIndexProperty);
    // An unset index has to be told apart from index 0, which toInt() would also return for an
    // invalid variant.
    return index.isValid() ? index.toInt() : -1;
}

// What a push button or a tool button on a tool bar shows of its own; for others nothing.
TControlImage OwnImage(const QWidget* control)
{
    // A push button carries its own list, while a tool button shares the one stored on its bar and
    // keeps only the index for itself.
    if (qobject_cast<const QPushButton*>(control) != nullptr)
        return {StoredImageList(control), StoredImageIndex(control)};
    if (qobject_cast<const QToolButton*>(control) != nullptr) {
        if (const QToolBar* toolBar = OwningToolBar(control))
            return {StoredImageList(toolBar), StoredImageIndex(control)};
    }
    return {};
}

QIcon ImageIcon(const TImageList* images, int index)
{
    if (images == nullptr)
        return {};
    // Yields null for a missing picture and for a bitmap of another kind alike, and both cases end
    // in an empty icon.
    const auto bitmap = std::dynamic_pointer_cast<TQtBitmap>(images->Get(index));
    if (!bitmap || bitmap->Image().isNull())
        return {};
    return QIcon(QPixmap::fromImage(bitmap->Image()));
}

QIcon ActionIcon(const TAction& action)
{
    const TActionList* list = action.GetActionList();
    return list != nullptr ? ImageIcon(list->GetImages(), action.GetImageIndex()) : QIcon();
}

QKeySequence ShortCutSequence(TShortCut shortCut)
{
    // The low byte of the shortcut is the key and the flags above it are the modifiers. A key that
    // has no Qt counterpart gives an empty sequence, which takes the shortcut off the item.
    const int key = VKToQtKey(static_cast<TVirtualKey>(shortCut & 0xFF));
    if (key == 0)
        return {};
    Qt::KeyboardModifiers modifiers;
    if (shortCut & scShift)
        modifiers |= Qt::ShiftModifier;
    if (shortCut & scCtrl)
        modifiers |= Qt::ControlModifier;
    if (shortCut & scAlt)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

// A hint may hold a short text for the tool tip and a long one for the status bar, split by
// '|'; without one both show the whole hint.
QString HintPart(Platform::UStringView hint, bool longPart)
{
    // Only the first bar divides the hint. "Open|Open a file" gives "Open" for the tool tip and
    // "Open a file" for the status bar; a second bar would stay in the long part.
    const auto bar = hint.find(u'|');
    if (bar == Platform::UStringView::npos)
        return ToQString(hint);
    return ToQString(longPart ? hint.substr(bar + 1) : hint.substr(0, bar));
}

// A widget on a tool bar is shown and hidden by the tool bar's layout after the action that
// holds it there, which also hands its enabled state to the widget whenever it changes.
QAction* ToolBarAction(QWidget* widget)
{
    const QToolBar* toolBar = OwningToolBar(widget);
    if (toolBar == nullptr)
        return nullptr;
    for (QAction* action : toolBar->actions()) {
        if (toolBar->widgetForAction(action) == widget)
            return action;
    }
    return nullptr;
}

// Sets the holding action first, since the bar's layout takes its widgets' visibility from it, and
// then the widget itself, which covers buttons that are not on a bar.
void ShowEnabledVisible(QWidget* widget, bool enabled, bool visible)
{
    if (QAction* holder = ToolBarAction(widget)) {
        holder->setEnabled(enabled);
        holder->setVisible(visible);
    }
    widget->setEnabled(enabled);
    // A window of its own would pop up; only a child follows the action into view.
    if (visible == !widget->isHidden() || (visible && widget->isWindow()))
        return;
    widget->setVisible(visible);
}

// No exception of an action's handler unwinds through Qt's event delivery.
template <class F>
void Guarded(F&& fn)
{
    // Catches everything, whatever its type, and hands it to the loop's own handler; the Qt code
    // that called then carries on normally.
    try {
        fn();
    } catch (...) {
        Platform::HandleDispatchException(std::current_exception());
    }
}

}  // namespace

TQtActionBinder::TQtActionBinder()
{
    // Only the main thread's idle turns bring the lists up to date: their widgets live there.
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application there is no idle turn to hook into. Binding still works, and the
    // lists are then updated only when a watched menu opens.
    if (application == nullptr)
        return;
    if (QAbstractEventDispatcher* dispatcher =
            QAbstractEventDispatcher::instance(application->thread())) {
        // The signal comes each time the loop has run out of events and is about to wait. FContext
        // as receiver ends the connection together with the binder, whose address the lambda
        // holds.
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &FContext,
                         [this] { Guarded([this] { UpdateActionLists(); }); });
    }
}

// Release erases the entry it is given, so the loop comes to an end. The watchers hold this
// binder's address and have to be off their actions before it is gone.
TQtActionBinder::~TQtActionBinder()
{
    // Widgets and actions that outlive the binder keep what they show and no longer meet.
    while (!FBindings.empty())
        Release(FBindings.begin()->first);
}

// Accepts push buttons and tool buttons that sit directly on a tool bar. For anything else, null
// included, it returns false and leaves image untouched. On success image tells which picture the
// control had been given, so the caller can take it over into the action.
bool TQtActionBinder::BindControl(TAction& action, TControlHandle control, TControlImage& image)
{
    auto* widget = qobject_cast<QAbstractButton*>(FromControlHandle(control));
    const bool pushButton = qobject_cast<QPushButton*>(widget) != nullptr;
    const bool toolBarButton =
        qobject_cast<QToolButton*>(widget) != nullptr && OwningToolBar(widget) != nullptr;
    if (!pushButton && !toolBarButton)
        return false;
    image = OwnImage(widget);
    TBinding binding;
    binding.Kind = TBindingKind::Button;
    binding.Run = QObject::connect(widget, &QAbstractButton::clicked, &FContext,
                                   [this, widget] { Run(widget); });
    Bind(action, widget, std::move(binding));
    return true;
}

bool TQtActionBinder::BindSpeedButton(TAction& action, TControlHandle control, bool& hasGlyph)
{
    // Auto-raise is what marks a tool button as a speed button here; others are refused.
    auto* button = qobject_cast<QToolButton*>(FromControlHandle(control));
    if (button == nullptr || !button->autoRaise())
        return false;
    // Must be read before Bind, because Show may set the action's picture, after which the
    // button's own glyph could not be told from it.
    hasGlyph = !button->icon().isNull();
    TBinding binding;
    binding.Kind = TBindingKind::SpeedButton;
    binding.OwnGlyph = hasGlyph;
    binding.Run = QObject::connect(button, &QAbstractButton::clicked, &FContext,
                                   [this, button] { Run(button); });
    Bind(action, button, std::move(binding));
    return true;
}

bool TQtActionBinder::BindMenuItem(TAction& action, TControlHandle item, TMenuItemState& state)
{
    // For a menu item the handle stands for a QAction and not for a widget.
    auto* menuItem = qobject_cast<QAction*>(FromControlHandle(item));
    if (menuItem == nullptr)
        return false;
    const QVariant groupIndex = menuItem->property(TQtActionBinder::GroupIndexProperty);
    state.GroupIndex = groupIndex.isValid() ? groupIndex.toInt() : 0;
    // The item's state is taken down before Bind, whose Show overwrites the checkable and checked
    // flags with those of the action.
    state.AutoCheck = menuItem->isCheckable();
    state.Checked = menuItem->isChecked();
    TBinding binding;
    binding.Kind = TBindingKind::MenuItem;
    binding.Run = QObject::connect(menuItem, &QAction::triggered, &FContext,
                                   [this, menuItem] { Run(menuItem); });
    Bind(action, menuItem, std::move(binding));
    WatchMenus(menuItem);
    return true;
}

// For a bound control the wish is kept in the binding, since the next change of the action would
// write the caption back. An unbound one just has its text emptied once.
void TQtActionBinder::ClearCaption(TControlHandle control)
{
    QObject* target = FromControlHandle(control);
    const auto found = FBindings.find(target);
    if (found != FBindings.end()) {
        found->second.CaptionCleared = true;
        Show(target);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText({});
    else if (auto* menuItem = qobject_cast<QAction*>(target))
        menuItem->setText({});
}

TAction* TQtActionBinder::BoundAction(const QObject* target) const
{
    // The map's key type is a non-const pointer; the cast serves the search and nothing is changed
    // through it.
    const auto found = FBindings.find(const_cast<QObject*>(target));
    return found != FBindings.end() ? found->second.Action : nullptr;
}

void TQtActionBinder::Bind(TAction& action, QObject* target, TBinding binding)
{
    // The new binding's trigger is connected already and not yet kept, so only the old
    // binding's connections go.
    Release(target);
    binding.Action = &action;
    // The lambda keeps the plain target pointer and finds the binding anew each time. When the
    // action is destroyed the entry goes with it, so no binding is left pointing to a dead action.
    binding.Watcher = action.AddWatcher([this, target](TAction&, TActionChange change) {
        if (change == TActionChange::Destroyed)
            Release(target);
        else
            Show(target);
    });
    // When this signal arrives the target is already being torn down. That works because Release
    // uses the pointer only as a key and never calls into the object.
    binding.Gone = QObject::connect(target, &QObject::destroyed, &FContext,
                                    [this, target] { Release(target); });
    // The key is free because Release ran first; emplace would otherwise keep the old entry and
    // drop the new one.
    FBindings.emplace(target, std::move(binding));
    Show(target);
}

void TQtActionBinder::Release(QObject* target)
{
    // An unknown target is simply ignored, so releasing twice does no harm.
    const auto found = FBindings.find(target);
    if (found == FBindings.end())
        return;
    // The action and the connections are read from the entry, so erasing it has to come last.
    found->second.Action->RemoveWatcher(found->second.Watcher);
    QObject::disconnect(found->second.Run);
    QObject::disconnect(found->second.Gone);
    FBindings.erase(found);
}

void TQtActionBinder::Show(QObject* target) const
{
    const auto found = FBindings.find(target);
    if (found == FBindings.end())
        return;
    const TBinding& binding = found->second;
    const TAction& action = *binding.Action;
    const QString caption = binding.CaptionCleared ? QString() : ToQString(action.GetCaption());
    // A checked action shows its mark even when running it does not toggle it.
    const bool checkable = action.GetAutoCheck() || action.GetChecked();
    if (binding.Kind == TBindingKind::MenuItem) {
        // The kind was set by the Bind method that checked the type, so the static cast is right
        // here and for the buttons below.
        auto* item = static_cast<QAction*>(target);
        item->setText(caption);
        item->setToolTip(HintPart(action.GetHint(), false));
        item->setStatusTip(HintPart(action.GetHint(), true));
        item->setEnabled(action.GetEnabled());
        item->setVisible(action.GetVisible());
        // Has to come before setChecked, because Qt ignores a check on an item that is not
        // checkable. Setting the mark from code emits toggled and not triggered, so Show does not
        // start the action again.
        item->setCheckable(checkable);
        item->setChecked(action.GetChecked());
        item->setShortcut(ShortCutSequence(action.GetShortCut()));
        item->setIcon(ActionIcon(action));
        return;
    }
    auto* button = static_cast<QAbstractButton*>(target);
    button->setText(caption);
    button->setToolTip(HintPart(action.GetHint(), false));
    button->setStatusTip(HintPart(action.GetHint(), true));
    ShowEnabledVisible(button, action.GetEnabled(), action.GetVisible());
    button->setCheckable(checkable);
    button->setChecked(action.GetChecked());
    // A speed button's own glyph stays; it shows the action's picture only without one.
    if (!binding.OwnGlyph)
        button->setIcon(ActionIcon(action));
}

void TQtActionBinder::Run(QObject* target)
{
    const auto found = FBindings.find(target);
    if (found == FBindings.end())
        return;
    // The handler may delete the widget it was started from, for example by closing its window;
    // the guarded pointer then turns null.
    const QPointer<QObject> alive(target);
    // Execute may also release or rebind the target, which makes the iterator invalid. It is not
    // used after this call, and Show searches the map again.
    Guarded([&] { found->second.Action->Execute(); });
    // Qt toggled a checkable widget before it reported the click; the action has the say.
    if (alive)
        Show(target);
}

void TQtActionBinder::WatchMenus(QObject* target)
{
    const auto* item = static_cast<QAction*>(target);
    for (QObject* object : item->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(object);
        // The insert tells whether the menu is new, so a menu shared by many bound items is
        // connected once and not once for each item.
        if (menu == nullptr || !FMenus.insert(menu).second)
            continue;
        QObject::connect(menu, &QMenu::aboutToShow, &FContext,
                         [this, menu] { Guarded([this, menu] { UpdateMenuLists(menu); }); });
        // Forgets the address, or a later menu created at the same place would be taken for one
        // already watched.
        QObject::connect(menu, &QObject::destroyed, &FContext,
                         [this, menu] { FMenus.erase(menu); });
    }
}

void TQtActionBinder::UpdateMenuLists(QMenu* menu)
{
    // Collects the lists first, each once: ten items of one list cause a single update. Items
    // without a binding or a list are passed over.
    std::vector<TActionList*> lists;
    for (QAction* item : menu->actions()) {
        const TAction* action = BoundAction(item);
        TActionList* list = action != nullptr ? action->GetActionList() : nullptr;
        if (list != nullptr && std::find(lists.begin(), lists.end(), list) == lists.end())
            lists.push_back(list);
    }
    UpdateLists(lists);
}

void TQtActionBinder::UpdateActionLists()
{
    std::vector<TActionList*> lists;
    // No handler runs inside this loop. Updating during the walk could add or release bindings and
    // upset the iteration, so it waits until the lists are gathered.
    for (const auto& [target, binding] : FBindings) {
        // An item put into a menu after it was bound makes that menu known here, before a
        // user can open it.
        if (binding.Kind == TBindingKind::MenuItem)
            WatchMenus(target);
        TActionList* list = binding.Action->GetActionList();
        if (list != nullptr && std::find(lists.begin(), lists.end(), list) == lists.end())
            lists.push_back(list);
    }
    UpdateLists(lists);
}

void TQtActionBinder::UpdateLists(const std::vector<TActionList*>& lists)
{
    // An update handler that runs an event loop of its own, say for a message box, brings back the
    // idle signal; the flag turns that inner round away instead of recursing.
    if (FUpdating)
        return;
    FUpdating = true;
    // Clears the flag on every way out, also when Update throws. Otherwise one failing handler
    // would stop all later updates.
    struct TReset
    {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FUpdating};
    // An update handler may destroy another list; only lists still bound are asked.
    for (TActionList* list : lists) {
        // Checked just before each call, as an earlier handler in this round may have removed the
        // list.
        if (IsBoundList(list))
            list->Update();
    }
}

bool TQtActionBinder::IsBoundList(const TActionList* list) const
{
    // Compares addresses and never looks into the list passed in, so it may be asked about one
    // that no longer exists.
    return std::any_of(FBindings.begin(), FBindings.end(), [list](const auto& entry) {
        return entry.second.Action->GetActionList() == list;
    });
}

void SetControlImages(QWidget* control, TImageList* images, int index)
{
    if (qobject_cast<QPushButton*>(control) != nullptr)
        control->setProperty(ImageListProperty, QVariant::fromValue(quintptr(images)));
    // The index is stored for every control, but the list only for push buttons. A tool button
    // takes its list from the bar it stands on.
    control->setProperty(ImageIndexProperty, index);
    auto* button = qobject_cast<QAbstractButton*>(control);
    // Reads back what was just stored together with the bar's list. Without a list the icon is
    // left alone, so a bar should have its images before its buttons receive their indexes.
    const TControlImage image = OwnImage(control);
    if (button != nullptr && image.Images != nullptr)
        button->setIcon(ImageIcon(image.Images, image.Index));
}

void SetToolBarImages(QToolBar* toolBar, TImageList* images)
{
    // Only stores the address; buttons already on the bar keep their icons until SetControlImages
    // is called for them.
    toolBar->setProperty(ImageListProperty, QVariant::fromValue(quintptr(images)));
}

}  // namespace PlatformQt
