#pragma once

#include <Platform/Ui/Action.h>

#include <QMetaObject>
#include <QObject>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class QMenu;
class QToolBar;
class QWidget;

namespace PlatformQt {

/// Binds the core's actions to Qt's widgets: a menu item's QAction, a push button, a tool
/// button on a tool bar, a flat tool button as speed button. A bound widget shows the action's
/// state on every change and runs the action when triggered. A binding ends when either side
/// goes: a destroyed widget is never touched again, a destroyed action leaves its widget as it
/// was. One widget shows one action; binding it again replaces the binding.
///
/// While it has bindings it brings their action lists up to date each time the main thread's
/// event loop goes idle, and a menu's lists before the menu shows. The program installs it with
/// Platform::Ui::SetActionBinder and keeps it alive meanwhile; it must be made after the
/// application object. A menu is watched for showing from the moment one of its items is
/// bound, or from the next idle turn for an item put into it later.
class TQtActionBinder : public Platform::Ui::IActionBinder
{
public:
    /// The property of a menu item's QAction that names its radio group (above 0) for the
    /// action it is bound to.
    static constexpr const char* GroupIndexProperty = "qxmGroupIndex";

    TQtActionBinder();
    ~TQtActionBinder() override;
    TQtActionBinder(const TQtActionBinder&) = delete;
    TQtActionBinder& operator=(const TQtActionBinder&) = delete;

    bool BindControl(Platform::Ui::TAction& action,
                     Platform::Ui::TControlHandle control,
                     Platform::Ui::TControlImage& image) override;
    bool BindSpeedButton(Platform::Ui::TAction& action,
                         Platform::Ui::TControlHandle control,
                         bool& hasGlyph) override;
    bool BindMenuItem(Platform::Ui::TAction& action,
                      Platform::Ui::TControlHandle item,
                      Platform::Ui::TMenuItemState& state) override;
    void ClearCaption(Platform::Ui::TControlHandle control) override;

    /// Brings every action list with bound actions up to date now, each once; a call from
    /// inside such an update does nothing.
    void UpdateActionLists();

    /// The widget's bound action; null when it has none.
    Platform::Ui::TAction* BoundAction(const QObject* target) const;

private:
    enum class TBindingKind
    {
        MenuItem,
        Button,
        SpeedButton,
    };

    struct TBinding
    {
        Platform::Ui::TAction* Action = nullptr;
        TBindingKind Kind = TBindingKind::Button;
        std::uint32_t Watcher = 0;
        bool CaptionCleared = false;
        bool OwnGlyph = false;
        QMetaObject::Connection Run;
        QMetaObject::Connection Gone;
    };

    void Bind(Platform::Ui::TAction& action, QObject* target, TBinding binding);
    void Release(QObject* target);
    void Show(QObject* target) const;
    void Run(QObject* target);
    void WatchMenus(QObject* target);
    void UpdateMenuLists(QMenu* menu);
    void UpdateLists(const std::vector<Platform::Ui::TActionList*>& lists);
    bool IsBoundList(const Platform::Ui::TActionList* list) const;

    // The context of every connection: they end with the binder.
    QObject FContext;
    std::map<QObject*, TBinding> FBindings;
    std::set<QMenu*> FMenus;
    bool FUpdating = false;
};

/// Sets the picture a push button reports when an action is bound to it (list and index), or,
/// for a tool button on a tool bar, its index in the tool bar's list (the list given is then
/// ignored), and shows that picture.
void SetControlImages(QWidget* control, Platform::Ui::TImageList* images, int index);
/// Sets the list whose pictures the tool bar's tool buttons name by their index.
void SetToolBarImages(QToolBar* toolBar, Platform::Ui::TImageList* images);

}  // namespace PlatformQt
